#!/bin/sh
# Builds the fuzzing targets and runs each for a while under AddressSanitizer
# and UndefinedBehaviorSanitizer. Any crash, hang, leak or sanitizer report
# fails. Needs clang and AFL++ (installed when missing and run as root).
#   sh fuzz/run.sh [SECONDS]
set -eu
seconds=${1:-60}
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# A fuzzer that cannot be installed is skipped with a warning: that is no
# finding about the code. Findings always fail.
have() {  # command, Debian package
    command -v "$1" >/dev/null 2>&1 && return 0
    if [ "$(id -u)" = 0 ]; then
        apt-get update -qq >/dev/null 2>&1
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$2" >/dev/null 2>&1
    fi
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "fuzz: WARNING: $1 is missing and could not be installed (package $2); skipped" >&2
    return 1
}
use_libfuzzer=0
use_afl=0
have clang++ clang && use_libfuzzer=1
have afl-fuzz afl++ && have afl-clang-fast++ afl++ && use_afl=1

if [ $use_libfuzzer = 1 ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPTK_FUZZ=ON -DPTK_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-fuzz -j "$jobs" --target fuzz_copy >/dev/null
fi
if [ $use_afl = 1 ]; then
    AFL_USE_ASAN=1 AFL_USE_UBSAN=1 CC=afl-clang-fast CXX=afl-clang-fast++ \
        cmake -S . -B build-afl -DPTK_AFL=ON -DPTK_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    AFL_USE_ASAN=1 AFL_USE_UBSAN=1 AFL_QUIET=1 cmake --build build-afl -j "$jobs" --target afl_tools >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/scratch" "$work/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
status=0

# libFuzzer: the reader and the driver through ptk_copy.
if [ $use_libfuzzer = 1 ]; then
    cp -r fuzz/corpus/copy "$work/copy"
    if ! TMPDIR="$work/scratch" build-fuzz/fuzz/fuzz_copy -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" "$work/copy" >"$work/copy.log" 2>&1; then
        echo "fuzz_copy found a fault; last lines of its log:"
        grep -v -E '^ptk_copy|^[[:space:]]+: Use' "$work/copy.log" | tail -40
        for f in "$work"/artifacts/*; do echo "input $f:"; od -c "$f" | head -20; done
        status=1
    else
        echo "fuzz_copy: $(grep -E '^Done [0-9]+ runs' "$work/copy.log")"
    fi
fi

# AFL++: every tool's options and input, one fresh process per input.
[ $use_afl = 1 ] || exit $status
if ! AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1 \
        PTK_FUZZ_SCRATCH="$work/scratch" \
        afl-fuzz -i fuzz/corpus/tools -o "$work/afl" -V "$seconds" -t 10000 -m none \
        -- "$root/build-afl/fuzz/afl_tools" @@ >"$work/afl.log" 2>&1; then
    echo "afl-fuzz did not run; last lines of its log:"
    tail -30 "$work/afl.log"
    status=1
fi
for kind in crashes hangs; do
    for f in "$work"/afl/default/$kind/id*; do
        [ -e "$f" ] || continue
        echo "afl_tools: $kind input $(basename "$f"):"
        od -c "$f" | head -20
        PTK_FUZZ_SCRATCH="$work/scratch" ASAN_OPTIONS=detect_leaks=1 timeout 20 \
            "$root/build-afl/fuzz/afl_tools" "$f" 2>&1 | grep -v -E '^ptk_|^[[:space:]]+: Use' | tail -30 || true
        status=1
    done
done
[ $status = 0 ] && echo "afl_tools: $(grep -o 'Statistics: .*' "$work/afl.log" | sed 's/\x1b\[[0-9;]*m//g')"
exit $status
