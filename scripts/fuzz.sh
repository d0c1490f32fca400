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

failed=()
summary=()
for program in build/fuzz/bin/fuzz_*; do
    name=${program##*/fuzz_}
    seeds=fuzz/corpus/$name
    corpus=build/fuzz/corpus/$name
    artifacts=build/fuzz/artifacts/$name
    log=build/fuzz/logs/$name.log
    mkdir -p "$corpus" "$artifacts" "${log%/*}"
    # The first folder takes what the run finds; the seeds are only read. A
    # target without seeds starts from nothing, which libFuzzer can do too.
    folders=("$corpus")
    if [ -d "$seeds" ]; then
        folders+=("$seeds")
    else
        echo "fuzz.sh: $name has no seeds in $seeds; starting from an empty corpus"
    fi
    echo "=== fuzz_$name for ${seconds}s"
    status=0
    "$program" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "${folders[@]}" >"$log" 2>&1 || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        failed+=("$name")
        grep -E -m 12 'runtime error|ERROR|property broken|SUMMARY|Test unit written|StringToDouble' \
            "$log" || tail -n 20 "$log"
        summary+=("$(printf '%-18s FAILED (log: %s)' "$name" "$log")")
    else
        summary+=("$(printf '%-18s %12s executions' "$name" "${executions:-?}")")
    fi
done

echo "=== fuzz summary (${seconds}s each)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]}" >&2
    exit 1
fi
