#!/usr/bin/env bash
# Turns the key=value figures of one bench/run.sh run into the Markdown table
# of bench/RESULTS.md: each figure beside its bound or its peer.
#   bench/table.sh FIGURES_FILE MINUTES
set -euo pipefail
figures=$1
minutes=${2:-10}

awk -F= -v minutes="$minutes" '
{ f[$1] = $2 }
function v(k) { return (k in f) ? f[k] + 0 : -1 }
function has(k) { return (k in f) && f[k] != "nan" }
function ms(k) { return has(k) ? sprintf("%.0f ms", v(k)) : "n/a" }
function s(x) { return sprintf("%.2f s", x / 1000) }
function mib(k) { return has(k) ? sprintf("%.1f MiB", v(k) / 1024) : "n/a" }
function pct(k) { return has(k) ? sprintf("%.2f %%", v(k)) : "n/a" }
function row(a, b, c, d) { printf "| %s | %s | %s | %s |\n", a, b, c, d }
END {
  print "### 1. Firmware update, " v("update_file_bytes") " bytes (" v("update_blocks") " blocks), virtual cable at 57600 baud"
  print ""
  row("Figure", "Measured", "Bound", "Measured / bound")
  row("---", "---", "---", "---")
  row("Update press to \"Update Successful !\" (median of " v("update_runs") ")",
      s(v("update_wall_median_ms")) " (" s(v("update_wall_min_ms")) " to " s(v("update_wall_max_ms")) ")",
      "line-rate bound " s(v("update_line_bound_ms")),
      sprintf("%.3f (goal at most 1.10)", v("update_wall_median_ms") / v("update_line_bound_ms")))
  row("Design floor: the line plus the ticks before the first block", "",
      s(v("update_floor_ms")),
      sprintf("floor / line bound = %.3f", v("update_floor_ms") / v("update_line_bound_ms")))
  row("Press to first block tick (next 100 ms tick, then one more)", ms("update_start_ms"),
      sprintf("%.0f ms (50 ms of it the mean wait for a 100 ms tick)", v("update_floor_start_ms")), "")
  row("Block period on the wire, median / p95 (last run)",
      sprintf("%.1f / %.1f ms (mean %.2f)", v("update_block_period_median_ms"), v("update_block_period_p95_ms"), v("update_block_period_mean_ms")),
      sprintf("%.2f ms on the wire", v("update_wire_block_ms")),
      sprintf("%.3f", v("update_block_period_mean_ms") / v("update_floor_block_ms")))
  row("Transfer timer tick, median / mean / p95 / max",
      sprintf("%.2f / %.2f / %.2f / %.1f ms", v("update_tick_median_ms"), v("update_tick_mean_ms"), v("update_tick_p95_ms"), v("update_tick_max_ms")),
      "5 ms", sprintf("%.3f", v("update_tick_mean_ms") / 5))
  row("Transfer ticks per block (ticks no longer move blocks)", sprintf("%.2f", v("update_ticks_per_block")), "", "")
  row("Cable round trip of a block from a bare port, median / p95 / max",
      sprintf("%.2f / %.2f / %.2f ms", v("update_roundtrip_median_ms"), v("update_roundtrip_p95_ms"), v("update_roundtrip_max_ms")),
      sprintf("%.2f ms on the wire", v("update_wire_block_ms")),
      sprintf("%.3f", v("update_roundtrip_median_ms") / v("update_wire_block_ms")))
  print ""

  print "### 2. Frame cutter, mixed stream (good frames, noise, bad checksums)"
  print ""
  print "CPU time of the cutting thread, median of " v("cutter_repetitions") " repetitions (wall time in brackets)."
  print ""
  line = 5760
  r8 = 8e6 / (v("cutter_reads_8000000_cpu_ms") / 1000)
  b1 = 1e6 / (v("cutter_burst_1000000_cpu_ms") / 1000)
  row("Figure", "Measured", "Bound", "Ratio")
  row("---", "---", "---", "---")
  row("Throughput, 8 MB fed as reads of 1 to 512 bytes", sprintf("%.0f MB/s", r8 / 1e6), "line rate 5760 B/s", sprintf("%.0f times the line rate", r8 / line))
  row("Throughput, 1 MB in one burst", sprintf("%.0f MB/s", b1 / 1e6), "line rate 5760 B/s", sprintf("%.0f times the line rate", b1 / line))
  row("Time, 1 MB burst / 100 KB burst",
      sprintf("%.3f / %.3f ms (%.3f / %.3f)", v("cutter_burst_1000000_cpu_ms"), v("cutter_burst_100000_cpu_ms"), v("cutter_burst_1000000_ms"), v("cutter_burst_100000_ms")),
      "10 (linear)",
      sprintf("%.1f (%.1f)", v("cutter_burst_1000000_cpu_ms") / v("cutter_burst_100000_cpu_ms"), v("cutter_burst_1000000_ms") / v("cutter_burst_100000_ms")))
  row("Time, 1 MB / 100 KB fed as reads",
      sprintf("%.3f / %.3f ms (%.3f / %.3f)", v("cutter_reads_1000000_cpu_ms"), v("cutter_reads_100000_cpu_ms"), v("cutter_reads_1000000_ms"), v("cutter_reads_100000_ms")),
      "10 (linear)",
      sprintf("%.1f (%.1f)", v("cutter_reads_1000000_cpu_ms") / v("cutter_reads_100000_cpu_ms"), v("cutter_reads_1000000_ms") / v("cutter_reads_100000_ms")))
  row("Time, 8 MB / 1 MB in one burst",
      sprintf("%.3f / %.3f ms", v("cutter_burst_8000000_cpu_ms"), v("cutter_burst_1000000_cpu_ms")), "8 (linear)",
      sprintf("%.1f", v("cutter_burst_8000000_cpu_ms") / v("cutter_burst_1000000_cpu_ms")))
  print ""

  print "### 3. Live cycle on the Live Data tab, ETM connected (cable request log)"
  print ""
  row("Interval between live-data requests", "Median / p95 / max", "Pass", "Samples (load average at the end)")
  row("---", "---", "---", "---")
  row("Other core kept busy by a spinning process",
      sprintf("%.0f / %.0f / %.0f ms", v("live_busy_median_ms"), v("live_busy_p95_ms"), v("live_busy_max_ms")), "150 ms",
      sprintf("%d (%.2f)", v("live_busy_count"), v("live_busy_loadavg")))
  row("Machine otherwise as it was",
      sprintf("%.0f / %.0f / %.0f ms", v("live_idle_median_ms"), v("live_idle_p95_ms"), v("live_idle_max_ms")), "150 ms",
      sprintf("%d (%.2f)", v("live_idle_count"), v("live_idle_loadavg")))
  print ""

  print "### 4. Footprint, beside CuteCom 0.51 on a pseudo-terminal (both under Xvfb)"
  print ""
  row("Figure", "Valvora", "CuteCom", "Note")
  row("---", "---", "---", "---")
  row("Launch to first window mapped, median of " v("startup_runs"),
      ms("valvora_startup_mapped_median_ms"),
      ms("cutecom_startup_mapped_median_ms") " (" ms("cutecom_startup_mapped_min_ms") " to " ms("cutecom_startup_mapped_max_ms") ")",
      "MapNotify of the process'"'"'s window")
  row("Launch to first probe frame on the wire, median of " v("startup_runs"),
      ms("valvora_startup_probe_median_ms") " (" ms("valvora_startup_probe_min_ms") " to " ms("valvora_startup_probe_max_ms") ")",
      "", "discovery probes on its second 100 ms tick")
  row("hyperfine: launch, window mapped, ended (mean ± sd)",
      sprintf("%.0f ± %.0f ms", v("hyperfine_valvora_mean_ms"), v("hyperfine_valvora_sd_ms")),
      sprintf("%.0f ± %.0f ms", v("hyperfine_cutecom_mean_ms"), v("hyperfine_cutecom_sd_ms")),
      "includes the helper and the ending")
  row("Resident memory after start (connected)", mib("valvora_rss_start_kib") " (anon " mib("valvora_anon_start_kib") ")",
      mib("cutecom_rss_start_kib") " (anon " mib("cutecom_anon_start_kib") ")", "VmRSS 5 s after connecting")
  row("Resident memory on entering Live Data", mib("valvora_rss_live_start_kib"), "", "")
  row(sprintf("Resident memory after %.1f min on Live Data (max in between)", v("valvora_live_minutes")),
      mib("valvora_rss_end_kib") " (" mib("valvora_rss_live_max_kib") "), anon " mib("valvora_anon_end_kib"), "",
      has("valvora_rss_end_kib") ? sprintf("%+.0f KiB since entering Live Data", v("valvora_rss_end_kib") - v("valvora_rss_live_start_kib")) : "")
  row("Peak resident memory (/usr/bin/time -v)", mib("valvora_maxrss_kib"), mib("cutecom_maxrss_kib"), "whole session")
  row("CPU, connected and idle (Info tab)", pct("valvora_idle_cpu_percent") " (perf " pct("valvora_idle_perf_cpu_percent") ")",
      pct("cutecom_idle_cpu_percent") " (perf " pct("cutecom_idle_perf_cpu_percent") ")", "of one core; goal under 1 %")
  row("CPU on the Live Data tab", pct("valvora_live_cpu_percent") " (perf " pct("valvora_live_perf_cpu_percent") ")", "", "150 ms pass, view refreshed")

  if (has("sampling_chart_open_samples_per_s")) {
    print ""
    print "### 5. Fast sampling, virtual cable at 57600 baud, the plate driven"
    print ""
    row("Figure", "Chart closed (sampling alone)", "Chart open", "Bound")
    row("---", "---", "---", "---")
    row("Samples a second (ratio to the line bound)",
        sprintf("%.1f (%.3f)", v("sampling_chart_closed_samples_per_s"), v("sampling_chart_closed_ratio_to_line_bound")),
        sprintf("%.1f (%.3f)", v("sampling_chart_open_samples_per_s"), v("sampling_chart_open_ratio_to_line_bound")),
        sprintf("%.0f a second on the line; goal at least 200", v("sampling_line_bound_per_s")))
    row("Gap between samples, median / p99 / max",
        sprintf("%.2f / %.2f / %.1f ms", v("sampling_chart_closed_gap_median_ms"), v("sampling_chart_closed_gap_p99_ms"), v("sampling_chart_closed_gap_max_ms")),
        sprintf("%.2f / %.2f / %.1f ms", v("sampling_chart_open_gap_median_ms"), v("sampling_chart_open_gap_p99_ms"), v("sampling_chart_open_gap_max_ms")),
        "4.17 ms on the line")
    row("CPU of the program, one core", pct("sampling_chart_closed_cpu_percent"), pct("sampling_chart_open_cpu_percent"), "goal under 10 % with the chart open")
  }
}' "$figures"
