/*
 * Runs the bar editor of one drawn beam: a click picks a bar and fills the controls, and the
 * commands add, update, shift or delete bars. A bar lives twice, as a record in one of the beam's
 * lists and as figures in VDVe: a hidden main line whose label names the record, and shape
 * polylines that carry the main line's handle. Adding and updating share one path: read the
 * controls, pull the ends into the supports, compute the bends, write the record, then draw. The
 * handlers share the context BoiCanhSuaThep, whose ThepDangChon must name a bar before an update,
 * a shift or a deletion can act.
 */
#include "app/reinforcement/SuaThepDam.h"

#include "app/reinforcement/SuaThepDamChung.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/util/ChuoiSo.h"
#include "app/reinforcement/ThepNhapThep.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kp::reinforcement {

using namespace suathep;

namespace {

// XData name under which a shape polyline keeps the handle of its main line, as text.
constexpr const char* kMainHandle = "MainHandle";
constexpr double kPi = 3.14159265358979;
constexpr double kSaiSoHang = 0.001; // a level on a row
constexpr int kSoHang = 12;          // rows of the editor's row table

// Messages of the entry fields; each names the field at fault.
std::string loiTruong(const char* truong) {
    return std::string("Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ") + truong;
}
constexpr const char* kLoiGoc = "Góc nghiêng vai bò phải lớn hơn 0 và nhỏ hơn 90 độ.";

// Depth of span i, and 0 for an index outside the beam, so callers may ask for a neighbour that
// does not exist.
double cao(const Kdamlt& d, int i) { return coNhip(d, i) ? d.Nhip[static_cast<size_t>(i)].LoaiTietDien.Cao : 0.0; }
double tongChieuDai(const Kdamlt& d) { return dauNhip(d, soNhip(d)); }
// How far a bar end can run into a support: the larger of two offsets at a bar's start, the larger
// of two remaining widths at its end. With bgt 300, dxgt 150, bgd 400 and dxgd 150 the start gets
// 150 and the end max(150, 250) = 250.
double tamVaoGoiDau(const Kgoi& g) { return std::max(g.dxgt, g.dxgd); }                 // r_s
double tamVaoGoiCuoi(const Kgoi& g) { return std::max(g.bgt - g.dxgt, g.bgd - g.dxgd); } // r_e

// Controls that are not named keep their state, so a caller that switches some on must also switch
// the opposite ones off.
void batTat(DieuKhienThep& dk, std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) dk.BatTat[n] = on;
}

// A bar's main-line label "beam-KIND-layer-index".
struct NhanThep {
    int beam = -1;
    std::string kind; // upper-case
    int index = -1;
};
// Reads "0-THEPTREN-2-3" as beam 0, kind THEPTREN, index 3. The layer field has to be there but is
// not read; fewer than four fields or an unreadable beam or index give nothing.
std::optional<NhanThep> docNhan(const std::string& label) {
    const std::vector<std::string> f = TachChuoi('-', label);
    if (f.size() < 4) return std::nullopt;
    NhanThep n;
    if (!soNguyen(f[0], n.beam) || !soNguyen(f[3], n.index) || n.index < 0) return std::nullopt;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char ch : f[1]) n.kind += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return n;
}

// Any kind other than the two tested falls through to the bottom list, so a caller that depends on
// the kind compares it itself, as DichThep does.
std::vector<KThepDC>& danhSach(Kdamlt& d, const std::string& kind) {
    if (kind == "THEPTREN") return d.ThepTren;
    if (kind == "THEPCT") return d.ThepCT;
    return d.ThepDuoi;
}

// The beam stores the list sizes a second time as plain counts; call this after bars or stirrups
// are removed, or the counts disagree with the lists.
void dongBoSoLuong(Kdamlt& d) {
    d.sthepTren = static_cast<int>(d.ThepTren.size());
    d.sthepDuoi = static_cast<int>(d.ThepDuoi.size());
    d.sothepCT = static_cast<int>(d.ThepCT.size());
    d.sthepdai = static_cast<int>(d.ThDai.size());
}

// Points into the drawing's own entity, so writing through it moves the bar. Null when the handle
// names nothing or something other than a line.
cad::LineData* duongChinh(cad::Document& doc, cad::Handle h) {
    cad::Entity* e = doc.find(h);
    return e != nullptr ? e->as<cad::LineData>() : nullptr;
}

// The picked bar when it can be acted on: a beam is drawn, the main line exists and its label names a record
// of the drawn beam's list in range.
std::optional<NhanThep> thepChonHopLe(BoiCanhSuaThep& c) {
    Kdamlt* d = c.dam();
    cad::Entity* e = c.VDVe.find(c.chon.ThepDangChon);
    if (d == nullptr || e == nullptr || e->as<cad::LineData>() == nullptr) return std::nullopt;
    std::optional<NhanThep> n = docNhan(e->label);
    // The label must belong to the beam on show and its index must lie inside the list: with four
    // records, 0 to 3 pass and 4 is refused.
    if (!n || n->beam != c.IDDamVe || n->index >= static_cast<int>(danhSach(*d, n->kind).size())) return std::nullopt;
    return n;
}

// The link is compared as text, so `key` has to be built with ChuoiHandle.
bool laHinhCuaThep(const cad::Entity& e, const std::string& key) {
    const cad::XDataItem* x = e.xdata.find(kMainHandle);
    return x != nullptr && x->asString() == key;
}

// The bar's shape polylines highlighted; its main line stays hidden.
void danhDauThep(cad::Document& doc, cad::Handle line) {
    const std::string key = ChuoiHandle(line);
    for (int i = 0; i < doc.count(); ++i)
        if (laHinhCuaThep(doc.item(i), key)) doc.item(i).displayState = cad::DisplayState::Highlighted;
    if (cad::Entity* m = doc.find(line)) m->displayState = cad::DisplayState::Hidden;
}

// The figures of every bar: main lines carrying a bar label and shape polylines.
bool laHinhThep(const cad::Entity& e) {
    // A polyline on "Steel" counts by its layer alone, but a line needs a readable bar label, so
    // other lines on that layer stay when the bars are redrawn.
    if (!cad::sameName(e.layer, "Steel")) return false;
    if (e.kind() == cad::EntityKind::Polyline) return true;
    return e.kind() == cad::EntityKind::Line && docNhan(e.label).has_value();
}

