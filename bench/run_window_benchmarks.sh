#!/usr/bin/env bash
# The window's benchmarks, on one X server of their own: start-up time and
# peak memory of the game against a bare window (and what each start-up step
# adds), the cost of a guess through the real widgets, and the processor time
# the idle game takes with its clock off and on. Prints each figure with its
# target and whether it is met; exits 0 either way, 1 when a run fails.
# usage: bench/run_window_benchmarks.sh [BUILD_DIR]   (default: build/bench)
#   RUNS=N  start-up runs of each probe (default 21)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build/bench}")
runs=${RUNS:-21}

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 8 --target kadrimo kadrimo_startup_probe bare_window_probe window_bench

game=$build/src/app/kadrimo
game_probe=$build/bench/startup/kadrimo_startup_probe
bare_probe=$build/bench/startup/bare_window_probe
window_bench=$build/bench/window_bench

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=SCRIPTDIR/../tests/support/x11_game.sh
source "$repo/tests/support/x11_game.sh"

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# verdict VALUE TARGET: "met" when VALUE <= TARGET.
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? "met" : "MISSED"}'; }

# ---- start-up ---------------------------------------------------------------

# Each probe ends with status 0 at its window's first frame (bench/startup).
probe_names=(bare translation fonts label game_paint game)
declare -A probe_label=(
  [bare]="bare window 1032x380"
  [translation]="  + Qt's Chinese texts"
  [fonts]="  + font database read"
  [label]="  + one bold Song label"
  [game_paint]="game, at its first paint event"
  [game]="game, first frame")
# probe_command NAME: sets probe_env and probe_argv.
probe_command() {
  probe_env=KADRIMO_PROBE_EXIT=frame
  case $1 in
    bare) probe_argv=("$bare_probe") ;;
    translation) probe_argv=("$bare_probe" --translation) ;;
    fonts) probe_argv=("$bare_probe" --translation --fonts) ;;
    label) probe_argv=("$bare_probe" --translation --fonts --label) ;;
    game_paint) probe_env=KADRIMO_PROBE_EXIT=paint probe_argv=("$game_probe") ;;
    game) probe_argv=("$game_probe") ;;
  esac
}

# Microseconds from exec to exit.
time_probe() (
  probe_command "$1"
  export "$probe_env"
  t0=$EPOCHREALTIME
  "${probe_argv[@]}" 2>/dev/null || { echo "probe $1 failed" >&2; exit 1; }
  t1=$EPOCHREALTIME
  echo $((${t1/./} - ${t0/./}))
)

# Peak resident set in KiB.
rss_probe() (
  probe_command "$1"
  export "$probe_env"
  /usr/bin/time -f %M -o "$work/rss" "${probe_argv[@]}" 2>/dev/null ||
    { echo "probe $1 failed" >&2; exit 1; }
  cat "$work/rss"
)

measure_startup() {
  local i name
  for name in "${probe_names[@]}"; do time_probe "$name" >/dev/null; done  # warm caches
  for ((i = 0; i < runs; i++)); do
    for name in "${probe_names[@]}"; do time_probe "$name" >>"$work/time.$name"; done
    for name in "${probe_names[@]}"; do rss_probe "$name" >>"$work/rss.$name"; done
  done
  echo
  echo "Start-up to the first frame: median of $runs runs each, alternated;"
  echo "each + row adds one step to the row above it"
  printf '  %-34s %10s %12s\n' probe "wall ms" "peak RSS MB"
  for name in "${probe_names[@]}"; do
    time_ms[$name]=$(median <"$work/time.$name" | awk '{printf "%.1f", $1 / 1000}')
    rss_mb[$name]=$(median <"$work/rss.$name" | awk '{printf "%.1f", $1 / 1024}')
    printf '  %-34s %10s %12s\n' "${probe_label[$name]}" "${time_ms[$name]}" "${rss_mb[$name]}"
  done
  local time_ratio rss_ratio
  time_ratio=$(awk -v g="${time_ms[game]}" -v b="${time_ms[bare]}" 'BEGIN {printf "%.2f", g / b}')
  rss_ratio=$(awk -v g="${rss_mb[game]}" -v b="${rss_mb[bare]}" 'BEGIN {printf "%.2f", g / b}')
  echo "start-up time, game / bare window: $time_ratio (target <= 1.30): $(verdict "$time_ratio" 1.30)"
  echo "peak memory, game / bare window:   $rss_ratio (target <= 1.20): $(verdict "$rss_ratio" 1.20)"
}

