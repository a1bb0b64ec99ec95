#pragma once
// Rounding to a number of decimals with halves to the even neighbour, the one rounding of the program's
// tables, design results and drawings.

namespace kp {

// `value` rounded to `decimals` decimals (0 for whole numbers), halves to even, on the decimal value as the
// general number form shows it (15 significant digits), so that 12.5, 2.0125 or 0.15 * 1000 round as written.
// Never gives "-0": a negative value that rounds to zero gives 0. Infinite and NaN values come back unchanged.
double roundHalfEven(double value, int decimals);

// The same rounding always done on the 15-digit text; roundHalfEven gives its results faster and turns to it
// only for values near a half or of a scaled size past 1e9.
double roundHalfEvenOnText(double value, int decimals);

// 10 to the power `decimals`, the scale of both roundings: the same double as std::pow(10.0, decimals), taken
// from a table of the exact powers 10^0 .. 10^22 (each a double exactly) without calling pow.
double decimalScale(int decimals);

} // namespace kp
