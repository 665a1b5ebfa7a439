#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the release
# build, the sanitizer build and the fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

./scripts/test_asan.sh
./scripts/test_fuzz.sh
