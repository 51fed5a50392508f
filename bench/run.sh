#!/usr/bin/env bash
# Builds the benchmarks, installs the public tools they use, runs them all and
# prints one table: every figure beside its bound or its peer. Benchmarks
# never fail on a slow machine; they print what they measured.
#
#   bench/run.sh                 full run: 10 minutes connected on Live Data
#   bench/run.sh --minutes N     N minutes instead
#   bench/run.sh --quick         a short run (1 minute, fewer repetitions)
#
# Raw outputs go to build-bench/bench-results/<date>/; the table is also
# written there as table.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

minutes=10
quick=0
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1; minutes=1 ;;
    --minutes) minutes="$2"; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

# --- what the benchmarks need -----------------------------------------------
tools/deps.sh
packages=(hyperfine cutecom linux-perf xvfb x11-utils xdotool time libx11-dev imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- build (Release, a directory of its own, only what is measured) -----------
build=$root/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVALVORA_TESTS=OFF >/dev/null
cmake --build "$build" --target benchmarks valvora valvora-cable -j"$(nproc)" >/dev/null
bench=$build/bench

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date '+%Y-%m-%d %H:%M %Z')
out=$build/bench-results/$(date +%Y-%m-%d_%H%M)
mkdir -p "$out"
echo "Raw outputs: $out"

# --- a display of our own -------------------------------------------------------
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
display=":$(head -1 "$out/display")"

if [ $quick -eq 1 ]; then
  repetitions=7; update_runs=1; startup_runs=3; cpu_s=15; live_s=15; hf_runs=5
else
  repetitions=31; update_runs=3; startup_runs=7; cpu_s=60; live_s=60; hf_runs=10
fi

# --- 1. the frame cutter ----------------------------------------------------------
echo "1/4 frame cutter (median of $repetitions repetitions)"
"$bench/bench_framecutter" --repetitions $repetitions >"$out/framecutter.txt"

# --- 2. firmware update through the window ------------------------------------------
echo "2/4 firmware update of 128 KiB at 57600 baud ($update_runs runs, about a minute each)"
QT_QPA_PLATFORM=offscreen VALVORA_BINARY_DIR=$build \
  /usr/bin/time -v -o "$out/update-time.txt" \
  "$bench/bench_update" --runs $update_runs >"$out/update.txt" 2>"$out/update.log"

# --- fast sampling with the chart closed and open, on the display ------------------------
echo "sampling: $live_s s with the chart closed, $live_s s open, the plate driven"
DISPLAY=$display VALVORA_BINARY_DIR=$build \
  "$bench/bench_sampling" --seconds $live_s >"$out/sampling.txt" 2>"$out/sampling.log"

# --- 3 and 4. start-up, memory, CPU, the live cycle, beside CuteCom -------------------
echo "3-4/4 start-up, memory, CPU and live cycle ($minutes min on Live Data), CuteCom beside"
DISPLAY=$display "$bench/bench_footprint" \
  --valvora "$build/valvora" --cable "$build/sim/valvora-cable" \
  --preload "$bench/ptymodemlines.so" --dir "$out/footprint" \
  --runs $startup_runs --soak-seconds $((minutes * 60)) \
  --cpu-seconds $cpu_s --live-seconds $live_s >"$out/footprint.txt" 2>"$out/footprint.log" ||
  { cat "$out/footprint.log" >&2; exit 1; }

# The same start-ups once more through hyperfine: launch to window mapped and
# the program ended, the small helper included.
ccHome=$out/footprint/cutecom-home
DISPLAY=$display hyperfine -N -w 1 -r $hf_runs --export-csv "$out/hyperfine.csv" \
  -n valvora "$bench/bench_footprint --until-mapped env VALVORA_PORTS=$out/none $build/valvora" \
  -n cutecom "$bench/bench_footprint --until-mapped env HOME=$ccHome XDG_CONFIG_HOME=$ccHome/.config cutecom" \
  >"$out/hyperfine.txt" 2>&1

# --- the table ---------------------------------------------------------------------------
{
  cat "$out/framecutter.txt" "$out/update.txt" "$out/footprint.txt" "$out/sampling.txt"
  # command,mean,stddev,... in seconds
  awk -F, 'NR > 1 {printf "hyperfine_%s_mean_ms=%.1f\nhyperfine_%s_sd_ms=%.1f\n", $1, $2 * 1000, $1, $3 * 1000}' "$out/hyperfine.csv"
} >"$out/figures.txt"

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
{
  echo "## Run started $started ($minutes min on Live Data)"
  echo ""
  hv=$(lscpu | sed -n 's/^Hypervisor vendor: *//p' | head -1)
  echo "- Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores," \
       "${hv:+virtual machine ($hv), }$(free -g | awk '/^Mem:/ {print $2}') GiB memory"
  echo "- Kernel $(uname -r), Debian $(cat /etc/debian_version 2>/dev/null || echo '?'), Qt $(pkg-config --modversion Qt5Core), CuteCom $(dpkg-query -W -f='${Version}' cutecom)"
  echo "- Load average (1, 5, 15 min) before the run: $load_before; after: $load_after"
  echo ""
  "$root/bench/table.sh" "$out/figures.txt" "$minutes"
} | tee "$out/table.md"
