#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build (build/fuzz) for SECONDS each (default 60), each
# on a copy of its seed corpus (fuzz/corpus/<target>/), and prints the executions it reached.
# Exits non-zero when a target finds a crash, a leak or a time-out; the input that did it is
# kept in build/fuzz/artifacts/<target>/.
# Usage: scripts/fuzz.sh [SECONDS]   (after: cmake --preset fuzz && cmake --build --preset fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "fuzz: SECONDS must be a whole number, not '$seconds'" >&2
    exit 2
fi

targets=()
for source in fuzz/*.cpp; do
    [[ -e "$source" ]] || continue
    exe="build/fuzz/fuzz/$(basename "$source" .cpp)"
    [[ -x "$exe" ]] && targets+=("$exe")
done
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "fuzz: no fuzz targets in build/fuzz/fuzz (run: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 1
fi

status=0
for exe in "${targets[@]}"; do
    name="$(basename "$exe")"
    work="$(mktemp -d)"
    mkdir -p "$work/corpus" "$work/artifacts"
    if [[ -d "fuzz/corpus/$name" ]]; then
        cp -r "fuzz/corpus/$name/." "$work/corpus/"
    fi
    log="$work/fuzz.log"
    echo "== fuzz: $name for ${seconds}s ($(find "$work/corpus" -type f | wc -l) seeds)"
    rc=0
    "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1 || rc=$?
    execs="$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)"
    echo "fuzz: $name: stat::number_of_executed_units: ${execs:-unknown}"
    if [[ $rc -ne 0 ]]; then
        kept="build/fuzz/artifacts/$name"
        mkdir -p "$kept"
        cp -r "$work/artifacts/." "$kept/" 2>/dev/null || true
        echo "fuzz: $name FAILED (exit $rc); inputs kept in $kept; the end of its log:" >&2
        tail -n 60 "$log" >&2
        status=1
    fi
    rm -rf "$work"
done
exit $status
