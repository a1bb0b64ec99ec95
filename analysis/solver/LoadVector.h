#pragma once
// Steps 3 and 4 of the analysis: the load files of every load case and the load matrix.
//
// Step 3 (KhoiTaoVectoTai) writes, beside the working database, "<db>.D<i>" with the member loads
// (self weight, FrameLoad rows mapped onto the elements of cut members, slab loads spread onto the slab
// edges) and "<db>.T<i>" with the node loads and prescribed displacements of JointsLoad. Step 4
// (LuuTruVectoTai) builds the load matrix: equivalent node loads (minus the fixed-end forces) of the
// member loads and the node loads themselves.
//
// Member-load kinds as read (K = FrameLoad.KieuTT + 1): 1 weight-type load along a global direction
// (x1, f1, x2) x A x WGHT; 2..4 local point forces; 5..7 local point moments; 8..10 global point forces;
// 11..13 global point moments; 14 local uniform load; 15 global uniform load; 16..18 local linear loads;
// 19..21 global linear loads. Every value acts along the positive direction of its axis (local or
// global); a gravity load is a negative global Z value.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/ResultFilesRecords.h"
#include "analysis/solver/RunContext.h"
#include "analysis/solver/Stiffness.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace kp::solver {

// A point (position as a fraction 0..1 of the element, value) of a linearly varying load.
using LoadPoint = std::pair<double, double>;

// The axes of the elements (elementAxes), each computed once: the load steps convert many loads per
// element and do not change the model meanwhile.
class ElementAxesCache {
public:
    explicit ElementAxesCache(const AnalysisModel& model) : m_model(model) {}
    // As elementAxes(model, p, axes).
    bool get(int p, LocalAxes& axes);

private:
    const AnalysisModel& m_model;
    std::vector<LocalAxes> m_axes;      // by element index
    std::vector<std::int8_t> m_known;   // 0 not yet computed, 1 computed, -1 the element has none
};

// Converts one member-load record as read (kind K, element Ten, values x1, f1, x2, f2, x3, f3, x4, f4 in
// project units) into file records of kinds 1..4 written to `out`. False when the element does not exist
// or has no length, or its section is unusable for a weight-type load.
bool ChuyenTaiThanh(const AnalysisModel& model, const RunContext& run, const MemberLoadRecord& asRead,
                    std::ostream& out, ElementAxesCache* axesCache = nullptr);

// Writes the kind-4 records of a linearly varying load of kind K (16..21) through `points` (sorted by
// position) on element Ten `element`. `toTonnesPerMetre` takes the points' values to T/m: the force-per-length
// factor for a member load in project units, 1 for a load already in T/m.
bool convertLinearLoad(const AnalysisModel& model, int K, int element, const std::vector<LoadPoint>& points,
                       double toTonnesPerMetre, std::ostream& out, ElementAxesCache* axesCache = nullptr);

// One FrameLoad record carried over to one element of its member: the record as read with element := the
// element's Ten and positions relative to the element; a linearly varying load (K 16..21) carries its points
// in `points` instead of the eight values (an element may need more than four).
struct ElementLoad {
    MemberLoadRecord record;
    std::vector<LoadPoint> points;
};

// The loads of FrameLoad row `asRead` (element := parent member number, positions as fractions of the
// member) on the elements of its member. Point loads go to the element that holds them (a shared end belongs
// to the later element); distributed loads are split at the element ends; weight-type loads reach every element.
// Empty when no element has that parent.
std::vector<ElementLoad> mapOntoElements(const AnalysisModel& model, const MemberLoadRecord& asRead);

// Index of the first element joining the nodes named `joint1` and `joint2` (either order), -1 if none.
int TimThanhNoiNut(const AnalysisModel& model, int joint1, int joint2);

// Step 3. Writes the load files of every case; false (with a log line saying why) when a FrameLoad row
// names no member, a conversion fails, or a loaded slab cannot be spread.
// When the stiffness step will weigh the sparse solver and the run has more than one thread, it also makes
// the sparse ordering ahead (analyseSparseAhead) while another thread writes the files; the log lines of
// the files come after that, in their order.
bool KhoiTaoVectoTai(AnalysisModel& model, const RunContext& run);

// Step 4. Builds state.MaTranTai and state.nodeLoads from the load files; false when a record names no
// element or node, or a member load lies outside its element.
bool LuuTruVectoTai(const AnalysisModel& model, const RunContext& run, AnalysisRunState& state);

} // namespace kp::solver
