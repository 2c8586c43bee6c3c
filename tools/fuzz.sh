#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan+UBSan) into build/fuzz and runs each for a given time.
# Usage: tools/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]   (harnesses: xlsx_file xlsx_xml ods_content names settings)
# TALLIVOR_FUZZ_SEED=N repeats the inputs of an earlier run with that seed; without it every run tries new ones.
# Each harness starts from its kept corpus in tests/fuzz/corpus/NAME (read only); what it finds goes to
# build/fuzz/corpus/NAME, crashes to build/fuzz/crashes/NAME. Exits 1 when a harness found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then harnesses=(xlsx_file xlsx_xml ods_content names settings); fi

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLIVOR_FUZZ=ON -DTALLIVOR_BUILD_TESTS=OFF -DTALLIVOR_BUILD_BENCHMARKS=OFF -DTALLIVOR_BUILD_GUI=OFF \
    >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build build/fuzz -j "${TALLIVOR_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
seed=()
if [ -n "${TALLIVOR_FUZZ_SEED:-}" ]; then seed=(-seed="$TALLIVOR_FUZZ_SEED"); fi
status=0
for h in "${harnesses[@]}"; do
    found=build/fuzz/corpus/$h
    crashes=build/fuzz/crashes/$h
    mkdir -p "$found" "$crashes"
    echo "fuzzing $h for ${seconds} s"
    # 2 GB and 15 s per input: a reader that takes more for one input is a fault as well.
    if ! "build/fuzz/tests/fuzz/fuzz_$h" -max_total_time="$seconds" "${seed[@]}" -rss_limit_mb=2048 -timeout=15 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" "$found" "tests/fuzz/corpus/$h" \
        2> "build/fuzz/$h.log"; then
        echo "fuzz_$h found a fault; see build/fuzz/$h.log and $crashes" >&2
        tail -n 40 "build/fuzz/$h.log" >&2
        status=1
    else
        grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build/fuzz/$h.log" || true
    fi
done
exit $status
