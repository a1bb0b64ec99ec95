#!/usr/bin/python3
"""Compares a SQLite database converted from a Jet file with what mdb-export (mdbtools) gives for the
same file: the same tables, and in each the same rows, cell for cell as text.

Usage: compare_with_mdb_export.py <jet file> <sqlite file>
Exit status 0 when they agree; 1 with the first difference on standard output otherwise.
"""
import csv
import io
import sqlite3
import subprocess
import sys

jet, converted = sys.argv[1], sys.argv[2]
tables = subprocess.run(["mdb-tables", "-1", jet], capture_output=True, text=True, check=True).stdout.split("\n")
tables = [t for t in tables if t]
db = sqlite3.connect(converted)
ours = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")]
if ours != tables:
    print("tables differ:", ours, tables)
    sys.exit(1)


def text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value == int(value):
        return str(int(value))
    return str(value)


for table in tables:
    exported = subprocess.run(["mdb-export", "-T", "%Y-%m-%d %H:%M:%S", "-D", "%Y-%m-%d %H:%M:%S", jet, table],
                              capture_output=True, check=True).stdout.decode("utf-8")
    rows = list(csv.reader(io.StringIO(exported, newline="")))
    header, expected = rows[0], rows[1:]
    cursor = db.execute('SELECT * FROM "%s"' % table.replace('"', '""'))
    if [d[0] for d in cursor.description] != header:
        print(table, "columns differ:", [d[0] for d in cursor.description], header)
        sys.exit(1)
    got = [[text(v) for v in row] for row in cursor]
    # Numbers agree by value: mdb-export writes currency and decimal columns with their scale ("1995.5000").
    for row_got, row_expected in zip(got, expected):
        for k, (a, b) in enumerate(zip(row_got, row_expected)):
            try:
                if a != b and float(a) == float(b):
                    row_expected[k] = a
            except ValueError:
                pass
    if got != expected:
        for a, b in zip(got, expected):
            if a != b:
                print(table, "row differs:", a, b)
                break
        print(table, len(got), "rows against", len(expected))
        sys.exit(1)
sys.exit(0)
