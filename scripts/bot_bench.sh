#!/usr/bin/env bash
# The autoplayer's benchmark: N games (seeds 1..N) of SECONDS game time each from the
# title, in the Release build; per game the level reached and the score, then the win
# rate per level over all games and the frames per second of the runs.
# Usage: scripts/bot_bench.sh N [SECONDS]   (default 300 s a game)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:?usage: scripts/bot_bench.sh N [SECONDS]}
seconds=${2:-300}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target grumbo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
for seed in $(seq 1 "$n"); do
  build/release/grumbo --headless --bot --scene 0 --seconds "$seconds" --seed "$seed" \
    --data-dir "$work/data$seed" --trace "$work/t$seed.jsonl"
done
end=$(date +%s.%N)
python3 - "$work" "$n" "$seconds" "$start" "$end" <<'PY'
import json, subprocess, sys
work, n, seconds, start, end = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
won, played, rows = {}, {}, []
for seed in range(1, n + 1):
    out = subprocess.run(["python3", "tools/trace_watch.py", f"{work}/t{seed}.jsonl"],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    total = json.loads(out[-1])
    rows.append((seed, total["levels_reached"], total["scores"]))
    for level, count in total["played"].items():
        played[level] = played.get(level, 0) + count
        won[level] = won.get(level, 0) + total["won"][level]
for seed, levels, scores in rows:
    print(f"seed {seed}: games {len(levels)}, levels reached {levels}, scores {scores}")
print("levels won/played: " +
      ", ".join(f"{l}: {won[l]}/{played[l]}" for l in sorted(played, key=int)))
frames = n * round(seconds * 60)
print(f"{n} runs of {seconds:.0f} s, {frames} frames in {end - start:.1f} s: {frames / (end - start):.0f} frames/s")
PY
