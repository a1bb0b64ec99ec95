#include "drawing/services/TenDamMatBang.h"

#include "drawing/services/BeamRecognition.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/ChoNhanMatBang.h"
#include "drawing/services/DuongBaoDam.h"
#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

bool taiNut(const KToaDoDiem& P, const KNutGiaoTruc& n) {
    return std::fabs(P.X - n.X) < 0.001 && std::fabs(P.Y - n.Y) < 0.001;
}

// The label of placement D along its beam, turned to read along it, as near as it can stand to distance p
// from the placement's end (Xd, Yd): on the side the beam's axis offset puts it (the far side of its
// face), else on the other side, else slid along the beam by half text heights, wherever it keeps clear
// of what the plan shows (`o`: the grid and its dimensions, the beams, the columns and their names, the
// labels before it). It stands a quarter of its height off the beam's face, so that it reads as the beam's
// own and touches no line. The label placed joins `o`.
cad::Entity& ghiTen(const LibraryState& state, cad::Document& doc, const Kdamlt& dam, const TTDuLieuVeDamLt& D,
                    double p, VatCanGhiChu& o) {
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    const double goc = TinhGocXoay(D.Xd, D.Yd, D.Xc, D.Yc);
    const double rong = dam.Nhip.empty() ? 0 : dam.Nhip[0].LoaiTietDien.Rong;
    const double lech = dam.Nhip.empty() ? 0 : rong / 2 + dam.Nhip[0].LoaiTietDien.LechTKT;
    cad::TextData mau;
    mau.text = D.TenDam;
    mau.height = h;
    mau.style = "DTHoa";
    mau.hAlign = cad::TextHAlign::Center;
    const cad::TextFrame f = cad::textFrame(mau, doc);
    const double tren = lech + f.descent + 0.25 * h;         // over the face the offset names
    const double duoi = lech - rong - f.ascent - 0.25 * h;   // under the other face
    const double L = std::hypot(D.Xd - D.Xc, D.Yd - D.Yc);
    const double c = std::cos(goc), s = std::sin(goc);
    const auto diem = [&](double q) {
        KToaDoDiem B;
        DiemLechTuCuoiDoan({D.Xc, D.Yc, 0}, {D.Xd, D.Yd, 0}, B, q, 0);
        return B;
    };
    // What the plan shows along the beam, seen turned by -goc about the placement's end: the label reads level
    // there.
    cad::Extents vung;
    vung.add({D.Xc, D.Yc, 0});
    vung.add({D.Xd, D.Yd, 0});
    const double xa = std::fabs(lech) + rong + 3 * h + f.width;
    vung.min.x -= xa;
    vung.min.y -= xa;
    vung.max.x += xa;
    vung.max.y += xa;
    const VatCanGhiChu quay = XoayVatCan(VatCanTrongVung(o, vung), D.Xd, D.Yd, goc);
    const auto hinh = [&](double q, double v) {
        const KToaDoDiem B = diem(q);
        const double dx = B.X - D.Xd, dy = B.Y - D.Yd;
        cad::TextData t = mau;
        t.position = {D.Xd + c * dx + s * dy, D.Yd - s * dx + c * dy + v, 0};
        HinhGhiChu g;
        g.chu.push_back(HopChu(doc, t));
        return g;
    };
    std::vector<std::pair<double, double>> moves = {{p, tren}, {p, duoi}};
    const double buoc = h / 2;
    const double lo = std::min(p, f.width / 2), hi = std::max(p, L - f.width / 2);
    for (int k = 1; p - k * buoc >= lo || p + k * buoc <= hi; ++k)
        for (const double q : {p - k * buoc, p + k * buoc})
            if (lo <= q && q <= hi)
                for (const double v : {tren, duoi}) moves.emplace_back(q, v);
    const auto [q, v] = ChonNuocDiGiua(quay, h, hinh, moves);

    const KToaDoDiem B = diem(q);
    cad::Entity& t = cLenhVe::AddText3D(doc, D.TenDam, B.X, B.Y + v, h);
    cad::rotateEntity(t, {B.X, B.Y, 0}, goc);
    placeFigure(doc, t, "TEXT", 2);
    cad::TextData& d = textOf(t);
    d.hAlign = cad::textHAlignFromCode(6); // only the second placement code is given
    d.style = "DTHoa";
    o.chu.push_back({doc.extentsOf(t), h});
    return t;
}

} // namespace

