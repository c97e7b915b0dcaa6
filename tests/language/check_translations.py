#!/usr/bin/env python3
"""The translations are complete and the texts people read are marked for translation.

check_translations.py LUPDATE LIST_FILE SOURCE_DIR ALLOW_LIST

1. Every translations/*.ts has no unfinished, vanished or obsolete entry.
2. lupdate run over the sources (LIST_FILE) on a copy of each .ts finds nothing new and nothing
   gone: the committed files are those of today's sources.
3. Every string literal of the window, the command-line tools and the report and format
   tables that reads like a text for people is one lupdate collected (or a piece of one), or is in ALLOW_LIST (settings keys,
   object names, formats and other texts no person reads).
Prints what is wrong and exits 1; prints the counts and exits 0 otherwise.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LUPDATE, LIST_FILE, SOURCE_DIR, ALLOW_LIST = sys.argv[1:5]
OPTIONS = ["-silent", "-locations", "none", "-no-ui-lines", "-I", os.path.join(SOURCE_DIR, "src"),
           "-tr-function-alias", "QT_TRANSLATE_NOOP+=VANTOREL_TEXT"]
# The code whose literals are checked: the window, the command-line tools and the tables of
# reports and export formats they show.
SCANNED = ["src/window", "src/app", "src/start/CommandLine.cpp", "tools/importer/main.cpp",
           "src/reports/ReportCatalogue.cpp", "src/reports/ExportFormats.cpp"]

problems = []


def entries(path):
    root = ET.parse(path).getroot()
    for context in root.findall("context"):
        name = context.find("name").text
        for message in context.findall("message"):
            yield name, message.find("source").text or "", message.find("translation")


ts_files = sorted(os.path.join(SOURCE_DIR, "translations", f)
                  for f in os.listdir(os.path.join(SOURCE_DIR, "translations")) if f.endswith(".ts"))
sources = set()
committed = {}
for ts in ts_files:
    committed[ts] = set()
    for context, source, translation in entries(ts):
        committed[ts].add((context, source))
        kind = translation.get("type")
        if kind in ("unfinished", "vanished", "obsolete"):
            problems.append(f"{os.path.basename(ts)}: {kind}: [{context}] {source!r}")
        sources.add(source)

with tempfile.TemporaryDirectory() as folder:
    for ts in ts_files:
        copy = os.path.join(folder, os.path.basename(ts))
        shutil.copy(ts, copy)
        subprocess.run([LUPDATE, *OPTIONS, "@" + LIST_FILE, "-ts", copy], check=True,
                       cwd=SOURCE_DIR)
        for context, source, translation in entries(copy):
            kind = translation.get("type")
            if kind == "unfinished" and (context, source) not in committed[ts]:
                problems.append(f"{os.path.basename(ts)}: not in the file yet (run the lupdate "
                                f"target and translate): [{context}] {source!r}")
            elif kind in ("vanished", "obsolete"):
                problems.append(f"{os.path.basename(ts)}: no longer in the sources (run the "
                                f"lupdate target): [{context}] {source!r}")

with open(ALLOW_LIST, encoding="utf-8") as f:
    allowed = {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}

# Comments, string literals and character literals, in the order they come.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "r": "\r"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), text)


def literals(code):
    """(line, text) of each string literal outside comments and include lines."""
    code = re.sub(r"^\s*#\s*(include|error)[^\n]*", "", code, flags=re.M)
    for match in TOKEN.finditer(code):
        if match.group(0).startswith('"'):
            yield code.count("\n", 0, match.start()) + 1, unescape(match.group(1))


def for_people(text):
    # Two words of letters, or one capitalised word: what a person would read (paths, names
    # of resources and identifiers are words joined by / . _ and do not count).
    words = re.findall(r"(?:^|[\s(\"'])[A-Za-zÀ-ÿ]{2,}(?=[\s,.;:!?)\"']|$)", text)
    return len(words) >= 2 or bool(re.fullmatch(r"&?[A-Z][a-z]+[.:]*", text))


def marked(text):
    """Whether `text` is a marked text or a piece of one (a composed text's part), also after a
    procedure's name and ": " before it."""
    if text in allowed or any(text in source for source in sources):
        return True
    rest = re.sub(r"^[A-Za-z_]+: ", "", text)
    return rest != text and bool(rest) and any(rest in source for source in sources)


checked = 0
files = []
for entry in SCANNED:
    path = os.path.join(SOURCE_DIR, entry)
    if os.path.isfile(path):
        files.append(path)
    else:
        for folder, _, names in os.walk(path):
            files += [os.path.join(folder, n) for n in names if n.endswith((".cpp", ".h"))]
for path in sorted(files):
    with open(path, encoding="utf-8") as f:
        code = f.read()
    for line, text in literals(code):
        if not for_people(text):
            continue
        checked += 1
        if not marked(text):
            problems.append(f"{os.path.relpath(path, SOURCE_DIR)}:{line}: not marked for "
                            f"translation: {text!r}")

for problem in problems:
    print(problem)
print(f"{len(sources)} texts marked for translation, {len(ts_files)} translations, "
      f"{checked} literals for people checked, {len(allowed)} allowed as they are")
sys.exit(1 if problems else 0)
