#pragma once
// The wind-zone dialog's own record: the dialog preselects its controls from it; the project readers
// overwrite it from the project's wind zone.

#include <string>

namespace kp {

struct TDLFormVungGio {
    std::string TinhTp; // province or city
    std::string KhuVuc; // region
    std::string VungAL; // zone as the dialog offers it ("I.A" .. "V.B"), without the terrain letter
    double HSVT = 0;    // overload factor
};

} // namespace kp
