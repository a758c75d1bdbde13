#!/usr/bin/env bash
# Builds the PNG decoder's fuzz target with clang and runs it for a while.
#
#   fuzz/run-fuzz.sh <seconds>
#
# The build goes to build/fuzz inside the repository, or to $FUZZ_BUILD_DIR.
# The corpus grows there between runs, seeded from fuzz/seeds/ (remade by fuzz/make-seeds.py).
# Exits nonzero when the fuzzer finds a crash, a leak, undefined behaviour, a hang or an
# oversized allocation; the input that caused it is kept in the build directory.
set -euo pipefail

if [[ $# -ne 1 || ! $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 <seconds>" >&2
    exit 2
fi
seconds=$1

fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$fuzz_dir")
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build/fuzz}

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
if [[ -f $build_dir/CMakeCache.txt ]]; then
    generator=()  # an existing build keeps the generator it was made with
fi

# fuzzer-no-link gives the decoder library coverage instrumentation; the sanitizers come from
# the project's own option so that every object agrees on them.
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSHOWCASE_SANITIZE=ON \
    "-DSHOWCASE_PARTS=platform/png;fuzz" \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build_dir" --target png_fuzz --parallel "$(nproc)"

corpus=$build_dir/png-corpus
artifacts=$build_dir/png-artifacts
mkdir -p "$corpus" "$artifacts"
cp "$fuzz_dir"/seeds/*.png "$corpus"/

# The largest allocation a valid picture needs is its pixel buffer, 4096 x 4096 x 4 bytes =
# 64 MiB; anything past twice that is a fault, not a big picture. A single input taking ten
# seconds is a hang.
status=0
"$build_dir/fuzz/png_fuzz" \
    -max_total_time="$seconds" \
    -malloc_limit_mb=128 \
    -rss_limit_mb=2048 \
    -timeout=10 \
    -dict="$fuzz_dir/png.dict" \
    -artifact_prefix="$artifacts/" \
    -print_final_stats=1 \
    "$corpus" || status=$?

if [[ $status -ne 0 ]]; then
    echo "png_fuzz failed (exit $status); reproducing inputs are in $artifacts" >&2
fi
exit "$status"
