#!/usr/bin/env bash
# Builds the browser version into build/web: index.html, grumbo.js, grumbo.wasm and
# grumbo.data, the whole game as static files. Installs Debian's emscripten if missing and
# builds the libraries it needs from Debian's sources (scripts/web_deps.sh, once).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_missing.sh emscripten binaryen cmake ninja-build nlohmann-json3-dev dpkg-dev
# Emscripten's JavaScript tools need Debian's node modules, which a node from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
scripts/web_deps.sh
prefix=$PWD/build/web-deps/prefix
emcmake cmake -S . -B build/web-tree -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRUMBO_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DGRUMBO_WEB_OUT="$PWD/build/web" >/dev/null
cmake --build build/web-tree -j"$(nproc)" --target grumbo
echo "web build: $(cd build/web && ls | tr '\n' ' ')"
