#!/usr/bin/env bash
# A blind player's game, heard through Orca: the real program on its own X
# server, session bus, accessibility bus and speech server, driven from the
# keyboard only. What Orca said, and what it put on the braille line, is read
# from its debug log (tests/a11y/orca_log.sh). The player finds the code from
# the spoken counts alone and wins (at any guess: the first may be the code),
# starts a new round, guesses and gives up; each answer is flashed on the braille
# line too, the last one can be heard again with one key and the round's
# answers are listed from Orca's history; each digit picked with Down is read
# out, where-am-I reads a box's typed text, and after each button Orca's focus
# is on that button; while the clock runs, Orca says nothing. Orca 43
# (Debian 12) and 48 (Debian 13) word their log differently; each pattern the
# test waits for is one that Orca writes, and a wait whose kind of line never
# comes fails.
# usage: orca_e2e.sh KADRIMO
set -euo pipefail
kadrimo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
need_tools orca speech-dispatcher spd-say dbus-daemon /usr/libexec/at-spi-bus-launcher Xvfb \
  xdotool
# A PID namespace of our own, beside any Orca the player runs: the clean-up
# ends every process the test started, the helpers that the buses start
# included, and nothing else.
# shellcheck source=SCRIPTDIR/../support/own_pid_namespace.sh
source "$here/../support/own_pid_namespace.sh"
in_own_pid_namespace "$@"

work=$(mktemp -d)
orca_log=$work/orca.log
# shellcheck source=tests/a11y/orca_log.sh
source "$here/orca_log.sh"
cleanup() {
  local status=$? command=$BASH_COMMAND pid own=()
  errexit_note "$status" "$command" "${FUNCNAME[@]:1}"
  for pid in $(own_processes); do own+=("$pid"); done
  end_processes "${own[@]}"
  wait 2>/dev/null || true
  if ((status != 0)) && [[ -s $orca_log ]]; then
    echo "what Orca said:"
    speech_since 0 | sed 's/^/  /'
  fi
  if [[ -n ${KADRIMO_ORCA_E2E_KEEP:-} ]]; then
    echo "kept $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$here/../support/x11_game.sh"

# Everything the session reads is ours: home, runtime and settings folders,
# the Chinese locale, the X server, the buses.
setup_session() {
  grep -qix 'zh_CN.utf8' <<<"$(locale -a)" || fail "the zh_CN.UTF-8 locale is not generated"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
  export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE=zh_CN
  unset SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY QT_SCALE_FACTOR
  unset SPEECHD_ADDRESS GTK_MODULES
  export QT_QPA_PLATFORM=xcb
  start_display
  # Its socket in the test's folder, which goes with the test: in /tmp, where
  # the session configuration puts it, a run that is killed would leave it.
  dbus-daemon --session --address="unix:dir=$work" --nofork --nopidfile --print-address=3 \
    3>"$work/bus" 2>/dev/null &
  wait_for_file "$work/bus" "the session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
}

wait_for_file() {
  for _ in $(seq 100); do
    [[ -s $1 ]] && return 0
    sleep 0.1
  done
  fail "$2 did not start"
}

# espeak-ng through speech-dispatcher into libao's null driver: the speech is
# synthesised in full and played nowhere.
start_speech() {
  echo "default_driver=null" >"$HOME/.libao"
  mkdir -p "$work/speechd" "$work/speechd-log"
  ln -s /etc/speech-dispatcher/modules "$work/speechd/modules"
  cat >"$work/speechd/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "zh"
EOF
  # In a shell of its own, which keeps quiet about the crash that this
  # speech-dispatcher has when it is ended.
  (speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --log-dir "$work/speechd-log" || true) >/dev/null 2>&1 &
  # spd-say would start a server of its own if ours were not listening yet.
  for _ in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]] && break
    sleep 0.1
  done
  local spoken=
  for _ in $(seq 50); do
    timeout 5 spd-say --wait "语音就绪" 2>/dev/null && { spoken=1; break; }
    sleep 0.1
  done
  [[ -n $spoken ]] || fail "speech-dispatcher does not speak"
}

