#!/bin/sh
# Runs two builds of the names tool over the same varied lists, full names and first names only, and fails
# unless their output, messages and exit codes are byte for byte the same. For changes that must not change
# results (speed work): keep a copy of the tool from before the change as BEFORE.
# usage: check-same-output.sh BEFORE AFTER [NAMES_TOOL_BENCH]
# With NAMES_TOOL_BENCH (build/release/bench/names/names_tool_bench) the benchmark's mix is compared too.
set -eu
before=$1
after=$2
bench=${3:-}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make-check-list.py" "$here/../.." "$work/check.txt"
lists=check
if [ -n "$bench" ]; then
    "$bench" --list "$work/mix.txt" 300000
    lists="check mix"
fi
status=0
for list in $lists; do
    for mode in "" --first-names; do
        for tool in before after; do
            eval "program=\$$tool"
            set +e
            "$program" $mode <"$work/$list.txt" >"$work/$tool.out" 2>"$work/$tool.err"
            echo "exit $?" >>"$work/$tool.err"
            set -e
        done
        if cmp -s "$work/before.out" "$work/after.out" && cmp -s "$work/before.err" "$work/after.err"; then
            echo "same: $list ${mode:-full names} ($(wc -l <"$work/after.out") lines)"
        else
            echo "DIFFERENT: $list ${mode:-full names}"
            diff "$work/before.out" "$work/after.out" | head -20 || true
            diff "$work/before.err" "$work/after.err" | head -5 || true
            status=1
        fi
    done
done
exit $status
