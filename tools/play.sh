#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. Unless VANTREL_API_URL names an online
# service, the local stand-in service with its scripted world is started beside the game (and
# stopped with it), so the game can be played at once: sign in as pilot@vantrel.test / vantrel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_BUILD_ROOT:-$root/build}
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$out/main" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$out/main" -j "$(nproc)"
bin="$out/main/bin"
if [ ! -x "$bin/vantrel" ]; then
  echo "play: the game program was not built" >&2
  exit 1
fi

service_pid=""
cleanup() { [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${VANTREL_API_URL:-}" ] && [ -x "$bin/vantrel_local_service" ]; then
  log=$(mktemp)
  "$bin/vantrel_local_service" --quiet >"$log" 2>&1 &
  service_pid=$!
  url=""
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^ *service: *//p' "$log" | head -n 1)
    [ -n "$url" ] && break
    sleep 0.1
  done
  if [ -z "$url" ]; then
    cat "$log" >&2
    echo "play: the local online service did not start" >&2
    exit 1
  fi
  export VANTREL_API_URL="$url"
  sed -n 's/^ *sign in: */play: local online service running; sign in as /p' "$log"
fi

# The game reads assets/ and data/ relative to where it runs: start it in its install tree.
cd "$bin"
./vantrel "$@"
