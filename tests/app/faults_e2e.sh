#!/usr/bin/env bash
# The real program on its own X server under what a hostile desktop does to
# it; each case must end with status 0, or with a clear message and status 1,
# and every answer the game writes must show:
# - a middle click, Shift+Insert and Ctrl+V into Text1 and each entry box,
#   with nobody owning the clipboard and the selection, an owner that refuses
#   every request and one that offers no format, bring nothing and end nothing;
# - the user's bus socket ($XDG_RUNTIME_DIR/bus) with DBUS_SESSION_BUS_ADDRESS
#   unset: a screen reader finds the window's application on it; without
#   such a socket the game runs with no bus and starts none;
# - SIGTERM sent without pause until the process is gone, and SIGTERM sent
#   the moment the program first talks to the display, end it with 0;
# - too low an open-file or address-space limit is refused at once with a
#   message naming it and its value; a low soft limit under a higher hard one
#   is raised and the game plays (with the address-space limit raised to what
#   the game needs, an entry box and Text1 each take a paste of the entry
#   box's maximum);
# - a megabyte pasted into an entry box under ulimit -v 200000 breaks
#   nothing; 4 MB pasted into Text1 under ulimit -v 300000 is refused with a
#   message, and the answer to the next guess shows in Text1.
# In a sanitizer build (whose shadow memory no address-space limit admits)
# the pastes run without a limit and the address-space cases are left out.
# usage: faults_e2e.sh KADRIMO CLOSE_WINDOW SELECTION_OWNER [CASE...]
#   (the cases named, else all)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool xclip import compare readelf
kadrimo=$(realpath "$1")
close_window=$(realpath "$2")
selection_owner=$(realpath "$3")
shift 3
python=/usr/bin/python3 # Debian's, which python3-pyatspi installs into

# Each wait below has a deadline of its own, and the whole run one inside
# the test's TIMEOUT (within_deadline), so that a stuck case still cleans up.
make_work_dir game_pid clip_pid bus_pid owner_pid xvfb_pid

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$here/../support/x11_game.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

sanitized=
[[ $(readelf -d "$kadrimo") == *libasan* ]] && sanitized=1

# start_game [LIMITS]: starts the program after the shell commands LIMITS
# (ulimit calls), its error output in $work/stderr; sets game_pid.
start_game() {
  : >"$work/stderr"
  (eval "${1:-:}" && exec "$kadrimo") 2>"$work/stderr" &
  game_pid=$!
}

# The game's window by its WM_CLASS, once mapped; empty once the program is
# gone, or after 30 s.
game_window() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --class "^${KADRIMO_WM_CLASS:?}\$" 2>/dev/null) || true
    [[ -n $found ]] && { echo "${found%%$'\n'*}"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || return 0
    sleep 0.1
  done
}

# visible_windows: how many windows of the program are mapped.
visible_windows() { xdotool search --onlyvisible --class "^${KADRIMO_WM_CLASS:?}\$" 2>/dev/null | wc -l; }

# end_status SECONDS: waits for the program and sets `ended` to its exit
# status (124, after a kill, when it is still running SECONDS later). Not in
# a subshell: only this shell can reap the program.
end_status() {
  ended=0
  if ! timeout "$1" tail --pid="$game_pid" -f /dev/null; then
    kill -9 "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    ended=124
    return
  fi
  wait "$game_pid" || ended=$?
  game_pid=
}

# expect_status SECONDS STATUS WHAT
expect_status() {
  end_status "$1"
  echo "$3: exit status $ended"
  [[ $ended == "$2" ]] || fail "$3: exit status $ended, expected $2"
}

# Pixels that differ between two shots: text drawn shows as hundreds.
pixels_changed() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# shot WINDOW CONTROL FILE: the control's rectangle as the X server shows it;
# false at once where the program is gone (import would wait for its window).
shot() {
  local left top width height
  kill -0 "$game_pid" 2>/dev/null || return 1
  read -r left top width height _ < <(control_rect "$2")
  timeout 10 import -silent -window "$1" -crop "${width}x${height}+${left}+${top}" +repage "$work/$3.png"
}

