# Shell functions that drive the real game on an X server of its own: the
# one way the end-to-end tests, the benchmarks and the fresh-root script
# start an X server, find the game's window and wait until it is drawn.
# Source it after setting `work` to a scratch folder; start_display sets
# xvfb_pid, which the caller's clean-up kills.
# shellcheck shell=bash disable=SC2034,SC2154,SC2120

# shellcheck source=tests/support/fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/fail.sh"

# start_display [FOLDER]: a display of our own, exported as DISPLAY. Xvfb
# picks a free number itself (written to FOLDER/display, default $work), so
# parallel runs never race for one, and it ends with the shell that started
# it, even one ended by SIGKILL.
start_display() {
  local file=${1:-$work}/display
  rm -f "$file"
  setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
    3>"$file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $file ]] && break
    sleep 0.1
  done
  [[ -s $file ]] || fail "Xvfb did not start"
  DISPLAY=:$(<"$file")
  export DISPLAY
}

# read_build_facts FILE: exports what these functions need from a configured
# build tree, from its generated/x11_game.env (NAME=VALUE lines): the
# window's class and the control rectangles' file, as ctest gives the tests.
read_build_facts() {
  local name value
  while IFS='=' read -r name value; do
    case $name in
      KADRIMO_WM_CLASS | KADRIMO_CONTROL_GEOMETRY) export "$name=$value" ;;
    esac
  done <"$1"
}

# machine_id: this machine's id as libdbus reads it; a session bus is
# published on the display under it.
machine_id() {
  local id
  id=$(tr -d ' \n' </var/lib/dbus/machine-id 2>/dev/null) || id=$(tr -d ' \n' </etc/machine-id)
  echo "$id"
}

# The program on the X server alone: its own home and runtime folder under
# $work, no session bus and no accessibility bus of the caller's, the xcb
# platform plugin whatever the caller's session uses, and one locale for the
# program and the tools that read its Chinese, whatever the caller's (none
# in a bare container).
use_bare_session() {
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
  unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME
  use_locale C.UTF-8
}

# use_locale NAME: the whole locale, every category, is NAME.
use_locale() {
  unset LANG LANGUAGE LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY
  export LC_ALL=$1
}

# game_windows: the ids of the game's mapped windows (its message boxes
# too), one a line, none where there is none. Found by their WM_CLASS class
# ($KADRIMO_WM_CLASS, from the build), which no locale changes; the title is
# the test's to check.
game_windows() {
  timeout 5 xdotool search --onlyvisible --class "^${KADRIMO_WM_CLASS:?}\$" 2>/dev/null || true
}

# find_game_window [SECONDS [PID]]: prints the id of the game's window once
# it is mapped; empty after SECONDS (default 15), at once where SECONDS is 0
# and there is none, or once the process PID is gone.
find_game_window() {
  local ids deadline=$((SECONDS + ${1:-15}))
  while :; do
    ids=$(game_windows)
    [[ -n $ids ]] && break
    ((SECONDS < deadline)) || break
    [[ -z ${2:-} ]] || kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  echo "${ids%%$'\n'*}"
}

# region WINDOW [CROP]: digest of the window, or of the rectangle CROP
# (WIDTHxHEIGHT+LEFT+TOP) of it, as the X server shows it.
region() {
  local crop=()
  [[ -z ${2:-} ]] || crop=(-crop "$2" +repage)
  import -silent -window "$1" "${crop[@]}" rgb:- | md5sum | cut -d' ' -f1
}

# wait_until_drawn WINDOW: waits until two looks at the whole window, 0.3 s
# apart, agree (12 s at most).
wait_until_drawn() {
  local last='' now
  for _ in $(seq 40); do
    now=$(region "$1")
    [[ $now == "$last" ]] && return 0
    last=$now
    sleep 0.3
  done
  echo "FAIL: the window never settled" >&2
  return 1
}

# control_rect NAME: prints "LEFT TOP WIDTH HEIGHT CENTRE_X CENTRE_Y" of the
# control in the window's client area, from the build's control rectangles
# ($KADRIMO_CONTROL_GEOMETRY, generated from the control table).
control_rect() {
  local rect
  rect=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5, $6, $7; found = 1 }
                           END { exit !found }' "${KADRIMO_CONTROL_GEOMETRY:?}") ||
    { echo "FAIL: no control $1 in $KADRIMO_CONTROL_GEOMETRY" >&2; return 1; }
  echo "$rect"
}

# control_crop NAME [INSET]: the control's rectangle as a crop geometry,
# WIDTHxHEIGHT+LEFT+TOP, less INSET percent of its width and height on each
# side (its middle, away from its border and the caret; default 0).
control_crop() {
  local rect left top width height inset=${2:-0}
  rect=$(control_rect "$1") || return
  read -r left top width height _ <<<"$rect"
  local dx=$((width * inset / 100)) dy=$((height * inset / 100))
  echo "$((width - 2 * dx))x$((height - 2 * dy))+$((left + dx))+$((top + dy))"
}

# click_control WINDOW NAME: a click at the centre of the control.
click_control() {
  local rect x y
  rect=$(control_rect "$2") || return
  read -r _ _ _ _ x y <<<"$rect"
  xdotool mousemove --window "$1" "$x" "$y" click 1
}

# One guess: click each entry box, type its digit, then click 确定 (Command1).
type_guess() {
  local id=$1 digits=$2 i
  for i in 0 1 2 3; do
    click_control "$id" "Combo$((i + 1))" || return
    xdotool type "${digits:i:1}"
  done
  click_control "$id" Command1
}
