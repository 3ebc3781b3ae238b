#!/usr/bin/env bash
# The Debian package, unpacked with dpkg -x into a fresh root whose path has a
# space in it, runs on its own files: the game autoplays as the build tree's
# does, and the level tool draws with the packaged sprites.
#
#   package-test.sh PACKAGE-DIR VERSION QUILTOR QUILTOR-LEVELS
#
# QUILTOR and QUILTOR-LEVELS are the build tree's programs, the reference.
set -euo pipefail

dir=$1 version=$2 built_game=$3 built_tool=$4
fail() {
  echo "package-test: $*" >&2
  exit 1
}

debs=("$dir"/quiltor_"$version"_*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "expected one quiltor_${version}_*.deb in $dir"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = quiltor ] || fail "package name is not quiltor"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# dpkg-shlibdeps names the packages of the libraries the game links.
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 \
  libsqlite3-0 libfontconfig1 libstdc++6 fonts-dejavu-core; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./$' | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

work=$(mktemp -d "${TMPDIR:-/tmp}/quiltor package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/quiltor usr/bin/quiltor-levels usr/share/quiltor/LevelsList.json \
  usr/share/quiltor/Sprites/Square.png usr/share/quiltor/Sounds/Filling.wav \
  usr/share/icons/hicolor/256x256/apps/quiltor.png; do
  [ -f "$root/$file" ] || fail "the package has no $file"
done
desktop=$root/usr/share/applications/quiltor.desktop
{ grep -qx 'Exec=quiltor' "$desktop" && grep -qx 'Icon=quiltor' "$desktop"; } ||
  fail "quiltor.desktop does not start quiltor with its icon"
desktop-file-validate "$desktop" >&2 || fail "quiltor.desktop is not a valid desktop entry"
file "$root/usr/share/icons/hicolor/256x256/apps/quiltor.png" | grep -q 'PNG image data, 256 x 256' ||
  fail "the icon is not a 256 x 256 PNG"

# Started from / with nothing pointing at the source tree.
run() (cd / && env -u QUILTOR_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@")
game=$root/usr/bin/quiltor
[ "$(run "$game" --version)" = "quiltor $version" ] || fail "--version is not quiltor $version"
run "$game" --help | grep -q -- '--autoplay' || fail "--help does not list the options"

mkdir "$work/prefs"
status=0
run "$game" --headless --autoplay 1-2 --prefs "$work/prefs/p.db" >"$work/got.txt" \
  2>"$work/err.txt" || status=$?
[ $status -eq 0 ] || fail "the installed game's autoplay exited with $status: $(cat "$work/err.txt")"
run "$built_game" --headless --autoplay 1-2 --prefs "$work/prefs/ref.db" >"$work/want.txt"
[ "$(wc -l <"$work/got.txt")" -eq 2 ] || fail "autoplay of levels 1-2 printed: $(cat "$work/got.txt")"
diff "$work/want.txt" "$work/got.txt" >&2 || fail "the installed game played differently"
[ -s "$work/prefs/p.db" ] || fail "the installed game kept no progress in its --prefs file"

# The level tool draws what the build tree's draws, then, with the packaged
# square sprite swapped for the circle, something else: its sprites are the
# package's own.
tool=$root/usr/bin/quiltor-levels
run "$built_tool" render 1 --out "$work/want.png" --size 120x120 >/dev/null
run "$tool" render 1 --out "$work/got.png" --size 120x120 >/dev/null
cmp -s "$work/want.png" "$work/got.png" || fail "the installed level tool drew level 1 differently"
cp "$root/usr/share/quiltor/Sprites/Circle.png" "$root/usr/share/quiltor/Sprites/Square.png"
run "$tool" render 1 --out "$work/swapped.png" --size 120x120 >/dev/null
! cmp -s "$work/want.png" "$work/swapped.png" || fail "the installed level tool ignores its sprites"

# And the game reads the packaged levels: a broken one there stops it, by name.
house=$root/usr/share/quiltor/Levels/House.json
sed -i 's/"SizeX": 5/"SizeX": -5/' "$house"
status=0
run "$game" --headless --autoplay 1-1 --prefs "$work/prefs/p.db" >/dev/null 2>"$work/err.txt" ||
  status=$?
{ [ $status -eq 2 ] && grep -qF "$house" "$work/err.txt"; } ||
  fail "a broken packaged level gave status $status: $(cat "$work/err.txt")"
echo "package-test: $(basename "$deb") unpacks and plays"
