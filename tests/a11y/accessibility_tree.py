"""Waits until the AT-SPI tree holds a frame with the title given as the first
argument and prints its push buttons; exits 0 when the button given as the
second argument is among them, 1 when it is not, 2 when no such frame shows
within 20 s. Reads the tree as a screen reader does, through pyatspi."""
import sys
import time

import pyatspi

title, button = sys.argv[1], sys.argv[2]
deadline = time.monotonic() + 20
while time.monotonic() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is None or window.name != title:
                continue
            buttons = [b.name for b in pyatspi.utils.findAllDescendants(
                window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)]
            print(f"frame '{window.name}' of application '{app.name}', buttons {buttons}")
            sys.exit(0 if button in buttons else 1)
    time.sleep(0.5)
print(f"no frame '{title}' in the accessibility tree")
sys.exit(2)
