#include "shared/util/Rounding.h"

#include "shared/util/ChuoiSo.h"

#include <cmath>
#include <string>

namespace kp {

double roundHalfEvenOnText(double value, int decimals) {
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

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // The text of `scaled` with 15 significant digits differs from it by less than 6e-7 while |scaled| < 1e9
    // (half a unit of the 15th digit, 5e-7, and the read-back, under 1e-7). Further than 1e-6 from a half, both
    // round to the same whole number, so the text is only needed near a half or for larger values.
    if (std::fabs(scaled) < 1e9 && std::fabs(scaled - std::floor(scaled) - 0.5) > 1e-6) {
        const double r = std::nearbyint(scaled) / scale;
        return r == 0.0 ? 0.0 : r;
    }
    return roundHalfEvenOnText(value, decimals);
}

} // namespace kp
