#!/usr/bin/env bash
# Builds one fuzz target if needed and runs it for SECONDS with the project's standard options: a
# 2048 MB RSS limit, 30 s per input, the target's dictionary when it has one, and a work corpus
# in build/fuzz/work/TARGET/corpus that starts from the seeds in fuzz/corpus/TARGET and grows
# from run to run. Crashes, hangs and leaks land in build/fuzz/work/TARGET/artifacts/. Prints
# libFuzzer's final stats; the whole log is build/fuzz/work/TARGET/last-run.log.
# Usage: fuzz/run.sh TARGET SECONDS [further libFuzzer options]
set -euo pipefail
usage="usage: fuzz/run.sh TARGET SECONDS [libFuzzer options]"
target=${1:?$usage}
seconds=${2:?$usage}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCOURSE_FUZZ=ON -DCOURSE_TESTS=OFF -DCOURSE_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "$target"

work=$build/work/$target
mkdir -p "$work/corpus" "$work/artifacts"
if [[ -d $root/fuzz/corpus/$target ]]; then
    cp -n "$root/fuzz/corpus/$target"/* "$work/corpus/"
fi
options=(-rss_limit_mb=2048 -timeout=30 -max_total_time="$seconds" -print_final_stats=1
         -artifact_prefix="$work/artifacts/")
if [[ -f $root/fuzz/$target.dict ]]; then
    options+=(-dict="$root/fuzz/$target.dict")
fi

status=0
"$build/fuzz/$target" "${options[@]}" "$@" "$work/corpus" >"$work/last-run.log" 2>&1 || status=$?
grep -E '^#[0-9]+' "$work/last-run.log" | tail -n 1
grep -E '^(stat::|SUMMARY|==[0-9]+==ERROR|artifact_prefix|Test unit written)' "$work/last-run.log" || true
exit "$status"
