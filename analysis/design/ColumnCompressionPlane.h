#pragma once
// The general method of eccentric compression in one plane of a rectangular column with symmetric steel
// (TCVN 356-2005 §6.2.2, η by §6.2.2.15; TCVN 5574-91, η by Nth), shared by the compression routines of
// TzkFormulas.h (internal to tzkanalysis). Units as there: T, m, T/m².

#include <optional>

namespace kp::design::formula {

enum class CompressionCode { Tcvn356, Tcvn5574 };

struct CompressionInput {
    CompressionCode code;
    double Rs, Es, Rb, Eb; // T/m²
    double xi0;            // ξR (356) or α0 (5574)
    double psi;            // effective-length factor
    double b, h, L;        // width, depth in the plane of bending, length, m
    double a1, a2;         // covers, m; M > 0 puts the tension steel at a2
    double Nl, Ml, N, M;   // T, T·m; N and Nl taken by magnitude, Ml signed against M
    double muMin, muMax;   // fractions
};

// One plane designed by the general method.
struct CompressionPlane {
    double Fa = 0.0;  // area of one face, m²
    double eta = 1.0; // η with that area
};

// The least area of one face, not below aMin (m²), with which the section carries N at the eccentricity
// |M/N| plus the accidental one, magnified by the η that this same area gives. N must not be 0 and the
// covers must leave an effective depth and a lever arm (the caller checks). Nothing when even the area of
// μmax·b·h0 leaves N at or above the critical force, or no area lets the section carry N; an area above
// μmax·b·h0 is returned when N is below the critical force with that area but the equilibrium asks for more.
std::optional<CompressionPlane> compressionPlane(const CompressionInput& in, double aMin);

} // namespace kp::design::formula
