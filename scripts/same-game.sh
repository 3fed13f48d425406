#!/usr/bin/env bash
# One seed, one game: plays the same headless autoplay games with two builds of the game (say
# the g++ release build and the clang sanitizer build) and compares their reports byte for
# byte. A difference means the game depends on its compiler, most often through two random
# draws in one expression, whose order C++ leaves open. Prints one line a game; exits 1 on any
# difference (the first differing lines are shown) or when a game fails.
#   scripts/same-game.sh GAME_A GAME_B [FRAMES] [SEED...]
# Defaults: 3000 frames, seeds 1 2 5 in the game scene and seed 5 from the logo start.
set -euo pipefail
a=${1:?usage: scripts/same-game.sh GAME_A GAME_B [FRAMES] [SEED...]}
b=${2:?usage: scripts/same-game.sh GAME_A GAME_B [FRAMES] [SEED...]}
frames=${3:-3000}
shift $(($# < 3 ? $# : 3))
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 5)
work=$(mktemp -d "${TMPDIR:-/tmp}/gravemaw-same-game.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One game of one build: the report in $work/NAME.BUILD.json, the output beside it.
play() {
    local game=$1 name=$2 build=$3
    shift 3
    "$game" --headless --autoplay --frames "$frames" --data-dir "$work/$name.$build" --log-level off \
        --report "$work/$name.$build.json" "$@" >"$work/$name.$build.out" 2>&1
}

games=()
for seed in "${seeds[@]}"; do
    games+=("g$seed")
    play "$a" "g$seed" a --scene GameScene --seed "$seed" &
    play "$b" "g$seed" b --scene GameScene --seed "$seed" &
done
games+=(l5)
play "$a" l5 a --seed 5 &
play "$b" l5 b --seed 5 &
failed=0
for job in $(jobs -p); do
    wait "$job" || failed=1
done

for name in "${games[@]}"; do
    for build in a b; do
        if [[ ! -s $work/$name.$build.json ]]; then
            echo "same-game: $name: build $build left no report" >&2
            tail -n 20 "$work/$name.$build.out" >&2
            failed=1
        fi
    done
    if cmp -s "$work/$name.a.json" "$work/$name.b.json"; then
        echo "same-game: $name ($frames frames): identical"
    else
        echo "same-game: $name ($frames frames): the reports differ" >&2
        diff "$work/$name.a.json" "$work/$name.b.json" | head -n 20 >&2 || true
        failed=1
    fi
done
exit "$failed"
