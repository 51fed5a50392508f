#!/usr/bin/env bash
# The throttle test on a sound module, N times (default 20) in a row, beside
# `stress-ng --cpu 2` so that the program has to share the machine: prints
# each run's verdict and largest sweep jump, then the jumps' spread against
# the limit. A figure, not a test: a busy machine may make it worse, never
# fails it.
#   bench/throttle_spread.sh [runs] [--no-stress]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=20
stress=1
for arg in "$@"; do
  case "$arg" in
    --no-stress) stress=0 ;;
    *[!0-9]*|'') echo "usage: $0 [runs] [--no-stress]" >&2; exit 2 ;;
    *) runs="$arg" ;;
  esac
done
build="${VALVORA_BUILD:-build}"

cmake --build "$build" --target valvora valvora-cable >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/sim/valvora-cable" --link "$work/cable" >"$work/cable.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  grep -q 'ready on' "$work/cable.log" && break
  sleep 0.1
done
grep -q 'ready on' "$work/cable.log" || { cat "$work/cable.log" >&2; exit 1; }

if [ "$stress" = 1 ]; then
  command -v stress-ng >/dev/null || { echo "stress-ng is not installed" >&2; exit 1; }
  stress-ng --cpu 2 --quiet &
  pids+=($!)
fi

limit=""
jumps=()
for n in $(seq "$runs"); do
  out="$work/run$n.txt"
  set +e
  env -u DISPLAY -u VALVORA_PORTS QT_QPA_PLATFORM=offscreen "$build/valvora" --throttle-test \
    --report "$work/run$n.pdf" --port "$work/cable" >"$out" 2>"$work/run$n.err"
  status=$?
  set -e
  sweep=$(grep '^Smooth sweep:' "$out" || true)
  jump=$(sed -n 's/.*largest jump \([0-9.]*\) deg.*/\1/p' <<<"$sweep")
  [ -n "$limit" ] || limit=$(sed -n 's/.*(limit jump up to \([0-9.]*\) deg.*/\1/p' <<<"$sweep")
  verdict=$(sed -n 's/^verdict: //p' "$out")
  printf 'run %2d: %-10s exit %d, %s\n' "$n" "${verdict:-?}" "$status" "${sweep#Smooth sweep: }"
  [ -z "$jump" ] || jumps+=("$jump")
done

if [ "${#jumps[@]}" -eq 0 ]; then
  echo "no run judged the sweep"
  exit 1
fi
printf '%s\n' "${jumps[@]}" | sort -n | awk -v limit="${limit:-?}" -v runs="$runs" \
  -v stress="$([ "$stress" = 1 ] && echo 'beside stress-ng --cpu 2' || echo 'without stress-ng')" '
  { v[NR] = $1 }
  END {
    median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "largest sweep jump over %d of %d runs %s: %.2f to %.2f deg (median %.2f), limit %s deg\n",
      NR, runs, stress, v[1], v[NR], median, limit
  }'
