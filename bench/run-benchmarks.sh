#!/usr/bin/env bash
# Pelnix benchmarks, each beside its floor, in one run:
#   bench/run-benchmarks.sh BUILD_DIR     (a build configured with -DPELNIX_BUILD_BENCH=ON)
# Start-up of a returning user to the first painted main window and its peak memory against a bare
# Qt main window, on an X display (a private Xvfb; offscreen where there is none); the Google
# Benchmark suite (engine, graphs, the report preview opened from the window); the report exported
# to PDF against two blank QPdfWriter pages; summary -o's peak memory at 30, 200 and 1,000
# projects; pelnix-cli estimate over 1,000 project files; analyze against estimate, and summary's
# table, CSV and JSON against analyze, over the same files. Times are medians: a program and its
# floor are run in turn, wall and CPU time; the other figures by hyperfine when installed. Each
# figure with an aim says "met" or "NOT met" beside it.
# RUNS (default 10) sets the number of timed runs per figure.
set -euo pipefail
if [[ $# -lt 1 || ! -d "$1" ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-10}
work=$(mktemp -d)
xvfb_pid=
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

pelnix="$build/src/app/pelnix"
cli="$build/src/app/pelnix-cli"
floor_window="$build/bench/floor_mainwindow"
floor_pdf="$build/bench/floor_pdf"
probe="$build/bench/libpelnix_startup_probe.so"
gbench="$build/bench/pelnix_bench"
example="$here/examples/fan-example.PXF"

# Headless, with a private home whose settings are a returning user's: the introduction seen and
# the welcome screen off, so the start-up ends at the main window as a returning user sees it.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/VENDRAM" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[SETUP]\nPROGRAM\\L6=0\nPRG\\RS=0\n' > "$XDG_CONFIG_HOME/VENDRAM/PELNIX.conf"

# A private X server for the start-up, as a desktop user starts the program (Qt then reads the
# desktop's icon theme); offscreen where Xvfb is not installed. START_QPA=offscreen forces it.
start_display() {
  if [[ "${START_QPA:-}" != offscreen ]] && command -v Xvfb >/dev/null 2>&1; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    local i
    for ((i = 0; i < 50; i++)); do
      [[ -s "$work/display" ]] && break
      sleep 0.1
    done
    if [[ -s "$work/display" ]]; then
      echo ":$(head -1 "$work/display")"
      return
    fi
  fi
  echo ""
}
display=$(start_display)

have() { command -v "$1" >/dev/null 2>&1; }

# median_ms CMD… — median wall time of RUNS runs, in milliseconds, output discarded.
median_ms() {
  if have hyperfine; then
    hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/h.json" -- "$(printf '%q ' "$@")" >/dev/null 2>&1 || return 1
    python3 -c 'import json,sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"]*1000))' "$work/h.json"
  else
    local times=() t0 t1 i
    "$@" >/dev/null 2>&1 || return 1
    for ((i = 0; i < runs; i++)); do
      t0=$(date +%s%N); "$@" >/dev/null 2>&1 || return 1; t1=$(date +%s%N)
      times+=($(( (t1 - t0) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m = NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2; printf "%.1f\n", m/1000}'
  fi
}

# peak_kib CMD… — largest resident set of one run (GNU time), median of three.
peak_kib() {
  local peaks=() i
  for i in 1 2 3; do
    /usr/bin/time -f '%M' -o "$work/t" "$@" >/dev/null 2>&1 || return 1
    peaks+=("$(tail -1 "$work/t")")
  done
  printf '%s\n' "${peaks[@]}" | sort -n | sed -n 2p
}

# paired A B — RUNS runs of the commands in the arrays named A and B, taken in turn after a warm-up
# run of each, so a change of load on the shared cores falls on both alike. Prints the median wall
# time and the median CPU time (user + system) of each, in milliseconds: "A_wall A_cpu B_wall B_cpu".
paired() {
  local -n first=$1 second=$2
  local TIMEFORMAT='%3R %3U %3S' i
  { "${first[@]}" && "${second[@]}"; } >/dev/null 2>&1 || return 1
  : >"$work/first"
  : >"$work/second"
  for ((i = 0; i < runs; i++)); do
    { time "${first[@]}" >/dev/null 2>&1; } 2>>"$work/first" || return 1
    { time "${second[@]}" >/dev/null 2>&1; } 2>>"$work/second" || return 1
  done
  echo "$(medians "$work/first") $(medians "$work/second")"
}
median_of() { sort -n | awk '{a[NR]=$1} END {m = NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }
medians() { echo "$(awk '{print $1 * 1000}' "$1" | median_of) $(awk '{print ($2 + $3) * 1000}' "$1" | median_of)"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f×", a / b; else print "-" }'; }
row() { printf '  %-34s %12s %14s\n' "$@"; }
row4() { printf '  %-34s %12s %10s %14s\n' "$@"; }
missing() { printf '  %-34s %s\n' "$1" "not available yet${2:+ ($2)}"; }

# verdict A B AIM — "met" when A/B is within AIM, "NOT met" otherwise, nothing without figures.
verdict() {
  awk -v a="$1" -v b="$2" -v aim="$3" 'BEGIN { if (a + 0 > 0 && b + 0 > 0 && aim != "") print (a / b <= aim + 0 ? "met" : "NOT met") }'
}

# beside_floor FLOOR_LABEL FLOOR_CMD LABEL CMD RATIO_LABEL [TIME_AIM [MEMORY_AIM]] — the rows of a
# program (array named CMD) beside its floor (array named FLOOR_CMD) and their ratios: wall, CPU
# and peak memory, each ratio followed by whether it is within its aim.
beside_floor() {
  local -n floor_run=$2 program_run=$4
  local time_aim=${6:-} memory_aim=${7:-}
  local f_ms f_cpu p_ms p_cpu f_kib p_kib
  if ! read -r f_ms f_cpu p_ms p_cpu < <(paired "$2" "$4") || [[ -z "$p_cpu" ]]; then
    missing "$3" "a run failed"
    return
  fi
  f_kib=$(peak_kib "${floor_run[@]}") || f_kib=fail
  p_kib=$(peak_kib "${program_run[@]}") || p_kib=fail
  row4 "$1" "$f_ms" "$f_cpu" "$f_kib"
  row4 "$3" "$p_ms" "$p_cpu" "$p_kib"
  row4 "$5" "$(ratio "$p_ms" "$f_ms")" "$(ratio "$p_cpu" "$f_cpu")" "$(ratio "$p_kib" "$f_kib")"
  [[ -n "$time_aim" ]] \
    && row4 "aim ${time_aim}×${memory_aim:+, memory ${memory_aim}×}" "$(verdict "$p_ms" "$f_ms" "$time_aim")" \
      "$(verdict "$p_cpu" "$f_cpu" "$time_aim")" "$(verdict "$p_kib" "$f_kib" "$memory_aim")"
  return 0
}

echo "Pelnix benchmarks — $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, QPA $QT_QPA_PLATFORM, $runs runs per figure"
echo "hyperfine: $(have hyperfine && hyperfine --version || echo 'not installed, median of repeated runs')"
echo

if [[ -n "$display" ]]; then
  start_env=(env DISPLAY="$display" QT_QPA_PLATFORM=xcb)
  start_where="X display (Xvfb $display)"
else
  start_env=(env QT_QPA_PLATFORM=offscreen)
  start_where="offscreen (no Xvfb)"
fi
echo "Start-up of a returning user to the first painted main window, $start_where"
echo "(aim: 1.25× the floor or less in wall and CPU time, memory 1.2×; runs taken in turn with the floor)"
row4 "" "median ms" "CPU ms" "peak KiB"
floor_cmd=("${start_env[@]}" PELNIX_STARTUP_PROBE=1 "$floor_window")
# The preloaded probe ends the program where its event loop first waits after the main window was painted.
app_cmd=("${start_env[@]}" LD_PRELOAD="$probe" PELNIX_STARTUP_PROBE=1 "$pelnix")
if [[ ! -x "$floor_window" ]]; then
  missing "floor (bare QMainWindow)" "build floor_mainwindow"
elif [[ ! -x "$pelnix" ]]; then
  missing "pelnix" "build the pelnix target"
elif ! timeout 60 "${app_cmd[@]}" >/dev/null 2>&1; then
  missing "pelnix" "it did not reach an idle main window within 60 s"
else
  beside_floor "floor (bare QMainWindow)" floor_cmd "pelnix" app_cmd "pelnix / floor" 1.25 1.2
fi
echo

echo "Google Benchmark (engine, graphs)"
if [[ -x "$gbench" ]]; then
  # Repeated cases show their median only.
  "$gbench" --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true 2>&1 \
    | grep -Ev '_(mean|stddev|cv) |propagateSizeHints' | sed 's/^/  /'
else
  missing "pelnix_bench" "build with -DPELNIX_BUILD_BENCH=ON"
fi
echo

echo "Report: prepare and export to PDF with its three graph pictures (runs taken in turn with the floor)"
row4 "" "median ms" "CPU ms" "peak KiB"
floor_cmd=("$floor_pdf" "$work/floor.pdf")
report_cmd=("$cli" report "$example" -o "$work/report.pdf" --format pdf --answer ok)
if [[ ! -x "$floor_pdf" ]]; then
  missing "floor (QPdfWriter, 2 blank pages)" "build floor_pdf"
elif ! [[ -x "$cli" ]] || ! "$cli" --help 2>&1 | grep -qw report; then
  missing "pelnix-cli report --format pdf"
elif ! "${report_cmd[@]}" >/dev/null 2>&1 || ! [[ -s "$work/report.pdf" ]]; then
  missing "pelnix-cli report --format pdf" "the command failed"
else
  beside_floor "floor (QPdfWriter, 2 blank pages)" floor_cmd "pelnix-cli report --format pdf" report_cmd "report / floor" 2.5
fi
echo

echo "Report preview opened from the window's report page to its first paint, against a whole"
echo "pelnix-cli report run of the same project (aim: 1.3× its CPU time or less)"
if [[ -x "$gbench" && -x "$cli" ]]; then
  # CPU time of one opening (Google Benchmark, the median of three repetitions of five openings).
  preview_cpu=$("$gbench" --benchmark_filter=BM_ReportPreviewOpen --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
    | awk -F, '/_median/ { printf "%.1f", $4 }') || preview_cpu=
  report_cpu=$(TIMEFORMAT='%3U %3S'; for ((i = 0; i < runs; i++)); do
      { time "${report_cmd[@]}" >/dev/null 2>&1; } 2>&1 | awk '{ print ($1 + $2) * 1000 }'
    done | median_of)
  row "" "CPU ms" "ratio"
  row "pelnix-cli report (whole run)" "$report_cpu" ""
  row "preview opened" "${preview_cpu:-fail}" "$(ratio "$preview_cpu" "$report_cpu") $(verdict "$preview_cpu" "$report_cpu" 1.3)"
else
  missing "report preview" "build pelnix_bench and pelnix-cli"
fi
echo

echo "pelnix-cli summary -o portfolio.pdf: peak memory by number of projects (aim: 1,000 within 1.3× of 30)"
if [[ -x "$cli" ]] && "$cli" --help 2>&1 | grep -qw summary; then
  mkdir -p "$work/portfolio"
  for i in $(seq 1 1000); do
    sed "s/^P005=A1-05=[^;]*;/P005=A1-05=$(( 1 + i % 500 )).0;/" "$example" > "$work/portfolio/project-$i.PXF"
  done
  row4 "" "wall s" "CPU s" "peak KiB"
  declare -A summary_kib
  for n in 30 200 1000; do
    files=()
    for ((i = 1; i <= n; i++)); do files+=("$work/portfolio/project-$i.PXF"); done
    if /usr/bin/time -f '%e %U %S %M' -o "$work/t" "$cli" summary -o "$work/portfolio.pdf" "${files[@]}" >/dev/null 2>&1; then
      read -r s_wall s_user s_sys s_kib < <(tail -1 "$work/t")
      summary_kib[$n]=$s_kib
      row4 "$n projects" "$s_wall" "$(awk -v u="$s_user" -v s="$s_sys" 'BEGIN { printf "%.2f", u + s }')" "$s_kib"
    else
      missing "$n projects" "the command failed"
    fi
  done
  row4 "1,000 / 30" "" "" "$(ratio "${summary_kib[1000]:-}" "${summary_kib[30]:-}") $(verdict "${summary_kib[1000]:-}" "${summary_kib[30]:-}" 1.3)"
else
  missing "pelnix-cli summary" "build the pelnix-cli target"
fi
echo

echo "pelnix-cli estimate over 1,000 project files"
if [[ -x "$cli" ]]; then
  mkdir -p "$work/projects"
  # Each file its own motor size, so no two estimations are the same.
  for i in $(seq 1 1000); do
    sed "s/^P005=A1-05=[^;]*;/P005=A1-05=$(( 1 + i % 500 )).0;/" "$example" > "$work/projects/project-$i.PXF"
  done
  one_ms=$(median_ms "$cli" estimate "$work/projects/project-1.PXF") || one_ms=fail
  all_ms=$(median_ms "$cli" estimate "$work"/projects/*.PXF) || all_ms=fail
  all_kib=$(peak_kib "$cli" estimate "$work"/projects/*.PXF) || all_kib=fail
  row "" "median ms" "peak KiB"
  row "1 file (start-up and one estimate)" "$one_ms" ""
  row "1,000 files" "$all_ms" "$all_kib"
  row "per file beyond the first" "$(awk -v a="$all_ms" -v b="$one_ms" 'BEGIN { printf "%.3f", (a - b) / 999 }')" ""
else
  missing "pelnix-cli estimate" "build the pelnix-cli target"
fi
echo

echo "pelnix-cli analyze against estimate (aim: analyze 3× estimate or less)"
if [[ -x "$cli" ]] && "$cli" --help 2>&1 | grep -qw analyze; then
  row "" "median ms" "analyze/estimate"
  e_one=$(median_ms "$cli" estimate "$example") || e_one=fail
  a_one=$(median_ms "$cli" analyze --json "$example") || a_one=fail
  row "1 file: estimate" "$e_one" ""
  row "1 file: analyze --json" "$a_one" "$(ratio "$a_one" "$e_one")"
  if [[ -d "$work/projects" ]]; then
    e_all=$(median_ms "$cli" estimate --json "$work"/projects/*.PXF) || e_all=fail
    a_all=$(median_ms "$cli" analyze --json "$work"/projects/*.PXF) || a_all=fail
    row "1,000 files: estimate --json" "$e_all" ""
    row "1,000 files: analyze --json" "$a_all" "$(ratio "$a_all" "$e_all") $(verdict "$a_all" "$e_all" 3)"
  fi
else
  missing "pelnix-cli analyze" "build the pelnix-cli target"
fi
echo

echo "pelnix-cli summary (table, CSV, JSON) against analyze --json over the same 1,000 files"
echo "(aim: 1.5× analyze or less per file; runs taken in turn with analyze; summary runs on every core, so"
echo "its CPU time is the fair figure)"
if [[ -x "$cli" && -d "$work/projects" ]] && "$cli" --help 2>&1 | grep -qw summary; then
  row4 "" "median ms" "CPU ms" ""
  analyze_cmd=("$cli" analyze --json "$work"/projects/*.PXF)
  for form in "" --csv --json; do
    summary_cmd=("$cli" summary $form "$work"/projects/*.PXF)
    label="summary${form:+ $form}"
    if ! read -r a_ms a_cpu s_ms s_cpu < <(paired analyze_cmd summary_cmd) || [[ -z "$s_cpu" ]]; then
      missing "$label" "a run failed"
      continue
    fi
    row4 "analyze --json" "$a_ms" "$a_cpu" ""
    row4 "$label" "$s_ms" "$s_cpu" ""
    row4 "$label / analyze, aim 1.5×" "$(ratio "$s_ms" "$a_ms") $(verdict "$s_ms" "$a_ms" 1.5)" \
      "$(ratio "$s_cpu" "$a_cpu") $(verdict "$s_cpu" "$a_cpu" 1.5)" ""
  done
else
  missing "pelnix-cli summary" "build the pelnix-cli target"
fi
echo

# A year of one-minute trend rows read, binned and fitted, beside wc -l; memory for 1 and 8 years.
if [[ -x "$cli" ]] && "$cli" --help 2>&1 | grep -qw trend; then
  RUNS=$runs "$here/bench/trend-benchmark.sh" "$build" | sed 's/^/  /'
else
  missing "pelnix-cli trend" "build the pelnix-cli target"
fi
