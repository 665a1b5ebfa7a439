#!/usr/bin/env bash
# usage: wine_run.sh ROOT PROGRAM.exe ARGUMENT...
# The build's emulator (CMAKE_CROSSCOMPILING_EMULATOR) in a cross-built tree
# for Windows: runs PROGRAM under Wine in a session of its own under ROOT
# and its own X server (cmake/wine_session.sh), and ends the session with
# it. Exits with the program's status.
set -uo pipefail
# shellcheck source=cmake/wine_session.sh
. "$(dirname "$0")/wine_session.sh"
root=$1
shift
trap wine_session_end EXIT
trap 'exit 143' TERM INT
wine_session_start "$root" || exit 1
# In the background, so that a signal to this script is taken at once: its
# traps end the session, the program with it.
wine "$@" &
status=0
wait "$!" || status=$?
((status == 0)) || echo "wine_run.sh: $(basename "$1") ended with status $status" >&2
exit "$status"
