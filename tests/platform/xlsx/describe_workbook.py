#!/usr/bin/python3
"""Prints what openpyxl reads from an .xlsx file, one fact a line: every cell with a value or a style
(value, number format, font, fill, borders, alignment), then each sheet's merges, widths, heights, panes,
gridlines and page set-up."""
import sys
import openpyxl


def colour(c):
    return c.rgb if c is not None and c.type == "rgb" else "auto"


wb = openpyxl.load_workbook(sys.argv[1])
print("sheets", "|".join(wb.sheetnames))
print("active", wb.active.title)
for ws in wb.worksheets:
    t = ws.title
    print("selected", t, ws.sheet_view.tabSelected)
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            print("cell", t, c.coordinate, c.data_type, repr(c.value))
            if c.has_style:
                f, b, a = c.font, c.border, c.alignment
                print("style", t, c.coordinate, repr(c.number_format), f.name, f.sz, bool(f.b), bool(f.i),
                      colour(f.color), c.fill.fill_type, colour(c.fill.fgColor) if c.fill.fill_type else "-",
                      b.left.style, b.right.style, b.top.style, b.bottom.style,
                      a.horizontal, a.vertical, bool(a.wrap_text))
    for m in sorted(str(r) for r in ws.merged_cells.ranges):
        print("merge", t, m)
    for col, dim in sorted(ws.column_dimensions.items()):
        if dim.width:
            print("width", t, col, round(dim.width, 4))
    for r, dim in sorted(ws.row_dimensions.items()):
        if dim.height:
            print("height", t, r, dim.height)
    print("freeze", t, ws.freeze_panes)
    print("gridlines", t, ws.sheet_view.showGridLines)
    print("page", t, ws.page_setup.paperSize, ws.page_setup.orientation, round(ws.page_margins.left, 6),
          round(ws.page_margins.right, 6), round(ws.page_margins.top, 6), round(ws.page_margins.bottom, 6))
    f = ws.oddFooter.center
    print("footer", t, repr(f.text), repr(f.font), repr(f.size))
