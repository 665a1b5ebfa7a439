#!/usr/bin/env bash
# The real program, traced through a short game on its own X server in a bare
# session (no session bus, as under ssh -X or a bare startx): it opens no file
# for writing and creates, renames or removes nothing outside the toolkit's
# runtime folder and the font cache, it opens no socket but local ones (the
# display's), and it starts no other program. The game must really be
# played: the guess typed into the window is accepted, and closing the window
# ends the program with 0. Three games: with a runtime folder named, with none
# named, and with none named beside the user's own /run/user/UID (in a mount
# namespace of the test's, where one can be made), where nothing at all is
# made.
# usage: privacy_test.sh KADRIMO CLOSE_WINDOW
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool import strace
kadrimo=$(realpath "$1")
close_window=$(realpath "$2")

traced_calls=open,openat,openat2,creat,truncate,mkdir,mkdirat,mknod,mknodat,rename,renameat
traced_calls+=,renameat2,unlink,unlinkat,rmdir,link,linkat,symlink,symlinkat,chdir,fchdir
traced_calls+=,socket,connect,bind,execve

make_work_dir xvfb_pid strace_pid

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$(dirname "$0")/../support/x11_game.sh"

play() {
  local id
  id=$(find_game_window)
  [[ -n $id ]] || { echo "FAIL: no window"; return 1; }
  wait_until_drawn "$id" || return 1
  # The try count (Label11) changes only when a guess is accepted.
  local tries tries_before
  tries=$(control_crop Label11) || return 1
  tries_before=$(region "$id" "$tries")
  type_guess "$id" 1234
  local accepted=
  for _ in $(seq 50); do
    [[ $(region "$id" "$tries") != "$tries_before" ]] && { accepted=1; break; }
    sleep 0.2
  done
  [[ -n $accepted ]] || { echo "FAIL: the guess typed into the window was not accepted"; return 1; }
  echo "guess accepted"
  "$close_window" "$id"
}

