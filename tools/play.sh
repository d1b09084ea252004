#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. Unless VANTREL_API_URL names an online
# service, the local stand-in service with its scripted world is started beside the game (and
# stopped with it), so the game can be played at once: sign in as pilot@vantrel.test / vantrel.
# The stand-in listens on fixed ports (VANTREL_LOCAL_PORT, VANTREL_LOCAL_SESSION_PORT), so one
# started again is found by a game still running; when they are taken, on ports the system picks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_BUILD_ROOT:-$root/build}
bash "$root/tools/setup.sh"
# clang, as the test command builds and tests this same tree.
cmake -S "$root" -B "$out/main" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release
# Only what is started here: the game, the stand-in service and the assets and data beside them.
# The test command builds the tests, benchmarks and review shots in the same tree.
cmake --build "$out/main" -j "$(nproc)" --target vantrel vantrel_local_service vantrel_install_tree
bin="$out/main/bin"
if [ ! -x "$bin/vantrel" ]; then
  echo "play: the game program was not built" >&2
  exit 1
fi

service_pid=""
cleanup() { [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true; }
trap cleanup EXIT
# Starts the stand-in on the given ports and prints its address; fails when it ends without one
# (its ports are taken). It is waited for as long as it takes to start: a busy machine may take
# many seconds.
start_service() {
  "$bin/vantrel_local_service" --quiet --port "$1" --session-port "$2" >"$log" 2>&1 &
  service_pid=$!
  while :; do
    url=$(sed -n 's/^ *service: *//p' "$log" | head -n 1)
    [ -n "$url" ] && return 0
    kill -0 "$service_pid" 2>/dev/null || break
    sleep 0.1  # pacing: the service starts meanwhile
  done
  cleanup
  service_pid=""
  return 1
}

if [ -z "${VANTREL_API_URL:-}" ] && [ -x "$bin/vantrel_local_service" ]; then
  log=$(mktemp)
  url=""
  port=${VANTREL_LOCAL_PORT:-47810}
  session_port=${VANTREL_LOCAL_SESSION_PORT:-47811}
  if ! start_service "$port" "$session_port"; then
    echo "play: ports $port and $session_port are taken; the local online service takes free ones" >&2
    if ! start_service 0 0; then
      cat "$log" >&2
      echo "play: the local online service did not start" >&2
      exit 1
    fi
  fi
  export VANTREL_API_URL="$url"
  sed -n 's/^ *sign in: */play: local online service running; sign in as /p' "$log"
fi

# The game reads assets/ and data/ relative to where it runs: start it in its install tree.
cd "$bin"
./vantrel "$@"
