#!/usr/bin/env bash
# The browser test: builds the page (scripts/build_web.sh), installs Debian's Chromium and the
# pinned puppeteer-core (npm ci, no browser download) if missing, and plays the page in
# Chromium from a local server (tests/web/browser_test.mjs). With a desktop game given
# (test_web.sh build/release/grumbo), a long level's trace is compared with the desktop's too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build_web.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
missing=()
for p in chromium nodejs npm; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from elsewhere (with its own npm) serves as well as Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --silent; })
node tests/web/browser_test.mjs build/web "$@"
