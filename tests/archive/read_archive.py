#!/usr/bin/python3
"""Independent check of a project archive with Python's zipfile.

Usage: read_archive.py <archive> <password> <expected content file>
Prints one line per entry, tab-separated: name, compression method, general purpose flags, compressed
size, size, "same" or "differs" (content against the expected file), the size of a raw Deflate stream of
the content at level 1, and "zip64" when the entry carries a ZIP64 extra field, else "-".
Exits 2 when the archive cannot be read with the password.
"""
import struct
import sys
import zipfile
import zlib

path, password, expected_path = sys.argv[1], sys.argv[2].encode("utf-8"), sys.argv[3]
with open(expected_path, "rb") as f:
    expected = f.read()
try:
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            data = archive.read(info, pwd=password)
            deflater = zlib.compressobj(1, zlib.DEFLATED, -15, 9)
            level1 = len(deflater.compress(data) + deflater.flush())
            ids, extra, i = [], info.extra, 0
            while i + 4 <= len(extra):
                header, length = struct.unpack("<HH", extra[i:i + 4])
                ids.append(header)
                i += 4 + length
            print("\t".join([info.filename, str(info.compress_type), str(info.flag_bits), str(info.compress_size),
                             str(info.file_size), "same" if data == expected else "differs", str(level1),
                             "zip64" if 1 in ids else "-"]))
except (RuntimeError, zipfile.BadZipFile, zlib.error) as error:
    print(type(error).__name__, file=sys.stderr)
    sys.exit(2)
