#include "drawing/columns/MatCatCot.h"

#include "drawing/columndata/ColumnArrangement.h"
#include "drawing/columns/GhiChuMatCat.h"
#include "drawing/columns/KieuVeMatCat.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/TextHelpers.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kp::drawing {
namespace {

constexpr int kSoTenTrucToiDa = 50;

// The axis names of a comma-separated list, blanks trimmed; an empty name ends the list.
std::vector<std::string> tenTruc(const std::string& list) {
    std::vector<std::string> names = TachChuoiThanhMang(list, ',', kSoTenTrucToiDa);
    const auto empty = std::find(names.begin(), names.end(), std::string());
    names.erase(empty, names.end());
    return names;
}

// Offset of bubble i along its axis: 0, -2h, +2h, -4h, +4h ...
double doLechBong(int i, double h) { return i % 2 == 0 ? i * h : -(i + 1) * h; }

void duongTruc(TrangThaiMatCat& st, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(st.doc, x1, y1, 0, x2, y2, 0);
    st.doc.setLayer(e, "Axis");
    e.color = 0;
}

// A dimension of the section; a text too wide for a short span stands outside it, beyond its first point
// (`ngoaiDiemDau`) or its second, away from the other dimension of its chain.
void kichThuoc(TrangThaiMatCat& st, double x1, double y1, double x2, double y2, double x3, double y3, double value,
               bool ngoaiDiemDau) {
    cad::Entity& e = st.doc.addDimension3P({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0});
    st.doc.setLayer(e, "Dimension");
    e.color = 0;
    auto* dim = e.as<cad::DimensionData>();
    dim->style = "Dim";
    dim->textOverride = formatNumber(value);
    DuaChuKichThuocRaNgoai(st.doc, e, ngoaiDiemDau);
}

// The axis line across the section, the outline and the dimensions right of it with the bubbles of their
// axes: what the callouts keep clear of.
void veTrucVaKichThuoc(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const double s = st.s;
    const double h = st.h;
    const bool tron = laMatCatTron(m);
    const double B = m.bmc * s;
    const double H = tron ? B : m.hmc * s;
    const double ya = Y - H / 2 + m.eb * s;

    duongTruc(st, X - B / 2 - 2 * h, ya, X + B / 2 + st.KcDimX + h, ya);

    cad::Entity* bao = nullptr;
    if (tron) {
        bao = &cLenhVe::AddCircle2D(st.doc, X, Y, B / 2);
    } else {
        bao = cLenhVe::AddPolyline2D(st.doc, {X - B / 2, X - B / 2, X + B / 2, X + B / 2, X - B / 2, X - B / 2},
                                     {Y, Y + H / 2, Y + H / 2, Y - H / 2, Y - H / 2, Y});
    }
    if (bao) {
        st.doc.setLayer(*bao, "Bao");
        bao->color = 0;
    }

    const double xPhai = X + B / 2 + st.KcDimX / 3;
    kichThuoc(st, xPhai, Y - H / 2, xPhai, ya, X + B / 2 + st.KcDimX, Y, m.eb, true);
    kichThuoc(st, xPhai, ya, xPhai, Y + H / 2, X + B / 2 + st.KcDimX, Y, (tron ? m.bmc : m.hmc) - m.eb, false);

    // Bubbles are centred at their offsets; VeBongTruc takes the right end of the bubble.
    const std::vector<std::string> phai = tenTruc(m.TKTX);
    for (int i = 0; i < static_cast<int>(phai.size()); ++i)
        VeBongTruc(st, phai[static_cast<size_t>(i)], X + B / 2 + st.KcDimX + 2 * h + h, ya + doLechBong(i, h));
}

// The figure of the entities from `first` on, as a callout's: texts, dimension texts, bubbles (circles on
// "Text") and lines.
HinhGhiChu hinhTu(const TrangThaiMatCat& st, int first) {
    HinhGhiChu f;
    for (int i = first; i < st.doc.count(); ++i) {
        const cad::Entity& e = st.doc.item(i);
        if (const auto* t = e.as<cad::TextData>()) {
            if (t->text.find_first_not_of(' ') != std::string::npos) f.chu.push_back(st.doc.extentsOf(e));
        } else if (const auto* d = e.as<cad::DimensionData>()) {
            const cad::DimensionLayout l = cad::layoutDimension(*d, st.doc.dimStyleOf(*d));
            if (l.text.text.find_first_not_of(' ') != std::string::npos) {
                cad::Extents x;
                for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, st.doc))) x.add(c);
                f.chu.push_back(x);
            }
            for (const cad::LineData& ln : l.lines) f.duong.push_back({ln.start.x, ln.start.y, ln.end.x, ln.end.y});
        } else if (const auto* c = e.as<cad::CircleData>()) {
            f.bong.push_back({c->center.x, c->center.y, c->radius});
        } else if (const auto* ln = e.as<cad::LineData>()) {
            f.duong.push_back({ln->start.x, ln->start.y, ln->end.x, ln->end.y});
        }
    }
    return f;
}

