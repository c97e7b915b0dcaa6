#!/usr/bin/python3
"""The viewer's names over AT-SPI in the language it was started in.

accessibility_languages.py LANGUAGE PID
Reads the menu bar's menus, the load buttons, the tree, the chooser, the resource list and the
detail boxes before the first load; exits 1 naming what differs.
"""

import sys
import time

import pyatspi

EXPECTED = {
    "de": {
        "menus": ["Datei", "Ansicht", "Berichte", "Hilfe"],
        "buttons": ["Stückliste mit Arbeitsgängen laden", "Stückliste laden"],
        "tree": "Stückliste",
        "chooser": "Teil",
        "list": "Ressourcen",
        "details": ["Sachnummer", "Benennung", "Teileart", "Menge", "Bestand"],
    },
    "fr": {
        "menus": ["Fichier", "Affichage", "Rapports", "Aide"],
        "buttons": ["Charger la nomenclature avec les opérations", "Charger la nomenclature"],
        "tree": "Nomenclature",
        "chooser": "Article",
        "list": "Ressources",
        "details": ["Référence", "Désignation", "Type d'article", "Quantité", "Stock disponible"],
    },
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def descendants(acc, depth=0):
    if acc is None or depth > 12:
        return
    yield acc
    for i in range(acc.childCount):
        yield from descendants(acc.getChildAtIndex(i), depth + 1)


def find_app(pid):
    """The viewer with process id `pid`: the one started last, not one still leaving the bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.name == "Vantorel" and app.get_process_id() == pid:
                return app
        except Exception:  # an application leaving the bus while it is asked
            continue
    return None


def by_role(app, role):
    return [a for a in descendants(app) if a.getRole() == role]


def main():
    expected = EXPECTED[sys.argv[1]]
    pid = int(sys.argv[2])
    deadline = time.monotonic() + 20
    app = find_app(pid)
    while app is None or not by_role(app, pyatspi.ROLE_PUSH_BUTTON):
        if time.monotonic() > deadline:
            print("FAIL: the viewer is not on the accessibility bus")
            return 1
        time.sleep(0.2)
        app = find_app(pid)

    bars = by_role(app, pyatspi.ROLE_MENU_BAR)
    menus = [bars[0].getChildAtIndex(i).name.replace("&", "")
             for i in range(bars[0].childCount)] if bars else []
    check(menus == expected["menus"], "menus %r, not %r" % (menus, expected["menus"]))
    buttons = [b.name for b in by_role(app, pyatspi.ROLE_PUSH_BUTTON)]
    for name in expected["buttons"]:
        check(name in buttons, "no button %r (found %r)" % (name, buttons))
    trees = [t.name for t in by_role(app, pyatspi.ROLE_TREE) + by_role(app, pyatspi.ROLE_TREE_TABLE)]
    check(expected["tree"] in trees, "no tree %r (found %r)" % (expected["tree"], trees))
    combos = [c.name for c in by_role(app, pyatspi.ROLE_COMBO_BOX)]
    check(expected["chooser"] in combos, "no chooser %r (found %r)" % (expected["chooser"], combos))
    lists = [l.name for l in by_role(app, pyatspi.ROLE_LIST)
             if l.parent.getRole() != pyatspi.ROLE_COMBO_BOX]
    check(expected["list"] in lists, "no list %r (found %r)" % (expected["list"], lists))
    boxes = []
    for a in by_role(app, pyatspi.ROLE_TEXT):
        if a.parent is not None and a.parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue
        if a.getState().contains(pyatspi.STATE_SHOWING):
            boxes.append((a.queryComponent().getPosition(pyatspi.WINDOW_COORDS)[1], a.name))
    details = [name for _, name in sorted(boxes)]
    check(details == expected["details"], "details %r, not %r" % (details, expected["details"]))

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


sys.exit(main())
