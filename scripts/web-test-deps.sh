#!/usr/bin/env bash
# Installs what the browser tests need, if missing: Debian's chromium and
# Node.js with npm, and playwright-core (from npm, into tests/web/node_modules,
# at the version its package-lock.json pins; it drives that chromium and
# downloads no browser of its own).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-test-deps: installing ${missing[*]}" >&2
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

tests="$root/tests/web"
stamp="$tests/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$tests/package-lock.json" -nt "$stamp" ]; then
  echo "web-test-deps: npm ci in tests/web" >&2
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
