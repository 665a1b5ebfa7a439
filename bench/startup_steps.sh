#!/usr/bin/env bash
# Start-up step by step, from inside: each probe ends itself at its window's
# first frame (bench/startup), and the time runs from exec to its exit. Each
# + row adds one step of the game's start-up to the bare window.
# usage: bench/startup_steps.sh   RUNS=N runs of each probe (default 21)
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$(dirname "$0")/window_bench_lib.sh"
runs=${RUNS:-21}
[[ -n ${KADRIMO_BENCH_BUILT:-} ]] ||
  build_targets kadrimo_startup_probe same_pixels_form bare_window_probe
bench_setup

probe_names=(bare translation fonts label form game_paint game)
declare -A probe_label=(
  [bare]="bare window 1032x380"
  [translation]="  + Qt's Chinese texts"
  [fonts]="  + font database read"
  [label]="  + one bold Song label"
  [form]="the same pixels, built plainly"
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
    form) probe_argv=("$form_probe") ;;
    game_paint) probe_env=KADRIMO_PROBE_EXIT=paint probe_argv=("$game_probe") ;;
    game) probe_argv=("$game_probe") ;;
  esac
}

# One run: appends microseconds from exec to exit and the peak RSS in KiB.
probe_run() {
  probe_command "$1"
  local t0 t1
  t0=$EPOCHREALTIME
  pinned probe "$probe_env" /usr/bin/time -f %M -o "$work/rss" "${probe_argv[@]}" 2>/dev/null ||
    { echo "probe $1 failed" >&2; exit 1; }
  t1=$EPOCHREALTIME
  echo $((${t1/./} - ${t0/./})) >>"$work/time.$1"
  cat "$work/rss" >>"$work/rss.$1"
}

machine_line
first_starts probe_run "${probe_names[@]}"
in_turn "$runs" probe_run "${probe_names[@]}"
echo
echo "Start-up, step by step, from inside: exec to the exit the probe makes at its"
echo "first frame (/usr/bin/time included); median of $runs runs each, in turn"
printf '  %-34s %10s %12s\n' probe "wall ms" "peak RSS MB"
for name in "${probe_names[@]}"; do
  printf '  %-34s %10s %12s\n' "${probe_label[$name]}" \
    "$(median <"$work/time.$name" | awk '{printf "%.1f", $1 / 1000}')" \
    "$(median <"$work/rss.$name" | awk '{printf "%.1f", $1 / 1024}')"
done
load_line
