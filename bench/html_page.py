#!/usr/bin/env python3
"""The HTML piece list's figures for scripts/bench: the file's size per node of the tree, and
the time from navigation to the first paint that shows the tree in headless Chromium (the later
of the browser's first contentful paint and the frame after the page's script has drawn the
tree), the best of --reps runs, each in a fresh browser.

    html_page.py [--reps N] [--goal] BIN_DIR DATABASE PART SUFFIX

Prints scripts/bench's lines: "row\t<name>\t<ours>\t<reference>\t<ratio>\t<goal>" and, with
--goal (the goals hold for 100k nodes), "figure <name> <value> goal <op> <goal>"; without it the
figures are rows without a goal.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import devtools  # noqa: E402

# In every document before its own scripts: notes the time of the first frame after the page's
# script has set data-ready, that is the frame that paints the tree.
TREE_FRAME = """
window.__treeFrame = null;
(function frame() {
  requestAnimationFrame(function (t) {
    if (document.documentElement && document.documentElement.dataset.ready === "true") {
      requestAnimationFrame(function () { window.__treeFrame = performance.now(); });
    } else {
      frame();
    }
  });
})();
"""


def nodes_of(page_text):
    """The number of nodes of the page's tree: every place of every shared record counted."""
    start = page_text.index('id="piece-list-data">') + len('id="piece-list-data">')
    data = json.loads(page_text[start:page_text.index("</script>", start)])
    records = data["records"]
    size = [0] * len(records)
    for r, record in enumerate(records):  # children come before their parents
        size[r] = 1 + sum(size[c] for c in record[1:1 + (record[0] >> 1)])
    return sum(size[t[0]] for t in data["top"])


def first_paint(page, deadline):
    browser = devtools.Browser(deadline=deadline)
    try:
        browser.page("Page.addScriptToEvaluateOnNewDocument", source=TREE_FRAME)
        browser.page("Page.navigate", url="file://" + os.path.abspath(page))
        browser.wait_for("window.__treeFrame !== null && window.__treeFrame !== undefined",
                         "the tree's first frame")
        fcp = browser.evaluate("(performance.getEntriesByName('first-contentful-paint')[0] || "
                               "{startTime: 0}).startTime")
        return max(fcp, browser.evaluate("window.__treeFrame")) / 1000.0
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--goal", action="store_true")
    parser.add_argument("bin_dir")
    parser.add_argument("database")
    parser.add_argument("part")
    parser.add_argument("suffix")
    args = parser.parse_args()
    if devtools.find_chromium() is None:
        print("html_page: chromium is not installed", file=sys.stderr)
        return 1
    work = tempfile.mkdtemp(prefix="vantorel-bench-html-")
    page = os.path.join(work, "page.html")
    subprocess.run([os.path.join(args.bin_dir, "vantorel-bom"), "--database", args.database,
                    "explode", args.part, "--operations", "--format", "html", "--output", page],
                   check=True)
    with open(page, encoding="utf-8") as f:
        nodes = nodes_of(f.read())
    size = os.path.getsize(page)
    per_node = size / nodes
    seconds = min(first_paint(page, deadline=600) for _ in range(args.reps))
    os.remove(page)
    os.rmdir(work)

    name_size = "html_bytes_per_node_" + args.suffix
    name_paint = "html_first_paint_" + args.suffix
    size_text = "%.1f B/node (%d nodes, %.1f MB)" % (per_node, nodes, size / 1e6)
    paint_text = "%.0f ms" % (seconds * 1e3)
    if args.goal:
        print("row\t%s\t%s\t-\t%.1f\t<= 80" % (name_size, size_text, per_node))
        print("figure %s %.1f goal <= 80" % (name_size, per_node))
        print("row\t%s\t%s\t-\t%.3f\t<= 1" % (name_paint, paint_text, seconds))
        print("figure %s %.3f goal <= 1" % (name_paint, seconds))
    else:
        print("row\t%s\t%s\t-\t-\t-" % (name_size, size_text))
        print("row\t%s\t%s\t-\t-\t-" % (name_paint, paint_text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
