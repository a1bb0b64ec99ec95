#pragma once
// The edges of a slab panel as its load is laid on them: the panel's true corners (a corner lying on the
// straight line between its neighbours is none) and, for each edge between two true corners, the chain
// of collinear elements that carries it, whatever nodes cut it (columns standing on or under it, members
// ending on it from outside the panel, members drawn in pieces).
//
// Plan coordinates and lengths in metres.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/PlanPolygon.h"
#include "shared/geometry/Tolerance.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kp::solver {

// A corner counts as a true corner unless every corner between its neighbouring true corners lies
// within this distance of the straight line joining them: straightCornerRatio times the length of that
// line, or straightCornerFloor when that is more (the program's geometric tolerance: a node that close
// to a member's line lies on it).
inline constexpr double straightCornerRatio = 5e-4;                         // 0.5 mm per metre
inline constexpr double straightCornerFloor = geometry::geometricTolerance; // metres

// One element of the chain that carries an edge.
struct EdgePiece {
    int element = 0;   // index in DsPhanTu (1-based)
    double from = 0.0; // span along the edge, metres from its first corner: from < to
    double to = 0.0;
    bool reversed = false; // the element runs from `to` towards `from`
    double length = 0.0;   // the element's own length, metres
};

// An edge between two true corners, running anticlockwise round the panel.
struct PanelEdge {
    KDiem start; // plan point of its first corner, metres
    KDiem end;   // plan point of its last corner
    int startNode = 0; // the corners' nodes: 1-based indices into the model's DsNut
    int endNode = 0;
    double length = 0.0;
    std::vector<EdgePiece> pieces; // in order from `start` to `end`
};

struct PanelOutline {
    PlanRing corners;             // every corner of the panel (its nodes), anticlockwise, metres
    std::vector<PanelEdge> edges; // between the true corners, anticlockwise
    double area = 0.0;            // plan area, square metres (> 0)
};

// The outlines of the panels of one model, found through tables of its nodes and elements built once.
class SlabPanelEdges {
public:
    explicit SlabPanelEdges(const AnalysisModel& model);

    // The outline of `panel` from its corner nodes (DinhSan; a closing repeat of the first corner is
    // dropped). False, with `why` (a Vietnamese reason for the run log), when a corner is not a node, the
    // panel has no area, or an edge has no chain of elements between two of its corners.
    bool outline(const TShell& panel, PanelOutline& out, std::string& why) const;

    // The panel as messages name it: "ô sàn 3 ở cao độ 3.2 m (các nút 5, 6, 7, 8)" (the level is that of
    // its first corner node, left out when that is not a node).
    std::string name(const TShell& panel) const;

private:
    // The elements from node `from` to node `to` (indexes into DsNut) along the straight line between
    // them, each with the node it leads to; false when the chain breaks off.
    bool chain(int from, int to, std::vector<std::pair<int, int>>& steps) const;
    int nodeIndex(int name) const;

    const AnalysisModel& m_model;
    std::unordered_map<int, int> m_nodeByName;  // joint name -> first node of that name
    std::vector<std::vector<int>> m_elementsAt; // node index -> elements with an end there, ascending
};

} // namespace kp::solver