// The controls for the pressed shape: captions and the hook and bend controls.
void apDungDangThanh(DieuKhienThep& dk, int dang) {
    // A shape number outside the known range is taken as straight.
    dk.DangThanhChon = dang >= kThang && dang <= kVaiBo ? dang : kThang;
    const int k = dk.DangThanhChon;
    // A straight bar keeps the captions last shown, because its length fields are switched off
    // below.
    if (k == kVaiBo) {
        dk.LblCDNT = "Đoạn kéo dài trái";
        dk.LblCDNP = "Đoạn kéo dài phài";
    } else if (k != kThang) {
        dk.LblCDNT = "Chiều dài neo trái";
        dk.LblCDNP = "Chiều dài neo phải";
    }
    const bool trai = k == kUonDauTrai || k == kUonHaiDau || k == kVaiBo;
    const bool phai = k == kUonDauPhai || k == kUonHaiDau || k == kVaiBo;
    batTat(dk, {"LblCDNT", "txtCDNT"}, trai);
    batTat(dk, {"LblCDNP", "txtCDNP"}, phai);
    batTat(dk, {"lblGNVB", "txtGNVB"}, k == kVaiBo);
}

void apDungGiaTri(DieuKhienThep& dk, const GiaTriThanhThep& g) {
    dk.spnSHT = g.spnSHT;
    dk.spnSTT = g.spnSTT;
    dk.spnVTT = g.spnVTT;
    dk.spnLopThep = g.spnLopThep;
    dk.cmbDuongKinh = g.DK;
    dk.txtCDNT = g.txtCDNT;
    dk.txtCDNP = g.txtCDNP;
    dk.cmbTTNDau = g.cmbTTNDau;
    dk.txtKCD = g.txtKCD;
    dk.cmbTTNCuoi = g.cmbTTNCuoi;
    dk.txtKCC = g.txtKCC;
    dk.cmbLoaiThep = g.cmbLoaiThep;
    int dang = kThang;
    soNguyen(g.shape, dang);
    apDungDangThanh(dk, dang);
}

// The controls of a picked bar (y: its level).
void dieuKhienKhiChonThep(DieuKhienThep& dk, double y) {
    batTat(dk, {"Label8", "Label9", "spnSHT", "spnVTT", "spnLopThep", "cmbDuongKinh", "cmbTTNDau", "cmbTTNCuoi",
                "btnU2D", "btnUDT", "btnUDP", "btnKU", "BtnUpdate", "BtnXoa", "tbXoaThep", "PopXoaThep", "tbCapNhat",
                "PopCapNhat", "txtKCD", "txtKCC", "chkTDTN"},
           true);
    // The shape is read from the controls, so apDungGiaTri or veVaLuu must have stored the bar's
    // shape there first.
    const int k = dk.DangThanhChon;
    batTat(dk, {"LblCDNT", "txtCDNT"}, k == kUonHaiDau || k == kUonDauTrai);
    batTat(dk, {"LblCDNP", "txtCDNP"}, k == kUonHaiDau || k == kUonDauPhai);
    batTat(dk, {"lblGNVB", "txtGNVB"}, k == kVaiBo);
    // The bent-up shape is offered for bars below level 0, the bottom ones, since such a bar rises
    // from its level.
    batTat(dk, {"btnVB"}, y < 0);
}

// A side bar is straight: the other shapes and the hook and bend controls go off.
void epThepCT(DieuKhienThep& dk) {
    batTat(dk, {"btnU2D", "btnUDT", "btnUDP", "btnVB"}, false);
    batTat(dk, {"btnKU", "Label2"}, true);
    dk.DangThanhChon = kThang;
    batTat(dk, {"lblGNVB", "LblCDNT", "LblCDNP", "txtGNVB", "txtCDNT", "txtCDNP"}, false);
}

// The section positions of the picked bar at level y.
void viTriMCThep(BoiCanhSuaThep& c, double y) {
    const int L = c.dk.spnLopThep, V = c.dk.spnVTT;
    if (L != 0) {
        // Layers and positions run from 1 to 3; other values, or a bar at level 0, leave the
        // section drawing as it is.
        if (L < 1 || L > 3 || V < 1 || V > 3 || y == 0) return;
        // Layer and position numbers repeat at top and bottom, so the sign of the level decides
        // the side: layer 2, position 1 at y = -300 marks the point with those numbers whose Y is
        // negative.
        for (TThepMC& p : c.mc.ThepMC)
            p.HienThi = p.LopThep == L && p.ViTriThanh == V && (y > 0 ? p.Y > 0 : p.Y < 0);
        SetHienThiViTriThep(c.VDMC, c.mc, c.dk);
    } else {
        // Layer 0 stands for a side bar, whose section points are those with ViTriLop 2.
        for (TThepMC& p : c.mc.ThepMC) p.HienThi = p.ViTriLop == 2;
        if (!c.mc.ThepMC.empty()) SetHienThiViTriThep(c.VDMC, c.mc, c.dk);
        // Has to follow dieuKhienKhiChonThep, which switches the shape buttons on for a picked
        // bar; run earlier, its effect would be undone.
        epThepCT(c.dk);
    }
}

// Nothing picked: every section position hidden, the controls ready for a new bar.
void dieuKhienKhiKhongChon(BoiCanhSuaThep& c) {
    // With no point marked, SetHienThiViTriThep hides the circles and returns before it touches
    // the layer and position controls.
    for (TThepMC& p : c.mc.ThepMC) p.HienThi = false;
    if (!c.mc.ThepMC.empty()) SetHienThiViTriThep(c.VDMC, c.mc, c.dk);
    batTat(c.dk, {"Label8", "Label9", "spnSHT", "spnVTT", "spnLopThep", "cmbDuongKinh", "cmbTTNDau", "cmbTTNCuoi",
                  "LblCDNT", "txtCDNT", "LblCDNP", "txtCDNP", "btnU2D", "btnUDT", "btnUDP", "btnKU", "btnVB", "txtKCD",
                  "txtKCC", "txtGNVB", "lblGNVB", "chkTDTN"},
           true);
    // Updating and deleting need a picked bar, so their buttons and menu entries go off.
    batTat(c.dk, {"BtnUpdate", "BtnXoa", "tbXoaThep", "PopXoaThep", "tbCapNhat", "PopCapNhat"}, false);
}

