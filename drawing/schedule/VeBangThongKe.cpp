/*
 * Draws the rebar schedule as CAD entities and fills the computed weights, lengths and row
 * positions back into the table it is given. VeBangThongKe clears the old table and walks the
 * members; veHangTheoHinh picks a row routine by bar kind, and that routine hands a fixed sketch
 * and a bar length to veHang, which draws the cells. KTrangThaiBangThongKe carries the column
 * lines and the last row's length between these calls. With weight groups the heading comes first
 * and the rows stretch its lines; otherwise it comes last, once the bottom edge is known.
 */
#include "drawing/schedule/VeBangThongKe.h"

#include "drawing/services/LenhVe.h"
#include "drawing/services/TextHelpers.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"
#include "shared/util/Utf8Text.h"

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace kp::drawing {

namespace {

constexpr double kChieuDaiThanhCoSan = 11700.0; // stock bar length, mm
constexpr int kDKNoiThepNhoNhat = 10;            // bars thinner than this are never lapped
constexpr double kCaoHang = 3.6;                 // row height, u
constexpr double kCaoTieuDe = 14.0;              // heading band, u
constexpr double kRongBang = 76.6;               // table width, u
// Column borders in u, the last equal to kRongBang. The text positions in veHang and in the
// heading are separate literals that must stay inside these cells, since rongO derives a text's
// width limit from where it stands: 36.9 belongs to the cell from 34.2 to 39.6.
constexpr std::array<double, 10> kCot{0, 6, 10, 34.2, 39.6, 48.4, 53.7, 59, 67.8, 76.6};

// The next table finds what to erase by this item's name, so an entity drawn without it would stay
// behind in the document.
void gan(cad::Entity& e, int tag) { e.xdata.addInt16(kTheBangThongKe, tag); }

// The width, in u, of the cell a text centred at `a` stands in: between the column lines around it, or
// across the two columns whose shared line it is centred on (a heading over both).
double rongO(double a) {
    // Inner borders are tested first, with a tolerance, because a heading over two columns is
    // centred on their shared line: 53.7 gives 59 - 48.4 = 10.6 u.
    for (size_t i = 1; i + 1 < kCot.size(); ++i)
        if (std::fabs(a - kCot[i]) < 1e-9) return kCot[i + 1] - kCot[i - 1];
    // Strictly between two borders: 44 falls in 39.6 to 48.4 and gives 8.8 u.
    for (size_t i = 0; i + 1 < kCot.size(); ++i)
        if (kCot[i] < a && a < kCot[i + 1]) return kCot[i + 1] - kCot[i];
    // Reached for a position on an outer border or outside the table; the whole table width is
    // then the limit.
    return kRongBang;
}

// Narrows a text centred at `a` to its cell, a little inside the cell's lines.
void vuaO(cad::Document& doc, cad::Entity& e, double a, double u) { VuaChuVaoBeRong(doc, e, (rongO(a) - 0.6) * u); }

// Adds the style to the document when it is absent, so the text never names a style the document
// lacks.
void dungKieuChu(cad::Document& doc, cad::Entity& e, const char* style) {
    if (!doc.findTextStyle(style)) doc.addTextStyle(style);
    e.as<cad::TextData>()->style = style;
}

// A text of the table: colour 0 on layer "Text", placed by the two codes, tagged.
cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, int v, int h,
                 int tag) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, height);
    e.color = 0;
    e.as<cad::TextData>()->setAlignmentCodes(v, h);
    doc.setLayer(e, "Text");
    gan(e, tag);
    return e;
}

// Sets no layer itself: the heading relies on the active layer it has chosen, while the other
// callers set the layer on the returned entity.
cad::Entity& duong(cad::Document& doc, double x1, double y1, double x2, double y2, int tag) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    gan(e, tag);
    return e;
}

// A label placed in units of u from (X0, Yrow).
struct Nhan {
    double a;
    double b;
    // Printed beside the sketch only; the bar length is passed to veHang separately and is not
    // summed from the labels.
    double value;
    int h; // horizontal code: 6 centred, 2 ending at the point, 0 beginning at it
};

