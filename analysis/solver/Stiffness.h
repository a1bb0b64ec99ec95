#pragma once
// Element routines of the frame analysis: local axes, section properties, the 12 x 12 element
// stiffness in local axes and its transformation to global axes.
//
// Units: lengths in metres, E and G in T/m2, forces in tonnes, moments in tonne-metres.
// Local axes: axis 1 runs from the start node to the end node; axis 2 and axis 3 complete a right-handed
// set (see TinhCosinChiPhuong). Local freedom order of an element: u1, v1, w1, θ1, θ2, θ3 at the start,
// then the same at the end (u along axis 1, v along axis 2, w along axis 3, θk rotation about axis k).

#include <array>

namespace kp::solver {

using Vec3 = std::array<double, 3>;
// Direction cosines (`MaTranCosin`): row r is local axis r + 1 as a unit vector in global axes.
using Mat3 = std::array<Vec3, 3>;
using Mat12 = std::array<std::array<double, 12>, 12>;

// Section properties (`DacTrungTietDien`), metres: A area; As2, As3 shear areas; W2, W3 section moduli;
// I2 the second moment for deflection along axis 2 (bending about axis 3); I3 for deflection along
// axis 3; J the torsion constant.
struct SectionProperties {
    double A = 0, As2 = 0, As3 = 0, W2 = 0, W3 = 0, I2 = 0, I3 = 0, J = 0;
};

// Orientation of an element: mode 0 takes beta[0] as the local angle in degrees; mode 1 takes
// beta[0..2] as a reference point (global coordinates, metres) that fixes local axis 2.
struct ElementOrientation {
    int Mabtdp = 0;
    Vec3 Beta{0.0, 0.0, 0.0};
};

// Result of TinhCosinChiPhuong.
struct LocalAxes {
    Mat3 MaTranCosin{};
    double L = 0;                  // element length, m
    double dx = 0, dy = 0, dz = 0; // end - start, m
};

// Torsion coefficient of a rectangle of sides shortSide <= longSide (Saint-Venant, linear between
// tabulated ratios); 0 for a side not above 0.
double HeSoXoan(double shortSide, double longSide);

// Properties of a section of kind ktd (1 rectangle, 2 tee, 3 I, 4 box, 5 round, 6 general) with
// dimensions kthuoc[1..8] (index 0 unused), metres. False for an unknown kind, an I-section whose web
// height is negative, a rectangle whose width or depth is not positive, a round section whose outer
// diameter is not positive or not larger than the inner one, or a section without positive area.
bool DacTrungTietDien(int ktd, const std::array<double, 9>& kthuoc, SectionProperties& out);

// The reference point that fixes local axis 2 of an element from `start` to `end`. Mode 0: the start
// node plus the unit vector cos(beta)·y + sin(beta)·z, where y, z are the default axes 2 and 3: for a
// member that is not vertical y is the upward direction normal to the member in its vertical plane and
// z = axis 1 x y; for a vertical member y = global X and z = global Y, whichever way the member runs.
Vec3 DiemThamChieu(const Vec3& start, const Vec3& end, const ElementOrientation& orientation);

// Local axes of an element from `start` to `end`; false when its length is not above 0 or the
// reference point lies on the element's line.
bool TinhCosinChiPhuong(const Vec3& start, const Vec3& end, const ElementOrientation& orientation, LocalAxes& out);

Vec3 TichCoHuong(const Vec3& a, const Vec3& b);

// Local stiffness matrix k of a straight prismatic element (Euler-Bernoulli, no shear deformation).
Mat12 localStiffness(double E, double G, const SectionProperties& s, double L);

// T = four copies of the cosines on the diagonal (`MaTranT`).
Mat12 transformation(const Mat3& c);
// k T: turns global end displacements into local end forces (`KeTong` in member-force mode).
Mat12 timesTransformation(const Mat12& k, const Mat3& c);
// (k T) u with k = localStiffness(E, G, s, L): the local end forces of global end displacements `u`, bit
// for bit as the products of timesTransformation(k, c) and u, each row summed in column order, give them.
// Where c and u are finite, only the entries of k that its form does not make zero count (40 of 144,
// each alone in its block of three columns): every other term is a zero, and a zero added to a sum that
// starts at +0 never changes it, so the sums take the same values.
std::array<double, 12> transformedStiffnessTimes(double E, double G, const SectionProperties& s, double L,
                                                 const Mat3& c, const std::array<double, 12>& u);
// TT k T: the element stiffness in global axes (`KeTong` in assembly mode).
Mat12 globalStiffness(const Mat12& k, const Mat3& c);

// Local components of a global vector (c v) and global components of a local vector (cT v).
Vec3 toLocal(const Mat3& c, const Vec3& v);
Vec3 toGlobal(const Mat3& c, const Vec3& v);

} // namespace kp::solver
