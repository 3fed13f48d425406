#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's own source packages, into one
# prefix of static WebAssembly libraries. Called by scripts/web.sh, which keys the result by
# the source versions and this file's text: change a recipe here and the next build redoes it.
# Usage: scripts/web-deps.sh SOURCE_DIR PREFIX JOBS
#   SOURCE_DIR holds the unpacked source packages (apt-get source), PREFIX receives the result.
set -euo pipefail
src=$1
prefix=$2
jobs=$3
work="$src/.build"
mkdir -p "$prefix" "$work"

# One place for the flags every library shares: static, optimised, exceptions as the game
# compiles them (mixing exception models across objects fails at link time).
cflags="-O2"
cxxflags="-O2 -fwasm-exceptions"

dir_of() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

cmake_lib() {
    local name=$1
    shift
    local from
    from=$(dir_of "$name")
    [[ -n "$from" ]] || { echo "web-deps: no source for $name in $src" >&2; exit 1; }
    echo "web-deps: $name"
    emcmake cmake -S "$from" -B "$work/$name" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        "$@" >"$work/$name.configure.log" 2>&1 || { tail -n 40 "$work/$name.configure.log" >&2; exit 1; }
    cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 || { tail -n 40 "$work/$name.build.log" >&2; exit 1; }
    cmake --install "$work/$name" >/dev/null
}

# zlib's CMake file lists a Windows resource file that Debian's tarball leaves out; its own
# configure script builds the static library just as well.
zsrc=$(dir_of zlib)
echo "web-deps: zlib"
rm -rf "$work/zlib" && cp -r "$zsrc" "$work/zlib"
(cd "$work/zlib" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
    emmake make -j "$jobs" libz.a >build.log 2>&1 && emmake make install >/dev/null 2>&1) ||
    { echo "web-deps: zlib failed (see $work/zlib/*.log)" >&2; exit 1; }

cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix"
cmake_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DZLIB_ROOT="$prefix"
# SDL's own Emscripten backends for video, audio and gamepads; no threads (the page is not
# cross-origin isolated, so it could not start any).
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake_lib libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
# The game synthesises its sound and hands the mixer WAV data only.
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
cmake_lib glm -DBUILD_TESTING=OFF -DGLM_TEST_ENABLE=OFF
cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_lib cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF
echo "web-deps: done"