// The dimensions below the section, the axis line across them and the bubbles of their axes: at the distance
// `KcDimY` below the section, or lower where the callouts below the section reach that far. Returns the
// level of the dimension line.
double veKichThuocDuoi(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const double s = st.s;
    const double h = st.h;
    const bool tron = laMatCatTron(m);
    const double B = m.bmc * s;
    const double H = tron ? B : m.hmc * s;
    const double xa = X - B / 2 + m.eh * s;
    const double yDim = Y - H / 2 - st.KcDimY;

    const int first = st.doc.count();
    const double yDuoi = Y - H / 2 - st.KcDimY / 3;
    kichThuoc(st, X - B / 2, yDuoi, xa, yDuoi, X, yDim, m.eh, true);
    kichThuoc(st, xa, yDuoi, X + B / 2, yDuoi, X, yDim, m.bmc - m.eh, false);
    const std::vector<std::string> duoi = tenTruc(m.TKTY);
    for (int i = 0; i < static_cast<int>(duoi.size()); ++i)
        VeBongTruc(st, duoi[static_cast<size_t>(i)], xa + doLechBong(i, h) + h, yDim - 2 * h);

    // Lowered by quarters of the text height until clear of what the section shows.
    HinhGhiChu f = hinhTu(st, first);
    f.duong.push_back({xa, yDim - h, xa, Y - H / 2}); // the axis line down to the first bubble
    const VatCanGhiChu o = VatCanMatCat(st, first);
    double shift = 0;
    int least = -1;
    for (int k = 0; k <= 80 && least != 0; ++k) {
        HinhGhiChu g = f;
        g.dich(0, -k * h / 4);
        const int n = SoVaCham(st, g, o);
        if (least < 0 || n < least) {
            least = n;
            shift = -k * h / 4;
        }
    }
    if (shift != 0)
        for (int i = first; i < st.doc.count(); ++i) cad::moveEntity(st.doc.item(i), {0, shift, 0});
    duongTruc(st, xa, yDim + shift - h, xa, Y + H / 2 + 2 * h);
    return yDim + shift;
}

// Keeps the drawn positions of the bars and stirrups in the stored section `storey` of column `column`, so
// that the schedule, the exported file and a later redraw use the sizes drawn. A stored section whose lists
// differ from the drawn ones (another section was handed in) is left alone.
void luuViTri(KDuLieuCot& data, int column, int storey, const KmcThepCot& m) {
    if (column < 1 || column >= static_cast<int>(data.mtcot.size())) return;
    auto& mcs = data.mtcot[static_cast<size_t>(column)].MCthep;
    if (storey < 1 || storey >= static_cast<int>(mcs.size())) return;
    KmcThepCot& luu = mcs[static_cast<size_t>(storey)];
    if (luu.Thep.size() != m.Thep.size() || luu.Thepdai.size() != m.Thepdai.size()) return;
    for (size_t i = 0; i < m.Thep.size(); ++i) {
        if (luu.Thep[i].idh != m.Thep[i].idh || luu.Thep[i].idc != m.Thep[i].idc) return;
    }
    for (size_t i = 0; i < m.Thep.size(); ++i) {
        luu.Thep[i].xVe = m.Thep[i].xVe;
        luu.Thep[i].yVe = m.Thep[i].yVe;
    }
    for (size_t i = 0; i < m.Thepdai.size(); ++i) {
        luu.Thepdai[i].xVe = m.Thepdai[i].xVe;
        luu.Thepdai[i].yVe = m.Thepdai[i].yVe;
    }
}