// The bend angle of a bent-up bar lies strictly between 0 and 90 degrees.
bool kiemTraGoc(DieuKhienThep& dk, double& goc) {
    // Both limits are excluded because tinhVaiBo divides by the tangent: it is 0 at 0 degrees and
    // grows without bound towards 90.
    if (soThuc(dk.txtGNVB, goc) && goc > 0 && goc < 90) return true;
    ThongBao(kLoiGoc);
    dk.TieuDiem = "txtGNVB";
    return false;
}

// The entry values the bar operations compute with, each checked; false after a message naming the field.
struct GiaTriNhap {
    int dk = 0;
    // Spans count from 0 here; the record stores them one higher.
    int iD = 0, iC = 0;
    double KCD = 0, KCC = 0, CDNT = 0, CDNP = 0, goc = 0;
};
// `khoangCach` is false for a new bar, whose spans and distances come from the picked points
// later; then just the diameter and a bend angle are checked.
bool docGiaTri(BoiCanhSuaThep& c, const Kdamlt& d, GiaTriNhap& v, bool khoangCach) {
    // Shows the message, sends the focus to the field and returns false, so a failed check leaves
    // the function in one statement.
    auto loi = [&](const char* field, const char* name) {
        ThongBao(loiTruong(name));
        c.dk.TieuDiem = field;
        return false;
    };
    if (!soNguyen(c.dk.cmbDuongKinh, v.dk) || v.dk <= 0) return loi("cmbDuongKinh", "Đường kính");
    v.iD = c.dk.cmbTTNDau;
    v.iC = c.dk.cmbTTNCuoi;
    if (khoangCach) {
        // The spans are checked first because later steps use them as indexes into the beam's
        // spans and supports.
        if (!coNhip(d, v.iD)) return loi("cmbTTNDau", "Nhịp đầu");
        if (!coNhip(d, v.iC)) return loi("cmbTTNCuoi", "Nhịp cuối");
        if (!soThuc(c.dk.txtKCD, v.KCD)) return loi("txtKCD", "Khoảng cách đầu");
        if (!soThuc(c.dk.txtKCC, v.KCC)) return loi("txtKCC", "Khoảng cách cuối");
        if (!soThuc(c.dk.txtCDNT, v.CDNT)) return loi("txtCDNT", c.dk.LblCDNT.c_str());
        if (!soThuc(c.dk.txtCDNP, v.CDNP)) return loi("txtCDNP", c.dk.LblCDNP.c_str());
    }
    // The angle is read for a bent-up bar alone; a leftover text in that field cannot block the
    // other shapes.
    if (c.dk.DangThanhChon == kVaiBo && !kiemTraGoc(c.dk, v.goc)) return false;
    return true;
}

// The anchored ends of the controls' bar: start x_s with pull E, end x_e with push J. A new bar (`moi`)
// keeps one cover when it is a side bar or straight and reaches past the secondary beams at its supports.
struct Neo {
    // E and J count as positive outwards: the start moves left by E, the end moves right by J, and
    // both stay 0 where no support is entered.
    double xs = 0, E = 0, xe = 0, J = 0;
};
Neo tinhNeo(const Kdamlt& d, const DieuKhienThep& dk, const GiaTriNhap& v, bool moi) {
    Neo n;
    n.xs = dauNhip(d, v.iD) + v.KCD;
    n.xe = dauNhip(d, v.iC) + v.KCC;
    // With the support option off the ends stay exactly where the distances put them.
    if (!dk.chkTDTN) return n;
    const double a = d.LopBVDam;
    const int lop = dk.spnLopThep;
    // An end stops one more cover short for each layer further in. With a cover of 25, layer 2
    // keeps 50, so its ends lie 25 inside those of layer 1.
    const double c = moi ? (lop < 1 || dk.DangThanhChon == kThang ? a : lop * a) : lop * a;
    // Example: a span starting at 6000, distance 0, reach 150 and cover 25 put the start at 5875
    // with E = 125.
    auto keoDau = [&](double r) {
        n.xs -= r - c;
        n.E = r - c;
    };
    auto dayCuoi = [&](double r) {
        n.xe += r - c;
        n.J = r - c;
    };
    // The test is exact: a distance of 0 means the bar starts on the support and is pulled in,
    // while a typed -125 counts as already placed and is left alone.
    if (v.KCD == 0) {
        double r = tamVaoGoiDau(goi(d, v.iD));
        // A secondary beam near the support can reach past the start of the span: with bdp 200 and
        // dx 30 it extends 100 - 30 = 70 to the left, which counts when it exceeds the support's
        // own reach.
        if (moi)
            for (const KDamPhu& p : d.Nhip[static_cast<size_t>(v.iD)].damphu) r = std::max(r, p.bdp / 2 - p.dx);
        keoDau(r);
    } else if (!moi && v.KCD == chieuDai(d, v.iD)) {
        // An existing bar that starts at the far end of its span is pulled into the next support.
        // A new bar needs no such case, since viTriTrenDam puts a start on a support into the span
        // after it.
        keoDau(tamVaoGoiDau(goi(d, v.iD + 1)));
    }
    if (v.KCC == chieuDai(d, v.iC)) {
        double r = tamVaoGoiCuoi(goi(d, v.iC + 1));
        // The same reach measured past the span's far end: bdp 300 at dx 4950 in a span of 5000
        // gives 150 + 4950 - 5000 = 100.
        if (moi)
            for (const KDamPhu& p : d.Nhip[static_cast<size_t>(v.iC)].damphu)
                r = std::max(r, p.bdp / 2 + p.dx - chieuDai(d, v.iC));
        dayCuoi(r);
    } else if (!moi && v.KCC == 0) {
        // The counterpart for an existing bar's end at distance 0: it lies on the support where
        // its span begins and is anchored there.
        dayCuoi(tamVaoGoiCuoi(goi(d, v.iC)));
    }
    return n;
}

