#pragma once
// One generated load combination: the cases it adds up, each with the factor it carries.

#include <string>
#include <vector>

namespace norvikcsdl {

// One case inside a combination.
struct Kdstaith {
    std::string tht; // load-case name
    double hs1 = 0;  // unused by the generator (left 0)
    double hs2 = 0;
    double hs3 = 0;
    double hs4 = 0;
    double hsth = 0; // factor applied to the case in this combination (dimensionless, may be negative)
};

struct Knhomtai {
    int stht = 0;      // number of entries in dstai
    int SoLoaiTai = 0; // number of load kinds combined, dead load included
    std::string chnt;  // not filled by the generator
    std::vector<Kdstaith> dstai;
};

} // namespace norvikcsdl
