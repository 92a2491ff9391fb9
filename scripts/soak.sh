#!/usr/bin/env bash
# The soak: in the sanitizer build (ASan and UBSan), the autoplayer plays from the title
# for HOURS of game time in all, shared among SEEDS games run side by side. Each game's
# trace is checked as it is written (tools/trace_watch.py) and its memory is sampled.
# Fails on any sanitizer report, broken trace rule, a run that misses a scene, or memory
# growth of more than 10 % between the first and the last quarter of a game (its memory is
# sampled each second; the first 10 s of start-up are left out).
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
# A small quarantine, so the sanitizer's own memory is full within seconds, not growth.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

soak_one() {  # seed
  local s=$1 dir="$work/$1"
  mkdir -p "$dir"
  mkfifo "$dir/trace"
  python3 tools/trace_watch.py --data "${GRUMBO_ASSETS:-data}" "$dir/trace" >"$dir/watch.txt" 2>&1 &
  local watcher=$!
  build/asan/grumbo --headless --bot --scene 0 --seconds "$seconds" --seed "$s" \
    --data-dir "$dir/data" --trace "$dir/trace" 2>"$dir/stderr.txt" &
  local game=$!
  while kill -0 "$game" 2>/dev/null; do
    awk '/^VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null >>"$dir/rss.txt" || true
    sleep 1
  done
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
if wrc != 0 or not watch:
    problems.append("trace: " + (watch[-1] if watch else "no output"))
    total = {}
else:
    total = json.loads(watch[-1])
    if total["scenes"] != [0, 1, 2, 3, 4]:
        problems.append(f"scenes played {total['scenes']}, not all five")
# One sample a second; the first 10 are start-up (data, art, the sanitizer's own caches).
rss = [int(x) for x in open(f"{d}/rss.txt").read().split()][10:] or [0]
q = max(1, len(rss) // 4)
first, last = sum(rss[:q]) / q, sum(rss[-q:]) / q
growth = (last - first) / first * 100 if first else 0
if len(rss) >= 8 and growth > 10:
    problems.append(f"memory grew {growth:.1f} % (first quarter {first:.0f} kB, last {last:.0f} kB)")
print(f"soak seed {seed}: {total.get('game_seconds', 0) / 3600:.3f} game-hours, "
      f"levels {total.get('levels_reached')}, rss first/last quarter {first:.0f}/{last:.0f} kB "
      f"({growth:+.1f} %, {len(rss)} samples): " + ("; ".join(problems) or "ok"))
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
