#pragma once
// Small column sections and queries on the documents the section drawings fill.

#include "drawing/columns/TrangThaiMatCat.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/detailing/KDuLieuCot.h"

#include <cmath>
#include <string>
#include <utility>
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

// A perimeter section of nb bars on each B face and nh on each H face as the automatic arrangement lays it
// out: corners mark 1, the other bars of the top and bottom rows mark 2, those of the side faces mark 3 (or
// marks 3 and 4 alternating down the faces), the outer stirrup and one inner stirrup each way where a face
// holds more than four bars.
inline KmcThepCot chuViDay(double b, double h, int nb, int nh, bool xenKe) {
    KmcThepCot m = matCat(b, h, nb, nh, 2);
    for (int r = 1; r <= nh; ++r)
        for (int c = 1; c <= nb; ++c) {
            const bool goc = (r == 1 || r == nh) && (c == 1 || c == nb);
            if (goc) themThep(m, r, c, 20, 1);
            else if (r == 1 || r == nh) themThep(m, r, c, 18, 2);
            else if (c == 1 || c == nb) themThep(m, r, c, 16, xenKe && r % 2 == 0 ? 4 : 3);
        }
    themDai(m, 0, {{1, 1}, {1, nb}, {nh, nb}, {nh, 1}}, 6, 150, 5);
    if (nh > 4) themDai(m, 0, {{2, 1}, {2, nb}, {nh - 1, nb}, {nh - 1, 1}}, 6, 150, 6);
    if (nb > 4) themDai(m, 0, {{1, 2}, {1, nb - 1}, {nh, nb - 1}, {nh, 2}}, 6, 150, 7);
    return m;
}

// Sections crowded with callouts, named: the small square whose every face holds a middle bar, squares, tall
// and wide sections with many bars on every face, and a one-direction square whose middle row's callout
// shares its height with the stirrup's. Their axes are "A" (below) and "1" (right).
inline std::vector<std::pair<std::string, KmcThepCot>> crowdedSections() {
    KmcThepCot layered = matCat(300, 300, 3, 3, 1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (r != 2 || c != 2) themThep(layered, r, c, r == 2 ? 16 : 20, r == 2 ? 2 : 1);
    themDai(layered, 0, {{3, 1}, {1, 1}, {1, 3}, {3, 3}}, 6, 150, 3);
    themDai(layered, 1, {{1, 2}, {3, 2}}, 6, 150, 4);
    themDai(layered, 1, {{2, 1}, {2, 3}}, 6, 150, 5);
    std::vector<std::pair<std::string, KmcThepCot>> out{
        {"300x300, 3 a face", chuViDay(300, 300, 3, 3, false)},
        {"500x500, 5 a face", chuViDay(500, 500, 5, 5, false)},
        {"600x600, 6 a face, alternating", chuViDay(600, 600, 6, 6, true)},
        {"400x800, 3 by 7", chuViDay(400, 800, 3, 7, false)},
        {"800x400, 7 by 3", chuViDay(800, 400, 7, 3, false)},
        {"400x600, 3 by 6, alternating", chuViDay(400, 600, 3, 6, true)},
        {"300x300, one direction", layered},
    };
    for (auto& [name, m] : out) {
        m.TKTY = "A";
        m.TKTX = "1";
    }
    return out;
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
