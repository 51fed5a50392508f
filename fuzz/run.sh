#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each for the given time
# (seconds, default 60) on a copy of its seed corpus. Prints executions and
# findings per target; exits non-zero when a target found something.
#   fuzz/run.sh [seconds]
#   fuzz/run.sh --minutes N    long runs
set -uo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--minutes" ]; then
  [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run.sh [seconds] | --minutes N" >&2; exit 2; }
  seconds=$(($2 * 60))
else
  seconds="${1:-60}"
  [[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run.sh [seconds] | --minutes N" >&2; exit 2; }
fi
targets=(fuzz_frame fuzz_dispatch fuzz_core fuzz_simcable fuzz_limits fuzz_updatefile fuzz_recording)
build="${VALVORA_FUZZ_BUILD:-build-fuzz}"
jobs="${VALVORA_FUZZ_BUILD_JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (tools/deps.sh --test installs it)" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DVALVORA_FUZZ=ON -DVALVORA_SANITIZE=ON -DVALVORA_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j"$jobs" --target "${targets[@]}" || exit 1

work="$build/fuzz/run"
mkdir -p "$work"
# No leak check at exit: the dispatch target keeps one window for the whole
# run on purpose, and its font set-up leaks inside fontconfig.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

status=0
summary=()
for target in "${targets[@]}"; do
  corpus="$work/$target-corpus"
  artifacts="$work/$target-findings"
  rm -rf "$corpus" "$artifacts" && mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  log="$work/$target.log"
  echo "fuzz: $target for ${seconds} s"
  # -max_len: two bytes of read pattern and a burst of a few frames; update
  # files up to just past the largest the reader accepts.
  maxlen=1024
  [ "$target" = fuzz_updatefile ] && maxlen=$((0x20000 + 64))
  nice -n 10 "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" >"$log" 2>&1
  rc=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  findings=$(find "$artifacts" -type f | wc -l)
  line="$target: ${seconds} s, ${execs:-?} executions, $(ls "$corpus" | wc -l) corpus entries, $findings findings"
  if [ "$rc" -ne 0 ] || [ "$findings" -ne 0 ]; then
    status=1
    line="$line (exit $rc; see $log and $artifacts)"
    tail -40 "$log"
  fi
  summary+=("$line")
done
printf '%s\n' "${summary[@]}"
exit $status
