#!/usr/bin/env bash
# usage: scripts/test_fresh_roots.sh
# The README's commands as a newcomer meets them: in fresh minbase roots of
# Debian (debootstrap from this machine's own mirror, with nothing added but
# sudo, git and ca-certificates), as an ordinary user with password-less
# sudo and a bare environment, in a clone of the commit at HEAD, each block
# of README.md run as it is written (tests/readme/run_block.sh, which also
# checks what it leaves):
#   - the supported release this machine does not run: play (the window must
#     appear on an X server of ours; it is then closed as a window manager
#     closes it, and the command must end with 0), test, install (into
#     /usr/local), package (the Debian package built and installed) and
#     remove;
#   - this machine's own release: play, install, package and remove.
# Each command runs in a mount and PID namespace of its own: its mounts and
# every process it starts end with it, whatever ends this script (a failure,
# a signal, a timeout). A root is removed only when nothing is mounted inside
# it, and only in a folder of roots that this script made (it marks those
# it makes, and refuses an existing folder without the mark). Runs as root,
# or through sudo; a signal ends it with 128 and the signal's number (143
# for SIGTERM), once it has removed what it made.
#   KADRIMO_FRESH_ROOTS=DIR  where the roots are made (default: build/fresh-roots)
#   KADRIMO_FRESH_RUNS="RELEASE:COMMAND,COMMAND ..."  the roots and what runs
#       in each, in order (default, on Debian 12: "trixie:play,test,install,package,remove
#       bookworm:play,install,package,remove"); RELEASE is bookworm or trixie,
#       COMMAND play, test, install, package or remove (install and package
#       after play, remove after package)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/fresh_root_lib.sh
source "$repo/scripts/fresh_root_lib.sh"

# What to run, and where, checked before anything is made or removed.
top=$(realpath -m "${KADRIMO_FRESH_ROOTS:-$repo/build/fresh-roots}")
host=$(host_release)
read_runs "${KADRIMO_FRESH_RUNS:-}"
refuse_foreign_top

if (($(id -u) != 0)); then
  exec sudo env KADRIMO_FRESH_ROOTS="${KADRIMO_FRESH_ROOTS:-}" \
    KADRIMO_FRESH_RUNS="${KADRIMO_FRESH_RUNS:-}" "$0" "$@"
fi

claim_top
remove_everything_at_exit
"$repo/scripts/setup.sh" fresh-roots >/dev/null
mirror=$(apt_mirror "$host")
[[ -n $mirror ]] || fail "no Debian mirror for $host in this machine's apt sources"
echo "host: Debian $host; mirror: $mirror; roots in $top"

start_display "$top"
build_close_window
bare_repository
for run in "${runs[@]}"; do
  release=${run%%:*}
  IFS=, read -r -a commands <<<"${run#*:}"
  make_root "$release"
  for command in "${commands[@]}"; do
    run_as_player "$release" "$command" "${limit[$command]}"
  done
  remove_root "$release" || exit 1
done
report