// A symbol with fixed coordinates, not to scale: bars of one kind get the same sketch whatever
// their lengths, and only the labels differ.
struct HinhHang {
    std::vector<std::pair<double, double>> diem; // sketch polyline, in u from (X0, Yrow)
    std::vector<Nhan> nhan;
    bool dai = false; // stirrup row: its line lies on "NetMo"
};

// The frame every row shares around its sketch. `Lb` is the sum of the shape's segments.
double veHang(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow, const std::string& SH,
              const HinhHang& hinh, double Lb, double DK, double SoThanh, double ThepNoi, int SoluongCK, int tag,
              bool BaNhom) {
    const double u = bang.u;
    const auto X = [&](double a) { return X0 + a * u; };
    const auto Y = [&](double b) { return Yrow + b * u; };

    // Starts at the second border, leaving the first column open for the member's name, which runs
    // sideways across all its rows.
    cad::Entity& line = duong(doc, X(kCot[1]), Yrow, X(kRongBang), Yrow, tag);
    line.color = 0;
    doc.setLayer(line, hinh.dai ? "NetMo" : "NetCat");

    // The texts of the row's cells, each narrowed to its cell where it is wider.
    const auto o = [&](const std::string& text, double a) {
        vuaO(doc, chu(doc, text, X(a), Y(0.8), u, 8, 6, tag), a, u);
    };
    o(SH, 8);

    if (!hinh.diem.empty()) {
        std::vector<double> xs;
        std::vector<double> ys;
        for (const auto& [a, b] : hinh.diem) {
            xs.push_back(X(a));
            ys.push_back(Y(b));
        }
        cad::Entity* sketch = cLenhVe::AddPolyline2D(doc, xs, ys);
        doc.setLayer(*sketch, "Steel");
        gan(*sketch, tag);
    }
    // Sketch labels are not narrowed as the cell texts are; several of them share the one wide
    // shape column.
    for (const Nhan& n : hinh.nhan) chu(doc, formatNumber(n.value), X(n.a), Y(n.b), u, 8, n.h, tag);

    o(formatNumber(DK), 36.9);
    // The lap count comes from the length before laps, and a bar of exactly 11700 gets none. With
    // Lb 24000, DK 20 and ThepNoi 30: trunc(24000 / 11700) = 2 laps, 2 * 30 * 20 = 1200, so Lb
    // becomes 25200 and both totals below include it.
    if (Lb > kChieuDaiThanhCoSan && DK >= kDKNoiThepNhoNhat) {
        const double soMoi = std::trunc(Lb / kChieuDaiThanhCoSan);
        Lb += soMoi * ThepNoi * DK;
    }
    o(formatNumber(Lb), 44);
    o(formatNumber(SoThanh), 51);
    const double tongThanh = SoThanh * SoluongCK;
    o(formatNumber(tongThanh), 56.4);
    const double tongDai = Lb * tongThanh;
    // Totals with the table's decimals, like the weights beside them.
    o(SoSangChuoi(bang.SoLeKhoiLuong, tongDai / 1000.0), 63.3);
    // Handed back through the shared state because the return value is the weight; the next row
    // overwrites it, so the caller must read it straight after the call.
    bang.ChieuDaiHang = tongDai;
    // Half the diameter, turned from millimetres to metres, to match a density per cubic metre.
    const double r = DK / 2000.0;
    // Section area times density gives kg per metre, times the length in metres. For DK 20 and a
    // total of 100000 mm: r = 0.01, about 2.466 kg/m, 246.62 kg.
    const double w = bang.TyTrongThep * std::numbers::pi * r * r * tongDai / 1000.0;
    o(SoSangChuoi(bang.SoLeKhoiLuong, w), 72.2);

    // The inner lines end exactly at the row. The outer ones were drawn 10u lower than the heading
    // band, to enclose the weight summary, so they move down by one row height each time and keep
    // that lead. This needs exactly one call per row and the heading drawn beforehand; without a
    // heading the pointers are null and nothing is stretched.
    if (BaNhom) {
        for (int i = 1; i <= 8; ++i)
            if (auto* l = bang.DuongCot[static_cast<size_t>(i)]) l->as<cad::LineData>()->end.y = Yrow;
        for (int i : {0, 9})
            if (auto* l = bang.DuongCot[static_cast<size_t>(i)]) l->as<cad::LineData>()->end.y -= kCaoHang * u;
    }
    // The summaries add these rounded row weights, not the unrounded ones.
    return roundHalfEven(w, bang.SoLeKhoiLuong);
}

} // namespace

