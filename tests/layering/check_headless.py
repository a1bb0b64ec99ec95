#!/usr/bin/python3
"""Fails when a headless folder includes a Qt Widgets (or Qt GUI-only) header.

The computational libraries must build and run without a window, so only app/, the CAD view widget, the
report preview and the shared progress windows may include widget headers. The header names are taken from the
installed Qt modules, so the check follows the Qt version on the machine.

Usage: check_headless.py <source root> <Qt include dir>
"""
import os
import re
import sys

root, qt_include = sys.argv[1], sys.argv[2]

HEADLESS = [
    "shared", "analysis", "drawing", "archive",
    "platform/ui", "platform/text", "platform/settings", "platform/threads",
    "platform/cad/model", "platform/cad/dxf", "platform/jet", "platform/xlsx",
    "com", "tools",
    "platform/report/model", "platform/report/layout",
]
# Folders inside the headless ones that show windows: the report component's report windows, the registration
# utility's message boxes, and the progress windows that the program and the report component share.
WINDOWED = ["com/framerep/ui", "tools/enlister/ui", "platform/ui/widgets"]
WIDGET_MODULES = ["QtWidgets", "QtPrintSupport", "QtSvgWidgets", "QtOpenGLWidgets", "QtCharts"]

forbidden = set(WIDGET_MODULES)
for module in WIDGET_MODULES:
    folder = os.path.join(qt_include, module)
    if os.path.isdir(folder):
        forbidden.update(name for name in os.listdir(folder) if name.startswith("Q") and "." not in name)

include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
faults = []
for sub in HEADLESS:
    base = os.path.join(root, sub)
    for dirpath, _, files in os.walk(base):
        if os.path.relpath(dirpath, root).replace(os.sep, "/") in WINDOWED:
            continue
        for name in files:
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    header = m.group(1)
                    first = header.split("/")[0]
                    last = header.split("/")[-1]
                    if first in WIDGET_MODULES or (first == header and last in forbidden):
                        faults.append(f"{os.path.relpath(path, root)}:{lineno}: includes <{header}>")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