// The bends of a bent-up bar from its anchored ends xs, xe at level Ybar: it rises by the depth of its start
// (end) span less two covers at the angle and runs on by the extension lengths.
struct VaiBo {
    double xA0 = 0, xA = 0, xB = 0, xB1 = 0, Ytop = 0;
};
VaiBo tinhVaiBo(const Kdamlt& d, const GiaTriNhap& v, double xs, double xe, double Ybar) {
    VaiBo b;
    const double a = d.LopBVDam;
    // The angle must have passed kiemTraGoc, as the tangent is a divisor below. Example: depth
    // 500, cover 25 and 45 degrees rise 450, so xs = 100 gives xA = -350, and an extension of 600
    // puts xA0 at -950; from Ybar = -475 the top is at -25.
    const double t = std::tan(v.goc * kPi / 180);
    const double rs = cao(d, v.iD) - 2 * a;
    const double re = cao(d, v.iC) - 2 * a;
    b.Ytop = rs + Ybar;
    b.xA = xs - rs / t;
    b.xA0 = b.xA - v.CDNT;
    b.xB = xe + re / t;
    b.xB1 = b.xB + v.CDNP;
    return b;
}

// Shape and record of the bar `line` from the controls; the controls then show the stored bar.
bool veVaLuu(BoiCanhSuaThep& c, Kdamlt& d, cad::Handle line, const GiaTriNhap& v, bool moi) {
    const cad::LineData* l = duongChinh(c.VDVe, line);
    if (l == nullptr) return false;
    // The level comes from the main line, so the line must already stand on its row before this is
    // called.
    const double y = l->start.y;
    const Neo n = tinhNeo(d, c.dk, v, moi);
    const int k = c.dk.DangThanhChon;
    const VaiBo b = k == kVaiBo ? tinhVaiBo(d, v, n.xs, n.xe, y) : VaiBo{};
    ThongSoThanhThep in;
    in.SH = std::to_string(c.dk.spnSHT);
    in.ST = std::to_string(c.dk.spnSTT);
    in.VT = std::to_string(c.dk.spnVTT);
    in.Lop = std::to_string(c.dk.spnLopThep);
    in.DK = c.dk.cmbDuongKinh;
    in.shape = std::to_string(k);
    in.leftText = c.dk.txtCDNT;
    in.rightText = c.dk.txtCDNP;
    in.startSpan = std::to_string(v.iD + 1);
    // The record keeps the distance of the anchored end, not the typed one: distance 0 with a pull
    // of 125 is stored as -125, and at the far end the pull is added.
    in.startDistance = formatNumber(v.KCD - n.E);
    in.endSpan = std::to_string(v.iC + 1);
    in.endDistance = formatNumber(v.KCC + n.J);
    in.steelKind = c.dk.cmbLoaiThep == 0 ? "T" : "G";
    in.xA0 = b.xA0;
    in.xA = b.xA;
    in.xB = b.xB;
    in.xB1 = b.xB1;
    // Other shapes store 0, so no angle of an earlier bent-up shape stays in the record.
    in.bendAngle = k == kVaiBo ? v.goc : 0;
    // The record first: when it cannot be written, the shape stays as it was.
    std::string loi;
    if (!LuuThanhThep(c.VDVe, !moi, d, c.IDDamVe, line, in, loi)) {
        if (!loi.empty()) ThongBao(loi);
        return false;
    }
    VeNeoThep(c.VDVe, line, k, n.xs, n.xe, b.xA0, b.xA, b.xB, b.xB1, y, b.Ytop, v.CDNT, v.CDNP);
    if (const std::optional<GiaTriThanhThep> g = HienThongSoThep(c.VDVe, line, d)) apDungGiaTri(c.dk, *g);
    danhDauThep(c.VDVe, line);
    return true;
}

// The span and distance of an abscissa of the beam; `cuoi` puts a point on a support into the span before it.
void viTriTrenDam(const Kdamlt& d, double x, bool cuoi, int& nhip, double& kc) {
    // With spans of 5000 and 6000, x = 5000 is span 1 at distance 0 for a bar's start, but span 0
    // at distance 5000 for its end. Points before the beam fall to span 0 at 0, points beyond it
    // to the end of the last span.
    nhip = 0;
    kc = 0;
    if (x <= 0) return;
    double dau = 0;
    for (int j = 0; j < soNhip(d); ++j) {
        const double ket = dau + chieuDai(d, j);
        if (cuoi ? x <= ket : x < ket) {
            nhip = j;
            kc = x - dau;
            return;
        }
        dau = ket;
    }
    nhip = soNhip(d) - 1;
    kc = chieuDai(d, nhip);
}

// Layer of a row of the editor's row table: rows 0 to 5 top, 7 to 11 bottom, 6 side bars (0); -1 none.
int lopCuaHang(int row) {
    // Two neighbouring rows share a layer, except the side-bar row 6 and row 11, which is alone in
    // bottom layer 3. A bar moved from row 0 to row 1 therefore stays in layer 1.
    static constexpr int kLop[kSoHang] = {1, 1, 2, 2, 3, 3, 0, 1, 1, 2, 2, 3};
    return row >= 0 && row < kSoHang ? kLop[row] : -1;
}

// Gives -1 for a level between rows; DichThep then keeps the bar's label and layer unchanged.
int hangTaiMuc(const KCaoDoHopLy& cd, double y) {
    for (int r = 0; r < static_cast<int>(cd.Y.size()) && r < kSoHang; ++r)
        if (std::fabs(y - cd.Y[static_cast<size_t>(r)]) <= kSaiSoHang) return r;
    return -1;
}

} // namespace

// Null when IDDamVe lies outside the beam list, which callers must test. The pointer refers to the
// list's own record, so edits through it change the beam.
Kdamlt* BoiCanhSuaThep::dam() const {
    return IDDamVe >= 0 && IDDamVe < static_cast<int>(Damlt.size()) ? &Damlt[static_cast<size_t>(IDDamVe)] : nullptr;
}

