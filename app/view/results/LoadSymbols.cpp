// Load and reaction symbols: shaft, heads, projection, layers, tags and the value text.

#include "app/view/results/LoadSymbols.h"

#include "app/view/results/MemberLoadMerge.h"
#include "platform/cad/model/Document.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kp {

namespace {

struct LopVaThe {
    const char* lopDuong;
    const char* lopChu;
    bool phanLuc; // reaction symbols: one tag name for lines and texts
};

double& toaDoKyHieu(KDiem& p, int truc) { return truc == 1 ? p.x : truc == 2 ? p.y : p.z; }
double toaDoKyHieu(const KDiem& p, int truc) { return truc == 1 ? p.x : truc == 2 ? p.y : p.z; }

// `lop`: the layer's name as the document spells it (Document::addLayer).
void gan(cad::Entity& e, const std::string& lop, const std::string& theTen, int ten, const std::string& theKieu,
         int kieu) {
    e.layer = lop;
    e.xdata.reserve(2);
    e.xdata.addInt32(theTen, ten);
    e.xdata.addInt32(theKieu, kieu);
}

void veKyHieu(cad::Document& doc, const KieuVeKyHieu& v, const LopVaThe& lt, const KDiem& P1, const KDiem& P2,
              int Kieu, int PhuongTai, int KieuPT, double luc, int kieutai, int ten, bool Ve3D, bool VeTai,
              bool VeGTTai) {
    const double p = 0.25 * v.HSmm;
    if (luc == 0) return;
    const double dx = P2.x - P1.x, dy = P2.y - P1.y, dz = P2.z - P1.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) == 0) return;
    const bool momen = Kieu == 1;
    const std::string theDuong = lt.phanLuc ? "PLNut" : (KieuPT == 0 ? "TaiNut" : "TaiThanh");
    const std::string theChu = lt.phanLuc ? "PLNut" : (momen ? "TaiThanh" : "TaiNut");
    const std::string theKieu = lt.phanLuc ? "KieuPLNut" : "KieuTai";
    // The lines' layer, found (or made) at the first line and kept for the others, as Document::setLayer
    // would find it each time.
    const std::string* lopDuong = nullptr;

    auto duong = [&](const KDiem& a, const KDiem& b) {
        cad::Entity* e;
        if (Ve3D) {
            e = &doc.addLine({a.x, a.y, a.z}, {b.x, b.y, b.z});
        } else {
            double u1, v1, u2, v2;
            chieuLenMatPhang(v.Plane, a, u1, v1);
            chieuLenMatPhang(v.Plane, b, u2, v2);
            e = &doc.addLine({u1, v1, 0}, {u2, v2, 0});
        }
        if (!lopDuong) lopDuong = &doc.addLayer(lt.lopDuong).name;
        gan(*e, *lopDuong, theDuong, ten, theKieu, kieutai);
    };
    // The wings of the heads: set back by p along the head axis against the sign, spread in the two other
    // axes together (p/4 for the first head, p/6 for the second head of a moment).
    auto dauMui = [&]() {
        const KDiem T = momen ? P1 : P2;
        const int a = PhuongTai;
        double s = luc >= 0 ? 1.0 : -1.0;
        if (kieutai == 133 && PhuongTai == 2 && !momen) s = P2.y >= P1.y ? 1.0 : -1.0;
        const int b = a == 1 ? 2 : 1;
        const int c = a == 3 ? 2 : 3;
        const double spreads[2] = {p / 4, p / 6};
        for (int h = 0; h < (momen ? 2 : 1); ++h) {
            const double spread = spreads[h];
            for (double k : {1.0, -1.0}) {
                KDiem w = T;
                toaDoKyHieu(w, a) = toaDoKyHieu(T, a) - s * p;
                toaDoKyHieu(w, b) = toaDoKyHieu(T, b) + k * spread;
                toaDoKyHieu(w, c) = toaDoKyHieu(T, c) + k * spread;
                duong(w, T);
            }
        }
    };

    if (Ve3D) {
        duong(P1, P2);
        if (PhuongTai >= 1 && PhuongTai <= 3) dauMui();
        return;
    }
    if (VeTai) {
        duong(P1, P2);
        if (PhuongTai < 1 || PhuongTai > 3) return;
        dauMui();
    }
    // Results (tonnes and metres) below 0.0001 are rounding left by the solution and get no text; a load is
    // shown whatever its size, in the project's units, where 0.0001 can be a load of consequence (0.1 T/m
    // in a T-mm project).
    if (VeGTTai && (!lt.phanLuc || std::fabs(luc) > 0.0001)) {
        doc.setActiveLayer(lt.lopChu);
        double u, w;
        chieuLenMatPhang(v.Plane, momen ? P2 : P1, u, w);
        cad::Entity& t =
            doc.addText(lt.phanLuc ? ChuoiGiaTriTai(luc) : ChuoiGiaTriTaiTrong(luc), {u, w, 0}, v.CaoChu * v.HSmm);
        gan(t, doc.addLayer(lt.lopChu).name, theChu, ten, theKieu, kieutai);
    }
}

} // namespace

namespace {

// `luc` with `decimals` decimals, read back, without sign and without trailing zeros; written back in
// general form with 15 digits, or with `coDinh` the shortest fixed form, which never takes an exponent.
std::string docLai(double luc, int decimals, bool coDinh) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, luc, std::chars_format::fixed, decimals);
    double v = 0;
    std::from_chars(buf, r.ptr, v);
    v = std::fabs(v);
    if (v == 0) v = 0; // no "-0"
    r = coDinh ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
               : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

} // namespace

std::string ChuoiGiaTriTai(double luc) { return docLai(luc, 2, false); }

std::string ChuoiGiaTriTaiTrong(double luc) {
    // Two decimals, or as many as three significant digits need (at most 12).
    int decimals = 2;
    if (std::fabs(luc) > 0 && std::fabs(luc) < 1)
        decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(std::fabs(luc)))), 2, 12);
    return docLai(luc, decimals, true);
}

void DrawLoad(cad::Document& CV, const KieuVeKyHieu& v, const KDiem& P3d1, const KDiem& P3d2, int Kieu,
              int PhuongTai, int KieuPT, double luc, int kieutai, int XIDPhanTu, bool Ve3D, bool VeTai, bool VeGTTai) {
    veKyHieu(CV, v, {"1THT", "1TEXT", false}, P3d1, P3d2, Kieu, PhuongTai, KieuPT, luc, kieutai, XIDPhanTu, Ve3D,
             VeTai, VeGTTai);
}

void DrawForce(cad::Document& CV, const KieuVeKyHieu& v, const KDiem& P3d1, const KDiem& P3d2, int Kieu,
               int PhuongTai, int KieuPT, double luc, int kieutai, int XIDPhanTu, bool Ve3D, bool VeTai,
               bool VeGTTai) {
    veKyHieu(CV, v, {"1NOILUC", "1TEXTNOILUC", true}, P3d1, P3d2, Kieu, PhuongTai, KieuPT, luc, kieutai, XIDPhanTu,
             Ve3D, VeTai, VeGTTai);
}

} // namespace kp
