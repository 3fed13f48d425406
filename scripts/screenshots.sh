#!/usr/bin/env bash
# The README's screenshots: the main menu, a run, the mini boss, the revive screen and the run's
# results, rendered offscreen at 1920x1080 into docs/. Builds nothing: it uses the release build
# (cmake --preset release && cmake --build --preset release). Each shot is a fresh data folder,
# a fixed seed and, where a player is needed, autoplay or scripted input (the --input format),
# so the same build makes the same pictures.
#   scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/src/gravemaw
if [[ ! -x $game ]]; then
    echo "screenshots: $game is missing; build the release preset first" >&2
    exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/gravemaw-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p docs

# shot NAME FRAMES ARGS...: the last of FRAMES frames as docs/NAME.png.
shot() {
    local name=$1 frames=$2
    shift 2
    "$game" --data-dir "$work/$name" --frames "$frames" --screenshot "docs/$name.png" --log-level off "$@"
    echo "docs/$name.png"
}

# The menu once its buttons have come in.
shot menu 60 --scene MainMenu --seed 3

# Autoplay on seed 5: 150 m in (a first-run hint up), then the mini boss engaged at 317 m with
# its banner, then the fourth death at 1,067 m, once the free revives are spent (the revive
# offer, its countdown running).
shot run 900 --scene GameScene --autoplay --seed 5
shot boss 1480 --scene GameScene --autoplay --seed 5
shot revive 5600 --scene GameScene --autoplay --seed 5

# A player who lifts off once (a touch held on the left half) and then gives up: the zombies
# end the run near 170 m, the revive countdown runs out and the results come up.
cat >"$work/results.input" <<'INPUT'
200 touch-down 1 0.25 0.5
245 touch-up 1
INPUT
shot results 1400 --scene GameScene --seed 5 --input "$work/results.input"
