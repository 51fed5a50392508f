#!/usr/bin/env bash
# Installs what is missing, builds, and starts Valvora.
#   ./run.sh              with the virtual interface cable (no hardware needed)
#   ./run.sh --hardware   with the system's serial ports only (a real cable)
set -euo pipefail
cd "$(dirname "$0")"

hardware=0
if [ "${1:-}" = "--hardware" ]; then
  hardware=1
  shift
fi

tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target valvora valvora-cable

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY is not set); to run it on a virtual display: sudo apt-get install xvfb && xvfb-run -a ./run.sh" >&2
  exit 1
fi

if [ "$hardware" -eq 1 ]; then
  unset VALVORA_PORTS
  exec build/valvora "$@"
fi

link="${XDG_RUNTIME_DIR:-/tmp/valvora-$(id -u)}/valvora/run-cable0"
mkdir -p "$(dirname "$link")"
log="$(dirname "$link")/cable.log"
# The virtual card keeps its image files between runs, like a real one.
sd="${XDG_DATA_HOME:-$HOME/.local/share}/valvora/virtual-sd"
mkdir -p "$sd"
build/sim/valvora-cable --link "$link" --sd "$sd" --samples >"$log" 2>&1 &
cable=$!
trap 'kill "$cable" 2>/dev/null; wait "$cable" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q "ready on" "$log" 2>/dev/null && break
  kill -0 "$cable" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
echo "Virtual interface cable on $link (control socket $link.ctl)"
VALVORA_PORTS="$link" build/valvora "$@"
