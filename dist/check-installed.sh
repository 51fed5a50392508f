#!/usr/bin/env bash
# Runs the installed program from its installed files only: --version,
# --help, then the demo offscreen until its window shows a connected cable,
# and ends it as a logout would (SIGTERM); the demo's cable must go with it.
set -euo pipefail
prefix="${1:-/usr}"
bin="$prefix/bin/valvora"
expected="$(sed -n 's/^project(Valvora VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")"

version="$("$bin" --version)"
[ "$version" = "valvora $expected" ] || { echo "--version said '$version', not 'valvora $expected'" >&2; exit 1; }
"$bin" --help | grep -q -- '--demo' || { echo "--help does not list --demo" >&2; exit 1; }
rc=0
"$bin" --no-such-option 2>/dev/null || rc=$?
[ "$rc" -eq 2 ] || { echo "an unknown option ended with $rc, not 2" >&2; exit 1; }

home="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
log="$home/demo.log"
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  QT_LOGGING_RULES="valvora.demo.info=true" "$bin" --demo >"$log" 2>&1 &
pid=$!
for _ in $(seq 600); do
  grep -q 'status: Device connected' "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q 'status: Device connected' "$log" || { echo "the demo never showed a connected cable:" >&2; cat "$log" >&2; exit 1; }
link="$(sed -n 's/^valvora: demo cable on \([^ ]*\) .*/\1/p' "$log")"
[ -e "$link" ] || { echo "no demo cable link at '$link'" >&2; exit 1; }

kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || { echo "the demo ended with $rc after SIGTERM:" >&2; cat "$log" >&2; exit 1; }
[ ! -e "$link" ] || { echo "the demo's cable outlived the program" >&2; exit 1; }
echo "installed valvora: --version, --help and the demo work ($(grep -o 'Device connected.*' "$log"))"
