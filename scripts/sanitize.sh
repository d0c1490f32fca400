#!/usr/bin/env bash
# Builds one sanitizer preset with GCC and runs its tests (installs what is
# missing):
#   asan  AddressSanitizer (leaks included) + UndefinedBehaviorSanitizer, the
#         whole suite, in build/asan
#   tsan  ThreadSanitizer, the tests with threads (the stand-ins', the
#         adapter's and the utils tests that start threads), in build/tsan
# The first finding stops the test program that made it, so the test fails.
# Usage: scripts/sanitize.sh asan|tsan
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-}
case $preset in
    asan | tsan) ;;
    *)
        echo "usage: scripts/sanitize.sh asan|tsan" >&2
        exit 2
        ;;
esac

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
