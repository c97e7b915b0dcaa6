#!/usr/bin/env python3
"""Prints an XLSX workbook as JSON, read by openpyxl (a reader independent of the writer):
{"rows": [[value, ...], ...], "frozen": "A2", "sheets": [...], "widths": [...],
"notes": [[value, ...], ...], "cells": {"name": [[value, ...], ...], ...}}: the first sheet's cells, its frozen cell, the sheet names, the
width of each of its columns (null for the default) and the cells of a sheet "Notes" ([] when
there is none), and the cells of every sheet by its name. Numbers stay numbers; an empty cell is null."""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cells(sheet):
    return [[cell.value for cell in row] for row in sheet.iter_rows()]


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
widths = []
for index in range(1, sheet.max_column + 1):
    letter = get_column_letter(index)
    dimension = sheet.column_dimensions.get(letter)
    widths.append(dimension.width if dimension is not None and dimension.customWidth else None)
json.dump({"rows": cells(sheet), "frozen": sheet.freeze_panes, "sheets": book.sheetnames,
           "widths": widths,
           "notes": cells(book["Notes"]) if "Notes" in book.sheetnames else [],
           "cells": {name: cells(book[name]) for name in book.sheetnames}}, sys.stdout)
