#pragma once
// The drawing state of the column cross-sections: the document drawn into, where messages go, and the text
// height, bar diameter, scale and label settings of the section being drawn. An export makes one for its call
// and hands it to every section it draws; the section drawing sets its values at each entry.

#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"

#include <string>
#include <unordered_map>

namespace kp::drawing {

struct TrangThaiMatCat {
    TrangThaiMatCat(cad::Document& document, ui::Notifier& messages) : doc(document), notifier(messages) {}

    cad::Document& doc;
    ui::Notifier& notifier;
    double s = 1;  // section scale: drawing units per millimetre
    double h = 0;  // text height, drawing units
    double d = 10; // drawing bar diameter: the dots and the unit of the offsets between bars and leaders
    double KcDimX = 0;     // distance of the right-hand dimension lines from the section
    double KcDimY = 0;     // distance of the lower dimension lines
    double DaiGC = 0;      // callout leader length
    double CaoGC = 0;      // callout rise
    double GocNghieng = 0; // callout leg angle, degrees
    bool GhiChuDaiBenTrai = false; // stirrup callouts lead to the left of the section
    double CaoDoGhiChu = 0;        // y of the callout level drawn last
    int batDau = 0;                // the document's first entity of the section being drawn
    // The boxes of callout texts measured so far, about their insertion point, by text and placement: the
    // search for a callout's place measures the same texts at many places.
    mutable std::unordered_map<std::string, cad::Extents> hopChuDaDo;
};

} // namespace kp::drawing
