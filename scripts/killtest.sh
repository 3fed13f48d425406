#!/usr/bin/env bash
# The SIGKILL test: N autoplay games that fire the coin gun (each shot pays coins, and each
# payment saves), each killed with SIGKILL at a random moment. After every kill, save.dat must
# decode (`gravemaw save show`) and must hold the last save the game logged as written, or a
# later one: the game logs "Data saved: B bytes, FNV-1a H." (at --log-level debug) once the
# bytes are on disk, so a file whose hash is an older logged one is a completed save lost.
#   scripts/killtest.sh N   (GRAVEMAW_KILL_JOBS games at a time, default: the cores;
#                            GRAVEMAW_BIN: the game to test, default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:?usage: scripts/killtest.sh N}
jobs=${GRAVEMAW_KILL_JOBS:-$(nproc)}
game=${GRAVEMAW_BIN:-build/release/src/gravemaw}
[[ -x $game ]] || game=build/dev/src/gravemaw
if [[ ! -x $game ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target gravemaw
    game=build/release/src/gravemaw
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/gravemaw-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Prints "ok|lost|nosave ACKS NEWER" for a data folder: ACKS saves were logged, NEWER is 1
# when the file is a save written after the last line logged (the kill fell in between).
check() {
    python3 - "$1" <<'PY'
import glob, os, re, sys
d = sys.argv[1]
def fnv(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h
logs = sorted(glob.glob(os.path.join(d, "gravemaw.*.log")), reverse=True) + [os.path.join(d, "gravemaw.log")]
acks = []
for name in logs:
    if os.path.exists(name):
        acks += re.findall(r"Data saved: \d+ bytes, FNV-1a ([0-9a-f]{16})\.", open(name, errors="replace").read())
path = os.path.join(d, "save.dat")
if not os.path.exists(path):
    print("nosave", len(acks), 0); sys.exit()
now = fnv(open(path, "rb").read())
initial = open(os.path.join(d, "initial.hash")).read().strip()
if not acks:
    print("ok", 0, int(now != initial))
elif now == acks[-1]:
    print("ok", len(acks), 0)
elif now in acks[:-1] or now == initial:
    print("lost", len(acks), 0)
else:
    print("ok", len(acks), 1)
PY
}

one() {
    local n=$1 dir=$work/$1 seed pid delay result save=ok
    seed=$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')
    mkdir -p "$dir"
    "$game" save write scripts/data/soak-save.json "$dir/save.dat" >/dev/null
    python3 -c "
import sys
h=0xcbf29ce484222325
for b in open(sys.argv[1],'rb').read(): h=((h^b)*0x100000001b3)&0xFFFFFFFFFFFFFFFF
print('%016x'%h)" "$dir/save.dat" >"$dir/initial.hash"
    "$game" --headless --frames 100000000 --autoplay --scene GameScene --start-weapon SCG --seed "$seed" \
        --data-dir "$dir" --log-level debug >/dev/null 2>&1 &
    pid=$!
    # Somewhere from start-up to a few seconds into the run.
    delay=$(awk -v r="$(od -An -N2 -tu2 /dev/urandom)" 'BEGIN { printf "%.3f", 0.05 + r / 65535 * 3.0 }')
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "$game" save show "$dir/save.dat" >/dev/null 2>&1 || save=undecodable
    result=$(check "$dir")
    echo "$seed $delay $save $result" >"$work/$n.result"
    [[ $save == ok && $result == ok* ]] && rm -rf "$dir"
    return 0
}

running=0
for ((n = 1; n <= kills; n++)); do
    one "$n" &
    if ((++running >= jobs)); then
        wait -n || true
        ((running--))
    fi
done
wait

undecodable=0 lost=0 nosave=0 acks=0 newer=0 saved=0
for ((n = 1; n <= kills; n++)); do
    read -r seed delay save state a w <"$work/$n.result"
    [[ $save == ok ]] || { undecodable=$((undecodable + 1)); echo "kill $n (seed $seed, ${delay}s): save.dat does not decode"; }
    [[ $state == lost ]] && { lost=$((lost + 1)); echo "kill $n (seed $seed, ${delay}s): an older save than the last written"; }
    [[ $state == nosave ]] && { nosave=$((nosave + 1)); echo "kill $n (seed $seed, ${delay}s): no save.dat"; }
    acks=$((acks + a)) newer=$((newer + w))
    ((a > 0)) && saved=$((saved + 1))
done
echo "killtest: kills=$kills undecodable=$undecodable lost=$lost missing=$nosave" \
    "(saves logged before the kills: $acks; kills after at least one save: $saved;" \
    "kills between a write and its log line: $newer)"
((undecodable == 0 && lost == 0 && nosave == 0))