void SetHienThiViTriThep(cad::Document& VDMC, const LuoiThepMC& mc, DieuKhienThep& dk) {
    // Circles move between these two layers, so both names must be recognised or a circle shown
    // earlier would not be found again.
    auto laVong = [](const cad::Entity& e) {
        return e.kind() == cad::EntityKind::Circle && (cad::sameName(e.layer, "VoThepAn") || cad::sameName(e.layer, "VoThep"));
    };
    std::vector<cad::Entity*> vong;
    for (int i = 0; i < VDMC.count(); ++i)
        if (laVong(VDMC.item(i))) vong.push_back(&VDMC.item(i));
    // Every circle goes back to the hidden layer first, so the position shown for the previous bar
    // does not remain.
    for (cad::Entity* e : vong) VDMC.setLayer(*e, "VoThepAn");
    // Just the first marked point counts, even when several carry the mark, as can happen for side
    // bars.
    const auto p = std::find_if(mc.ThepMC.begin(), mc.ThepMC.end(), [](const TThepMC& t) { return t.HienThi; });
    if (p == mc.ThepMC.end()) return;
    // XData numbers are compared as reals with a tolerance of 0.001; a circle without the named
    // item never matches.
    auto bang = [](const cad::Entity& e, const char* name, int v) {
        const cad::XDataItem* x = e.xdata.find(name);
        return x != nullptr && std::fabs(x->asReal() - v) <= 0.001;
    };
    for (cad::Entity* e : vong)
        if (bang(*e, "Vi tri lop", p->ViTriLop) && bang(*e, "Lop thep", p->LopThep) &&
            bang(*e, "Vi tri thanh", p->ViTriThanh))
            VDMC.setLayer(*e, "VoThep");
    // The controls follow the point shown; with none marked they keep their values.
    dk.spnLopThep = p->LopThep;
    dk.spnVTT = p->ViTriThanh;
}

KetQuaClick VDVeLeftMouseButtonDown(BoiCanhSuaThep& c, double x, double y, const BoChonHinh& pick) {
    TrangThaiChonThep& chon = c.chon;
    // While a new bar's points are being entered, a click picks nothing: it snaps and leaves the
    // snapped X in XDiemBat, from which BtnNhapMoiClick takes the bar's end.
    if (chon.CheDoNhapDiem) {
        double X = x, Y = y;
        BatDiemLuoiThep(c.VDVe, c.bat, X, Y, true);
        chon.XDiemBat = X;
        return KetQuaClick::DiemNhap;
    }
    if (chon.DangChayLenh) return KetQuaClick::BoQua;
    // Holds BtnUpdateClick back while this handler fills the controls, so a half-filled set of
    // values cannot be written to a record.
    chon.DangXuLyClick = true;
    XoaDanhDauChon(c.VDVe);
    // The old pick is dropped before the search, so a click on empty space deselects the bar.
    chon.ThepDangChon = cad::kNoHandle;

    // Only bars, dimensions and required-area texts can be picked; no layer is switched for it. The provided
    // areas' texts stand right beside the required ones and are no target, so they are passed over.
    const cad::Handle h = pick([](const cad::Entity& e) {
        if (!(cad::sameName(e.layer, "Steel") || cad::sameName(e.layer, "Dim"))) return true;
        return e.kind() == cad::EntityKind::Text && e.xdata.empty();
    });
    KetQuaClick kq = KetQuaClick::KhongGi;
    Kdamlt* d = c.dam();
    const cad::Entity* e = c.VDVe.find(h);
    double yThep = 0;
    if (e != nullptr && d != nullptr) {
        if (e->kind() == cad::EntityKind::Polyline && !e->xdata.empty()) {
            // The first XData item of a shape polyline holds its main line's handle; the bar is
            // picked through that line, which is itself hidden.
            const cad::Handle line = DocHandle(e->xdata.item(0).asString());
            const cad::Entity* m = c.VDVe.find(line);
            // A main line off "Steel", or one whose label names no record, gives nothing to act on.
            if (m != nullptr && m->kind() == cad::EntityKind::Line && cad::sameName(m->layer, "Steel")) {
                if (const std::optional<GiaTriThanhThep> g = HienThongSoThep(c.VDVe, line, *d)) {
                    chon.ThepDangChon = line;
                    yThep = m->as<cad::LineData>()->start.y;
                    danhDauThep(c.VDVe, line);
                    apDungGiaTri(c.dk, *g);
                }
            }
        } else if (e->kind() == cad::EntityKind::Dimension) {
            chon.DimThepDaiChon = h;
            if (ChiSoThepDai(c.VDVe, h, *d) >= 0) kq = KetQuaClick::MoThepDai;
        } else if (e->kind() == cad::EntityKind::Text && e->xdata.count() == 1) {
            static const char* const kTen[6] = {"DT thep tren 1", "DT thep tren 2", "DT thep tren 3",
                                                "DT thep duoi 1", "DT thep duoi 2", "DT thep duoi 3"};
            // The first three names are the top areas of the three sections and the last three the
            // bottom ones; the item's value is the span. A span the beam does not have opens
            // nothing.
            for (int k = 0; k < 6; ++k) {
                const cad::XDataItem* x = e->xdata.find(kTen[k]);
                if (x == nullptr) continue;
                if (coNhip(*d, x->asInt())) {
                    chon.TextDTChon = h;
                    chon.MatCatDTChon = k;
                    chon.NhipDTChon = x->asInt();
                    kq = KetQuaClick::MoDienTich;
                }
                break;
            }
        }
    }
    // The order matters: apDungGiaTri has filled the controls by now, dieuKhienKhiChonThep reads
    // the shape from them and viTriMCThep the layer and position.
    if (chon.ThepDangChon != cad::kNoHandle) {
        dieuKhienKhiChonThep(c.dk, yThep);
        viTriMCThep(c, yThep);
    } else {
        dieuKhienKhiKhongChon(c);
    }
    chon.DangXuLyClick = false;
    return kq;
}

void VeLaiDamNhapThep(BoiCanhSuaThep& c, KichThuocPixel pixel, const std::vector<TNhomDam>& nhom,
                      const std::string& tenNhomChon) {
    Kdamlt* d = c.dam();
    // Erasing the drawing makes the picked handle meaningless, so the pick is dropped even when
    // there is no beam to draw.
    c.chon.ThepDangChon = cad::kNoHandle;
    c.VDVe.eraseAll();
    if (d == nullptr) return;
    KCaoDoHopLy cd;
    VeDamNhapThep(c.VDVe, c.tt, *d, 7, 0, 0, 5, cd, pixel, nhom, tenNhomChon);
    // The new row levels must be stored before the bars are drawn, which takes them from here.
    c.tt.CaoDoHopLy = cd;
    VeToanBoThepDam(c.VDVe, c.tt.CaoDoHopLy, *d, c.IDDamVe);
    DocDienTichThep(c.VDVe, c.tt, *d);
}

