/*
 * Builds input values that a test assembles into a LibraryState, and reads back what was drawn.
 * Nodes enter through plan(); the test itself assigns footing types and placements to the state.
 * The queries walk the document in index order and return pointers into it, so the document must
 * outlive their results.
 */
#pragma once
// Small fixtures of the footing drawing tests: a library state with one plan of column nodes, footing types and
// placements, and queries on the drawn document.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"

#include <string>
#include <vector>

namespace kp::drawing::testing {

// The tests pass hmc 0 for a round column of diameter bmc, bmc 0 for a square one of side hmc, and
// both 0 for a node whose section the drawing must fill in.
inline KNutGiaoTruc node(double x, double y, const std::string& name, double hmc = 400, double bmc = 400) {
    KNutGiaoTruc n;
    n.X = x;
    n.Y = y;
    n.TenCot = name;
    n.MCthepCot.hmc = hmc;
    n.MCthepCot.bmc = bmc;
    return n;
}

// A footing type 2000 x 1600, underside -1500, floor -450, blinding 100, H 500, H1 300, bars 12 at 150 / 14 at 200.
inline TMongDon_Coc footingType(const std::string& name) {
    TMongDon_Coc t;
    t.KieuMongDon = true;
    t.Ten = name;
    t.XMong = 2000;
    t.YMong = 1600;
    t.CotDayMong = -1500;
    t.CotSanNen = -450;
    t.DLot = 100;
    // CaoMong above H1 gives the plan symbol its slope edges; equal values leave them out.
    t.CaoMong = 500;
    t.H1 = 300;
    t.DKThepX = 12;
    t.KCThepX = 150;
    t.DKThepY = 14;
    t.KCThepY = 200;
    return t;
}

// `type` must equal a footing type's Ten, letter case included, for the footing to be drawn.
inline TMangMongDon_Coc placement(double x, double y, const std::string& type, const std::string& group = "M1") {
    TMangMongDon_Coc p;
    p.ToaDoX = x;
    p.ToaDoY = y;
    p.KieuMong = type;
    p.TenNhom = group;
    p.TenMong = "Mong";
    return p;
}

// A state with one plan holding `nodes`, text height 100.
inline LibraryState plan(std::vector<KNutGiaoTruc> nodes) {
    LibraryState s;
    s.CacMatBangKetCau.CaoChu_MBKC = 100;
    s.CacMatBangKetCau.MBKC.resize(1);
    // Order is kept, so a matched placement's IDNutCot is an index into `nodes`.
    s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc = std::move(nodes);
    return s;
}

// An empty layer or colour -1 leaves that filter off; colour 0 is a real value to match.
inline std::vector<const cad::Entity*> entities(const cad::Document& d, cad::EntityKind kind,
                                                const std::string& layer = {}, int colour = -1) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < d.count(); ++i) {
        const cad::Entity& e = d.item(i);
        if (e.kind() != kind) continue;
        if (!layer.empty() && e.layer != layer) continue;
        if (colour != -1 && e.color != colour) continue;
        out.push_back(&e);
    }
    return out;
}

inline std::vector<const cad::TextData*> texts(const cad::Document& d, const std::string& text) {
    std::vector<const cad::TextData*> out;
    for (int i = 0; i < d.count(); ++i) {
        const cad::TextData* t = d.item(i).as<cad::TextData>();
        if (t && t->text == text) out.push_back(t);
    }
    return out;
}

inline std::vector<const cad::DimensionData*> dimensions(const cad::Document& d, const std::string& text = {}) {
    std::vector<const cad::DimensionData*> out;
    for (int i = 0; i < d.count(); ++i) {
        const cad::DimensionData* t = d.item(i).as<cad::DimensionData>();
        // Empty `text` takes every dimension, so those without an override can't be asked for
        // alone.
        if (t && (text.empty() || t->textOverride == text)) out.push_back(t);
    }
    return out;
}

} // namespace kp::drawing::testing
