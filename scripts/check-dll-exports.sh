#!/usr/bin/env bash
# Checks the Windows DLLs of a MinGW build by their tables, without running them:
#  - Norvane.Brelvox.dll (or the debug Norvane.Brelvoxd.dll) exports exactly
#    the functions tradeapi/exports.h declares, by their plain C names;
#  - it imports the vendor libraries by their vendor file names, and every
#    function it imports from one is exported, under that name, by the
#    stand-in DLL of that name beside it;
#  - the stand-in DLLs export every function of the vendor headers;
#  - no DLL needs a GCC run-time DLL (libstdc++, libgcc, winpthread).
# Usage: scripts/check-dll-exports.sh <objdump of the toolchain> <folder with the DLLs>
set -euo pipefail

objdump=$1
folder=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
failures=0

fail() {
    echo "check-dll-exports: $*" >&2
    failures=$((failures + 1))
}

# Names in the export name table of a DLL, one a line, sorted.
exports_of() {
    "$objdump" -p "$1" | awk '
        /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
        table && /^[[:space:]]*$/ { table = 0 }
        table && match($0, /\][[:space:]]+[^[:space:]]+$/) { print $NF }' | sort -u
}

# The DLL names a DLL imports from, one a line.
imported_dlls_of() {
    "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# The function names a DLL imports from the DLL named $2.
imports_from() {
    "$objdump" -p "$1" | awk -v dll="$2" '
        /DLL Name:/ { current = $3; next }
        /^[[:space:]]*$/ { current = "" }
        current == dll && $1 != "vma:" && NF >= 3 { print $3 }' | sort -u
}

# Functions a header declares with the given export macro.
declared_in() {
    grep -E "^$2 " "$1" | sed -E 's/.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/' | sort -u
}

adapter=""
for name in Norvane.Brelvox.dll Norvane.Brelvoxd.dll; do
    if [ -f "$folder/$name" ]; then
        adapter="$folder/$name"
    fi
done
if [ -z "$adapter" ]; then
    echo "check-dll-exports: no Norvane.Brelvox.dll in $folder" >&2
    exit 1
fi

expected=$(grep -oE 'Norvane_Create[A-Za-z]+Instance' "$root/tradeapi/exports.h" | sort -u)
actual=$(exports_of "$adapter")
if [ "$actual" != "$expected" ]; then
    fail "$(basename "$adapter") exports"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
fi

declare -A vendor_headers=(
    [TapQuoteAPI.dll]="vendorapi/TapQuoteAPI.h TAPQUOTEAPI_API"
    [iTapTradeAPI.dll]="vendorapi/iTapTradeAPI.h ITAPTRADEAPI_API"
)
adapter_imports=$(imported_dlls_of "$adapter")
for vendor in TapQuoteAPI.dll iTapTradeAPI.dll; do
    if [ ! -f "$folder/$vendor" ]; then
        fail "no stand-in $vendor in $folder"
        continue
    fi
    read -r header macro <<<"${vendor_headers[$vendor]}"
    vendor_exports=$(exports_of "$folder/$vendor")
    missing=$(comm -23 <(declared_in "$root/$header" "$macro") <(echo "$vendor_exports"))
    if [ -n "$missing" ]; then
        fail "$vendor does not export: $missing"
    fi
    if grep -qx "$vendor" <<<"$adapter_imports"; then
        unresolved=$(comm -23 <(imports_from "$adapter" "$vendor") <(echo "$vendor_exports"))
        if [ -n "$unresolved" ]; then
            fail "$(basename "$adapter") imports from $vendor what it does not export: $unresolved"
        fi
    fi
done
if ! grep -qx "TapQuoteAPI.dll" <<<"$adapter_imports"; then
    fail "$(basename "$adapter") does not import TapQuoteAPI.dll"
fi
if grep -q "Norvane_CreateTradeInstance" <<<"$expected" &&
    ! grep -qx "iTapTradeAPI.dll" <<<"$adapter_imports"; then
    fail "$(basename "$adapter") does not import iTapTradeAPI.dll"
fi

for dll in "$adapter" "$folder/TapQuoteAPI.dll" "$folder/iTapTradeAPI.dll"; do
    [ -f "$dll" ] || continue
    runtime=$(imported_dlls_of "$dll" | grep -iE '^(libstdc\+\+|libgcc|libwinpthread)' || true)
    if [ -n "$runtime" ]; then
        fail "$(basename "$dll") needs GCC run-time DLLs: $runtime"
    fi
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "check-dll-exports: $(basename "$adapter") exports exactly: $(echo $expected)"
echo "check-dll-exports: imports $(echo $(imported_dlls_of "$adapter")), all resolved"