# Orca writes its debug log line by line (it opens the file block-buffered),
# at the level that carries the speech and braille lines. Braille is on; the
# log shows every line it would write to a display (see pin_braille).
start_orca() {
  cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
import orca.settings
orca.debug.debugLevel = orca.debug.LEVEL_INFO
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.enableBraille = True
EOF
  (cd "$work" && exec_unseen_orca "$work" --debug --debug-file="$orca_log" >"$work/orca.out" 2>&1) &
  # The last step of Orca's start, its AT-SPI event loop: 'ORCA: Starting
  # ATSPI registry.' (Orca 43), 'ORCA: Starting Atspi main event loop' (48).
  if ! wait_for_log 0 'ORCA: Starting (ATSPI registry|Atspi main event loop)' 20 >/dev/null; then
    tail -n 20 "$orca_log" "$work/orca.out" 2>/dev/null | sed 's/^/  /' >&2
    fail "Orca did not start its event loop within 20 s (or logs its start in a form unknown here)"
  fi
}

# Keys at a brisk player's pace.
keys() { xdotool key --delay 120 "$@"; }

# No braille display is needed, and a contributor's own one is left alone:
# BrlAPI is pointed at a socket number nobody serves, with a key file that
# does not exist.
pin_braille() {
  export BRLAPI_HOST=:97 BRLAPI_AUTH=keyfile:$work/no-brlapi-key
}

# The first of the key handlers NAMES that the installed Orca defines, found
# in the source of its modules: Orca 43 and 48 name the same handler
# differently, and skip a binding under a name they do not know without a
# word.
orca_handler() {
  local interpreter dir name
  interpreter=$(sed -n '1s/^#! *//p' "$(command -v orca)")
  dir=$(${interpreter:-python3} -c \
    'import importlib.util as u; print(u.find_spec("orca").submodule_search_locations[0])') ||
    fail "Orca's modules were not found"
  for name; do
    grep -rqF --include='*.py' -- "[\"$name\"]" "$dir" && { echo "$name"; return 0; }
  done
  fail "Orca in $dir defines none of the key handlers $*"
}

# The test's own Orca key bindings: F9 is where-am-I (KP_Enter by default),
# F12 says the last notification again, F11 lists the notifications (Down
# goes back one, Escape leaves). The keys mean nothing to the game: a key
# reaches the game as well when Orca takes it in late, as it does on a busy
# machine, and KP_Enter would then press the button that has the focus. 365
# is Orca's mask of the modifiers a binding looks at (Shift, Control, Alt,
# Meta2, Meta3 and Orca's own); none is held.
write_orca_keys() {
  local where last
  where=$(orca_handler whereAmIBasicHandler) || exit 1
  last=$(orca_handler present_last_notification repeatLastNotificationMessageHandler) || exit 1
  list=$(orca_handler show_notification_list enableNotificationMessageListModeHandler) || exit 1
  echo "Orca's where-am-I and notification keys: $where, $last, $list"
  cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<EOF
{
  "general": {},
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {
    "$where": [["F9", "365", "0", "1"]],
    "$last": [["F12", "365", "0", "1"]],
    "$list": [["F11", "365", "0", "1"]]
  }
}
EOF
}

start_game() {
  "$kadrimo" >"$work/game.out" 2>&1 &
  local id
  id=$(find_game_window)
  [[ -n $id ]] || fail "no game window"
  local mark
  mark=$(log_lines)
  xdotool windowfocus --sync "$id"
  wait_to_hear "$mark" '^Kadrimo（益智游戏） 框架' 10 >/dev/null ||
    fail "the window was not read as the frame Kadrimo（益智游戏）"
  wait_to_hear "$mark" '^确定 按钮' 5 >/dev/null || fail "the focus was not read on 确定"
  echo "window read as: $(first_match '框架' "$(speech_since "$mark")")"
  learn_focus_lines
}

