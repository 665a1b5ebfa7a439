#!/usr/bin/env bash
# The real program under a real X server: its window maps at 1032 × 380 with
# its title, and closing it ends the process at once with status 0.
# usage: window_e2e.sh KADRIMO CLOSE_WINDOW
set -euo pipefail
kadrimo=$1
close_window=$2

if [[ -z "${KADRIMO_E2E_DISPLAY:-}" ]]; then
  export KADRIMO_E2E_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$(dirname "$0")/../support/x11_game.sh"

run() {
  "$kadrimo" &
  local pid=$!
  local id
  id=$(find_game_window)
  local geometry
  geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  echo "window $id maps at $geometry"
  [[ "$geometry" == "1032x380" ]] || { echo "FAIL: expected 1032x380"; kill "$pid"; exit 1; }
  "$close_window" "$id"
  local status=0
  timeout 5 tail --pid="$pid" -f /dev/null || { echo "FAIL: still running after close"; kill -9 "$pid"; exit 1; }
  wait "$pid" || status=$?
  echo "exit status $status"
  [[ $status -eq 0 ]] || { echo "FAIL: exit status $status"; exit 1; }
}

run
