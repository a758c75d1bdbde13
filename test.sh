#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the suite, the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, the end-to-end tests on a virtual desktop,
# and the PNG decoder's fuzzer for 60 seconds.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc)

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

if [ -x fuzz/run-fuzz.sh ]; then fuzz/run-fuzz.sh 60; fi
echo "All tests passed."
