#!/usr/bin/env bash
# Installs the Debian packages Gravemaw builds, runs and tests with, only when one is missing.
# Usage: scripts/deps.sh [--test] [--web]
#   --test adds what the test suite needs (Mono, clang, Xvfb, and the browser build's tools
#   with Chromium to play it in); --web adds what the browser build needs (emscripten, and
#   dpkg-dev to unpack the libraries' source packages)
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libbox2d-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
    libpng-dev
    fonts-dejavu-core
)
web=(emscripten dpkg-dev)
for arg in "$@"; do
    case "$arg" in
    --test)
        packages+=(
            libgtest-dev libgmock-dev googletest libbenchmark-dev
            clang-14 libclang-rt-14-dev
            mono-mcs mono-runtime
            xvfb xauth
            "${web[@]}" chromium
        )
        ;;
    --web) packages+=("${web[@]}") ;;
    *)
        echo "deps: unknown argument '$arg' (expected --test or --web)" >&2
        exit 2
        ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "deps: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        echo "deps: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -q || ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "deps: could not install ${missing[*]} (see the apt output above)" >&2
    exit 1
fi
