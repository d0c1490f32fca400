#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the demo host against
# the stand-in's simulated venue. Extra arguments go to the demo host, e.g.
#   scripts/demo.sh --ticks 50 SHFE:cu:1809 DCE:m:1809
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/bin/norvane-market-demo --folder build/demo/ "$@"
