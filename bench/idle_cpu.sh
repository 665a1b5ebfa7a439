#!/usr/bin/env bash
# The processor time the idle game takes over 10 s, with its clock off (just
# started) and running (after a wrong guess), the clock checked on screen.
# usage: bench/idle_cpu.sh
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$(dirname "$0")/window_bench_lib.sh"
[[ -n ${KADRIMO_BENCH_BUILT:-} ]] || build_targets kadrimo
bench_setup
read -r sx sy sw sh _ < <(control_rect Label19)  # the clock's seconds
clock_seconds() { region "$1" "${sw}x${sh}+${sx}+${sy}"; }

clock_ticks() {
  local before
  before=$(clock_seconds "$1")
  sleep 1.5
  [[ $(clock_seconds "$1") != "$before" ]]
}

# Processor time of the game's process (all its threads) in clock ticks.
cpu_ticks() {
  local stat fields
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
  pinned_env kadrimo
  env -i "${pinned_vars[@]}" "$game" 2>/dev/null &  # env runs the game in its own process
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
      click_control "$id" Command3
    done
  fi
  local clock_before t0 t1 ns0 ns1
  clock_before=$(clock_seconds "$id")
  t0=$(cpu_ticks "$game_pid")
  ns0=$(cpu_ns "$game_pid")
  sleep 10
  t1=$(cpu_ticks "$game_pid")
  ns1=$(cpu_ns "$game_pid")
  local running=no expected=no
  [[ $(clock_seconds "$id") != "$clock_before" ]] && running=yes
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  [[ $1 == on ]] && expected=yes
  [[ $running == "$expected" ]] || { echo "clock $1 run: the clock running is $running" >&2; exit 1; }
  idle_percent=$(awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f", 100 * d / hz / 10}')
  idle_detail=$(awk -v d=$((t1 - t0)) -v ns=$((ns1 - ns0)) \
    'BEGIN {printf "%d clock ticks; on-CPU %.1f ms, %.3f %%", d, ns / 1e6, ns / 1e8}')
}

echo "Idle processor time of the game over 10 s (clock checked on screen);" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for state in off on; do
  idle_cpu "$state"
  printf '%-50s %8s %% of a core (target < 1 %%): %s  (%s)\n' "idle, clock $state" \
    "$idle_percent" "$(awk -v v="$idle_percent" 'BEGIN {print (v < 1) ? "met" : "MISSED"}')" \
    "$idle_detail"
done
