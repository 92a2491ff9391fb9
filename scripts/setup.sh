#!/usr/bin/env bash
# Installs the Debian packages the build needs (clang-16 for the fuzzers), only those
# that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libbox2d-dev
          nlohmann-json3-dev libgtest-dev libbenchmark-dev libpng-dev xvfb xauth python3 clang-format clang-tidy
          clang-16 libclang-rt-16-dev)
"$(dirname "$0")/install_missing.sh" "${packages[@]}"
