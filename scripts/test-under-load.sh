#!/usr/bin/env bash
# Runs tests of the sanitizer build the way a busy CI machine would: pinned to a few cores, beside one
# busy loop on each of them, each test repeated until it fails. A test that passes here does not wait on
# a clock that a loaded machine can outrun.
#
# usage: scripts/test-under-load.sh [--cores N] [--first-core K] [--repeat N] [CTEST_ARGUMENT...]
#   e.g. scripts/test-under-load.sh --cores 2 --repeat 10 -R 'ProcessCtrl|MotionlinkLink' -L real-window
# The cores are K..K+N-1 (K is 0 unless given), so that two runs on one machine can keep apart.
# Build first with ./test.sh (or cmake --build build/sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."

cores=2
first_core=0
repeat=3
while [[ $# -gt 0 ]]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --first-core) first_core=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) break ;;
  esac
done

build_dir=build/sanitize
[[ -d $build_dir ]] || { echo "no $build_dir: run ./test.sh first" >&2; exit 2; }
last_core=$((first_core + cores - 1))
cpu_list=$first_core-$last_core

busy_pids=()
stop_busy_loops() { ((${#busy_pids[@]} == 0)) || kill "${busy_pids[@]}" 2>/dev/null || true; }
trap stop_busy_loops EXIT
for ((core = first_core; core <= last_core; ++core)); do
  taskset -c "$core" bash -c 'while :; do :; done' &
  busy_pids+=($!)
done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
started=$SECONDS
status=0
taskset -c "$cpu_list" ctest --test-dir "$build_dir" --output-on-failure --parallel "$cores" \
  --resource-spec-file "$PWD/cmake/test-resources.json" --repeat "until-fail:$repeat" "$@" || status=$?
echo "under load on $cores cores, $repeat times each: status $status after $((SECONDS - started)) s"
exit "$status"
