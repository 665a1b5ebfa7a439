#!/usr/bin/env bash
# The real program under a real X server, in a bare session (no session bus):
# - its window maps at the size of its client area with the WM_CLASS that
#   the desktop entry's StartupWMClass names, and closing it ends the
#   process at once with status 0;
# - under the POSIX locale of a bare container and under C.UTF-8, zh_CN.UTF-8
#   and tr_TR.UTF-8, its title reads the same in _NET_WM_NAME and in the
#   legacy WM_NAME that older window managers read;
# - when another client destroys the window, the process ends with status 0;
# - under an address-space limit (ulimit -v 300000) the window appears and a
#   1 MB paste into Text1 and into an entry box shows and breaks nothing
#   (not in a sanitizer build, whose shadow memory needs terabytes);
# - when the X server goes away, the process ends, with no sanitizer report.
# usage: window_e2e.sh KADRIMO CLOSE_WINDOW DESKTOP_FILE
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool xprop xwininfo xclip import compare readelf
kadrimo=$(realpath "$1")
close_window=$(realpath "$2")
desktop_file=$3

make_work_dir game_pid xvfb_pid

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$(dirname "$0")/../support/x11_game.sh"


# start_game [ulimit -v KiB]: starts the program, sets game_pid and window.
start_game() {
  if (($# > 0)); then
    (ulimit -v "$1" && exec "$kadrimo") 2>>"$work/stderr" &
  else
    "$kadrimo" 2>>"$work/stderr" &
  fi
  game_pid=$!
  window=$(find_game_window)
  [[ -n $window ]]
}

maps_with_its_size_and_class_and_closes() {
  start_game || { fail_case "no window of class $KADRIMO_WM_CLASS"; return; }
  local geometry expected class expected_class
  geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  expected=$(control_crop Form1)
  expected=${expected%%+*}
  echo "window $window maps at $geometry"
  [[ $geometry == "$expected" ]] || fail_case "window is $geometry, expected $expected"
  # WM_CLASS(STRING) = "instance", "class": docks match the class.
  class=$(xprop -id "$window" WM_CLASS | sed -nE 's/.*= "[^"]*", "([^"]*)"$/\1/p')
  expected_class=$(sed -nE 's/^StartupWMClass=(.*)/\1/p' "$desktop_file")
  echo "WM_CLASS class '$class', desktop entry's StartupWMClass '$expected_class'"
  [[ -n $class && $class == "$expected_class" ]] ||
    fail_case "WM_CLASS class '$class' is not the desktop entry's StartupWMClass '$expected_class'"
  "$close_window" "$window"
  expect_status 5 0 "closed by its close box"
}

# xprop decodes WM_NAME, whatever its type, into the script's own locale.
title_property() {
  xprop -id "$window" "$1" | sed -nE 's/^[A-Z_]+\(([A-Z0-9_]+)\) = "(.*)"$/\1 \2/p'
}

is_titled_in_every_locale() {
  local locale title net_name wm_name
  title="Kadrimo（益智游戏）"
  for locale in POSIX C.UTF-8 zh_CN.UTF-8 tr_TR.UTF-8; do
    LC_ALL=$locale start_game || { fail_case "no window under $locale"; continue; }
    net_name=$(title_property _NET_WM_NAME)
    wm_name=$(title_property WM_NAME)
    echo "$locale: _NET_WM_NAME ${net_name:-(none)}; WM_NAME ${wm_name:-(none)}"
    [[ $net_name == "UTF8_STRING $title" ]] || fail_case "under $locale _NET_WM_NAME is '$net_name'"
    [[ ${wm_name#* } == "$title" ]] || fail_case "under $locale WM_NAME reads '$wm_name'"
    "$close_window" "$window"
    expect_status 5 0 "closed under $locale"
  done
}

ends_when_another_client_destroys_its_window() {
  start_game || { fail_case "no window"; return; }
  xdotool windowclose "$window"
  expect_status 5 0 "window destroyed by another client"
}

# Digits pasted into a control show as many changed pixels; a caret alone
# changes a few dozen.
pixels_changed() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true
}
shot() { import -silent -window "$window" -crop "$1" +repage "$work/$2.png"; }

# paste_into NAME TEXT_FILE: clicks the middle of the control, pastes the
# file through the clipboard and waits until the control, less a tenth at
# each side (its border), shows it (10 s at most).
paste_into() {
  local name=$1 crop changed=0
  crop=$(control_crop "$name" 10) || return
  shot "$crop" "$name-before"
  xclip -selection clipboard -i "$2"
  click_control "$window" "$name"
  xdotool key ctrl+v
  for _ in $(seq 20); do
    sleep 0.5
    kill -0 "$game_pid" 2>/dev/null || { fail_case "the program died on a 1 MB paste into $name"; return 1; }
    shot "$crop" "$name-after"
    changed=$(pixels_changed "$work/$name-before.png" "$work/$name-after.png")
    ((changed > 200)) && break
  done
  echo "1 MB pasted into $name: $changed pixels changed"
  ((changed > 200)) || fail_case "the paste into $name does not show ($changed pixels changed)"
}

pastes_a_megabyte_under_an_address_space_limit() {
  if [[ $(readelf -d "$kadrimo") == *libasan* ]]; then
    echo "(address-space limit not tried: sanitizer build)"
    return
  fi
  # The entry box gets one line of a million digits, Text1 the same as notes
  # of 99 digits a line.
  head -c 1000000 /dev/zero | tr '\0' 7 >"$work/line"
  fold -w 99 "$work/line" >"$work/notes"
  start_game 300000 || { fail_case "no window under ulimit -v 300000"; return; }
  wait_until_drawn "$window" || { fail_case "the window never settled under the limit"; return; }
  paste_into Text1 "$work/notes" || return
  paste_into Combo1 "$work/line" || return
  "$close_window" "$window"
  expect_status 10 0 "closed after the pastes under the limit"
}

ends_cleanly_when_the_display_goes_away() {
  local own_display=$DISPLAY own_xvfb=$xvfb_pid
  start_display
  start_game || { fail_case "no window on the second display"; kill "$xvfb_pid"; return; }
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  end_status 10
  ((ended != 124)) || fail_case "still running 10 s after the display went away"
  echo "display gone: exit status $ended"
  if grep -E 'Sanitizer' "$work/stderr"; then fail_case "a sanitizer report when the display went away"; fi
  xvfb_pid=$own_xvfb
  DISPLAY=$own_display
}

start_display
use_bare_session
for case in maps_with_its_size_and_class_and_closes \
  is_titled_in_every_locale \
  ends_when_another_client_destroys_its_window \
  pastes_a_megabyte_under_an_address_space_limit \
  ends_cleanly_when_the_display_goes_away; do
  echo "--- $case"
  "$case" || fail_case "$case stopped early"
done

if ((failures > 0)); then
  echo "--- the program's error output"
  cat "$work/stderr"
  exit 1
fi
echo "OK: every case passed"
