#!/usr/bin/env bash
# Set up, build in Release and start the game. Extra arguments go to the game.
# ./run.sh --web [PORT] builds the browser version and serves it on 127.0.0.1 instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  scripts/build_web.sh
  port=${2:-8080}
  echo "Grumbo in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target grumbo
exec build/release/grumbo "$@"
