#pragma once
// The rebar schedule: one table of members (beam groups or column stacks), each with one row per bar mark
// holding the bar's shape, diameter, lengths and number of bars. Lengths in mm, diameters in whole mm,
// weights in kg. The schedule is built for one call of the schedule export and written to a file or drawn.

#include <string>
#include <vector>

namespace kp::drawing {

// Shape codes of the rows (KThanhThep::KTT).
enum KieuThanhThep : int {
    ThepThang = 1,     // straight bar: L2
    ThepDaiDon = 2,    // single tie: L1 and the hook allowance M
    ThepMotDauUon = 5, // one bent leg: leg L1, straight length L2
    ThepHaiDauUon = 8, // bent legs at both ends: L1, L2, L3
    ThepDaiKin = 13,   // closed rectangular stirrup: sides L1, L2 and M
    ThepDaiTron = 15,  // circular hoop: diameter D1 and M
    ThepXien = 27,     // bar with four break points: end spans L1, cranked spans L2, overall length L3
};

// One row: one bar mark of one member. The file of the schedule stores these fields under these names.
struct KThanhThep {
    int KTT = 0;     // shape code
    int SoThanh = 0; // bars of this row in one member
    std::string SH;  // bar mark
    double KhoiLuong = 0; // weight of the row, filled by the table drawing
    double ChieuDai = 0;  // total length of the row, filled by the table drawing
    int DK = 0;           // diameter
    double L1 = 0;
    double L2 = 0;
    double L3 = 0;
    double L4 = 0;
    double L5 = 0;
    double L6 = 0;
    double L7 = 0;
    double R = 0;
    double M = 0;       // hook allowance of a stirrup
    double ThepNoi = 0; // lap length in bar diameters
    double h = 0;
    int IdBangThep = 0;
    bool LDC = false;
    double D1 = 0; // diameter of a circular hoop
    double D2 = 0;
    double b = 0;
    double d = 0;
    std::string LoaiThep = "Thep bt";

    bool operator==(const KThanhThep&) const = default;
};

// One member: a beam group or a column stack.
struct KCauKien {
    std::string TenCauKien;
    int SoluongCK = 0; // identical members the rows stand for
    std::vector<KThanhThep> ArrThanhThep;
    double YThepCuoi = 0; // drawing y of the member's last drawn row

    bool operator==(const KCauKien&) const = default;
};

struct KBangThongKe {
    std::vector<KCauKien> ArrCauKien;
    double YCKBatDau = 0; // drawing y at which the member rows begin

    bool operator==(const KBangThongKe&) const = default;
};

} // namespace kp::drawing
