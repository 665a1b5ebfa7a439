#!/usr/bin/env bash
# The real program on Wayland: under a headless weston of its own, with
# QT_QPA_PLATFORM=wayland and no X display, the game's toplevel gets its
# title and application id and a drawn buffer, as the compositor's own log
# of the requests it receives shows (WAYLAND_DEBUG=server on weston, not the
# game's output); SIGTERM, the way a session asks its programs to close,
# closes the window and ends the game with 0. (Weston's headless backend has
# no seat or close box to send a close from.) That the game destroyed its
# toplevel before it ended is read from the requests it sent
# (WAYLAND_DEBUG=client): a compositor that wakes only once the game is gone
# drops what was still unread on the connection without logging it.
# Exits 77 (skipped) where weston, its headless backend or Qt's Wayland
# plugin is missing.
# usage: wayland_e2e.sh KADRIMO QT_PLUGIN_DIR APP_ID
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
within_deadline "$@"
kadrimo=$(realpath "$1")
plugin=$2/platforms/libqwayland-generic.so
app_id=$3
title="Kadrimo（益智游戏）"

if ! command -v weston >/dev/null || [[ ! -f $plugin ]]; then
  echo "SKIP: needs weston and $plugin (Debian packages weston, qt6-wayland)"
  exit 77
fi

make_work_dir game_pid weston_pid

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
unset LANG LANGUAGE DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_CACHE_HOME XDG_CONFIG_HOME

# In a sanitizer build: what the Wayland plugin leaves at exit is reported
# only after Qt has unloaded the plugin, with no frame to name or suppress;
# the X11 and widget tests of the same build look for our leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

socket="kadrimo-test"
WAYLAND_DEBUG=server weston --backend=headless-backend.so --shell=kiosk-shell.so \
  --socket="$socket" --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
# shellcheck disable=SC2034 # ended by make_work_dir's clean-up
weston_pid=$!
for _ in $(seq 100); do
  [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
  sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || { cat "$work/weston.log"; fail "weston did not start"; }

WAYLAND_DEBUG=client WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$kadrimo" 2>"$work/game.log" &
game_pid=$!

# libwayland 1.21 (Debian 12) logs an object as interface@id and 1.23
# (Debian 13) as interface#id: `id` is the separator this log uses, read
# from the first request of every client, wl_display.get_registry.
log() { { grep -aE '^\[[ 0-9.]+\] ' "$work/weston.log" || true; } | sed -E 's/^\[[ 0-9.]+\] //'; }
# first_match SED_SCRIPT: the first line that `sed -nE SED_SCRIPT` prints from $now.
first_match() {
  local all
  all=$(sed -nE "$1" <<<"$now")
  echo "${all%%$'\n'*}"
}
id=
# The toplevel's surface: get_xdg_surface(xdg_surface<id>A, wl_surface<id>S),
# then xdg_surface<id>A.get_toplevel(new id xdg_toplevel<id>T). Each look
# reads the log once, then matches what it read.
# Within 45 s: a sanitizer build on a busy machine draws its first frame late.
shown=
SECONDS=0
until ((SECONDS >= 45)); do
  now=$(log)
  [[ -n $id ]] || id=$(first_match 's/^wl_display([@#])1\.get_registry\(.*/\1/p')
  toplevel=
  [[ -z $id ]] ||
    toplevel=$(first_match "s/^xdg_surface$id([0-9]+)\.get_toplevel\(new id xdg_toplevel$id([0-9]+)\).*/\1 \2/p")
  if [[ -n $toplevel ]]; then
    read -r xdg_surface xdg_toplevel <<<"$toplevel"
    surface=$(first_match \
      "s/.*get_xdg_surface\(new id xdg_surface$id$xdg_surface, wl_surface$id([0-9]+)\).*/\1/p")
    if grep -qE "^wl_surface$id$surface\.attach\(wl_buffer${id}[0-9]+" <<<"$now" &&
      grep -qF "xdg_toplevel$id$xdg_toplevel.set_app_id(\"$app_id\")" <<<"$now" &&
      grep -qF "xdg_toplevel$id$xdg_toplevel.set_title(\"$title\")" <<<"$now"; then
      shown=1
      break
    fi
  fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.2
done

if [[ -z $id ]]; then
  fail_case "weston's log holds no wl_display@1.get_registry or wl_display#1.get_registry: it logs" \
    "requests in a form this test does not know; its first lines:"
  head -n 20 "$work/weston.log"
elif [[ -z $shown ]]; then
  fail_case "no toplevel with title $title, app id $app_id and a drawn buffer"
  log | grep -E "xdg_toplevel${id}[0-9]+\.set_(title|app_id)" || true
else
  echo "toplevel xdg_toplevel$id$xdg_toplevel on wl_surface$id$surface has a buffer attached"
  log | grep -E "xdg_toplevel$id$xdg_toplevel\.set_(title|app_id)"
fi

kill -TERM "$game_pid"
expect_status 5 0 "after SIGTERM"
[[ -z $shown ]] || grep -qF -- "-> xdg_toplevel$id$xdg_toplevel.destroy()" "$work/game.log" ||
  fail_case "the game did not destroy its toplevel before it ended"

if ((failures > 0)); then
  echo "--- the game's error output, less its protocol log"
  grep -avE '^\[ *[0-9.]+\] ' "$work/game.log" || true
  exit 1
fi
echo "OK: the window shows on Wayland and SIGTERM closes it"