void XacDinhGoiDamPhu(KCacMatBangKetCau& plans) {
    for (KMatBangKetCau& mb : plans.MBKC) {
        const std::vector<KNhipDamSan>& spans = mb.CacNhipDam.CacNhipDamSan;
        for (KNutGiaoTruc& nut : mb.CacNutGiaoTruc.CacNutGiaoTruc) {
            for (KGoiAo& G : nut.MangGoiAo) {
                if (G.NguoiDungThayDoi) continue;
                bool coDoc = false, coCheo = false;
                double Bo = 0, Ho = 0, Bx = 0, Hx = 0;
                const auto ghi = [&](const KNhipDamSan& S, const KToaDoDiem& dauKia) {
                    if (BaDiemThangHang(G.DiemDau.X, G.DiemDau.Y, dauKia.X, dauKia.Y, G.DiemCuoi.X, G.DiemCuoi.Y)) {
                        Bo = S.TietDien.Rong;
                        Ho = S.TietDien.Cao;
                        coDoc = true;
                    } else {
                        Bx = S.TietDien.Rong;
                        Hx = S.TietDien.Cao;
                        coCheo = true;
                    }
                };
                for (const KNhipDamSan& S : spans) {
                    if (taiNut(S.DiemDau, nut)) ghi(S, S.DiemCuoi);
                    if (taiNut(S.DiemCuoi, nut)) ghi(S, S.DiemDau);
                }
                if (coDoc && coCheo && Bo >= Bx && Ho > Hx) G.DamPhu = true;
            }
        }
    }
}

void VeTenDamMBKC(LibraryState& state, cad::Document& doc, double CaoDo) {
    for (const char* tag : {"Thep am san", "Thep duong san", "Ten dam", "TK cau kien"}) eraseTagged(doc, {tag});
    XacDinhGoiDamPhu(state.CacMatBangKetCau);
    NhanDangDamLienTuc(state);
    VatCanGhiChu o = VatCanTrongBanVe(doc, 0);
    for (const Kdamlt& dam : state.DamLTVe) {
        for (const TTDuLieuVeDamLt& D : dam.DLVe) {
            if (D.CaoDo != CaoDo) continue;
            // The middle of the plan span that holds the beam's mid-length (the earlier one when the
            // mid-length falls on the end of a span).
            double L = 0;
            for (const double d : dam.doan) L += d;
            double p = 0;
            double s = 0;
            for (const double d : dam.doan) {
                if (s + d >= L / 2) {
                    p = s + d / 2;
                    break;
                }
                s += d;
            }
            cad::Entity& t = ghiTen(state, doc, dam, D, p, o);
            t.xdata.add("Ten dam", D.TenDam);
        }
    }
}

void VeTenDamMatBangMong(LibraryState& state, cad::Document& doc) {
    XacDinhGoiDamPhu(state.CacMatBangKetCau);
    NhanDangDamLienTuc(state);
    VatCanGhiChu o = VatCanTrongBanVe(doc, 0);
    for (const Kdamlt& dam : state.DamLTVe) {
        for (const TTDuLieuVeDamLt& D : dam.DLVe) {
            // The longest plan span; the middle one wins a tie when it is among the longest.
            const std::size_t n = dam.doan.size();
            double p = 0;
            if (n > 0) {
                std::size_t m = (n - 1) / 2;
                double dai = dam.doan[m];
                for (std::size_t j = 0; j < n; ++j) {
                    if (dam.doan[j] > dai) {
                        m = j;
                        dai = dam.doan[j];
                    }
                }
                for (std::size_t j = 0; j < m; ++j) p += dam.doan[j];
                p += dam.doan[m] / 2;
            }
            ghiTen(state, doc, dam, D, p, o);
        }
    }
}

} // namespace kp::drawing
