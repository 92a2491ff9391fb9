#!/usr/bin/env bash
# Kills during writes: the autoplayer plays from the title (first-run preferences, then won
# levels whose best scores are stored as the "TopScore" preference) and is killed with SIGKILL at a random moment, KILLS
# times over one data folder. After each kill the stores must read back whole: the
# preferences as a JSON object of integers, the save file as the game's record (the game
# itself reads both and logs any damage to its trace), and the best score never lower than
# the highest one seen before. Random moments come from a seeded generator, so a run repeats.
# Usage: scripts/kill_writes.sh KILLS [BINARY] [SEED]   (default build/release/grumbo, 17)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:?usage: scripts/kill_writes.sh KILLS [BINARY]}
bin=${2:-build/release/grumbo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
RANDOM=${3:-17}
best=0
for k in $(seq 1 "$kills"); do
  # Up to 1.5 s of wall time: the first writes come at once, won levels within a second.
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  [ $((RANDOM % 2)) -eq 1 ] && delay="1${delay#0}"
  "$bin" --headless --bot --scene 0 --seconds 100000 --seed "$k" --data-dir "$work/data" \
    --trace /dev/null &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The game's own readers on what was left: any damage is a log line in the trace.
  "$bin" --headless --scene 1 --seconds 0 --data-dir "$work/data" --trace "$work/check.jsonl"
  if grep -q '"ev":"log"' "$work/check.jsonl" &&
     grep '"ev":"log"' "$work/check.jsonl" | grep -qiE 'damaged|data\.dat|cannot'; then
    echo "kill $k (after ${delay} s): a store was damaged:"
    grep '"ev":"log"' "$work/check.jsonl"
    exit 1
  fi
  score=$(python3 - "$work/data" <<'PY'
import json, sys
d = sys.argv[1]
try:
    prefs = json.load(open(f"{d}/prefs.json"))
except FileNotFoundError:
    prefs = {}
assert isinstance(prefs, dict) and all(isinstance(v, int) for v in prefs.values()), prefs
try:
    data = open(f"{d}/data.dat", "rb").read()
    # The record ends with its four Int32 values and the message end.
    assert len(data) > 17 and data[-1] == 0x0B, "save file cut short"
except FileNotFoundError:
    pass
print(prefs.get("TopScore", 0))
PY
)
  if [ "$score" -lt "$best" ]; then
    echo "kill $k (after ${delay} s): the best score fell from $best to $score"
    exit 1
  fi
  best=$score
done
echo "kill_writes: $kills kills, every store whole, best score $best never lowered"
