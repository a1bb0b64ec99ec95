#pragma once
// A member section; foundation tie-beam sections are sections with GiangMong true.

#include <cstdint>
#include <string>

namespace kp {

struct TTietDien {
    bool GiangMong = false;        // foundation tie-beam section
    std::string TenTietDien;       // section name
    std::string TenTietDienCu;     // name when the sections dialog opened; readers set it to TenTietDien
    std::uint8_t LoaiTietDien = 0; // 0 rectangle ("Chữ nhật"), 1 circle ("Tròn")
    std::string LoaiVatLieu;       // material name (TVatLieu::TenVatLieu)
    std::string Kieuthietke;       // design-type name (TKieuThietKe::TenTK)
    double Chieurong = 0;          // width, project length unit
    double Chieucao = 0;           // height, project length unit
    double LechTKTb1 = 0;          // tie beam: offset b1 from the axis (project length unit)
    double LechTKTh1 = 0;          // not stored
    double CanMatDam = 0;          // not stored
    double GocXoay = 0;            // not stored
    std::uint8_t SoBac = 0;        // tie beam: number of steps, 0 to 3
    std::string Hbac;              // tie beam: step heights joined by "@"
    std::string BBac;              // tie beam: step widths joined by "@"
};

} // namespace kp