# ---- a guess through the widgets --------------------------------------------

measure_guess() {
  echo
  echo "A guess through the real widgets (offscreen platform), medians of 5 repetitions"
  "$window_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/guess.csv" --benchmark_out_format=csv 2>&1 |
    grep -E '^(-|Benchmark|BM_.*_median)'
  local case name size target what ms
  for case in "mouse_click 10240 1 10-KB" "mouse_click_and_frame 10240 1 10-KB" \
    "mouse_click 1048576 16 1-MB" "mouse_click_and_frame 1048576 16 1-MB"; do
    read -r name size target what <<<"$case"
    ms=$(awk -F, -v n="\"BM_Guess/$name/bytes:${size}_median\"" '
      $1 == n {f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "ms") ? 1 : 1e3
               printf "%.3f", $3 * f}' "$work/guess.csv")
    [[ $name == mouse_click ]] && what="guess until the click returns, ${what/-/ } transcript"
    [[ $name == mouse_click_and_frame ]] && what="guess and its frame, ${what/-/ } transcript"
    printf '%-50s %8s ms (target <= %s ms): %s\n' "$what" "$ms" "$target" \
      "$(verdict "$ms" "$target")"
  done
}

# ---- idle processor time ----------------------------------------------------

clock_seconds() { region "$1" 57x33+912+176; }  # Label19

clock_ticks() {
  local before
  before=$(clock_seconds "$1")
  sleep 1.5
  [[ $(clock_seconds "$1") != "$before" ]]
}

# Processor time of the game's process (all its threads) in clock ticks.
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# On-CPU nanoseconds of the game's live threads: finer than clock ticks.
cpu_ns() {
  local task total=0 ns
  for task in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$task" && total=$((total + ns))
  done
  echo "$total"
}

# idle_cpu off|on: sets idle_percent (of one core over 10 s, from utime and
# stime) and idle_detail.
idle_cpu() {
  "$game" 2>/dev/null &
  game_pid=$!
  local id
  id=$(find_game_window)
  wait_until_drawn "$id" || exit 1
  if [[ $1 == on ]]; then
    # A first guess that happens to be the code stops the clock: then start
    # a new round (重新开始, Command3) and guess again.
    local digits
    for digits in 1234 5678 9012; do
      type_guess "$id" "$digits"
      clock_ticks "$id" && break
      xdotool mousemove --window "$id" 612 168 click 1
    done
  fi
  local clock_before t0 t1 ns0 ns1
  clock_before=$(clock_seconds "$id")
  t0=$(cpu_ticks "$game_pid")
  ns0=$(cpu_ns "$game_pid")
  sleep 10
  t1=$(cpu_ticks "$game_pid")
  ns1=$(cpu_ns "$game_pid")
  local running=no
  [[ $(clock_seconds "$id") != "$clock_before" ]] && running=yes
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  local expected=no
  [[ $1 == on ]] && expected=yes
  [[ $running == "$expected" ]] || { echo "clock $1 run: the clock running is $running" >&2; exit 1; }
  idle_percent=$(awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f", 100 * d / hz / 10}')
  idle_detail=$(awk -v d=$((t1 - t0)) -v ns=$((ns1 - ns0)) \
    'BEGIN {printf "%d clock ticks; on-CPU %.1f ms, %.3f %%", d, ns / 1e6, ns / 1e8}')
}

measure_idle() {
  echo
  echo "Idle processor time of the game over 10 s (clock checked on screen)"
  local state
  for state in off on; do
    idle_cpu "$state"
    printf '%-50s %8s %% of a core (target < 1 %%): %s  (%s)\n' "idle, clock $state" \
      "$idle_percent" "$(awk -v v="$idle_percent" 'BEGIN {print (v < 1) ? "met" : "MISSED"}')" \
      "$idle_detail"
  done
}

start_display
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
declare -A time_ms rss_mb

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)," \
  "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), Xvfb; load average $(cut -d' ' -f1-3 /proc/loadavg)"
measure_startup
measure_guess
measure_idle
