#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_BUILD_ROOT:-$root/build}
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$out/main" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$out/main" -j "$(nproc)"
if [ ! -x "$out/main/bin/vantrel" ]; then
  echo "play: the game program is not built yet in this version; the libraries and tests are." >&2
  exit 1
fi
# The game reads assets/ and data/ relative to where it runs: start it in its install tree.
cd "$out/main/bin"
exec ./vantrel "$@"
