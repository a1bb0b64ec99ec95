#pragma once
// What the matrix, load, solution and member-force steps of one analysis run keep between steps, beside
// the analysis model. A fresh state starts every run.
//
// Equations are numbered from 0 here: node n (1-based index in DsNut) owns equations 6(n - 1) .. 6(n - 1) + 5
// in the order ux, uy, uz, rx, ry, rz. Case c (1-based) is column c - 1 of the row-major load arrays.

#include "analysis/solver/BandMatrix.h"
#include "analysis/solver/SparseStiffness.h"
#include "analysis/solver/Stiffness.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kp::solver {

// Geometry and material of one element, computed once by the stiffness step. Its local stiffness is
// not kept (it would be the largest part of the record): localStiffness() makes it again, the same values,
// from these.
struct ElementData {
    LocalAxes axes;
    SectionProperties section;
    double E = 0; // T/m2
    double G = 0; // T/m2

    Mat12 localStiffness() const { return kp::solver::localStiffness(E, G, section, axes.L); }
};

// One row of the member-force report (FrameForces): parent member, station along it (m) and P, V2, V3,
// T, M2, M3 as the member-force file holds them (single precision).
struct ReportRow {
    int member = 0;
    double station = 0;
    std::array<float, 6> forces{};
};

// A prescribed value of one freedom in one case: equation (0-based) and value (m or rad).
struct PrescribedValue {
    std::size_t equation = 0;
    double value = 0;
};

struct AnalysisRunState {
    std::size_t cases = 0;
    // Band stiffness (`MaTranCung`): assembled by the stiffness step with the springs on its diagonal.
    // Empty when the stiffness is held sparse instead.
    BandMatrix MaTranCung;
    // The stiffness of a large model held sparse (see SparseStiffness), when the stiffness step chose it.
    std::optional<SparseStiffness> sparse;
    // Number of equations and half band of the model, whichever storage holds the stiffness.
    std::size_t equations = 0;
    std::size_t halfBand = 0;
    // Load matrix (`MaTranTai`): equation e, case c at e * cases + c; T and T.m, global axes. After the
    // solution it holds the displacements (m, rad).
    std::vector<double> MaTranTai;
    // Node loads given directly at the nodes (same layout); the reactions include those at restrained freedoms.
    std::vector<double> nodeLoads;
    // Elements by their index in DsPhanTu (slot 0 unused).
    std::vector<ElementData> elements;
    // Freedoms held by a support (1 = restrained), one per equation.
    std::vector<std::uint8_t> restrained;
    // Spring stiffness added at each equation (T/m, T.m/rad), for the spring forces.
    std::vector<double> springs;
    // Prescribed displacements of each case (index c - 1): every component of a record on a restrained
    // freedom, the non-zero ones on free freedoms.
    std::vector<std::vector<PrescribedValue>> prescribed;
    // Equations that nothing stiffens (found by the solution; held at zero when unloaded).
    std::vector<std::size_t> singularFreedoms;
    // Rows of the member-force report of each case (index c - 1), gathered by the member-force step.
    std::vector<std::vector<ReportRow>> reportRows;
    // The support note is written to the run log once per run.
    bool supportNoteWritten = false;
    // Called by the solution step once a sparse stiffness is factorized, before its triangular solves (see
    // SparseStiffness::solve); may be empty. The run starts work there that uses the processors those
    // solves leave idle.
    std::function<void()> factorized;
    // Failure line of the solution step when it fails for a reason other than a mechanism (a load that
    // is not finite, a displacement that is not finite or over the limit); null for a mechanism.
    const char* solveFailure = nullptr;
};

} // namespace kp::solver
