#include "drawing/services/TenDamMatBang.h"

#include "drawing/services/BeamRecognition.h"
#include "drawing/services/DuongBaoDam.h"
#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"
#include "platform/cad/model/EntityGeometry.h"

#include <cmath>
#include <cstddef>

namespace kp::drawing {

namespace {

bool taiNut(const KToaDoDiem& P, const KNutGiaoTruc& n) {
    return std::fabs(P.X - n.X) < 0.001 && std::fabs(P.Y - n.Y) < 0.001;
}

// The label of placement D at distance p along it from its start, rotated to read along the beam.
cad::Entity& ghiTen(const LibraryState& state, cad::Document& doc, const Kdamlt& dam, const TTDuLieuVeDamLt& D,
                    double p) {
    KToaDoDiem B;
    DiemLechTuCuoiDoan({D.Xc, D.Yc, 0}, {D.Xd, D.Yd, 0}, B, p, 0);
    const double lech = dam.Nhip.empty() ? 0 : dam.Nhip[0].LoaiTietDien.Rong / 2 + dam.Nhip[0].LoaiTietDien.LechTKT;
    cad::Entity& t = cLenhVe::AddText3D(doc, D.TenDam, B.X, B.Y + lech, state.CacMatBangKetCau.CaoChu_MBKC);
    cad::rotateEntity(t, {B.X, B.Y, 0}, TinhGocXoay(D.Xd, D.Yd, D.Xc, D.Yc));
    placeFigure(doc, t, "TEXT", 2);
    cad::TextData& d = textOf(t);
    d.hAlign = cad::textHAlignFromCode(6); // only the second placement code is given
    d.style = "DTHoa";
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
            cad::Entity& t = ghiTen(state, doc, dam, D, p);
            t.xdata.add("Ten dam", D.TenDam);
        }
    }
}

void VeTenDamMatBangMong(LibraryState& state, cad::Document& doc) {
    XacDinhGoiDamPhu(state.CacMatBangKetCau);
    NhanDangDamLienTuc(state);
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
            ghiTen(state, doc, dam, D, p);
        }
    }
}

} // namespace kp::drawing
