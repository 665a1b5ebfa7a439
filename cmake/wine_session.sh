# Wine sessions for the Windows programs of a cross-built tree, each alone:
# a Wine prefix, wineserver, home and X server of its own (Wine makes
# windows of its own, and Qt hidden ones, even for a program on the
# offscreen platform). wineserver keeps its socket in a folder of /tmp named
# after the prefix, which goes with the session; Debian 13's Wine 10 aborts
# wherever TMPDIR is set, so it is not. Sourced by cmake/wine_run.sh
# (the build's emulator) and the Windows end-to-end scripts.
#
# A session's prefix is a copy of one template prefix per tree and Wine
# release (ROOT/prefix-RELEASE, made once; wineboot takes some seconds and
# 700 MB): Windows' own files in hard links, which nothing writes, and real
# copies of the registry and the .ini files, which Wine rewrites in place.
# No font but DejaVu is offered (fontconfig), so every Chinese glyph comes
# from the face the game carries.
# Wine's menu entries and its Mono and Gecko installers are off. No window
# manager runs on a session's X server, and Wine is told so (X11 Driver,
# Managed=N): a window it would leave to one takes 2 s longer to show.
# shellcheck shell=bash

wine_overrides="winemenubuilder.exe=d;mscoree=d;mshtml=d"

# wine_session_start ROOT: sets $wine_run (the session's folder under
# ROOT/runs), starts the session's Xvfb ($wine_xvfb_pid) and exports what
# Wine needs, DISPLAY too. The locale is C.UTF-8 unless the caller exported
# KADRIMO_WINE_LOCALE.
wine_session_start() {
  local root
  root=$(realpath -m "$1")  # Wine takes an absolute prefix only
  wine_template "$root" || return
  mkdir -p "$root/runs"
  wine_run=$(mktemp -d "$root/runs/run.XXXXXX")
  wine_xvfb_pid=
  cp -al "$wine_template" "$wine_run/prefix"
  local file
  for file in "$wine_template"/*.reg "$wine_template"/drive_c/windows/*.ini; do
    cp --remove-destination "$file" "$wine_run/prefix/${file#"$wine_template"/}"
  done
  mkdir "$wine_run/home"
  wine_environment "$root" "$wine_run/prefix" "$wine_run"
  wine_display "$wine_run" && wine_server_start
}

# wine_server_start: the session's wineserver, before its first program
# (which finds it within its few seconds of waiting for one). It makes its
# socket folder inside /tmp/.wine-UID, which another session's end removes
# once it is empty: a start that loses it to that is tried again.
wine_server_start() {
  for _ in 1 2 3 4 5; do
    wineserver 2>/dev/null && return 0
    sleep 0.1
  done
  echo "FAIL: wineserver did not start" >&2
  return 1
}

# wine_session_end: the session's wineserver (and every Windows process of
# it) and its X server ended, its folder removed. Safe to call twice.
wine_session_end() {
  [[ -n ${wine_run:-} && -d $wine_run ]] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wine_remove_socket_folder "$WINEPREFIX"
  if [[ -n ${wine_xvfb_pid:-} ]]; then
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wait "$wine_xvfb_pid" 2>/dev/null || true
    wine_xvfb_pid=
  fi
  rm -rf "$wine_run"
  wine_run=
}

# wine_remove_socket_folder PREFIX: the folder of wineserver's socket for
# PREFIX, server-DEVICE-INODE (in hexadecimal) in Wine's folder of /tmp
# (/tmp/.wine-UID, or Debian's /tmp/wine-XXXXXX), and that folder once empty.
wine_remove_socket_folder() {
  local device inode folder
  read -r device inode <<<"$(stat -c '%D %i' "$1")"
  for folder in /tmp/.wine-"$(id -u)" /tmp/wine-*; do
    [[ -O $folder ]] || continue
    rm -rf "$folder/server-$device-$(printf %x "$inode")"
    rmdir "$folder" 2>/dev/null || true
  done
}

# wine_environment ROOT PREFIX FOLDER: Wine's variables for PREFIX, with its
# home in FOLDER.
wine_environment() {
  local root=$1
  unset TMPDIR
  export WINEPREFIX=$2 HOME=$3/home
  export WINEDEBUG=-all WINEDLLOVERRIDES=$wine_overrides FONTCONFIG_FILE=$root/fonts.conf
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  unset LANG LANGUAGE LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY
  export LC_ALL=${KADRIMO_WINE_LOCALE:-C.UTF-8}
}

# wine_display FOLDER: an X server of the session's own; Xvfb picks a free
# number itself, which it writes into FOLDER/display.
wine_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
  wine_xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $1/display ]] && break
    sleep 0.1
  done
  [[ -s $1/display ]] || { echo "FAIL: Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(<"$1/display")
  export DISPLAY
}

# wine_template ROOT: sets $wine_template, making it first if need be (one
# maker at a time; the others wait for it).
wine_template() {
  local root=$1 release lock
  release=$(WINEDEBUG=-all wine --version) || { echo "FAIL: no wine (scripts/setup.sh windows)" >&2; return 1; }
  wine_template=$root/prefix-${release//[^A-Za-z0-9.]/_}
  [[ -f $wine_template/.complete ]] && return 0
  mkdir -p "$root"
  exec {lock}>"$root/template.lock"
  flock "$lock"
  if [[ ! -f $wine_template/.complete ]]; then
    wine_make_template "$root" || { exec {lock}>&-; return 1; }
  fi
  exec {lock}>&-
}

wine_make_template() {
  local root=$1 work=$wine_template.new
  rm -rf "$wine_template" "$work"
  mkdir -p "$work/home" "$root/fontconfig-cache"
  cat >"$root/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$root/fontconfig-cache</cachedir>
</fontconfig>
EOF
  (
    wine_environment "$root" "$work/prefix" "$work"
    wine_display "$work" || exit
    trap 'kill "$wine_xvfb_pid"; wine_remove_socket_folder "$WINEPREFIX"' EXIT
    wineboot --init &&
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null &&
      wineserver -w
  ) || { echo "FAIL: wineboot could not make a Wine prefix in $work" >&2; return 1; }
  mv "$work/prefix" "$wine_template"
  rm -rf "$work"
  touch "$wine_template/.complete"
}
