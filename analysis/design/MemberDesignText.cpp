/*
 * Formats steel areas for display and maps notes to numeric ranks and back, so that notes can be
 * compared by severity.
 */
#include "analysis/design/MemberDesignText.h"

#include "analysis/design/FormulaTexts.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>

namespace kp::design {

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

// Not an exact inverse of noteRank: "P.H" comes back as "P/H", an unlisted text as "C.T".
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
