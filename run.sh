#!/usr/bin/env bash
# Installs what is missing, builds Cutrix and its benchmarks in release mode and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build_dir=build/release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUTRIX_BENCHMARKS=ON >/dev/null
cmake --build "$build_dir"

source scripts/display-check.sh
require_display "$PWD/$build_dir"
exec "$build_dir/app/CutrixV5" "$@"
