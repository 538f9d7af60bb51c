# Sourced by the other scripts: the Debian packages that each task needs, and installing them.

BUILD_PACKAGES=(g++ cmake ninja-build ccache pkg-config libtinyxml-dev libavformat-dev libavcodec-dev libavcodec-extra
                libavfilter-dev libswscale-dev libswresample-dev libx264-dev libdvdread-dev libcdio-dev libgtest-dev
                libgmock-dev ffmpeg)
TEST_PACKAGES=(dvdauthor mediainfo vcdimager zzuf gstreamer1.0-tools gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
               gstreamer1.0-plugins-ugly gstreamer1.0-libav vorbis-tools)
WINDOWS_PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev mingw-w64-tools wine wine64
                  dpkg-dev make nasm meson autoconf automake libtool debootstrap)
# The GStreamer plugins that Wine's AVI Splitter, MPEG-1 Stream Splitter and WAVE Parser are made of, on both widths:
# the core elements, the demuxers and parsers, and the decoding bin and converters around them.
SPLITTER_PACKAGES=(libgstreamer1.0-0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
# The 32-bit root: its Wine, and the programs that the tests make and judge media with.
I386_ROOT_PACKAGES=(wine32 ffmpeg libavcodec-extra "${TEST_PACKAGES[@]}")
BENCH_PACKAGES=(python3)
FUZZ_PACKAGES=(clang libclang-rt-dev)
FORMAT_PACKAGES=(clang-format)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# install_packages <name>...: installs those that are missing.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian. Make sure that the equivalents of these packages are installed: $*" >&2
        return
    fi

    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    # One unreachable repository of someone else's is no reason to give up.
    as_root apt-get update -qq >&2 || true
    if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}" >&2; then
        echo "Please install these packages: ${missing[*]}" >&2
        return 1
    fi
}
