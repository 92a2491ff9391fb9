#!/usr/bin/env bash
# The browser test: builds the page (scripts/build_web.sh), installs Debian's Chromium and the
# pinned puppeteer-core (npm ci, no browser download) if missing, and plays the page in
# Chromium from a local server (tests/web/browser_test.mjs). With a desktop game given
# (test_web.sh build/release/grumbo), a long level's trace is compared with the desktop's too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build_web.sh
# A node from elsewhere (with its own npm) serves as well as Debian's.
packages=(chromium)
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
scripts/install_missing.sh "${packages[@]}"
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --silent; })
node tests/web/browser_test.mjs build/web "$@"
