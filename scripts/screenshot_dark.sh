#!/usr/bin/env bash
# Takes docs/screenshot-dark.png: the game during a round under GTK's
# Adwaita:dark theme, read by Qt's GTK platform theme as a GTK desktop user
# would have it, on an X server of its own.
# usage: scripts/screenshot_dark.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build/release}")
cmake --build "$build" --target kadrimo >/dev/null

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=SCRIPTDIR/../tests/support/x11_game.sh
source "$repo/tests/support/x11_game.sh"

start_display
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
  "$build/src/app/kadrimo" 2>"$work/game.log" &
game_pid=$!
id=$(find_game_window)
[[ -n $id ]] || { cat "$work/game.log"; echo "FAIL: no window" >&2; exit 1; }
wait_until_drawn "$id"
type_guess "$id" 1234
sleep 1.5  # the clock's first tick
wait_until_drawn "$id"
import -silent -window "$id" "$repo/docs/screenshot-dark.png"
echo "wrote docs/screenshot-dark.png"
