#!/usr/bin/env bash
# Installs what is missing, builds and tests.
#   ./test.sh            the tests
#   ./test.sh sanitize   the tests under ASan and UBSan, and those with threads under TSan
#   ./test.sh windows    the 32- and 64-bit Windows builds, and their tests under Wine, with and without its splitters
#   ./test.sh bench      speed and memory beside the ffmpeg program
#   ./test.sh fuzz [s]   the fuzzers, for so many seconds each (600)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
source scripts/build.sh

# The files of other programs that the end-to-end tests convert. A package that cannot be had fails the tests of its
# files, which name it.
real_files() {
    scripts/real-files.sh build/real-files || true
}

run_tests() {
    local preset=$1
    shift
    ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error --progress "$@"
}

# Each width and configuration has a Wine prefix of its own, so the four runs go side by side; each run's output is
# shown whole once it is over. The prefixes start afresh, so that nothing that an interrupted run registered counts.
run_wine_tests() {
    local width preset splitters failed=0 logs=()
    rm -rf build/wine-{32,64}-{splitters,nosplitters}
    real_files
    for width in 64 32; do
        preset=win$width
        for splitters in splitters nosplitters; do
            logs+=("build/$preset/tests-$splitters.log")
            ZAR9_SPLITTERS=$splitters run_tests "$preset" >"${logs[-1]}" 2>&1 &
        done
    done
    for log in "${logs[@]}"; do
        wait -n || failed=1
    done
    for log in "${logs[@]}"; do
        echo "== ${log%.log}"
        cat "$log"
    done
    return $failed
}

case ${1:-tests} in
tests)
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build release
    real_files
    run_tests release
    ;;
sanitize)
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build asan
    real_files
    # The leak check's scan of thread-local storage crashes at exit once a loaded module has made the C library grow
    # its table of such storage, so it leaves that storage out; what other libraries hold only there is suppressed.
    UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="use_tls=0:suppressions=$PWD/tests/lsan.supp" run_tests asan
    build tsan
    TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp" run_tests tsan --label-exclude 'job'
    ;;
windows)
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${SPLITTER_PACKAGES[@]}"
    scripts/i386-root.sh &
    root=$!
    scripts/windows-libraries.sh i686
    scripts/windows-libraries.sh x86_64
    wait $root
    build win32
    build win64
    scripts/check-windows-abi.sh i686 build/win32/bin
    scripts/check-windows-abi.sh x86_64 build/win64/bin
    run_wine_tests
    ;;
bench)
    install_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    build release zar9conv
    python3 scripts/bench.py "${@:2}"
    ;;
fuzz)
    install_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build fuzz XmlFuzzer EnvelopeFuzzer MakeSeeds
    scripts/fuzz.sh "${2:-600}"
    ;;
*)
    sed -n '2,7s/^# //p' "$0" >&2
    exit 2
    ;;
esac