double VeHangThepThang(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                       const std::string& SH, double L2, double DK, double SoThanh, double ThepNoi, int SoluongCK,
                       int tag, bool BaNhom) {
    // The label stands at the middle of the sketched bar: (13.7 + 30.5) / 2 = 22.1.
    const HinhHang hinh{{{13.7, 0.8}, {30.5, 0.8}}, {{22.1, 0.8, L2, 6}}};
    return veHang(doc, bang, X0, Yrow, SH, hinh, L2, DK, SoThanh, ThepNoi, SoluongCK, tag, BaNhom);
}

double VeHangThepMotDauUon(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                           const std::string& SH, double L1, double L2, double DK, double SoThanh, double ThepNoi,
                           int SoluongCK, int tag, bool BaNhom) {
    // The label of the bent leg ends at 14.45, just left of the leg at 14.8, so a longer number
    // grows away from the sketch.
    const HinhHang hinh{{{14.8, 0.8}, {14.8, 2.2}, {29.4, 2.2}}, {{22.1, 0.8, L2, 6}, {14.45, 0.8, L1, 2}}};
    return veHang(doc, bang, X0, Yrow, SH, hinh, L1 + L2, DK, SoThanh, ThepNoi, SoluongCK, tag, BaNhom);
}

double VeHangThepHaiDauUon(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                           const std::string& SH, double L1, double L2, double L3, double DK, double SoThanh,
                           double ThepNoi, int SoluongCK, int tag, bool BaNhom) {
    // The right leg's label begins at its point and grows to the right, mirroring the left one,
    // which ends at its point.
    const HinhHang hinh{{{14.8, 0.4}, {14.8, 2.4}, {29.4, 2.4}, {29.4, 0.4}},
                        {{22.1, 0.8, L2, 6}, {14.45, 0.6, L1, 2}, {30, 0.6, L3, 0}}};
    return veHang(doc, bang, X0, Yrow, SH, hinh, L1 + L2 + L3, DK, SoThanh, ThepNoi, SoluongCK, tag, BaNhom);
}

double VeHangThepDai(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                     const std::string& SH, double L1, double L2, double M, double DK, double SoThanh,
                     double ThepNoi, int SoluongCK, int tag, bool BaNhom) {
    // One open polyline whose two ends run 0.8u past the upper right corner (28.1, 2.6), which
    // shows the hooks. L1 is the upright side, L2 the flat one; L1 500, L2 200 and M 100 give a
    // length of 1600.
    HinhHang hinh{{{28.9, 2.6}, {16, 2.6}, {16, 0.8}, {28.1, 0.8}, {28.1, 3.4}},
                  {{22.1, 0.9, L2, 6}, {15.65, 0.9, L1, 2}, {28.65, 0.9, M, 0}}};
    hinh.dai = true;
    return veHang(doc, bang, X0, Yrow, SH, hinh, 2 * L1 + 2 * L2 + 2 * M, DK, SoThanh, ThepNoi, SoluongCK, tag,
                  BaNhom);
}

double VeHangThepXien(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                      const std::string& SH, double L1, double L2, double L3, double DK, double SoThanh,
                      double ThepNoi, int SoluongCK, int tag, bool BaNhom) {
    // L1 labels the two flat ends and L2 the two slopes, each written twice as each counts twice
    // in the length; L3 is the middle part.
    const HinhHang hinh{{{13.6, 2.48}, {17.6, 2.48}, {20.8, 0.8}, {24.8, 0.8}, {28, 2.48}, {32, 2.48}},
                        {{19.2, 1.68, L2, 6}, {15.6, 1, L1, 6}, {23, 0.8, L3, 6}, {26.6, 1.72, L2, 6},
                         {30, 1, L1, 6}}};
    return veHang(doc, bang, X0, Yrow, SH, hinh, 2 * L1 + 2 * L2 + L3, DK, SoThanh, ThepNoi, SoluongCK, tag,
                  BaNhom);
}