# Tab from 确定 reaches 清空, 重新开始, 看答案, then the boxes 2, 3, 4 and 1.
check_entry_box_names() {
  local mark name
  keys Tab Tab Tab
  for name in 第二位数字 第三位数字 第四位数字 第一位数字; do
    mark=$(log_lines)
    keys Tab
    wait_to_hear "$mark" "^$name " 3 >/dev/null || fail "the entry box $name was not named"
    echo "heard: $(first_match "^$name " "$(speech_since "$mark")")"
  done
}

# Presses Space on 确定 and prints the answer heard within 3 s; Orca's focus
# must stay on 确定 meanwhile.
submit_and_hear() {
  local regex=$1 mark heard
  wait_until_orca_is_still 确定
  mark=$(log_lines)
  keys space
  heard=$(notification "$mark" "$regex") || fail "no answer matching $regex within 3 s"
  if focus_moved_since "$mark"; then
    fail "the focus moved after 确定, to $(last_focus)"
  fi
  echo "$heard"
}

# Types GUESS (four digits) as a player does, starting and ending on 确定:
# Tab to each box (which selects its text), type the digit, Tab on round.
type_guess() {
  local g=$1
  wait_until_orca_is_still
  keys Tab Tab Tab Tab "${g:1:1}" Tab "${g:2:1}" Tab "${g:3:1}" Tab "${g:0:1}" Tab Tab
}

# "Where am I" (F9, see write_orca_keys) reads the object that has the focus.
check_focus_is() {
  local mark
  mark=$(log_lines)
  keys F9
  wait_to_hear "$mark" "^$1 按钮" 3 >/dev/null || fail "where am I did not read $1"
}

# Five ticks of the running clock, each renaming the seconds label, and not
# a word said. Sets clock_heard.
clock_heard=
check_clock_is_silent() {
  local mark ticks=0 deadline=$((SECONDS + 8))
  mark=$(log_lines)
  while ((ticks < 5)); do
    ((SECONDS <= deadline)) || fail "the clock ticked only $ticks times in 8 s"
    sleep 0.1
    ticks=$(label_renames_since "$mark")
  done
  [[ -z $(speech_since "$mark") ]] || fail "the running clock spoke: $(speech_since "$mark")"
  clock_heard=1
  echo "five clock ticks, nothing said"
}

# Once Orca has taken in what the last key did, where-am-I names BUTTON;
# prints its answer.
where_am_i_names() {
  local mark
  wait_until_orca_is_still
  mark=$(log_lines)
  check_focus_is "$1"
  echo "where am I on $1: $(first_match "^$1 按钮" "$(speech_since "$mark")")"
}

# Where-am-I reads TEXT as a word of what it says about the box the focus
# is in.
check_box_reads() {
  local mark
  wait_until_orca_is_still
  mark=$(log_lines)
  keys F9
  wait_to_hear "$mark" "(^| )$1(\.| |\$)" 3 >/dev/null || fail "where am I did not read the box's $1"
  echo "where am I in the box: $(speech_since "$mark" | tr '\n' ' ')"
}

# A player types into the first box, then presses 清空 with Space, with a
# click, with Enter: each empties the box, and Orca's focus stays on the
# button. Starts and ends on the first box.
check_focus_after_buttons() {
  local id press
  id=$(find_game_window)
  for press in space click Return; do
    wait_until_orca_is_still
    keys 1 2
    [[ $press == space ]] && check_box_reads 12
    if [[ $press == click ]]; then
      click_control "$id" Command2
    else
      keys Tab Tab Tab "$press"
    fi
    where_am_i_names 清空
    keys shift+Tab shift+Tab shift+Tab
  done
}

