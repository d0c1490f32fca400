#!/usr/bin/env bash
# Installs what is missing, builds everything (CMake preset linux-x64, in
# build/linux-x64: the library, the stand-ins, the demo host, the whole test
# suite and the benchmarks; after scripts/demo.sh only what it left out) and
# runs the whole test suite, the tests that run the demo host among them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset linux-x64
cmake --build --preset linux-x64 -j "$(nproc)"
ctest --preset linux-x64 -j "$(nproc)"
