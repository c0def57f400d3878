#!/usr/bin/env bash
# Builds the level loader's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole framework) and runs it for a bounded time on the
# fixture levels and the seeds in tests/fuzz/seeds. Not part of the tests or of CI.
#   tools/fuzz-levels.sh [seconds, default 300] [more libFuzzer options...]
# Needs clang (with its libFuzzer runtime). Findings are written to build/level-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
dir=build/level-fuzz
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build "$dir" --target fuzz_levels -j "$(nproc)"
mkdir -p "$dir/corpus" "$dir/findings"
cp tests/fixtures/levels/*.xml tests/fuzz/seeds/*.xml "$dir/corpus/"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
"$dir/fuzz_levels" -max_total_time="$seconds" -dict=tests/fuzz/level.dict -max_len=16384 -timeout=20 \
  -rss_limit_mb=4096 -artifact_prefix="$dir/findings/" "$@" "$dir/corpus"
