#!/usr/bin/env bash
# Builds the art manifest's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the runtime) and runs it for a bounded time on the fixture
# manifests. Not part of the tests or of CI.
#   tools/fuzz-art.sh [seconds, default 300] [more libFuzzer options...]
# Needs clang (with its libFuzzer runtime). Findings are written to build/art-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
dir=build/art-fuzz
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build "$dir" --target fuzz_art -j "$(nproc)"
mkdir -p "$dir/corpus" "$dir/findings"
cp tests/fixtures/art/library.xml "$dir/corpus/fixture.xml"
cp tests/fixtures/art-inputs/library.xml "$dir/corpus/inputs.xml"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
"$dir/fuzz_art" -max_total_time="$seconds" -dict=tests/fuzz/art.dict -max_len=16384 -timeout=20 \
  -rss_limit_mb=4096 -artifact_prefix="$dir/findings/" "$@" "$dir/corpus"
