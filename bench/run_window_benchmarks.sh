#!/usr/bin/env bash
# The window's benchmarks, on one X server of their own: the first frame and
# peak memory of the game, measured from outside, against a bare Qt window and
# three small games from Debian; what each start-up step adds; the cost of a
# guess through the real widgets; and the processor time the idle game takes
# with its clock off and on. Prints each figure with its target and whether it
# is met; exits 0 either way, 1 when a run fails.
# usage: bench/run_window_benchmarks.sh [BUILD_DIR]   (default: build/bench)
#   RUNS=N       start-up runs of each step probe (default 21)
#   PEER_RUNS=N  runs of each program in the comparison (default 5)
# Installs the three games (gnome-mines, kmines, picmi) when they are missing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build/bench}")
runs=${RUNS:-21}
peer_runs=${PEER_RUNS:-5}

peer_packages=(gnome-mines kmines picmi)
install_peers() {
  local missing=() p sudo_cmd=()
  for p in "${peer_packages[@]}"; do
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] ||
      missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  echo "Installing the games to compare with: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 \
    install -y --no-install-recommends "${missing[@]}" >/dev/null ||
    echo "could not install ${missing[*]}; the comparison leaves them out" >&2
}
install_peers

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 8 --target kadrimo kadrimo_startup_probe bare_window_probe \
  first_frame_client window_bench

game=$build/src/app/kadrimo
game_probe=$build/bench/startup/kadrimo_startup_probe
bare_probe=$build/bench/startup/bare_window_probe
window_bench=$build/bench/window_bench
client=$build/bench/startup/first_frame_client

work=$(mktemp -d)
xvfb_pid=
bus_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=SCRIPTDIR/../tests/support/x11_game.sh
source "$repo/tests/support/x11_game.sh"

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# verdict VALUE TARGET: "met" when VALUE <= TARGET.
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? "met" : "MISSED"}'; }

# ---- one environment for every program --------------------------------------

# Every program measured here gets the same environment and nothing of the
# caller's: a scratch home of its own (kept between its runs, so first-run
# set-up and written configuration happen in the uncounted first run), a
# private session bus with no services to start, the X11 back ends of both
# toolkits and one locale: Chinese when glibc's can be built (kept in the
# build tree), C.UTF-8 otherwise.
pin_locale() {
  local locales=$build/bench/locale
  run_locale=(LANG=C.UTF-8)
  if [[ ! -e $locales/zh_CN.UTF-8/LC_CTYPE ]]; then
    rm -rf "$locales" && mkdir -p "$locales"
    localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" 2>/dev/null || rm -rf "$locales"
  fi
  [[ -e $locales/zh_CN.UTF-8/LC_CTYPE ]] && run_locale=(LANG=zh_CN.UTF-8 LOCPATH="$locales")
  return 0
}

# A session bus of our own; with no service directories it starts nothing.
start_bus() {
  cat >"$work/bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/runtime/bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
  dbus-daemon --config-file="$work/bus.conf" --nofork --nosyslog --print-address=3 \
    3>"$work/bus.address" 2>/dev/null &
  bus_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/bus.address ]] && return 0
    sleep 0.1
  done
  echo "FAIL: the session bus did not start" >&2
  exit 1
}

# pinned_env HOME_NAME: sets pinned_vars to that environment, for env -i.
pinned_env() {
  local home=$work/home/$1
  mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state"
  pinned_vars=(DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
    XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state"
    XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS=/usr/local/share:/usr/share
    XDG_CONFIG_DIRS=/etc/xdg DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus"
    QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 "${run_locale[@]}")
}

# pinned HOME_NAME [NAME=VALUE...] COMMAND [ARG...]
pinned() {
  pinned_env "$1"
  shift
  env -i "${pinned_vars[@]}" "$@"
}

# ---- the first frame against the games people have -------------------------

comparison_names=(bare kadrimo gnome-mines kmines picmi)
peers=(gnome-mines kmines picmi)
declare -A comparison_label=(
  [bare]="bare Qt window 1032x380"
  [kadrimo]="Kadrimo"
  [gnome-mines]="gnome-mines (GTK 3)"
  [kmines]="kmines (KDE Frameworks)"
  [picmi]="picmi (KDE Frameworks)")
comparison_argv() {
  case $1 in
    bare) comparison_argv=("$bare_probe") ;;
    kadrimo) comparison_argv=("$game") ;;
    *) comparison_argv=("/usr/games/$1") ;;
  esac
}

