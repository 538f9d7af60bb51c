#!/usr/bin/env bash
# check-windows-abi.sh <i686|x86_64> <folder>: each COM module in the folder (*.dll, *.ax) exports the four Dll...
# entry points under their plain names and nothing else. On 32 bits a caller reaches them through GetProcAddress with
# those names, and DllGetClassObject must clear its three arguments from the stack itself, as __stdcall does; every
# method of the public interfaces is declared __stdcall (STDMETHODCALLTYPE), which the compiler then holds each
# implementation to. Nothing in the folder needs a DLL beyond those of Windows itself and those beside it.
set -euo pipefail

arch=$1
folder=$2
objdump=$arch-w64-mingw32-objdump
system_libraries=" advapi32.dll bcrypt.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll quartz.dll shell32.dll user32.dll winmm.dll "
expected=$'DllCanUnloadNow\nDllGetClassObject\nDllRegisterServer\nDllUnregisterServer'
failures=0

fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

# The names of the export table, in the table's order, each with the address it names.
exports_of() {
    "$objdump" -p "$1" | awk '
        /^Export Address Table -- Ordinal Base/ { table = "address"; next }
        /^\[Ordinal\/Name Pointer\] Table/ { table = "name"; next }
        /^$/ { table = "" }
        table == "address" && /Export RVA/ { gsub(/[][]/, " "); address[$1] = $4 }
        table == "name" { gsub(/[][]/, " "); print $2, address[$1] }'
}

# Whether the first return from the code at the address takes the given number of bytes off the stack.
returns_popping() {
    local module=$1 rva=$2 bytes=$3 base start
    base=$("$objdump" -p "$module" | awk '/^ImageBase/ { print $2 }')
    start=$((0x$base + 0x$rva))
    "$objdump" -d --start-address="$start" --stop-address=$((start + 4096)) "$module" |
        awk '/\tret/ && !found { print; found = 1 }' | grep -q "ret *\$$bytes\b"
}

# A declaration may run over several lines, so each is read up to its semicolon.
undeclared=$(cd "$(dirname "$0")/../include/zar9" && find . -name '*.h' -not -path './posix/*' -exec cat {} + |
    tr '\n' ' ' | grep -o 'virtual [^;]*;' | grep -v STDMETHODCALLTYPE || true)
[[ -z $undeclared ]] || fail "include/zar9" "methods without the standard calling convention: $undeclared"

shopt -s nullglob
modules=("$folder"/*.dll "$folder"/*.ax)
((${#modules[@]} > 0)) || { echo "$folder: no modules" >&2; exit 1; }
for module in "${modules[@]}"; do
    table=$(exports_of "$module")
    names=$(cut -d' ' -f1 <<<"$table")
    [[ $names == "$expected" ]] || fail "$module" "exports $(tr '\n' ' ' <<<"$names")"
    if [[ $arch == i686 ]]; then
        rva=$(awk '$1 == "DllGetClassObject" { print $2 }' <<<"$table")
        [[ -n $rva ]] && returns_popping "$module" "$rva" 0xc || fail "$module" "no DllGetClassObject that is __stdcall"
    fi
done
for program in "${modules[@]}" "$folder"/*.exe; do
    for library in $("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }'); do
        [[ $system_libraries == *" $library "* ]] || ls "$folder" | grep -qix "$library" ||
            fail "$program" "needs $library, which is neither beside it nor part of Windows"
    done
done
((failures == 0)) && echo "${#modules[@]} modules in $folder export the four entry points and need only Windows' own DLLs"
exit $((failures > 0))
