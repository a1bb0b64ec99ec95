#pragma once
// The analysis model that every step of the frame analysis shares: nodes, elements, restraints, springs,
// slab panels and slab sections as the intake reads them and the subdivision rebuilds them, plus the
// state that the later steps (matrix size, stiffness, loads, solution, member forces) keep between steps.
//
// Units inside the analysis: metres, tonnes (force), tonne-metres and radians, except where a field says
// otherwise. Node freedoms are numbered 6(n - 1) + 1 .. 6(n - 1) + 6 in the order ux, uy, uz, rx, ry, rz
// for the node at 1-based index n of DsNut.
//
// Indexing: the node, element, restraint and spring lists are 1-based: slot 0 exists and is never used,
// so `DsNut.size() - 1` is the number of nodes. Fixed arrays that are numbered from 1 in the data
// (F[1..6], Beta[1..3], Release[1..2], Rigid[1..2], docung[1..6]) are stored with one extra slot 0 that
// is never used, so that index k means item k. DsTam and DsTDSan are 0-based.
//
// One AnalysisModel serves one analysis run; a new run starts from a default-constructed one (nothing
// of an earlier run survives).

#include "shared/model/KDiem.h"
#include "shared/model/KTang.h"
#include "shared/model/KTrucKT.h"
#include "shared/model/TShell.h"
#include "shared/model/TTaiSan.h"
#include "shared/model/TTietDienSan.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kp::solver {

// Plain point, slab panel, slab load and slab section are the model's own records (shared/model):
// KDiem, TShell, TTaiSan, TTietDienSan. In the analysis, slab-panel corners (DinhOffSet) and centres
// (TamShell) are in thousandths of the node coordinate unit (millimetres for metre coordinates).
using kp::KDiem;
using kp::TShell;
using kp::TTaiSan;
using kp::TTietDienSan;

// Support reaction of one node in one load case: joint name and forces Fx, Fy, Fz (t), Mx, My, Mz (t·m)
// in global axes, F[1..6] (slot 0 unused).
struct TPluc {
    int nut = 0;
    std::array<double, 7> F{};
};

// One analysis node.
struct TNut {
    double x = 0.0; // global X, metres
    double y = 0.0; // global Y, metres
    double z = 0.0; // global Z, metres (up)
    int Ten = 0;    // joint name (integer value of Joints.JOINT); new subdivision nodes take TenNutMax + 1
    // Reactions of a restrained node, indexed by the 1-based load-case number (slot 0 empty); empty for
    // nodes that are not restrained, and until the member-force step fills it.
    std::vector<TPluc> plnut;
};

// One analysis element (after subdivision a piece of a parent member).
struct TPtThanh {
    int Nutd = 0;    // start node: 1-based index into DsNut
    int Nutc = 0;    // end node: 1-based index into DsNut
    int Ten = 0;     // element number: its 1-based index in DsPhanTu
    int tencu = 0;   // number of the member as read (ordinal of its Frames row by ID), quoted in messages
    // Number of the parent member; in DsPhanTuGoc it is instead the length of the node list of the
    // member (1 + the number of nodes found on it by the subdivision).
    int TenPTMe = 0;
    int vl = 0;      // material index into the run's material list (0-based)
    int td = 0;      // section index into the run's section list (0-based)
    int tk = 0;      // design-type index into the run's design-type list (0-based)
    int Mabtdp = 0;  // orientation mode: 0 = Beta[1] is the local angle in degrees, 1 = Beta[1..3] is a point
    int Smc = 0;     // number of report stations (Frames.SoMCBaoCao)
    // Start and end position of a piece along its parent member as fractions 0..1 of the parent length;
    // both 0 for a member that was not cut.
    double Xtd_dau = 0.0;
    double Xtd_Cuoi = 0.0;
    // Beta[1]: local angle in degrees, read from Frames.ANPHA (or LOCAL_ANG when ANPHA is 0): local axis 2
    // is the default axis 2 turned by this angle towards the default axis 3. For a member that is not
    // vertical the defaults are axis 2 in the vertical plane through the member (upward) and axis 3 =
    // axis 1 x axis 2, so the angle is positive by the right-hand rule about the start-to-end direction.
    // For a vertical member the defaults are global X and global Y whatever way it is drawn, so the angle
    // turns axis 2 from X towards Y: positive about global +Z, which is against the start-to-end
    // direction for a member drawn downward. Beta[2], Beta[3] unused with Mabtdp 0. Slot 0 unused.
    std::array<double, 4> Beta{};
    // Connection code of the start (Release[1]) and end (Release[2]): six digits, 1 = connected. Slot 0 unused.
    std::array<int, 3> Release{0, 111111, 111111};
    // Rigid end-zone lengths at start (Rigid[1]) and end (Rigid[2]), metres. Slot 0 unused.
    std::array<double, 3> Rigid{};
    // Element length in metres: set by the subdivision for pieces; 0 for uncut members until the
    // member-force step stores the computed length.
    double length = 0.0;
};

