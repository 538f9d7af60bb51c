#!/usr/bin/env bash
# wine.sh <program> [arguments]: runs a 64-bit Windows program in the project's private Wine prefix.
set -euo pipefail

export WINEPREFIX=$(cd "$(dirname "$0")/.." && pwd)/build/wine
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe=' LC_ALL=C.UTF-8
unset DISPLAY

# Wine's server and services inherit the output of whoever starts them, and would keep a pipe open.
mkdir -p "$WINEPREFIX"
(
    flock 9
    if /usr/lib/wine/wineserver -p60; then /usr/lib/wine/wine64 wineboot; fi 9>&-
) 9>"$WINEPREFIX.lock" </dev/null >/dev/null 2>&1

exec /usr/lib/wine/wine64 "$@"