// Proposes the hook lengths from the diameter, layer, span depths and supports. The length fields
// are written at the very end, so a refusal leaves them as they were.
bool DienChieuDaiNeo(BoiCanhSuaThep& c) {
    const Kdamlt* d = c.dam();
    int dia = 0;
    if (d == nullptr || !soNguyen(c.dk.cmbDuongKinh, dia)) return false;
    const int iD = c.dk.cmbTTNDau, iC = c.dk.cmbTTNCuoi;
    if (!coNhip(*d, iD) || !coNhip(*d, iC)) return false;
    const int lop = c.dk.spnLopThep;
    const double a = d->LopBVDam;
    // Into the column below when the beam kind and the support's form allow it.
    auto vaoCot = [&](const Kgoi& S) {
        if (d->kd != 0 || S.bgd <= 0) return false;
        if (S.DinhDangGoi == 0 || S.DinhDangGoi == 2) return true;
        return S.DinhDangGoi == 1 && 30.0 * dia < S.cgd;
    };
    // With depth 500, cover 25, layer 1 and diameter 20, the hook into the column is 500 - 25 +
    // 600 = 1075; otherwise it stays inside the beam with 500 - 25 - 25 = 450.
    auto chan = [&](double h, const Kgoi& S) { return vaoCot(S) ? h - lop * a + 30.0 * dia : h - lop * a - a; };
    double kc = 0;
    double h = cao(*d, iD);
    // A bar starting exactly on a support shared with a deeper span takes that span's depth; the
    // end is treated alike with the span after it.
    if (soThuc(c.dk.txtKCD, kc) && kc == 0 && iD > 0 && cao(*d, iD - 1) > h) h = cao(*d, iD - 1);
    double trai = chan(h, goi(*d, iD));
    h = cao(*d, iC);
    if (soThuc(c.dk.txtKCC, kc) && kc == chieuDai(*d, iC) && iC + 1 < soNhip(*d) && cao(*d, iC + 1) > h)
        h = cao(*d, iC + 1);
    double phai = chan(h, goi(*d, iC + 1));
    // A picked bottom bar gets 15 diameters at both ends instead, 300 for a diameter of 20. This
    // depends on ThepDangChon, so a new bar has to be made the pick before this function runs.
    if (const cad::LineData* l = duongChinh(c.VDVe, c.chon.ThepDangChon); l != nullptr && l->start.y < 0)
        trai = phai = 15.0 * dia;
    c.dk.txtCDNT = formatNumber(trai);
    c.dk.txtCDNP = formatNumber(phai);
    return true;
}

void btnKUClick(DieuKhienThep& dk) {
    dk.DangThanhChon = kThang;
    batTat(dk, {"LblCDNT", "LblCDNP", "lblGNVB", "txtCDNT", "txtCDNP", "txtGNVB"}, false);
    // The lengths become "0" rather than empty because docGiaTri reads them for every shape when a
    // bar is updated.
    dk.txtCDNT = "0";
    dk.txtCDNP = "0";
}

// Choosing a hook shape replaces typed lengths with the proposed ones, unless the diameter or a
// span cannot be used.
void btnUonClick(BoiCanhSuaThep& c, int dang) {
    c.dk.DangThanhChon = dang;
    batTat(c.dk, {"LblCDNT", "LblCDNP", "txtCDNT", "txtCDNP"}, true);
    batTat(c.dk, {"lblGNVB", "txtGNVB"}, false);
    c.dk.LblCDNT = "Chiều dài neo trái";
    c.dk.LblCDNP = "Chiều dài neo phải";
    DienChieuDaiNeo(c);
}

void btnVBClick(DieuKhienThep& dk) {
    dk.DangThanhChon = kVaiBo;
    batTat(dk, {"LblCDNT", "LblCDNP", "lblGNVB", "txtCDNT", "txtCDNP", "txtGNVB"}, true);
    dk.LblCDNT = "Đoạn kéo dài trái";
    dk.LblCDNP = "Đoạn kéo dài phài";
    int dia = 0;
    // The extensions start at 30 diameters, 480 for a bar of 16; an unreadable diameter leaves the
    // old texts.
    if (soNguyen(dk.cmbDuongKinh, dia)) {
        dk.txtCDNT = formatNumber(30.0 * dia);
        dk.txtCDNP = formatNumber(30.0 * dia);
    }
    dk.txtGNVB = "45";
}

