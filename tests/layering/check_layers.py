#!/usr/bin/python3
"""Fails when a file includes a header of a layer above its own.

The libraries below the program (shared, platform, analysis, drawing, archive) include nothing of app/;
inside the program, the views and the project layer include nothing of the dialogs (app/input), the
reinforcement windows (app/reinforcement) or the shell (app/shell), which are built on them. In the shell,
only the main window itself (TFormMain.*) and the program's main block (main.cpp) include the main window's
header: the command areas and the document area work over its services (ShellHost.h). The frame solver
(analysis/solver) knows nothing of design (analysis/design), and the foundation windows (app/foundation) take
the footing naming from shared/naming, not from the group dialogs' folder (app/input/groups).

Usage: check_layers.py <source root>
"""
import os
import re
import sys

root = sys.argv[1]

# folder -> header prefixes its files may not include
RULES = {
    "shared": ["app/"],
    "platform": ["app/"],
    "analysis": ["app/"],
    "drawing": ["app/"],
    "archive": ["app/"],
    "app/view": ["app/input/", "app/reinforcement/", "app/shell/"],
    "app/project": ["app/input/", "app/reinforcement/", "app/shell/"],
    "analysis/solver": ["analysis/design/"],
    "app/foundation": ["app/input/groups/"],
}

include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
faults = []
for folder, forbidden in RULES.items():
    for dirpath, _, files in os.walk(os.path.join(root, folder)):
        for name in files:
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = include.match(line)
                    if m and any(m.group(1).startswith(p) for p in forbidden):
                        faults.append(f"{os.path.relpath(path, root)}:{lineno}: includes \"{m.group(1)}\"")

# The main window's header inside the shell: only the window and its main block.
MAIN_WINDOW = "app/shell/TFormMain.h"
MAIN_WINDOW_FILES = {"TFormMain.h", "TFormMain.cpp", "main.cpp"}
for dirpath, _, files in os.walk(os.path.join(root, "app/shell")):
    for name in files:
        if name in MAIN_WINDOW_FILES or not name.endswith((".h", ".hpp", ".cpp", ".cc")):
            continue
        path = os.path.join(dirpath, name)
        with open(path, encoding="utf-8", errors="replace") as f:
            for lineno, line in enumerate(f, 1):
                m = include.match(line)
                if m and m.group(1) == MAIN_WINDOW:
                    faults.append(f"{os.path.relpath(path, root)}:{lineno}: includes \"{MAIN_WINDOW}\"")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
