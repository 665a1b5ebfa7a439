# Shared by the window benchmark scripts: the build, one X server and one
# session bus of their own, the environment every measured program gets, and
# the arithmetic of the figures. Source it, then call bench_setup.
# shellcheck shell=bash disable=SC2034,SC2154
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$bench_dir")
preset=${KADRIMO_PRESET:-release}
build=$repo/build/$preset

# shellcheck source=SCRIPTDIR/../tests/support/x11_game.sh
source "$repo/tests/support/x11_game.sh"

# build_targets TARGET...: configures the preset's tree and builds the
# targets and the control rectangles the scripts that click read.
build_targets() {
  (cd "$repo" && cmake --preset "$preset" >/dev/null)
  (cd "$repo" && cmake --build --preset "$preset" -j "${KADRIMO_JOBS:-$(nproc)}" \
    --target kadrimo_control_geometry "$@" >/dev/null)
}

# use_build_facts: exports what x11_game.sh needs from the configured tree
# (the window's class, the control rectangles' file), as ctest gives the tests.
use_build_facts() {
  local facts=$build/generated/x11_game.env
  [[ -f $facts ]] || fail "$facts missing: configure the $preset preset"
  read_build_facts "$facts"
  [[ -f $KADRIMO_CONTROL_GEOMETRY ]] || fail "$KADRIMO_CONTROL_GEOMETRY missing: build kadrimo_control_geometry"
}

game=$build/src/app/kadrimo
game_probe=$build/bench/startup/kadrimo_startup_probe
form_probe=$build/bench/startup/same_pixels_form
bare_probe=$build/bench/startup/bare_window_probe
client=$build/bench/startup/first_frame_client
window_bench=$build/bench/window_bench

xvfb_pid=
bus_pid=
game_pid=
bench_cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

# bench_setup: a scratch folder, an X server, a session bus and the locale.
bench_setup() {
  use_build_facts
  work=$(mktemp -d)
  trap bench_cleanup EXIT
  trap 'exit 143' TERM INT
  start_display
  mkdir -p "$work/runtime"
  chmod 700 "$work/runtime"
  start_bus
  pin_locale
}

# Every program measured gets the same environment and nothing of the
# caller's: a scratch home of its own (kept between its runs, so first-run
# set-up and written configuration happen in an uncounted run), a private
# session bus with no services to start, the X11 back ends of both toolkits
# and one locale: Chinese when glibc's can be built (kept in the build tree),
# C.UTF-8 otherwise.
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
  sed "s|@LISTEN@|unix:path=$work/runtime/bus|" "$bench_dir/session_bus.conf.in" >"$work/bus.conf"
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

# in_turn ROUNDS RUN NAME...: calls RUN NAME for each name in turn, ROUNDS
# times; RUN appends each figure of a run to $work/FIGURE.NAME.
in_turn() {
  local rounds=$1 run=$2 i name
  shift 2
  for ((i = 0; i < rounds; i++)); do
    for name in "$@"; do "$run" "$name"; done
  done
}

# first_starts RUN NAME...: one start of each on this new X server, whose
# figures ($work/*.NAME) are then moved to $work/first/, so that none is
# counted: a first start pays for set-up the later ones find done.
first_starts() {
  local run=$1 name figure
  shift
  in_turn 1 "$run" "$@"
  mkdir -p "$work/first"
  for name in "$@"; do
    for figure in "$work"/*."$name"; do
      if [[ -f $figure ]]; then mv "$figure" "$work/first/"; fi
    done
  done
}

machine_line() {
  echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
    "Debian $(cat /etc/debian_version 2>/dev/null || echo '?')," \
    "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), Xvfb, ${run_locale[0]};" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

load_line() { echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"; }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# verdict VALUE TARGET: "met" when VALUE <= TARGET.
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? "met" : "MISSED"}'; }

# less_than A B: whether the number A is below B.
less_than() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a < b)}'; }

# ratio_line WHAT VALUE BASE [TARGET]: prints VALUE / BASE, against TARGET if given.
ratio_line() {
  local ratio
  ratio=$(awk -v v="$2" -v b="$3" 'BEGIN {printf "%.3f", v / b}')
  if [[ -n ${4:-} ]]; then
    printf '  %-52s %6s (target <= %s): %s\n' "$1" "$ratio" "$4" "$(verdict "$ratio" "$4")"
  else
    printf '  %-52s %6s\n' "$1" "$ratio"
  fi
}
