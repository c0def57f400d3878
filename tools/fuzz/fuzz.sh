#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# over the code it links) and runs it for a bounded time on its seed corpus. Not part of the
# tests or of CI.
#   tools/fuzz/fuzz.sh levels|art [seconds, default 300] [more libFuzzer options...]
# levels: the level loader, on the fixture levels and tools/fuzz/seeds;
# art: the art manifest reader, on the fixture manifests.
# Needs clang (with its libFuzzer runtime). Findings are written to build/<target>-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=${1:-}
case "$target" in
  levels | art) ;;
  *)
    echo "usage: tools/fuzz/fuzz.sh levels|art [seconds] [libFuzzer options...]" >&2
    exit 2
    ;;
esac
shift
seconds=${1:-300}
shift || true
dir=build/$target-fuzz
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build "$dir" --target "fuzz_$target" -j "$(nproc)"
mkdir -p "$dir/corpus" "$dir/findings"
if [ "$target" = levels ]; then
  cp tests/fixtures/levels/*.xml tools/fuzz/seeds/*.xml "$dir/corpus/"
  dict=tools/fuzz/level.dict
else
  cp tests/fixtures/art/library.xml "$dir/corpus/fixture.xml"
  cp tests/fixtures/art-inputs/library.xml "$dir/corpus/inputs.xml"
  dict=tools/fuzz/art.dict
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
"$dir/fuzz_$target" -max_total_time="$seconds" -dict="$dict" -max_len=16384 -timeout=20 \
  -rss_limit_mb=4096 -artifact_prefix="$dir/findings/" "$@" "$dir/corpus"
