#pragma once
// Ranges that numbers read from outside data (imported files) must keep to: a value outside them is
// refused where it is read, before it reaches a model, a conversion to an integer or the solver.

#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <cmath>
#include <string>

namespace kp {

// The largest size of a distance read from a file, in metres: the editors' bound (InputLimits.h). Node
// coordinates keep to siteCoordinateBound instead.
inline constexpr double MaxCoordinateMetres = MaxDistanceMetres;
// The largest size of a load value (a force, a moment, a load per length, a factor), in any unit.
inline constexpr double MaxLoadValue = 1e12;

// A bound as a message states it: whole numbers in full ("1000000"), others in the program's number form.
inline std::string boundText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return SoSangChuoi(0, v);
    return formatNumber(v);
}

} // namespace kp
