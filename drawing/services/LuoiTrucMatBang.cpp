#include "drawing/services/LuoiTrucMatBang.h"

#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/ChoNhanMatBang.h"
#include "drawing/services/DocumentSetups.h"
#include "drawing/services/DrawingCommands.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/model/HangBongTruc.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// Puts the document's current text style back to "DTThuong" however the drawing ends.
class KieuChuThuong {
public:
    explicit KieuChuThuong(cad::Document& doc) : m_doc(doc) {}
    ~KieuChuThuong() { m_doc.setCurrentTextStyle("DTThuong"); }
    KieuChuThuong(const KieuChuThuong&) = delete;
    KieuChuThuong& operator=(const KieuChuThuong&) = delete;

private:
    cad::Document& m_doc;
};

void duongTruc(cad::Document& doc, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0);
    placeFigure(doc, e, "Axis", 0);
    e.lineType = 999;
}

// A bubble of radius T at (xc, yc) with its stub from (x1, y1) to (x2, y2) and the axis label.
void bongTruc(cad::Document& doc, const std::string& ten, double xc, double yc, double T, double x1, double y1,
              double x2, double y2) {
    placeFigure(doc, cLenhVe::AddLine3D(doc, x1, y1, 0, x2, y2, 0), "Axis", 0);
    cad::Entity& c = VeDuongTron(doc, xc, yc, T);
    placeFigure(doc, c, "Axis", 0);
    c.lineType = 0;
    cad::Entity& t = cLenhVe::AddText3D(doc, ten, xc, yc - T / 2, T);
    placeFigure(doc, t, "Axis", 4);
    textOf(t).setAlignmentCodes(6, 24);
}

// The rows of the bubbles of `truc` on one edge (HangBongTruc): those of the axes drawn (`laVe`), 2.2T apart.
std::vector<int> hangBongTruc(const std::vector<KTrucKienTruc>& truc, const std::function<bool(double)>& laVe,
                              double T) {
    std::vector<double> toaDo;
    std::vector<bool> ve;
    for (const KTrucKienTruc& a : truc) {
        toaDo.push_back(a.ToaDo);
        ve.push_back(laVe(a.ToaDo));
    }
    return HangBongTruc(toaDo, ve, 2.2 * T);
}

// The overall dimension's text, which stands in the middle of the plan, where it keeps clear of what the
// grid drew before it (the chain's extension lines run on past their dimension line towards it: an axis
// under the text would cross it): kept in the middle when it is clear there, else placed apart, slid along
// the dimension line to the nearest free place, by half text heights (or the one meeting least, when it
// meets less than in the middle). Returns the box of the text where it stands.
cad::Extents datChuKichThuocTong(cad::Document& doc, cad::Entity& e) {
    cad::Extents x;
    auto* d = e.as<cad::DimensionData>();
    if (!d) return x;
    const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
    const cad::LineData& line = l.lines.back();
    const double span = std::hypot(line.end.x - line.start.x, line.end.y - line.start.y);
    const double h = l.text.height;
    d->textOverride = " ";
    VatCanGhiChu o = VatCanTrongBanVe(doc, 0);
    d->textOverride.clear();
    if (!(span > 0) || !(h > 0)) return HopChu(doc, l.text);
    const double ux = (line.end.x - line.start.x) / span, uy = (line.end.y - line.start.y) / span;
    const auto hinh = [&](double t, double) {
        cad::TextData c = l.text;
        c.position = c.position + cad::Point3{ux * t, uy * t, 0};
        HinhGhiChu f;
        f.chu.push_back(HopChu(doc, c));
        return f;
    };
    const int taiCho = SoVaCham(h, hinh(0, 0), o);
    if (taiCho == 0) return HopChu(doc, l.text);
    // The text moved also keeps off the dimension's middle (the small box of a blank there), so that it reads
    // as set apart, not as its own text slightly off its place.
    cad::TextData trong = l.text;
    trong.text = " ";
    o.chu.push_back({HopChu(doc, trong), l.text.height});
    std::vector<std::pair<double, double>> moves;
    for (int k = 1; k * h / 2 < span / 2; ++k)
        for (const double t : {k * h / 2, -k * h / 2}) moves.emplace_back(t, 0);
    if (moves.empty()) return HopChu(doc, l.text);
    int vaCham = 0;
    const double t = ChonNuocDiGiua(o, h, hinh, moves, &vaCham).first;
    if (vaCham >= taiCho) return HopChu(doc, l.text); // nowhere better: it stays
    cad::TextData c = l.text;
    c.position = c.position + cad::Point3{ux * t, uy * t, 0};
    DatChuKichThuoc(doc, *d, c);
    return HopChu(doc, c);
}

