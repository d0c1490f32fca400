#!/usr/bin/env bash
# Runs a Windows x64 program under 64-bit Wine, headless and quiet; the exit
# status is the program's. CMake uses it as the cross-compiling emulator.
# Usage: scripts/wine-run.sh <wine prefix folder> [<program.exe> [arguments...]]
# Without a program it only makes the prefix and the session ready.
#
# The prefix is created on first use (about ten seconds). The Wine session
# (server and the services it boots) is started apart from the caller, with
# no inherited output, and kept for a minute after its last program: a
# session booted by a program whose output is a pipe keeps that pipe open, and
# CTest would wait for the session to end after every test.
set -euo pipefail

# Wine takes only an absolute prefix.
prefix=$(realpath -m "$1")
shift
wine=${NORVANE_WINE64:-/usr/lib/wine/wine64}
wineserver=${wine%/*}/wineserver
if [ ! -x "$wine" ]; then
    wine=$(command -v wine64 || true)
    wineserver=$(command -v wineserver || true)
fi
if [ -z "$wine" ] || [ ! -x "$wineserver" ]; then
    echo "wine-run.sh: no 64-bit Wine (install the Debian packages wine and wine64)" >&2
    exit 127
fi

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No display, and no offer to install Mono or Gecko into the prefix.
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -f "$prefix/.norvane-ready" ]; then
        "$wine" wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
        if [ ! -d "$prefix/drive_c" ]; then
            echo "wine-run.sh: Wine could not make the prefix $prefix" >&2
            exit 1
        fi
        touch "$prefix/.norvane-ready"
    fi
    # Exit status 0: no server was running and this one is new, so boot its
    # session here, before any program can boot it with its own pipes. The
    # lock's descriptor is closed for them: the server and the services
    # outlive this script and would hold the lock.
    if "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-; then
        "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$prefix.lock"
if [ $# -eq 0 ]; then
    exit 0
fi
exec "$wine" "$@"
