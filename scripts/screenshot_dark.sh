#!/usr/bin/env bash
# Takes docs/screenshot-dark.png: the game during a round under GTK's
# Adwaita:dark theme, read by Qt's GTK platform theme as a GTK desktop user
# would have it, on an X server of its own.
# usage: scripts/screenshot_dark.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build/release}")
cmake --build "$build" --target kadrimo >/dev/null

cmake --build "$build" --target kadrimo_control_geometry >/dev/null

# shellcheck source=SCRIPTDIR/../tests/support/e2e.sh
source "$repo/tests/support/e2e.sh"
make_work_dir game_pid xvfb_pid
# shellcheck source=SCRIPTDIR/../tests/support/x11_game.sh
source "$repo/tests/support/x11_game.sh"
read_build_facts "$build/generated/x11_game.env"

start_display
use_bare_session
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
  "$build/src/app/kadrimo" 2>"$work/game.log" &
# shellcheck disable=SC2034 # ended by make_work_dir's clean-up
game_pid=$!
id=$(find_game_window)
[[ -n $id ]] || { cat "$work/game.log"; fail "no window"; }
wait_until_drawn "$id"
type_guess "$id" 1234
sleep 1.5  # the clock's first tick
wait_until_drawn "$id"
import -silent -window "$id" "$repo/docs/screenshot-dark.png"
echo "wrote docs/screenshot-dark.png"
