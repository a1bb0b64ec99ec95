#pragma once
// What the model-editing steps share: creating a node, finding coinciding nodes quickly, removing array
// elements, and the selection helpers. No window; every length is in the project length unit and `HSmm` is
// the number of millimetres in one unit (1000 metres, 10 centimetres, 1 millimetres), so 1 / HSmm is one
// millimetre. A factor of 0 or below counts as 1.

#include "shared/model/Model.h"
#include "shared/naming/TenSauSua.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kp::input {

// One millimetre in the project length unit.
double motMm(double HSmm);

// Appends a new node at (x, y, z) and returns its position: the next name from TenNutLonNhat (advanced),
// restraint "000000", no springs, one zero load and one zero imposed displacement per load case, shown,
// neither selected nor virtual.
int TaoNutMoi(Model& model, double x, double y, double z);

// Copies `tai` member loads of every load case and returns them, so that an appended member owns its list.
// (Vectors copy by value; the function exists to say so where a record is duplicated.)
inline std::vector<TTThanh> saoTai(const std::vector<TTThanh>& tai) { return tai; }

// Removes element `i` of `v` by moving the last element into its place, as the model arrays do.
template <class T>
void xoaDoiCuoi(std::vector<T>& v, std::size_t i) {
    if (i + 1 != v.size()) v[i] = std::move(v.back());
    v.pop_back();
}

// Nodes indexed by position in a grid of cells of the tolerance size, so that the nodes within the tolerance
// of a point are found without a scan of the array. find returns the first node, in the order the nodes were
// added, whose coordinates differ from the point by less than the tolerance in each of the compared axes
// (x and y in plan mode, x, y and z otherwise); -1 when none.
class NodeGrid {
public:
    NodeGrid(const Model& model, double tolerance, bool planOnly);
    void add(int nodeIndex);
    int find(double x, double y, double z) const;
    // The same, but the node added last among those within the tolerance.
    int findLast(double x, double y, double z) const;

private:
    struct Key {
        std::int64_t i, j, k;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    Key keyOf(double x, double y, double z) const;
    int search(double x, double y, double z, bool last) const;

    const Model& m_model;
    double m_tol;
    bool m_plan;
    std::unordered_map<Key, std::vector<std::pair<int, int>>, KeyHash> m_cells; // (order added, node index)
    int m_count = 0;
};

// True when the two points differ by less than `tol` in each of x, y and z.
bool trungNhau(double x1, double y1, double z1, double x2, double y2, double z2, double tol);

// Clears the selection flag of every node, member and slab panel.
void boChonTatCa(Model& model);

// The grid and the names after a local edit, without a view: a secondary axis or storey for every node
// coordinate off the grid, the new axes named after the main axis before them (DatTenTrucPhuMoi; the main
// axes, their kinds and names are left as they are), names
// for the storeys appended above the named ones (DatTenTangMoiPhiaTren), the member directions, then the
// member names of DatTenSauSuaCucBo with the automatic naming.
void LamMoiLuoiVaTenSauSua(Model& model, const TenTruocSua& truoc, double HSmm);

} // namespace kp::input
