#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: ctest in the release (g++) and
# asan (clang) builds, the same seeds played by both builds to the same reports, the save
# writer's tests under TSan, every fuzzer of outside input for 60 seconds in all under
# ASan + UBSan, and the browser build played in headless Chromium.
# Each phase prints its wall-clock and CPU time, so a slow phase on CI is plain to see.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test

jobs=$(nproc)
summary=()
# Runs "$@" as the phase named $1 and notes how long it took (wall, user + sys CPU).
phase() {
    local name="$1"
    shift
    echo "== $name"
    local TIMEFORMAT="%R %U %S" took line
    # The command's own output goes straight through; only the timing line is captured.
    { took=$( { time "$@" 1>&3 2>&4; } 2>&1 ); } 3>&1 4>&2
    line=$(awk -v name="$name" '{ printf "%-14s %7.1f s wall %8.1f s cpu (user %.1f + sys %.1f)", name, $1, $2 + $3, $2, $3 }' <<<"$took")
    echo "== $line"
    summary+=("$line")
}

for preset in release asan; do
    phase "$preset: build" bash -c "cmake --preset $preset >/dev/null && cmake --build --preset $preset -j $jobs"
    phase "$preset: test" ctest --preset "$preset" -j "$jobs"
done
# The release build is g++'s and the sanitizer build clang's: one seed must give one game.
phase "same game" bash scripts/same-game.sh build/release/src/gravemaw build/asan/src/gravemaw \
    "${GRAVEMAW_SAME_GAME_FRAMES:-6000}"

# The save writer's thread under ThreadSanitizer: only the save code and its tests are built.
phase "tsan: build" bash -c "cmake --preset tsan >/dev/null && cmake --build --preset tsan -j $jobs"
phase "tsan: test" ctest --preset tsan -j "$jobs"

if [[ -d fuzz ]] && ls fuzz/*.cpp >/dev/null 2>&1; then
    phase "fuzz: build" bash -c "cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $jobs"
    phase "fuzz: run" bash scripts/fuzz.sh --total "${GRAVEMAW_FUZZ_SECONDS:-60}"
fi
# The browser build: the same reports under node as on the desktop, and the page played in
# headless Chromium (builds its libraries once into a cache outside the checkout).
phase "web" bash scripts/web-test.sh
# A short soak: autoplay games on random seeds under ASan + UBSan, each leaving a save that
# decodes (scripts/soak.sh N runs N full games of 20,000 frames).
phase "soak" bash scripts/soak.sh "${GRAVEMAW_SOAK_GAMES:-2}" 12000
echo "== all tests passed; time per phase ($jobs jobs):"
printf '   %s\n' "${summary[@]}"
