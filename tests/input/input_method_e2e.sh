#!/usr/bin/env bash
# Chinese typed with a real input method reaches the transcript (Text1), on
# the game's own X server, buses and home, read back through the clipboard.
# usage: input_method_e2e.sh CASE KADRIMO CLOSE_WINDOW QT_PLUGIN_DIR
#   fcitx5     fcitx5 with pinyin on the session bus the game is given:
#              nihao + space gives 你好, and a guess typed with pinyin on
#              is answered; nothing is said on stderr
#   ibus       ibus with libpinyin, the game given no session bus (ibus keeps
#              a bus of its own): the same
#   published  fcitx5 on the bus `dbus-launch --autolaunch` published on the
#              display, the game given no bus: 你好
#   no_bus     fcitx5 on a bus the game cannot find: the word on stderr,
#              once, Chinese first, and nihao stays letters
set -euo pipefail
case_name=$1
here=$(cd "$(dirname "$0")" && pwd)
kadrimo=$(realpath "$2")
close_window=$(realpath "$3")
qt_plugins=$4

# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
tools=(Xvfb xdotool xclip dbus-daemon dbus-send)
case $case_name in
  fcitx5 | no_bus | published)
    tools+=(fcitx5 fcitx5-remote)
    [[ $case_name == published ]] && tools+=(dbus-launch)
    plugin=fcitx5
    ;;
  ibus)
    tools+=(ibus-daemon ibus)
    plugin=ibus
    ;;
  *) echo "usage: $0 fcitx5|ibus|published|no_bus KADRIMO CLOSE_WINDOW QT_PLUGIN_DIR" >&2; exit 2 ;;
esac
need_tools "${tools[@]}"
plugin=$qt_plugins/platforminputcontexts/lib${plugin}platforminputcontextplugin.so
if [[ ! -f $plugin ]]; then
  echo "SKIP: $(basename "$0") needs Qt's input method plugin $plugin (scripts/setup.sh test installs it)"
  exit 77
fi
# A PID namespace of our own where one can be made: the clean-up ends every
# process the test started, those the buses and input methods start
# included, and nothing of the player's (their own fcitx5 or ibus).
# shellcheck source=SCRIPTDIR/../support/own_pid_namespace.sh
source "$here/../support/own_pid_namespace.sh"
in_own_pid_namespace "$@"