# Prints PATH made absolute and normalised; relative paths are taken from
# the directory the calling thread was in.
absolute() {
  local path=$1 base=$2
  [[ $path == /* ]] || path=$base/$path
  realpath -m -- "$path"
}

allowed() {
  local path=$1 place
  for place in "${allowed_places[@]}"; do
    [[ $path == "$place" || $path == "$place"/* ]] && return 0
  done
  return 1
}

# Reads one thread's trace; prints each offending call.
check_thread() {
  local cwd=$1 line tail path
  while IFS= read -r line; do
    [[ $line =~ AT_FDCWD\<([^\>]*)\> ]] && cwd=${BASH_REMATCH[1]}
    case $line in
      socket\(AF_UNIX,*) ;;
      socket\(*) echo "$line" ;;
      chdir\(*\"*)
        [[ $line =~ \"([^\"]*)\".*\ =\ 0$ ]] && cwd=$(absolute "${BASH_REMATCH[1]}" "$cwd") ;;
      fchdir\(*)
        [[ $line =~ \<([^\>]*)\>\)\ +=\ 0$ ]] && cwd=${BASH_REMATCH[1]} ;;
      open\(* | openat\(* | openat2\(* | creat\(*)
        # Only an open that succeeded reaches a file; strace names it after the fd.
        [[ $line =~ \ =\ [0-9]+\<(.*)\>$ ]] || continue
        path=${BASH_REMATCH[1]}
        tail=${line#*\"*\"}
        if [[ $line == creat\(* || $tail =~ O_WRONLY|O_RDWR|O_CREAT|O_TRUNC ]]; then
          allowed "$(absolute "$path" "$cwd")" || echo "$line"
        fi
        ;;
      truncate\(* | mkdir* | mknod* | rename* | unlink* | rmdir\(* | link* | symlink*)
        [[ $line =~ \ =\ 0$ ]] || continue
        tail=$line
        while [[ $tail =~ ([0-9]+\<([^\>]*)\>,\ )?\"([^\"]*)\"(.*) ]]; do
          path=$(absolute "${BASH_REMATCH[3]}" "${BASH_REMATCH[2]:-$cwd}")
          tail=${BASH_REMATCH[4]}
          allowed "$path" || { echo "$line"; break; }
        done
        ;;
    esac
  done
  return 0
}

# traced_game NAME LAUNCHER...: one traced game, started through LAUNCHER
# (none, or a command that runs the rest of its arguments), from the folder
# $work/NAME/cwd; writes are allowed only in $allowed_places.
traced_game() {
  local name=$1 dir=$work/$1
  shift
  echo "-- $name"
  mkdir -p "$dir/cwd" "$dir/trace"
  (cd "$dir/cwd" && exec "$@" strace -ff -y -qq -e trace="$traced_calls" -o "$dir/trace/t" \
    "$kadrimo") &
  strace_pid=$!
  if ! play; then
    kill "$strace_pid" 2>/dev/null
    exit 1
  fi
  if ! timeout 10 tail --pid="$strace_pid" -f /dev/null; then
    echo "FAIL: still running 10 s after its window was closed"
    kill "$strace_pid"
    exit 1
  fi
  local status=0
  wait "$strace_pid" || status=$?
  strace_pid=
  echo "exit status $status"
  [[ $status -eq 0 ]] || fail "exit status $status"
  check_trace "$dir"
}

# check_trace DIR: the traces in DIR/trace show the display reached, no
# write outside $allowed_places, no non-local socket and no program started.
check_trace() {
  local dir=$1 offences started
  # A trace that missed the display connection traced nothing worth checking.
  if ! grep -q -h '^connect(.*sa_family=AF_UNIX.*X11-unix.* = 0$' "$dir"/trace/t.*; then
    echo "FAIL: the trace shows no connection to the display"
    exit 1
  fi
  offences=$(for trace in "$dir"/trace/t.*; do check_thread "$dir/cwd" <"$trace"; done)
  # The first thread's first call is strace starting the program itself; any
  # other execve, even a failed one, is the program trying to start another.
  started=$(grep -h '^execve(' "$dir"/trace/t.* | grep -v "^execve(\"$kadrimo\"" || true)
  if [[ -n $started ]]; then
    printf 'FAIL: programs it started or tried to start:\n%s\n' "$started"
    exit 1
  fi
  if [[ -n $offences ]]; then
    printf 'FAIL: calls that write outside the allowed places or open a non-local socket:\n%s\n' \
      "$offences"
    exit 1
  fi
  echo "no file written, nothing created outside ${allowed_places[*]}, no non-local socket," \
    "no other program started"
}

# Whether FOLDER is one the toolkit takes as a runtime folder as it is: a
# directory, not a link, of the effective user, mode 0700.
usable_runtime_folder() {
  [[ -d $1 && ! -L $1 && $(stat -c '%u %a' "$1") == "$(id -u) 700" ]]
}

# Prints a launcher that runs a command in a mount namespace of its own with
# an empty /run/user holding the user's own runtime folder; nothing where
# no such namespace can be made (a chroot, a container that forbids them).
# Without root, a user namespace maps the user to root, as whom the game
# then runs.
own_runtime_folder_launcher() {
  local unshare=(unshare --mount --propagation private)
  (($(id -u) == 0)) || unshare=(unshare --user --map-root-user --mount --propagation private)
  # shellcheck disable=SC2016 # expanded inside the namespace
  local setup='mount -t tmpfs -o mode=0755 tmpfs /run/user && mkdir -m 0700 "/run/user/$(id -u)"'
  if "${unshare[@]}" sh -c "$setup" 2>/dev/null; then
    printf '%s\0' "${unshare[@]}" sh -c "$setup && exec \"\$@\"" launcher
  fi
}

start_display
use_bare_session
font_caches=("$(realpath -m "$HOME/.cache/fontconfig")" /var/cache/fontconfig)

# LeakSanitizer cannot work under ptrace; in a sanitizer build the other
# tests look for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# A desktop session's runtime folder, named: the toolkit may write there.
allowed_places=(/dev/null "$(realpath "$XDG_RUNTIME_DIR")" "${font_caches[@]}")
traced_game runtime_folder_named

# None named (ssh -X, su, a bare X session). The game names the user's own
# /run/user/UID where the toolkit takes it as it is; elsewhere the toolkit
# falls back to a folder of its own in the temporary folder, which it may
# make (Qt 6.4 does at start).
unset XDG_RUNTIME_DIR
export TMPDIR=$work/tmp_unset
mkdir "$TMPDIR"
allowed_places=(/dev/null "${font_caches[@]}")
usable_runtime_folder "/run/user/$(id -u)" || allowed_places+=("$TMPDIR/runtime-$(id -un)")
traced_game runtime_folder_unset
if [[ -e $TMPDIR/runtime-$(id -un) ]]; then
  echo "note: the toolkit made its own runtime folder, $TMPDIR/runtime-$(id -un)"
else
  echo "note: nothing was made in the temporary folder"
fi

# None named, beside a runtime folder of the user's own: nothing is made.
mapfile -d '' launcher < <(own_runtime_folder_launcher)
if ((${#launcher[@]})); then
  export TMPDIR=$work/tmp_beside
  mkdir "$TMPDIR"
  allowed_places=(/dev/null "${font_caches[@]}")
  traced_game runtime_folder_unset_beside_the_users_own "${launcher[@]}"
else
  echo "note: no mount namespace here; the unset case ran only with this machine's /run/user"
fi
