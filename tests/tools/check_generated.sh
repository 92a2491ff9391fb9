#!/bin/sh
# The generated art must be what its tools write: runs every generator in tools/ in a
# scratch copy of the repository's tools and art and compares the files it writes.
set -eu
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/tools" "$scratch/tools"
mkdir -p "$scratch/data"
cp -r "$root/data/art" "$scratch/data/art"
cd "$scratch"
status=0
for tool in tools/*_art.py; do
    python3 "$tool" >/dev/null
done
for file in data/art/*.art; do
    if ! cmp -s "$file" "$root/$file"; then
        echo "$file differs from what tools/ writes; rerun the tool and commit its output"
        status=1
    fi
done
exit $status
