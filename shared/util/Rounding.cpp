#include "shared/util/Rounding.h"

#include "shared/util/ChuoiSo.h"

#include <cmath>
#include <string>

namespace kp {

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Work on the decimal text with 15 significant digits so that 12.5 or 0.0125 round as written.
    const double scale = std::pow(10.0, decimals);
    double scaled = 0;
    const std::string text = formatNumber(value * scale);
    parseNumber(text, scaled);
    const double r = std::nearbyint(scaled) / scale; // to nearest, ties to even (default rounding mode)
    return r == 0.0 ? 0.0 : r;
}

} // namespace kp
