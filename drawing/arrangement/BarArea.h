#pragma once
// Areas of bars, mm2, for a diameter in whole mm: pi * d^2 / 4 with d^2 formed as an integer and pi at
// extended precision.

namespace kp::drawing {

inline constexpr long double kPiExtended = 3.141592653589793238462643383279502884L;

// Area of one bar of diameter d (mm), mm2.
inline double barArea(int d) {
    return static_cast<double>(kPiExtended * static_cast<long double>(d * d) / 4);
}
// Area of a pair of bars of diameter d (mm), mm2.
inline double pairArea(int d) {
    return static_cast<double>(2 * kPiExtended * static_cast<long double>(d * d) / 4);
}

// Two areas that differ by less than this count as equal when candidates are ordered, mm2: sums of bar areas
// of different diameters are often equal in whole d^2 and must not be told apart by rounding.
inline constexpr double kAreaTolerance = 1e-9;

} // namespace kp::drawing
