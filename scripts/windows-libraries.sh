#!/usr/bin/env bash
# Cross-builds the libraries that the Windows binaries link, from Debian's source packages, once per machine.
#   windows-libraries.sh <i686|x86_64>            builds what is missing or whose recipe has changed
#   windows-libraries.sh --prefix <i686|x86_64>   prints where they are installed
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
arch=${!#}
prefix=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zar9/windows/$arch
if [[ $1 == --prefix ]]; then
    echo "$prefix"
    exit
fi

triplet=$arch-w64-mingw32
export CC=$triplet-gcc-posix CXX=$triplet-g++-posix CFLAGS=-O2 CXXFLAGS=-O2
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig MAKEFLAGS=-j$(nproc)
work=$root/build/windows-sources

# apt-get on source lists of our own, derived from the machine's Debian entries, so that its own stay as they are.
apt_sources() {
    local options=(-qq -o "Dir::Etc::sourcelist=$work/apt/sources.list" -o Dir::Etc::sourceparts=-
                   -o "Dir::State::lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User="$(id -un)")
    if [[ ! -e $work/apt/updated ]]; then
        mkdir -p "$work/apt/lists/partial"
        apt-get indextargets --no-release-info --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' |
            grep -E " $(. /etc/os-release && echo "$VERSION_CODENAME")(-updates|-security)? main$" | sort -u >"$work/apt/sources.list"
        apt-get "${options[@]}" update
        touch "$work/apt/updated"
    fi
    apt-get "${options[@]}" "$@"
}

unpack() {
    apt_sources source "$1"
    cd "$1"-*/
}

configure_and_install() {
    ./configure --host="$triplet" --prefix="$prefix" --enable-static --disable-shared "$@"
    make install
}

build_tinyxml() {
    unpack tinyxml
    $CXX $CXXFLAGS -DNDEBUG -DTIXML_USE_STL -c tinyxml.cpp tinyxmlerror.cpp tinyxmlparser.cpp
    "$triplet-ar" rcs "$prefix/lib/libtinyxml.a" ./*.o
    cp tinyxml.h "$prefix/include/"
    printf '%s\n' "Name: TinyXml" "Description: XML parser" "Version: 2.6" "Libs: -L$prefix/lib -ltinyxml" \
        "Cflags: -I$prefix/include" >"$prefix/lib/pkgconfig/tinyxml.pc"
}

build_googletest() {
    unpack googletest
    cmake -B out -G Ninja -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_INSTALL_PREFIX="$prefix"
    cmake --build out --target install
}

build_libogg() {
    unpack libogg
    configure_and_install
}

build_libvorbis() {
    unpack libvorbis
    autoreconf -fi
    configure_and_install
}

build_lame() {
    unpack lame
    configure_and_install --disable-frontend --disable-decoder
}

build_opencore-amr() {
    unpack opencore-amr
    configure_and_install --disable-examples
}

build_x264() {
    unpack x264
    ./configure --host="$triplet" --cross-prefix="$triplet-" --prefix="$prefix" --enable-static --disable-cli \
        --disable-opencl --bit-depth=8
    make install
}

build_libdvdread() {
    unpack libdvdread
    autoreconf -fi
    configure_and_install --disable-apidoc
}

build_libcdio() {
    # Only the release archive is needed, and some mirrors lack the package's other file.
    apt_sources source --download-only libcdio || true
    tar xf libcdio_*.orig.tar.*
    cd libcdio-*/
    ./configure --host="$triplet" --prefix="$prefix" --enable-static --disable-shared --disable-cxx --disable-cddb \
        --disable-vcd-info
    make -C lib/driver install
    make -C include install
    cp libcdio.pc "$prefix/lib/pkgconfig/"
}

build_dav1d() {
    # The point release's copy, which the main archive holds, since some mirrors of the security archive lack it.
    apt_sources source -t "$(. /etc/os-release && echo "$VERSION_CODENAME")" dav1d
    cd dav1d-*/
    # Meson builds for another machine from a file that names that machine and its tools.
    printf '%s\n' "[binaries]" "c = '$CC'" "ar = '$triplet-ar'" "strip = '$triplet-strip'" "windres = '$triplet-windres'" \
        "[host_machine]" "system = 'windows'" "cpu_family = '${arch/i686/x86}'" "cpu = '$arch'" "endian = 'little'" \
        >cross.txt
    meson setup out --cross-file cross.txt --prefix="$prefix" --libdir=lib --default-library=static \
        --buildtype=release -Denable_tools=false -Denable_tests=false
    ninja -C out install
}

build_ffmpeg() {
    # Every decoder, demuxer and parser that FFmpeg has, as Debian's build reads on Linux; what writes stays as chosen.
    local encoders=(mpeg1video mpeg2video mpeg4 libx264 flv mjpeg wmv2 libmp3lame mp2 aac libvorbis libopencore_amrnb
                    adpcm_g726 adpcm_g726le adpcm_ima_wav flac wmav2 pcm_s16le pcm_s16be)
    local muxers=(avi mp4 mov tgp tg2 psp ipod mpeg1system mpeg1vcd mpeg2svcd mpeg2dvd mpeg2vob mpegts asf flv mp3 mp2 ogg
                  wav flac adts rtp)
    local filters=(scale format null crop pad split hstack transpose hflip vflip yadif unsharp normalize lutyuv tmix
                   stereo3d deshake)
    local IFS=,
    unpack ffmpeg
    ./configure --enable-cross-compile --target-os=mingw32 --arch="$arch" --cross-prefix="$triplet-" --cc="$CC" \
        --pkg-config=pkg-config --pkg-config-flags=--static --prefix="$prefix" \
        --extra-cflags="-I$prefix/include" --extra-ldflags="-static -L$prefix/lib" \
        --disable-everything --disable-autodetect --disable-programs --disable-doc --disable-debug --disable-network \
        --disable-avdevice --disable-postproc --enable-gpl --enable-version3 --enable-w32threads --enable-zlib \
        --enable-libx264 --enable-libmp3lame --enable-libvorbis --enable-libopencore-amrnb --enable-libdav1d \
        --enable-decoders --enable-demuxers --enable-parsers --enable-bsfs --enable-encoder="${encoders[*]}" \
        --enable-muxer="${muxers[*]}" --enable-filter="${filters[*]}"
    make install
}

libraries=(tinyxml libogg libvorbis lame opencore-amr x264 libdvdread libcdio dav1d ffmpeg googletest)

mkdir -p "$prefix"/{include,lib/pkgconfig,recipes}
for library in "${libraries[@]}"; do
    recipe=$(declare -f "build_$library")
    [[ $recipe != "$(cat "$prefix/recipes/$library" 2>/dev/null)" ]] || continue

    echo "Building $library for $arch Windows"
    folder=$work/$arch/$library
    rm -rf "$folder"
    mkdir -p "$folder"
    # In the background, since "set -e" does not hold inside a command whose result is tested.
    (cd "$folder" && "build_$library") >"$folder.log" 2>&1 &
    wait $! || { tail -n 40 "$folder.log" >&2; exit 1; }
    echo "$recipe" >"$prefix/recipes/$library"
    rm -rf "$folder"
done