// A section whose bars carry less than its design asks is marked by a note under it (under the dimension
// line at yDim and the bubbles below it), one line per face short. Where a face falls short only of the current
// design results, the bars carrying what an earlier run asked, the heading says so.
void ghiChuThieuThep(TrangThaiMatCat& st, const KmcThepCot& m, double X, double yDim) {
    const std::vector<ThieuThepCot> thieu = KiemTraThepCot(m);
    if (thieu.empty()) return;
    const double s = st.s;
    const double x = X - m.bmc * s / 2;
    double y = yDim - 5 * st.h;
    const auto dong = [&](const std::string& text) {
        cad::Entity& e = cLenhVe::AddText3D(st.doc, text, x, y, st.h);
        st.doc.setLayer(e, "Text");
        e.color = 1;
        e.as<cad::TextData>()->style = "DTThuong";
        y -= 1.6 * st.h;
    };
    const bool truoc =
        std::any_of(thieu.begin(), thieu.end(), [](const ThieuThepCot& t) { return t.chiTheoThietKeMoi; });
    dong(truoc ? "THÉP BỐ TRÍ CHO LẦN THIẾT KẾ TRƯỚC, THIẾU SO VỚI THIẾT KẾ HIỆN TẠI:" : "THIẾU THÉP SO VỚI YÊU CẦU:");
    for (const ThieuThepCot& t : thieu)
        dong(t.mat + ": thiếu " + formatNumber(std::round(t.yeuCau - t.boTri)) + " mm2");
}

} // namespace

void VeMatCatCot(TrangThaiMatCat& st, KDuLieuCot& data, const KmcThepCot& section, const std::string& /*tentkt1*/,
                 double X, double Y, const std::string& /*tentkt2*/, double /*scale*/, int column, int storey) {
    if (section.bmc < 1) return;
    st.batDau = st.doc.count();
    st.h = data.CaoChu;
    st.d = data.DkThep;
    st.s = data.TiLeMC;
    st.KcDimX = 4 * st.h;
    st.KcDimY = 3 * st.h;
    st.DaiGC = 4 * st.h;
    st.CaoGC = 1.8 * st.h;
    st.GocNghieng = 60;
    st.GhiChuDaiBenTrai = false;
    if (column >= 1 && column < static_cast<int>(data.mtcot.size())) {
        KCOT& c = data.mtcot[static_cast<size_t>(column)];
        c.KcDimX = st.KcDimX;
        c.KcDimY = st.KcDimY;
        c.DaiGC = st.DaiGC;
        c.CaoGC = st.CaoGC;
        c.GocNghieng = st.GocNghieng;
    }

    KmcThepCot m = section;
    veTrucVaKichThuoc(st, m, X, Y);
    DatThepVaoLuoi(m, st.d, st.s);
    luuViTri(data, column, storey, m);

    if (m.kbt == 1) {
        VeMatCatTheoLop(st, m, X, Y);
    } else if (laMatCatTron(m)) {
        st.GhiChuDaiBenTrai = true;
        VeMatCatTron(st, m, X, Y);
        st.GhiChuDaiBenTrai = false;
    } else if (m.KieuVe2) {
        st.GhiChuDaiBenTrai = true;
        VeMatCatKieu2(st, m, X, Y);
        st.GhiChuDaiBenTrai = false;
    } else {
        VeMatCatChuNhat(st, m, X, Y);
    }
    const double yDim = veKichThuocDuoi(st, m, X, Y);
    ghiChuThieuThep(st, m, X, yDim);
}

} // namespace kp::drawing
