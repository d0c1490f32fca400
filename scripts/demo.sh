#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the demo host against
# the stand-in's simulated venue: the market part, then the trade part. Extra
# arguments go to the demo host, e.g.
#   scripts/demo.sh --ticks 50 SHFE:cu:1809 DCE:m:1809
#   scripts/demo.sh --trade
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset linux-x64
cmake --build --preset linux-x64 -j "$(nproc)"
exec build/linux-x64/bin/norvane-demo --folder build/demo/ "$@"
