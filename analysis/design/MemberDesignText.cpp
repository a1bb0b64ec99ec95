#include "analysis/design/MemberDesignText.h"

#include "analysis/design/FormulaTexts.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>

namespace kp::design {

double roundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // std::nearbyint rounds in the current mode, which is to nearest with halves to even.
    const double r = std::nearbyint(value * scale) / scale;
    return r == 0.0 ? 0.0 : r; // no "-0"
}

std::string areaText(double areaM2) {
    return formatNumber(roundHalfEven(areaM2 * 10000.0, 2));
}

int noteRank(std::string_view note) {
    if (isFailureText(note))
        return 4;
    if (note == kTextX)
        return 3;
    if (note == kTextDat)
        return 2;
    return 1;
}

std::string noteOfRank(int rank) {
    switch (rank) {
    case 4:
        return std::string(kTextPH);
    case 3:
        return std::string(kTextX);
    case 2:
        return std::string(kTextDat);
    default:
        return std::string(kTextCT);
    }
}

} // namespace kp::design
