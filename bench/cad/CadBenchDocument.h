/*
 * Builds a repeatable test drawing: the index of an entity alone decides its kind, layer and
 * place, so the same n gives the same drawing. Layers and the dimension style are set up first,
 * then one loop adds one entity per index and returns the document by value. With n of 0 the
 * layers and style are still there, without entities.
 */
#pragma once
// A plan-like drawing of `n` entities for the benchmarks: member lines, node squares, labels with
// Vietnamese text and extended data, circles, filled polylines and dimensions, spread over a 100 m grid.

#include "platform/cad/model/Document.h"

#include <string>

namespace cad {

inline Document benchDocument(int n) {
    Document doc;
    for (const char* name : {"Thanh", "Nut", "TenThanh", "Dimension", "Hatch", "Axis"}) doc.addLayer(name);
    // findLayer gives a pointer that is used unchecked here, so the layer must have been added by
    // the loop above.
    doc.findLayer("Nut")->color = 5;
    doc.findLayer("Axis")->lineType = 100;
    doc.addDimStyle("Dim").textHeight = 100;
    doc.setCurrentDimStyle("Dim");
    for (int i = 0; i < n; ++i) {
        // Integer division starts a new row after 100 entities: i = 250 gives x = 50,000 and y =
        // 2,000, and 250 % 6 = 4 makes it a filled polyline.
        const double x = (i % 100) * 1000.0, y = (i / 100) * 1000.0;
        switch (i % 6) {
        case 0:
            doc.setActiveLayer("Thanh");
            doc.addLine({x, y, 0}, {x + 1000, y, 0}).xdata.addInt32("TenThanh", i);
            break;
        case 1: {
            doc.setActiveLayer("Nut");
            Entity& r = doc.addRect({x - 50, y - 50, 0}, 100, 100);
            r.fill.style = FillStyle::Solid;
            r.fill.color = 3;
            break;
        }
        case 2:
            doc.setActiveLayer("TenThanh");
            doc.addText("Dầm D" + std::to_string(i), {x + 500, y + 50, 0}, 150).label = std::to_string(i);
            break;
        case 3:
            doc.setActiveLayer("Axis");
            doc.addCircle({x, y, 0}, 300);
            break;
        case 4: {
            doc.setActiveLayer("Hatch");
            Entity& p = doc.addPolyline({{x, y, 0}, {x, y + 200, 0}, {x + 200, y + 200, 0}}, true);
            p.fill.style = FillStyle::Pattern;
            p.fill.pattern = "ANSI31";
            break;
        }
        default:
            doc.setActiveLayer("Dimension");
            doc.addAlignedDimension({x, y, 0}, {x + 1000, y, 0}, {x + 1000, y + 300, 0});
            break;
        }
    }
    return doc;
}

} // namespace cad
