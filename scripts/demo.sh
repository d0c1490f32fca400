#!/usr/bin/env bash
# Installs what is missing, builds what the demo host runs (the adapter
# library, the stand-in vendor libraries it links, the demo host) and runs it
# against the stand-in's simulated venue: the market part, then the trade part.
# The tests and the benchmarks are left to scripts/test.sh, which builds them
# in the same folder, build/linux-x64, and so reuses what this built. Extra
# arguments go to the demo host, e.g.
#   scripts/demo.sh --ticks 50 SHFE:cu:1809 DCE:m:1809
#   scripts/demo.sh --trade
# It prints the command it runs, which runs the demo again without configuring
# or building.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset linux-x64
cmake --build --preset linux-x64 --target norvane_demo -j "$(nproc)"
command=(build/linux-x64/bin/norvane-demo --folder build/demo/ "$@")
{ printf '+'; printf ' %q' "${command[@]}"; echo; } >&2
exec "${command[@]}"
