#!/usr/bin/env bash
# valgrind memcheck on a short end-to-end run: the real program, offscreen,
# against the virtual cable, which meanwhile gets a noisy and corrupting line,
# byte-by-byte delivery, its ETM pulled and plugged and the cable itself
# pulled and plugged twice. The program then gets SIGTERM. Prints valgrind's
# error and leak summaries and every error or definite leak whose stack
# passes through the project's own sources.
#   bench/memcheck.sh [seconds of traffic after the connection, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="${VALVORA_BUILD:-build}"

tools/deps.sh --test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target valvora valvora-cable >/dev/null

work="$(mktemp -d)"
link="$work/cable0"
"$build/sim/valvora-cable" --link "$link" --battery 1234 --faults 4001 >"$work/cable.log" 2>&1 &
cable=$!
trap 'kill "$cable" 2>/dev/null; wait "$cable" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  grep -q "ready on" "$work/cable.log" 2>/dev/null && break
  sleep 0.1
done

# One control command, its answer printed.
ctl() {
  python3 - "$link.ctl" "$*" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.sendall((sys.argv[2] + "\n").encode())
print("cable:", sys.argv[2], "->", s.makefile().readline().strip())
PY
}

report="$build/memcheck.log"
start=$SECONDS
VALVORA_PORTS="$link" QT_QPA_PLATFORM=offscreen \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --num-callers=40 --fullpath-after= --log-file="$report" "$build/valvora" &
program=$!

# Under memcheck start-up takes a while: wait for the first status request.
for _ in $(seq 600); do
  ctl state | grep -q 'requests=[1-9][0-9]' && break
  sleep 0.5
done
echo "connected after $((SECONDS - start)) s"
step=$((seconds / 6 > 0 ? seconds / 6 : 1))
ctl fault noise 30; ctl fault corrupt 20; sleep "$step"
ctl fault off; ctl fault bytewise on 2; sleep "$step"
ctl fault off; ctl etm unplug; sleep "$step"
ctl etm plug; sleep "$step"
ctl unplug; sleep "$step"; ctl replug; sleep "$step"
ctl unplug; sleep 2; ctl replug; sleep "$step"
ctl state
kill -TERM "$program"
wait "$program" || true
echo "run: $((SECONDS - start)) s under memcheck"

sed -n 's/^==[0-9]*== //; /LEAK SUMMARY/,/still reachable/p; /ERROR SUMMARY/p' "$report"
echo "invalid reads/writes: $(grep -c 'Invalid \(read\|write\)' "$report" || true)," \
  "uses of uninitialised values: $(grep -c 'uninitialised' "$report" || true)"
# Error and leak records whose stack passes through the project's sources
# (the virtual cable runs outside valgrind): the record's first line, the
# frame just outside our code, and our innermost frame.
awk -v root="$PWD/" '
  function flush() {
    if (head != "" && ours != "") { printf "%s\n    %s\n    %s\n", head, lib, ours; n++ }
    head = ""; lib = ""; ours = ""; prev = ""
  }
  /^==[0-9]+== $/ { flush(); next }
  {
    sub(/^==[0-9]+== +/, "")
    if (head == "") { head = $0; next }
    if (ours == "" && index($0, root)) { ours = $0; lib = prev }
    prev = $0
  }
  END { flush(); print "records through our sources: " n + 0 }
' "$report" | sed "s|$PWD/||g"
echo "full report: $report"
