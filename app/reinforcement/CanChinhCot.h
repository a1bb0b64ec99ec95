#pragma once
// How the selected columns stand on the architectural axes through them, in the two directions of the
// section: centred, one face on the axis, the other face on the axis, or at a typed offset. The choice is
// stored in the column members as codes that share their fields with typed offsets (TGraphLine::LechTKTB
// across the width b1, TGraphLine::CanMatDam across the depth h1).

#include "shared/model/Model.h"

namespace kp {

// One direction's choice. In b1 MepTruoc is "Trùng mép trái cột" and MepSau "Trùng mép phải cột"; in h1
// they are "Trùng mép trên cột" and "Trùng mép dưới cột".
enum class KieuCanChinh { DungTam, MepTruoc, MepSau, NguoiDung };

// The stored codes of the choices other than a typed offset.
inline constexpr double MaCanMepTruoc = -1;
inline constexpr double MaDungTam = -2;
inline constexpr double MaCanMepSau = -3;

// True when `value` reads back as one of the codes (-1, -2 or -3): a typed offset must not be one of them.
bool laMaCanChinh(double value);

struct CanChinhCot {
    KieuCanChinh b1 = KieuCanChinh::DungTam;
    double LechKT = 0; // typed b1 offset, project length unit; used with NguoiDung
    KieuCanChinh h1 = KieuCanChinh::DungTam;
    double LechKT1 = 0; // typed h1 offset, project length unit; used with NguoiDung

    bool operator==(const CanChinhCot&) const = default;
};

// Writes `c` into every selected vertical member (Parallel 3) of `model`: "Đúng tâm" and the second-face
// choice only into a member whose section TD is one of the model's sections (letter case ignored); the
// first-face choice and a typed offset into every one. Returns the number of members written to.
int apDungCanChinhCot(Model& model, const CanChinhCot& c);

} // namespace kp
