# Shell functions that drive kadrimo.exe under Wine through its window, on
# the X server of a Wine session (cmake/wine_session.sh). Source it after
# setting `work` and starting the session; start_windows_game sets game_pid,
# which the caller's clean-up ends, and window.
#
# No window manager runs: Wine draws the frame and caption itself, inside
# the X window, so the client area is found from the X window's size and the
# client area's own (Form1 in the control rectangles): borders of equal
# width at the left, right and bottom, the caption above.
# shellcheck shell=bash disable=SC2034,SC2154

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11_game.sh"

# start_windows_game EXE: starts it (its standard error into $work/stderr)
# and waits for its window; sets game_pid, window, window_width,
# client_left and client_top.
start_windows_game() {
  wine "$1" 2>>"$work/stderr" &
  game_pid=$!
  # Wine's class for the window is the program's file name. The finder looks
  # again while windows come and go, which makes a single search fail.
  window=$(KADRIMO_WM_CLASS='kadrimo\.exe' find_game_window 30 "$game_pid")
  [[ -n $window ]] || return 1
  local width height client_width client_height
  read -r width height <<<"$(xwininfo -id "$window" |
    awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
  read -r _ _ client_width client_height _ <<<"$(control_rect Form1)"
  window_width=$width
  client_left=$(((width - client_width) / 2))
  client_top=$((height - client_height - client_left))
  echo "window $window is ${width}x$height; its client area ${client_width}x$client_height at" \
    "$client_left,$client_top"
  wait_until_drawn "$window"
}

# click_client NAME: a click at the centre of the control.
click_client() {
  local x y
  read -r _ _ _ _ x y <<<"$(control_rect "$1")"
  xdotool mousemove --window "$window" $((client_left + x)) $((client_top + y)) click 1
}

# The close box: the last of the caption's buttons, at the right end of the
# caption, half way down it.
click_close_box() {
  xdotool mousemove --window "$window" $((window_width - client_left - 10)) \
    $((client_top / 2)) click 1
}

# type_windows_guess DIGITS: each digit into its box, then 确定.
type_windows_guess() {
  local i
  for i in 0 1 2 3; do
    click_client "Combo$((i + 1))"
    xdotool key ctrl+a
    xdotool type "${1:i:1}"
  done
  click_client Command1
}

# control_text NAME: the text of an editable control, copied from it
# through the clipboard, as a player would copy it.
control_text() {
  click_client "$1"
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# wait_for_transcript PATTERN: prints the first part of the transcript
# (Text1) that matches the extended regular expression, once one does
# (10 s at most).
wait_for_transcript() {
  local text found
  for _ in $(seq 20); do
    text=$(control_text Text1)
    found=$(grep -oE -- "$1" <<<"$text" | sed -n 1p || true)
    [[ -n $found ]] && { echo "$found"; return 0; }
    sleep 0.5
  done
  echo "the transcript reads: $text" >&2
  return 1
}

# client_region NAME: digest of the control as the X server shows it.
client_region() {
  local left top width height
  read -r left top width height _ <<<"$(control_rect "$1")"
  region "$window" "${width}x$height+$((client_left + left))+$((client_top + top))"
}

# photograph_client FILE: the client area, as the X server shows it.
photograph_client() {
  local w h size
  read -r _ _ w h _ <<<"$(control_rect Form1)"
  size="${w}x$h+$client_left+$client_top"
  import -silent -window "$window" -crop "$size" +repage "$1"
}

# expect_windows_exit SECONDS WHAT: the program must end within SECONDS with
# status 0.
expect_windows_exit() {
  local status=0
  if ! timeout "$1" tail --pid="$game_pid" -f /dev/null; then
    kill -9 "$game_pid"
    fail "$2: still running $1 s later"
  fi
  wait "$game_pid" || status=$?
  game_pid=
  echo "$2: exit status $status"
  ((status == 0)) || fail "$2: exit status $status, expected 0"
}