// The texts of a chain (its dimensions by index, in order) too long for their bay (with their arrows and a
// fifth of their height clear of each), each written outside its arrows instead, into the longer of the two
// neighbouring bays (beyond the chain's end when it has no neighbour there), so that it touches neither its
// own ticks nor the next dimension's.
void chuRaNgoai(cad::Document& doc, const std::vector<int>& chuoi) {
    std::vector<double> nhip;
    for (const int i : chuoi) {
        const auto* d = doc.item(i).as<cad::DimensionData>();
        nhip.push_back(d ? cad::dimensionMeasurement(*d) : 0.0);
    }
    for (std::size_t k = 0; k < chuoi.size(); ++k) {
        auto* d = doc.item(chuoi[k]).as<cad::DimensionData>();
        if (!d) continue;
        const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
        const double rong = cad::textFrame(l.text, doc).width;
        if (rong + l.arrowSize + 0.4 * l.text.height <= nhip[k]) continue;
        const double truoc = k > 0 ? nhip[k - 1] : std::numeric_limits<double>::infinity();
        const double sau = k + 1 < chuoi.size() ? nhip[k + 1] : std::numeric_limits<double>::infinity();
        DatChuKichThuoc(doc, *d, ChuKichThuocBenNgoai(doc, *d, truoc >= sau));
    }
}

} // namespace

std::string TieuDeMatBang(std::uint8_t flag, double CaoDo) {
    if (flag == 0) return "%%uMẶT BẰNG MÓNG";
    const std::string dau = "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ ";
    if (std::fabs(CaoDo) < 1) return dau + "%%p0.000";
    return dau + (CaoDo >= 1 ? "+" : "") + SoSangChuoi(3, CaoDo / 1000);
}