double VeHangThepDaiDon(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                        const std::string& SH, double L1, double M, double DK, double SoThanh, double ThepNoi,
                        int SoluongCK, int tag, bool BaNhom) {
    // A straight leg with a hook bent up at each end.
    HinhHang hinh{{{15.6, 1.6}, {14.8, 0.8}, {29.4, 0.8}, {28.6, 1.6}}, {{22.1, 0.9, L1, 6}, {30, 0.9, M, 0}}};
    hinh.dai = true;
    return veHang(doc, bang, X0, Yrow, SH, hinh, L1 + 2 * M, DK, SoThanh, ThepNoi, SoluongCK, tag, BaNhom);
}

double VeHangThepDaiTron(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow,
                         const std::string& SH, double D1, double M, double DK, double SoThanh, double ThepNoi,
                         int SoluongCK, int tag, bool BaNhom) {
    // A circle with its two hook ends crossing into it at the top; the diameter on its left, the hook
    // allowance on its right.
    const double u = bang.u;
    // Drawn here because a HinhHang holds a single polyline. The circle's top, 1.9 + 1.1 = 3.0u,
    // is the point where the two hook lines below meet.
    cad::Entity& vong = cLenhVe::AddCircle2D(doc, X0 + 22.1 * u, Yrow + 1.9 * u, 1.1 * u);
    doc.setLayer(vong, "Steel");
    gan(vong, tag);
    HinhHang hinh{{{21.5, 2.4}, {22.1, 3.0}, {22.7, 2.4}}, {{20.8, 1.5, D1, 2}, {23.4, 1.5, M, 0}}};
    hinh.dai = true;
    // Rounded before veHang, so the length shown and the totals start from the same whole number:
    // D1 400 and M 80 give 1416.64, hence 1417.
    const double Lb = roundHalfEven(std::numbers::pi * D1 + 2 * M, 0);
    return veHang(doc, bang, X0, Yrow, SH, hinh, Lb, DK, SoThanh, ThepNoi, SoluongCK, tag, BaNhom);
}