// A rigid restraint: joint name and restraint code. The code is read as six decimal digits
// ux uy uz rx ry rz from the most significant; a digit greater than 0 restrains that freedom.
struct TDKBien {
    int ten = 0;
    int kieu = 0;
};

// An elastic support: joint name and spring stiffnesses docung[1..6] in the Fx, Fy, Fz, Mx, My, Mz
// directions: T/m along X, Y, Z and T·m/rad about them. Slot 0 unused.
struct TLKdanhoi {
    int ten = 0;
    std::array<double, 7> docung{};
};

// Slab kinds the analysis distinguishes.
inline constexpr int KieuSanCoTai = 1;    // a loaded slab, re-cut by the subdivision
inline constexpr int KieuSanKhongGan = 3; // a re-cut panel that matched no slab: carries no load

// Largest absolute member forces of one load case (t, t·m).
struct KGTmaxNoiLuc {
    double Q2Max = 0.0;
    double Q3Max = 0.0;
    double M2Max = 0.0;
    double M3Max = 0.0;
    double Pmax = 0.0;
    double Tmax = 0.0;
};

// An old slab panel of a level whose load the subdivision's re-cut panels do not carry in full: the panels
// that cover it took the slab of another panel, or of none, over `area` of it. Measured on its drawn
// outline; the run's log names it.
struct PanelLeftOut {
    int Ten = 0;                 // the old panel's name
    double z = 0.0;              // its level, m
    KDiem centre;                // the mean of its drawn corners, m
    double area = 0.0;           // m², the part not given its own load
    double whole = 0.0;          // m², its drawn area
    int takenBy = 0;             // the panel whose slab that part took (0: none, no load)
    // Per case, the load (its surface load as stored times area) of the part that no re-cut panel carries:
    // its own load over `area`, less the load of the slab that took that part over the share it stands in
    // for (where panels lay on one another, the slab carries its load once).
    std::vector<double> leftOut;
};

// A re-cut slab panel that the drawn panels of its level cover only in part (a beam between a bay with a
// slab and one without went, so that the two became one panel): it takes the slab of drawn panel `Ten`
// and carries it over the part the drawn panels cover, spread over its whole area, so that it carries no
// more load than they drew. The run's log names it.
struct PanelSpread {
    int Ten = 0;              // the drawn panel whose slab the re-cut panel takes
    double z = 0.0;           // its level, m
    KDiem centre;             // the mean of the drawn panel's corners, m
    std::vector<int> corners; // the re-cut panel's corner nodes (names), without the closing one
    double area = 0.0;        // m², the re-cut panel's area less its openings
    double covered = 0.0;     // m², the part of it that drawn panels cover
};

struct SparseAnalysis; // StiffnessAssembly.cpp

