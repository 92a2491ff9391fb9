#!/usr/bin/env bash
# Installs the Debian packages the build needs (clang-16 for the fuzzers), only those
# that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libbox2d-dev
          nlohmann-json3-dev libgtest-dev libbenchmark-dev libpng-dev xvfb xauth python3 clang-format clang-tidy
          clang-16 libclang-rt-16-dev)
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