void VeTieuDeBangThongKe(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Y0, double YDuoi,
                         int SoHang) {
    constexpr int tag = 1;
    const double u = bang.u;
    // The heading lines get no layer of their own and depend on this call. The active layer is
    // changed again before the captions and is left at "Text" on return.
    doc.setActiveLayer("Bao");
    duong(doc, X0, Y0, X0 + kRongBang * u, Y0, tag);
    duong(doc, X0, Y0 - 4.8 * u, X0 + kRongBang * u, Y0 - 4.8 * u, tag);
    duong(doc, X0, Y0 - kCaoTieuDe * u, X0 + kRongBang * u, Y0 - kCaoTieuDe * u, tag);
    duong(doc, X0 + 48.4 * u, Y0 - 9.4 * u, X0 + 59 * u, Y0 - 9.4 * u, tag);
    for (size_t i = 0; i < kCot.size(); ++i) {
        const double x = X0 + kCot[i] * u;
        const bool ngoai = i == 0 || i == kCot.size() - 1;
        double tren = Y0;
        double duoi = YDuoi;
        if (!ngoai) {
            // The line at 53.7 starts lower than the other inner ones, because the quantity
            // caption spans the two columns it divides.
            tren = i == 6 ? Y0 - 9.4 * u : Y0 - 4.8 * u;
            // Inner lines stop at the last row and do not cross the summary: with 5 rows they end
            // at Y0 - 14u - 18u = Y0 - 32u.
            duoi = YDuoi == 0 ? Y0 - kCaoTieuDe * u : Y0 - kCaoTieuDe * u - kCaoHang * u * SoHang;
        } else if (YDuoi == 0) {
            // 14u of heading plus the 10u that the three group lines take; veHang later shifts
            // this end down row by row.
            duoi = Y0 - 24 * u;
        }
        // Later rows write through these pointers, so the line entities must neither be erased nor
        // move in memory while the table is being drawn.
        bang.DuongCot[i] = &duong(doc, x, tren, x, duoi, tag);
    }

    doc.setActiveLayer("Text");
    struct TieuDe {
        const char* text;
        double a;
        double b;
        bool thuong; // "DTThuong" in place of "DTHoa"
    };
    // Positions in u from the top-left corner, with b negative downwards. A caption of several
    // lines is several entries with the same a, and a also decides the width each is narrowed to.
    static const TieuDe kTieuDe[] = {
        {"TÊN", 3, -8.8, false},       {"C.KIỆN", 3, -10.8, false},   {"SỐ", 8, -8.8, false},
        {"HIỆU", 8, -10.8, false},     {"HÌNH DẠNG - KÍCH THƯỚC", 22.5, -9.4, false},
        {"ĐƯỜNG", 36.9, -8, false},    {"KÍNH", 36.9, -10, false},    {"(mm)", 36.9, -12, true},
        {"CHIỀU DÀI", 44, -8, false},  {"1 THANH", 44, -10, false},   {"(mm)", 44, -12, true},
        {"SỐ LƯỢNG", 53.7, -7.6, false}, {"1", 51, -11, false},       {"C.KIỆN", 51, -13, false},
        {"T.BỘ", 56.4, -12, false},    {"TỔNG", 63.3, -8, false},     {"CHIỀU DÀI", 63.3, -10, false},
        {"(m)", 63.3, -12, true},      {"TỔNG", 72.2, -8, false},     {"T.LƯỢNG", 72.2, -10, false},
        {"(Kg)", 72.2, -12, true},
    };
    cad::Entity& title = cLenhVe::AddText3D(doc, "BẢNG THỐNG KÊ CỐT THÉP", X0 + 38.3 * u, Y0 - 3.3 * u, 2 * u);
    title.color = 4;
    title.as<cad::TextData>()->setAlignmentCodes(24, 6);
    dungKieuChu(doc, title, "DTHoa");
    doc.setLayer(title, "Text");
    gan(title, tag);
    for (const TieuDe& t : kTieuDe) {
        cad::Entity& e = cLenhVe::AddText3D(doc, t.text, X0 + t.a * u, Y0 + t.b * u, u);
        e.as<cad::TextData>()->setAlignmentCodes(24, 6);
        dungKieuChu(doc, e, t.thuong ? "DTThuong" : "DTHoa");
        doc.setLayer(e, "Text");
        gan(e, tag);
        // Narrowed after the style is set, since the width of a text depends on its font.
        vuaO(doc, e, t.a, u);
    }
}

namespace {

// Draws one row by its shape; false for a shape that has no row.
bool veHangTheoHinh(cad::Document& doc, KTrangThaiBangThongKe& bang, double X0, double Yrow, const KThanhThep& t,
                    int SoluongCK, bool BaNhom, double& W) {
    const double DK = t.DK;
    const double n = t.SoThanh;
    // W is written only when a row is drawn; on false neither the document nor the shared state
    // has been touched.
    switch (t.KTT) {
    case ThepThang:
        W = VeHangThepThang(doc, bang, X0, Yrow, t.SH, t.L2, DK, n, t.ThepNoi, SoluongCK, 1, BaNhom);
        return true;
    case ThepMotDauUon:
        W = VeHangThepMotDauUon(doc, bang, X0, Yrow, t.SH, t.L1, t.L2, DK, n, t.ThepNoi, SoluongCK, 1, BaNhom);
        return true;
    case ThepHaiDauUon:
        W = VeHangThepHaiDauUon(doc, bang, X0, Yrow, t.SH, t.L1, t.L2, t.L3, DK, n, t.ThepNoi, SoluongCK, 1,
                                BaNhom);
        return true;
    case ThepDaiKin:
        W = VeHangThepDai(doc, bang, X0, Yrow, t.SH, t.L1, t.L2, t.M, DK, n, t.ThepNoi, SoluongCK, 1, BaNhom);
        return true;
    case ThepXien:
        W = VeHangThepXien(doc, bang, X0, Yrow, t.SH, t.L1, t.L2, t.L3, DK, n, t.ThepNoi, SoluongCK, 1, BaNhom);
        return true;
    case ThepDaiDon:
        W = VeHangThepDaiDon(doc, bang, X0, Yrow, t.SH, t.L1, t.M, DK, n, t.ThepNoi, SoluongCK, 1, BaNhom);
        return true;
    case ThepDaiTron:
        W = VeHangThepDaiTron(doc, bang, X0, Yrow, t.SH, t.D1, t.M, DK, n, t.ThepNoi, SoluongCK, 1, BaNhom);
        return true;
    default:
        return false;
    }
}

cad::Entity& chuTongHop(cad::Document& doc, const std::string& text, double x, double y, double u) {
    cad::Entity& e = cLenhVe::AddText3D(doc, text, x, y, 1.25 * u);
    e.color = 0;
    e.as<cad::TextData>()->setAlignmentCodes(24, 0);
    dungKieuChu(doc, e, "DTHoa");
    doc.setLayer(e, "Text");
    gan(e, 1);
    return e;
}

// Runs from the left edge, unlike a row's own line, so it also closes the name column beneath a
// member.
cad::Entity& duongNgang(cad::Document& doc, double X0, double y, double u) {
    cad::Entity& e = duong(doc, X0, y, X0 + kRongBang * u, y, 1);
    e.color = 0;
    doc.setLayer(e, "Bao");
    return e;
}

} // namespace

