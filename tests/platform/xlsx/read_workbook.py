#!/usr/bin/python3
"""Prints what an independent reader (openpyxl) sees in an .xlsx file, one fact a line."""
import sys
import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
print("sheets", "|".join(wb.sheetnames))
print("active", wb.active.title)
for ws in wb.worksheets:
    t = ws.title
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print("cell", t, c.coordinate, repr(c.value))
    for m in sorted(str(r) for r in ws.merged_cells.ranges):
        print("merge", t, m)
    for col, dim in sorted(ws.column_dimensions.items()):
        if dim.width:
            print("width", t, col, round(dim.width, 2))
    if ws.freeze_panes:
        print("freeze", t, ws.freeze_panes)
    print("paper", t, ws.page_setup.paperSize, ws.page_setup.orientation)
    print("margin_left_in", t, round(ws.page_margins.left, 4))
    if ws.oddFooter.center.text:
        print("footer", t, ws.oddFooter.center.text)
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None and c.font is not None and c.font.b:
                print("bold", t, c.coordinate, c.font.name, c.font.sz)
            if c.value is not None and c.fill is not None and c.fill.fill_type == "solid":
                print("fill", t, c.coordinate, c.fill.fgColor.rgb)
