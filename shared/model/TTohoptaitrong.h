#pragma once
// A load combination.

#include <string>

namespace kp {

struct TTohoptaitrong {
    std::string Tentohop;   // name; automatic ones are "THTD" followed by a number
    bool HienThi = false;   // shown
    bool Chon = false;      // selected; the analysis combines only selected combinations
    bool TuDong = false;    // flag of the column loc; not written by the project writer
    // Components: the factor ("#0.00#"), one blank and the case name in square brackets, joined by " + ".
    std::string Thanhphan;

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TTohoptaitrong&) const = default;
};

} // namespace kp
