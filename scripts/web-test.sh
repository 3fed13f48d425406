#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web.sh), checks that the command line under
# node ends in the same reports as the desktop build for the same seeds, then plays the page in
# Debian's headless Chromium driven by puppeteer-core (tests/web/browser-play.mjs). Prints the
# budgets' figures (sizes, first frame, time per frame against the desktop's); it checks none
# of them, as timings vary from machine to machine.
# Usage: scripts/web-test.sh   (expects build/release/src/gravemaw, and builds it if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
puppeteer_version=24.10.0

bash scripts/web.sh
native=build/release/src/gravemaw
if [[ ! -x "$native" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target gravemaw -j "${GRAVEMAW_JOBS:-$(nproc)}"
fi

work=$(mktemp -d)
server=
cleanup() {
    [[ -n "$server" ]] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The same seed gives the same game on the desktop and under node (the .wasm of the page).
game() { "$@" --log-level off --headless --autoplay >/dev/null; }
failed=0
for run in "GameScene 1 9000" "GameScene 42 9000" "GameScene 7 3000" "logo 5 6000"; do
    read -r scene seed frames <<<"$run"
    args=(--frames "$frames" --seed "$seed")
    [[ "$scene" != logo ]] && args+=(--scene "$scene")
    game "$native" --data-dir "$work/native-$seed" "${args[@]}" --report "$work/native-$seed.json" &
    game node build/web/gravemaw.js --data-dir "$work/node-$seed" "${args[@]}" --report "$work/node-$seed.json" &
    wait
    if cmp -s "$work/native-$seed.json" "$work/node-$seed.json"; then
        echo "web-test: node and desktop reports agree ($scene, seed $seed, $frames frames)"
    else
        echo "web-test: FAIL: node and desktop reports differ ($scene, seed $seed, $frames frames):" >&2
        diff "$work/native-$seed.json" "$work/node-$seed.json" | head -n 20 >&2 || true
        failed=1
    fi
done

# A frame's work: the time of 3000 frames less that of 300 (start-up cancels out), in ns.
nanoseconds() {
    local frames=$1 start end
    shift
    start=$(date +%s%N)
    "$@" --log-level off --headless --frames "$frames" --scene GameScene --autoplay --seed 3 \
        --data-dir "$work/time-$frames-$RANDOM" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}
per_frame() { echo $((($(nanoseconds 3000 "$@") - $(nanoseconds 300 "$@")) / 2700)); }
native_ns=$(per_frame "$native")
node_ns=$(per_frame node build/web/gravemaw.js)
wasm=$(stat -c %s build/web/game.wasm)
gz=$(gzip -9 -c build/web/game.wasm | wc -c)
awk -v w="$wasm" -v g="$gz" -v n="$node_ns" -v d="$native_ns" 'BEGIN {
    printf "web-test figures: game.wasm %.2f MB (budget 4), gzipped %.2f MB (budget 1.5)\n", w / 1048576, g / 1048576
    printf "web-test figures: a game frame (logic and physics) %.3f ms in node against %.3f ms on the desktop: %.2fx (budget 2x)\n", n / 1e6, d / 1e6, n / (d > 0 ? d : 1)
}'

# Puppeteer-core, pinned, in the cache beside the libraries (never in the checkout).
pdir=${XDG_CACHE_HOME:-$HOME/.cache}/gravemaw-web/puppeteer-core-$puppeteer_version
if [[ ! -f "$pdir/node_modules/puppeteer-core/package.json" ]]; then
    mkdir -p "$pdir"
    (cd "$pdir" && npm install --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer_version")
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web" >"$work/server.log" 2>&1 &
server=$!
python3 - "$port" <<'PY'
import socket, sys, time
for _ in range(100):
    try:
        socket.create_connection(("127.0.0.1", int(sys.argv[1])), 0.2).close()
        break
    except OSError:
        time.sleep(0.1)
PY
shots=build/web-test
node tests/web/browser-play.mjs "http://127.0.0.1:$port/" "$shots" "$pdir" || failed=1
echo "web-test: screenshots of the browser run in $shots/"
exit $failed
