#pragma once
// Design codes of the project.

#include <string>

namespace kp {

struct TTieuChuanThietKe {
    std::string Dam;   // concrete beam design code: "TCVN 5574-91" or "TCVN 356-2005"
    std::string Cot;   // column design code (chosen together with Dam)
    std::string San;   // slab design code
    std::string Thep;  // steel design code
    std::string ToHop; // load combination standard

    bool operator==(const TTieuChuanThietKe&) const = default;
};

} // namespace kp
