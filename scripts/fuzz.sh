#!/usr/bin/env bash
# Builds the libFuzzer program of every file reader with clang and runs each from its corpus for a
# fixed number of inputs and a fixed seed, so that a run is repeatable. An input that makes a reader
# fail is kept under build/fuzz/artifacts and belongs in that reader's corpus once the fault is mended.
# Every program runs under a memory limit: an input that makes a reader take more than a few hundred
# megabytes, in all or in one allocation, fails the run as a crash does. The sanitizer keeps freed
# memory aside for a while; that store is kept small so that it does not count against the limit.
# Usage: scripts/fuzz.sh [inputs per program, default 20000]. Without clang it says so and does nothing,
# except under CI (CI=true), where a run that fuzzed nothing must not pass: a missing clang or an empty
# list of fuzz programs fails it. scripts/fuzz.sh --check-clang only checks that clang is there.
set -euo pipefail
cd "$(dirname "$0")/.."

# Ends the run: with failure under CI or when asked to check, else as a run that had nothing to do.
give_up() {
  if [[ ${CI:-} == true || $checking == yes ]]; then
    echo "fuzz: $1" >&2
    exit 1
  fi
  echo "fuzz: $1; fuzzing skipped"
  exit 0
}

checking=no
if [[ ${1:-} == --check-clang ]]; then
  checking=yes
fi
if ! command -v clang++ >/dev/null 2>&1; then
  give_up "clang++ not found: install the Debian packages clang and libclang-rt-14-dev (scripts/install-deps.sh installs them)"
fi
[[ $checking == no ]] || exit 0
runs=${1:-20000}
rss_limit_mb=400
malloc_limit_mb=300
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"

build_dir=build/fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCUTRIX_SANITIZE=ON -DCUTRIX_FUZZ=ON >/dev/null
mapfile -t fuzzers < <(grep -v '^$' "$build_dir/fuzzers.txt")
[[ ${#fuzzers[@]} -gt 0 ]] || give_up "the build lists no fuzz programs in $build_dir/fuzzers.txt"
cmake --build "$build_dir" --target $(printf '%s\n' "${fuzzers[@]}" | cut -d' ' -f1)

mkdir -p "$build_dir/artifacts"
for line in "${fuzzers[@]}"; do
  # A program whose every input starts a process takes a share of the inputs: one in `divisor`.
  read -r name corpus divisor <<<"$line"
  scratch=$(mktemp -d)
  status=0
  "$build_dir/bin/$name" -runs="$((runs / ${divisor:-1}))" -seed=1 -timeout=10 -rss_limit_mb="$rss_limit_mb" \
    -malloc_limit_mb="$malloc_limit_mb" \
    -artifact_prefix="$build_dir/artifacts/$name-" "$scratch" "$corpus" >"$scratch.log" 2>&1 || status=$?
  if [[ $status -ne 0 ]]; then
    tail -n 40 "$scratch.log"
    echo "fuzz: $name failed; the input is in $build_dir/artifacts"
    rm -rf "$scratch" "$scratch.log"
    exit "$status"
  fi
  echo "fuzz: $name: $(grep -o 'Done [0-9]* runs.*' "$scratch.log" || echo done)"
  rm -rf "$scratch" "$scratch.log"
done
