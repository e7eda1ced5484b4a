"""What a screen reader reads of a lesson in the running trainer over the
accessibility bus (AT-SPI), with the keys pressed as a learner presses them.

Run by trainer_atspi.sh under a Russian locale, with the trainer started and
accessibility switched on, for a lesson of two groups PARIS. Prints one line
per fault and exits 1 if there was any."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

from atspi_tree import find  # noqa: E402

faults = []


def fault(text):
    print("FAIL: " + text)
    faults.append(text)


def wait(seconds, until):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if until():
            return True
        time.sleep(0.05)
    return until()


def has(node, state):
    return node is not None and node.getState().contains(state)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


app = None
for _ in range(400):
    app = next((a for a in pyatspi.Registry.getDesktop(0)
                if a is not None and a.name == "tonvera-trainer"), None)
    if app is not None and find(app, pyatspi.ROLE_TEXT, "Ваш приём") is not None:
        break
    time.sleep(0.05)
else:
    sys.exit("FAIL: the trainer's course page does not show on the accessibility bus")

# Named from the installed catalogue.
frames = [n.name for n in app if n is not None and n.getRole() == pyatspi.ROLE_FRAME]
if frames != ["Тонвера — тренажёр"]:
    fault("the window is named %r, not 'Тонвера — тренажёр'" % frames)
copy = find(app, pyatspi.ROLE_TEXT, "Ваш приём")
result = find(app, pyatspi.ROLE_LABEL, "Проверенный приём")
check = find(app, pyatspi.ROLE_PUSH_BUTTON, "Проверить")
if result is None or check is None:
    sys.exit("FAIL: no result 'Проверенный приём' or button 'Проверить' on the course page")

# The window manager gives the new window the keyboard once it is shown.
if not wait(20, lambda: any(has(n, pyatspi.STATE_ACTIVE) for n in app
                            if n is not None and n.getRole() == pyatspi.ROLE_FRAME)):
    fault("the trainer's window never became active")
time.sleep(0.5)  # on a loaded machine a key before the first paint can be lost

xdotool("key", "ctrl+Return")
if not wait(20, lambda: has(copy, pyatspi.STATE_FOCUSED)):
    fault("the copy field has not the focus while the lesson plays")
# A sign wrong in the first group; in the second one missed and one extra.
xdotool("type", "--delay", "30", "paxis prist")
if not wait(60, lambda: has(check, pyatspi.STATE_SENSITIVE)):
    sys.exit("FAIL: the sound never ended: 'Проверить' stays disabled")
copied = copy.queryText().getText(0, -1)
if copied != "paxis prist":
    fault("the copy field holds %r, not what was typed" % copied)
xdotool("key", "ctrl+Return")
if not wait(20, lambda: result.description != ""):
    sys.exit("FAIL: no checked copy is read out after Ctrl+Return")

# What the reader says of the result once it lands there.
said = result.description
expected = ("группа 1, PARIS: принято PA[X]IS: R принят как X\n"
            "группа 2, PARIS: принято P[_]RIS[+T]: A пропущен, лишний T\n"
            "групп: 2, передано знаков: 10, ошибок: 3, точность: 70,0\u00a0%\n")
if not said.startswith(expected):
    fault("the checked copy reads %r, not first %r" % (said, expected))
if not wait(10, lambda: has(result, pyatspi.STATE_FOCUSED)):
    fault("the focus is not on the checked copy")
# The marks that need no colour are in its text too, the wrong sign
# underlined as well as bracketed.
text = result.queryText()
shown = text.getText(0, -1)
for mark in ("[X]", "[_]", "[+T]"):
    if mark not in shown:
        fault("the checked copy's text lacks %r: %r" % (mark, shown))
wrong = shown.find("[X]")
if wrong >= 0 and "underline:single" not in text.getAttributeRun(wrong + 1, False)[0]:
    fault("the wrong sign is not underlined for the reader")

sys.exit(1 if faults else 0)
