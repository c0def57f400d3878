#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test twice:
# once in a plain build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

# The Debian packages (the list is in scripts/install-packages.sh, which play.sh uses as well).
scripts/install-packages.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKOVRA_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKOVRA_SANITIZE=ON
echo "All tests passed."
