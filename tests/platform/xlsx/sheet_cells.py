#!/usr/bin/python3
"""Prints the cells of one sheet of an .xlsx file as stored in its XML, one a line: address, style index
(0 when none) and value ("-" for a blank); then the merged ranges."""
import re
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    xml = z.read("xl/worksheets/sheet%s.xml" % sys.argv[2]).decode("utf-8")
for m in re.finditer(r'<c r="([A-Z]+[0-9]+)"([^>]*?)(/>|>(.*?)</c>)', xml):
    attrs = m.group(2)
    s = re.search(r' s="([0-9]+)"', attrs)
    v = re.search(r"<v>(.*?)</v>|<t[^>]*>(.*?)</t>", m.group(4) or "")
    value = "-" if not v else (v.group(1) if v.group(1) is not None else v.group(2))
    print(m.group(1), s.group(1) if s else "0", value)
for m in re.finditer(r'<mergeCell ref="([A-Z0-9:]+)"/>', xml):
    print("merge", m.group(1))
