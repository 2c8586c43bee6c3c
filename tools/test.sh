#!/usr/bin/env bash
# Sets up the machine, builds Tallivor and runs every test: once in a normal build with warnings as
# errors, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash tools/build.sh release -DTALLIVOR_WERROR=ON
(cd build/release && ctest --output-on-failure -j "$(nproc)" --timeout 600)

if [ "${TALLIVOR_SKIP_SANITIZERS:-0}" != 1 ]; then
    bash tools/build.sh sanitize -DTALLIVOR_WERROR=ON
    (cd build/sanitize && ctest --output-on-failure -j "$(nproc)" --timeout 900)
fi
if [ "${TALLIVOR_SKIP_FUZZ:-0}" != 1 ]; then
    # A short run of each fuzzing harness on its kept corpus (tools/fuzz.sh runs them for longer). The seed is
    # fixed, so a fault this run finds is found again by the same command; longer runs with other seeds search.
    TALLIVOR_FUZZ_SEED=${TALLIVOR_FUZZ_SEED:-1} bash tools/fuzz.sh "${TALLIVOR_FUZZ_SECONDS:-25}"
fi
bash tools/package.sh
