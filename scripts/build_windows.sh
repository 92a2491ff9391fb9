#!/usr/bin/env bash
# Builds the Windows game from these sources with Debian's mingw-w64 (posix threads) and
# packs build/windows/grumbo-windows.zip: grumbo.exe, SDL's DLLs, the data folder and a
# README.txt. The libraries are cross-built once from Debian's source packages
# (scripts/windows_deps.sh) and kept under build/windows-deps.
# Usage: scripts/build_windows.sh   (JOBS=N for the build's parallelism; default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_windows.sh
scripts/windows_deps.sh
export GRUMBO_WINDOWS_DEPS=$PWD/build/windows-deps/prefix
out=build/windows
# zlib linked statically, as libpng is, so no zlib1.dll travels with the game.
cmake -S . -B "$out/obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-posix.cmake" \
  -DCMAKE_PREFIX_PATH="$GRUMBO_WINDOWS_DEPS" -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DGRUMBO_BENCH=OFF -DGRUMBO_WERROR=ON >/dev/null
cmake --build "$out/obj" -j"${JOBS:-$(nproc)}" --target grumbo
cp "$out/obj/grumbo.exe" "$out/grumbo.exe"
cp "$GRUMBO_WINDOWS_DEPS"/bin/SDL2.dll "$GRUMBO_WINDOWS_DEPS"/bin/SDL2_mixer.dll "$out/"

# The zip: the program, its DLLs, the data folder beside them and the README.
pack=$out/pack/grumbo
rm -rf "$out/pack" "$out/grumbo-windows.zip"
mkdir -p "$pack"
cp "$out/grumbo.exe" "$out/SDL2.dll" "$out/SDL2_mixer.dll" "$pack/"
cp -r data "$pack/data"
sed 's/$/\r/' scripts/windows_readme.txt >"$pack/README.txt"
(cd "$out/pack" && zip -qr ../grumbo-windows.zip grumbo)
echo "built $out/grumbo.exe and $out/grumbo-windows.zip"
