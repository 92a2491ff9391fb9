#!/usr/bin/env bash
# Checks the tree stays clean: every C++ source formatted with the root .clang-format, SDL
# and Box2D included only under engine/ and bench/, and game code reaching the engine only
# through its free calls, never Engine::Get(). One line per offending file.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(find . \( -path ./build -o -path ./.git -o -name node_modules \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print | sed 's|^\./||' | sort)

failed=0
# clang-format names each unformatted file in its "file:line:col: error:" lines.
unformatted=$(clang-format --dry-run --Werror "${sources[@]}" 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u || true)
for f in $unformatted; do
    echo "check_tree: $f is not formatted (run: clang-format -i $f)"
    failed=1
done

for f in "${sources[@]}"; do
    case "$f" in
        engine/* | bench/*) continue ;;
    esac
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|box2d/)' "$f"; then
        echo "check_tree: $f includes SDL or Box2D, which only engine/ and bench/ may use"
        failed=1
    fi
    case "$f" in
        tests/*) continue ;;
    esac
    if grep -qE 'Engine::Get\(\)' "$f"; then
        echo "check_tree: $f calls Engine::Get(); game code uses the free calls of engine/core/Engine.h"
        failed=1
    fi
done
exit "$failed"
