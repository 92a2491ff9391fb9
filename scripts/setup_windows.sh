#!/usr/bin/env bash
# Installs what the Windows build and its tests under wine need, only what is missing:
# Debian's mingw-w64 (the posix thread model), its zlib, wine, xdotool and xprop for the
# window test, zip, and dpkg-dev for apt-get source.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 xdotool zip dpkg-dev
          xvfb xauth x11-utils cmake ninja-build python3)
"$(dirname "$0")/install_missing.sh" "${packages[@]}"