std::string DongTrongLuongNhom(int nhom, double KhoiLuong) {
    static const char* const kNhan[] = {"- Trọng lượng thép có đường kính <=10: ",
                                        "- Trọng lượng thép có đường kính <=18: ",
                                        "- Trọng lượng thép có đường kính >  18: "};
    std::string so = SoSangChuoi(2, KhoiLuong);
    // Pads on the left to 8 characters: "246.62" gets two spaces, and a longer number is kept
    // whole.
    if (so.size() < 8) so.insert(0, 8 - so.size(), ' ');
    // A group number outside 0 to 2 is clamped to the nearest label.
    return kNhan[nhom < 0 ? 0 : nhom > 2 ? 2 : nhom] + so + " kg";
}

// The diameter written with the drawing's diameter sign, as the table and every callout write it.
std::string DongTrongLuongDK(int DK, double KhoiLuong, double ChieuDai) {
    return "- Trọng lượng thép có đường kính %%c" + formatNumber(DK) + "  =  " +
           SoSangChuoi(2, roundHalfEven(KhoiLuong, 2)) + " kg; Chiều dài = " +
           SoSangChuoi(2, roundHalfEven(ChieuDai / 1000.0, 2)) + " mét";
}

void VeBangThongKe(cad::Document& doc, KBangThongKe& bang, bool BaNhom, double u) {
    cad::SelectionFilter loc;
    loc.xdataNames = {kTheBangThongKe};
    cad::SelectionSet& chon = doc.selectionSet("FILTER1");
    doc.fill(chon, loc);
    doc.eraseEntities(chon);

    // Measured after the old table is erased; otherwise each redraw would land to the right of the
    // previous table. The new one stands 1000 units right of the drawing and level with its top,
    // or at the origin in an empty document.
    const cad::Extents ext = doc.extents();
    const double X0 = ext.isEmpty() ? 0.0 : ext.max.x + 1000.0;
    const double Y0 = ext.isEmpty() ? 0.0 : ext.max.y;

    // Changes the caller's table. The loop below takes each member's top from the entry before it,
    // so it needs the list already compacted.
    std::erase_if(bang.ArrCauKien, [](const KCauKien& ck) { return ck.ArrThanhThep.empty(); });

    KTrangThaiBangThongKe trangThai;
    trangThai.u = u;
    bang.YCKBatDau = Y0 - kCaoTieuDe * u;
    std::array<double, 3> nhom{};
    // Must precede the rows, which stretch the column lines created here; the zeros ask for the
    // heading band alone.
    if (BaNhom) VeTieuDeBangThongKe(doc, trangThai, X0, Y0, 0, 0);

    int soHang = 0;
    double Yb = bang.YCKBatDau;
    for (size_t c = 0; c < bang.ArrCauKien.size(); ++c) {
        KCauKien& ck = bang.ArrCauKien[c];
        const double tren = c == 0 ? bang.YCKBatDau : bang.ArrCauKien[c - 1].YThepCuoi;
        // Doubles as the running position: each drawn row moves it down by one row height, and
        // what remains is the member's bottom edge.
        ck.YThepCuoi = tren;
        int hang = 0;
        for (KThanhThep& t : ck.ArrThanhThep) {
            const double Yrow = ck.YThepCuoi - kCaoHang * u;
            double W = 0;
            // A bar of a kind without a row takes no height and adds nothing to the row count or
            // the group weights.
            if (!veHangTheoHinh(doc, trangThai, X0, Yrow, t, ck.SoluongCK, BaNhom, W)) continue;
            ck.YThepCuoi = Yrow;
            t.KhoiLuong = W;
            t.ChieuDai = trangThai.ChieuDaiHang;
            // Upper limits are inclusive: 10 falls in the first group, 18 in the second, 20 in the
            // third.
            nhom[t.DK <= 10 ? 0 : t.DK <= 18 ? 1 : 2] += W;
            ++hang;
        }
        soHang += hang;
        // Middle of the member's block, 1.8u being half a row height: 4 rows put it 7.2u below the
        // top.
        const double Ymid = tren - 1.8 * u * hang;
        cad::Entity& ten = chu(doc, ck.TenCauKien, X0 + 2.4 * u, Ymid, u, 24, 6, 1);
        ten.as<cad::TextData>()->rotation = std::numbers::pi / 2;
        dungKieuChu(doc, ten, "DTHoa");
        // Half the length of the line beside the sideways name, estimated at 0.4u per character
        // each way: a count of 5 gives 2u up and 2u down from the middle.
        const double nuaDai = soKyTu(ck.TenCauKien) / 2.5 * u;
        cad::Entity& gach = duong(doc, X0 + 2.8 * u, Ymid - nuaDai, X0 + 2.8 * u, Ymid + nuaDai, 1);
        gach.color = 0;
        doc.setLayer(gach, "Text");
        cad::Entity& soLuong =
            chu(doc, "Số lượng: " + std::to_string(ck.SoluongCK), X0 + 4.4 * u, Ymid, u, 24, 6, 1);
        soLuong.as<cad::TextData>()->rotation = std::numbers::pi / 2;
        dungKieuChu(doc, soLuong, "DTHoa");
        duongNgang(doc, X0, ck.YThepCuoi, u);
        // The summary hangs from here; without members it starts right under the heading.
        Yb = ck.YThepCuoi;
    }

    if (BaNhom) {
        static const double kDoCao[] = {2.8, 5.8, 8.8};
        for (int i = 0; i < 3; ++i)
            chuTongHop(doc, DongTrongLuongNhom(i, nhom[static_cast<size_t>(i)]), X0 + 3 * u,
                       Yb - kDoCao[i] * u, u);
        // Meets the lower ends of the outer column lines, which veHang has kept 10u below the last
        // row.
        duongNgang(doc, X0, Yb - 10 * u, u);
        return;
    }

    struct TongDK {
        double KhoiLuong = 0;
        double ChieuDai = 0;
    };
    std::map<int, TongDK> theoDK; // ascending diameters
    // Only bars marked "Thep bt" enter this summary, whereas the group weights above take in every
    // drawn row.
    for (const KCauKien& ck : bang.ArrCauKien)
        for (const KThanhThep& t : ck.ArrThanhThep)
            if (t.LoaiThep == "Thep bt") {
                TongDK& tong = theoDK[t.DK];
                tong.KhoiLuong += t.KhoiLuong;
                tong.ChieuDai += t.ChieuDai;
            }
    int k = 0;
    for (const auto& [dk, tong] : theoDK) {
        chuTongHop(doc, DongTrongLuongDK(dk, tong.KhoiLuong, tong.ChieuDai), X0 + 3 * u, Yb - (2.8 + 3 * k) * u, u);
        ++k;
    }
    // Leaves 2.2u under the last line: two diameters stand at 2.8u and 5.8u, and the border at 8u.
    const double Ybot = Yb - (2 + 3 * k) * u;
    duongNgang(doc, X0, Ybot, u);
    // Only now are the bottom edge and the number of drawn rows known, so the column lines can be
    // drawn at full length in one go.
    VeTieuDeBangThongKe(doc, trangThai, X0, Y0, Ybot, soHang);
}

} // namespace kp::drawing
