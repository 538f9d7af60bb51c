# Sourced by the other scripts, from the top folder.

# build <preset> [target]...: configures the first time, then builds what has changed.
build() {
    local preset=$1
    shift
    [[ -e build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >&2
    cmake --build "build/$preset" ${1:+--target "$@"} >&2
}
