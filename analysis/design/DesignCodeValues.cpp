#include "analysis/design/DesignCodeValues.h"

#include <array>
#include <cmath>

namespace kp::design {

std::optional<double> xiRFromMaterials(double alpha, double Rb, double Rs) {
    // TCVN 356-2005 §6.2.2.3: ω = α − 0.008·Rb with Rb in MPa; σsc,u = 400 MPa.
    const double omega = alpha - 0.008 * Rb / 100.0;
    const double d = 1.0 + (Rs / 100.0) / 400.0 * (1.0 - omega / 1.1);
    if (d == 0.0)
        return std::nullopt;
    // Round to 3 decimals, halves to even (the default rounding mode of nearbyint).
    return std::nearbyint(omega / d * 1000.0) / 1000.0;
}

std::optional<double> alpha0FromTable(int grade, double Ra) {
    // TCVN 5574-91, table of α0 for heavy concrete by grade (columns) and steel strength band (rows).
    static constexpr std::array<int, 7> grades{200, 250, 300, 350, 400, 500, 600};
    static constexpr std::array<double, 4> bandTop{30000.0, 40000.0, 50000.0, 60000.0}; // T/m²
    static constexpr double table[4][7] = {
        {0.62, 0.58, 0.58, 0.55, 0.55, 0.52, 0.48},
        {0.58, 0.58, 0.58, 0.55, 0.55, 0.50, 0.48},
        {0.55, 0.55, 0.55, 0.52, 0.52, 0.45, 0.42},
        {0.50, 0.48, 0.48, 0.45, 0.45, 0.42, 0.40},
    };
    if (!(Ra > 0.0))
        return std::nullopt;
    int column = -1;
    for (std::size_t i = 0; i < grades.size(); ++i)
        if (grades[i] == grade)
            column = static_cast<int>(i);
    if (column < 0)
        return std::nullopt;
    for (std::size_t band = 0; band < bandTop.size(); ++band)
        if (Ra <= bandTop[band])
            return table[band][column];
    return std::nullopt;
}

} // namespace kp::design
