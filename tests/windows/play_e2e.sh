#!/usr/bin/env bash
# kadrimo.exe under Wine, played through its real window as a player plays
# it, in a Wine session of its own (cmake/wine_session.sh: its own prefix,
# whose fontconfig offers DejaVu alone, so every Chinese glyph on screen
# comes from the face the game carries; its own Xvfb; zh_CN.UTF-8, as a
# Chinese Windows):
# - 确定 on blank boxes is refused with 请勿空白;
# - the guess 1 2 3 4 is answered with its two counts and its try;
# - 看答案 writes the give-up line and shows the code, a digit in each of
#   the four answer cells, blank until then (which digits, the window tests
#   check);
# - Alt+F4 ends the program with status 0, and so do a click on the close
#   box and the end of the session (a log-off).
# usage: play_e2e.sh WINE_ROOT KADRIMO_EXE
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool xwininfo xclip import wine
root=$1
kadrimo=$(realpath "$2")

# shellcheck source=SCRIPTDIR/../../cmake/wine_session.sh
source "$here/../../cmake/wine_session.sh"
make_work_dir game_pid
trap 'end_work; wine_session_end' EXIT
# shellcheck source=SCRIPTDIR/windows_game.sh
source "$here/windows_game.sh"
KADRIMO_WINE_LOCALE=zh_CN.UTF-8 wine_session_start "$root"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The four cells that show the code once it is given up.
code_cells=(Label6 Label7 Label8 Label9)

plays_a_round() {
  start_windows_game "$kadrimo" || { fail "no window of kadrimo.exe"; return; }
  click_client Command1
  wait_for_transcript '请勿空白' || fail "a blank guess was not refused with 请勿空白"
  type_windows_guess 1234
  local line
  line=$(wait_for_transcript '键入1234正确[0-4]数字[0-4]次数1') ||
    fail "the guess 1234 was not answered"
  echo "answered: $line"
  local cell before=()
  for cell in "${code_cells[@]}"; do before+=("$(client_region "$cell")"); done
  click_client Command4
  wait_for_transcript '您由于看答案' >/dev/null || fail "看答案 wrote no give-up line"
  wait_until_drawn "$window"
  for cell in "${!code_cells[@]}"; do
    [[ $(client_region "${code_cells[cell]}") != "${before[cell]}" ]] ||
      fail "${code_cells[cell]} shows nothing after 看答案"
  done
  xdotool key alt+F4
  expect_windows_exit 10 "Alt+F4"
}

closes_from_its_close_box() {
  start_windows_game "$kadrimo" || { fail "no window for the close box"; return; }
  click_close_box
  expect_windows_exit 10 "its close box"
}

ends_with_the_session() {
  start_windows_game "$kadrimo" || { fail "no window for the log-off"; return; }
  wineboot --end-session
  expect_windows_exit 10 "the end of the session"
}

plays_a_round
closes_from_its_close_box
ends_with_the_session
if ((failures > 0)); then
  echo "--- the program's standard error ---"
  cat "$work/stderr" 2>/dev/null || true
  exit 1
fi
echo "OK: a round played through the window under Wine; Alt+F4, the close box and a log-off end it with 0"
