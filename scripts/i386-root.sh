#!/usr/bin/env bash
# A 32-bit Debian userland for running the 32-bit Windows build under Wine, made once per machine beside the Windows
# libraries. The machine's own packages stay as they are: its 64-bit Wine cannot start a 32-bit program.
#   i386-root.sh                       makes the root, or installs what its package list has gained
#   i386-root.sh --path                prints where it is
#   i386-root.sh --run <command>...    runs a command inside it, in the current folder
# A command inside sees the project's folder at the same path, and /proc, /sys and /dev. Those mounts live in a mount
# namespace of the command's own, so that they end with it however it ends and nothing else ever sees them.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
root=$("$top/scripts/windows-libraries.sh" --prefix i386-root)

if [[ ${1-} == --path ]]; then
    echo "$root"
    exit
fi

# Only ever called by --run below, in the namespace that unshare has just made.
if [[ ${1-} == --inside ]]; then
    [[ $(readlink /proc/self/ns/mnt) != "$(readlink /proc/$PPID/ns/mnt)" ]] || { echo "not in a namespace" >&2; exit 1; }
    shift
    target=$1
    shift
    mount -t proc proc "$target/proc"
    mount --rbind /sys "$target/sys"
    mount --rbind /dev "$target/dev"
    mkdir -p "$target$top"
    mount --rbind "$top" "$target$top"
    exec chroot "$target" env -C "$PWD" "$@"
fi

# --install is --run for a root whose packages are still being installed.
if [[ ${1-} == --run || ${1-} == --install ]]; then
    [[ $1 == --install || -e $root/var/lib/zar9-packages ]] ||
        { echo "$root: not made yet; scripts/i386-root.sh makes it" >&2; exit 1; }
    ((EUID == 0)) || exec sudo "$0" "$@"
    shift
    exec unshare --mount --propagation private "$0" --inside "$root" "$@"
fi

source "$top/scripts/packages.sh"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# The machine's own Debian entries, so that the root's packages are those that the machine would get.
machine_sources() {
    apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk -v codename="$codename" '$3 == "main" && $2 ~ "^" codename "(-updates|-security)?$" { print $1, $2 }' |
        sort -u
}

make_root() {
    local mirror
    mirror=$(machine_sources | awk -v codename="$codename" '$2 == codename { print $1; exit }')
    [[ -n $mirror ]] || { echo "No Debian entry for $codename among the machine's apt sources" >&2; return 1; }
    as_root rm -rf --one-file-system "$root.new"
    as_root unshare --mount --propagation private \
        debootstrap --arch=i386 --variant=minbase "$codename" "$root.new" "$mirror" >"$root.log" 2>&1 ||
        { tail -n 20 "$root.log" >&2; return 1; }
    machine_sources | awk '{ print "deb", $1, $2, "main" }' | as_root tee "$root.new/etc/apt/sources.list" >/dev/null
    as_root mv "$root.new" "$root"
}

install_in_root() {
    local list="$root/var/lib/zar9-packages"
    [[ $* != "$(cat "$list" 2>/dev/null)" ]] || return 0
    echo "Installing $* in the 32-bit root" >&2
    as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
    {
        "$0" --install apt-get update -qq &&
            "$0" --install env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "$@" &&
            "$0" --install apt-get clean
    } >>"$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; return 1; }
    echo "$*" | as_root tee "$list" >/dev/null
}

mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
[[ -d $root ]] || { echo "Making the 32-bit root $root" >&2; make_root; }
install_in_root "${I386_ROOT_PACKAGES[@]}" "${SPLITTER_PACKAGES[@]}"
