#pragma once
// The members of the beam merge tests.

#include "shared/model/Model.h"

#include <cstdint>
#include <string>

namespace kp::test {

// A member from node `a` to node `b` with section name "B<ten>", parent beam and beam group `damMe`,
// selected or not, of direction class `parallel`.
inline TGraphLine thanhDam(int ten, int a, int b, const std::string& damMe, bool chon, std::uint8_t parallel = 0) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = a;
    t.StopPoint = b;
    t.Parallel = parallel;
    t.TenTD = "B" + std::to_string(ten);
    t.TenDamMe = damMe;
    t.TenNhomDam = damMe;
    t.select = chon;
    return t;
}

} // namespace kp::test
