#!/usr/bin/env bash
# Sets up the machine, builds every tree and runs every test: the normal build, the same tests
# under AddressSanitizer + UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer,
# and a short run of every libFuzzer target. GL tests run under a private Xvfb with Mesa, audio
# with SDL's dummy driver. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_BUILD_ROOT:-$root/build}
fuzz_seconds=${VANTREL_FUZZ_SECONDS:-10}
load_per_core=${VANTREL_TEST_LOAD:-0}
jobs=$(nproc)
case $load_per_core in
  '' | *[!0-9]*) echo "VANTREL_TEST_LOAD must be a whole number, not '$load_per_core'" >&2; exit 2 ;;
esac

bash "$root/tools/setup.sh"

# VANTREL_TEST_LOAD=N: N processes spinning on each core this run may use, beside the builds and
# the tests until the run ends, so the tests are tried on a machine as busy as a shared one.
allowed_cores() {  # the cores of this run's affinity list ("0-3,6"), one a line
  local list part
  list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' "/proc/$$/status")
  for part in ${list//,/ }; do seq "${part%-*}" "${part#*-}"; done
}
load_pids=()
start_load() {  # processes per core
  local core
  for core in $(allowed_cores); do
    for _ in $(seq 1 "$1"); do
      taskset -c "$core" sh -c 'while :; do :; done' &
      load_pids+=("$!")
    done
  done
}
stop_load() {
  if [ "${#load_pids[@]}" -gt 0 ]; then
    kill "${load_pids[@]}" 2>/dev/null || true
    wait "${load_pids[@]}" 2>/dev/null || true
  fi
  load_pids=()
}

# The private X server of the GL tests (started below) and the load end with the run, however it ends.
xvfb_pid=""
cleanup() {
  stop_load
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [ "$load_per_core" -gt 0 ]; then
  start_load "$load_per_core"
  echo "== load: $load_per_core spinning process(es) on each of cores $(allowed_cores | paste -sd ' ')"
fi

configure() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$root" -B "$out/$dir" -G Ninja "$@" >"$out/$dir.configure.log" 2>&1 ||
    { cat "$out/$dir.configure.log"; return 1; }
}
mkdir -p "$out"

# Every tree is built with clang, as tools/play.sh builds the game: it compiles this code in
# about half of GCC's time (the test sources, long runs of expanded assertion macros, in less),
# and its sanitizers are the sanitizer trees' reference. Sanitizer trees keep line tables for
# their reports but no full debug info.
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
light_debug=(-DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1)
echo "== building (normal, address+undefined, thread, fuzz)"
# Each test program runs whole, one process, in every tree: a process start per test cost more
# than the tests themselves.
configure main "${clang[@]}" -DCMAKE_BUILD_TYPE=Release -DVANTREL_TEST_EACH=OFF
cmake --build "$out/main" -j "$jobs"
configure asan "${clang[@]}" -DCMAKE_BUILD_TYPE=Debug "${light_debug[@]}" -DVANTREL_SANITIZE=address,undefined -DVANTREL_BENCH=OFF
cmake --build "$out/asan" -j "$jobs"
configure tsan "${clang[@]}" -DCMAKE_BUILD_TYPE=Debug "${light_debug[@]}" -DVANTREL_SANITIZE=thread -DVANTREL_BENCH=OFF
cmake --build "$out/tsan" -j "$jobs" --target vantrel_thread_tests
configure fuzz "${clang[@]}" -DCMAKE_BUILD_TYPE=Debug -DVANTREL_FUZZ=ON
cmake --build "$out/fuzz" -j "$jobs"

# A private X server for the GL tests; killed on exit. -noreset: by default an X server resets
# when its last client disconnects and refuses connections while it does, so a GL test starting
# just as the only other one quits would be refused its display.
# It says its display number on a pipe once it is ready: the read below waits for that as long as
# the server takes to start (a busy machine may take many seconds), and ends at once when the
# server exits without saying it (the pipe then closes). No GL test runs without a display.
xvfb_dir=$(mktemp -d)
mkfifo "$xvfb_dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$xvfb_dir/display" >"$xvfb_dir/log" 2>&1 &
xvfb_pid=$!
display=""
read -r display <"$xvfb_dir/display" || true
case $display in
  '' | *[!0-9]*)
    cat "$xvfb_dir/log" >&2
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "test: the X server for the GL tests closed its display pipe without naming a display" >&2
    else
      xvfb_status=0
      wait "$xvfb_pid" || xvfb_status=$?
      echo "test: the X server for the GL tests exited (status $xvfb_status) before it had a display" >&2
    fi
    rm -rf "$xvfb_dir"
    exit 1 ;;
