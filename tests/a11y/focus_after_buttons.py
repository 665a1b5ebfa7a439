"""A screen reader's view of the focus while a player types into the first
entry box and then presses 清空, 重新开始 or 看答案 with Space, with Enter or
with a click. The script reads the game as a reader does: it listens to the
game's focus, caret and text events in an AT-SPI event loop, reads the state
of each object an event comes from (which the AT-SPI library then keeps and
updates from the game's state-change events), and walks the tree. While the
box is typed into, the tree must hold one focused object, the box; after each
button, one, the button: both as the reader knows the states and as the game
reports them afresh (asked by a second run of this script, with no event loop
and so nothing kept). Prints what it finds; exits 0 when every case holds, 1
when one does not, 2 when the game or what a case waits for never shows.
usage: focus_after_buttons.py WINDOW_TITLE X_WINDOW_ID CONTROL_GEOMETRY
       focus_after_buttons.py --now WINDOW_TITLE  (prints the focused objects)"""
import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NOW = sys.argv[1] == "--now"
TITLE, WINDOW, GEOMETRY = (sys.argv[2], None, None) if NOW else sys.argv[1:4]
WAIT = 10  # seconds for anything the game is to do

# The buttons as the window names them, with their control names; the keys
# press the focused button (xdotool's names).
BUTTONS = [("清空", "Command2"), ("重新开始", "Command3"), ("看答案", "Command4")]
PRESSES = [("Space", "space"), ("Enter", "Return"), ("a click", None)]
# Tab from the first box: the transcript, then 确定 (Command1), 清空, ...
TABS_TO = {"Command2": 3, "Command3": 4, "Command4": 5}


def centre(control):
    with open(GEOMETRY, encoding="utf-8") as rows:
        for row in rows:
            name, *numbers = row.split()
            if name == control:
                return numbers[4], numbers[5]
    sys.exit(f"no control {control} in {GEOMETRY}")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def describe(accessible):
    return f"{accessible.getRoleName()} '{accessible.name}'"


def focused_below(accessible):
    """Each object of the tree below ACCESSIBLE whose state holds FOCUSED."""
    found = []
    if accessible.getState().contains(pyatspi.STATE_FOCUSED):
        found.append(describe(accessible))
    for child in accessible:
        if child is not None:
            found.extend(focused_below(child))
    return found


def focused_now():
    """The focused objects as the game gives them now, asked afresh."""
    run = subprocess.run([sys.executable, __file__, "--now", TITLE], check=True,
                         capture_output=True, text=True)
    return json.loads(run.stdout)


def find_frame():
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and window.name == TITLE:
                    return window
        time.sleep(0.2)
    print(f"FAIL: no frame '{TITLE}' in the accessibility tree")
    sys.exit(2)


frame = find_frame()
if NOW:
    print(json.dumps(focused_below(frame)))
    sys.exit(0)
everything = pyatspi.utils.findAllDescendants(frame, lambda a: True)
buttons = {a.name: a for a in everything if a.getRole() == pyatspi.ROLE_PUSH_BUTTON}
notification = next(a for a in everything if a.getRole() == pyatspi.ROLE_NOTIFICATION)
boxes = [a for a in everything if a.getRole() == pyatspi.ROLE_COMBO_BOX]
first_field = next(f for b in boxes for f in b if f is not None and f.name == "第一位数字"
                   and f.getRole() == pyatspi.ROLE_TEXT)
first_box = first_field.parent
heard = []  # (event type, detail1, source name) as they come


def on_event(event):
    event.source.getState()  # read, and so kept, as a reader reads it
    heard.append((event.type, event.detail1, event.source.name))


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def announced():
    label = next(iter(notification), None)
    return label.name if label is not None else ""


def sync():
    """A call into the game: every event the game sent before it answered
    is queued ahead of the answer, and the event loop takes them in as soon
    as it turns again (the caller then waits two of its turns)."""
    frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


# What shows that each button did its work: 清空 and 重新开始 empty the box,
# 看答案 announces the code (after 重新开始 announced a new round).
EFFECTS = {
    "清空": lambda: text_of(first_field) != "12",
    "重新开始": lambda: text_of(first_field) != "12",
    "看答案": lambda: announced().startswith("您由于看答案"),
}


def cases():
    """The steps, as a generator: each yield is a condition to wait for."""
    failures = 0
    for press_name, key in PRESSES:
        for button_name, control in BUTTONS:
            what = f"{button_name} by {press_name}"
            xdotool("mousemove", "--window", WINDOW, *centre("Combo1"), "click", "1")
            xdotool("key", "ctrl+a")  # over the box's blank
            xdotool("type", "--delay", "50", "12")
            heard.clear()
            yield f"the typing in the first box ({what})", lambda: (
                text_of(first_field) == "12"
                and any(source == "第一位数字" for _, _, source in heard))
            sync()
            yield "the game's events", lambda: True
            yield "the game's events", lambda: True
            while_typing = focused_below(frame)
            print(f"while typing, before {what}: {while_typing}")
            if while_typing != [describe(first_box)]:
                print(f"FAIL: while the box is typed into, the focused objects are {while_typing},"
                      f" not the box alone")
                failures += 1
            heard.clear()
            if key is None:
                xdotool("mousemove", "--window", WINDOW, *centre(control), "click", "1")
            else:
                xdotool("key", "--delay", "50", *["Tab"] * TABS_TO[control], key)
            yield f"{what} to take the focus and act", lambda: (
                ("object:state-changed:focused", 1, button_name) in heard
                and EFFECTS[button_name]())
            sync()
            yield "the game's events", lambda: True
            yield "the game's events", lambda: True
            known = focused_below(frame)
            now = focused_now()
            print(f"after {what}: focused as the reader knows it {known}, as the game says now {now}")
            expected = [describe(buttons[button_name])]
            if known != expected or now != expected:
                print(f"FAIL: after {what} the focused objects are not {expected} alone")
                failures += 1
    sys.exit(1 if failures else 0)


def run():
    """Runs the steps inside the AT-SPI event loop, so that events come in
    (and the states kept are updated) while a step waits; returns the exit
    status."""
    steps = cases()
    waiting = {}
    status = [2]

    def stop(code):
        status[0] = code
        pyatspi.Registry.stop()

    def step():
        try:
            waiting["what"], waiting["condition"] = next(steps)
        except SystemExit as end:
            stop(end.code)
            return
        waiting["until"] = time.monotonic() + WAIT

    def poll():
        try:
            if waiting["condition"]():
                step()
                return True
        except Exception as error:  # a call into the game failed: say so and end
            print(f"FAIL: while waiting for {waiting['what']}: {error!r}")
            stop(2)
            return False
        if time.monotonic() > waiting["until"]:
            print(f"FAIL: waited {WAIT} s for {waiting['what']}; heard {heard}")
            stop(2)
            return False
        return True

    def start():
        step()
        GLib.timeout_add(50, poll)
        return False

    GLib.idle_add(start)
    pyatspi.Registry.start()
    return status[0]


pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:focused", "object:text-caret-moved",
    "object:text-changed")
sys.exit(run())
