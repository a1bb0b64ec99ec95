/*
 * Builds the storey part of a name from a level, and cuts names at their last dash.
 */
#include "app/input/groups/GroupTidying.h"

#include <cmath>

namespace kp {

std::optional<std::string> storeyPart(const std::vector<KTang>& storeys, double z, double tol) {
    for (std::size_t i = 0; i < storeys.size(); ++i) {
        if (std::fabs(storeys[i].ToaDo - z) <= tol) {
            return std::to_string(i);
        }
    }
    // Reached only when no storey matches within tol: levels 0, 3.6 and 7.2 with z = 5 give "1_2".
    for (std::size_t i = 0; i + 1 < storeys.size(); ++i) {
        if (storeys[i].ToaDo < z && z < storeys[i + 1].ToaDo) {
            return std::to_string(i) + "_" + std::to_string(i + 1);
        }
    }
    return std::nullopt;
}

std::string shortForm(const std::string& ten, int minDashes) {
    int n = 0;
    for (char c : ten) {
        n += c == '-';
    }
    // With minDashes 2, "C B-3-1" becomes "C B-3".
    if (n < minDashes || n == 0) {
        return ten;
    }
    return ten.substr(0, ten.rfind('-'));
}

} // namespace kp
