#pragma once
// A load case, and the load-case kind codes.

#include <array>
#include <string_view>
#include <string>

namespace kp {

struct KieuTaiTrongMuc {
    std::string_view Ma;  // stored code
    std::string_view Ten; // name shown by the load-case dialog
};

// Load-case kinds in the order the load-case dialog offers them. The automatic combination step and the
// SAP2000 text import write "KHONGTH" for the last kind; stored codes are carried unchanged either way.
inline constexpr std::array<KieuTaiTrongMuc, 12> KieuTaiTrong{{
    {"TT", "Tĩnh tải"},
    {"HT1", "Hoạt tải 1"},
    {"HT2", "Hoạt tải 2"},
    {"GX+", "Gió phương X+"},
    {"GX-", "Gió phương X-"},
    {"GY+", "Gió phương Y+"},
    {"GY-", "Gió phương Y-"},
    {"GDX", "Gió động X"},
    {"GDY", "Gió động Y"},
    {"DDX", "Động đất X"},
    {"DDY", "Động đất Y"},
    {"KTH", "Không tổ hợp"},
}};

struct TTruonghoptai {
    bool Chon = false;   // selected in the combination dialog; not stored
    bool CoSD = false;   // in use in the combination dialog; not stored
    std::string Tentai;  // load-case name
    std::string Kieutai; // kind code (KieuTaiTrong)
    double HesoTLBT = 0; // self-weight factor (1.10 by default in the dialog)
    double HSCB1 = 0;    // factors of the four columns "THCB 1" .. "THCB 4" of the combination generator
    double HSCB2 = 0;
    double HSDB1 = 0;    // single-precision column
    double HSDB2 = 0;
    double MaxTTPB = 0;  // largest distributed load magnitude (single-precision column)
    double MaxTTTT = 0;  // largest point and nodal load magnitude (single-precision column)

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TTruonghoptai&) const = default;
};

} // namespace kp
