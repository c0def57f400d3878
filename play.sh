#!/usr/bin/env bash
# Builds the game (installing the Debian packages it needs, as test.sh does) and starts it in a
# window. Options go to the game: ./play.sh --help lists them.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/play --target brakmoor -j "$(nproc)"
exec build/play/brakmoor "$@"
