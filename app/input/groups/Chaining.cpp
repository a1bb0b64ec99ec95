/*
 * Picks out of a list of pieces a chain that starts at the first one, and strikes such a chain off
 * the list. layChuoi grows the chain through noiTiep, which wants a shared end node and then a
 * line test on the three nodes involved. The chain is made of indices, so boChuoi needs the very
 * list layChuoi read, unchanged in between.
 */
#include "app/input/groups/Chaining.h"

#include "shared/geometry/GeometryTests.h"

#include <algorithm>
#include <unordered_set>

namespace kp {

namespace {

struct Nodes {
    const T3DPoint* start = nullptr;
    const T3DPoint* stop = nullptr;
};

// Null when the index has no node of that name; trenDuong then answers false and the pieces do not
// join.
const T3DPoint* nut(const Model& model, const NameIndex& nodes, int ten) {
    const int i = nodes(ten);
    return i < 0 ? nullptr : &model.MangNut[static_cast<std::size_t>(i)];
}

bool trenDuong(const T3DPoint* p, const T3DPoint* a, const T3DPoint* b, double HSmm) {
    if (!p || !a || !b) {
        return false;
    }
    return KiemtraDuongthang(static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z),
                             static_cast<float>(a->x), static_cast<float>(a->y), static_cast<float>(a->z),
                             static_cast<float>(b->x), static_cast<float>(b->y), static_cast<float>(b->z), HSmm);
}

// Whether j continues the chain at c: the first pairing of their end nodes that holds decides.
bool noiTiep(const TGraphLine& c, const TGraphLine& j, const Model& model, const NameIndex& nodes, double HSmm) {
    const T3DPoint* cs = nut(model, nodes, c.StartPoint);
    const T3DPoint* ce = nut(model, nodes, c.StopPoint);
    const T3DPoint* js = nut(model, nodes, j.StartPoint);
    const T3DPoint* je = nut(model, nodes, j.StopPoint);
    // Each case passes the far end of c, the shared node, then the far end of j: for c 1-2 and j
    // 3-2, nodes 1, 2, 3.
    if (j.StopPoint == c.StopPoint) {
        return trenDuong(cs, ce, js, HSmm);
    }
    if (j.StartPoint == c.StartPoint) {
        return trenDuong(ce, cs, je, HSmm);
    }
    if (j.StopPoint == c.StartPoint) {
        return trenDuong(ce, je, js, HSmm);
    }
    if (j.StartPoint == c.StopPoint) {
        return trenDuong(cs, ce, je, HSmm);
    }
    return false;
}

} // namespace

std::vector<std::size_t> layChuoi(const std::vector<TGraphLine>& pieces, const Model& model, const NameIndex& nodes,
                                  double HSmm) {
    std::vector<std::size_t> chuoi;
    if (pieces.empty()) {
        return chuoi;
    }
    chuoi.push_back(0);
    std::unordered_set<int> tenTrongChuoi{pieces[0].Ten};
    std::size_t W = 1;
    while (true) {
        std::size_t them = 0;
        for (std::size_t i = 0; i < W; ++i) {
            for (std::size_t j = 1; j < pieces.size(); ++j) {
                if (i >= chuoi.size()) {
                    break;
                }
                // Counted from the end as it stands now, so after an append the next j is tested
                // against the new piece: pieces 1-2, 2-3, 3-4 on one line are all taken in the
                // first pass.
                const TGraphLine& c = pieces[chuoi[chuoi.size() - 1 - i]];
                if (noiTiep(c, pieces[j], model, nodes, HSmm) && !tenTrongChuoi.count(pieces[j].Ten)) {
                    chuoi.push_back(j);
                    tenTrongChuoi.insert(pieces[j].Ten);
                    ++them;
                }
            }
        }
        if (them == 0 || chuoi.size() >= pieces.size()) {
            break;
        }
        W = them;
    }
    return chuoi;
}

void boChuoi(std::vector<TGraphLine>& pieces, const std::vector<std::size_t>& chain) {
    // Names are collected first because erasing shifts later indices: for chain 0, 2 the second
    // piece sits at 1 after the first erase.
    std::vector<int> ten;
    ten.reserve(chain.size());
    for (std::size_t i : chain) {
        ten.push_back(pieces[i].Ten);
    }
    for (int t : ten) {
        const auto it = std::find_if(pieces.begin(), pieces.end(), [&](const TGraphLine& p) { return p.Ten == t; });
        if (it != pieces.end()) {
            pieces.erase(it);
        }
    }
}

} // namespace kp
