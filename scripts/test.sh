#!/usr/bin/env bash
# Installs what is missing, builds everything (CMake preset linux-x64, in
# build/linux-x64) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset linux-x64
cmake --build --preset linux-x64 -j "$(nproc)"
ctest --preset linux-x64 -j "$(nproc)"
