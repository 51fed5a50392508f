#!/usr/bin/env bash
# Installs what is missing, builds, and starts Valvora.
#   ./run.sh              the demo: with the virtual interface cable, no hardware
#   ./run.sh --hardware   with the system's serial ports only (a real cable)
set -euo pipefail
cd "$(dirname "$0")"

hardware=0
if [ "${1:-}" = "--hardware" ]; then
  hardware=1
  shift
fi

tools/deps.sh
# A build folder keeps its own configuration (./test.sh makes the packaged
# one there); a new one gets an optimized build with debug information.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc)" --target valvora valvora-cable

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY is not set); to run it on a virtual display: sudo apt-get install xvfb && xvfb-run -a ./run.sh" >&2
  exit 1
fi

if [ "$hardware" -eq 1 ]; then
  unset VALVORA_PORTS
  exec build/valvora "$@"
fi
# The demo runs the virtual cable (build/sim/valvora-cable) on a private
# pseudo-terminal; its card is ~/.local/share/valvora/virtual-sd.
exec build/valvora --demo "$@"
