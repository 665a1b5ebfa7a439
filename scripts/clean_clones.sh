# Shared by the scripts that build a package twice, from two clean clones of
# the commit at HEAD, to show that it comes out the same: source it with
# `repo` set to the repository. Sets `commit` and exports SOURCE_DATE_EPOCH,
# the commit's time, so that both builds carry the same dates.
# shellcheck shell=bash disable=SC2154

commit=$(git -C "$repo" rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
if [[ -n $(git -C "$repo" status --porcelain --untracked-files=no) ]]; then
  echo "note: uncommitted changes are not built; the clones hold $commit"
fi

# clone_commit DIR: a clean clone of the repository at $commit, in DIR.
clone_commit() {
  git clone -q --no-local "$repo" "$1"
  git -C "$1" -c advice.detachedHead=false checkout -q "$commit"
}
