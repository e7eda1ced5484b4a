"""What a screen reader reads of the running Tonvera window over the
accessibility bus (AT-SPI), with keys and clicks sent as a user sends them.

Run by atspi_check.sh, inside a private session bus, accessibility bus and
virtual display, with Tonvera started and accessibility switched on.
Prints one line per fault and exits 1 if there was any."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

from atspi_tree import descendants, find  # noqa: E402

faults = []
heard = []
focus = [None]  # the object that last said it took the focus, as a reader follows it


def fault(text):
    print("FAIL: " + text)
    faults.append(text)


def pump(seconds, until=lambda: False):
    """Handles bus events for up to the given time, or until the condition holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def find_app():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Tonvera":
                return app
        time.sleep(0.05)
    return None


def targets(node, relation):
    found = []
    for rel in node.getRelationSet():
        if rel.getRelationType() == relation:
            found += [rel.getTarget(i) for i in range(rel.getNTargets())]
    return found


def on_event(event):
    try:
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1:
                focus[0] = event.source
            return
        heard.append((event.type, event.source.getRole(), event.source.name, event.detail1))
    except Exception:  # the source may be gone by now
        pass


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


app = find_app()
if app is None:
    print("FAIL: Tonvera does not show on the accessibility bus")
    sys.exit(1)
pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:showing", "object:property-change:accessible-value",
    "object:state-changed:focused")

# Names the reader says.
progress = [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_PROGRESS_BAR]
if not progress or progress[0].name != "Ход записи":
    fault("the progress bar is not named 'Ход записи': %r" % [n.name for n in progress])
group = find(app, pyatspi.ROLE_PANEL, "Генерация текста")
if group is None:
    fault("no group named 'Генерация текста' without its padding blanks")
item = find(app, pyatspi.ROLE_RADIO_BUTTON, "Только цифры")
if item is None or [t.name for t in targets(item, pyatspi.RELATION_LABELLED_BY)] != [
        "Генерация текста"]:
    fault("the radio buttons are not labelled by 'Генерация текста'")

# Each slider leads to the label that shows its value with its unit.
SLIDERS = {
    "Длина точки": "30 мСек",
    "Отношение точки к тире": "1 / 3",
    "Частота сигнала": "800 Гц",
    "Всего групп": "2",
    "Знаков в группе": "5",
}


def value_label(slider):
    labels = [t for t in targets(slider, pyatspi.RELATION_CONTROLLER_FOR)
              if t.getRole() == pyatspi.ROLE_LABEL]
    return labels[0].name if labels else None


for name, shown in SLIDERS.items():
    slider = find(app, pyatspi.ROLE_SLIDER, name)
    if slider is None:
        fault("no slider named %r" % name)
        continue
    if value_label(slider) != shown:
        fault("slider %r leads to %r, not to its value %r" % (name, value_label(slider), shown))
    controlled = [(t.getRoleName(), t.name) for t in targets(slider, pyatspi.RELATION_CONTROLLER_FOR)]
    if len(controlled) != 1:
        fault("slider %r controls %r, not only its value label" % (name, controlled))

# The rate box is named by its value; its edit field by the label beside it.
rate = [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
fields = [c for c in rate[0] if c is not None and c.getRole() == pyatspi.ROLE_TEXT] if rate else []
if [f.name for f in fields] != ["Частота дискретизации"]:
    fault("the rate box's edit field is not named 'Частота дискретизации': %r"
          % [f.name for f in fields])


def visible_window():
    """The main window's X id, once it is mapped: the bus may know the
    application before the window manager has shown its window."""
    for _ in range(200):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tonvera$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    sys.exit("FAIL: the main window was never shown")


window = visible_window()
geometry = dict(line.split("=") for line in subprocess.run(
    ["xdotool", "getwindowgeometry", "--shell", window],
    check=True, capture_output=True, text=True).stdout.split())
menu = int(geometry["HEIGHT"]) - 515  # the client area is 792 x 515 below the menu bar


def click(x, y):
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")


def focused():
    node = focus[0]
    return node if node is not None and node.getState().contains(pyatspi.STATE_FOCUSED) else None


# A move of the frequency slider is reported, and leads to "801 Гц".
frequency = find(app, pyatspi.ROLE_SLIDER, "Частота сигнала")
click(174, menu + 262 + 112)  # the thumb of the frequency slider, at 800
if not pump(5, lambda: frequency.getState().contains(pyatspi.STATE_FOCUSED)):
    fault("a click on the frequency slider did not focus it")
heard.clear()
xdotool("key", "Right")
if not pump(5, lambda: any(h[0].startswith("object:property-change:accessible-value")
                           and h[2] == "Частота сигнала" for h in heard)):
    fault("no value change heard from the frequency slider")
if value_label(frequency) != "801 Гц":
    fault("after a move the frequency slider leads to %r, not '801 Гц'" % value_label(frequency))

# The end of a write is announced as a notification with its text.
click(100, menu + 212)  # "Сгенерировать"
pump(1)
heard.clear()
click(576, menu + 262 + 165)  # "Записать в файл  Test.wav"
if not pump(20, lambda: any(h == ("object:state-changed:showing", pyatspi.ROLE_NOTIFICATION,
                                  "Все записано!!!", 1) for h in heard)):
    fault("the end of the write was not announced; heard %r" % heard)

# A dialog reached through the menu from the keyboard gives the focus back
# to the control that had it when it closes: the About window closed with
# the close key, Save as cancelled with Escape, with a text and, after "Новый"
# and the question about an empty text, without one.
FOCUS_CASES = [
    ("About", [], ["alt", "Right", "Right", "Return"], "Автор", ["alt+F4"]),
    ("Save as", [], ["alt", "Down", "Down", "Down", "Return"], "Сохранить как", ["Escape"]),
    ("Save as of an empty text", ["alt", "Down", "Return"],
     ["alt", "Down", "Down", "Down", "Return", "Return"], "Сохранить как", ["Escape"]),
]


def seen(node):
    return (node.getRoleName(), node.name) if node else None


def press(keys):
    """Each key once the one before has moved the focus: a menu or dialog
    takes keys only once it is open."""
    for key in keys:
        before = seen(focused())
        xdotool("key", key)
        # A loaded machine can take seconds to open a dialog and focus it.
        pump(5, lambda: seen(focused()) != before)


for case, before, keys, dialog, close in FOCUS_CASES:
    press(before)
    click(175, menu + 262 + 112)  # the frequency slider's thumb, at 801
    pump(5, lambda: frequency.getState().contains(pyatspi.STATE_FOCUSED))
    press(keys)
    if not pump(10, lambda: any(n.name == dialog and n.getState().contains(pyatspi.STATE_SHOWING)
                                for n in app)):
        fault("%s: no %r window appeared" % (case, dialog))
        continue
    press(close)
    if not pump(10, lambda: focused() is not None and focused().name == "Частота сигнала"):
        fault("%s: afterwards the focus is on %r, not on the frequency slider"
              % (case, seen(focused())))

sys.exit(1 if faults else 0)