work=$(mktemp -d)
# Every process started here carries this mark in its environment, those
# that leave the process group (dbus-launch's bus, ibus' helpers) too.
export KADRIMO_INPUT_METHOD_RUN=$work
marked_processes() {
  local dir pid environ
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    [[ $pid == "$$" || $pid == "$BASHPID" || ! -O $dir ]] && continue
    environ=$({ tr '\0' '\n' <"$dir/environ"; } 2>/dev/null) || continue
    grep -qxF "KADRIMO_INPUT_METHOD_RUN=$work" <<<"$environ" && echo "$pid"
  done
  return 0
}
cleanup() {
  local status=$? command=$BASH_COMMAND pid own=()
  errexit_note "$status" "$command" "${FUNCNAME[@]:1}"
  for pid in $(own_processes) $(marked_processes); do own+=("$pid"); done
  end_processes "${own[@]}"
  wait 2>/dev/null || true
  if ((status != 0)); then
    for log in "$work"/*.log; do
      [[ -s $log ]] || continue
      echo "--- $(basename "$log"), last lines:"
      tail -n 15 "$log"
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds; the
# failure says what Text1 held at the last look, where COMMAND looked.
wait_until() {
  local seconds=$1 what=$2 i
  shift 2
  text1_seen=
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  [[ -z $text1_seen ]] || what+="; Text1 holds '$text1_seen'"
  fail "$what, after $seconds s"
}

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$here/../support/x11_game.sh"

# bus_config NAME: $work/NAME.conf, a session bus's configuration that
# starts no service and listens on $work/NAME.socket: nothing but what the
# test starts answers on it, and its socket goes with the test's folder.
bus_config() {
  cat >"$work/$1.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/$1.socket</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

# A session bus of our own.
start_bus() {
  bus_config bus
  dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address=3 \
    3>"$work/bus.address" 2>"$work/bus.log" &
  wait_until 10 "the session bus did not start" test -s "$work/bus.address"
  bus=$(head -n 1 "$work/bus.address")
}

# bus_has_name ADDRESS NAME
bus_has_name() {
  local reply
  reply=$(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null) && [[ $reply == *'boolean true'* ]]
}

# fcitx5 on the bus at ADDRESS with a profile of its own: US keyboard, then
# pinyin, Ctrl+Space between them; only the addons typing pinyin needs.
start_fcitx5() {
  mkdir -p "$HOME/.config/fcitx5"
  cat >"$HOME/.config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
  DBUS_SESSION_BUS_ADDRESS=$1 fcitx5 --disable=all \
    --enable=dbus,dbusfrontend,xcb,keyboard,pinyin,punctuation >"$work/fcitx5.log" 2>&1 &
  wait_until 20 "fcitx5 is not on the bus" bus_has_name "$1" org.fcitx.Fcitx5
  fcitx_bus=$1
}

# fcitx5-remote's state of the focused input context: 0 none, 1 off, 2 on.
fcitx_state() { DBUS_SESSION_BUS_ADDRESS=$fcitx_bus fcitx5-remote 2>/dev/null; }
fcitx_state_is() { [[ $(fcitx_state) == "$1" ]]; }

# ibus on a bus of its own, its session bus ours (so that it starts none),
# with its settings helper (without it, setting the engine hangs); libpinyin
# made the engine once the game's box has the focus.
# ibus-daemon ends itself when its parent is process 1, as the script is in
# a namespace of its own: a subshell stays its parent.
start_ibus() {
  start_bus
  (DBUS_SESSION_BUS_ADDRESS=$bus GSETTINGS_BACKEND=memory ibus-daemon --panel=disable \
    --emoji-extension=disable >"$work/ibus.log" 2>&1 &
  wait) &
  wait_until 20 "ibus-daemon did not come up" ibus_address_known
}
ibus_address_known() { [[ $(ibus address 2>/dev/null) == unix:* ]]; }
ibus_engine_is() { [[ $(ibus engine 2>/dev/null) == "$1" ]]; }
# Asks for the engine until the focused input context (the game's) has it;
# ibus 1.5.27's `ibus engine NAME` sets it and still exits with 1.
ibus_engine_made() {
  timeout 5 ibus engine "$1" >/dev/null 2>&1 || true
  ibus_engine_is "$1"
}

# dbus-launch --autolaunch, as libdbus runs it for the first client of a
# session that exports no bus: a bus published on the display (and a file
# under ~/.dbus, in our home), whose address it prints. With a configuration
# of our own (bus_config): the session configuration's socket is in /tmp,
# where a bus ended with the test may leave it.
start_published_bus() {
  local said
  bus_config published
  said=$(dbus-launch --autolaunch="$(machine_id)" --config-file="$work/published.conf" \
    --sh-syntax 2>"$work/autolaunch.log") ||
    fail "dbus-launch --autolaunch did not start a bus: $(<"$work/autolaunch.log")"
  bus=$(sed -n "s/^DBUS_SESSION_BUS_ADDRESS='\(.*\)';\$/\1/p" <<<"$said")
  [[ $bus == "unix:path=$work/published.socket,"* ]] || fail "not our published bus: $said"
}

# The game, with the input method Qt key $1 and the session bus $2 ("" for
# none); stderr kept.
start_game() {
  if [[ -n $2 ]]; then export DBUS_SESSION_BUS_ADDRESS=$2; else unset DBUS_SESSION_BUS_ADDRESS; fi
  QT_IM_MODULE=$1 "$kadrimo" 2>"$work/game.log" &
  game_pid=$!
  window=$(find_game_window)
  [[ -n $window ]] || fail "no window"
  wait_until_drawn "$window" || fail "the window never settled"
  unset DBUS_SESSION_BUS_ADDRESS
}

# The whole text of Text1, through the clipboard (Ctrl+A, Ctrl+C).
text1() {
  click_control "$window" Text1
  xdotool key ctrl+a ctrl+c
  xclip -o -selection clipboard -target UTF8_STRING 2>/dev/null
}
text1_holds() {
  text1_seen=$(text1)
  [[ $text1_seen =~ $1 ]]
}

type_nihao() {
  click_control "$window" Text1
  xdotool key End
  xdotool type nihao
  xdotool key space
}

# With pinyin on in the first box, the digits of a guess still arrive as
# digits, and 确定 answers them: the transcript gains the guess's line, or,
# where the random code is 1234, the win at the first try.
# usage: guess_with_pinyin_on COMMAND... (COMMAND succeeds while pinyin is on)
guess_with_pinyin_on() {
  local answer='键入1234正确[0-4]数字[0-4]次数1|正确!一共猜了1次'
  click_control "$window" Combo1
  wait_until 10 "pinyin is off in the first box" "$@"
  type_guess "$window" 1234
  wait_until 10 "the guess typed with pinyin on was not answered" text1_holds "$answer"
  echo "a guess typed with pinyin on was answered: $(grep -oE "$answer" <<<"$(text1)")"
}

# The notice lines on the game's stderr.
notice_lines() { grep -c -e '^kadrimo：用 fcitx 输入中文' -e '^kadrimo: Chinese input through fcitx' "$work/game.log" || true; }

end_game() {
  "$close_window" "$window"
  expect_status 10 0 "closed"
  ((failures == 0)) || exit 1
}

start_display
use_bare_session
game_pid=
case $case_name in
  fcitx5)
    start_bus
    start_fcitx5 "$bus"
    start_game fcitx "$bus"
    click_control "$window" Text1
    wait_until 10 "fcitx5 has no input context of the game's" fcitx_state_is 1
    xdotool key ctrl+space
    wait_until 10 "Ctrl+Space did not turn pinyin on" fcitx_state_is 2
    type_nihao
    wait_until 10 "nihao + space did not give 你好" text1_holds '你好'
    echo "fcitx5: nihao + space gave 你好"
    guess_with_pinyin_on fcitx_state_is 2
    ;;
  ibus)
    start_ibus
    start_game ibus ""
    click_control "$window" Text1
    wait_until 10 "ibus did not take libpinyin" ibus_engine_made libpinyin
    type_nihao
    wait_until 10 "nihao + space did not give 你好" text1_holds '你好'
    echo "ibus: nihao + space gave 你好"
    guess_with_pinyin_on ibus_engine_is libpinyin
    ;;
  published)
    start_published_bus
    start_fcitx5 "$bus"
    start_game fcitx ""
    click_control "$window" Text1
    wait_until 10 "fcitx5 has no input context of the game's: the game did not take the published bus" \
      fcitx_state_is 1
    xdotool key ctrl+space
    wait_until 10 "Ctrl+Space did not turn pinyin on" fcitx_state_is 2
    type_nihao
    wait_until 10 "nihao + space did not give 你好" text1_holds '你好'
    echo "fcitx5 on the published bus: nihao + space gave 你好"
    ;;
  no_bus)
    start_bus
    start_fcitx5 "$bus"
    start_game fcitx ""
    wait_until 10 "no word on stderr; it holds: $(cat "$work/game.log")" \
      grep -q '^kadrimo：用 fcitx 输入中文' "$work/game.log"
    click_control "$window" Text1
    xdotool key ctrl+space
    type_nihao
    wait_until 10 "nihao did not stay letters" text1_holds '^nihao $'
    [[ $(fcitx_state) == 0 ]] || fail "fcitx5 has an input context of the game's"
    ;;
esac
end_game

notices=$(notice_lines)
if [[ $case_name == no_bus ]]; then
  ((notices == 2)) || fail "expected the word once (2 lines), found $notices lines: $(cat "$work/game.log")"
  first=$(grep -m1 -e '^kadrimo：' -e '^kadrimo: ' "$work/game.log")
  [[ $first == kadrimo：* ]] || fail "the English line came before the Chinese one"
  echo "said once, Chinese first:"
  sed 's/^/  /' "$work/game.log"
else
  ((notices == 0)) || fail "a word on stderr where input works: $(cat "$work/game.log")"
  echo "nothing said on stderr about input"
fi
echo "OK: $case_name"
