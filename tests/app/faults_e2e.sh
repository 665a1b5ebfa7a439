#!/usr/bin/env bash
# The real program on its own X server under what a hostile desktop does to
# it; each case must end with status 0, or with a clear message and status 1,
# and every answer the game writes must show:
# - a middle click, Shift+Insert and Ctrl+V into Text1 and each entry box,
#   with nobody owning the clipboard and the selection, an owner that refuses
#   every request and one that offers no format, bring nothing and end nothing;
# - started with any of stdin, stdout and stderr closed, or with stderr a
#   pipe nobody reads, and made to write to stderr all along, the game plays;
# - a bus published on the display that answers is taken; one that never
#   answers, one whose socket file another user owns, an abstract one that
#   another user listens on, and a FIFO, /dev/zero or a huge file as the
#   machine-id files, each leave the game playing, and a display that never
#   answers leaves it waiting; a SIGTERM during each such start ends it with
#   0 at once;
# - a relative XDG_RUNTIME_DIR is ignored: nothing is made in the working
#   folder; with no locale at all the game writes nothing on stderr;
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
need_tools Xvfb xdotool xclip import compare readelf dbus-daemon dbus-send /usr/bin/python3
kadrimo=$(realpath "$1")
close_window=$(realpath "$2")
selection_owner=$(realpath "$3")
shift 3
python=/usr/bin/python3 # Debian's, which python3-pyatspi installs into

# Each wait below has a deadline of its own, and the whole run one inside
# the test's TIMEOUT (within_deadline), so that a stuck case still cleans up.
make_work_dir game_pid clip_pid bus_pid owner_pid peer_pid xvfb_pid

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$here/../support/x11_game.sh"

sanitized=
[[ $(readelf -d "$kadrimo") == *libasan* ]] && sanitized=1

# start_game [COMMANDS [WRAPPER...]]: starts the program after the shell
# COMMANDS (ulimit calls, exports, redirections), through the WRAPPER command
# if one is given (which must exec it in the same process), its error output
# in $work/stderr; sets game_pid.
start_game() {
  : >"$work/stderr"
  (eval "${1:-:}" && exec "${@:2}" "$kadrimo") 2>"$work/stderr" &
  game_pid=$!
}

# window_shows WHAT: sets `window` to the game's window once it shows; else
# the program is reaped, its status reported, and false.
window_shows() {
  window=$(find_game_window 30 "$game_pid")
  [[ -n $window ]] && return 0
  end_status 1
  fail_case "no window $1 (status $ended); its error output: $(tail -n 30 "$work/stderr")"
  return 1
}

# closes_with_0 WHAT: the window's close box ends the program with 0.
closes_with_0() {
  "$close_window" "$window"
  expect_status 10 0 "closed $1"
}

# visible_windows: how many windows of the program are mapped.
visible_windows() {
  local ids
  mapfile -t ids < <(game_windows)
  echo "${#ids[@]}"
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
  wait_for_change "$1" Text1 before-guess || fail_case "$2: the answer to a guess does not show in Text1"
}

# no_file_in FOLDER WHAT: nothing was made in FOLDER.
no_file_in() {
  local made
  made=$(find "$1" -mindepth 1)
  [[ -z $made ]] || fail_case "$2: files made under $1: ${made//$'\n'/ }"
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
  [[ -S $bus ]] || { fail_case "the user bus did not start"; return; }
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
  [[ -n $enabled ]] || { fail_case "the accessibility bus did not come up on the user bus"; return; }
  start_game
  local window
  window_shows "with the user bus" || return
  DBUS_SESSION_BUS_ADDRESS=$address "$python" "$here/../window/application_on_bus.py" "$game_pid" ||
    fail_case "the game's application is not on the user bus's accessibility tree"
  closes_with_0 "on the user bus"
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
  window_shows "beside a plain file named bus" || { rm -f "$XDG_RUNTIME_DIR/bus"; return; }
  closes_with_0 "beside a plain file named bus"
  rm -f "$XDG_RUNTIME_DIR/bus"
  no_file_in_home "beside a plain file named bus"
}

