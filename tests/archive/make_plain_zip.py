#!/usr/bin/python3
"""Writes an unencrypted ZIP archive whose entries carry the given stored names (folders, "..",
absolute paths), for the tests of entry-name handling.

Usage: make_plain_zip.py <archive> <name>=<content> ...
"""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for item in sys.argv[2:]:
        name, _, content = item.partition("=")
        archive.writestr(zipfile.ZipInfo(name), content.encode("utf-8"))
