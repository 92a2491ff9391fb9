#!/usr/bin/env bash
# Set up, check the tree (formatting, SDL and Box2D only in engine/ and bench/, no
# Engine::Get() in game code), build with warnings as errors and run every test: a Release
# build, clang-tidy, the browser build in Chromium, then an ASan+UBSan build.
#   ./test.sh --quick   the tree check and the Release tree's tests only (a newcomer's run)
set -euo pipefail
cd "$(dirname "$0")"
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/setup.sh
scripts/check_tree.sh
jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRUMBO_BENCH=ON \
  -DGRUMBO_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
if $quick; then
  cd build/release && exec ctest --output-on-failure -j"$jobs" --timeout 300
fi
TIDY_JOBS="$jobs" scripts/tidy.sh
# The sanitizers need no more than -O1 and line tables (-g1) for their stack traces; both
# compile far faster than the default -O2 -g.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRUMBO_SANITIZE=ON \
  -DGRUMBO_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
cmake --build build/asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! (cd build/release && ctest --output-on-failure -j"$jobs" --timeout 300 >ctest.log 2>&1); then
  cat build/release/ctest.log
  exit 1
fi
echo "release build: $(grep -E 'tests passed' build/release/ctest.log)"
# Each fuzzer for a few seconds, over its seeds and the inputs that once failed.
FUZZ_BUILD_JOBS="$jobs" scripts/fuzz.sh 0.1
# A short soak (3 minutes of game time over two seeds) and kills during the stores' writes.
SOAK_BUILD_JOBS="$jobs" scripts/soak.sh 0.05 2
scripts/kill_writes.sh 30
# The browser version: built with emscripten and played in Chromium; its traces must be the
# desktop's, byte for byte.
scripts/test_web.sh build/release/grumbo
# The sanitizer tree's tests come last, so the run closes on ctest's summary line.
cd build/asan && ctest --output-on-failure -j"$jobs" --timeout 600
