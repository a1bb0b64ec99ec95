#pragma once
// A footing group: isolated footings or pile caps designed and drawn alike.

#include <string>
#include <vector>

namespace kp {

struct TNhomMongDon_Coc {
    std::string Ten;          // group name
    std::string TenCu;        // name before a rename; not stored
    bool NhomMongDon = false; // true: isolated footings; false: pile caps
    bool DaNhom = false;      // not stored; false after reading
    bool HienThi = false;
    std::vector<std::string> DanhSachMong; // names of the footings (TMangMongDon_Coc::TenMong)
    std::string DaiDien;                   // representative footing

    bool operator==(const TNhomMongDon_Coc&) const = default;
};

} // namespace kp
