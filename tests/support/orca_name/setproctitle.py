"""Stands in for the setproctitle module in the screen-reader tests: Orca
calls setproctitle("orca") at start, and this names the process
"orca-under-test" instead, which another Orca's `pgrep -x orca` does not
match (a process name keeps 15 bytes)."""
import ctypes

NAME = b"orca-under-test"
PR_SET_NAME = 15


def setproctitle(_title):
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_NAME, ctypes.c_char_p(NAME), 0, 0, 0)