bool BtnNhapMoiClick(BoiCanhSuaThep& c, cad::PointInput& input) {
    TrangThaiChonThep& chon = c.chon;
    Kdamlt* d = c.dam();
    // Two rows are the least needed, because the row spacing is taken from the first two levels.
    if (chon.DangChayLenh || d == nullptr || c.tt.CaoDoHopLy.Y.size() < 2) return false;
    // The diameter and a bend angle are checked before the points are asked for.
    GiaTriNhap v;
    if (!docGiaTri(c, *d, v, false)) return false;

    chon.DangChayLenh = true;
    c.dk.ConTro = 10;
    c.bat.DangBatDiemLuoi = true;
    // From here until ketThuc, mouse clicks deliver points instead of picking bars.
    chon.CheDoNhapDiem = true;
    // Must run on a cancelled first point as well as after the second, or later clicks would still
    // be taken as points and other commands refused.
    auto ketThuc = [&] {
        chon.DangChayLenh = false;
        chon.CheDoNhapDiem = false;
        // Snapping is switched off before the last call below, which then removes the marker
        // instead of placing one.
        c.bat.DangBatDiemLuoi = false;
        c.dk.ConTro = 0;
        double x = 0, y = 0;
        BatDiemLuoiThep(c.VDVe, c.bat, x, y, true); // takes the marker away
    };
    const std::optional<cad::Point3> p1 = input.getPoint("Chọn điểm đầu thanh thép");
    if (!p1) {
        ketThuc();
        return false;
    }
    double x1 = p1->x, y1 = p1->y;
    BatDiemLuoiThep(c.VDVe, c.bat, x1, y1, true);
    const std::optional<cad::Point3> p2 = input.getSecondPoint({x1, y1, 0}, "Chọn điểm cuối thanh thép");
    ketThuc();
    if (!p2) return false;
    // The length is the distance between the snapped points, and the bar always runs to the right
    // of the first: from 4000, a second point at 1000 gives an end at 7000.
    double x2 = x1 + std::fabs(chon.XDiemBat - x1);

    // The row within half a row spacing of the first point; a bar starts before the last support, has a
    // length and ends at the latest at the end of the last span.
    const std::vector<double>& Y = c.tt.CaoDoHopLy.Y;
    // With rows 50 apart a point up to 25 from a row belongs to it; on the exact middle the lower
    // row index wins.
    const double nuaHang = std::fabs(Y[1] - Y[0]) / 2;
    int hang = -1;
    for (int k = 0; k < static_cast<int>(Y.size()) && k < kSoHang; ++k)
        if (std::fabs(y1 - Y[static_cast<size_t>(k)]) <= nuaHang) {
            hang = k;
            break;
        }
    const double L = tongChieuDai(*d);
    // The ends are clipped to the beam before the test, so a bar drawn past either end is
    // shortened rather than refused.
    x1 = std::max(x1, 0.0);
    x2 = std::min(x2, L);
    if (hang < 0 || x1 >= L || x2 <= x1) return false;
    const double yHang = Y[static_cast<size_t>(hang)];
    const int lop = lopCuaHang(hang);
    c.dk.spnLopThep = lop;
    // A side bar is made straight before the shape is read for anchoring and for the record.
    if (lop == 0) btnKUClick(c.dk);

    XoaDanhDauChon(c.VDVe);
    const int SHTruoc = c.dk.spnSHT;
    c.dk.spnSHT += 1;
    cad::Entity& line = c.VDVe.addLine({x1, yHang, 0}, {x2, yHang, 0});
    c.VDVe.setLayer(line, "Steel");
    line.displayState = cad::DisplayState::Hidden;
    const cad::Handle h = line.handle;
    // The line becomes the pick now because DienChieuDaiNeo finds out from it whether the bar is a
    // bottom one.
    chon.ThepDangChon = h;

    viTriTrenDam(*d, x1, false, v.iD, v.KCD);
    viTriTrenDam(*d, x2, true, v.iC, v.KCC);
    // The controls are set before DienChieuDaiNeo, which reads spans and distances from them; the
    // lengths it proposes are then read back into `v`.
    c.dk.cmbTTNDau = v.iD;
    c.dk.txtKCD = formatNumber(v.KCD);
    c.dk.cmbTTNCuoi = v.iC;
    c.dk.txtKCC = formatNumber(v.KCC);
    DienChieuDaiNeo(c);
    soThuc(c.dk.txtCDNT, v.CDNT);
    soThuc(c.dk.txtCDNP, v.CDNP);
    if (!veVaLuu(c, *d, h, v, true)) {
        // When the record is refused, the line, its polylines, the pick and the bar number are
        // taken back, so no figure remains without a record.
        xoaHinh(c.VDVe, [&](const cad::Entity& e) { return e.handle == h || laHinhCuaThep(e, ChuoiHandle(h)); });
        chon.ThepDangChon = cad::kNoHandle;
        c.dk.spnSHT = SHTruoc;
        return false;
    }
    dieuKhienKhiChonThep(c.dk, yHang);
    batTat(c.dk, {"Label8", "Label9"}, true);
    viTriMCThep(c, yHang);
    DocDienTichThep(c.VDVe, c.tt, *d);
    return true;
}

bool BtnUpdateClick(BoiCanhSuaThep& c) {
    if (c.chon.DangXuLyClick || !thepChonHopLe(c)) return false;
    Kdamlt& d = *c.dam();
    GiaTriNhap v;
    if (!docGiaTri(c, d, v, true)) return false;
    // Distances may be negative, since anchored starts are stored that way, but not beyond twice
    // the span: 5000 allows -10000 to 10000. The refusal moves the focus without a message.
    if (std::fabs(v.KCD) > 2 * chieuDai(d, v.iD)) {
        c.dk.TieuDiem = "txtKCD";
        return false;
    }
    if (std::fabs(v.KCC) > 2 * chieuDai(d, v.iC)) {
        c.dk.TieuDiem = "txtKCC";
        return false;
    }
    const cad::Handle line = c.chon.ThepDangChon;
    cad::LineData* l = duongChinh(c.VDVe, line);
    // The old ends are kept because the line is moved before the record is written; a refused
    // record puts them back.
    const cad::Point3 dau = l->start, cuoi = l->end;
    const double a = dauNhip(d, v.iD) + v.KCD, b = dauNhip(d, v.iC) + v.KCC;
    // The smaller abscissa goes first, so distances entered in reverse still give a line running
    // left to right.
    DoiDauThanhThep(c.VDVe, line, std::min(a, b), std::max(a, b));
    if (!veVaLuu(c, d, line, v, false)) {
        l->start = dau;
        l->end = cuoi;
        return false;
    }
    DocDienTichThep(c.VDVe, c.tt, d);
    return true;
}

