#!/usr/bin/env python3
"""The HTML piece list in a real browser (headless Chromium, offline), driven as a user would:
the tree after "Expand all" against the explosion's rows, the details of a clicked node, the
keyboard, the search, nothing fetched, hostile descriptions shown as text, and a screenshot
checked for what must be shown.

    html_page.py BIN_DIR FIXTURE.sql ARTIFACTS_DIR

Exit status 0 when every check holds, 1 when one fails, 77 (skipped) without chromium.
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import devtools  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def general(value):
    """A number as the report's formats write it: 15 significant digits, no trailing zeros."""
    return format(value, ".15g")


def main():
    bin_dir, fixture, artifacts = sys.argv[1:4]
    if devtools.find_chromium() is None:
        print("chromium is not installed (scripts/bootstrap --test installs it)")
        return 77
    os.makedirs(artifacts, exist_ok=True)
    work = tempfile.mkdtemp(prefix="vantorel-html-")
    database = os.path.join(work, "plant <7>.mdb")
    subprocess.run([os.path.join(bin_dir, "jetwrite"), "--jet4", fixture, database], check=True)
    bom = os.path.join(bin_dir, "vantorel-bom")
    page = os.path.join(work, "TOP.html")
    subprocess.run([bom, "--database", database, "explode", "TOP", "--operations", "--format",
                    "html", "--output", page], check=True)
    report = json.loads(subprocess.run(
        [bom, "--database", database, "explode", "TOP", "--operations", "--format", "json"],
        check=True, capture_output=True).stdout)
    columns = report["columns"]
    rows = [dict(zip(columns, row)) for row in report["rows"]]
    with open(page, encoding="utf-8") as f:
        html = f.read()
    # The data cannot end its script: one closing tag per script element, no comment opened.
    check(html.count("</script>") == 2, "the page has two script ends, not %d"
          % html.count("</script>"))
    check("<!-- not" not in html and "\u2028" not in html and "\u2029" not in html,
          "the hostile texts are escaped in the page's source")

    browser = None
    try:
        browser = devtools.Browser(deadline=120)
        browser.open(page)
        browser.wait_for("document.documentElement.dataset.ready === 'true'", "the page's script")
        ev = browser.evaluate

        # The title: the part, the database's file name, the date and the version.
        title = ev("document.title")
        subtitle = ev("document.getElementById('subtitle').textContent")
        check(title == "Explosion of TOP \u2014 plant <7>.mdb", "title %r" % title)
        check(re.fullmatch(r"plant <7>\.mdb \u00b7 \d{4}-\d\d-\d\d \u00b7 Vantorel \d+\.\d+.*",
                           subtitle) is not None, "subtitle %r" % subtitle)

        # Expand all: every node, in tree order, with the window's texts.
        browser.click("#expand-all")
        browser.wait_for("document.querySelectorAll('#tree li[aria-expanded=false]').length"
                         " === 0 && document.querySelectorAll('#tree li').length > 1",
                         "every node to open")
        texts = ev("[...document.querySelectorAll('#tree li[role=treeitem]')].map("
                   "li => li.querySelector(':scope > .row > .text').textContent)")
        expected = ["%s, %s" % (row["ID"], row["Description"]) for row in rows]
        check(texts == expected, "the tree after Expand all:\n  %r\nnot\n  %r"
              % (texts, expected))
        levels = ev("[...document.querySelectorAll('#tree li')].map(li => +li.ariaLevel)")
        check(levels == [row["Level"] + 1 for row in rows], "aria-level %r" % levels)
        # Hostile texts are text: no element made from them, no script run.
        check(ev("typeof window.injected") == "undefined", "a description ran as script")
        check(ev("document.querySelectorAll('#tree b, #tree img, script').length") == 2,
              "a description became markup")
        # The loop's node is in italics, with its note; the pictures by kind.
        loop = ev("(() => { const li = [...document.querySelectorAll('#tree li.loop')]; "
                  "return li.map(l => [l.querySelector('.text').textContent, getComputedStyle("
                  "l.querySelector('.text')).fontStyle, l.querySelector('.note').textContent])"
                  "})()")
        loop_rows = [r for r in rows if r["Note"].startswith("Loop:")]
        check(loop == [["%s, %s" % (r["ID"], r["Description"]), "italic", r["Note"]]
                       for r in loop_rows], "loop nodes %r" % loop)
        pictures = ev("[...document.querySelectorAll('#tree li')].map(li => "
                      "li.querySelector('use').getAttribute('href'))")
        check(pictures == ["#picture-" + r["Kind"] for r in rows], "pictures %r" % pictures)

        # A click on the second place of M1 (under B): its details, the extended quantity of
        # that place.
        index = [i for i, r in enumerate(rows) if r["ID"] == "M1"][1]
        browser.evaluate("document.querySelectorAll('#tree li')[%d].id = 'clicked'" % index)
        browser.click("#clicked > .row > .text")
        browser.wait_for("document.getElementById('clicked').ariaSelected === 'true'",
                         "the clicked node to be selected")
        shown = dict(ev("[...document.querySelectorAll('#details tr')].map(tr => "
                        "[tr.cells[0].textContent, tr.cells[1].textContent])"))
        captions = {"ID": "Part ID", "On hand": "Quantity on hand"}
        want = {captions.get(name, name): general(value) if isinstance(value, (int, float))
                else value for name, value in rows[index].items()
                if name != "Level" and value is not None and value != ""}
        check(shown == want, "details %r, not %r" % (shown, want))
        check(shown.get("Extended quantity") == "12.5", "extended quantity %r"
              % shown.get("Extended quantity"))
        check(ev("document.activeElement.id") == "clicked", "the clicked node has the focus")
        # An operation's details under the window's captions.
        index_op = [i for i, r in enumerate(rows) if r["ID"] == "J10"][0]
        browser.evaluate("document.querySelectorAll('#tree li')[%d].id = 'operation'" % index_op)
        browser.click("#operation > .row > .text")
        browser.wait_for("document.getElementById('operation').ariaSelected === 'true'",
                         "the operation to be selected")
        shown = ev("[...document.querySelectorAll('#details tr')].map(tr => "
                   "[tr.cells[0].textContent, tr.cells[1].textContent])")
        check(shown == [["Operation ID", "J10"], ["Description", "Drill flange holes"],
                        ["Kind", "operation"], ["Setup Time", "15 min"], ["Cycle Time", "4 min"],
                        ["Resources", "DRILL-01, FIX-07"]], "operation details %r" % shown)

        # The keyboard (WAI-ARIA tree): Home, Right opens, Down, '*' opens the siblings, End,
        # Left to the parent.
        browser.click("#collapse-all")
        browser.wait_for("document.querySelectorAll('#tree li[aria-expanded=true]').length"
                         " === 0", "every node to close")
        browser.click("#tree li > .row > .text")
        browser.key("End")
        browser.key("Home")
        selected = "document.querySelector('#tree li[aria-selected=true] .text').textContent"
        check(browser.settled(selected, expected[0]) == expected[0], "Home selects the first node")
        browser.key("ArrowRight")
        check(browser.settled("document.querySelector('#tree li').ariaExpanded", "true") == "true",
              "Right opens the node")
        browser.key("ArrowDown")
        check(browser.settled(selected, expected[1]) == expected[1],
              "Down selects the next node: %r" % ev(selected))
        browser.key("*", code="Digit8", text="*")
        want = [expected[0], "A, " + rows[1]["Description"], "B, Frame <!-- not a comment --> ok"]
        opened = browser.settled("[...document.querySelectorAll('#tree li[aria-expanded=true] >"
                                 " .row .text')].map(t => t.textContent)", want)
        check(opened == want, "'*' opened %r" % opened)
        browser.key("End")
        check(browser.settled(selected, expected[-1]) == expected[-1],
              "End selects the last node: %r" % ev(selected))
        browser.key("ArrowLeft")
        check(browser.settled(selected, expected[0]) == expected[0],
              "Left selects the parent: %r" % ev(selected))

        # The search by ID and by description opens the branches of what it finds.
        cases = [("m2", ["M2"] * 2, "2 found"), ("LOOP TAIL", ["L2"], "1 found"),
                 ("nothing like it", [], "Nothing found")]
        for query, ids, status in cases:
            browser.click("#collapse-all")
            browser.click("#search")
            ev("document.getElementById('search').value = ''")
            browser.type_text(query)
            browser.key("Enter")
            found = browser.settled("document.getElementById('found').textContent", status)
            check(found == status, "search %r says %r" % (query, found))
            hits = ev("[...document.querySelectorAll('#tree li.hit')].map(li => "
                      "[li.querySelector('.text').textContent.split(',')[0], "
                      "li.offsetParent !== null])")
            check(hits == [[i, True] for i in ids], "search %r found %r" % (query, hits))
            if ids:
                check(ev("[...document.querySelectorAll('#details tr')].find(tr => "
                         "tr.cells[0].textContent === 'Part ID').cells[1].textContent") == ids[0],
                      "search %r shows the details of what it found" % query)

        # Printed: the tree as far as it is open, without the controls and the details.
        browser.click("#collapse-all")
        browser.click("#tree li > .row > .twisty")
        browser.page("Emulation.setEmulatedMedia", media="print")
        top_level = [e for e, r in zip(expected, rows) if r["Level"] <= 1]
        printed = browser.settled("[...document.querySelectorAll('#tree li')].filter(li => "
                                  "li.offsetParent !== null).map(li => "
                                  "li.querySelector('.text').textContent)", top_level)
        check(printed == top_level, "printed %r" % printed)
        check(ev("[getComputedStyle(document.querySelector('.toolbar')).display, getComputedStyle("
                 "document.getElementById('details-pane')).display]") == ["none", "none"],
              "the controls and the details are not printed")
        browser.page("Emulation.setEmulatedMedia", media="")

        # Nothing fetched: the page's own request only, no resource loaded.
        check(browser.requests == ["file://" + os.path.abspath(page).replace(" ", "%20")
                                   .replace("<", "%3C").replace(">", "%3E")]
              or len(browser.requests) == 1, "requests %r" % browser.requests)
        check(ev("performance.getEntriesByType('resource').length") == 0,
              "the page loaded resources: %r" % ev("performance.getEntriesByType('resource')"
                                                    ".map(e => e.name)"))

        # The screenshot shows the pictures, the selection and the details.
        browser.click("#expand-all")
        browser.click("#clicked > .row > .text")
        browser.wait_for("document.getElementById('clicked').ariaSelected === 'true'",
                         "the clicked node to be selected again")
        width, height, pixels = browser.screenshot()
        with open(os.path.join(artifacts, "html_page.png"), "wb") as f:
            f.write(base64.b64decode(browser.page("Page.captureScreenshot",
                                                  format="png")["data"]))

        def colours_in(rect):
            x0, y0, w, h = (int(v) for v in rect)
            return {pixels[y][x] for y in range(max(y0, 0), min(y0 + h, height))
                    for x in range(max(x0, 0), min(x0 + w, width))}

        def has(rect, colour):
            return any(all(abs(a - b) <= 3 for a, b in zip(c, colour)) for c in colours_in(rect))

        rect = "(e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })"
        marks = {"manufactured": (0xF2, 0xC9, 0x4C), "purchased": (0x9A, 0xA4, 0xAD),
                 "operation": (0xD9, 0x82, 0x2B)}
        for kind, colour in marks.items():
            box = ev(rect + "(document.querySelector('#tree li:has(> .row use[href=\"#picture-%s\"])"
                     " .picture'))" % kind)
            check(has(box, colour), "the %s picture is painted at %r" % (kind, box))
        box = ev(rect + "(document.querySelector('#clicked > .row'))")
        check(has(box, (0xDD, 0xF4, 0xFF)), "the selected row is painted selected")
        box = ev(rect + "(document.querySelector('#details'))")
        check(any(sum(c) < 200 for c in colours_in(box)), "the details are painted")
    finally:
        if browser is not None:
            browser.close()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
