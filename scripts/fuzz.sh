#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build (build/fuzz), each on a copy of its seed corpus
# (fuzz/corpus/<target>/), and prints the executions it reached. Exits non-zero when a target
# finds a crash, a leak or a time-out; the input that did it is kept in
# build/fuzz/artifacts/<target>/.
#
# Usage: scripts/fuzz.sh [SECONDS] [--total SECONDS] [--jobs N] [TARGET...]
#   SECONDS          each target's time (default 60)
#   --total SECONDS  one budget split evenly between the targets, at least 10 s each
#   --jobs N         run up to N targets at once (default 1)
#   TARGET...        only these targets (e.g. SaveReaderFuzz)
# (after: cmake --preset fuzz && cmake --build --preset fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "fuzz: $1" >&2
    echo "usage: scripts/fuzz.sh [SECONDS] [--total SECONDS] [--jobs N] [TARGET...]" >&2
    exit 2
}
whole() { [[ "$1" =~ ^[0-9]+$ ]] && (( 10#$1 > 0 )); }

seconds=60
total=""
jobs=1
names=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --total)
        [[ $# -ge 2 ]] && whole "$2" || usage "--total: expected a whole number of seconds, got '${2:-}'"
        total=$((10#$2)); shift 2 ;;
    --jobs)
        [[ $# -ge 2 ]] && whole "$2" || usage "--jobs: expected a whole number from 1 up, got '${2:-}'"
        jobs=$((10#$2)); shift 2 ;;
    -*) usage "unknown option '$1'" ;;
    *)
        if whole "$1"; then seconds=$((10#$1)); else names+=("$1"); fi
        shift ;;
    esac
done

targets=()
for source in fuzz/*.cpp; do
    [[ -e "$source" ]] || continue
    name="$(basename "$source" .cpp)"
    if [[ ${#names[@]} -gt 0 ]] && ! printf '%s\n' "${names[@]}" | grep -qx "$name"; then
        continue
    fi
    exe="build/fuzz/fuzz/$name"
    [[ -x "$exe" ]] && targets+=("$exe")
done
for wanted in "${names[@]}"; do
    [[ -x "build/fuzz/fuzz/$wanted" ]] || usage "no fuzz target '$wanted' in build/fuzz/fuzz"
done
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "fuzz: no fuzz targets in build/fuzz/fuzz (run: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 1
fi
if [[ -n "$total" ]]; then
    # The budget is for the whole phase: targets running side by side each get more of it.
    slots=$(( (${#targets[@]} + jobs - 1) / jobs ))
    seconds=$(( total / slots ))
    (( seconds >= 10 )) || seconds=10
fi

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT

# Runs one target; leaves its summary in $results/<name>.out and its exit status in .rc.
fuzz_one() {
    local exe="$1" name work log rc=0 execs
    name="$(basename "$exe")"
    work="$results/$name"
    mkdir -p "$work/corpus" "$work/artifacts"
    if [[ -d "fuzz/corpus/$name" ]]; then
        cp -r "fuzz/corpus/$name/." "$work/corpus/"
    fi
    log="$work/fuzz.log"
    {
        echo "== fuzz: $name for ${seconds}s ($(find "$work/corpus" -type f | wc -l) seeds)"
        "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
            -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1 || rc=$?
        execs="$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)"
        echo "fuzz: $name: stat::number_of_executed_units: ${execs:-unknown}"
        if [[ $rc -ne 0 ]]; then
            local kept="build/fuzz/artifacts/$name"
            mkdir -p "$kept"
            cp -r "$work/artifacts/." "$kept/" 2>/dev/null || true
            echo "fuzz: $name FAILED (exit $rc); inputs kept in $kept; the end of its log:"
            tail -n 60 "$log"
        fi
    } >"$results/$name.out" 2>&1
    echo "$rc" >"$results/$name.rc"
}

running=0
for exe in "${targets[@]}"; do
    fuzz_one "$exe" &
    running=$((running + 1))
    if (( running >= jobs )); then
        wait -n || true
        running=$((running - 1))
    fi
done
wait || true

status=0
for exe in "${targets[@]}"; do
    name="$(basename "$exe")"
    cat "$results/$name.out"
    if [[ "$(cat "$results/$name.rc" 2>/dev/null || echo 1)" != 0 ]]; then
        status=1
    fi
done
exit $status