# One run of the client: appends the first frame (ms), the peak RSS (KiB)
# and how the program ended to $work/frame.NAME, rss.NAME and ended.NAME.
frame_run() {
  comparison_argv "$1"
  local out
  out=$(pinned "$1" "$client" -- "${comparison_argv[@]}" 2>>"$work/client.$1.log") ||
    { echo "first frame of $1 failed: $(tail -n 1 "$work/client.$1.log")" >&2; exit 1; }
  local -A f
  local pair
  for pair in $out; do f[${pair%%=*}]=${pair#*=}; done
  echo "${f[first_frame_ms]}" >>"$work/frame.$1"
  echo "${f[maxrss_kb]}" >>"$work/rss.$1"
  echo "${f[ended]}" >>"$work/ended.$1"
}

# ratio_line WHAT VALUE BASE TARGET: prints VALUE / BASE against TARGET.
ratio_line() {
  local ratio
  ratio=$(awk -v v="$2" -v b="$3" 'BEGIN {printf "%.3f", v / b}')
  printf '  %-52s %6s (target <= %s): %s\n' "$1" "$ratio" "$4" "$(verdict "$ratio" "$4")"
}

# less_than A B: whether the number A is below B.
less_than() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a < b)}'; }

# ended_summary NAME: "close x5", or each way the runs ended with its count.
ended_summary() {
  sort "$work/ended.$1" | uniq -c | awk '{printf "%s%s x%d", (NR > 1 ? ", " : ""), $2, $1}'
}

measure_comparison() {
  local names=() name i
  for name in "${comparison_names[@]}"; do
    comparison_argv "$name"
    [[ -x ${comparison_argv[0]} ]] && names+=("$name")
  done
  for name in "${names[@]}"; do frame_run "$name"; done  # first runs: not counted
  rm -f "$work"/frame.* "$work"/rss.* "$work"/ended.*
  for ((i = 0; i < peer_runs; i++)); do
    for name in "${names[@]}"; do frame_run "$name"; done
  done
  echo
  echo "The first frame from outside and peak memory, against the games people have:"
  echo "median of $peer_runs runs each, alternated, after one uncounted run each."
  echo "First frame: exec to the last X DAMAGE event before 400 ms without one;"
  echo "peak RSS: wait4() of the program, ended by a close request (WM_DELETE_WINDOW)"
  printf '  %-26s %15s %16s %12s  %s\n' program "first frame ms" "(range)" "peak RSS MB" ended
  local -A frame rss
  for name in "${names[@]}"; do
    frame[$name]=$(median <"$work/frame.$name" | awk '{printf "%.1f", $1}')
    rss[$name]=$(median <"$work/rss.$name" | awk '{printf "%.1f", $1 / 1024}')
    printf '  %-26s %15s %16s %12s  %s\n' "${comparison_label[$name]}" "${frame[$name]}" \
      "($(sort -n "$work/frame.$name" | sed -n '1p;$p' | paste -sd-))" "${rss[$name]}" \
      "$(ended_summary "$name")"
  done
  ratio_line "first frame, Kadrimo / bare window" "${frame[kadrimo]}" "${frame[bare]}" 1.30
  ratio_line "peak RSS, Kadrimo / bare window" "${rss[kadrimo]}" "${rss[bare]}" 1.20
  local fastest='' smallest=''
  for name in "${peers[@]}"; do
    [[ -n ${frame[$name]:-} ]] || continue
    if [[ -z $fastest ]] || less_than "${frame[$name]}" "${frame[$fastest]}"; then
      fastest=$name
    fi
    if [[ -z $smallest ]] || less_than "${rss[$name]}" "${rss[$smallest]}"; then
      smallest=$name
    fi
  done
  if [[ -z $fastest ]]; then
    echo "  none of the games to compare with is installed: ${peers[*]}"
    return
  fi
  ratio_line "first frame, Kadrimo / fastest game ($fastest)" "${frame[kadrimo]}" \
    "${frame[$fastest]}" 0.333
  ratio_line "peak RSS, Kadrimo / smallest game ($smallest)" "${rss[kadrimo]}" \
    "${rss[$smallest]}" 1.00
}

# ---- start-up, step by step ------------------------------------------------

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
  t0=$EPOCHREALTIME
  pinned probe "$probe_env" "${probe_argv[@]}" 2>/dev/null || { echo "probe $1 failed" >&2; exit 1; }
  t1=$EPOCHREALTIME
  echo $((${t1/./} - ${t0/./}))
)

# Peak resident set in KiB.
rss_probe() (
  probe_command "$1"
  pinned probe "$probe_env" /usr/bin/time -f %M -o "$work/rss" "${probe_argv[@]}" 2>/dev/null ||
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
  echo "Start-up, step by step, from inside: exec to the exit the probe makes at its"
  echo "first frame; median of $runs runs each, alternated; each + row adds one step"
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
start_bus
pin_locale
declare -A time_ms rss_mb

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)," \
  "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), Xvfb, ${run_locale[0]};" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
measure_comparison
measure_startup
measure_guess
measure_idle
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