# wait_for_change WINDOW CONTROL BEFORE: true once the control differs from
# the shot BEFORE by more than a caret (within 20 s, the program alive).
wait_for_change() {
  local changed=0
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || return 1
    shot "$1" "$2" after
    changed=$(pixels_changed "$work/$3.png" "$work/after.png")
    ((changed > 200)) && return 0
    sleep 0.2
  done
  return 1
}

# paste WINDOW CONTROL FILE: the file through the clipboard into the control,
# replacing what it holds.
paste() {
  xclip -quiet -selection clipboard -i "$3" >/dev/null 2>&1 &
  clip_pid=$!
  click_control "$1" "$2"
  xdotool key ctrl+a ctrl+v
}

end_paste() {
  kill "$clip_pid" 2>/dev/null || true
  wait "$clip_pid" 2>/dev/null || true
  clip_pid=
}

# guess_shows_its_answer WINDOW WHAT: a guess adds its answer to Text1.
guess_shows_its_answer() {
  shot "$1" Text1 before-guess
  type_guess "$1" 1234
  wait_for_change "$1" Text1 before-guess || fail "$2: the answer to a guess does not show in Text1"
}

# no_file_in FOLDER WHAT: nothing was made in FOLDER.
no_file_in() {
  local made
  made=$(find "$1" -mindepth 1)
  [[ -z $made ]] || fail "$2: files made under $1: ${made//$'\n'/ }"
}

no_file_in_home() { no_file_in "$HOME" "$1"; }

the_user_bus_socket_is_found_without_the_variable() {
  if ! command -v dbus-daemon >/dev/null || [[ ! -x /usr/libexec/at-spi-bus-launcher ]] ||
    ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "(not tried: needs dbus-daemon, at-spi-bus-launcher and $python with pyatspi)"
    return
  fi
  local bus=$XDG_RUNTIME_DIR/bus address
  address=unix:path=$bus
  # The bus and what it starts (the accessibility bus keeps the screen-reader
  # flag in GSettings) live in a home of their own: the game's must stay empty.
  mkdir -p "$work/bus-home"
  HOME=$work/bus-home GSETTINGS_BACKEND=memory \
    dbus-daemon --session --nofork --address="$address" 2>/dev/null &
  bus_pid=$!
  for _ in $(seq 100); do
    [[ -S $bus ]] && break
    sleep 0.1
  done
  [[ -S $bus ]] || { fail "the user bus did not start"; return; }
  # The screen-reader flag as Orca sets it; the first call starts org.a11y.Bus.
  local enabled=
  for _ in $(seq 50); do
    if DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply --dest=org.a11y.Bus \
      /org/a11y/bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
      string:ScreenReaderEnabled variant:boolean:true >/dev/null 2>&1; then
      enabled=1
      break
    fi
    sleep 0.1
  done
  [[ -n $enabled ]] || { fail "the accessibility bus did not come up on the user bus"; return; }
  start_game
  local window
  window=$(game_window)
  [[ -n $window ]] || { fail "no window with the user bus"; return; }
  DBUS_SESSION_BUS_ADDRESS=$address "$python" "$here/../window/application_on_bus.py" "$game_pid" ||
    fail "the game's application is not on the user bus's accessibility tree"
  "$close_window" "$window"
  expect_status 10 0 "closed on the user bus"
  kill "$bus_pid"
  wait "$bus_pid" 2>/dev/null || true
  bus_pid=
  rm -f "$bus"
  no_file_in_home "with the user bus"
}

