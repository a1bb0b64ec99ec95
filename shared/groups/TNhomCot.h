#pragma once
// A column group: columns designed and drawn alike, listed by their parent-column names.

#include <string>
#include <vector>

namespace kp {

struct TNhomCot {
    std::string Ten;                      // group name
    std::string TenCu;                    // name before a rename in the group dialogs; not stored
    bool KieuNhom = false;                // true: built from several columns; false: basic group of one column
    bool DaNhom = false;                  // basic group whose column has been taken into another group
    bool HienThi = false;                 // shown in the lists and views
    bool ChonXuat = false;                // chosen for output; not stored
    std::vector<std::string> DanhSachCot; // the members' TenCotMe
    std::string DaiDien;                  // representative column

    bool operator==(const TNhomCot&) const = default;
};

} // namespace kp
