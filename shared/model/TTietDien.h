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
    double Chieurong = 0;          // width, project length unit (a circle: see BeRongTietDien)
    double Chieucao = 0;           // height, project length unit; a circle's diameter
    double LechTKTb1 = 0;          // tie beam: offset b1 from the axis (project length unit)
    double LechTKTh1 = 0;          // not stored
    double CanMatDam = 0;          // not stored
    double GocXoay = 0;            // not stored
    std::uint8_t SoBac = 0;        // tie beam: number of steps, 0 to 3
    std::string Hbac;              // tie beam: step heights joined by "@"
    std::string BBac;              // tie beam: step widths joined by "@"

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TTietDien&) const = default;
};

// A circle has one diameter, kept where the section dialog stores it ("Đường kính (D)"): Chieucao. Files
// written before the dialog kept the width equal may hold another value in Chieurong; it is not read.
inline bool LaTietDienTron(const TTietDien& t) {
    return t.LoaiTietDien == 1;
}
inline double DuongKinhTietDien(const TTietDien& t) {
    return t.Chieucao;
}

// The width and the height of a section as drawn and listed: a circle's diameter for both.
inline double BeRongTietDien(const TTietDien& t) {
    return LaTietDienTron(t) ? t.Chieucao : t.Chieurong;
}
inline double ChieuCaoTietDien(const TTietDien& t) {
    return t.Chieucao;
}

} // namespace kp
