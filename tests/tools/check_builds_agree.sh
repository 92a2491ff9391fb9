#!/bin/sh
# The Release and the sanitizer build play the same bot game to byte-identical traces.
# Usage: check_builds_agree.sh RELEASE_GRUMBO SANITIZER_GRUMBO
set -eu
release=$1
sanitized=$2
if [ ! -x "$release" ]; then
  echo "no Release build at $release (build it first: test.sh does)"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in release sanitized; do
  eval bin=\$$build
  "$bin" --headless --bot --scene 0 --seconds 40 --seed 11 --data-dir "$work/$build" \
    --trace "$work/$build.jsonl"
done
if ! cmp -s "$work/release.jsonl" "$work/sanitized.jsonl"; then
  echo "the builds' traces differ:"
  cmp "$work/release.jsonl" "$work/sanitized.jsonl" || true
  exit 1
fi
echo "same trace, $(wc -l <"$work/release.jsonl") events"
