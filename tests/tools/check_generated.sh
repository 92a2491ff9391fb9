#!/bin/sh
# The generated data must be what its tools write: runs every generator in tools/ in a
# scratch copy of the repository's tools and data and compares the files it writes.
set -eu
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/tools" "$scratch/tools"
mkdir -p "$scratch/data/scenes"
cp -r "$root/data/art" "$scratch/data/art"
cp -r "$root/data/paths" "$scratch/data/paths"
cp -r "$root/data/scenes/parts" "$scratch/data/scenes/parts"
mkdir -p "$scratch/enemies"
cd "$scratch"
status=0
for tool in tools/*_art.py tools/*_paths.py; do
    python3 "$tool" >/dev/null
done
for file in data/art/*.art data/scenes/parts/*.json enemies/FlyerPathLayout.h; do
    if ! cmp -s "$file" "$root/$file"; then
        echo "$file differs from what tools/ writes; rerun the tool and commit its output"
        status=1
    fi
done
exit $status