bool DichThep(BoiCanhSuaThep& c, bool len) {
    const std::optional<NhanThep> n = thepChonHopLe(c);
    const std::vector<double>& Y = c.tt.CaoDoHopLy.Y;
    // Side bars have a single row and cannot shift. All twelve levels are required because the
    // limits below index rows up to 10 and the label uses row 11.
    if (!n || n->kind == "THEPCT" || Y.size() < static_cast<size_t>(kSoHang)) return false;
    Kdamlt& d = *c.dam();
    const cad::Handle line = c.chon.ThepDangChon;
    cad::LineData* l = duongChinh(c.VDVe, line);
    double y = l->start.y;
    // The list is the one of the bar's side; its label must name a record of it.
    const bool tren = y >= 0;
    if ((tren ? n->kind != "THEPTREN" : n->kind != "THEPDUOI")) return false;
    const double s = Y[1] - Y[0];
    // Row 5 is the highest top row, so a top bar there refuses to move up.
    if (tren && len && !(y < Y[5])) return false;
    GiaTriNhap v;
    if (!docGiaTri(c, d, v, true)) return false;

    // Both ends move by the same amount to keep the bar level, and `y` is refreshed because the
    // row lookup and the redrawing use it.
    auto dich = [&](double dy) {
        l->start.y += dy;
        l->end.y += dy;
        y = l->start.y;
    };
    // The layer is kept in the label, the record and the control; the three change together while
    // the list index stays. Moving from row 1 to row 2 turns layer 1 into 2.
    auto ganNhan = [&](bool thepTren, int hang) {
        const int lop = lopCuaHang(hang);
        c.VDVe.find(line)->label = std::to_string(c.IDDamVe) + (thepTren ? "-THEPTREN-" : "-THEPDUOI-") +
                                   std::to_string(lop) + "-" + std::to_string(n->index);
        (thepTren ? d.ThepTren : d.ThepDuoi)[static_cast<size_t>(n->index)].Lop = lop;
        c.dk.spnLopThep = lop;
    };
    if (y >= 0) {
        if (len) dich(s);
        else if (y > Y[0]) dich(-s);
        const int hang = hangTaiMuc(c.tt.CaoDoHopLy, y);
        if (hang >= 0 && hang <= 5) ganNhan(true, hang);
    }
    if (y <= 0) {
        // Bottom rows run downwards from 7 to 11: a bar rises while it is below row 7 and sinks
        // from row 10 or higher, which ends at row 11.
        if (len ? y < Y[7] : y >= Y[10]) dich(len ? s : -s);
        const int hang = hangTaiMuc(c.tt.CaoDoHopLy, y);
        if (hang >= 7 && hang <= 11) ganNhan(false, hang);
    }

    // The shape from the controls, its ends pulled into the supports without the cover.
    double xs = dauNhip(d, v.iD) + v.KCD;
    if (v.KCD == 0 && c.dk.chkTDTN) xs -= tamVaoGoiDau(goi(d, v.iD));
    double xe = dauNhip(d, v.iC) + v.KCC;
    if (v.KCC == chieuDai(d, v.iC) && c.dk.chkTDTN) xe += tamVaoGoiCuoi(goi(d, v.iC + 1));
    const int k = c.dk.DangThanhChon;
    // The bends are computed again because their top level follows the bar's new level.
    const VaiBo b = k == kVaiBo ? tinhVaiBo(d, v, xs, xe, y) : VaiBo{};
    VeNeoThep(c.VDVe, line, k, xs, xe, b.xA0, b.xA, b.xB, b.xB1, y, b.Ytop, v.CDNT, v.CDNP);
    danhDauThep(c.VDVe, line);

    dieuKhienKhiChonThep(c.dk, y);
    // The section points are chosen again, as the shift may have changed the layer.
    viTriMCThep(c, y);
    DocDienTichThep(c.VDVe, c.tt, d);
    return true;
}

bool BtnXoaClick(BoiCanhSuaThep& c) {
    if (c.chon.DangChayLenh) return false;
    bool daXoa = false;
    const cad::Handle line = c.chon.ThepDangChon;
    if (const cad::Entity* m = c.VDVe.find(line); m != nullptr && m->as<cad::LineData>() != nullptr) {
        // Label and handle text are taken before the line is erased, since the entity is gone
        // afterwards.
        const std::optional<NhanThep> n = docNhan(m->label);
        const std::string key = ChuoiHandle(line);
        c.VDVe.erase(line);
        xoaHinh(c.VDVe, [&](const cad::Entity& e) { return laHinhCuaThep(e, key); });
        // The beam comes from the label; a label that names no beam or record still loses its
        // figures, but the result is then false.
        if (n && n->beam >= 0 && n->beam < static_cast<int>(c.Damlt.size())) {
            Kdamlt& d = c.Damlt[static_cast<size_t>(n->beam)];
            std::vector<KThepDC>& list = danhSach(d, n->kind);
            if (n->index < static_cast<int>(list.size())) {
                // Later records move down by one: deleting index 1 of four turns 2 and 3 into 1
                // and 2, which makes the labels already drawn out of date.
                list.erase(list.begin() + n->index);
                dongBoSoLuong(d);
                daXoa = true;
            }
            // The drawn beam's bars again, so that every label names its record.
            if (daXoa && n->beam == c.IDDamVe) {
                xoaHinh(c.VDVe, laHinhThep);
                VeToanBoThepDam(c.VDVe, c.tt.CaoDoHopLy, d, c.IDDamVe);
            }
        }
    }
    // Runs whether or not a record was removed, so the pick never keeps the handle of an erased
    // line.
    c.chon.ThepDangChon = cad::kNoHandle;
    XoaDanhDauChon(c.VDVe);
    dieuKhienKhiKhongChon(c);
    if (const Kdamlt* d = c.dam()) DocDienTichThep(c.VDVe, c.tt, *d);
    return daXoa;
}

bool tbXoaToanBoThepClick(BoiCanhSuaThep& c) {
    Kdamlt* d = c.dam();
    if (c.Damlt.empty() || d == nullptr) return false;
    // Handles are gathered first and erased afterwards, because erasing inside the loop would
    // change the indexes being walked.
    std::vector<cad::Handle> xoa;
    for (int i = 0; i < c.VDVe.count(); ++i) {
        const cad::Entity& e = c.VDVe.item(i);
        if (e.kind() == cad::EntityKind::Polyline && cad::sameName(e.layer, "Steel")) {
            xoa.push_back(e.handle);
            // The main line is also reached through its polyline, so it goes even when its label
            // cannot be read.
            if (!e.xdata.empty()) xoa.push_back(DocHandle(e.xdata.item(0).asString()));
        } else if (laHinhThep(e) || laDimThepDai(e)) {
            xoa.push_back(e.handle);
        }
    }
    for (cad::Handle h : xoa) c.VDVe.erase(h);
    d->ThepDuoi.clear();
    d->ThepTren.clear();
    d->ThepCT.clear();
    d->ThDai.clear();
    // Brings the four stored counts to 0 together with the emptied lists, before the beam is drawn
    // again.
    dongBoSoLuong(*d);
    VeToanBoThepDam(c.VDVe, c.tt.CaoDoHopLy, *d, c.IDDamVe);
    c.chon.ThepDangChon = cad::kNoHandle;
    XoaDanhDauChon(c.VDVe);
    dieuKhienKhiKhongChon(c);
    DocDienTichThep(c.VDVe, c.tt, *d);
    return true;
}

} // namespace kp::reinforcement
