#!/usr/bin/env bash
# Cross-builds the game's libraries for Windows from Debian's source packages, at pinned
# versions (fetched and unpacked by scripts/source_packages.sh), into
# build/windows-deps/prefix. Each package is built once: a stamp naming its version and
# options marks it done, so a second run only checks the stamps. zlib comes already
# cross-built from Debian (libz-mingw-w64-dev, the same 1.2.13 source).
# Usage: scripts/windows_deps.sh   (JOBS=N for the build's parallelism; default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/windows-deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64-posix.cmake
jobs=${JOBS:-$(nproc)}
export GRUMBO_WINDOWS_DEPS=$prefix

# Source package, its pinned Debian version, and the CMake options of its build.
packages=(
  "nlohmann-json3 3.11.2-2 -DJSON_BuildTests=OFF -DJSON_Install=ON"
  "libpng1.6 1.6.39-2+deb12u6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include"
  "box2d 2.4.1-3 -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
  "libsdl2 2.26.5+dfsg-1 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF"
  "libsdl2-mixer 2.6.2+dfsg-2 -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF"
)

build_one() {
  local name=$1 version=$2
  shift 2
  local stamp=$deps/stamps/$name
  local built="$version $*"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$built" ] && return 0
  echo "windows deps: $name $version"
  scripts/source_packages.sh "$deps/src" "$name=$version"
  rm -rf "$deps/obj/$name"
  mkdir -p "$deps/stamps"
  cmake -S "$deps/src/$name" -B "$deps/obj/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$deps/obj-$name.log" 2>&1 ||
    { cat "$deps/obj-$name.log"; exit 1; }
  cmake --build "$deps/obj/$name" -j"$jobs" >>"$deps/obj-$name.log" 2>&1 ||
    { tail -50 "$deps/obj-$name.log"; exit 1; }
  cmake --install "$deps/obj/$name" >>"$deps/obj-$name.log" 2>&1
  rm -rf "$deps/obj/$name"
  echo "$built" >"$stamp"
}

for entry in "${packages[@]}"; do
  # shellcheck disable=SC2086
  build_one $entry
done
