#!/usr/bin/env bash
# Runs the fuzz targets (clang, libFuzzer) on a copy of their seed corpora and
# prints executions, coverage and findings per target; exits non-zero when a
# target found something.
#   fuzz/run.sh [seconds] [target...]    each target for the seconds (default
#                                        60) under AddressSanitizer and
#                                        UndefinedBehaviorSanitizer
#   fuzz/run.sh --minutes N [target...]  long runs, N minutes a target
#   fuzz/run.sh --runs N [target...]     long runs, N executions a target
#   fuzz/run.sh --configure FOLDER       only configures FOLDER as the
#                                        sanitizer build (test.sh's asan stage
#                                        builds the tests there as well)
# A long run fuzzes a build without sanitizers, three to four times faster,
# and then replays every input its corpus kept through the sanitizer build,
# so memory faults on the paths it found are still caught.
# VALVORA_FUZZ_JOBS targets run at once (default: one per core).
set -uo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: fuzz/run.sh [seconds | --minutes N | --runs N] [target...] | --configure FOLDER" >&2; exit 2; }
long=0
seconds=60
runs=-1
configure_only=""
case "${1:-}" in
  --configure)
    [ -n "${2:-}" ] || usage
    configure_only=$2; shift 2 ;;
  --minutes)
    [[ "${2:-}" =~ ^[0-9]+$ ]] || usage
    seconds=$(($2 * 60)); long=1; shift 2 ;;
  --runs)
    [[ "${2:-}" =~ ^[0-9]+$ ]] || usage
    runs=$2; seconds=0; long=1; shift 2 ;;
  '' | fuzz_*) ;;
  *)
    [[ "$1" =~ ^[0-9]+$ ]] || usage
    seconds=$1; shift ;;
esac
all=(fuzz_frame fuzz_dispatch fuzz_core fuzz_simcable fuzz_limits fuzz_updatefile fuzz_recording)
targets=("${all[@]}")
[ $# -gt 0 ] && targets=("$@")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: no target $t" >&2; usage; }
done
build="${VALVORA_FUZZ_BUILD:-build-fuzz}"
plain="${VALVORA_FUZZ_PLAIN_BUILD:-build-fuzz-plain}"
jobs="${VALVORA_FUZZ_BUILD_JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (tools/deps.sh --test installs it)" >&2
  exit 1
fi

# The tests stay configured (only the fuzz targets are built here), so that
# the sanitizer build folder can serve test.sh's asan stage too. A unity
# build, as test.sh's normal one. Line tables are all the debug information
# the sanitizers' stack traces need (file, line, function), at a fraction of
# what full debug information costs to compile and link.
configure() { # build-folder sanitize
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    "${launcher[@]}" -DVALVORA_FUZZ=ON -DVALVORA_SANITIZE="$2" -DCMAKE_UNITY_BUILD=ON >/dev/null
}
if [ -n "$configure_only" ]; then
  configure "$configure_only" ON
  exit
fi
build_targets() { # build-folder
  cmake --build "$1" -j"$jobs" --target "${targets[@]}"
}
configure "$build" ON && build_targets "$build" || exit 1
fuzzbuild="$build"
if [ "$long" = 1 ]; then
  configure "$plain" OFF && build_targets "$plain" || exit 1
  fuzzbuild="$plain"
fi

work="$build/fuzz/run"
mkdir -p "$work"
# No leak check at exit: the dispatch target keeps one window for the whole
# run on purpose, and its font set-up leaks inside fontconfig.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# run_target TARGET: one target's run; its summary line goes to
# $work/TARGET.summary, and the file $work/TARGET.failed marks a failure.
run_target() {
  local target=$1
  local corpus="$work/$target-corpus" artifacts="$work/$target-findings"
  rm -rf "$corpus" "$artifacts" "$work/$target.failed" && mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  local log="$work/$target.log"
  if [ "$runs" -ge 0 ]; then
    echo "fuzz: $target to $runs executions"
  else
    echo "fuzz: $target for ${seconds} s"
  fi
  # -max_len: two bytes of read pattern and a burst of a few frames; update
  # files up to just past the largest the reader accepts.
  local maxlen=1024
  [ "$target" = fuzz_updatefile ] && maxlen=$((0x20000 + 64))
  local start=$SECONDS rc
  nice -n 10 "$fuzzbuild/fuzz/$target" -max_total_time="$seconds" -runs="$runs" \
    -max_len="$maxlen" -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" >"$log" 2>&1
  rc=$?
  local took=$((SECONDS - start))
  local execs cov replay=""
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  if [ "$long" = 1 ] && [ "$rc" -eq 0 ]; then
    # Every kept input once through the sanitizers.
    nice -n 10 "$build/fuzz/$target" -runs=0 -max_len="$maxlen" -timeout=10 \
      -artifact_prefix="$artifacts/" "$corpus" >"$log.replay" 2>&1
    local rrc=$?
    replay=", replayed under the sanitizers: $([ "$rrc" -eq 0 ] && echo clean || echo "exit $rrc")"
    [ "$rrc" -eq 0 ] || { rc=$rrc; log="$log.replay"; }
  fi
  local findings
  findings=$(find "$artifacts" -type f | wc -l)
  local line="$target: ${took} s, ${execs:-?} executions, ${cov:-cov ?}, $(ls "$corpus" | wc -l) corpus entries, $findings findings$replay"
  if [ "$rc" -ne 0 ] || [ "$findings" -ne 0 ]; then
    line="$line (exit $rc; see $log and $artifacts)"
    echo "$log" >"$work/$target.failed"
  fi
  echo "$line" >"$work/$target.summary"
}

# As many targets at once as there are cores: each still has its own minute
# (or run count) and a core to itself on an otherwise idle machine.
parallel="${VALVORA_FUZZ_JOBS:-$(nproc)}"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n
  done
  run_target "$target" &
done
wait

status=0
summary=()
for target in "${targets[@]}"; do
  if [ -f "$work/$target.failed" ]; then
    status=1
    echo "=== $target"
    tail -40 "$(cat "$work/$target.failed")"
  fi
  summary+=("$(cat "$work/$target.summary" 2>/dev/null || echo "$target: no result")")
  [ -f "$work/$target.summary" ] || status=1
done
printf '%s\n' "${summary[@]}"
exit $status
