#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints what the tests check, one "key<TAB>value" per line.

Entities are named by their label (extended data of the application KELVANE_LABEL); counts are given per
layer and DXF type. Usage: read_dxf.py <file.dxf>
"""
import sys
from collections import Counter

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def text(value):
    return decode_dxf_unicode(value) if isinstance(value, str) else value


def out(key, value):
    if isinstance(value, float):
        value = repr(round(value, 9))
    print(f"{key}\t{text(value)}")


def xdata(entity, app):
    try:
        return list(entity.get_xdata(app))
    except Exception:
        return []


doc = ezdxf.readfile(sys.argv[1])
out("version", doc.dxfversion)
out("header.pdsize", doc.header.get("$PDSIZE", 0.0))
out("header.dimstyle", doc.header.get("$DIMSTYLE", ""))
auditor = doc.audit()
# Names outside the file's code page travel as \U+ escapes, which ezdxf's name check does not expect.
escaped = [e for e in auditor.errors if "\\U+" in e.message]
out("audit.errors", len(auditor.errors) - len(escaped))
out("audit.escaped_names", len(escaped))
for e in auditor.errors:
    out(f"audit.error.{e.code}", e.message)

for layer in doc.layers:
    name = text(layer.dxf.name)
    out(f"layer.{name}.color", layer.color)
    out(f"layer.{name}.locked", int(layer.is_locked()))
    out(f"layer.{name}.off", int(layer.is_off()))
    out(f"layer.{name}.linetype", layer.dxf.linetype)

for style in doc.styles:
    out(f"style.{text(style.dxf.name)}.font", style.dxf.font)

for ds in doc.dimstyles:
    name = text(ds.dxf.name)
    for attr in ("dimscale", "dimasz", "dimtxt", "dimgap", "dimexe", "dimexo", "dimtad", "dimdec", "dimlunit",
                 "dimclrd", "dimlfac", "dimtih", "dimtoh", "dimtofl"):
        if ds.dxf.hasattr(attr):
            out(f"dimstyle.{name}.{attr}", ds.dxf.get(attr))
    if ds.dxf.hasattr("dimtxsty"):
        out(f"dimstyle.{name}.dimtxsty", ds.dxf.dimtxsty)
    blk = ds.get_dxf_attrib("dimblk", "")
    out(f"dimstyle.{name}.dimblk", blk)

for block in doc.blocks:
    if block.name.startswith("*"):
        continue
    name = text(block.name)
    out(f"block.{name}.count", len(block))
    out(f"block.{name}.types", ",".join(sorted(e.dxftype() for e in block)))
    for e in block:
        if e.dxftype() == "ATTDEF":
            out(f"block.{name}.attdef.{e.dxf.tag}", e.dxf.text)

counts = Counter()
for e in doc.modelspace():
    layer = text(e.dxf.layer)
    counts[(layer, e.dxftype())] += 1
    paths = list(e.paths) if e.dxftype() == "HATCH" else []
    if len(paths) == 1 and hasattr(paths[0], "edges") and len(paths[0].edges) == 1:
        # The fill of a circle: one arc edge, keyed by its centre.
        a = paths[0].edges[0]
        out("fill.%g,%g" % tuple(a.center)[:2], "arc %g,%g r %g %g-%g solid %d color %d" % (
            a.center[0], a.center[1], a.radius, a.start_angle, a.end_angle, e.dxf.solid_fill, e.dxf.color))
    labels = xdata(e, "KELVANE_LABEL")
    if not labels:
        continue
    key = text(labels[0][1])
    out(f"{key}.type", e.dxftype())
    out(f"{key}.layer", layer)
    out(f"{key}.color", e.dxf.color)
    out(f"{key}.linetype", e.dxf.get("linetype", "BYLAYER"))
    values = xdata(e, "KELVANE")
    for i in range(0, len(values) - 1, 2):
        out(f"{key}.xdata.{text(values[i][1])}", f"{values[i + 1][0]}:{text(values[i + 1][1])}")
    tags = xdata(e, "KELVANE_TAG")
    if tags:
        out(f"{key}.tag", tags[0][1])
    t = e.dxftype()
    if t == "LINE":
        out(f"{key}.start", "%g,%g,%g" % tuple(e.dxf.start))
        out(f"{key}.end", "%g,%g,%g" % tuple(e.dxf.end))
    elif t == "POINT":
        out(f"{key}.location", "%g,%g,%g" % tuple(e.dxf.location))
    elif t in ("CIRCLE", "ARC"):
        out(f"{key}.center", "%g,%g" % tuple(e.dxf.center)[:2])
        out(f"{key}.radius", e.dxf.radius)
        if t == "ARC":
            out(f"{key}.angles", "%g,%g" % (e.dxf.start_angle, e.dxf.end_angle))
    elif t == "ELLIPSE":
        out(f"{key}.center", "%g,%g" % tuple(e.dxf.center)[:2])
        out(f"{key}.major", "%g,%g" % tuple(e.dxf.major_axis)[:2])
        out(f"{key}.ratio", e.dxf.ratio)
    elif t == "LWPOLYLINE":
        pts = list(e.get_points("xyb"))
        out(f"{key}.points", ";".join("%g,%g" % (p[0], p[1]) for p in pts))
        out(f"{key}.bulges", ";".join("%g" % p[2] for p in pts))
        out(f"{key}.closed", int(e.closed))
        out(f"{key}.width", e.dxf.const_width)
    elif t == "POLYLINE":
        out(f"{key}.points", ";".join("%g,%g,%g" % tuple(v.dxf.location) for v in e.vertices))
        out(f"{key}.closed", int(e.is_closed))
    elif t == "TEXT":
        out(f"{key}.text", e.dxf.text)
        out(f"{key}.height", e.dxf.height)
        out(f"{key}.rotation", e.dxf.rotation)
        out(f"{key}.style", e.dxf.style)
        out(f"{key}.align", "%d,%d" % (e.dxf.halign, e.dxf.valign))
        if e.dxf.halign or e.dxf.valign:
            out(f"{key}.alignpoint", "%g,%g" % tuple(e.dxf.align_point)[:2])
        else:
            out(f"{key}.insert", "%g,%g" % tuple(e.dxf.insert)[:2])
    elif t == "DIMENSION":
        out(f"{key}.dimstyle", e.dxf.dimstyle)
        out(f"{key}.defpoint2", "%g,%g" % tuple(e.dxf.defpoint2)[:2])
        out(f"{key}.defpoint3", "%g,%g" % tuple(e.dxf.defpoint3)[:2])
        out(f"{key}.dimtype", e.dimtype)
        out(f"{key}.text", e.dxf.get("text", ""))
        out(f"{key}.textmoved", int(e.dxf.dimtype & 128 != 0))
        out(f"{key}.textmidpoint", "%g,%g" % tuple(e.dxf.text_midpoint)[:2])
        if e.dxf.hasattr("text_rotation"):
            out(f"{key}.textrotation", "%g" % e.dxf.text_rotation)
        block = e.get_geometry_block()
        for x in block or []:
            if x.dxftype() == "MTEXT":
                out(f"{key}.blocktextrotation", "%g" % (round(x.get_rotation(), 6) + 0.0))
        out(f"{key}.block", ",".join(sorted(x.dxftype() for x in block)) if block else "")
    elif t == "HATCH":
        out(f"{key}.pattern", e.dxf.pattern_name)
        out(f"{key}.solid", e.dxf.solid_fill)
    elif t == "INSERT":
        out(f"{key}.name", e.dxf.name)
        out(f"{key}.insert", "%g,%g" % tuple(e.dxf.insert)[:2])
        out(f"{key}.rotation", e.dxf.rotation)

for (layer, kind), n in sorted(counts.items()):
    out(f"count.{layer}.{kind}", n)
