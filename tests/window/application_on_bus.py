"""Waits until the AT-SPI desktop holds an application of the process given
as the first argument, with a frame that has push buttons, and prints them;
exits 0 then, 2 when none shows within 20 s. Reads the tree as a screen
reader does, through pyatspi, on the bus that the environment names."""
import sys
import time

import pyatspi

pid = int(sys.argv[1])
deadline = time.monotonic() + 20
while time.monotonic() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            if window is None or window.getRole() != pyatspi.ROLE_FRAME:
                continue
            buttons = [b.name for b in pyatspi.utils.findAllDescendants(
                window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)]
            if buttons:
                print(f"application '{app.name}' of process {pid}: frame with buttons {buttons}")
                sys.exit(0)
    time.sleep(0.3)
print(f"no application of process {pid} with a frame on the accessibility bus")
sys.exit(2)
