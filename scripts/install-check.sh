#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what lands there: the game, its assets,
# the launcher entry and a 256x256 PNG icon; then the installed game plays 100 frames from
# there, finding its assets in share/gravemaw/assets.
#   scripts/install-check.sh BUILD_DIR   (e.g. build/release)
set -euo pipefail
build=${1:?usage: scripts/install-check.sh BUILD_DIR}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/gravemaw-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/gravemaw share/gravemaw/assets/BuildCommit.txt share/applications/gravemaw.desktop \
    share/icons/hicolor/256x256/apps/gravemaw.png; do
    [[ -e $prefix/$f ]] || fail "missing $f"
done
[[ ! -e $prefix/bin/assets ]] || fail "assets beside the installed game: the installed layout is not what runs"
grep -qx 'Exec=gravemaw' "$prefix/share/applications/gravemaw.desktop" || fail "the launcher entry does not start gravemaw"
# The PNG header: signature, then IHDR with width and height.
size=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/gravemaw.png" | tr -d ' \n')
[[ $size == 0000010000000100 ]] || fail "the icon is not 256x256 (IHDR $size)"

# Run from elsewhere, so nothing is found by the working folder.
# The recording's header carries the build number, which the game reads from its assets.
out=$(cd / && ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/gravemaw" --headless --frames 100 --seed 1 \
    --scene GameScene --data-dir "$prefix/data" --log-level warn --record "$prefix/r.txt" 2>&1) ||
    fail "the installed game failed: $out"
[[ $out == *status=* && $out != *status=none* ]] || fail "the installed game did not reach the run: $out"
build_number=$(head -n1 "$prefix/share/gravemaw/assets/BuildCommit.txt")
head -n1 "$prefix/r.txt" | grep -q "^# gravemaw [0-9.]*\.$build_number seed 1 " ||
    fail "the installed game did not read its assets: $(head -n1 "$prefix/r.txt")"
echo "install-check: the game installed into $prefix runs from there"
