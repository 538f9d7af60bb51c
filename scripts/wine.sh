#!/usr/bin/env bash
# wine.sh <program> [arguments]: runs a Windows program under Wine of the program's width, in a private prefix for each
# width and configuration. ZAR9_SPLITTERS says which configuration:
#   splitters     Wine's own AVI Splitter, MPEG-1 Stream Splitter and WAVE Parser work: GStreamer sees the plugins of
#                 the packages that scripts/packages.sh names for them, and no others
#   nosplitters   (the default) GStreamer sees no plugin, so that those splitters fail and ours read every file
# The program finds the configuration in ZAR9_SPLITTERS too, so that its tests can check that the splitters do so.
# The 64-bit programs run on the machine's own Wine, the 32-bit ones in the root that scripts/i386-root.sh makes.
# A program that exits with a code other than 0 gets a last line that says so, which the tests' runner looks for.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/packages.sh"
program=$1
shift
splitters=${ZAR9_SPLITTERS:-nosplitters}
if [[ $splitters != splitters && $splitters != nosplitters ]]; then
    echo "wine.sh: ZAR9_SPLITTERS=$splitters means nothing" >&2
    exit 2
fi

# The machine field of the PE header. The 64-bit loader, given a 32-bit program, would exit with 0 and do nothing.
header=$(od -An -tu4 -j60 -N4 "$program")
case $(od -An -tx2 -j$((header + 4)) -N2 "$program" | tr -d ' ') in
8664) width=64 run=() wine=/usr/lib/wine/wine64 files=/ ;;
014c)
    width=32 run=("$top/scripts/i386-root.sh" --run) wine=/usr/lib/wine/wine
    files=$("$top/scripts/i386-root.sh" --path)
    ;;
*) echo "wine.sh: $program is no Windows program for x86" >&2; exit 2 ;;
esac
# A program in the root that starts another, as a test starts zar9conv, is in there already.
if [[ $width == 32 && -e /var/lib/zar9-packages ]]; then
    run=() files=/
fi

export WINEPREFIX=$top/build/wine-$width-$splitters WINEARCH=win$width ZAR9_SPLITTERS=$splitters
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe=' LC_ALL=C.UTF-8
unset DISPLAY GST_PLUGIN_PATH GST_PLUGIN_PATH_1_0
export GST_REGISTRY=$WINEPREFIX/gstreamer/registry.bin GST_PLUGIN_SYSTEM_PATH_1_0=$WINEPREFIX/gstreamer/plugins
export GST_REGISTRY_1_0=$GST_REGISTRY GST_PLUGIN_SYSTEM_PATH=$GST_PLUGIN_SYSTEM_PATH_1_0

# The plugin folder holds links to the plugins of the packages for the splitters, read from the package database of
# whichever system runs Wine.
plugins() {
    local package list
    for package in "${SPLITTER_PACKAGES[@]}"; do
        list=$(dpkg-query --admindir="$files/var/lib/dpkg" -L "$package" 2>/dev/null) ||
            { echo "wine.sh: $package is missing for $width-bit Wine; ./test.sh windows installs it" >&2; return 1; }
        grep '/gstreamer-1.0/libgst[^/]*\.so$' <<<"$list"
    done
}

mkdir -p "$WINEPREFIX"
(
    flock 9
    made=$splitters:${SPLITTER_PACKAGES[*]}
    if [[ $(cat "$WINEPREFIX/gstreamer/made" 2>/dev/null) != "$made" ]]; then
        rm -rf "$WINEPREFIX/gstreamer"
        mkdir -p "$GST_PLUGIN_SYSTEM_PATH_1_0"
        if [[ $splitters == splitters ]]; then
            plugins | xargs -r ln -s -t "$GST_PLUGIN_SYSTEM_PATH_1_0"
        fi
        echo "$made" >"$WINEPREFIX/gstreamer/made"
    fi
    # Wine's server and services inherit the output of whoever starts them, and would keep a pipe open.
    if "${run[@]}" /usr/lib/wine/wineserver -p60; then "${run[@]}" "$wine" wineboot; fi </dev/null >/dev/null 2>&1 9>&-
) 9>"$WINEPREFIX.lock"

# The services that the program starts outlive it and would hold its output open, keeping whoever reads that waiting
# for a minute more; they hold files instead, which are passed on as they grow.
output=$(mktemp) errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
"${run[@]}" "$wine" "$program" "$@" >"$output" 2>"$errors" </dev/null &
pid=$!
trap 'kill $pid 2>/dev/null' HUP INT TERM
tail -n +1 -s 0.2 -f --pid=$pid "$output" &
tail -n +1 -s 0.2 -f --pid=$pid "$errors" >&2 &
status=0
wait $pid || status=$?
wait
((status == 0)) || echo "wine.sh: $program exited with code $status"
exit $status