// The shared state of one analysis run.
struct AnalysisModel {
    std::vector<TNut> DsNut{1};          // nodes, 1-based (slot 0 unused)
    std::vector<TPtThanh> DsPhanTu{1};   // elements, 1-based; after subdivision the pieces
    std::vector<TPtThanh> DsPhanTuGoc{1}; // members as read, 1-based; made by the subdivision
    std::vector<TDKBien> DsDKBien{1};    // rigid restraints, 1-based
    std::vector<TLKdanhoi> DsLKdanhoi{1}; // elastic supports, 1-based
    std::vector<TShell> DsTam;           // slab panels, 0-based
    std::vector<TTietDienSan> DsTDSan;   // slab sections, 0-based
    // The outlines lying wholly inside each slab panel: panelOpenings[k] for DsTam[k], empty for most. They
    // are framed openings, or panels of another slab, and no part of the panel's slab. Each outline is a
    // ring of corners in thousandths of a metre (as DinhOffSet) without the closing corner. Set by the
    // subdivision; a model whose panels it did not re-cut may leave the list empty or shorter than DsTam.
    std::vector<std::vector<std::vector<KDiem>>> panelOpenings;
    // The old panels whose load the subdivision's panels leave out, in part or whole (set by it).
    std::vector<PanelLeftOut> panelsLeftOut;
    // The share of its slab's load (surface load and self weight) each slab panel carries:
    // panelLoadShare[k] for DsTam[k], below 1 for a re-cut panel that the drawn panels cover only in part
    // (the covered part's area over the panel's own). Set by the subdivision; a panel beyond the list
    // carries its whole load.
    std::vector<double> panelLoadShare;
    // The drawn slab outlines over each slab panel with a share below 1: panelDrawnParts[k] for DsTam[k],
    // empty for the others; rings as in panelOpenings. Each edge of the panel takes of its load the part
    // that lies in these outlines within the region it carries, so that the slab loads the members around
    // the part where it was drawn. Set by the subdivision; a panel beyond the list has none.
    std::vector<std::vector<std::vector<KDiem>>> panelDrawnParts;
    // The re-cut panels that carry a slab over a part of them only (set by the subdivision).
    std::vector<PanelSpread> panelsSpread;
    // The project's axes and storeys as its grid table gives them, coordinates in metres: only to name
    // places in the run's messages (empty when the project has none).
    std::vector<KTrucKT> trucX, trucY;
    std::vector<KTang> tang;

    int TenNutMax = 0; // largest joint name; subdivision nodes take the next names
    int SoPhanTu = 0;  // number of members read; after subdivision the number of elements

    // State of the later steps.
    int BeRongBang = 0;    // half band width of the stiffness matrix, diagonal included
    int SoPhuongTrinh = 0; // number of equations, 6 x number of nodes
    // Band stiffness matrix [0..SoPhuongTrinh][0..BeRongBang]: MaTranCung[R][k] couples equation R with
    // equation R + k - 1 (k = 1 is the diagonal); row 0 and column 0 unused. Units t/m, t, t·m.
    std::vector<std::vector<double>> MaTranCung;
    // Load matrix [0..SoPhuongTrinh][0..cases], later the displacements (m, rad); row 0 and column 0 unused.
    std::vector<std::vector<double>> MaTranTai;
    // Largest absolute member forces per load case: entry i - 1 for case i, one spare entry at the end.
    std::vector<KGTmaxNoiLuc> DsGTmaxNoiLuc;
    // The sparse pattern of the elements and its ordering, made ahead while the load files are written
    // (analyseSparseAhead) and taken by the stiffness step; null when none is kept.
    std::shared_ptr<SparseAnalysis> sparseAnalysis;

    int nodeCount() const { return static_cast<int>(DsNut.size()) - 1; }
    int elementCount() const { return static_cast<int>(DsPhanTu.size()) - 1; }
};

// Lookups (linear scans, first match wins).
// Index in DsNut (1-based) of the node named `ten`, or -1.
int TimNut(const AnalysisModel& m, int ten);
// Index in DsPhanTu (1-based) of the first piece whose parent is member `tenMe`, or -1.
int TimPhanTuTheoMe(const AnalysisModel& m, int tenMe);
// 0-based index in DsTDSan of the slab section named `ten` (exact, case-sensitive), or -1.
int TimTietDienSan(const AnalysisModel& m, const std::string& ten);

// TimNut and TimPhanTuTheoMe answered from tables built once, for steps that look up many names.
// They answer as the scans would as long as the lists they were built from do not change.
class NodeLookup {
public:
    explicit NodeLookup(const AnalysisModel& m);
    int TimNut(int ten) const { return m_nodes.find(ten); }
    int TimPhanTuTheoMe(int tenMe) const { return m_firstPieces.find(tenMe); }

private:
    // The 1-based index of the first entry of each name. Names that lie close together (the usual
    // numbering from 1) index a plain array, built without an allocation per name: the run's steps before
    // the solve each built two hash tables of some 100,000 entries node by node at 60 storeys, and the
    // allocations and frees were most of the supports' step. Other names go to a hash table.
    class FirstIndex {
    public:
        // `name(i)` for i in [1, count].
        template <class Name> void build(int count, const Name& name);
        int find(int name) const;

    private:
        long long m_first = 0;        // the smallest name, where the array is used
        std::vector<int> m_byName;    // index of name m_first + k at k, 0 for none
        std::unordered_map<int, int> m_hashed;
        bool m_array = false;
    };
    FirstIndex m_nodes;
    FirstIndex m_firstPieces;
};

} // namespace kp::solver
