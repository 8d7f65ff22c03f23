#!/usr/bin/env bash
# Builds everything and runs every test: a normal build with warnings as errors, the format
# check, and the same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

jobs=$(nproc)
export TZ=Europe/Berlin

echo "== format check"
scripts/check-format.sh
echo "== layer check"
scripts/check-layers.sh

echo "== build (warnings are errors)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAV_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
echo "== tests"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

if [ "${RAV_SKIP_SANITIZERS:-0}" != 1 ]; then
    echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer"
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAV_WERROR=ON \
        -DRAV_SANITIZE=ON -DRAV_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build/sanitize -j "$jobs"
    echo "== tests under sanitizers"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 600
fi

if [ "${RAV_SKIP_FUZZ:-0}" != 1 ]; then
    echo "== fuzzing, ${RAV_FUZZ_SECONDS:-30} s per target"
    scripts/fuzz.sh "${RAV_FUZZ_SECONDS:-30}"
fi
