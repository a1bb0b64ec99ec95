#pragma once
// A slab panel.

#include "shared/model/KDiem.h"
#include "shared/model/TTaiSan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kp {

struct TShell {
    int Ten = 0;                   // panel name
    std::vector<int> DinhSan;      // corner node names in boundary order
    std::vector<KDiem> DinhOffSet; // boundary polygon in plan, millimetres (whole numbers); z unused
    std::uint8_t kieusan = 0;      // slab kind code
    KDiem TamShell;                // centre: x, y in millimetres; z the level in the project length unit
    bool select = false;           // selected in the views
    std::string TD;                // slab section name (TTietDienSan::TenTietDien)
    std::vector<TTaiSan> TT_S;     // surface load, one entry per load case
    char Show = 'C';               // 'C' shown, 'K' hidden

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TShell&) const = default;
};

} // namespace kp
