#!/usr/bin/python3
"""Reads the running viewer's controls back over the accessibility bus (AT-SPI) and acts on
them as a screen reader user's tools do: names, descriptions, the details after a load and
after moving through the tree by keys. Exits non-zero with a message on the first mismatch.

  accessibility.py <window id>     (DISPLAY and the session bus of the viewer in the environment)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)


def wait_for(what, probe, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = probe()
        except GLib.GError:
            # The tree's items are made anew by a load: an object read a moment ago may be
            # gone while the walk goes on. Look again.
            value = None
        if value:
            return value
        time.sleep(0.2)
    print("FAIL: timed out waiting for " + what, file=sys.stderr)
    sys.exit(1)


def descendants(acc, depth=0):
    if acc is None or depth > 12:
        return
    yield acc
    for i in range(acc.childCount):
        yield from descendants(acc.getChildAtIndex(i), depth + 1)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Vantorel":
            return app
    return None


def by_role(app, role):
    return [a for a in descendants(app) if a.getRole() == role]


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def detail_names(app):
    """Names of the detail text boxes that are shown, top to bottom (not the chooser's)."""
    boxes = []
    for a in by_role(app, pyatspi.ROLE_TEXT):
        parent = a.parent
        if parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue
        if showing(a):
            boxes.append((a.queryComponent().getPosition(pyatspi.WINDOW_COORDS)[1], a.name))
    return [name for _, name in sorted(boxes)]


def tree_items(app):
    trees = [a for a in by_role(app, pyatspi.ROLE_TREE) + by_role(app, pyatspi.ROLE_TREE_TABLE)]
    if not trees:
        return []
    return [(a.name, a.description) for a in descendants(trees[0])
            if a.getRole() in (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL) and a.name]


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)


def main():
    window = sys.argv[1]
    app = wait_for("the viewer on the accessibility bus", find_app)

    # The load buttons and the resource list by name; a button's tool tip is its description.
    buttons = {b.name: b for b in by_role(app, pyatspi.ROLE_PUSH_BUTTON)}
    for name in ("Load piece list with operations", "Load piece list"):
        check(name in buttons, "no push button named %r (found %r)" % (name, list(buttons)))
        if name in buttons:
            check(buttons[name].description == name,
                  "button %r describes itself as %r" % (name, buttons[name].description))
    lists = [l.name for l in by_role(app, pyatspi.ROLE_LIST) if l.parent.getRole() != pyatspi.ROLE_COMBO_BOX]
    check("Resources" in lists, "no list named 'Resources' (found %r)" % lists)
    check(any(t.name == "Piece list" for t in by_role(app, pyatspi.ROLE_TREE)),
          "the tree is not named 'Piece list'")

    # Before the first load the detail boxes are named as a part's.
    check(detail_names(app) == ["Part ID", "Description", "Part Type", "Quantity",
                                "Quantity on hand"],
          "before a load the details are named %r" % detail_names(app))

    # Type a part into the chooser and press the first button, through the bus.
    combo = by_role(app, pyatspi.ROLE_COMBO_BOX)[0]
    check(combo.name == "Part", "the chooser is named %r" % combo.name)
    entry = [a for a in descendants(combo) if a.getRole() == pyatspi.ROLE_TEXT][0]
    entry.queryEditableText().setTextContents("P1")
    buttons["Load piece list with operations"].queryAction().doAction(0)

    items = dict(wait_for("the loaded tree", lambda: len(tree_items(app)) == 4 and tree_items(app)))
    expected = {
        "P1, Pump housing": "manufactured part",
        "M1, Casting GG-25": "purchased part",
        "J10, Drill flange holes": "operation",
        "J20, Deburr": "operation",
    }
    for name, description in expected.items():
        check(items.get(name) == description,
              "tree item %r is described as %r, not %r" % (name, items.get(name), description))
    check(detail_names(app) == ["Part ID", "Description", "Part Type", "Quantity",
                                "Quantity on hand"],
          "part details are named %r" % detail_names(app))
    # The chooser keeps its name; what it shows is its value.
    check(combo.name == "Part", "after a load the chooser is named %r" % combo.name)

    # Keys move the current node: the details and their names follow.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    tree = by_role(app, pyatspi.ROLE_TREE)[0]
    # The focus goes to the tree as a user gives it, by a click on its first row (P1, already
    # current): the bus offers no focus for the view itself.
    x, y, _, _ = tree.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + 60), str(y + 10), "click", "1"], check=True)
    wait_for("the tree to have the focus",
             lambda: tree.getState().contains(pyatspi.STATE_FOCUSED), seconds=5)
    key("Down", "Down")  # P1 -> M1 -> J10
    names = wait_for("the operation's details",
                     lambda: detail_names(app) if detail_names(app)[:1] == ["Operation ID"] else None,
                     seconds=5)
    check(names == ["Operation ID", "Description", "Setup Time", "Cycle Time"],
          "operation details are named %r" % names)

    # A loop: the item that closes it says so.
    entry.queryEditableText().setTextContents("L1")
    buttons["Load piece list"].queryAction().doAction(0)
    items = wait_for("the loop's tree", lambda: len(tree_items(app)) == 3 and tree_items(app))
    loop = [d for n, d in items if n.startswith("L1,") and d != "manufactured part"]
    # The closing part is not loaded further, so it shows as purchased, with the loop's note.
    check(bool(loop) and loop[0].startswith("purchased part. Loop: L1 "),
          "the node closing the loop is described as %r" % (loop or items))

    if failures:
        sys.exit(1)
    print("accessibility: names and descriptions as expected")


main()
