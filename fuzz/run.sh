#!/bin/sh
# Builds the fuzzing target and runs it for a while under AddressSanitizer and
# UndefinedBehaviorSanitizer: every tool, in process, on inputs that name the
# tool in their first line. Any crash, hang, leak or sanitizer report fails.
# Needs clang (installed when missing and run as root).
#   sh fuzz/run.sh [SECONDS]
set -eu
seconds=${1:-120}
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# A fuzzer that cannot be installed is skipped with a warning: that is no
# finding about the code. Findings always fail.
if ! command -v clang++ >/dev/null 2>&1 && [ "$(id -u)" = 0 ]; then
    apt-get update -qq >/dev/null 2>&1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null 2>&1
fi
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: WARNING: clang++ is missing and could not be installed (package clang); skipped" >&2
    exit 0
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPTK_FUZZ=ON -DPTK_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_tools >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/scratch" "$work/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

cp -r fuzz/corpus/tools "$work/corpus"
if ! PTK_FUZZ_SCRATCH="$work/scratch" build-fuzz/fuzz/fuzz_tools -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/fuzz.log" 2>&1; then
    echo "fuzz_tools found a fault; last lines of its log:"
    grep -a -v -E '^ptk_|^[[:space:]]+: Use' "$work/fuzz.log" | tail -40
    for f in "$work"/artifacts/*; do echo "input $f:"; od -c "$f" | head -20; done
    exit 1
fi
echo "fuzz_tools: $(grep -a -E '^Done [0-9]+ runs' "$work/fuzz.log")"
