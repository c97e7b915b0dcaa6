#!/usr/bin/env python3
"""Prints the cells of an XLSX workbook's first sheet as JSON, read by openpyxl (a reader
independent of the writer): {"rows": [[value, ...], ...], "frozen": "A2", "sheets": [...]}.
Numbers stay numbers; an empty cell is null."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [[cell.value for cell in row] for row in sheet.iter_rows()]
json.dump({"rows": rows, "frozen": sheet.freeze_panes, "sheets": book.sheetnames}, sys.stdout)
