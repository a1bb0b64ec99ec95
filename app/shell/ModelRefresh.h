#pragma once
// The model refresh sequence: after a command has changed node coordinates, the storey structure or the
// members, the derived data (grid, extents, member directions and midpoints, axis names, member names,
// slab panels, counts) and both model views are brought up to date, and the project is marked modified.

namespace kp {

class TDoHoa;

enum class KieuLamMoi {
    DayDu,        // the whole sequence (nodes moved)
    ThemTang,     // a storey was inserted: slab panels redrawn, not rebuilt
    XoaTang,      // a storey was removed: an "XY" working plane beyond the top moves to the new top storey
    SaoChepThanh, // members were copied
};

void LamMoiMoHinh(TDoHoa& d, KieuLamMoi kieu);

} // namespace kp
