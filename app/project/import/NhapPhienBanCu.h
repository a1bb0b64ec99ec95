#pragma once
// The project made from the older version's text data file, without a window: the reading, then what
// the older format lacks (the program's version, the default combination, the design code, the system
// libraries, the column design sections, the member directions and midpoints). The views, the axis grid
// from the nodes, the names and the slab panels follow in the main window once this succeeded.

#include "app/project/import/DocTepPhienBanCu.h"

#include <string>

namespace kp::qzd {

struct KetQuaNhap {
    bool ok = false;
    std::string loi;          // what stopped the import (the reader's message or the library step's)
    int soTaiBoQua = 0;       // member loads dropped for want of room among a member's 30 of a case
    int soCotKhongTietDien = 0; // columns whose section is in neither the list nor as a column twin
    std::string gopNutBoThanh;  // the nodes merged and the members not taken, named (ThongBaoGopNutBoThanh)
};

// The column design section of `tenTietDien`: its name followed by "TDCT".
inline std::string TenTietDienCot(const std::string& tenTietDien) { return tenTietDien + "TDCT"; }

// Directions by exact comparisons of the end nodes (1 along X, 2 along Y, 3 upright; otherwise the value
// kept), column twins (a copy of the section named TenTietDienCot, design type "COT1", appended once and
// taken by every column of that section) and midpoints; every member unselected. Returns the number of
// columns whose section exists under neither name (they keep their section name).
int GanHuongVaTietDienCot(Model& m);

// Reads the file `path` into `p` (a fresh ProjectTables) and completes it with the system database
// `heThongFile`: TepVesk is the file's path with ".tzk". On failure `p` must be dropped.
KetQuaNhap NhapTepPhienBanCu(const std::string& path, const std::string& heThongFile, ProjectTables& p,
                             const TienTrinh& tienTrinh = {});

} // namespace kp::qzd
