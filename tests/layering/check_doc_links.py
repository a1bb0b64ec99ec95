#!/usr/bin/python3
"""Fails when a relative link or picture of the README, bench/README.md or a page of docs/ names a file or
folder that the repository does not hold. Addresses with a scheme (http:, mailto:) and anchors alone are
not checked.

Usage: check_doc_links.py <source root>
"""
import os
import re
import sys

root = sys.argv[1]
pages = ["README.md", "bench/README.md"]
pages += [os.path.join("docs", n) for n in sorted(os.listdir(os.path.join(root, "docs"))) if n.endswith(".md")]

link = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
faults = []
for page in pages:
    path = os.path.join(root, page)
    if not os.path.isfile(path):
        faults.append(f"{page}: missing")
        continue
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            for target in link.findall(line):
                if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                    continue
                target = target.split("#", 1)[0]
                if not os.path.exists(os.path.normpath(os.path.join(os.path.dirname(path), target))):
                    faults.append(f"{page}:{lineno}: no file \"{target}\"")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
