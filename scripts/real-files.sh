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

unpack() {
    local package=$1 files=("${@:2}") deb
    deb=$(find "$cache" -maxdepth 1 -name "${package}_*.deb" -print -quit 2>/dev/null)
    if [[ -z $deb ]]; then
        mkdir -p "$cache" && (cd "$cache" && apt-get download -qq "$package" >/dev/null 2>&1) ||
            { echo "real-files.sh: cannot download $package" >&2; return 1; }
        deb=$(find "$cache" -maxdepth 1 -name "${package}_*.deb" -print -quit)
    fi
    mkdir -p "$folder/$package"
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$folder/$package" "${files[@]/#/./}" ||
        { echo "real-files.sh: $deb lacks some of ${files[*]}" >&2; return 1; }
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
