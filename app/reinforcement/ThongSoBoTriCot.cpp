/*
 * Turns the column arrangement dialog's values into design parameters and stores them in the stack
 * with the given name. The conversion fills a fresh record, which replaces the stack's old one as
 * a whole, so no parameter set there earlier survives.
 */
#include "app/reinforcement/ThongSoBoTriCot.h"

#include "shared/model/TenGiongNhau.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// A diameter in millimetres as stored (0 … 255).
std::uint8_t duongKinh(int dk) { return static_cast<std::uint8_t>(std::clamp(dk, 0, 255)); }

} // namespace

KThongSoTKCot thongSoBoTriCot(const TDLFormTuDongBoTriThepCot& d) {
    KThongSoTKCot t;
    t.TiLeThepP2 = d.TxtTileDTP2;
    t.HamLuongThep = d.TxtHamLuongMin;
    t.DKThepMax = duongKinh(d.CbDKMax);
    t.DKThepMin = duongKinh(d.CbDKMin);
    t.DKThepNguoiDungChon = duongKinh(d.CbDKNguoiChon);
    t.NguoiDungTuChonThep = d.ChkTuChonDK;
    t.DkThepDai = duongKinh(d.CbDKThepDai);
    t.DKThepCauTao = duongKinh(d.CbDKThepCT);
    t.HeSoTangThep = d.TxtHSTangCT;
    // Rounds to a whole number, halves away from zero, so 149.5 gives 150.
    t.UDai = static_cast<int>(std::lround(d.TxtKCThepDai));
    t.CCaoBtriThepCT = d.TxtChieuCaoBoTriTCT;
    t.ThepTangDan = d.ChkDientichgiamdan;
    return t;
}

bool ganThongSoBoTriCot(KDuLieuCot& DuLieuCot, const std::string& TenCot, const TDLFormTuDongBoTriThepCot& d) {
    // Entry 0 of the stacks is unused.
    for (size_t i = 1; i < DuLieuCot.mtcot.size(); ++i) {
        if (TenGiongNhau(DuLieuCot.mtcot[i].tencot, TenCot)) {
            DuLieuCot.mtcot[i].ThongSoThietKe = thongSoBoTriCot(d);
            return true;
        }
    }
    return false;
}

} // namespace kp
