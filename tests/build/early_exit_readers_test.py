#!/usr/bin/env python3
"""The lint of pipes into early readers (early_exit_readers.py) against
samples: each line of REFUSED, in a script that sets pipefail, must be
refused at its reader's line; each of PASSED must pass. Then which scripts it
judges, and its command line on a scratch tree.
usage: early_exit_readers_test.py WORK_DIR"""
import contextlib
import io
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import early_exit_readers as lint  # noqa: E402

# (sample, the reader's line in it); each refused.
REFUSED = [
    ('log | grep -q "x"', 1),
    ("log | grep -qF -- x", 1),
    ("log | grep -Eqx x", 1),
    ("log | grep -m 1 x", 1),
    ("log | grep -m1 x", 1),
    ("log | grep --max-count=1 x", 1),
    ("log | grep --quiet x", 1),
    ("log | grep -l x", 1),
    ("log | grep x -q", 1),
    ("log | LC_ALL=C grep -q x", 1),
    ("log | timeout 5 grep -q x", 1),
    ("log | env -u LANG grep -q x", 1),
    ("log |& grep -q x", 1),
    ("log | grep -q x 2>/dev/null", 1),
    ("log |\n  grep -q x", 2),
    ("log \\\n  | grep -q x", 2),
    ("log | sed 's/a/b/' | grep -q x", 1),
    ('x=$(log | head -n 1)', 1),
    ('echo "seen: $(log | head -1)"', 1),
    ("x=`log | head -n 1`", 1),
    ("log | head -c 10", 1),
    ("log | sed 1q", 1),
    ("log | sed -n '1{p;q}'", 1),
    ("log | sed '/x/q'", 1),
    ("log | sed -n -e p -e 3q", 1),
    ("log | awk '{ print; exit }'", 1),
    ("log | awk 'BEGIN { print 1 }'", 1),
    ("log | read -r first", 1),
    ("log | cmp - file", 1),
    ("log | true", 1),
    ("f() { log | grep -q x; }", 1),
    ("if log | grep -q x; then :; fi", 1),
    ("while read -r l; do :; done < <(log | head -n 1)", 1),
    ("case $a in\n  x) log | grep -q y ;;\nesac", 2),
    ("case $a in\n  # a | head)\n  x) log | grep -q y ;;\nesac", 3),
    ("[[ -n $(log | grep -m 1 x) ]]", 1),
    ("a=$(b \"$(log | head -n 1)\")", 1),
    ("cat <<EOF\nbody\nEOF\nlog | grep -q x", 4),
]

# Each passes: the reader reads to the end, or the | is no pipe.
PASSED = [
    'out=$(log); grep -q x <<<"$out"',
    "grep -q x file",
    "grep -m 1 x file",
    "head -n 1 file",
    "log | grep -c x",
    "log | grep -v x",
    "log | grep -e -q",
    "log | grep -- -q",
    "log | sed -n 1p",
    "log | sed -n 's/q/x/p'",
    "log | sed -nE 's/^a([@#])q\\.b\\(.*/\\1/p'",
    "log | head -n -2",
    "log | awk '{ n++ } END { exit !n }'",
    "log | awk '$1 == \"exit\" { print }'",
    "log | tail -n 1",
    "log | while read -r l; do echo \"$l\"; done",
    "log || grep -q x file",
    "log | tee out >/dev/null",
    "head -c 10 /dev/zero | tr '\\0' 7",
    "echo 'log | grep -q x'",
    'echo "log | grep -q x"',
    "# log | grep -q x",
    "echo x # log | grep -q x",
    "[[ $a =~ x|head ]]",
    "[[ $a == x || $b == y ]]",
    "case $a in\n  x | head) ;;\n  (y | read) echo ;;\nesac",
    "(( a | b ))",
    "echo $(( a | b ))",
    'echo "${a//x|head/y}"',
    "shopt -s extglob; [[ $a == @(x|head) ]]",
    "cat <<'EOF'\nlog | grep -q x\nEOF",
    "cat <<-EOF\n\tlog | head -n 1\n\tEOF",
    "grep -q x <(log)",
    "x=$'a | head'",
]


def judged(text):
    return lint.offences(text)


def check_samples():
    failures = []
    for sample, line in REFUSED:
        found = judged(sample)
        if [n for n, _ in found] != [line]:
            failures.append(f"not refused at line {line}, found {found}: {sample!r}")
    for sample in PASSED:
        found = judged(sample)
        if found:
            failures.append(f"refused, expected to pass: {found}: {sample!r}")
    return failures


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


# Which scripts are under pipefail: (file, text, judged).
SCOPE = [
    ("sets.sh", "#!/bin/bash\nset -euo pipefail\n", True),
    ("sets_alone.sh", "#!/bin/bash\nset -e -o pipefail\n", True),
    ("no_pipefail.sh", "#!/bin/bash\nset -eu\n", False),
    ("comment_only.sh", "#!/bin/bash\n# set -o pipefail\n", False),
    ("library.sh", "# sourced\nf() { :; }\n", True),
    ("lib/setting_lib.sh", "set -o pipefail\n", True),
    ("sources_it.sh", '#!/bin/bash\nsource "$(dirname "$0")/lib/setting_lib.sh"\n', True),
    ("run", "#!/usr/bin/env bash\nset -o pipefail\n", True),
    ("notes.txt", "set -o pipefail\n", False),
]


def check_scope(work):
    failures = []
    root = os.path.join(work, "scope")
    for name, text, _ in SCOPE:
        write(root, name, text)
    judged_files = {os.path.relpath(p, root) for p in lint.under_pipefail([root])}
    for name, _, expected in SCOPE:
        if (name in judged_files) != expected:
            failures.append(f"{name}: judged {name in judged_files}, expected {expected}")
    return failures


def check_command_line(work):
    """The tree's check as the suite runs it: exit 1, naming file and line."""
    root = os.path.join(work, "tree")
    bad = write(root, "bad.sh", "#!/bin/bash\nset -o pipefail\nlog |\n  grep -q x\n")
    write(root, "good.sh", "#!/bin/bash\nset -o pipefail\nout=$(log)\n")
    said = io.StringIO()
    with contextlib.redirect_stdout(said):
        status = lint.main([root])
    if status != 1 or f"{bad}:4:" not in said.getvalue() or "good.sh" in said.getvalue():
        return [f"the tree check gave {status} and said:\n{said.getvalue()}"]
    os.remove(bad)
    with contextlib.redirect_stdout(io.StringIO()):
        status = lint.main([root])
    return [] if status == 0 else [f"a clean tree gave {status}"]


def main():
    os.makedirs(sys.argv[1], exist_ok=True)
    with tempfile.TemporaryDirectory(dir=sys.argv[1]) as work:
        failures = check_samples() + check_scope(work) + check_command_line(work)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print(f"OK: {len(REFUSED)} early readers refused, {len(PASSED)} harmless pipes passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
