#!/usr/bin/env bash
# The soak run: the program against the virtual cable under every injected
# fault, cable and ETM pulled and plugged, hang-ups mid-frame and mid-update,
# for the given minutes (default 30). Prints duration, unplug cycles
# survived, memory at start and end, and CPU time.
#   bench/soak.sh [minutes]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
build="${VALVORA_BUILD:-build}"

tools/deps.sh --test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target tst_soak valvora-cable >/dev/null

log="$build/soak.log"
start=$SECONDS
set +e
# Qt Test ends a test function after five minutes unless told otherwise.
QTEST_FUNCTION_TIMEOUT=$(((minutes + 10) * 60 * 1000)) \
VALVORA_SOAK_MINUTES="$minutes" VALVORA_BINARY_DIR="$PWD/$build" QT_QPA_PLATFORM=offscreen \
  "$build/tests/tst_soak" -maxwarnings 0 >"$log" 2>&1
rc=$?
set -e
grep -o 'soak: .*' "$log" || true
grep -E '^(FAIL|PASS)' "$log" | grep -v -E 'initTestCase|cleanupTestCase' || true
echo "soak: wall time $((SECONDS - start)) s, full log in $log"
exit $rc