esac
rm -rf "$xvfb_dir"
export DISPLAY=":$display"
echo "== X server for the GL tests on display $DISPLAY"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIO_DRIVER=dummy VANTREL_AUDIO_DRIVER=dummy
# The game asks for a 4x multisampled window and gets one; Mesa's software rasteriser then shades
# every pixel four times, which was two thirds of a GL test's time. No test looks at smoothed
# edges, so DRI_NO_MSAA has Mesa draw that window single-sampled: the request, the visual and the
# fall-back path are the game's own, only the driver's work per pixel changes.
export DRI_NO_MSAA=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

passed=0 failed=0 status=0
# The end-to-end tests spend most of their time waiting: for answers a slow or silent stand-in
# holds back on purpose, for the game's timers, for a program's window. Twice as many test
# processes as cores keep the cores busy meanwhile. The thread phase keeps one per core: its
# tests time threads against each other.
wait_jobs=$((jobs * 2))
run_ctest() {  # name, dir, processes, extra ctest args...
  local name=$1 dir=$2 processes=$3; shift 3
  local log="$out/$name.ctest.log"
  echo "== tests: $name"
  if ctest --test-dir "$out/$dir" --output-on-failure --no-tests=ignore -j "$processes" "$@" 2>&1 | tee "$log"; then :; else status=1; fi
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    local f t
    f=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    t=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\2/')
    passed=$((passed + t - f)); failed=$((failed + f))
  fi
}
run_ctest normal main "$wait_jobs"
run_ctest address-undefined asan "$jobs" -LE gui
# Mesa unloads its driver before the leak check, so its allocations show up as leaks from an
# unknown module that no suppression can name: GL tests run with the leak check off.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 run_ctest address-undefined-gl asan "$wait_jobs" -L gui
run_ctest thread tsan "$jobs" -L threads

echo "== fuzzing, ${fuzz_seconds}s per target, up to $jobs at a time"
run_fuzzer() {  # fuzzer path; its log and exit status say how it went
  local fuzzer=$1 name corpus_seed corpus_work
  name=$(basename "$fuzzer")
  corpus_seed="$root/tests/fuzz/corpus/$name"
  corpus_work="$out/fuzz/corpus-$name"
  mkdir -p "$corpus_work"
  local args=("$corpus_work")
  [ -d "$corpus_seed" ] && args+=("$corpus_seed")
  "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "${args[@]}" >"$out/fuzz/$name.log" 2>&1
}
# Each target is one process on one core: run them side by side, at most $jobs at once, then
# report in name order.
fuzzers=()
for fuzzer in "$out"/fuzz/bin/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  fuzzers+=("$fuzzer")
done
fuzzers_running() {
  local pid count=0
  for pid in "${fuzz_pid[@]}"; do kill -0 "$pid" 2>/dev/null && count=$((count + 1)); done
  echo "$count"
}
declare -A fuzz_pid=()
for fuzzer in "${fuzzers[@]}"; do
  while [ "$(fuzzers_running)" -ge "$jobs" ]; do sleep 0.2; done
  run_fuzzer "$fuzzer" &
  fuzz_pid[$fuzzer]=$!
done
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  if wait "${fuzz_pid[$fuzzer]}"; then
    echo "fuzz $name: ok"; passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$out/fuzz/$name.log"; failed=$((failed + 1)); status=1
  fi
done

echo "$passed passed, $failed failed"
exit $status
