#!/usr/bin/python3
"""Prints what openpyxl reads from an .xlsx file sheet by sheet, tab-separated: "sheet", its name, its
frozen cell and row count; then "row", its number and its values (repr, empty for none) up to the last
column used; then "merge" and each merged range."""
import sys
import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print("\t".join(["sheet", ws.title, str(ws.freeze_panes), str(ws.max_row)]))
    for row in ws.iter_rows():
        values = [c.value for c in row]
        while values and values[-1] is None:
            values.pop()
        print("\t".join(["row", str(row[0].row)] + ["" if v is None else repr(v) for v in values]))
    for m in sorted(str(r) for r in ws.merged_cells.ranges):
        print("\t".join(["merge", m]))
