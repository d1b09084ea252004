#!/usr/bin/env bash
# Rebuilds the generators and writes our own art, sound and data files into assets/ and data/.
# The generators are deterministic: a second run changes nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_BUILD_ROOT:-$root/build}/main
cmake -S "$root" -B "$out" -G Ninja >/dev/null
cmake --build "$out" --target gen_art gen_audio
"$out/bin/gen_art" "$root"
"$out/bin/gen_audio" "$root/assets/audio"
