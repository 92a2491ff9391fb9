#!/usr/bin/env bash
# Installs what the Windows build and its tests under wine need, only what is missing:
# Debian's mingw-w64 (the posix thread model), its zlib, wine, xdotool and xprop for the
# window test, zip, and dpkg-dev for apt-get source.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 xdotool zip dpkg-dev
          xvfb xauth x11-utils cmake ninja-build python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
