#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds the libFuzzer targets of fuzz/ with clang-14 (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS (default 30), starting from its seed
# corpus in fuzz/corpus/<target>. New inputs the fuzzer finds go to a scratch folder, not into
# the repository; a crash leaves its input in build/fuzz/artifacts and fails the script.
#
# FUZZ_FLAGS adds libFuzzer options to every run, for example a long run that stops after ten
# million executions on inputs of at most 2 KiB:
#   FUZZ_FLAGS="-runs=10000000 -max_len=2048" scripts/fuzz.sh 36000 league_text
# FUZZ_CORPUS names a folder that keeps what the fuzzer finds (one subfolder per target)
# between runs instead of a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-30}
shift || true

build=build/fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRAV_FUZZ=ON -DBUILD_TESTING=OFF -DRAV_BUILD_BENCHMARKS=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/corpus/*/; do
        targets+=("$(basename "$dir")")
    done
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
    if [ -n "${FUZZ_CORPUS:-}" ]; then
        scratch="$FUZZ_CORPUS/$target"
        mkdir -p "$scratch"
    else
        scratch=$(mktemp -d)
    fi
    log="$build/$target.log"
    echo "== fuzz_$target for ${seconds}s"
    if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$target-" ${FUZZ_FLAGS:-} \
        "$scratch" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        status=1
        echo "fuzz_$target FOUND A FAULT:"
        tail -n 40 "$log"
    fi
    echo "   $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions, $(grep -E '^stat::peak_rss_mb' "$log" | awk '{print $2}') MB peak"
    if [ -z "${FUZZ_CORPUS:-}" ]; then
        rm -rf "$scratch"
    fi
done
exit $status
