#!/usr/bin/python3
"""Prints the cells of one sheet of an .xlsx file as stored in its XML, one a line: address, style index
(0 when none) and value ("-" for a blank); then the merged ranges. A row or cell written without its
reference takes the place after the previous one, as readers place it."""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def column_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - ord("A") + 1
    return n


def column_letters(n):
    s = ""
    while n > 0:
        n, r = divmod(n - 1, 26)
        s = chr(ord("A") + r) + s
    return s


with zipfile.ZipFile(sys.argv[1]) as z:
    root = ET.fromstring(z.read("xl/worksheets/sheet%s.xml" % sys.argv[2]))
row_number = 0
for row in root.iter(NS + "row"):
    row_number = int(row.get("r")) if row.get("r") else row_number + 1
    col = 0
    for c in row.findall(NS + "c"):
        ref = c.get("r")
        if ref:
            m = re.fullmatch(r"([A-Z]+)([0-9]+)", ref)
            assert int(m.group(2)) == row_number, ref
            col = column_number(m.group(1))
        else:
            col += 1
        v = c.find(NS + "v")
        t = c.find(NS + "is/" + NS + "t")
        value = "-" if v is None and t is None else (v.text if v is not None else t.text) or ""
        print(column_letters(col) + str(row_number), c.get("s") or "0", value)
for m in root.iter(NS + "mergeCell"):
    print("merge", m.get("ref"))
