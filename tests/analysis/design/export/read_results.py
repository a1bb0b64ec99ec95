#!/usr/bin/python3
"""Prints what openpyxl sees in a results workbook, one tab-separated fact a line:
sheets, active, cell (sheet, address, n|s, value), style (sheet, address, font, size, bold, colour, fill,
number format, left/right/top/bottom borders), merge, width, freeze, paper, fit (fit to page, pages wide, pages tall),
margins (inches), footer, grid."""
import sys
import openpyxl


def out(*parts):
    print("\t".join(str(p) for p in parts))


def colour(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return "-"
    return str(c.rgb)[-6:]


wb = openpyxl.load_workbook(sys.argv[1])
out("sheets", "|".join(wb.sheetnames))
out("active", wb.active.title)
for ws in wb.worksheets:
    t = ws.title
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                kind = "n" if isinstance(c.value, (int, float)) else "s"
                out("cell", t, c.coordinate, kind, repr(float(c.value)) if kind == "n" else c.value)
            if c.has_style:
                f = c.font
                fill = colour(c.fill.fgColor) if c.fill is not None and c.fill.fill_type == "solid" else "-"
                b = c.border
                out("style", t, c.coordinate, f.name, f.sz, bool(f.b), colour(f.color), fill, c.number_format,
                    b.left.style, b.right.style, b.top.style, b.bottom.style, c.alignment.horizontal)
    for m in sorted(str(r) for r in ws.merged_cells.ranges):
        out("merge", t, m)
    for col, dim in sorted(ws.column_dimensions.items()):
        if dim.width:
            out("width", t, col, round(dim.width, 2))
    if ws.freeze_panes:
        out("freeze", t, ws.freeze_panes)
    out("paper", t, ws.page_setup.paperSize)
    fit = ws.sheet_properties.pageSetUpPr
    out("fit", t, "%s,%s,%s" % (bool(fit is not None and fit.fitToPage), ws.page_setup.fitToWidth,
                                ws.page_setup.fitToHeight))
    m = ws.page_margins
    out("margins", t, round(m.left, 4), round(m.right, 4), round(m.top, 4), round(m.bottom, 4))
    if ws.oddFooter.center.text:
        out("footer", t, ws.oddFooter.center.text)
    out("grid", t, ws.sheet_view.showGridLines)
