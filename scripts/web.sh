#!/usr/bin/env bash
# Builds Gravemaw for the browser into build/web/: our page (index.html), the game (game.js,
# game.wasm, game.data) and the command line for node (gravemaw.js, gravemaw.wasm, assets/).
# Installs what is missing (Debian's emscripten, the source packages of the libraries) and
# builds the libraries once into a cache outside the checkout, keyed by their source versions,
# emscripten's version and scripts/web-deps.sh, so later builds on this machine skip them.
#
# Usage: scripts/web.sh               build
#        scripts/web.sh --serve [PORT] build, then serve build/web on http://127.0.0.1:PORT/
#                                      (default 8080) until stopped with Ctrl+C
# GRAVEMAW_JOBS sets the build's parallel jobs (default: the number of cores, at most 4).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
port=8080
while [[ $# -gt 0 ]]; do
    case "$1" in
    --serve)
        serve=1
        if [[ "${2:-}" =~ ^[0-9]+$ ]]; then
            port=$2
            shift
        fi
        ;;
    *)
        echo "web.sh: unknown argument '$1' (expected --serve [PORT])" >&2
        exit 2
        ;;
    esac
    shift
done
jobs=${GRAVEMAW_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}

bash scripts/deps.sh --web

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# The libraries come from Debian's source packages: a deb-src line for the release in use.
libraries=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer box2d fmtlib spdlog glm nlohmann-json3 cli11)
if ! apt-get source --print-uris -qq zlib 2>/dev/null | grep -q '\.dsc'; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "web: adding Debian's source packages for $codename to apt"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$codename" "$codename" | "${sudo[@]}" tee /etc/apt/sources.list.d/gravemaw-src.sources >/dev/null
    "${sudo[@]}" apt-get update -q
fi
dscs=()
for p in "${libraries[@]}"; do
    dsc=$(apt-get source --print-uris -qq "$p" | awk '$2 ~ /\.dsc$/ { print $2 }')
    [[ -n "$dsc" ]] || { echo "web: no source package for $p" >&2; exit 1; }
    dscs+=("$dsc")
done

# emscripten's settings: Debian's cache of system libraries is read-only, so a writable copy.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs
emver=$(emcc --version | head -n 1 | awk '{ print $NF == "()" ? $(NF-1) : $NF }')
cache=${XDG_CACHE_HOME:-$HOME/.cache}/gravemaw-web
export EM_CACHE=$cache/emcache-$emver
export EM_FROZEN_CACHE=
if [[ ! -f "$EM_CACHE/.copied" ]]; then
    rm -rf "$EM_CACHE"
    mkdir -p "$EM_CACHE"
    cp -r /usr/share/emscripten/cache/. "$EM_CACHE/"
    rm -f "$EM_CACHE/cache.lock"
    touch "$EM_CACHE/.copied"
fi

key=$( (printf '%s\n' "${dscs[@]}" "$emver"; cat scripts/web-deps.sh) | sha256sum | cut -c1-16)
deps=$cache/deps-$key
if [[ ! -f "$deps/complete" ]]; then
    echo "web: building the libraries into $deps (once)"
    rm -rf "$deps"
    mkdir -p "$deps/src"
    (cd "$deps/src" && apt-get source -qq "${libraries[@]}" >"$deps/apt-source.log" 2>&1) ||
        { tail -n 20 "$deps/apt-source.log" >&2; exit 1; }
    bash scripts/web-deps.sh "$deps/src" "$deps/prefix" "$jobs"
    rm -rf "$deps/src"
    touch "$deps/complete"
else
    echo "web: libraries from $deps"
fi

# The game, from the same sources as the desktop one.
objects=build/web-objects
emcmake cmake -S . -B "$objects" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGRAVEMAW_WERROR=ON -DGRAVEMAW_TESTS=OFF -DGRAVEMAW_BENCH=OFF \
    -DGRAVEMAW_UNITY_BATCH_SIZE=40 \
    -DCMAKE_PREFIX_PATH="$deps/prefix" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" >"$objects.configure.log" 2>&1 ||
    { tail -n 30 "$objects.configure.log" >&2; exit 1; }
cmake --build "$objects" -j "$jobs" --target gravemaw gravemaw_node

out=build/web
rm -rf "$out"
mkdir -p "$out"
cp web/index.html web/page.js web/page.css "$out/"
cp "$objects"/src/game.{js,wasm,data} "$objects"/src/gravemaw.{js,wasm} "$out/"
cp -r "$objects/src/assets" "$out/assets"
echo "web: built $out ($(du -k "$out/game.wasm" | cut -f1) KiB wasm, $(gzip -9 -c "$out/game.wasm" | wc -c | awk '{ printf "%d", $1 / 1024 }') KiB gzipped)"

if [[ $serve -eq 1 ]]; then
    echo "web: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/$out"
fi
