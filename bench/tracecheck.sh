#!/usr/bin/env bash
# The trace check: the end-to-end tests that script whole sessions (discovery,
# identification, live data, a read, a write, an update, a throttle test) run
# against an older revision and against this tree, both with this tree's
# virtual cable tracing every request frame (VALVORA_CABLE_TRACE). The traces
# are normalized (bench/tracenorm.py) and compared per test executable; any
# difference is printed in context and makes the exit status non-zero.
#   bench/tracecheck.sh [BASE_REV]        (default a48f10b)
# The older revision is built in a scratch worktree beside this one
# (TRACECHECK_BASE_TREE, default <this tree>-base), in its build-base/; this
# tree in build-tracecheck/ (VALVORA_BUILD). TRACECHECK_TESTS overrides the
# list of test executables. Traces, logs and normalized traces stay in
# <build>/tracecheck/<test>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
base_rev="${1:-a48f10b}"
base_tree="${TRACECHECK_BASE_TREE:-$root-base}"
base_build="$base_tree/build-base"
build="$root/${VALVORA_BUILD:-build-tracecheck}"
jobs="${TRACECHECK_JOBS:-2}"
# Soak and reliability runs are left out: their traffic follows the clock
# and the injected faults, not a script.
read -r -a tests <<<"${TRACECHECK_TESTS:-tst_link_serialport tst_discovery_e2e tst_diag_e2e \
tst_capture_e2e tst_prog_e2e tst_update_e2e tst_safety_e2e tst_throttle_e2e tst_program_e2e}"
out="$build/tracecheck"

tools/deps.sh --test

base_commit=$(git rev-parse --verify "$base_rev^{commit}")
if [ -e "$base_tree/.git" ]; then
  git -C "$base_tree" checkout -q --detach "$base_commit"
else
  git worktree add -q --detach "$base_tree" "$base_commit"
fi
[ "$(git -C "$base_tree" rev-parse HEAD)" = "$base_commit" ] || {
  echo "tracecheck: $base_tree is not at $base_rev" >&2
  exit 1
}

quiet() { # log file, command...
  local log="$1"
  shift
  "$@" >>"$log" 2>&1 || {
    tail -n 30 "$log"
    echo "tracecheck: failed: $* (log: $log)" >&2
    exit 1
  }
}
mkdir -p "$out"
rm -f "$out/base-build.log" "$out/build.log"
echo "tracecheck: building $base_rev in $base_build and this tree in $build"
targets=(valvora valvora-cable "${tests[@]}")
quiet "$out/base-build.log" cmake -S "$base_tree" -B "$base_build"
quiet "$out/base-build.log" cmake --build "$base_build" -j"$jobs" --target "${targets[@]}"
quiet "$out/build.log" cmake -S "$root" -B "$build"
quiet "$out/build.log" cmake --build "$build" -j"$jobs" --target "${targets[@]}"
# Both runs meet the same cable, this tree's, which can trace. The older
# revision's program (its demo) looks for the cable beside itself.
cp "$build/sim/valvora-cable" "$base_build/sim/valvora-cable"

# One test executable at a time, with the environment its CMake test gets,
# except that each run starts from settings of its own, empty, so that
# neither side inherits what an earlier run saved.
run() { # build folder, test, trace folder, log
  rm -rf "$3.config"
  (cd "$1/tests" && QT_QPA_PLATFORM=offscreen VALVORA_BINARY_DIR="$1" \
    XDG_CONFIG_HOME="$3.config" VALVORA_CABLE_TRACE="$3" \
    timeout 1800 "./$2" >"$4" 2>&1)
}

status=0
summary=()
for t in "${tests[@]}"; do
  rm -rf "${out:?}/$t"
  mkdir -p "$out/$t"
  result=""
  for side in base current; do
    dir="$base_build"
    [ "$side" = current ] && dir="$build"
    if ! run "$dir" "$t" "$out/$t/$side" "$out/$t/$side.log"; then
      result+="$side run failed ($out/$t/$side.log); "
      status=1
    fi
  done
  echo "== $t"
  set +e
  compared=$(python3 bench/tracenorm.py "$out/$t/base" "$out/$t/current")
  rc=$?
  set -e
  echo "$compared"
  if [ $rc -eq 0 ]; then
    result+="same frames"
  else
    result+="DIFFERENT"
    status=1
  fi
  summary+=("$t: $result; $(head -n1 <<<"$compared")")
done

echo
echo "tracecheck: $base_rev ($base_commit) against $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ' with changes')"
printf '  %s\n' "${summary[@]}"
exit $status
