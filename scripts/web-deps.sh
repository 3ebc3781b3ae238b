#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_ttf with freetype,
# SDL2_image with libpng, zlib, SQLite) from Debian's source
# packages with Debian's emscripten, into a cache outside the clone.
#
# Each library lands in $QUILTOR_WEB_CACHE/<package>-<version>; a second run
# finds it there and builds nothing. The sources come through a private apt
# configuration (its own deb-src list, state and cache folders), so the
# system's apt setup is never touched.
#
# Prints the path of a CMake file that points the web build at the libraries.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${QUILTOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quiltor-web}"
jobs="${WEB_JOBS:-6}"
# Bump when a recipe below changes, so cached builds made the old way rebuild.
recipe=1

log() { echo "web-deps: $*" >&2; }

install_tools() {
  local packages=(emscripten dpkg-dev tcl cmake ninja-build nlohmann-json3-dev fonts-dejavu-core)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  log "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# --- private apt: deb-src entries for the repositories the system uses ------
apt_dir="$cache/apt"
apt_opts=()

setup_apt() {
  mkdir -p "$apt_dir/etc/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/etc/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/etc/sources.list"
  fi
  rm -f "$apt_dir/etc/sources.list.d/"*
  local f
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
      *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" ;;
      *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" ;;
    esac >"$apt_dir/etc/sources.list.d/$(basename "$f")"
  done
  apt_opts=(
    -o "Dir::Etc::sourcelist=$apt_dir/etc/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/etc/sources.list.d"
    -o "Dir::State=$apt_dir/state"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Debug::NoLocking=1"
  )
  # The source lists are refreshed once a day at most.
  local stamp="$apt_dir/updated"
  if [ -z "$(find "$stamp" -mmin -1440 2>/dev/null)" ]; then
    log "refreshing the private source lists"
    if apt-get "${apt_opts[@]}" update -qq >/dev/null 2>"$apt_dir/update.log"; then
      touch "$stamp"
    elif [ -f "$stamp" ]; then
      # Offline with lists from before: the versions already built still count.
      log "cannot refresh the source lists (see $apt_dir/update.log); using the old ones"
    else
      cat "$apt_dir/update.log" >&2
      exit 1
    fi
  fi
}

# Newest version of a source package first; a mirror may lack the newest
# (security uploads), so callers try them in turn.
source_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -urV
}

