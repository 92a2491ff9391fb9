#!/usr/bin/env bash
# Runs the checks of the root .clang-tidy over the engine's and the game's sources (tests
# and benchmarks left out) and fails on any finding. clang-tidy cannot read gcc's
# precompiled headers, so the compile commands come from a configure-only tree without them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TIDY_JOBS:-4}
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
if ! run-clang-tidy -p build/tidy -j "$jobs" -quiet '^(?!.*/(tests|bench|build)/).*\.cpp$' \
    >build/tidy/tidy.log 2>&1; then
  grep -E 'error:|warning:' build/tidy/tidy.log | grep -v 'warnings generated' | sort -u
  echo "tidy: findings above (the whole log: build/tidy/tidy.log)"
  exit 1
fi
echo "tidy: clean"
