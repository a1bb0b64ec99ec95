#pragma once
// The wind zone of the project.

#include <string>

namespace kp {

struct TVunggio {
    std::string Tinh;   // province or city
    std::string KhuVuc; // region
    std::string VungAL; // zone ("I.A" .. "V.B") followed by the terrain letter "A", "B" or "C", e.g. "II.BA"
    double HesoVT = 0;  // overload factor of the wind load
};

} // namespace kp
