#pragma once
// Small plans built in code for the plan drawing tests, and queries of the figures they leave in a document.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"

#include <cmath>
#include <string>
#include <vector>

namespace kp::drawing::plantest {

// A beam span from (x1, y1) to (x2, y2), centred on its axis.
inline KNhipDamSan span(double x1, double y1, double x2, double y2, double width = 300, int stt = 1,
                        const std::string& name = "D1") {
    KNhipDamSan n;
    n.Tendam = name;
    n.Tendam_don = name;
    n.DiemDau = {x1, y1, 0};
    n.DiemCuoi = {x2, y2, 0};
    n.TietDien.Rong = width;
    n.TietDien.Cao = 500;
    n.TietDien.LechTrucDam = width / 2;
    n.STTGoc = stt;
    n.DTThepMCTren = {0, 0, 0};
    n.DTThepMCDuoi = {0, 0, 0};
    return n;
}

// A rectangular column node, H along x and B along y, centred on the node.
inline KNutGiaoTruc column(double x, double y, const std::string& name = "C1", double B = 300, double H = 300) {
    KNutGiaoTruc n;
    n.X = x;
    n.Y = y;
    n.TenCot = name;
    n.TietDienCot.B = B;
    n.TietDienCot.H = H;
    n.TietDienCot.LechTrucX = H / 2;
    n.TietDienCot.LechTrucY = B / 2;
    return n;
}

// A state whose plan model holds one plan (the current one) at `level`.
inline LibraryState stateWith(std::vector<KNhipDamSan> spans, std::vector<KNutGiaoTruc> nodes = {},
                              double level = 3600, std::uint16_t textHeight = 375) {
    LibraryState s;
    KMatBangKetCau p;
    p.TenMBKC = "T";
    p.CaoDoMBKC = level;
    p.CacNhipDam.CacNhipDamSan = std::move(spans);
    p.CacNutGiaoTruc.CacNutGiaoTruc = std::move(nodes);
    s.CacMatBangKetCau.MBKC = {p};
    s.CacMatBangKetCau.CaoChu_MBKC = textHeight;
    return s;
}

inline KMatBangKetCau& plan(LibraryState& s) { return s.CacMatBangKetCau.MBKC.at(s.CacMatBangKetCau.CurMBKC); }

// The figures of the document carrying the extended-data entry `tag`, in drawing order.
inline std::vector<const cad::Entity*> tagged(const cad::Document& doc, const std::string& tag) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).xdata.find(tag)) out.push_back(&doc.item(i));
    return out;
}

// The figures of a kind on a layer (any layer when empty), in drawing order.
inline std::vector<const cad::Entity*> figures(const cad::Document& doc, cad::EntityKind kind,
                                               const std::string& layer = "") {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() == kind && (layer.empty() || cad::sameName(e.layer, layer)))
            out.push_back(&e);
    }
    return out;
}

inline bool near(const cad::Point3& p, double x, double y, double tolerance = 1e-6) {
    return std::fabs(p.x - x) < tolerance && std::fabs(p.y - y) < tolerance;
}

// A line that runs between (x1, y1) and (x2, y2) in either direction.
inline bool joins(const cad::Entity& e, double x1, double y1, double x2, double y2) {
    const cad::LineData* l = e.as<cad::LineData>();
    if (!l) return false;
    return (near(l->start, x1, y1) && near(l->end, x2, y2)) || (near(l->start, x2, y2) && near(l->end, x1, y1));
}

} // namespace kp::drawing::plantest
