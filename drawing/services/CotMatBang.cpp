#include "drawing/services/CotMatBang.h"

#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/ChoNhanMatBang.h"
#include "drawing/services/DrawingCommands.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/util/Utf8Text.h"

#include <array>
#include <cmath>
#include <utility>

namespace kp::drawing {

namespace {

// A column name on its leader from (x, y): the leg rises (sy 1) or falls (sy -1) by `len` over 0.75h towards
// sx, then the shelf runs on to x + sx (n - 1)h for a name of n characters; the name stands centred over the
// shelf 0.2h above it, or, below a falling leg, hangs 0.2h under it, clear of the leg.
struct TenCot {
    std::vector<double> X, Y;
    cad::TextData chu;
};

TenCot hinhTenCot(const std::string& text, double x, double y, double h, double sx, double sy, double len) {
    const int n = static_cast<int>(soKyTu(text));
    const double ngang = (n - 1) * h;
    const double x1 = x + sx * 0.75 * h;
    const double yk = y + sy * len;
    TenCot t;
    t.X = {x, x1, x + sx * ngang};
    t.Y = {y, yk, yk};
    t.chu.text = text;
    t.chu.height = h;
    t.chu.position = {(x1 + x + sx * ngang) / 2, sy > 0 ? yk + 0.2 * h : yk - 0.2 * h, 0};
    t.chu.setAlignmentCodes(6, sy > 0 ? 24 : 0);
    return t;
}

void veTenCot(cad::Document& doc, const TenCot& t) {
    cad::Entity* leader = cLenhVe::AddPolyline2D(doc, t.X, t.Y);
    if (leader) {
        placeFigure(doc, *leader, "Text", 8);
        leader->xdata.add("Ghi ten cot", t.chu.text);
    }
    cad::Entity& e = cLenhVe::AddText3D(doc, t.chu.text, t.chu.position.x, t.chu.position.y, t.chu.height);
    placeFigure(doc, e, "Text", 4);
    textOf(e).hAlign = t.chu.hAlign;
    textOf(e).vAlign = t.chu.vAlign;
    e.xdata.add("Ghi ten cot", t.chu.text);
}

// A named column: where its leader may start (the section's corners as turned, a circle's points at 45°,
// each with the direction away from the section), the preferred first.
struct CotCoTen {
    std::string ten;
    std::vector<std::array<double, 4>> goc; // x, y, sx, sy
};

} // namespace

void VeCotMatBang(LibraryState& state, cad::Document& doc, const std::vector<KNutGiaoTruc>& nodes,
                  std::uint8_t flag) {
    eraseTagged(doc, {"Nut truc", "Ghi ten cot", "Ten cot"});
    const bool ghiTen = flag != 0 && state.CacMatBangKetCau.HienThiMBKC == 0;
    // Every section first, so that no name is placed over a section drawn after it.
    std::vector<CotCoTen> coTen;
    for (const KNutGiaoTruc& n : nodes) {
        const KTietDienCotSan& t = n.TietDienCot;
        const double x0 = n.X - t.LechTrucX;
        const double y0 = n.Y - t.LechTrucY;
        const bool chuNhat = t.KieuTietDien == 0;
        cad::Entity& e = chuNhat ? cLenhVe::AddRect2D(doc, x0, y0, t.H, t.B)
                                 : VeDuongTron(doc, x0 + t.B / 2, y0 + t.B / 2, t.B / 2);
        const double goc = t.GocXoay * cad::kPi / 180;
        if (chuNhat) cad::rotateEntity(e, {n.X, n.Y, 0}, goc);
        e.fill.style = cad::FillStyle::Solid;
        e.fill.color = 8;
        placeFigure(doc, e, "Bao", 0);
        e.xdata.add("Nut truc", "Nut truc");
        e.xdata.add("Ten cot", n.TenCot);
        if (!ghiTen || !(t.B > 0) || n.TenCot.empty()) continue;
        CotCoTen c{n.TenCot, {}};
        if (chuNhat) {
            // The corners as the section stands turned; the corner most up and right first.
            const double c0 = std::cos(goc), s0 = std::sin(goc);
            for (const auto& [u, v] : {std::pair{t.H, t.B}, std::pair{0.0, t.B}, std::pair{t.H, 0.0},
                                       std::pair{0.0, 0.0}}) {
                const double dx = x0 + u - n.X, dy = y0 + v - n.Y;
                const double px = n.X + c0 * dx - s0 * dy, py = n.Y + s0 * dx + c0 * dy;
                const double cx = n.X + c0 * (x0 + t.H / 2 - n.X) - s0 * (y0 + t.B / 2 - n.Y);
                const double cy = n.Y + s0 * (x0 + t.H / 2 - n.X) + c0 * (y0 + t.B / 2 - n.Y);
                c.goc.push_back({px, py, px >= cx ? 1.0 : -1.0, py >= cy ? 1.0 : -1.0});
            }
            std::stable_sort(c.goc.begin(), c.goc.end(), [](const auto& a, const auto& b) {
                return std::pair{-a[3], -a[2]} < std::pair{-b[3], -b[2]};
            });
        } else {
            const double r = std::sin(cad::kPi / 4) * t.B / 2;
            const double cx = x0 + t.B / 2, cy = y0 + t.B / 2;
            for (const auto& [sx, sy] : {std::pair{1.0, 1.0}, std::pair{-1.0, 1.0}, std::pair{1.0, -1.0},
                                         std::pair{-1.0, -1.0}})
                c.goc.push_back({cx + sx * r, cy + sy * r, sx, sy});
        }
        coTen.push_back(std::move(c));
    }
    if (coTen.empty()) return;

    // Each name where it keeps clear of the grid, the dimensions, the sections, the beams and the names
    // before it: its leader crossing no line, its text clear of every line and text. The usual place (up and
    // right of the section, two heights up) when it is free; else another corner, or a shorter leg (a narrow
    // bay), or a longer one.
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    ChiMucVatCan chiMuc(doc);
    const std::array<double, 5> legs = {2, 1.25, 3, 4, 5.5};
    for (const CotCoTen& c : coTen) {
        // What the plan shows around the column, as far as its longest leg and name reach.
        cad::Extents vung;
        for (const auto& g : c.goc) vung.add({g[0], g[1], 0});
        const double xa = (static_cast<double>(soKyTu(c.ten)) + 1) * h + 2 * h;
        vung.min.x -= xa;
        vung.max.x += xa;
        vung.min.y -= 8 * h;
        vung.max.y += 8 * h;
        const VatCanGhiChu o = chiMuc.trong(0, vung);
        const auto hinh = [&](double k, double len) {
            const auto& g = c.goc[static_cast<std::size_t>(k)];
            return hinhTenCot(c.ten, g[0], g[1], h, g[2], g[3], len * h);
        };
        const auto hinhGhiChu = [&](double k, double len) {
            const TenCot t = hinh(k, len);
            HinhGhiChu f;
            f.chu.push_back(HopChu(doc, t.chu));
            f.duongGap(t.X, t.Y);
            f.chan.push_back(f.duong.front());
            return f;
        };
        std::vector<std::pair<double, double>> moves, khongCat;
        for (const double len : legs)
            for (std::size_t k = 0; k < c.goc.size(); ++k) moves.emplace_back(static_cast<double>(k), len);
        for (const auto& mv : moves)
            if (!DuongCatDuong(hinhGhiChu(mv.first, mv.second).duong, o)) khongCat.push_back(mv);
        const auto [k, len] = ChonNuocDiGiua(o, h, hinhGhiChu, khongCat.empty() ? moves : khongCat);
        veTenCot(doc, hinh(k, len));
    }
}

void GhiTenCot(const LibraryState& state, cad::Document& doc, const std::string& text, double x, double y) {
    if (text.empty()) return;
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    veTenCot(doc, hinhTenCot(text, x, y, h, 1, 1, 2 * h));
}

} // namespace kp::drawing
