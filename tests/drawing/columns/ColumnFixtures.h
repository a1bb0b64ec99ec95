#pragma once
// Small column sections and queries on the documents the section drawings fill.

#include "drawing/columns/TrangThaiMatCat.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/detailing/KDuLieuCot.h"

#include <cmath>
#include <string>
#include <vector>

namespace kp::drawing::test {

// A rectangular section with empty bar and stirrup lists (entry 0 only).
inline KmcThepCot matCat(double bmc, double hmc, int sltb, int slth, int kbt, int a = 30, int al = 50) {
    KmcThepCot m;
    m.bmc = bmc;
    m.hmc = hmc;
    m.sltb = static_cast<std::uint8_t>(sltb);
    m.slth = static_cast<std::uint8_t>(slth);
    m.kbt = static_cast<std::uint8_t>(kbt);
    m.a = static_cast<std::uint8_t>(a);
    m.al = static_cast<std::uint8_t>(al);
    m.eb = hmc / 2;
    m.eh = bmc / 2;
    m.Thep.resize(1);
    m.Thepdai.resize(1);
    return m;
}

inline void themThep(KmcThepCot& m, int idh, int idc, int dk, int shi) {
    KThep t;
    t.idh = static_cast<std::uint8_t>(idh);
    t.idc = static_cast<std::uint8_t>(idc);
    t.dk = dk;
    t.shi = shi;
    m.Thep.push_back(t);
    m.sthep = static_cast<int>(m.Thep.size()) - 1;
}

// A stirrup through the grid nodes (row, column) given in corner order.
inline void themDai(KmcThepCot& m, int kieu, std::vector<std::pair<int, int>> nodes, int dk = 8, int kct = 200,
                    int shi = 9) {
    KThepDai td;
    td.kieu = static_cast<std::uint8_t>(kieu);
    for (size_t k = 0; k < nodes.size() && k < 4; ++k) {
        td.idh[k] = static_cast<std::uint8_t>(nodes[k].first);
        td.idc[k] = static_cast<std::uint8_t>(nodes[k].second);
    }
    td.dk = dk;
    td.kct = kct;
    td.shi = shi;
    m.Thepdai.push_back(td);
    m.sltd = static_cast<int>(m.Thepdai.size()) - 1;
}

// Column data holding one column with one storey section, text height h, bar diameter d and scale s.
inline KDuLieuCot duLieu(const KmcThepCot& m, int h = 100, double d = 20, double s = 1) {
    KDuLieuCot data;
    data.CaoChu = static_cast<std::uint16_t>(h);
    data.DkThep = d;
    data.TiLeMC = s;
    data.mttang.resize(2);
    data.mttang[1].sltang = 1;
    data.mttang[1].htang = 3600;
    data.sotang = 1;
    data.mtcot.resize(2);
    data.mtcot[1].tencot = "C1";
    data.mtcot[1].MCthep.resize(2);
    data.mtcot[1].MCthep[1] = m;
    data.socot = 1;
    return data;
}

// The document, a recording notifier and a drawing state on them.
struct Ve {
    cad::Document doc;
    ui::RecordingNotifier notifier;
    TrangThaiMatCat st{doc, notifier};

    Ve() {
        st.h = 100;
        st.d = 20;
        st.s = 1;
    }

    std::vector<const cad::Entity*> all(cad::EntityKind kind, const std::string& layer = {}) const {
        std::vector<const cad::Entity*> out;
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (e.kind() == kind && (layer.empty() || e.layer == layer)) out.push_back(&e);
        }
        return out;
    }
    std::vector<const cad::TextData*> texts(const std::string& text) const {
        std::vector<const cad::TextData*> out;
        for (const cad::Entity* e : all(cad::EntityKind::Text))
            if (e->as<cad::TextData>()->text == text) out.push_back(e->as<cad::TextData>());
        return out;
    }
    std::vector<const cad::Entity*> dots() const {
        std::vector<const cad::Entity*> out;
        for (const cad::Entity* e : all(cad::EntityKind::Circle))
            if (e->fill.style == cad::FillStyle::Solid) out.push_back(e);
        return out;
    }
    // Circles on "Text": the bubbles.
    std::vector<const cad::CircleData*> bubbles() const {
        std::vector<const cad::CircleData*> out;
        for (const cad::Entity* e : all(cad::EntityKind::Circle, "Text")) out.push_back(e->as<cad::CircleData>());
        return out;
    }
};

} // namespace kp::drawing::test
