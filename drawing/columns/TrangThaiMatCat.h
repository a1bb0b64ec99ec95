#pragma once
// The drawing state of the column cross-sections: the document drawn into, where messages go, and the text
// height, bar diameter, scale and label settings of the section being drawn. An export makes one for its call
// and hands it to every section it draws; the section drawing sets its values at each entry.

#include "drawing/services/ChoGhiChu.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"

#include <memory>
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
    // search for a callout's place measures the same texts at many places. Shared with the copies of the
    // state (made for a callout drawn at another text height), as the document is.
    std::shared_ptr<std::unordered_map<std::string, cad::Extents>> hopChuDaDo =
        std::make_shared<std::unordered_map<std::string, cad::Extents>>();
    // The figures of the document by place, for the search for the callouts' places: kept for every section
    // drawn into the document, so that a callout looks at its neighbours only and every figure is measured
    // once; shared with the copies of the state.
    std::shared_ptr<ChiMucVatCan> chiMuc = std::make_shared<ChiMucVatCan>(doc);
    // False: every callout's search reads the section's figures from the document again, as a check of the
    // kept figures (the places found are the same).
    bool dungChiMuc = true;
};

} // namespace kp::drawing
