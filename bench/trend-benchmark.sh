#!/usr/bin/env bash
# pelnix-cli trend over a year of one-minute rows (525,600 lines) read, binned and fitted, beside
# `wc -l` on the same file, and its peak memory for one year and for eight years of rows, in time
# order and with the days shuffled (sorted through temporary files): memory must not grow with the
# file. Only the pelnix-cli target is needed.
#   bench/trend-benchmark.sh BUILD_DIR      RUNS (default 10) timed runs per figure
set -euo pipefail
if [[ $# -lt 1 || ! -x "$1/src/app/pelnix-cli" ]]; then
  echo "usage: $0 BUILD_DIR (with pelnix-cli built)" >&2
  exit 2
fi
cli=$(cd "$1" && pwd)/src/app/pelnix-cli
runs=${RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config"

# A drive's day: off at night, speed and power along a smooth curve with some ripple.
python3 - "$work/year.csv" <<'PY'
import datetime, math, sys
start = datetime.datetime(2025, 1, 1)
with open(sys.argv[1], "w") as f:
    f.write("time,speed,kw\n")
    for i in range(525600):
        t = start + datetime.timedelta(minutes=i)
        h = t.hour + t.minute / 60
        speed = 0.0 if h < 5 else 55 + 35 * math.sin((h - 5) / 19 * math.pi) + 3 * math.sin(i * 0.37)
        kw = 0.0 if speed == 0 else 1.5 + 38 * (speed / 100) ** 3 + 0.4 * math.sin(i * 1.3)
        f.write(f"{t:%Y-%m-%d %H:%M},{speed:.2f},{kw:.3f}\n")
PY
# Eight years: the same rows with the year moved on.
{
  cat "$work/year.csv"
  for year in 2026 2027 2029 2030 2031 2033 2034; do tail -n +2 "$work/year.csv" | sed "s/^2025-/$year-/"; done
} > "$work/years.csv"

# The eight years with their days in a shuffled order (each day's rows still in order).
python3 - "$work/years.csv" "$work/shuffled.csv" <<'PY'
import random, sys
with open(sys.argv[1]) as f:
    header = f.readline()
    days, order = {}, []
    for line in f:
        day = line[:10]
        if day not in days:
            days[day] = []
            order.append(day)
        days[day].append(line)
random.Random(8).shuffle(order)
with open(sys.argv[2], "w") as f:
    f.write(header)
    for day in order:
        f.writelines(days[day])
PY

median_of() { sort -n | awk '{a[NR]=$1} END {m = NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }
# times LABEL CMD… — median wall and CPU milliseconds of RUNS runs after a warm-up run.
times() {
  local TIMEFORMAT='%3R %3U %3S' i
  : >"$work/t"
  "$@" >/dev/null 2>&1 || return 1
  for ((i = 0; i < runs; i++)); do { time "$@" >/dev/null 2>&1; } 2>>"$work/t" || return 1; done
  echo "$(awk '{print $1 * 1000}' "$work/t" | median_of) $(awk '{print ($2 + $3) * 1000}' "$work/t" | median_of)"
}
peak_kib() { /usr/bin/time -f '%M' -o "$work/m" "$@" >/dev/null 2>&1 && tail -1 "$work/m"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.1f×", a / b; else print "-" }'; }
row() { printf '  %-44s %10s %10s %10s\n' "$@"; }

lines=$(wc -l < "$work/year.csv")
echo "pelnix-cli trend: a year of one-minute rows ($lines lines, $(( $(stat -c %s "$work/year.csv") / 1024 )) KiB), $runs runs, $(nproc) cores"
row "" "wall ms" "CPU ms" "peak KiB"
read -r wc_ms wc_cpu < <(times wc -l "$work/year.csv")
read -r v_ms v_cpu < <(times "$cli" --version)
read -r t_ms t_cpu < <(times "$cli" trend "$work/year.csv" --speed 2 --power 3)
read -r j_ms j_cpu < <(times "$cli" trend "$work/year.csv" --speed 2 --power 3 --json)
row "wc -l" "$wc_ms" "$wc_cpu" "$(peak_kib wc -l "$work/year.csv")"
row "pelnix-cli --version (start-up alone)" "$v_ms" "$v_cpu" "$(peak_kib "$cli" --version)"
row "pelnix-cli trend --speed --power" "$t_ms" "$t_cpu" "$(peak_kib "$cli" trend "$work/year.csv" --speed 2 --power 3)"
row "pelnix-cli trend --json" "$j_ms" "$j_cpu" ""
row "trend / wc -l" "$(ratio "$t_ms" "$wc_ms")" "$(ratio "$t_cpu" "$wc_cpu")" ""
row "trend beyond start-up / wc -l" "$(ratio "$(awk -v a="$t_ms" -v b="$v_ms" 'BEGIN{print a-b}')" "$wc_ms")" \
  "$(ratio "$(awk -v a="$t_cpu" -v b="$v_cpu" 'BEGIN{print a-b}')" "$wc_cpu")" ""
row "rows per second beyond start-up" \
  "$(awk -v n="$lines" -v a="$t_ms" -v b="$v_ms" 'BEGIN{ if (a > b) printf "%.0f", n / ((a - b) / 1000) }')" "" ""
echo "Memory against length: eight years ($(wc -l < "$work/years.csv") lines, $(( $(stat -c %s "$work/years.csv") / 1048576 )) MiB)"
row "one year: peak KiB" "" "" "$(peak_kib "$cli" trend "$work/year.csv" --speed 2 --power 3)"
row "eight years: peak KiB" "" "" "$(peak_kib "$cli" trend "$work/years.csv" --speed 2 --power 3)"
row "eight years, days shuffled: peak KiB" "" "" "$(peak_kib "$cli" trend "$work/shuffled.csv" --speed 2 --power 3)"
runs=3
read -r y_ms y_cpu < <(times "$cli" trend "$work/years.csv" --speed 2 --power 3)
read -r s_ms s_cpu < <(times "$cli" trend "$work/shuffled.csv" --speed 2 --power 3)
row "eight years in order ($runs runs)" "$y_ms" "$y_cpu" ""
row "eight years, days shuffled ($runs runs)" "$s_ms" "$s_cpu" ""
