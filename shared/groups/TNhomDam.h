#pragma once
// A beam group: beams designed and drawn alike, listed by their parent-beam names.

#include <string>
#include <vector>

namespace kp {

struct TNhomDam {
    std::string Ten;                      // group name
    std::string TenCu;                    // name before a rename in the group dialogs; not stored
    std::string CaoDo;                    // level of the group as text (a basic group: z of its beam's start node)
    bool KieuNhom = false;                // true: built from several beams; false: basic group of one beam
    bool DaNhom = false;                  // basic group whose beam has been taken into another group
    bool HienThi = false;                 // shown in the lists and views
    bool ChonXuat = false;                // chosen for output in the schedule dialog; not stored
    std::vector<std::string> DanhSachDam; // the members' TenDamMe
    std::string DaiDien;                  // representative beam

    bool operator==(const TNhomDam&) const = default;
};

} // namespace kp
