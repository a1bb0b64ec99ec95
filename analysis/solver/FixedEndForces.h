#pragma once
// Fixed-end forces of member loads and their effect at stations along an element.
//
// Sign convention: every load value of a member-load record acts along the positive local axis
// (force) or about it (moment, right-hand rule), for every kind. The fixed-end forces r1..r12 are the
// forces that the two fixed ends exert on the element while it carries the load: r1..r6 at the start
// (axial, shear along axis 2, shear along axis 3, torsion, moment about axis 2, moment about axis 3),
// r7..r12 the same at the end. The equivalent node loads are therefore -r, and the end forces of a
// loaded element are k u + r.

#include "analysis/solver/ResultFilesRecords.h"

#include <array>
#include <vector>

namespace kp::solver {

// r1..r12 at indexes 0..11, local axes, T and T.m.
using EndForces = std::array<double, 12>;

// Forces at the stations of an element: index 0..5 = P, V2, V3, T, M2, M3; each vector holds one value
// per station. Values accumulate the actions on the part of the element from its start to the station
// (start end forces plus loads); the internal force is their negation.
using StationForces = std::array<std::vector<double>, 6>;

// Relative slack (of L) within which a position just outside 0..L is taken as the element end.
constexpr double kPositionTolerance = 1e-9;

// Fixed-end forces of one record of kind 1..4 on an element of length L (m). False (r all zero) when
// L is not above 0, a position lies outside 0..L, or the kind is not 1..4.
bool fixedEndForces(const MemberLoadRecord& record, double L, EndForces& r);

// Station contributions of a point force, a point moment and a distributed load; x holds the station
// positions (m from the element start). Loads at position a reach every station with a <= x.
void TinhMCDiemLuc(const MemberLoadRecord& record, const std::vector<double>& x, StationForces& s);
void TinhMCMomen(const MemberLoadRecord& record, const std::vector<double>& x, StationForces& s);
void TinhMCPhanBo(const MemberLoadRecord& record, double L, const std::vector<double>& x, StationForces& s);

// Adds the record's station contributions (by kind); false when fixedEndForces would reject it.
bool addStationForces(const MemberLoadRecord& record, double L, const std::vector<double>& x, StationForces& s);

// Total force and its moment about the element start (local axes) of one record: used to check
// equilibrium. resultant[0..2] forces, moment[0..2] moments about axes 1, 2, 3 at the start.
void loadResultant(const MemberLoadRecord& record, double L, std::array<double, 3>& resultant,
                   std::array<double, 3>& moment);

} // namespace kp::solver
