#!/usr/bin/env bash
# real-files.sh <folder>: the media files that other programs made, which the end-to-end tests convert, taken out of
# Debian's packages. Each package is downloaded once into the cache beside the Windows libraries, and only the files
# that the tests read are unpacked, under <folder>/<package>/ at the paths that the package installs them at. A
# package that cannot be had is reported and left out, and the tests that need it fail with its name.
set -uo pipefail

folder=${1:?usage: real-files.sh <folder>}
cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zar9/real-files

# Package, then its files.
FILES=(
    "forensics-samples-files usr/share/forensics-samples/original-files/movie2/movie-hello.ogg
        usr/share/forensics-samples/original-files/movie1/VID_20191220_170832.mp4"
    "opencv-doc usr/share/doc/opencv-doc/examples/data/Megamind.avi usr/share/doc/opencv-doc/examples/data/tree.avi"
    "puredata-doc usr/share/puredata/doc/sound/bell.aiff"
    "gem-doc usr/share/gem/examples/data/anim-1.mov usr/share/gem/examples/data/homer.avi"
    "sonic-pi-samples usr/share/sonic-pi/samples/ambi_drone.flac"
    "sound-theme-freedesktop usr/share/sounds/freedesktop/stereo/phone-outgoing-busy.oga
        usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga"
)

# What a download or an extraction writes goes to a folder of its own first and is moved into place whole, so that
# one that is cut short leaves nothing that passes for a file.
staging=()
trap 'rm -rf "${staging[@]}"' EXIT

unpack() {
    local package=$1 files=("${@:2}") deb aside file
    deb=$(find "$cache" -maxdepth 1 -name "${package}_*.deb" -print -quit 2>/dev/null)
    if [[ -z $deb ]]; then
        if ! mkdir -p "$cache" || ! aside=$(mktemp -d "$cache/.download-XXXXXX") || ! staging+=("$aside") ||
            ! (cd "$aside" && apt-get download -qq "$package" >/dev/null 2>&1) || ! mv "$aside"/*.deb "$cache/"; then
            echo "real-files.sh: cannot download $package" >&2
            return 1
        fi
        deb=$(find "$cache" -maxdepth 1 -name "${package}_*.deb" -print -quit)
    fi
    mkdir -p "$folder" && aside=$(mktemp -d "$folder/.unpack-XXXXXX") && staging+=("$aside")
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$aside" "${files[@]/#/./}" ||
        { echo "real-files.sh: $deb lacks some of ${files[*]}" >&2; return 1; }
    for file in "${files[@]}"; do
        mkdir -p "$(dirname "$folder/$package/$file")" && mv "$aside/$file" "$folder/$package/$file" || return 1
    done
}

failed=0
for entry in "${FILES[@]}"; do
    read -ra words <<<"$(echo $entry)"
    package=${words[0]}
    missing=()
    for file in "${words[@]:1}"; do
        [[ -s $folder/$package/$file ]] || missing+=("$file")
    done
    ((${#missing[@]} == 0)) || unpack "$package" "${missing[@]}" || failed=1
done
exit $failed