# fetch PACKAGE DIR: unpacks the newest downloadable version into DIR/src and
# prints that version.
fetch_source() {
  local pkg="$1" dir="$2" v
  for v in $(source_versions "$pkg"); do
    rm -rf "$dir" && mkdir -p "$dir"
    if (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$pkg=$v" >fetch.log 2>&1); then
      local tree
      tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
      mv "$tree" "$dir/src"
      echo "$v"
      return 0
    fi
  done
  log "$pkg: no source version could be fetched"
  return 1
}

# Version without the epoch, safe in a folder name.
clean_version() { echo "${1#*:}" | tr '~:' '__'; }

declare -A prefix

wait_all() { # waits for every background job; fails if any failed
  local j failed=0
  for j in $(jobs -p); do wait "$j" || failed=1; done
  return $failed
}

emflags="-O2"

cmake_build() { # SRC BUILD PREFIX [cmake args...]
  local src="$1" build="$2" pre="$3"
  shift 3
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$pre" -DCMAKE_C_FLAGS="$emflags" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_zlib() { # SRC PREFIX
  local src="$1" pre="$2" f objs=()
  mkdir -p "$pre/lib" "$pre/include" "$src/obj"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $emflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$src/obj/$f.o" &
    objs+=("$src/obj/$f.o")
  done
  wait_all
  emar rcs "$pre/lib/libz.a" "${objs[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$pre/include/"
}

build_libpng() {
  cmake_build "$1" "$1/build" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DZLIB_INCLUDE_DIR="${prefix[zlib]}/include" -DZLIB_LIBRARY="${prefix[zlib]}/lib/libz.a"
}

build_freetype() {
  cmake_build "$1" "$1/build" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="${prefix[zlib]}/include" -DZLIB_LIBRARY="${prefix[zlib]}/lib/libz.a"
}

build_sdl2() {
  cmake_build "$1" "$1/build" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

sdl_args() { # the CMake hints every SDL add-on needs
  echo "-DSDL2_DIR=${prefix[sdl2]}/lib/cmake/SDL2"
  echo "-DCMAKE_PREFIX_PATH=${prefix[sdl2]};${prefix[freetype]:-};${prefix[libpng]:-};${prefix[zlib]}"
}

build_sdl2_ttf() {
  # shellcheck disable=SC2046
  cmake_build "$1" "$1/build" "$2" $(sdl_args) -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DFREETYPE_INCLUDE_DIRS="${prefix[freetype]}/include/freetype2" \
    -DFREETYPE_LIBRARY="${prefix[freetype]}/lib/libfreetype.a"
}

build_sdl2_image() {
  # shellcheck disable=SC2046
  cmake_build "$1" "$1/build" "$2" $(sdl_args) -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DPNG_PNG_INCLUDE_DIR="${prefix[libpng]}/include" -DPNG_LIBRARY="${prefix[libpng]}/lib/libpng16.a" \
    -DZLIB_INCLUDE_DIR="${prefix[zlib]}/include" -DZLIB_LIBRARY="${prefix[zlib]}/lib/libz.a"
}

build_sqlite() {
  local src="$1" pre="$2"
  # The amalgamation is generated from the full tree by a native build (tclsh).
  (cd "$src" && ./configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  mkdir -p "$pre/lib" "$pre/include"
  # No threads in the page; no WAL shared memory either (the game picks a
  # rollback journal there), but the code stays for parity with the desktop.
  emcc $emflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$src/sqlite3.c" -o "$src/sqlite3.o"
  emar rcs "$pre/lib/libsqlite3.a" "$src/sqlite3.o"
  cp "$src/sqlite3.h" "$pre/include/"
}

# The JSON library is header-only: the system's own headers, copied so the
# web build never puts /usr/include on its search path.
build_nlohmann() {
  local pre="$1"
  mkdir -p "$pre/include"
  cp -r /usr/include/nlohmann "$pre/include/"
}

# ensure NAME SOURCEPACKAGE BUILDFUNCTION DEPENDENCIES...
ensure() {
  local name="$1" pkg="$2" fn="$3"
  shift 3
  local v want deps=""
  v="$(source_versions "$pkg" | head -n1)"
  [ -n "$v" ] || {
    log "$pkg: no source package found"
    return 1
  }
  local d
  for d in "$@"; do deps+="${d}=${prefix[$d]##*/} "; done
  want="recipe=$recipe emcc=$(emcc -dumpversion) deps=$deps"
  # The newest version already built the same way wins; the newest source
  # may not be downloadable from the mirror, so older ones count too.
  local cand cv
  for cv in $(source_versions "$pkg"); do
    cand="$cache/$name-$(clean_version "$cv")"
    if [ -f "$cand/.built" ] && [ "$(cat "$cand/.built")" = "$want" ]; then
      prefix[$name]="$cand"
      return 0
    fi
  done
  local work="$cache/work/$name" got
  local t0=$SECONDS
  log "$name: fetching $pkg"
  got="$(fetch_source "$pkg" "$work")"
  local pre
  pre="$cache/$name-$(clean_version "$got")"
  rm -rf "$pre"
  log "$name $got: building (log: $work/build.log)"
  # Run as a background job: errexit holds there, unlike in an `if` condition.
  "$fn" "$work/src" "$pre" >"$work/build.log" 2>&1 &
  if ! wait $!; then
    tail -n 30 "$work/build.log" >&2
    log "$name: build failed"
    return 1
  fi
  echo "$want" >"$pre/.built"
  prefix[$name]="$pre"
  rm -rf "$work/src"
  log "$name $got: built in $((SECONDS - t0)) s"
}

ensure_nlohmann() {
  local v pre
  v="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)"
  pre="$cache/nlohmann-json-$(clean_version "$v")"
  [ -f "$pre/.built" ] || {
    rm -rf "$pre"
    build_nlohmann "$pre"
    echo "$v" >"$pre/.built"
  }
  prefix[nlohmann]="$pre"
}

write_cmake() {
  local out="$cache/deps.cmake" tmp
  tmp="$(mktemp "$cache/deps.XXXXXX")"
  {
    echo "# Written by scripts/web-deps.sh: where the browser build's libraries are."
    local k
    for k in zlib libpng freetype sdl2 sdl2_ttf sdl2_image sqlite nlohmann; do
      echo "set(QUILTOR_WEB_${k^^} \"${prefix[$k]}\")"
    done
    echo "set(QUILTOR_WEB_FONT \"$(fc_font)\")"
  } >"$tmp"
  mv "$tmp" "$out"
  echo "$out"
}

# The font the page ships in its data file: the same face the desktop build
# finds through fontconfig.
fc_font() {
  local f=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  [ -f "$f" ] || {
    log "missing $f (fonts-dejavu-core)"
    exit 1
  }
  echo "$f"
}

main() {
  install_tools
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  mkdir -p "$cache/work"
  exec 9>"$cache/lock"
  flock 9
  setup_apt
  ensure zlib zlib build_zlib
  ensure libpng libpng1.6 build_libpng zlib &
  ensure freetype freetype build_freetype zlib &
  ensure sdl2 libsdl2 build_sdl2 &
  ensure sqlite sqlite3 build_sqlite &
  wait_all
  # Background jobs ran in subshells: look their results up again.
  ensure libpng libpng1.6 build_libpng zlib
  ensure freetype freetype build_freetype zlib
  ensure sdl2 libsdl2 build_sdl2
  ensure sqlite sqlite3 build_sqlite
  ensure sdl2_ttf libsdl2-ttf build_sdl2_ttf sdl2 freetype &
  ensure sdl2_image libsdl2-image build_sdl2_image sdl2 libpng zlib &
  wait_all
  ensure sdl2_ttf libsdl2-ttf build_sdl2_ttf sdl2 freetype
  ensure sdl2_image libsdl2-image build_sdl2_image sdl2 libpng zlib
  ensure_nlohmann
  write_cmake
}

main "$@"
