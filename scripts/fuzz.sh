#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang-16 (ASan and UBSan on) and runs
# each for MINUTES (a decimal: 0.1 is 6 s), all at once. Each starts from its committed
# seeds (tests/fuzz/corpus/NAME) and keeps what it finds in build/fuzz/work/NAME. Inputs
# that once crashed (tests/fuzz/regress/NAME) are replayed first. Any crash, leak, hang
# or sanitizer report fails the run; the failing input is left in build/fuzz/found/.
# Usage: scripts/fuzz.sh MINUTES [NAME...]   (NAME: scene, save, ...; default all)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/fuzz.sh MINUTES [NAME...]}
shift
seconds=$(python3 -c "import sys; print(max(1, round(float(sys.argv[1]) * 60)))" "$minutes")
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
CC=clang-16 CXX=clang++-16 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRUMBO_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$jobs" >/dev/null
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(scene template anim sound art input save prefs)
mkdir -p build/fuzz/found build/fuzz/logs
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
status=0
for n in "${names[@]}"; do
  if [ -d "tests/fuzz/regress/$n" ]; then
    if ! "build/fuzz/fuzz_$n" tests/fuzz/regress/$n/* >"build/fuzz/logs/$n.regress" 2>&1; then
      echo "fuzz $n: a regression input fails again (build/fuzz/logs/$n.regress)"
      status=1
    fi
  fi
done
pids=()
for n in "${names[@]}"; do
  mkdir -p "build/fuzz/work/$n"
  "build/fuzz/fuzz_$n" "build/fuzz/work/$n" "tests/fuzz/corpus/$n" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/found/$n-" >"build/fuzz/logs/$n.log" 2>&1 &
  pids+=($!)
done
total=0
for i in "${!names[@]}"; do
  n=${names[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "build/fuzz/logs/$n.log" | grep -oE '[0-9]+$' || echo 0)
  total=$((total + runs))
  if [ "$rc" -ne 0 ]; then
    echo "fuzz $n: FAILED after $runs runs (build/fuzz/logs/$n.log)"
    grep -m3 -E 'ERROR|SUMMARY|deadly|uncaught' "build/fuzz/logs/$n.log" || true
    status=1
  else
    echo "fuzz $n: $runs runs, no fault"
  fi
done
echo "fuzz: $total runs in all, ${seconds} s each"
exit $status
