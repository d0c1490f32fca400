#!/usr/bin/env bash
# Builds one of the cross presets and checks it (installs what is missing):
#   linux-x86    Linux x86 (-m32); the whole suite under qemu-i386-static, one
#                CTest entry per test program
#   windows-x64  Windows x64 (MinGW-w64); the DLL tables, then the whole suite
#                under 64-bit Wine, one CTest entry per test program
#   windows-x86  Windows x86 (MinGW-w64), the deliverable: the DLL, the
#                stand-ins and the tests that pin the record layouts at compile
#                time (tests/tradeapi, tests/vendorapi) are built and the DLL
#                tables are checked; nothing runs, as these machines cannot run
#                32-bit Windows programs
# The vendor checksums need checksum64 for this machine, so the checksum tool
# of the linux-x64 build is built first.
# Usage: scripts/cross-build.sh linux-x86|windows-x64|windows-x86
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-}
case $preset in
    linux-x86 | windows-x64 | windows-x86) ;;
    *)
        echo "usage: scripts/cross-build.sh linux-x86|windows-x64|windows-x86" >&2
        exit 2
        ;;
esac
jobs=$(nproc)

scripts/install-deps.sh "$preset"
cmake --preset linux-x64 >/dev/null
cmake --build --preset linux-x64 --target norvane_checksum64 -j "$jobs"

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
case $preset in
    windows-x64)
        scripts/check-dll-exports.sh x86_64-w64-mingw32-objdump build/windows-x64/bin
        # The Wine prefix is made before the tests, not inside the first one.
        scripts/wine-run.sh build/windows-x64/wineprefix
        # Wine's server now and then drops a client while a fresh session is
        # still settling ("wine client error: recvmsg"), which fails the run
        # before any test has run. One more whole run tells that apart from a
        # failing test, which fails again.
        if ! ctest --preset windows-x64 -j "$jobs"; then
            echo "cross-build.sh: the Windows x64 run failed; running it once more under Wine"
            ctest --preset windows-x64 -j "$jobs"
        fi
        ;;
    windows-x86)
        scripts/check-dll-exports.sh i686-w64-mingw32-objdump build/windows-x86/bin
        ;;
    linux-x86)
        ctest --preset linux-x86 -j "$jobs"
        ;;
esac
