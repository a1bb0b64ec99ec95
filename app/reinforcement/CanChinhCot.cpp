/*
 * Writes the chosen column placement into the selected vertical members, one field per direction
 * of the section. The member's section is looked up once, and the result decides for both
 * directions whether the centred and second-face codes may be stored.
 */
#include "app/reinforcement/CanChinhCot.h"

namespace kp {

bool laMaCanChinh(double value) {
    return value == MaCanMepTruoc || value == MaDungTam || value == MaCanMepSau;
}

namespace {

// Writes one direction's choice into `field`; false when the member keeps its value.
bool ghi(double& field, KieuCanChinh kieu, double typed, bool coTietDien) {
    switch (kieu) {
    case KieuCanChinh::DungTam:
        if (!coTietDien) return false;
        field = MaDungTam;
        return true;
    case KieuCanChinh::MepTruoc:
        field = MaCanMepTruoc;
        return true;
    case KieuCanChinh::MepSau:
        if (!coTietDien) return false;
        field = MaCanMepSau;
        return true;
    case KieuCanChinh::NguoiDung:
        field = typed;
        return true;
    }
    return false;
}

} // namespace

int apDungCanChinhCot(Model& model, const CanChinhCot& c) {
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select || t.Parallel != 3) continue;
        const bool coTietDien = model.LayIDTietDien(t.TD) >= 0;
        const bool a = ghi(t.LechTKTB, c.b1, c.LechKT, coTietDien);
        const bool b = ghi(t.CanMatDam, c.h1, c.LechKT1, coTietDien);
        // A member counts once even when both directions were written, and not at all when both
        // kept their values.
        if (a || b) ++n;
    }
    return n;
}

} // namespace kp
