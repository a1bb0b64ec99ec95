#!/usr/bin/python3
"""Writes unencrypted ZIP archives that lie or overflow, for the tests of bounded extraction.

Usage:
  make_hostile_zip.py zeros <archive> <name> <bytes> [<declared bytes>]
      one entry of <bytes> zero bytes, deflated; with <declared bytes>, the local and central headers
      claim that size instead of the real one
  make_hostile_zip.py many <archive> <count>
      <count> empty entries named e0, e1, ...
"""
import struct
import sys
import zipfile


def zeros(archive, name, size, declared=None):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        info = zipfile.ZipInfo(name)
        info.compress_type = zipfile.ZIP_DEFLATED
        with z.open(info, "w", force_zip64=False) as entry:
            block = bytes(1 << 20)
            left = size
            while left > 0:
                n = min(left, len(block))
                entry.write(block[:n])
                left -= n
    if declared is None:
        return
    data = bytearray(open(archive, "rb").read())
    # Local header: uncompressed size at offset 22. Central header: at offset 24.
    assert data[0:4] == b"PK\x03\x04"
    flags = struct.unpack_from("<H", data, 6)[0]
    struct.pack_into("<I", data, 22, declared)
    central = data.find(b"PK\x01\x02")
    struct.pack_into("<I", data, central + 24, declared)
    if flags & 0x08:  # a data descriptor after the data repeats the sizes
        compressed = struct.unpack_from("<I", data, central + 20)[0]
        start = 30 + struct.unpack_from("<H", data, 26)[0] + struct.unpack_from("<H", data, 28)[0]
        descriptor = start + compressed
        if data[descriptor:descriptor + 4] == b"PK\x07\x08":
            descriptor += 4
        struct.pack_into("<I", data, descriptor + 8, declared)
    open(archive, "wb").write(bytes(data))


def many(archive, count):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_STORED) as z:
        for i in range(count):
            z.writestr(zipfile.ZipInfo("e%d" % i), b"")


if sys.argv[1] == "zeros":
    zeros(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]) if len(sys.argv) > 5 else None)
elif sys.argv[1] == "many":
    many(sys.argv[2], int(sys.argv[3]))
else:
    sys.exit(2)