no_bus_is_started_where_the_socket_is_not_one() {
  : >"$XDG_RUNTIME_DIR/bus" # a plain file where the socket would be
  start_game
  local window
  window=$(game_window)
  [[ -n $window ]] || { fail "no window beside a plain file named bus"; rm -f "$XDG_RUNTIME_DIR/bus"; return; }
  "$close_window" "$window"
  expect_status 10 0 "closed beside a plain file named bus"
  rm -f "$XDG_RUNTIME_DIR/bus"
  no_file_in_home "beside a plain file named bus"
}

sigterm_without_pause_ends_with_0() {
  local run
  for run in 1 2 3; do
    start_game
    [[ -n $(game_window) ]] || { fail "no window for the SIGTERM flood"; return; }
    local until=$((SECONDS + 10))
    while kill -TERM "$game_pid" 2>/dev/null && ((SECONDS < until)); do :; done
    expect_status 10 0 "SIGTERM without pause, run $run"
  done
}

# The first socket the program opens is the display's: SIGTERM at that moment
# comes before the window is built.
sigterm_at_the_first_word_to_the_display_ends_with_0() {
  local run found
  for run in 1 2 3 4 5; do
    start_game
    found=
    for _ in $(seq 5000); do
      if [[ -n $(find "/proc/$game_pid/fd" -lname 'socket:*' -print -quit 2>/dev/null) ]]; then
        found=1
        break
      fi
    done
    [[ -n $found ]] || { fail "the program never opened its display"; end_status 1; return; }
    kill -TERM "$game_pid"
    expect_status 20 0 "SIGTERM at the first word to the display, run $run"
  done
}

# refused_with_a_message LIMITS WORDS: under LIMITS the program ends at once
# with status 1 and a message with WORDS, which name the limit and its value.
refused_with_a_message() {
  start_game "$1"
  expect_status 10 1 "under $1"
  grep -qF -- "$2" "$work/stderr" || fail "$1: no message with '$2'"
  cat "$work/stderr"
}

# full_pastes_are_taken WINDOW WHAT: a paste of the entry box's maximum
# (EntryBox::kMaxLength, 32767 characters) into Combo1 and into Text1 each
# shows, which Text1 does only where it has the room; both are cleared again.
full_pastes_are_taken() {
  head -c 32767 /dev/zero | tr '\0' 7 >"$work/entry-box-maximum"
  local control
  for control in Combo1 Text1; do
    shot "$1" "$control" before-paste
    paste "$1" "$control" "$work/entry-box-maximum"
    wait_for_change "$1" "$control" before-paste ||
      fail "$2: a paste of the entry box's maximum into $control does not show"
    end_paste
    # A refusal's message, not the text, would be the change seen.
    (($(visible_windows) == 1)) || fail "$2: $control refused the entry box's maximum"
    xdotool key ctrl+a Delete
  done
}

# raised_and_plays LIMITS [PASTES]: under LIMITS (a soft limit below the need,
# a hard one above it) the program raises the limit, takes the full pastes
# where PASTES is given, answers a guess and closes.
raised_and_plays() {
  start_game "$1"
  local window
  window=$(game_window)
  [[ -n $window ]] || { fail "no window under $1"; end_status 1; return; }
  wait_until_drawn "$window" || fail "the window never settled under $1"
  [[ -z ${2:-} ]] || full_pastes_are_taken "$window" "$1"
  guess_shows_its_answer "$window" "$1"
  "$close_window" "$window"
  expect_status 10 0 "closed under $1"
}

too_few_open_files_are_refused_with_a_message() {
  refused_with_a_message "ulimit -n 16" "(RLIMIT_NOFILE, ulimit -n) is 16,"
}
a_low_soft_open_file_limit_is_raised() { raised_and_plays "ulimit -Sn 9 && ulimit -Hn 4096"; }
too_little_address_space_is_refused_with_a_message() {
  refused_with_a_message "ulimit -v 120000" "(RLIMIT_AS, ulimit -v) is 120000 KiB,"
}
a_low_soft_address_space_limit_is_raised() { raised_and_plays "ulimit -Sv 120000" pastes; }

limit() { [[ -n $sanitized ]] && echo : || echo "ulimit -v $1"; }

