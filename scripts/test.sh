#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: ctest in the release and asan
# builds, and the save-file reader's fuzzer for 60 seconds under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test

jobs=$(nproc)
for preset in release asan; do
    echo "== $preset: build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs"
done

# The save writer's thread under ThreadSanitizer: only the save code and its tests are built.
echo "== tsan: build"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
echo "== tsan: test"
ctest --preset tsan -j "$jobs"

if [[ -d fuzz ]] && ls fuzz/*.cpp >/dev/null 2>&1; then
    echo "== fuzz: build"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    bash scripts/fuzz.sh "${GRAVEMAW_FUZZ_SECONDS:-60}"
fi
# A short soak: autoplay games on random seeds under ASan + UBSan, each leaving a save that
# decodes (scripts/soak.sh N runs N full games of 20,000 frames).
echo "== soak: ${GRAVEMAW_SOAK_GAMES:-2} games of 3000 frames"
bash scripts/soak.sh "${GRAVEMAW_SOAK_GAMES:-2}" 3000
echo "== all tests passed"
