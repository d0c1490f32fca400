#!/usr/bin/env bash
# Installs the Debian packages a build needs; skips what is already present
# (the package lists are updated first, and only when something is missing).
# Usage: scripts/install-deps.sh [build or package...]
#   With no argument: what the Linux x86_64 build needs (the asan and tsan
#   builds need nothing more). A build preset name adds its tools: linux-x86,
#   windows-x64, windows-x86, fuzz (all: all four).
#   Anything else is taken as a package name.
set -euo pipefail

packages=(cmake g++ make pkg-config rapidjson-dev libgtest-dev libgmock-dev googletest
          libbenchmark-dev)
for argument in "$@"; do
    case $argument in
        linux-x86) packages+=(g++-multilib qemu-user-static) ;;
        windows-x64) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64) ;;
        windows-x86) packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686) ;;
        # libFuzzer's runtime is only a recommendation of Debian's Clang.
        fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
        all) packages+=(g++-multilib qemu-user-static
                        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
                        g++-mingw-w64-i686-posix binutils-mingw-w64-i686
                        clang-14 libclang-rt-14-dev) ;;
        *) packages+=("$argument") ;;
    esac
done
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