a_megabyte_in_an_entry_box_breaks_nothing() {
  head -c 1000000 /dev/zero | tr '\0' 7 >"$work/megabyte"
  start_game "$(limit 200000)"
  local window
  window=$(game_window)
  [[ -n $window ]] || { fail "no window for the entry box paste"; end_status 1; return; }
  wait_until_drawn "$window" || fail "the window never settled before the entry box paste"
  shot "$window" Combo1 before-paste
  paste "$window" Combo1 "$work/megabyte"
  wait_for_change "$window" Combo1 before-paste || fail "1 MB pasted into Combo1 does not show"
  end_paste
  kill -0 "$game_pid" 2>/dev/null || { fail "the program died on 1 MB pasted into Combo1"; end_status 1; return; }
  guess_shows_its_answer "$window" "after 1 MB in Combo1"
  "$close_window" "$window"
  expect_status 10 0 "closed after 1 MB in Combo1"
}

a_paste_too_big_for_text1_is_refused_and_the_answer_shows() {
  head -c 4000000 /dev/zero | tr '\0' 7 >"$work/four-megabytes"
  start_game "$(limit 300000)"
  local window
  window=$(game_window)
  [[ -n $window ]] || { fail "no window for the Text1 paste"; end_status 1; return; }
  wait_until_drawn "$window" || fail "the window never settled before the Text1 paste"
  shot "$window" Text1 before-text1-paste
  paste "$window" Text1 "$work/four-megabytes"
  if [[ -z $sanitized ]]; then
    local shown=
    for _ in $(seq 100); do
      (($(visible_windows) > 1)) && { shown=1; break; }
      sleep 0.2
    done
    [[ -n $shown ]] || fail "4 MB pasted into Text1 under ulimit -v 300000: no message"
    xdotool key Return
    for _ in $(seq 50); do
      (($(visible_windows) == 1)) && break
      sleep 0.2
    done
  else
    # No limit: the paste goes in, and shows before the guess below is typed.
    wait_for_change "$window" Text1 before-text1-paste || fail "4 MB pasted into Text1 does not show"
  fi
  end_paste
  kill -0 "$game_pid" 2>/dev/null || { fail "the program died on 4 MB pasted into Text1"; end_status 1; return; }
  [[ -n $sanitized ]] || guess_shows_its_answer "$window" "after 4 MB refused by Text1"
  [[ -z $sanitized ]] || type_guess "$window" 1234
  kill -TERM "$game_pid"
  expect_status 30 0 "SIGTERM after 4 MB pasted into Text1"
}

# start_selection_owner MODE SELECTION...: a client of ours owns the
# selections as MODE says (selection_owner.cpp); sets owner_pid.
start_selection_owner() {
  "$selection_owner" "$@" >"$work/owner.out" 2>&1 &
  owner_pid=$!
  for _ in $(seq 100); do
    [[ $(<"$work/owner.out") == owned ]] && return 0
    sleep 0.1
  done
  fail "the selection owner did not start: $(<"$work/owner.out")"
  return 1
}

end_selection_owner() {
  end_processes "$owner_pid"
  wait "$owner_pid" 2>/dev/null || true
  owner_pid=
}

# still_playing WHAT: true while the program runs; else it is reaped and
# its status reported.
still_playing() {
  kill -0 "$game_pid" 2>/dev/null && return 0
  end_status 1
  fail "$1: the program ended with status $ended"
  return 1
}

