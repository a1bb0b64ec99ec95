/*
 * Draws the level marks at the foot and head of a column row and composes the level, size and bar
 * texts. Both marks share one pointer figure, mirrored by the sign of dir, and allow 90 units of
 * height per level, so a change of that pitch must reach the lines and the texts together.
 */
#include "drawing/columns/CaoDoCot.h"

#include "drawing/services/LenhVe.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

cad::Entity& duong(cad::Document& doc, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    doc.setLayer(e, "Dimension");
    e.color = 0;
    return e;
}

void chu(cad::Document& doc, const std::string& text, double x, double y) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, 63);
    doc.setLayer(e, "Text");
    e.color = 0;
    auto* t = e.as<cad::TextData>();
    t->style = "DTThuong";
    t->setAlignmentCodes(24, 0);
}

// The pointer with its apex at (X, Y), opening upwards (dir 1) or downwards (dir -1), and the level line.
void muiTen(cad::Document& doc, double X, double Y, double dir) {
    // Only the right half is filled. The polyline may come back null; the outline below is drawn
    // all the same.
    if (cad::Entity* half = cLenhVe::AddPolyline2D(doc, {X, X + 60, X}, {Y, Y + dir * 37.5, Y + dir * 37.5})) {
        doc.setLayer(*half, "Dimension");
        half->color = 0;
        half->as<cad::PolylineData>()->closed = true;
        half->fill.style = cad::FillStyle::Solid;
        half->fill.color = 0;
    }
    duong(doc, X - 60, Y, X + 330, Y);
    duong(doc, X, Y, X - 60, Y + dir * 37.5);
    duong(doc, X - 60, Y + dir * 37.5, X + 60, Y + dir * 37.5);
    duong(doc, X + 60, Y + dir * 37.5, X, Y);
}

} // namespace

// The minus sign comes from to_chars, so only "+" is added here. The zero test also catches -0.0,
// which would otherwise print with a minus.
std::string chuoiCaoDo(double v) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v / 1000, std::chars_format::fixed, 3);
    std::string text(buf.data(), r.ptr);
    if (v > 0) return "+" + text;
    if (v == 0) return "%%p0.000";
    return text;
}

void VeCaoDoChanTang(cad::Document& doc, int N, double X, double Y, double First, double Step) {
    muiTen(doc, X, Y, 1);
    // The levels stand on the line 75 above the apex, their lowest points clear of it.
    duong(doc, X, Y, X, Y + 100 + 90.0 * N);
    duong(doc, X - 60, Y + 75, X + 330, Y + 75);
    // With N = 3 the baselines lie 100, 190 and 280 above the apex, and the vertical line ends at
    // 370, past the last text's top at 343.
    for (int k = 0; k < N; ++k) chu(doc, chuoiCaoDo(First + Step * k), X + 30, Y + 100 + 90.0 * k);
}

void VeCaoDoDinhTang(cad::Document& doc, int N, double X, double Y, double Base, double Step) {
    muiTen(doc, X, Y, -1);
    // The levels hang below the pointer (37.5 deep) with a fifth of their height clear of it.
    for (int k = 1; k <= N; ++k) chu(doc, chuoiCaoDo(Base + Step * k), X + 30, Y - 130 - 90.0 * (N - k));
    // With N = 3 the baselines run from 310 below the apex (k = 1) up to 130 (k = 3), and the
    // vertical line starts at 435.
    duong(doc, X, Y - 165 - 90.0 * N, X, Y);
    duong(doc, X - 60, Y - 75 - 90.0 * N, X + 330, Y - 75 - 90.0 * N);
}

std::string KichThuocMatCat(const KmcThepCot& section) {
    return section.hmc != 0 ? "BxH= " + formatNumber(section.bmc) + "x" + formatNumber(section.hmc)
                            : "D= " + formatNumber(section.bmc);
}

std::string TongHopThep(const KmcThepCot& section) {
    // A list of pairs, not a sorted map, keeps the order of first appearance: 20, 16, 20 gives
    // "2%%c20+1%%c16".
    std::vector<std::pair<int, int>> dem; // diameter, count
    // Taking the smaller count keeps a sthep larger than the list from indexing past its end.
    const int n = std::min(section.sthep, oneBasedCount(section.Thep));
    for (int i = 1; i <= n; ++i) {
        const int dk = section.Thep[static_cast<size_t>(i)].dk;
        bool found = false;
        for (auto& [d, c] : dem)
            if (d == dk) {
                ++c;
                found = true;
                break;
            }
        if (!found) dem.emplace_back(dk, 1);
    }
    std::string text;
    for (const auto& [d, c] : dem) {
        if (!text.empty()) text += "+";
        text += std::to_string(c) + "%%c" + std::to_string(d);
    }
    return text;
}

} // namespace kp::drawing