# The key bound to "repeat last notification" says the answer HEARD again.
check_last_answer_repeats() {
  local mark
  wait_until_orca_is_still
  mark=$(log_lines)
  keys F12
  wait_to_hear_again "$mark" "$1" 3 || fail "F12 did not say again: $1"
  echo "heard again: $1"
}

# Orca 48 lists the notifications in a dialog of its own (its key handler
# shows the list, where Orca 43's enters a mode of its keys), which a window
# manager would give the focus, and then give back to the game when the
# dialog closes. The test's display has none: the test does both.
# Empty while there is none (xdotool search then fails, which is no fault).
orca_dialog() {
  local ids
  ids=$(xdotool search --onlyvisible --class '^Orca$' 2>/dev/null) || true
  echo "${ids%%$'\n'*}"
}

focus_orca_dialog() {
  [[ $list == show_notification_list ]] || return 0
  local dialog=
  for _ in $(seq 100); do
    dialog=$(orca_dialog)
    [[ -n $dialog ]] && break
    sleep 0.1
  done
  [[ -n $dialog ]] || fail "Orca showed no notification list within 10 s"
  xdotool windowfocus --sync "$dialog"
}

refocus_game() {
  [[ $list == show_notification_list ]] || return 0
  for _ in $(seq 100); do
    [[ -z $(orca_dialog) ]] && break
    sleep 0.1
  done
  [[ -z $(orca_dialog) ]] || fail "Orca's notification list did not close on Escape"
  xdotool windowfocus --sync "$(find_game_window)"
}

