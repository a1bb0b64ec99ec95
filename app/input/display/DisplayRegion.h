#pragma once
// The display region of the model views: a box of X axes, Y axes and storeys read from the texts of the
// region dialog, and the display marks ("C" shown, "K" hidden) it gives the nodes, members and slabs.
// Kept apart from the dialog so that the region is computed and checked before anything changes.

#include "app/view/TDoHoaTypes.h"

#include <string>

namespace kp {

struct Model;

// What the region dialog holds: the four X and Y texts as typed (current length unit), the two storeys
// chosen (indices into MangTang) and the whole-grid box.
struct VungChonNhap {
    std::string MinX, MaxX, MinY, MaxY;
    int TangTren = 0;
    int TangDuoi = 0;
    bool ToanBoLuoiNhip = false;
};

// The first text that is empty, not a number (read as the number boxes read it: "1,5" is 1.5, NaN and inf
// are none) or beyond the largest distance either side of zero, in the order the dialog checks them.
enum class LoiVungChon { KhongLoi, MinX, MaxX, MinY, MaxY, Tang };

// The region: the extents in drawing units (a coordinate rounded to 3 decimals times HSmm) and the grid
// index ranges. With the whole grid, X and Y span the main axes as the view object's LimitKhongGian does.
struct VungChon {
    Limittype Limit;
    int LowX = 0, HiX = 0, LowY = 0, HiY = 0, LowZ = 0, HiZ = 0;
};

// Reads the region. The smaller of two X (Y) texts gives the minimum whichever field holds it; of the two
// storeys the lower gives Zmin and LowZ. LowX (LowY) is the first axis, in axis order, not below the
// minimum (0 when none) and HiX (HiY) the last axis not above the maximum (LowX when none). `out` is left
// as it was unless the result is KhongLoi; a storey index outside the storey list is an error (Tang).
LoiVungChon TinhVungChon(const Model& m, double HSmm, const VungChonNhap& nhap, VungChon& out);

// Marks every member "C" when both its end nodes lie in the box, else "K"; every slab "C" when its first
// corner's level lies between Zmin and Zmax and every corner lies within the X and Y limits, else "K";
// with `nut` also every node by its own position. Bounds are inclusive.
void DanhDauVungChon(Model& m, const Limittype& limit, double HSmm, bool nut);

} // namespace kp
