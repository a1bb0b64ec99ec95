#pragma once
// The bars and members the beam editor's tests build their beams from.

#include "shared/detailing/Kdamlt.h"
#include "shared/model/TGraphLine.h"

#include <cstdint>
#include <string>

namespace kp::reinforcement::test {

// Two straight bars of diameter `dk` in layer `lop`, from span `s0` at `d0` to span `s1` at `d1`.
inline KThepDC thanhThep(int lop, int dk, int s0, double d0, int s1, double d1) {
    KThepDC b;
    b.Lop = lop;
    b.ST = 2;
    b.DK = dk;
    b.ktt = 1;
    b.TDThep[0] = {s0, d0};
    b.TDThep[1] = {s1, d1};
    return b;
}

// A member of the beam group `group`.
inline TGraphLine thanhDam(const std::string& group, bool selected = true, std::uint8_t parallel = 1) {
    TGraphLine t;
    t.TenNhomDam = group;
    t.select = selected;
    t.Parallel = parallel;
    return t;
}

} // namespace kp::reinforcement::test
