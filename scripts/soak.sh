#!/usr/bin/env bash
# The soak: in the sanitizer build (ASan and UBSan), the autoplayer plays from the title
# for HOURS of game time in all, shared among SEEDS games run side by side. Each game's
# trace is checked as it is written (tools/trace_watch.py) and its memory is sampled.
# Fails on any sanitizer report, broken trace rule, a run that misses a scene, or memory
# growth of more than 10 % between the first and the last quarter of a game (the watcher
# samples its memory once per second of game time, as the trace reaches it; the first 10 s
# of start-up are left out).
# Usage: scripts/soak.sh HOURS [SEEDS]   (a decimal: 0.05 is 3 minutes; default 4 seeds)
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:?usage: scripts/soak.sh HOURS [SEEDS]}
seeds=${2:-4}
jobs=${SOAK_BUILD_JOBS:-$(nproc)}
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRUMBO_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$jobs" --target grumbo >/dev/null
seconds=$(python3 -c "import sys; print(float(sys.argv[1]) * 3600 / int(sys.argv[2]))" "$hours" "$seeds")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A small quarantine (freed memory the sanitizer holds back to catch late uses), so it is
# full within the first seconds of game time and its filling is not read as growth: a
# 16 MB one was still filling at the end of a 90 s game.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=2
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

soak_one() {  # seed
  local s=$1 dir="$work/$1"
  mkdir -p "$dir"
  mkfifo "$dir/trace"
  # The game waits at the fifo until the watcher opens it, so the watcher can be given
  # the game's process to sample.
  build/asan/grumbo --headless --bot --scene 0 --seconds "$seconds" --seed "$s" \
    --data-dir "$dir/data" --trace "$dir/trace" 2>"$dir/stderr.txt" &
  local game=$!
  python3 tools/trace_watch.py --data "${GRUMBO_ASSETS:-data}" --memory "$game" "$dir/trace" \
    >"$dir/watch.txt" 2>&1 &
  local watcher=$!
  local rc=0 wrc=0
  wait "$game" || rc=$?
  wait "$watcher" || wrc=$?
  python3 - "$s" "$rc" "$wrc" "$dir" <<'PY'
import json, sys
seed, rc, wrc, d = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
problems = []
if rc != 0:
    problems.append(f"the game exited with {rc}")
err = open(f"{d}/stderr.txt").read()
if "Sanitizer" in err or "runtime error" in err:
    problems.append("a sanitizer report: " + err.strip().splitlines()[0])
watch = open(f"{d}/watch.txt").read().strip().splitlines()
# The watcher's total (it comes before a memory fault's line too).
total = json.loads(next((l for l in reversed(watch) if l.startswith("{")), "{}"))
if wrc != 0 or not watch:
    problems.append("trace: " + (watch[-1] if watch else "no output"))
elif total["scenes"] != [0, 1, 2, 3, 4]:
    problems.append(f"scenes played {total['scenes']}, not all five")
first, last = total.get("rss_first_kb", 0), total.get("rss_last_kb", 0)
growth, samples = total.get("rss_growth_percent", 0), total.get("rss_samples", 0)
print(f"soak seed {seed}: {total.get('game_seconds', 0) / 3600:.3f} game-hours, "
      f"levels {total.get('levels_reached')}, rss first/last quarter {first:.0f}/{last:.0f} kB "
      f"({growth:+.1f} %, {samples} samples): " + ("; ".join(problems) or "ok"))
sys.exit(1 if problems else 0)
PY
}

pids=()
for s in $(seq 1 "$seeds"); do
  soak_one "$s" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
echo "soak: $hours game-hours over $seeds seeds: $([ $status -eq 0 ] && echo passed || echo FAILED)"
exit $status
