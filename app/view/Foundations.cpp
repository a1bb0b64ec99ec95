// Foundations in the views: footing outlines on the lowest plan, and the soil-profile drawing of one soil
// layer in the soil dialog's own view.

#include "app/project/io/ProjectTables.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/model/NameCompare.h"

#include <charconv>

namespace kp {

using namespace view2d;

// Redraws the outlines from scratch, and only while the 2D view shows an XY plane; in other planes
// it returns before touching the document. Model coordinates are multiplied by HSmm, because the
// fixed 400 margin and the section sizes are added to them directly.
void TDoHoa::VeMinhHoaMong() {
    if (Cp.Plane != "XY") return;
    cad::Document& d = m_vd2D.document();
    // The earlier rectangles and diagonals go first; without this each call would stack another
    // set on the same footings.
    xoaTheoLoc(d, {"VDLINE", "VDRECT"}, {"aMong", "aCheoMong"});
    ChieuCaoChu();
    const Model& m = m_project.model;
    const double k = HS.HSmm;
    const auto cot = cotChanMong(m_project, k);
    const double z0 = m.MangTang.empty() ? 0 : m.MangTang.front().ToaDo * k;
    // cot runs parallel to DsMangMongDon_Coc: entry f holds the index in MangThanh of the column
    // for footing f, and a negative index means there is none, so that footing is not drawn.
    for (size_t f = 0; f < cot.size(); ++f) {
        if (cot[f].first < 0) continue;
        const TMangMongDon_Coc& mg = m_project.foundations.DsMangMongDon_Coc[f];
        const double X = mg.ToaDoX * k, Y = mg.ToaDoY * k;
        // An unknown section gives a column of no size: the outline is then 400 x 400.
        double b = 0, h = 0;
        LayChieuRongChieuCao(m.MangThanh[static_cast<size_t>(cot[f].first)].TD, b, h);
        // Half sizes, with h along X and b along Y and a margin of 200 on each side. For b = 220
        // and h = 300, M is 350 and L is 310, so the rectangle is 700 x 620 centred on the
        // footing.
        const double M = (h + 400) / 2, L = (b + 400) / 2;
        d.setActiveLayer("aMong");
        cad::Entity& r = d.addRect({X - M, Y - L, 0}, h + 400, b + 400);
        r.label = std::to_string(mg.Ten);
        d.setActiveLayer("aCheoMong");
        d.addLine({X - M, Y - L, z0}, {X + M, Y + L, z0});
        d.addLine({X - M, Y + L, z0}, {X + M, Y - L, z0});
        // Only the rectangle carries the footing's name and the selection colour; the diagonals
        // get neither.
        if (mg.Select) r.color = 3;
    }
    VeLaiTenMong();
}

namespace {

// One hatch per soil name; datRoi is part of the key, so a name listed as loose soil is not
// matched for a cohesive layer.
struct MauDat {
    bool datRoi;
    const char* ten;
    const char* mau;
    double tyLe;
};
constexpr MauDat kMauDat[] = {
    {false, "Sét", "ANSI31", 30},  {false, "Á cát", "ANSI36", 30},  {false, "Á sét", "ANSI33", 30},
    {true, "Tảng lăn", "HEX", 15}, {true, "Dăm cuội", "HEX", 13},   {true, "Sỏi sạn", "AR-CONC", 3},
    {true, "Cát sạn", "AR-CONC", 1}, {true, "Cát thô", "SQUARE", 15}, {true, "Cát vừa", "AR-SAND", 3},
    {true, "Cát nhỏ", "AR-SAND", 2}, {true, "Cát bụi", "AR-SAND", 1},
};

} // namespace

// Draws one layer to scale in y, with x positions fixed or derived from the text height. It only
// adds entities, so whatever the view already holds stays.
void TDoHoa::VeMoTaLopDat(ViewControl& VdrawVe, int SoHieu, const std::string& TenLop, double CaoDo, double BeDay,
                          bool DatRoi, const std::string& DoChat, double DungTrong, double GocMaSat, double MoDulDH,
                          double LucDinh, const std::string& DonViDai) {
    cad::Document& d = VdrawVe.document();
    // Factor from the length unit to millimetres. An unrecognised unit gives 0, which collapses
    // the band onto level 0.
    const double a = cad::sameName(DonViDai, "M") ? 1000 : cad::sameName(DonViDai, "CM") ? 10
                                                     : cad::sameName(DonViDai, "MM") ? 1
                                                                                     : 0;
    // Top, thickness and mid-height of the band: a level of -2 and a thickness of 3 in metres give
    // c = -2000, dd = 3000 and ym = -3500.
    const double c = CaoDo * a, dd = BeDay * a, ym = c - dd / 2;
    const double th = ChieuCaoChu() / 3;

    d.setActiveLayer("aDat");
    cad::Entity& band = d.addRect({0, c, 0}, 500, -dd);
    band.fill.style = cad::FillStyle::Pattern;
    band.fill.color = 4;
    band.fill.pattern.clear();
    // Names are compared exactly, accents included; a layer that matches no row keeps the empty
    // pattern name.
    for (const MauDat& md : kMauDat)
        if (md.datRoi == DatRoi && TenLop == md.ten) {
            band.fill.pattern = md.mau;
            band.fill.scale = md.tyLe;
        }
    d.addLine({500, c, 0}, {2000, c, 0});
    d.addLine({500, c - dd, 0}, {2000, c - dd, 0});

    d.setActiveLayer("aText");
    // The number's circle always starts at x = 615 and ends at 635 + th, leaving 65 before the
    // description at 700 + th.
    const double xc = 600 + (th + 50) / 2;
    d.addCircle({xc, ym, 0}, (th + 20) / 2);
    d.addText(std::to_string(SoHieu), {xc, ym + (th + 10) / 2, 0}, th).as<cad::TextData>()->setAlignmentCodes(6, 0);

    std::string dong1;
    if (DatRoi) {
        dong1 = TenLop + "," + DoChat + ",Dung trọng: ɤ=" + soNganNhat(DungTrong);
    } else {
        // A density that does not read as a number is written as typed.
        std::string doChat = DoChat;
        // from_chars does not skip leading blanks, so they are trimmed here. The whole remainder
        // must be consumed: " 0.65 " is reformatted as a number, while "1,5" stops at the comma
        // and stays as typed.
        const size_t s = DoChat.find_first_not_of(" \t");
        if (s != std::string::npos) {
            double v = 0;
            const char* first = DoChat.data() + s;
            const char* last = DoChat.data() + DoChat.find_last_not_of(" \t") + 1;
            auto r = std::from_chars(first, last, v);
            if (r.ec == std::errc() && r.ptr == last) doChat = soNganNhat(v);
        }
        dong1 = TenLop + ",Độ chặt:" + doChat + ",Dung trọng: ɤ=" + soNganNhat(DungTrong);
    }
    const std::string dong2 = "Modul đàn hồi:A=" + soNganNhat(MoDulDH) + "\r" + ",Lực dính: c=" + soNganNhat(LucDinh);
    const std::string dong3 = "Góc ma sát trong: β=" + soNganNhat(GocMaSat);
    const double xt = 700 + th;
    int i = 0;
    for (const std::string& s : std::vector<std::string>{dong1, dong2, dong3})
        d.addText(s, {xt, ym - 1.5 * th * i++, 0}, th).as<cad::TextData>()->setAlignmentCodes(103, 100);

    d.setActiveLayer("aCaoDo");
    d.addLine({-100, c, 0}, {-200, c, 0});
    // The level mark is two half triangles meeting at (-150, c), the left one filled and the right
    // one outlined, both closed by repeating the first point.
    cad::Entity& den = d.addPolyline({{-150, c, 0}, {-150, c + 50, 0}, {-200, c + 50, 0}, {-150, c, 0}});
    den.fill.style = cad::FillStyle::Solid;
    den.fill.color = 7;
    d.addPolyline({{-150, c, 0}, {-150, c + 50, 0}, {-100, c + 50, 0}, {-150, c, 0}});
    d.addLine({-150, c + 50, 0}, {-150, c + 100, 0});
    d.addLine({-50, c + 75, 0}, {-200, c + 75, 0});

    d.setActiveLayer("aText");
    // The level is written in the caller's unit, not in the scaled value used for its position.
    d.addText(soNganNhat(CaoDo), {-150, c + 100, 0}, th);
    VdrawVe.repaint();
}

// Only defines the blocks SET and ACAT in this view's document; nothing is inserted or repainted
// here.
void TDoHoa::KhoiTaoBlockHacthLopDat(ViewControl& VdrawVe) {
    cad::Document& d = VdrawVe.document();
    d.setActiveLayer("aText");
    cad::Block& set = d.addBlock("SET", {0, 0, 0});
    d.addToBlock(set, cad::LineData{{0, 0, 0}, {50, 25, 0}});
    cad::Block& acat = d.addBlock("ACAT", {0, 0, 0});
    for (auto [x, y] : {std::pair{5.0, 10.0}, {10.0, 15.0}, {20.0, 25.0}, {30.0, 35.0}, {40.0, 45.0}, {50.0, 55.0}})
        d.addToBlock(acat, cad::CircleData{{x, y, 0}, 1});
    d.addToBlock(acat, cad::LineData{{0, 0, 0}, {50, 50, 0}});
}

} // namespace kp
