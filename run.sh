#!/usr/bin/env bash
# Installs what is missing, builds, and runs zar9conv with the arguments given; without any it converts a short clip.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/build.sh"

install_packages "${BUILD_PACKAGES[@]}"
(cd "$root" && build release zar9conv)

if (($# == 0)); then
    demo=$root/build/demo
    mkdir -p "$demo"
    ffmpeg -v error -y -f lavfi -i testsrc2=size=640x360:duration=5 -f lavfi -i sine=duration=5 "$demo/clip.mkv"
    set -- "$demo/clip.mkv" -o "$demo/clip.avi"
fi
exec "$root/build/release/bin/zar9conv" "$@"
