#include "drawing/services/CotMatBang.h"

#include "drawing/services/DrawingCommands.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/util/Utf8Text.h"

#include <cmath>

namespace kp::drawing {

void VeCotMatBang(LibraryState& state, cad::Document& doc, const std::vector<KNutGiaoTruc>& nodes,
                  std::uint8_t flag) {
    eraseTagged(doc, {"Nut truc", "Ghi ten cot", "Ten cot"});
    const bool ghiTen = flag != 0 && state.CacMatBangKetCau.HienThiMBKC == 0;
    for (const KNutGiaoTruc& n : nodes) {
        const KTietDienCotSan& t = n.TietDienCot;
        const double x0 = n.X - t.LechTrucX;
        const double y0 = n.Y - t.LechTrucY;
        const bool chuNhat = t.KieuTietDien == 0;
        cad::Entity& e = chuNhat ? cLenhVe::AddRect2D(doc, x0, y0, t.H, t.B)
                                 : VeDuongTron(doc, x0 + t.B / 2, y0 + t.B / 2, t.B / 2);
        if (chuNhat) cad::rotateEntity(e, {n.X, n.Y, 0}, t.GocXoay * cad::kPi / 180);
        e.fill.style = cad::FillStyle::Solid;
        e.fill.color = 8;
        placeFigure(doc, e, "Bao", 0);
        e.xdata.add("Nut truc", "Nut truc");
        e.xdata.add("Ten cot", n.TenCot);
        if (!ghiTen || !(t.B > 0)) continue;
        // The leader starts at the corner opposite (x0, y0) as the section stands before it is turned.
        if (chuNhat) {
            GhiTenCot(state, doc, n.TenCot, n.X + t.H - t.LechTrucX, n.Y + t.B - t.LechTrucY);
        } else {
            const double r = std::sin(cad::kPi / 4) * t.B / 2;
            GhiTenCot(state, doc, n.TenCot, x0 + t.B / 2 + r, y0 + t.B / 2 + r);
        }
    }
}

void GhiTenCot(const LibraryState& state, cad::Document& doc, const std::string& text, double x, double y) {
    if (text.empty()) return;
    const int h = state.CacMatBangKetCau.CaoChu_MBKC;
    // The name's length in characters: a Vietnamese letter takes several bytes of the text.
    const int n = static_cast<int>(soKyTu(text));
    const int ngang = (n - 1) * h;
    const int cao = 2 * h;
    const double x1 = x + 0.75 * h;
    cad::Entity* leader = cLenhVe::AddPolyline2D(doc, {x, x1, x + ngang}, {y, y + cao, y + cao});
    if (leader) {
        placeFigure(doc, *leader, "Text", 8);
        leader->xdata.add("Ghi ten cot", text);
    }
    cad::Entity& t = cLenhVe::AddText3D(doc, text, (x1 + x + ngang) / 2, y + cao + 0.2 * h, h);
    placeFigure(doc, t, "Text", 4);
    textOf(t).setAlignmentCodes(6, 24);
    t.xdata.add("Ghi ten cot", text);
}

} // namespace kp::drawing
