#!/usr/bin/env bash
# Where a session bus runs, a screen reader finds the game: on a private
# session bus (dbus-run-session), which starts the accessibility bus on
# demand as a desktop session does, with the screen-reader flag set as Orca
# sets it, the AT-SPI tree holds the window with its title and its buttons;
# a reader that follows the game's events finds one focused object while the
# first box is typed into (the box) and after each of 清空, 重新开始 and 看答案
# pressed by Space, Enter or a click (the button); closing the window still
# ends the game with 0.
# Exits 77 (skipped) where dbus-run-session, at-spi-bus-launcher or pyatspi
# is missing.
# usage: accessibility_e2e.sh KADRIMO CLOSE_WINDOW
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool
kadrimo=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3  # Debian's, which python3-pyatspi installs into

if [[ -z ${KADRIMO_PRIVATE_BUS:-} ]]; then
  if ! command -v dbus-run-session >/dev/null || [[ ! -x $launcher ]] ||
    ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: needs dbus-run-session, $launcher and $python with pyatspi" \
      "(Debian packages dbus-bin, at-spi2-core, python3-pyatspi)"
    exit 77
  fi
  work=$(mktemp -d)
  xvfb_pid=
  trap 'set +e; [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  # shellcheck source=SCRIPTDIR/../support/x11_game.sh
  source "$here/../support/x11_game.sh"
  start_display
  use_bare_session
  export work
  status=0
  # The bus's socket in the test's folder, not in /tmp, where the session
  # configuration puts it and a run that is killed would leave it.
  printf '#!/bin/sh\nexec dbus-daemon --address="unix:dir=%s" "$@"\n' "$work" >"$work/dbus-daemon"
  chmod +x "$work/dbus-daemon"
  KADRIMO_PRIVATE_BUS=1 dbus-run-session --dbus-daemon="$work/dbus-daemon" -- "$0" "$@" ||
    status=$?
  exit "$status"
fi

# On the private bus from here on.
# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$here/../support/x11_game.sh"
game_pid=
trap 'set +e; [[ -n $game_pid ]] && kill -9 "$game_pid" 2>/dev/null' EXIT

# The first call starts org.a11y.Bus through its D-Bus service file.
enabled=
for _ in $(seq 50); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null 2>&1; then
    enabled=1
    break
  fi
  sleep 0.1
done
[[ -n $enabled ]] || fail "the accessibility bus launcher did not come up"

"$kadrimo" &
game_pid=$!
window=$(find_game_window)
[[ -n $window ]] || fail "no window"
status=0
"$python" "$here/accessibility_tree.py" "Kadrimo（益智游戏）" "确定" || status=$?
((status == 0)) || fail "the window is not in the accessibility tree as expected"
xdotool windowfocus --sync "$window"
"$python" "$here/focus_after_buttons.py" "Kadrimo（益智游戏）" "$window" \
  "${KADRIMO_CONTROL_GEOMETRY:?}" || status=$?
((status == 0)) || fail "a reader does not find the focus on the one object that has it"

"$close_window" "$window"
expect_status 5 0 "closed"
((failures == 0)) || exit 1
echo "OK: a screen reader on the session bus finds the window and its buttons"
