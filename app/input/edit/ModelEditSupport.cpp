// Shared helpers of the model-editing steps.

#include "app/input/edit/ModelEditSupport.h"

#include "shared/model/AxisLabels.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/model/HeLuoi.h"
#include "shared/naming/DanhTenTuDong.h"

#include <cmath>
#include <limits>

namespace kp::input {

// Gives the editing steps their common ground: the millimetre tolerance, node creation,
// coincidence tests, a spatial index of nodes and the refresh that follows an edit. A step usually
// builds a NodeGrid with a tolerance, adds node positions and asks it for a match before creating
// a node. The grid keeps a reference to the model and stores positions in the node array, not
// copies, so both must stay valid while it is in use. LamMoiLuoiVaTenSauSua comes last, once the
// geometry is final.
double motMm(double HSmm) { return 1.0 / (HSmm > 0 ? HSmm : 1.0); }

int TaoNutMoi(Model& model, double x, double y, double z) {
    T3DPoint p;
    // The counter is raised before use, so TenNutLonNhat must already hold the largest name in use
    // or the new name could repeat one.
    p.Ten = ++model.TenNutLonNhat;
    p.x = x;
    p.y = y;
    p.z = z;
    p.DKB = T3DPoint::TuDo;
    p.DKDH = {};
    p.TT.assign(model.DsTruongHopTai.size(), TTaiNut{});
    p.CV.assign(model.DsTruongHopTai.size(), TTaiNut{});
    p.show = 'C';
    p.select = false;
    p.NutAo = false;
    model.MangNut.push_back(std::move(p));
    return static_cast<int>(model.MangNut.size()) - 1;
}

// This compares each axis and not the distance: with tol 1, offsets of 0.9 on all three axes still
// coincide. An offset of exactly tol does not.
bool trungNhau(double x1, double y1, double z1, double x2, double y2, double z2, double tol) {
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol && std::fabs(z1 - z2) < tol;
}

void boChonTatCa(Model& model) {
    for (T3DPoint& p : model.MangNut) p.select = false;
    for (TGraphLine& t : model.MangThanh) t.select = false;
    for (TShell& s : model.MangTam) s.select = false;
}

// keyOf divides by the tolerance, so zero, a negative value or NaN is replaced by a tiny positive
// one.
NodeGrid::NodeGrid(const Model& model, double tolerance, bool planOnly)
    : m_model(model), m_tol(tolerance > 0 ? tolerance : 1e-9), m_plan(planOnly) {}

std::size_t NodeGrid::KeyHash::operator()(const Key& k) const noexcept {
    std::uint64_t h = static_cast<std::uint64_t>(k.i) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(k.j) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.k) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

NodeGrid::Key NodeGrid::keyOf(double x, double y, double z) const {
    // A cell number is converted only inside a range far from the ends of the 64-bit integers (the search
    // adds one either way); a coordinate beyond it, or one that is no number, shares the outermost cell of
    // its side, where the exact comparisons of the search still tell the nodes apart.
    auto cell = [this](double v) {
        constexpr double kMax = 1e15;
        const double c = std::floor(v / m_tol);
        if (c >= -kMax && c <= kMax) return static_cast<std::int64_t>(c);
        return c > 0 ? static_cast<std::int64_t>(kMax) + 1 : -static_cast<std::int64_t>(kMax) - 1;
    };
    return {cell(x), cell(y), m_plan ? 0 : cell(z)};
}

// The cell is taken from the coordinates at this moment, so the node must already be in MangNut,
// and moving it later leaves it filed under its old cell.
void NodeGrid::add(int nodeIndex) {
    const T3DPoint& p = m_model.MangNut[nodeIndex];
    m_cells[keyOf(p.x, p.y, p.z)].push_back({m_count++, nodeIndex});
}

int NodeGrid::find(double x, double y, double z) const { return search(x, y, z, false); }
int NodeGrid::findLast(double x, double y, double z) const { return search(x, y, z, true); }

// Two values less than one tolerance apart lie in the same cell or in neighbouring ones: with
// tolerance 1, 0.9 is in cell 0 and 1.1 in cell 1. Looking one cell either way is therefore
// enough, 27 cells in space or 9 in plan.
int NodeGrid::search(double x, double y, double z, bool last) const {
    const Key c = keyOf(x, y, z);
    int bestOrder = last ? -1 : std::numeric_limits<int>::max();
    int best = -1;
    const int kr = m_plan ? 0 : 1;
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj)
            for (int dk = -kr; dk <= kr; ++dk) {
                const auto it = m_cells.find({c.i + di, c.j + dj, c.k + dk});
                if (it == m_cells.end()) continue;
                for (const auto& [order, idx] : it->second) {
                    if (last ? order <= bestOrder : order >= bestOrder) continue;
                    const T3DPoint& p = m_model.MangNut[idx];
                    if (std::fabs(p.x - x) < m_tol && std::fabs(p.y - y) < m_tol &&
                        (m_plan || std::fabs(p.z - z) < m_tol)) {
                        bestOrder = order;
                        best = idx;
                    }
                }
            }
    return best;
}

void LamMoiLuoiVaTenSauSua(Model& model, const TenTruocSua& truoc, double HSmm) {
    // The largest axis ids are read before ThemLuoiTheoNut adds axes; read afterwards they would
    // include the new axes, and DatTenTrucPhuMoi could not tell those from the old ones.
    const int idX = IDTrucLonNhat(model.MangTrucX), idY = IDTrucLonNhat(model.MangTrucY);
    ThemLuoiTheoNut(model, -1, false, HSmm);
    DatTenTrucPhuMoi(model.MangTrucX, idX);
    DatTenTrucPhuMoi(model.MangTrucY, idY);
    DatTenTangMoiPhiaTren(model.MangTang);
    GanParallelVaTinhTrungDiem(model, -1, HSmm);
    DatTenSauSuaCucBo(model, truoc, HSmm, automaticNaming());
}

} // namespace kp::input