# Orca's notification list holds every answer of the game so far, newest
# first: F11 opens it on the last, Down goes back one, Escape leaves. It is
# opened from the transcript box (Shift+Tab from 确定, and Tab back): a key
# that reaches the game as well, as when Orca takes it in late on a busy
# machine, then only moves the caret there, where on a button Down would
# move the focus and in an entry box pick a digit.
check_answers_listed() {
  local answers mark i
  mapfile -t answers < <(messages_since 0 | tac)
  ((${#answers[@]} >= 2)) || fail "too few answers to list: ${#answers[@]}"
  wait_until_orca_is_still 确定
  keys shift+Tab
  wait_until_orca_is_still
  mark=$(log_lines)
  keys F11
  focus_orca_dialog
  wait_to_hear_again "$mark" "${answers[0]}" 5 || fail "the list did not open on: ${answers[0]}"
  for ((i = 1; i < ${#answers[@]}; i++)); do
    mark=$(log_lines)
    keys Down
    wait_to_hear_again "$mark" "${answers[i]}" 3 || fail "the list did not go back to: ${answers[i]}"
  done
  keys Escape
  refocus_game
  wait_until_orca_is_still
  keys Tab
  wait_until_orca_is_still 确定
  echo "Orca's list held the ${#answers[@]} answers, newest first"
}

# The game's win line: 正确!一共猜了N次 最终分数S分，正确答案A B C D.
won() { [[ $1 == *正确!* ]]; }
counts_of() { sed -n 's/.*正确\([0-4]\)，数字\([0-4]\)，.*/\1:\2/p' <<<"$1"; }
code_of() { sed -n 's/.*正确答案\([0-9]\) \([0-9]\) \([0-9]\) \([0-9]\).*/\1\2\3\4/p' <<<"$1"; }

# The counts p:q of GUESS against CODE.
counts_against() {
  local g=$1 c=$2 i p=0 q=0
  for i in 0 1 2 3; do
    [[ ${g:i:1} == "${c:i:1}" ]] && p=$((p + 1))
    [[ $c == *"${g:i:1}"* ]] && q=$((q + 1))
  done
  echo "$p:$q"
}

# Down in an entry box picks the next digit of its list, which Orca reads
# out: each of DIGITS in turn, from a blank box.
choose_with_down() {
  local digit mark
  for digit; do
    wait_until_orca_is_still
    mark=$(log_lines)
    keys Down
    wait_to_hear "$mark" "(^| )$digit(\.| |\$)" 3 >/dev/null || fail "Down did not read the digit $digit"
    echo "Down read: $(first_match "(^| )$digit(\.| |\$)" "$(speech_since "$mark")")"
  done
}

# Round one: a blank refusal, then guesses chosen from the spoken counts
# alone until the win, which may come at any guess (the code is random).
# The second box takes its digit from its list (from the blank, Down picks 0
# and Down again 1), the others are typed. The clock runs after the first
# guess unless that won.
play_round_by_ear() {
  local heard guess=0123 heard_counts=() tries=1
  keys Tab Tab  # past the transcript to 确定
  heard=$(submit_and_hear '请勿空白') || exit 1
  echo "heard: $heard"
  wait_until_orca_is_still
  keys Tab Tab Tab Tab
  choose_with_down 0 1
  keys Tab 2 Tab 3 Tab 0 Tab Tab
  heard=$(submit_and_hear '(键入0 1 2 3，|正确!)') || exit 1
  echo "heard: $heard"
  check_focus_is 确定
  check_last_answer_repeats "$heard"
  won "$heard" || check_clock_is_silent
  while ! won "$heard"; do
    [[ -n $(counts_of "$heard") ]] || fail "no counts in: $heard"
    heard_counts+=("$guess:$(counts_of "$heard")")
    guess=$("$here/next_guess.py" "${heard_counts[@]}")
    ((++tries <= 12)) || fail "no win after 12 guesses"
    type_guess "$guess"
    heard=$(submit_and_hear "(键入${guess:0:1} ${guess:1:1} ${guess:2:1} ${guess:3:1}，|正确!)") ||
      exit 1
    echo "heard: $heard"
  done
  [[ $(code_of "$heard") == "$guess" ]] || fail "the win did not speak the code $guess"
  echo "won by ear in $tries tries"
}

# Round two: a new round, one guess, then giving up speaks the code, which
# must agree with what was heard for the guess: its counts, or the win. Where
# round one's first guess won, the clock is heard here.
give_up_round() {
  local mark heard given_up code
  wait_until_orca_is_still
  mark=$(log_lines)
  keys Tab Tab space
  heard=$(notification "$mark" '新一轮开始') || fail "the new round was not announced"
  echo "heard: $heard"
  where_am_i_names 重新开始
  wait_until_orca_is_still
  keys shift+Tab shift+Tab
  type_guess 4567
  heard=$(submit_and_hear '(键入4 5 6 7，|正确!)') || exit 1
  echo "heard: $heard"
  wait_until_orca_is_still
  [[ -n $clock_heard ]] || won "$heard" || check_clock_is_silent
  mark=$(log_lines)
  keys Tab Tab Tab space
  given_up=$(notification "$mark" '您由于看答案') || fail "giving up was not announced"
  echo "heard: $given_up"
  where_am_i_names 看答案
  code=$(code_of "$given_up")
  [[ -n $code ]] || fail "giving up did not speak the code"
  if won "$heard"; then
    [[ $code == 4567 ]] || fail "the spoken code $code is not 4567, which won"
  else
    [[ $(counts_against 4567 "$code") == "$(counts_of "$heard")" ]] ||
      fail "the spoken code $code disagrees with the counts $(counts_of "$heard") heard for 4567"
  fi
}

setup_session
start_speech
pin_braille
write_orca_keys
start_orca
start_game
check_entry_box_names
check_focus_after_buttons
play_round_by_ear
check_answers_listed
give_up_round
# Only where the first guess of both rounds was the code (a game in 25
# million) did the clock never run.
[[ -n $clock_heard ]] || echo "note: each round was won at its first guess; the clock never ran"
echo "PASS"
echo "the whole game as Orca said it:"
speech_since 0 | grep -v -e '^制表符 $' -e '^空格 $' | sed 's/^/  /'
echo "the answers as the braille line flashed them:"
braille_since 0 | grep -x -F -f <(messages_since 0 | sed 's/\.$//') | sed 's/^/  /'
