#!/usr/bin/env bash
# Soak: N headless autoplay games (20,000 frames each unless FRAMES is given) on random seeds,
# in the ASan + UBSan build, as many at a time as there are cores (GRAVEMAW_SOAK_JOBS to change).
# Each game starts from a save written with `gravemaw save write`, must end with exit 0 and
# leave a save that `gravemaw save show` decodes. Prints one line a game and a summary line;
# exits 1 if any game crashed, leaked or left a save that does not decode.
#   scripts/soak.sh N [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:?usage: scripts/soak.sh N [FRAMES]}
frames=${2:-20000}
jobs=${GRAVEMAW_SOAK_JOBS:-$(nproc)}
game=build/asan/src/gravemaw
if [[ ! -x $game ]]; then
    echo "== soak: building the asan preset"
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$(nproc)" --target gravemaw
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/gravemaw-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:exitcode=87

# One game; its result as "seed rc runs save" in $work/N.result.
play() {
    local n=$1 seed dir rc runs save
    seed=$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')
    dir=$work/$n
    mkdir -p "$dir"
    "$game" save write scripts/data/soak-save.json "$dir/save.dat" >/dev/null
    rc=0
    "$game" --headless --frames "$frames" --autoplay --seed "$seed" --data-dir "$dir" --log-level warn \
        >"$dir/out.txt" 2>&1 || rc=$?
    save=ok runs=?
    if "$game" save show "$dir/save.dat" >"$dir/save.json" 2>>"$dir/out.txt"; then
        runs=$(sed -n 's/^  "Attempts": \([0-9-]*\),$/\1/p' "$dir/save.json")
    else
        save=undecodable
    fi
    echo "$seed $rc $runs $save" >"$work/$n.result"
    echo "game $n seed $seed: exit $rc, $runs runs, save $save"
    # Keep the output of a failed game, drop the rest.
    if [[ $rc == 0 && $save == ok ]]; then rm -rf "$dir"; fi
}

running=0
for ((n = 1; n <= games; n++)); do
    play "$n" &
    if ((++running >= jobs)); then
        wait -n || true
        ((running--))
    fi
done
wait

runs=0 crashes=0 leaks=0 undecodable=0
for ((n = 1; n <= games; n++)); do
    read -r seed rc r save <"$work/$n.result"
    [[ $r =~ ^[0-9]+$ ]] && runs=$((runs + r))
    if [[ $rc == 86 ]] && grep -q LeakSanitizer "$work/$n/out.txt"; then
        leaks=$((leaks + 1))
    elif [[ $rc != 0 ]]; then
        crashes=$((crashes + 1))
        echo "-- game $n (seed $seed) ended with $rc:"
        tail -n 20 "$work/$n/out.txt"
    fi
    [[ $save == ok ]] || undecodable=$((undecodable + 1))
done
echo "soak: games=$games frames=$frames runs=$runs crashes=$crashes leaks=$leaks undecodable=$undecodable"
((crashes == 0 && leaks == 0 && undecodable == 0))
