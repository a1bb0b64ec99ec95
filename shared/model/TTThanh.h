#pragma once
// The loads of one member in one load case: up to 30 loads, numbered 1 to 30.

#include "shared/model/TTaiThanh.h"

#include <array>
#include <cstdint>

namespace kp {

struct TTThanh {
    static constexpr int SoTaiToiDa = 30; // loads per member and case at most

    std::uint8_t SoTTT = 0; // number of loads in use, 0 to 30
    // Tai[1] .. Tai[30] are the loads; Tai[0] is unused so that the stored load numbers index directly.
    std::array<TTaiThanh, SoTaiToiDa + 1> Tai{};

    friend bool operator==(const TTThanh&, const TTThanh&) = default;
};

} // namespace kp
