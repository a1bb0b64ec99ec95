#pragma once
// Limit values of the compression zone that the bending and column formulas take from their caller:
// ξR of TCVN 356-2005 and α0 of TCVN 5574-91. Pure functions; the callers look up the material values.

#include <optional>

namespace kp::design {

// ξR, the limiting relative depth of the compression zone, TCVN 356-2005 §6.2.2.3:
//   ω  = α − 0.008·Rb            (Rb in MPa, taken here as Rb/100 with Rb in T/m²)
//   ξR = ω / (1 + σsR/σsc,u·(1 − ω/1.1)),  σsR = Rs, σsc,u = 400 MPa (γb2 ≥ 1.0)
// rounded to 3 decimals, halves to even.
//   alpha : concrete characteristic α (0.85 for heavy concrete), dimensionless, > 0
//   Rb    : design compressive strength of the concrete, T/m² (1 MPa ≈ 100 T/m²), > 0
//   Rs    : design tensile strength of the longitudinal steel, T/m², > 0
// Returns nothing when the denominator is zero (no real material gives that).
std::optional<double> xiRFromMaterials(double alpha, double Rb, double Rs);

// α0, the limit of the compression zone of TCVN 5574-91, from its table by concrete grade and steel strength.
//   grade : concrete grade (mác) 200, 250, 300, 350, 400, 500 or 600, kgf/cm²
//   Ra    : design tensile strength of the longitudinal steel, T/m² (10 T/m² = 1 kgf/cm²); the table's steel
//           bands end at 30000, 40000, 50000 and 60000 T/m² (3000 … 6000 kgf/cm²), each upper end in its band.
// Returns nothing for a grade outside the table or Ra above 60000 T/m² or not positive.
std::optional<double> alpha0FromTable(int grade, double Ra);

} // namespace kp::design
