#!/usr/bin/env bash
# Builds the fuzz targets (CMake preset fuzz: Clang's libFuzzer with ASan and
# UBSan, in build/fuzz; installs Clang when missing) and runs each target
# fuzz_<name> for the given seconds, starting from its seeds in
# fuzz/corpus/<name>/. What a run finds goes to build/fuzz/corpus/<name>/ (new
# inputs) and build/fuzz/artifacts/<name>/ (crashes), never into the seeds:
# copy a crash worth keeping into fuzz/corpus/<name>/ by hand.
# Every target runs even when one fails; the script fails when any did, and
# prints the executions each target reached.
# Usage: scripts/fuzz.sh [seconds]   (default 20; CI uses the default)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh [seconds]" >&2
    exit 2
fi

scripts/install-deps.sh fuzz
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

# One target: its run, its log and a one-line result in build/fuzz/results/.
run_target() {
    local program=$1
    local name=${program##*/fuzz_}
    local seeds=fuzz/corpus/$name
    local corpus=build/fuzz/corpus/$name
    local artifacts=build/fuzz/artifacts/$name
    local log=build/fuzz/logs/$name.log
    local result=build/fuzz/results/$name
    mkdir -p "$corpus" "$artifacts" "${log%/*}" "${result%/*}"
    # The first folder takes what the run finds; the seeds are only read. A
    # target without seeds starts from nothing, which libFuzzer can do too.
    local folders=("$corpus")
    if [ -d "$seeds" ]; then
        folders+=("$seeds")
    fi
    local status=0
    "$program" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "${folders[@]}" >"$log" 2>&1 || status=$?
    local executions
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        printf '%-18s FAILED (log: %s)\n' "$name" "$log" >"$result"
    else
        printf '%-18s %12s executions\n' "$name" "${executions:-?}" >"$result"
    fi
}

# The targets run side by side, one per processor, so the stage takes about
# (targets / processors) times the seconds given.
rm -rf build/fuzz/results
jobs=$(nproc)
for program in build/fuzz/bin/fuzz_*; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    echo "=== fuzz_${program##*/fuzz_} for ${seconds}s"
    run_target "$program" &
done
wait

echo "=== fuzz summary (${seconds}s each)"
cat build/fuzz/results/*
failed=$(grep -l FAILED build/fuzz/results/* | xargs -r -n1 basename | tr '\n' ' ' || true)
if [ -n "$failed" ]; then
    for name in $failed; do
        echo "--- fuzz_$name"
        grep -E -m 12 'runtime error|ERROR|property broken|SUMMARY|Test unit written' \
            "build/fuzz/logs/$name.log" || tail -n 20 "build/fuzz/logs/$name.log"
    done
    echo "fuzz.sh: failed: $failed" >&2
    exit 1
fi
