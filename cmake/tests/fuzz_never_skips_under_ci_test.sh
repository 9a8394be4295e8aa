#!/usr/bin/env bash
# The fuzz step never passes a CI run without fuzzing: under CI=true a missing clang or a build that lists
# no fuzz programs fails it, naming what is missing; a developer's run without them says it skipped. The
# script runs from a scratch copy of the tree's scripts folder, with a PATH that holds only the tools it
# uses, and stand-ins for clang++ and cmake where a case needs them.
# Usage: fuzz_never_skips_under_ci_test.sh <scripts/fuzz.sh>
set -uo pipefail
fuzz_script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-fuzz-skip-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/tree/scripts" "$work/tree/build/fuzz" "$work/tools" "$work/clang"
cp "$fuzz_script" "$work/tree/scripts/fuzz.sh"
: >"$work/tree/build/fuzz/fuzzers.txt"
for tool in bash dirname grep cut mkdir mktemp rm tail; do
  ln -s "$(command -v "$tool")" "$work/tools/$tool"
done
# A configure that writes nothing leaves the empty list in place.
printf '#!/bin/sh\nexit 0\n' >"$work/clang/cmake"
printf '#!/bin/sh\nexit 0\n' >"$work/clang/clang++"
chmod +x "$work/clang/cmake" "$work/clang/clang++"

# name | CI | PATH | argument | status | said
cases=(
  "clang missing under CI|true|$work/tools||1|clang"
  "clang missing outside CI|false|$work/tools||0|skipped"
  "clang asked for and missing|false|$work/tools|--check-clang|1|clang"
  "no fuzz programs under CI|true|$work/clang:$work/tools||1|no fuzz programs"
  "no fuzz programs outside CI|false|$work/clang:$work/tools||0|skipped"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name ci path argument expected said <<<"$entry"
  output=$(cd "$work" && CI=$ci PATH=$path "$work/tools/bash" "$work/tree/scripts/fuzz.sh" $argument 2>&1)
  status=$?
  if [[ $status -ne $expected ]]; then
    echo "FAIL $name: status $status, expected $expected; it said: $output"
    failures=$((failures + 1))
  elif ! grep -qF "$said" <<<"$output"; then
    echo "FAIL $name: '$said' not said; it said: $output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
exit "$failures"
