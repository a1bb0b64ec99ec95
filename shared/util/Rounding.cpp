#include "shared/util/Rounding.h"

#include "shared/util/ChuoiSo.h"

#include <array>
#include <cmath>
#include <string>

namespace kp {

double decimalScale(int decimals) {
    // Every power of ten up to 10^22 is a double exactly (5^22 < 2^53), and pow gives it exactly.
    static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (decimals >= 0 && decimals < static_cast<int>(kPowers.size()))
        return kPowers[static_cast<std::size_t>(decimals)];
    return std::pow(10.0, decimals);
}

double roundHalfEvenOnText(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Work on the decimal text with 15 significant digits so that 12.5 or 0.0125 round as written.
    const double scale = decimalScale(decimals);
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
    const double scale = decimalScale(decimals);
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