sigterm_without_pause_ends_with_0() {
  local run
  for run in 1 2 3; do
    start_game
    [[ -n $(find_game_window 30 "$game_pid") ]] || { fail_case "no window for the SIGTERM flood"; return; }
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
    [[ -n $found ]] || { fail_case "the program never opened its display"; end_status 1; return; }
    kill -TERM "$game_pid"
    expect_status 20 0 "SIGTERM at the first word to the display, run $run"
  done
}

# refused_with_a_message LIMITS WORDS: under LIMITS the program ends at once
# with status 1 and a message with WORDS, which name the limit and its value.
refused_with_a_message() {
  start_game "$1"
  expect_status 10 1 "under $1"
  grep -qF -- "$2" "$work/stderr" || fail_case "$1: no message with '$2'"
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
      fail_case "$2: a paste of the entry box's maximum into $control does not show"
    end_paste
    # A refusal's message, not the text, would be the change seen.
    (($(visible_windows) == 1)) || fail_case "$2: $control refused the entry box's maximum"
    xdotool key ctrl+a Delete
  done
}

# raised_and_plays LIMITS [PASTES]: under LIMITS (a soft limit below the need,
# a hard one above it) the program raises the limit, takes the full pastes
# where PASTES is given, answers a guess and closes.
raised_and_plays() {
  start_game "$1"
  local window
  window_shows "under $1" || return
  wait_until_drawn "$window" || fail_case "the window never settled under $1"
  [[ -z ${2:-} ]] || full_pastes_are_taken "$window" "$1"
  guess_shows_its_answer "$window" "$1"
  closes_with_0 "under $1"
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
  window_shows "for the entry box paste" || return
  wait_until_drawn "$window" || fail_case "the window never settled before the entry box paste"
  shot "$window" Combo1 before-paste
  paste "$window" Combo1 "$work/megabyte"
  wait_for_change "$window" Combo1 before-paste || fail_case "1 MB pasted into Combo1 does not show"
  end_paste
  kill -0 "$game_pid" 2>/dev/null || { fail_case "the program died on 1 MB pasted into Combo1"; end_status 1; return; }
  guess_shows_its_answer "$window" "after 1 MB in Combo1"
  closes_with_0 "after 1 MB in Combo1"
}

a_paste_too_big_for_text1_is_refused_and_the_answer_shows() {
  head -c 4000000 /dev/zero | tr '\0' 7 >"$work/four-megabytes"
  start_game "$(limit 300000)"
  local window
  window_shows "for the Text1 paste" || return
  wait_until_drawn "$window" || fail_case "the window never settled before the Text1 paste"
  shot "$window" Text1 before-text1-paste
  paste "$window" Text1 "$work/four-megabytes"
  if [[ -z $sanitized ]]; then
    local shown=
    for _ in $(seq 100); do
      (($(visible_windows) > 1)) && { shown=1; break; }
      sleep 0.2
    done
    [[ -n $shown ]] || fail_case "4 MB pasted into Text1 under ulimit -v 300000: no message"
    xdotool key Return
    for _ in $(seq 50); do
      (($(visible_windows) == 1)) && break
      sleep 0.2
    done
  else
    # No limit: the paste goes in, and shows before the guess below is typed.
    wait_for_change "$window" Text1 before-text1-paste || fail_case "4 MB pasted into Text1 does not show"
  fi
  end_paste
  kill -0 "$game_pid" 2>/dev/null || { fail_case "the program died on 4 MB pasted into Text1"; end_status 1; return; }
  [[ -n $sanitized ]] || guess_shows_its_answer "$window" "after 4 MB refused by Text1"
  [[ -z $sanitized ]] || type_guess "$window" 1234
  kill -TERM "$game_pid"
  expect_status 30 0 "SIGTERM after 4 MB pasted into Text1"
}

# start_selection_owner MODE SELECTION...: a client of ours owns the
# selections as MODE says (selection_owner.cpp); sets owner_pid.
start_selection_owner() {
  : >"$work/owner.out"  # there before the owner's shell opens it
  "$selection_owner" "$@" >"$work/owner.out" 2>&1 &
  # shellcheck disable=SC2034 # ended through its name (end_started, end_work)
  owner_pid=$!
  for _ in $(seq 100); do
    [[ $(<"$work/owner.out") == owned ]] && return 0
    sleep 0.1
  done
  fail_case "the selection owner did not start: $(<"$work/owner.out")"
  return 1
}

