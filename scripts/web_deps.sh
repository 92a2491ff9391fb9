#!/usr/bin/env bash
# Builds the libraries of the browser version (SDL2, SDL2_mixer, Box2D, libpng, zlib) with
# emscripten from Debian's source packages of pinned versions, into build/web-deps/prefix.
# A second run with the same versions and flags does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build/web-deps
prefix=$root/prefix
# Debian source package=version, one a line; the stamp below names them all.
pins=(zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u6 libsdl2=2.26.5+dfsg-1
      libsdl2-mixer=2.6.2+dfsg-2 box2d=2.4.1-3)
flags="-O2 -ffp-contract=off"
stamp="${pins[*]} $flags"
# nlohmann-json is headers only: Debian's own copy, where the cross build looks.
install_json() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp" ]; then
  install_json
  exit 0
fi
scripts/source_packages.sh "$root/src" "${pins[@]}"
rm -rf "$prefix" "$root/obj"
mkdir -p "$prefix" "$root/obj"
jobs=$(nproc)
# Emscripten's JavaScript tools need Debian's node modules, which a node from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# One CMake project from the unpacked source of package $1, with extra options after it.
build() {
  local src=$root/src/$1 obj=$root/obj/$1
  shift
  emcmake cmake -S "$src" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$obj.log" 2>&1 || { cat "$obj.log"; return 1; }
  cmake --build "$obj" -j"$jobs" >>"$obj.log" 2>&1 || { tail -40 "$obj.log"; return 1; }
  cmake --install "$obj" >>"$obj.log" 2>&1 || { tail -40 "$obj.log"; return 1; }
}

echo "web libraries: building ${pins[*]}"
# zlib's own CMake file wants its Windows resources, which Debian's source leaves out.
(cd "$root/src/zlib" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j"$jobs" install) >"$root/obj/zlib.log" 2>&1 || { tail -40 "$root/obj/zlib.log"; exit 1; }
build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
# No threads: the page must run without SharedArrayBuffer.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
# Only raw chunks are played: no decoders.
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_INSTALL=ON
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
install_json
echo "$stamp" >"$prefix/.stamp"