# pastes_of_nothing_from OWNER: with OWNER holding the clipboard and the
# selection, a middle click, Shift+Insert and Ctrl+V into Text1, each
# followed by a guess that must be answered, and all three into each entry
# box bring nothing and end nothing.
pastes_of_nothing_from() {
  start_game
  local window door control
  window=$(game_window)
  [[ -n $window ]] || { fail "no window for pastes with $1 owning the clipboard"; end_status 1; return; }
  wait_until_drawn "$window" || fail "the window never settled before pastes from $1"
  for door in click:2 key:shift+Insert key:ctrl+v; do
    click_control "$window" Text1
    xdotool "${door%%:*}" "${door#*:}"
    guess_shows_its_answer "$window" "$door into Text1 with $1 owning the clipboard"
    still_playing "$door into Text1 with $1 owning the clipboard" || return
  done
  for control in Combo1 Combo2 Combo3 Combo4; do
    click_control "$window" "$control"
    xdotool click 2 key shift+Insert ctrl+v
  done
  guess_shows_its_answer "$window" "pastes into the entry boxes with $1 owning the clipboard"
  "$close_window" "$window"
  expect_status 10 0 "closed after pastes with $1 owning the clipboard"
}

# Nobody owns the clipboard and the selection; an owner refuses every
# request; an owner offers no format.
pastes_of_nothing_break_nothing() {
  local owner
  for owner in nobody refuse no-targets; do
    [[ $owner == nobody ]] || start_selection_owner "$owner" CLIPBOARD PRIMARY || continue
    pastes_of_nothing_from "$owner"
    [[ $owner == nobody ]] || end_selection_owner
  done
}

# plays_on_when_started_with SHELL_COMMANDS WHAT: the game, started after
# SHELL_COMMANDS (which close or redirect its streams) and made to write to
# stderr all through its run (the word on fcitx without a bus at the start,
# then the toolkit's debug output), shows its window, answers a guess, is
# still running, and closes with 0.
plays_on_when_started_with() {
  start_game "export XMODIFIERS=@im=fcitx QT_LOGGING_RULES='*.debug=true' QT_FORCE_STDERR_LOGGING=1
    $1"
  local window
  window=$(game_window)
  [[ -n $window ]] || { end_status 1; fail "no window $2 (status $ended)"; return; }
  guess_shows_its_answer "$window" "$2"
  still_playing "$2" || return
  "$close_window" "$window"
  expect_status 10 0 "closed $2"
}

# Every combination of closed standard streams; then stderr a pipe that
# nobody reads (a FIFO whose only reader has gone).
closed_or_unread_streams_cost_nothing() {
  local closed redirections i
  for closed in 0 1 2 01 02 12 012; do
    redirections=
    for ((i = 0; i < ${#closed}; i++)); do redirections+=" ${closed:i:1}>&-"; done
    plays_on_when_started_with "exec$redirections" "with streams $closed closed"
  done
  local reader writer
  mkfifo "$work/unread"
  exec {reader}<>"$work/unread"
  exec {writer}>"$work/unread"
  exec {reader}<&-
  plays_on_when_started_with "exec 2>&$writer" "with stderr a pipe nobody reads"
  exec {writer}>&-
}

start_display
use_bare_session
cases=(pastes_of_nothing_break_nothing
  closed_or_unread_streams_cost_nothing
  the_user_bus_socket_is_found_without_the_variable
  no_bus_is_started_where_the_socket_is_not_one
  sigterm_without_pause_ends_with_0
  sigterm_at_the_first_word_to_the_display_ends_with_0
  too_few_open_files_are_refused_with_a_message
  a_low_soft_open_file_limit_is_raised
  a_megabyte_in_an_entry_box_breaks_nothing
  a_paste_too_big_for_text1_is_refused_and_the_answer_shows)
[[ -n $sanitized ]] || cases+=(too_little_address_space_is_refused_with_a_message
  a_low_soft_address_space_limit_is_raised)
(($# == 0)) || cases=("$@")
for case in "${cases[@]}"; do
  echo "--- $case"
  "$case" || fail "$case stopped early"
  if grep -q 'Sanitizer' "$work/stderr"; then
    fail "$case: a sanitizer report"
    cat "$work/stderr"
  fi
done

if ((failures > 0)); then
  echo "--- $failures failures; the last program's error output:"
  cat "$work/stderr"
  exit 1
fi
echo "OK: every case passed"
