#!/usr/bin/env bash
# Installs what is missing, builds every library and test with AddressSanitizer and
# UndefinedBehaviorSanitizer, compiles the release build's programs and benchmarks, checks that every
# file compiles with clang too, runs every file reader's fuzz program, and runs the whole suite through
# CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# The clang check and the fuzz programs need clang: without it the run fails now, not after the build.
./scripts/fuzz.sh --check-clang

build_dir=build/sanitize
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCUTRIX_SANITIZE=ON >/dev/null
cmake --build "$build_dir"
# The release build that ./run.sh makes must compile too, with every benchmark, so that a benchmark that
# no longer fits what it calls fails here rather than a user's first ./run.sh. Compiling is enough: the
# README gives the command that runs them. The tests were compiled above.
release_dir=build/release
cmake -S . -B "$release_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUTRIX_BENCHMARKS=ON >/dev/null
cmake --build "$release_dir" --target CutrixV5 CutrixRemove motionlink-emulator benchmarks
# The tree must compile with clang as well as with gcc: every file of the build through clang's front end.
./scripts/clang-check.py "$build_dir"
# Every file reader's fuzz program, for a fixed number of inputs.
./scripts/fuzz.sh 20000

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The real-window tests run at most three at once (cmake/test-resources.json): each drives a whole
# program on an X server of its own, and one after another they took 23 minutes.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" \
  --resource-spec-file "$PWD/cmake/test-resources.json"
