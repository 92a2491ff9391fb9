#!/usr/bin/env bash
# The Windows build (build/windows/grumbo-windows.zip, from scripts/build_windows.sh) under
# wine, unpacked into a folder with a non-ASCII name:
#  1. --help prints, a bad flag is one line and exit code 2 (a windows-subsystem program);
#  2. headless bot games give the same traces as the Linux build for the same seeds, with a
#     non-ASCII data folder, and the pinned replays match their digests;
#  3. the files of the other flags, named in non-ASCII: a game recorded under wine replays
#     to the same trace on both builds, with the same screenshot, and every sound renders
#     to the same WAV;
#  4. a window under Xvfb, with the game's icon, takes keys sent with xdotool and keeps
#     its best score in %APPDATA%\grumbo\grumbo\prefs.json, under a non-ASCII user folder;
#  5. kills during the stores' writes (scripts/kill_writes.sh) leave every store whole.
# Usage: scripts/test_windows.sh [LINUX_GRUMBO] [KILLS]   (default build/release/grumbo, 20)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
linux=${1:-build/release/grumbo}
kills=${2:-20}
export WINEPREFIX=$root/build/windows/wineprefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers in a new prefix
export SDL_AUDIODRIVER=dummy
export LC_ALL=C.UTF-8  # wine reads Unix names and arguments in the locale's encoding
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wineserver -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows: $*"
  exit 1
}

# Every wine program of the prefix shares one display (its desktop is made once, for the
# first program), so the headless runs start after Xvfb too.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 640x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=:$display

unpacked="$work/Jürgen Åsa"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$root/build/windows/grumbo-windows.zip")
game="$unpacked/grumbo/grumbo.exe"
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$game" >"$work/grumbo-wine"  # keeps the pid
chmod +x "$work/grumbo-wine"

# 1. What a console sees.
wine "$game" --help >"$work/help.txt" 2>/dev/null || fail "--help failed"
grep -q '^usage: grumbo' "$work/help.txt" || fail "--help printed no usage"
status=0
wine "$game" --no-such-flag >/dev/null 2>"$work/bad.txt" || status=$?
[ "$status" -eq 2 ] && [ "$(grep -c . "$work/bad.txt")" -eq 1 ] ||
  fail "a bad flag gave exit code $status and: $(cat "$work/bad.txt")"

# 2. The same games on both builds.
games=0
for run in "11 0 40" "3 1 600" "8 0 600" "13 3 600"; do
  read -r seed scene seconds <<<"$run"
  for build in linux windows; do
    bin=("$linux")
    [ "$build" = windows ] && bin=(wine "$game")
    "${bin[@]}" --headless --bot --scene "$scene" --seconds "$seconds" --seed "$seed" \
      --data-dir "$work/Zoë データ $build $seed" --trace "$work/$build.jsonl"
  done
  cmp "$work/linux.jsonl" "$work/windows.jsonl" ||
    fail "seed $seed, scene $scene: the traces differ (first line: $(cmp "$work/linux.jsonl" \
      "$work/windows.jsonl" | sed 's/.* line //'))"
  games=$((games + 1))
done
[ -s "$work/Zoë データ windows 11/prefs.json" ] ||
  fail "nothing written to the non-ASCII data folder"
echo "windows: $games bot games with the same traces as the Linux build"
# The pinned replays' digests hold for the Windows build too.
python3 - "$work/grumbo-wine" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, "tools")
import pin_replays
runs = 0
for line in open(pin_replays.PINS).read().splitlines():
    if not line.strip() or line.startswith("#"):
        continue
    name, scene, seconds, seed, route, pinned = line.split()
    got = pin_replays.digest(sys.argv[1], scene, seconds, seed, route)
    if got != pinned:
        sys.exit(f"windows: pinned replay {name} gives digest {got}, pinned {pinned}")
    runs += 1
print(f"windows: {runs} pinned replays match their digests")
PY

# 3. Record, replay, screenshot and sound files.
files="$work/Zoë データ files"
mkdir -p "$files"
wine "$game" --headless --bot --scene 0 --seconds 60 --seed 5 --record "$files/partie é.rec" \
  --trace "$work/recorded.jsonl" --data-dir "$files/recorded"
for build in linux windows; do
  bin=("$linux")
  [ "$build" = windows ] && bin=(wine "$game")
  "${bin[@]}" --headless --input "$files/partie é.rec" --trace "$work/$build.jsonl" \
    --data-dir "$files/$build" --screenshot "$files/écran $build.png"
  cmp "$work/recorded.jsonl" "$work/$build.jsonl" || fail "the $build replay of a record differs"
done
cmp "$files/écran linux.png" "$files/écran windows.png" || fail "the screenshots differ"
sounds=0
for desc in data/sounds/*.json; do
  name=$(basename "$desc" .json)
  "$linux" --render-sound "$name" "$files/$name linux.wav"
  wine "$game" --render-sound "$name" "$files/$name windows.wav"
  cmp "$files/$name linux.wav" "$files/$name windows.wav" || fail "sound $name renders differently"
  sounds=$((sounds + 1))
done
echo "windows: a record replays to the same trace and screenshot; $sounds sounds render alike"

# 4. A window, keys and the best score in %APPDATA%.
# The user's folder is named in non-ASCII too: %APPDATA% moved in the prefix's registry.
user='Zoë データ'
appdata="$WINEPREFIX/drive_c/users/$user/AppData/Roaming"
for key in 'User Shell Folders' 'Shell Folders'; do
  wine reg add "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\$key" /v AppData \
    /d "C:\\users\\$user\\AppData\\Roaming" /f >/dev/null
done
rm -rf "$appdata/grumbo"
# Level 1; Z is held until a hit has scored and the best score is on disk (however fast
# this machine draws), then Alt+F4 closes the window as a player would.
GRUMBO_WINDOW=288x512 wine "$game" --scene 1 --seconds 300 >"$work/window.txt" 2>&1 &
gamepid=$!
window=$(timeout 60 xdotool search --sync --limit 1 --name '^Grumbo$') ||
  fail "no game window appeared (display $DISPLAY): $(cat "$work/window.txt")"
xdotool windowfocus --sync "$window"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"
prefs="$appdata/grumbo/grumbo/prefs.json"
best() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("TopScore", 0))' \
    "$prefs" 2>/dev/null || echo 0
}
xdotool keydown z
for _ in $(seq 1 120); do
  [ "$(best)" -gt 500 ] && break
  sleep 0.5
done
xdotool keyup z
xdotool key alt+F4
for _ in $(seq 1 60); do
  kill -0 "$gamepid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$gamepid" 2>/dev/null; then
  kill "$gamepid"
  fail "Alt+F4 did not close the window"
fi
wait "$gamepid" || fail "the windowed game failed: $(cat "$work/window.txt")"
score=$(best)
[ "$score" -gt 500 ] || fail "the keys scored nothing in a minute (best score $score)"
echo "windows: the window took the keys and closed, best score $score kept in" \
  "C:\\users\\$user\\AppData"

# 5. Kills during writes, against the Windows store code.
scripts/kill_writes.sh "$kills" "$work/grumbo-wine"