void VeLuoiTrucVaTieuDe(LibraryState& state, cad::Document& doc, std::uint8_t flag, double h) {
    const KCacMatBangKetCau& plans = state.CacMatBangKetCau;
    static const KMatBangKetCau kKhongCo;
    const KMatBangKetCau& mb = plans.CurMBKC < plans.MBKC.size() ? plans.MBKC[plans.CurMBKC] : kKhongCo;

    // The plan box B, compared exactly.
    KhungBao B;
    const std::vector<KNhipDamSan>& spans = mb.CacNhipDam.CacNhipDamSan;
    if (!spans.empty()) {
        B = {spans[0].DiemDau.X, spans[0].DiemDau.X, spans[0].DiemDau.Y, spans[0].DiemDau.Y};
    }
    const auto them = [&](double x, double y) {
        B.Xmax = std::max(B.Xmax, x);
        B.Xmin = std::min(B.Xmin, x);
        B.Ymax = std::max(B.Ymax, y);
        B.Ymin = std::min(B.Ymin, y);
    };
    for (const KNhipDamSan& s : spans) {
        them(s.DiemDau.X, s.DiemDau.Y);
        them(s.DiemCuoi.X, s.DiemCuoi.Y);
    }
    for (const KNutGiaoTruc& n : mb.CacNutGiaoTruc.CacNutGiaoTruc) them(n.X, n.Y);

    // The frame box F.
    KhungBao F = B;
    if (flag == 0) {
        cad::SelectionFilter bao;
        bao.kinds = {"VDLINE"};
        bao.layers = {"Bao"};
        cad::SelectionSet& chon = doc.selectionSet("FILTER1");
        doc.fill(chon, bao);
        const cad::Extents e = doc.extents(chon);
        if (!e.isEmpty()) F = {e.max.x, e.min.x, e.max.y, e.min.y};
    }
    state.KhungBaoMatBang = F;

    const KieuChuThuong datLai(doc);
    doc.setCurrentTextStyle("DTHoa");
    const double T = 2 * h;
    const std::vector<KTrucKienTruc>& trucX = plans.CacTrucKienTruc.CacTKTPhuongX;
    const std::vector<KTrucKienTruc>& trucY = plans.CacTrucKienTruc.CacTKTPhuongY;
    const auto trongX = [&](double x) { return B.Xmin - 1 < x && x < B.Xmax + 1; };
    const auto trongY = [&](double y) { return B.Ymin - 1 < y && y < B.Ymax + 1; };

    if (std::fabs(B.Ymax - B.Ymin) > 0.1) {
        for (const KTrucKienTruc& a : trucX)
            if (trongX(a.ToaDo)) duongTruc(doc, a.ToaDo, B.Ymin, a.ToaDo, B.Ymax);
    }
    if (std::fabs(B.Xmax - B.Xmin) > 1) {
        for (const KTrucKienTruc& a : trucY)
            if (trongY(a.ToaDo)) duongTruc(doc, B.Xmin, a.ToaDo, B.Xmax, a.ToaDo);
    }

    doc.setActiveLayer("Dimension");
    KhoiTaoKieuDim(doc, T);
    doc.setCurrentDimStyle("Dim");
    doc.currentColor = 0;

    // Left: the chain from every axis below the top one to the next in the list, the overall dimension, the
    // bubbles.
    const double x0 = F.Xmin - T;
    std::vector<int> chuoi;
    for (std::size_t k = 0; k + 1 < trucY.size(); ++k) {
        const double y = trucY[k].ToaDo;
        if (B.Ymin - 1 < y && y < B.Ymax - 1)
            chuoi.push_back(
                doc.indexOf(doc.addDimension3P({x0, y, 0}, {x0, trucY[k + 1].ToaDo, 0}, {x0 - T, y, 0}).handle));
    }
    chuRaNgoai(doc, chuoi);
    const double x1 = x0 - T;
    cad::Extents chuTongTrai;
    if (std::fabs(B.Ymin - B.Ymax) > 0.1)
        chuTongTrai = datChuKichThuocTong(doc, VeDimBaDiem(doc, x1, B.Ymin, x1, B.Ymax, x1 - T, B.Ymin));
    const double xc = x1 - 3 * T;
    // A bubble in a further row hangs on a longer stub, so both names of two close axes stay readable.
    const double buocHang = 2.5 * T;
    const std::vector<int> hangY = hangBongTruc(trucY, trongY, T);
    for (std::size_t i = 0; i < trucY.size(); ++i) {
        if (hangY[i] < 0) continue;
        const KTrucKienTruc& a = trucY[i];
        const double x = xc - hangY[i] * buocHang;
        // The overall dimension's text stands on the bubbles' side of its line: a stub that would run into it
        // stops short of it.
        double cuoi = xc + 1.5 * T;
        if (!chuTongTrai.isEmpty() && chuTongTrai.min.y - 0.2 * h < a.ToaDo && a.ToaDo < chuTongTrai.max.y + 0.2 * h)
            cuoi = std::max(x + T, std::min(cuoi, chuTongTrai.min.x - 0.2 * h));
        bongTruc(doc, a.TenTKT, x, a.ToaDo, T, x + T, a.ToaDo, cuoi, a.ToaDo);
    }

    // Bottom.
    const double y0 = F.Ymin - T;
    chuoi.clear();
    for (std::size_t k = 0; k + 1 < trucX.size(); ++k) {
        const double x = trucX[k].ToaDo;
        if (B.Xmin - 1 < x && x < B.Xmax - 1)
            chuoi.push_back(doc.indexOf(VeDimBaDiem(doc, x, y0, trucX[k + 1].ToaDo, y0, x, y0 - T).handle));
    }
    chuRaNgoai(doc, chuoi);
    const double y1 = y0 - T;
    cad::Extents chuTongDuoi;
    if (std::fabs(B.Xmin - B.Xmax) > 0.1)
        chuTongDuoi = datChuKichThuocTong(doc, VeDimBaDiem(doc, B.Xmin, y1, B.Xmax, y1, B.Xmin, y1 - T));
    const double yc = y1 - 3 * T;
    const std::vector<int> hangX = hangBongTruc(trucX, trongX, T);
    int hangCuoi = 0;
    for (std::size_t i = 0; i < trucX.size(); ++i) {
        if (hangX[i] < 0) continue;
        const KTrucKienTruc& a = trucX[i];
        const double y = yc - hangX[i] * buocHang;
        double cuoi = yc + 1.8 * T;
        if (!chuTongDuoi.isEmpty() && chuTongDuoi.min.x - 0.2 * h < a.ToaDo && a.ToaDo < chuTongDuoi.max.x + 0.2 * h)
            cuoi = std::max(y + T, std::min(cuoi, chuTongDuoi.min.y - 0.2 * h));
        bongTruc(doc, a.TenTKT, a.ToaDo, y, T, a.ToaDo, y + T, a.ToaDo, cuoi);
        hangCuoi = std::max(hangCuoi, hangX[i]);
    }

    // The title stays 3T below the lowest row of bubbles.
    cad::Entity& tieuDe = cLenhVe::AddText3D(doc, TieuDeMatBang(flag, mb.CaoDoMBKC), (B.Xmax + B.Xmin) / 2,
                                             yc - hangCuoi * buocHang - 3 * T, T);
    placeFigure(doc, tieuDe, "Axis", 4);
    textOf(tieuDe).setAlignmentCodes(6, 24);
}

} // namespace kp::drawing