# end_started NAME...: ends and reaps the processes whose ids the named
# variables hold, and empties them.
end_started() {
  local name pids=()
  for name in "$@"; do
    [[ -z ${!name} ]] || pids+=("${!name}")
    printf -v "$name" ''
  done
  ((${#pids[@]})) || return 0
  end_processes "${pids[@]}"
  wait "${pids[@]}" 2>/dev/null || true
}

end_selection_owner() { end_started owner_pid; }

# still_playing WHAT: true while the program runs; else it is reaped and
# its status reported.
still_playing() {
  kill -0 "$game_pid" 2>/dev/null && return 0
  end_status 1
  fail_case "$1: the program ended with status $ended"
  return 1
}

# pastes_of_nothing_from OWNER: with OWNER holding the clipboard and the
# selection, a middle click, Shift+Insert and Ctrl+V into Text1, each
# followed by a guess that must be answered, and all three into each entry
# box bring nothing and end nothing.
pastes_of_nothing_from() {
  start_game
  local window door control
  window_shows "for pastes with $1 owning the clipboard" || return
  wait_until_drawn "$window" || fail_case "the window never settled before pastes from $1"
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
  closes_with_0 "after pastes with $1 owning the clipboard"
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
  window_shows "$2" || return
  guess_shows_its_answer "$window" "$2"
  still_playing "$2" || return
  closes_with_0 "$2"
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

# A socket that takes every connection and never says a word: a bus or a
# display that hangs. usage: python3 -c "$silent_socket" path PATH |
# abstract NAME | display '' (the first free display number from 2000 on, as
# an abstract name, so nothing is made on disk). Prints "listening NAME"
# (":N" for a display), then "connected" at each connection.
silent_socket='
import os, socket, sys
kind, name = sys.argv[1], (sys.argv[2:] or [""])[0]
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
if kind == "path":
    s.bind(name)
elif kind == "abstract":
    s.bind("\0" + name)
else:
    for n in range(2000, 3000):
        if os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
            continue
        try:
            s.bind("\0/tmp/.X11-unix/X%d" % n)
        except OSError:
            continue
        name = ":%d" % n
        break
s.listen(16)
print("listening", name, flush=True)
kept = []
while True:
    kept.append(s.accept()[0])
    print("connected", flush=True)
'

# start_peer KIND NAME [RUN_AS...]: a silent socket (above), run through the
# command RUN_AS if given; sets peer_pid and peer_name once it listens.
start_peer() {
  : >"$work/peer.out"
  "${@:3}" "$python" -c "$silent_socket" "$1" "$2" >"$work/peer.out" 2>&1 &
  peer_pid=$!
  local said
  for _ in $(seq 100); do
    said=$(<"$work/peer.out")
    [[ $said == listening* ]] && { peer_name=${said#listening }; peer_name=${peer_name%%$'\n'*}; return 0; }
    sleep 0.1
  done
  fail_case "the silent socket did not listen: $said"
  return 1
}

# The selection a session bus is published under for this user and machine,
# as libdbus names it.
bus_selection() {
  local id
  id=$(machine_id)
  echo "_DBUS_SESSION_BUS_SELECTION_$(id -un)_${id,,}"
}

publish_bus() { start_selection_owner publish "$(bus_selection)" _DBUS_SESSION_BUS_ADDRESS "$1"; }

# The hostile starts: each prepare_NAME starts what the game meets and sets
# hostile_commands (for start_game) and hostile_wrapper; it returns 1,
# after saying why, where this machine cannot make the case. What it started
# is ended after the case.
prepare_published_bus_that_never_answers() {
  start_peer abstract "kadrimo-silent-bus-$$" && publish_bus "unix:abstract=$peer_name,guid=0123"
}

# A user's own may not be taken for another's: made as root for user nobody.
as_root_for_nobody() {
  ((EUID == 0)) && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null && return 0
  echo "(not tried: needs root, user nobody and setpriv)"
  return 1
}

prepare_published_bus_whose_socket_another_user_owns() {
  as_root_for_nobody || return
  start_peer path "$work/others-bus" && chown nobody "$work/others-bus" &&
    publish_bus "unix:path=$work/others-bus"
}

prepare_published_abstract_bus_of_another_user() {
  as_root_for_nobody || return
  start_peer abstract "kadrimo-others-bus-$$" \
    setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups &&
    publish_bus "unix:abstract=$peer_name"
}

prepare_display_that_never_answers() {
  start_peer display '' && hostile_commands="export DISPLAY=$peer_name"
}

# machine_id_is FILE: the game sees FILE as both machine-id files, in a mount
# namespace of its own (with a user namespace where it is not root).
machine_id_is() {
  local own=(unshare --mount)
  ((EUID == 0)) || own+=(--map-root-user)
  if ! "${own[@]}" true 2>/dev/null; then
    echo "(not tried: no mount namespace can be made here)"
    return 1
  fi
  # shellcheck disable=SC2016 # expanded by the wrapper's shell
  hostile_wrapper=("${own[@]}" sh -c 'for id in /var/lib/dbus/machine-id /etc/machine-id; do
      [ ! -e "$id" ] || mount --bind "$1" "$id" || exit 1; done; exec "$2"' sh "$1")
  # Bounded, so that a program that read it whole would fail, not fill the
  # machine; and what the game read in all is checked (a few MB of its own).
  hostile_commands=$(limit 400000)
  hostile_reads_at_most=$((64 << 20))
}

prepare_machine_id_that_is_a_fifo() { mkfifo "$work/fifo-id" && machine_id_is "$work/fifo-id"; }
prepare_machine_id_that_never_ends() { machine_id_is /dev/zero; }
prepare_machine_id_of_a_gigabyte() {
  truncate -s 1G "$work/huge-id" && machine_id_is "$work/huge-id"  # sparse: no disk taken
}

# sigterm_when_caught WHAT: SIGTERM once the program catches it (its own
# handler in place, not the launcher's) and whatever it meets has its
# connection; it must end with 0 at once.
sigterm_when_caught() {
  local caught
  for _ in $(seq 2000); do
    if [[ $(readlink "/proc/$game_pid/exe" 2>/dev/null) == "$kadrimo" ]]; then
      caught=$(sed -n 's/^SigCgt:\t*//p' "/proc/$game_pid/status" 2>/dev/null) || caught=0
      (((16#${caught:-0} & 1 << 14) != 0)) && break
    fi
    sleep 0.01
  done
  if [[ -n $peer_pid ]]; then
    for _ in $(seq 200); do
      [[ $(<"$work/peer.out") == *connected* ]] && break
      sleep 0.05
    done
  fi
  kill -TERM "$game_pid" 2>/dev/null || true
  expect_status 5 0 "$1: SIGTERM during the start"
}

# read_at_most WHAT: the program has read no more than $hostile_reads_at_most
# bytes from files and sockets, where that is set.
read_at_most() {
  [[ -n $hostile_reads_at_most ]] || return 0
  local read
  read=$(sed -n 's/^rchar: //p' "/proc/$game_pid/io")
  ((read <= hostile_reads_at_most)) || fail_case "$1: the program read $read bytes"
}

# hostile_start NAME PLAYS: the start prepare_NAME makes. Where PLAYS is
# "plays" the game shows its window and closes with 0 (else it cannot, as
# with a display that never answers); either way a SIGTERM during such a
# start ends it with 0 at once.
hostile_start() {
  hostile_commands=: hostile_wrapper=() hostile_reads_at_most='' peer_pid='' peer_name=
  if "prepare_$1"; then
    if [[ $2 == plays ]]; then
      start_game "$hostile_commands" "${hostile_wrapper[@]}"
      local window
      if window_shows "at the start $1"; then
        read_at_most "$1"
        closes_with_0 "after the start $1"
      fi
    fi
    start_game "$hostile_commands" "${hostile_wrapper[@]}"
    sigterm_when_caught "$1"
  fi
  end_started peer_pid owner_pid
}

hostile_starts_end_cleanly() {
  local start
  for start in published_bus_that_never_answers:plays \
    published_bus_whose_socket_another_user_owns:plays \
    published_abstract_bus_of_another_user:plays display_that_never_answers:sigterm \
    machine_id_that_is_a_fifo:plays machine_id_that_never_ends:plays \
    machine_id_of_a_gigabyte:plays; do
    echo "- ${start%%:*}"
    hostile_start "${start%%:*}" "${start#*:}"
  done
}

# A bus published on the display that answers is the game's: it connects.
a_published_bus_that_answers_is_taken() {
  local address
  mkdir -p "$work/bus-home"
  : >"$work/published-bus.address"
  HOME=$work/bus-home dbus-daemon --session --nofork --address="unix:path=$work/published-bus" \
    --print-address=3 3>"$work/published-bus.address" 2>/dev/null &
  bus_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/published-bus.address ]] && break
    sleep 0.1
  done
  address=$(<"$work/published-bus.address")  # with the bus's own guid, which libdbus checks
  [[ -n $address ]] || { fail_case "the bus to publish did not start"; return; }
  publish_bus "$address" || return
  start_game
  local window found=''
  window_shows "beside a published bus that answers" || { end_started bus_pid owner_pid; return; }
  for _ in $(seq 100); do
    on_bus "$address" "$game_pid" && { found=1; break; }
    sleep 0.1
  done
  [[ -n $found ]] || fail_case "the game did not connect to the published bus that answers"
  closes_with_0 "beside a published bus that answers"
  end_started bus_pid owner_pid
}

# on_bus ADDRESS PID: whether process PID has a connection on the bus.
on_bus() {
  local listed names name pid
  listed=$(DBUS_SESSION_BUS_ADDRESS=$1 dbus-send --session --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames) || return 1
  mapfile -t names < <(grep -o '":[0-9.]*"' <<<"$listed")
  for name in "${names[@]}"; do
    pid=$(DBUS_SESSION_BUS_ADDRESS=$1 dbus-send --session --print-reply \
      --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:${name//\"/}" 2>/dev/null) || continue
    [[ $pid == *"uint32 $2"* ]] && return 0
  done
  return 1
}

# A relative XDG_RUNTIME_DIR is ignored, as where it is unset: nothing is
# made in the working folder, where the toolkit would make it; a folder the
# toolkit makes of its own where none is set (Qt 6.4) goes under $TMPDIR.
a_relative_runtime_folder_is_ignored() {
  mkdir -p "$work/cwd" "$work/tmp"
  start_game "cd '$work/cwd' && export XDG_RUNTIME_DIR=rel TMPDIR='$work/tmp'"
  local window
  window_shows "with a relative runtime folder" || return
  closes_with_0 "with a relative runtime folder"
  no_file_in "$work/cwd" "with a relative runtime folder"
}

# With no locale at all (a bare container's), the game writes nothing on
# stderr: its character type is UTF-8 before the toolkit could warn of it.
# (A sanitizer build is kept from listing the leak suppressions it used.)
a_start_without_a_locale_prints_nothing() {
  local quiet=:
  [[ -z $sanitized ]] ||
    quiet="export LSAN_OPTIONS=$(printf %q "${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0")"
  start_game "$quiet; unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME LC_COLLATE"
  local window
  window_shows "without a locale" || return
  closes_with_0 "without a locale"
  [[ ! -s $work/stderr ]] || fail_case "without a locale the game wrote: $(<"$work/stderr")"
}

start_display
use_bare_session
cases=(pastes_of_nothing_break_nothing
  closed_or_unread_streams_cost_nothing
  a_published_bus_that_answers_is_taken
  hostile_starts_end_cleanly
  a_relative_runtime_folder_is_ignored
  a_start_without_a_locale_prints_nothing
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
  "$case" || fail_case "$case stopped early"
  if grep -q 'Sanitizer' "$work/stderr"; then
    fail_case "$case: a sanitizer report"
    cat "$work/stderr"
  fi
done

if ((failures > 0)); then
  echo "--- $failures failures; the last program's error output:"
  cat "$work/stderr"
  exit 1
fi
echo "OK: every case passed"
