// The subdivision against a straightforward implementation of the same rules kept here: every node
// tested against every member, every pair of members tested, every level searched in full. Both must
// give the same nodes, pieces, names, order and slab panels on random layouts.
#include "analysis/solver/PlanPolygon.h"
#include "analysis/solver/Subdivision.h"

#include "shared/geometry/PlanFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace kp::solver;

namespace reference {

// Taken from the solver's own constant, so a change of tolerance moves both implementations
// together and these tests will not notice it.
constexpr double tol = subdivisionTolerance;
// Node coordinates are in metres, while slab outlines, polygon rings and the coordinate lookup
// work in millimetres.
constexpr double finderScale = 1000.0;

// The index is a position in DsNut, counted from 1 with a placeholder in slot 0. Member ends hold
// such positions, whereas slab corners hold node names (Ten), so the two must not be mixed. The
// point is returned by value and stays valid when DsNut grows.
Diem3 nodePoint(const AnalysisModel& m, int index) {
    const TNut& n = m.DsNut[static_cast<std::size_t>(index)];
    return {n.x, n.y, n.z};
}

double distance(const Diem3& a, const Diem3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Levels come from the end node of each member in member order, keeping the first of those closer
// than the tolerance. They are left unsorted because their order decides the order in which panels
// are rebuilt and numbered.
std::vector<double> storeyLevels(const AnalysisModel& m) {
    std::vector<double> levels;
    for (int i = 1; i <= m.SoPhanTu; ++i) {
        const double z = m.DsNut[static_cast<std::size_t>(m.DsPhanTu[static_cast<std::size_t>(i)].Nutc)].z;
        if (std::none_of(levels.begin(), levels.end(), [&](double l) { return std::abs(l - z) < tol; }))
            levels.push_back(z);
    }
    return levels;
}

// A node stands for a crossing when it lies within the tolerance of it, or within four tolerances of it
// and within the tolerance of both members' lines.
bool standsFor(const Diem3& n, const Diem3& p, const Diem3& s1, const Diem3& e1, const Diem3& s2, const Diem3& e2) {
    const double d = distance(n, p);
    // Where members cross at a shallow angle, a node can be near both lines yet away from their
    // meeting point. With 10 degrees between the lines, a node 3 tolerances out along the bisector
    // is about 0.26 tolerances from both, so a second node there would only make a tiny piece.
    return d < tol || (d < 4 * tol && DiemTrenDuongThang(s1, e1, n) && DiemTrenDuongThang(s2, e2, n));
}

// Pairs are taken with a below b in ascending order, which fixes the order and the names of the
// new nodes. A node is appended at once, so later pairs find it: three members through one point
// share a single new node.
void addCrossingNodes(AnalysisModel& m) {
    for (int a = 1; a <= m.SoPhanTu; ++a)
        for (int b = a + 1; b <= m.SoPhanTu; ++b) {
            Diem3 p;
            if (!GiaoDiemPhanTu(m, a, b, p))
                continue;
            const TPtThanh& ea = m.DsPhanTu[static_cast<std::size_t>(a)];
            const TPtThanh& eb = m.DsPhanTu[static_cast<std::size_t>(b)];
            const Diem3 s1 = nodePoint(m, ea.Nutd), e1 = nodePoint(m, ea.Nutc);
            const Diem3 s2 = nodePoint(m, eb.Nutd), e2 = nodePoint(m, eb.Nutc);
            bool known = false;
            for (int j = 1; j <= m.nodeCount() && !known; ++j)
                known = standsFor(nodePoint(m, j), p, s1, e1, s2, e2);
            if (known)
                continue;
            TNut n;
            // Raising the maximum first gives a name above those in use; with 60 as the largest,
            // the new node is 61 and the maximum follows it.
            n.Ten = ++m.TenNutMax;
            n.x = p.x;
            n.y = p.y;
            n.z = p.z;
            m.DsNut.push_back(std::move(n));
        }
}

// Moves the members to DsPhanTuGoc and rebuilds DsPhanTu from their pieces, both with the
// placeholder in slot 0. TenPTMe then has two meanings: on an original member it is the number of
// pieces, on a piece it is the name of the member it came from. It must run after the crossing
// nodes are added, or members would not be cut there.
void cutMembers(AnalysisModel& m) {
    m.DsPhanTuGoc.assign(m.DsPhanTu.begin(), m.DsPhanTu.begin() + m.SoPhanTu + 1);
    const int members = m.SoPhanTu;
    m.DsPhanTu.assign(1, TPtThanh{});
    m.SoPhanTu = 0;
    for (int i = 1; i <= members; ++i) {
        TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
        const Diem3 S = nodePoint(m, goc.Nutd);
        const Diem3 E = nodePoint(m, goc.Nutc);
        const double L = distance(S, E);
        std::vector<int> inner;
        for (int j = 1; j <= m.nodeCount(); ++j) {
            const Diem3 P = nodePoint(m, j);
            if (!DiemTrenDuongThang(S, E, P))
                continue;
            // The dot product places the node along the member without a division. For a member
            // from x = 0 to 6, a node at 4.5 gives 27, which lies between 0 and L * L = 36, while
            // one at 7 gives 42 and is dropped.
            const double along = (P.x - S.x) * (E.x - S.x) + (P.y - S.y) * (E.y - S.y) + (P.z - S.z) * (E.z - S.z);
            // The distance checks drop duplicates of the end nodes. A member of zero length gets
            // no inner nodes, because no value is above 0 and below 0 at once, so the divisions by
            // L further down are not reached for it.
            if (along > 0.0 && along < L * L && distance(P, S) >= tol && distance(P, E) >= tol)
                inner.push_back(j);
        }
        goc.TenPTMe = 1 + static_cast<int>(inner.size());
        // An uncut member passes on its stored end fractions and length unchanged; they are
        // computed just for members that are really cut.
        if (inner.empty()) {
            TPtThanh piece = goc;
            piece.Ten = ++m.SoPhanTu;
            piece.TenPTMe = goc.Ten;
            m.DsPhanTu.push_back(piece);
            continue;
        }
        // Stable, so nodes at equal distance from the start stay in index order and the lowest
        // index wins when duplicates are dropped next.
        std::stable_sort(inner.begin(), inner.end(),
                         [&](int p, int q) { return distance(S, nodePoint(m, p)) < distance(S, nodePoint(m, q)); });
        std::vector<int> chain{goc.Nutd};
        // The first inner node needs no comparison with the start, since nodes that close to an
        // end were already left out.
        for (int j : inner)
            if (chain.size() == 1 || distance(nodePoint(m, chain.back()), nodePoint(m, j)) >= tol)
                chain.push_back(j);
        chain.push_back(goc.Nutc);
        // Counted again because duplicates have gone. With inner nodes at 2, 2 and 4 m on a 6 m
        // member the first count was 4; the chain is start, 2, 4, end, which makes 3 pieces.
        goc.TenPTMe = static_cast<int>(chain.size()) - 1;
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            TPtThanh piece = goc;
            piece.Ten = ++m.SoPhanTu;
            piece.TenPTMe = goc.Ten;
            piece.Nutd = chain[k];
            piece.Nutc = chain[k + 1];
            // Both fractions are measured from the start of the original member, not of the piece.
            // In the 6 m example the middle piece runs from 1/3 to 2/3 and is 2 m long.
            piece.Xtd_dau = distance(S, nodePoint(m, chain[k])) / L;
            piece.Xtd_Cuoi = distance(S, nodePoint(m, chain[k + 1])) / L;
            piece.length = L * (piece.Xtd_Cuoi - piece.Xtd_dau);
            m.DsPhanTu.push_back(piece);
        }
    }
}

// The stored outline repeats its first corner at the end, hence the count of one less than its
// size.
bool holds(const TShell& old, const KDiem& p) {
    return DiemTrongDaGiac(old.DinhOffSet, static_cast<int>(old.DinhOffSet.size()) - 1, p.x, p.y);
}

// Replaces the loaded panels of one level by one panel for each polygon its beams enclose. tam and
// openings are parallel lists and must grow, shrink and be reordered together. panelCounter
// carries on from level to level, so the new panels are numbered in one sequence.
bool recutLevel(const AnalysisModel& m, double Z, std::vector<TShell>& tam,
                std::vector<std::vector<PlanRing>>& openings, int& panelCounter) {
    std::vector<int> levelNodes;
    for (int j = 1; j <= m.nodeCount(); ++j)
        if (std::abs(m.DsNut[static_cast<std::size_t>(j)].z - Z) < tol)
            levelNodes.push_back(j);
    // The plan graph of the level's pieces: a node stands for the first level node within a millimetre.
    std::vector<kp::geometry::PlanPoint> points;
    // Runs parallel to points: entry k is the model node behind graph point k, needed to get from
    // a face back to node names.
    std::vector<int> nodeOfPoint;
    std::vector<std::pair<int, int>> edges;
    auto point = [&](int node) {
        const TNut& n = m.DsNut[static_cast<std::size_t>(node)];
        // The lookup is given y before x, in millimetres. Merging nodes at the same spot matters
        // because beams ending on two duplicates would otherwise leave a gap in the graph and the
        // polygon would not close.
        int rep = TimNutTheoToaDo(m, levelNodes, n.y * finderScale, n.x * finderScale);
        if (rep < 0)
            rep = node;
        for (std::size_t k = 0; k < nodeOfPoint.size(); ++k)
            if (nodeOfPoint[k] == rep)
                return static_cast<int>(k);
        const TNut& r = m.DsNut[static_cast<std::size_t>(rep)];
        points.push_back({r.x, r.y});
        nodeOfPoint.push_back(rep);
        return static_cast<int>(points.size()) - 1;
    };
    for (int i = 1; i < static_cast<int>(m.DsPhanTuGoc.size()); ++i) {
        const TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
        const TNut& s = m.DsNut[static_cast<std::size_t>(goc.Nutd)];
        const TNut& e = m.DsNut[static_cast<std::size_t>(goc.Nutc)];
        // Both ends must lie on the level, which leaves out columns and braces that merely touch
        // it.
        if (!(std::abs(s.z - Z) < tol && std::abs(e.z - Z) < tol))
            continue;
        for (int k = 1; k <= m.SoPhanTu; ++k) {
            const TPtThanh& piece = m.DsPhanTu[static_cast<std::size_t>(k)];
            // The braces evaluate from left to right, so the start node is numbered before the end
            // node and the point order is reproducible.
            if (piece.TenPTMe == goc.Ten)
                edges.push_back({point(piece.Nutd), point(piece.Nutc)});
        }
    }
    struct Face {
        std::vector<int> nodes;
        kp::geometry::PlanPoint centre;
    };
    std::vector<Face> faces;
    for (const std::vector<int>& f : kp::geometry::boundedFaces(points, edges)) {
        Face face;
        for (int v : f)
            face.nodes.push_back(nodeOfPoint[static_cast<std::size_t>(v)]);
        const kp::geometry::PlanPoint c = kp::geometry::ringCentroid(points, f);
        face.centre = {c.x * finderScale, c.y * finderScale};
        faces.push_back(std::move(face));
    }
    std::vector<TShell> oldPanels;
    std::size_t i = 0;
    // Removal fills the gap with the last entry: taking B out of A, B, C, D leaves A, D, C. The
    // index stays put after a removal because the entry moved in has not been tested yet. This
    // reordering shows in the final panel list, so it is part of what the comparison checks.
    while (i < tam.size()) {
        const TShell& p = tam[i];
        int first = -1;
        // A panel's level is read from its first corner, looked up by node name; panels of another
        // kind or without corners stay in the list.
        if (p.kieusan == KieuSanCoTai && !p.DinhSan.empty())
            first = TimNut(m, p.DinhSan[0]);
        if (first > 0 && std::abs(m.DsNut[static_cast<std::size_t>(first)].z - Z) < tol) {
            oldPanels.push_back(p);
            if (i + 1 != tam.size()) {
                tam[i] = std::move(tam.back());
                openings[i] = std::move(openings.back());
            }
            tam.pop_back();
            openings.pop_back();
        } else {
            ++i;
        }
    }
    if (oldPanels.empty())
        return true;

    // Every polygon against every other: the smallest one holding a point inside it encloses it.
    const std::size_t count = faces.size();
    std::vector<PlanRing> rings(count);
    std::vector<double> area(count);
    std::vector<KDiem> probe(count);
    for (std::size_t k = 0; k < count; ++k) {
        for (int j : faces[k].nodes)
            rings[k].push_back({m.DsNut[static_cast<std::size_t>(j)].x * finderScale,
                                m.DsNut[static_cast<std::size_t>(j)].y * finderScale, 0.0});
        area[k] = std::abs(signedArea(rings[k]));
        // The centroid is just the starting guess, since that of an L-shaped polygon can fall
        // outside it.
        probe[k] = interiorPoint(rings[k], {}, {faces[k].centre.x, faces[k].centre.y, 0.0}, 1.0);
    }
    // With a bay of 36 m2, a ring of 25 in it and a ring of 20.25 in that one, the innermost gets
    // the 25 ring as parent, not the bay. Demanding a strictly larger area keeps two polygons from
    // becoming each other's parent.
    std::vector<int> parent(count, -1);
    for (std::size_t k = 0; k < count; ++k)
        for (std::size_t j = 0; j < count; ++j)
            if (j != k && area[j] > area[k] && insideRing(rings[j], probe[k].x, probe[k].y) &&
                (parent[k] < 0 || area[j] < area[static_cast<std::size_t>(parent[k])]))
                parent[k] = static_cast<int>(j);
    // The point used to find a slab must also avoid the rings directly inside the polygon.
    // Otherwise a bay could be judged by a spot in its own opening and take the slab drawn on that
    // opening.
    std::vector<KDiem> match(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<PlanRing> holes;
        for (std::size_t j = 0; j < count; ++j)
            if (parent[j] == static_cast<int>(k))
                holes.push_back(rings[j]);
        match[k] =
            holes.empty() ? probe[k] : interiorPoint(rings[k], holes, {faces[k].centre.x, faces[k].centre.y, 0.0}, 1.0);
    }
    // Slabs, the larger polygons first; a polygon inside another does not take the slab around it.
    std::vector<std::size_t> order(count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = k;
    // A parent is strictly larger than its child, so by the time a polygon is handled the source
    // and surroundings of its parent are settled. Equal areas keep their index order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area[a] > area[b]; });
    // These point into oldPanels, which must not change from here on.
    std::vector<const TShell*> source(count, nullptr), around(count, nullptr);
    for (std::size_t k : order) {
        if (parent[k] >= 0) {
            const auto u = static_cast<std::size_t>(parent[k]);
            // When the parent took no slab, the one around the parent still surrounds this polygon
            // and is passed down.
            around[k] = source[u] ? source[u] : around[u];
        }
        for (const TShell& old : oldPanels)
            if (&old != around[k] && holds(old, match[k])) {
                source[k] = &old;
                break;
            }
    }
    // Remembers where each polygon's panel went in tam, because openings are attached after the
    // panels have been added.
    std::vector<std::size_t> slot(count);
    for (std::size_t k = 0; k < count; ++k) {
        TShell panel;
        slot[k] = tam.size();
        openings.emplace_back();
        // An unassigned polygon still uses up a number and a place in the list, but has no
        // corners.
        if (source[k] == nullptr) {
            panel.Ten = ++panelCounter;
            panel.kieusan = KieuSanKhongGan;
            tam.push_back(std::move(panel));
            continue;
        }
        // The copy carries over the kind, section and loads of the old slab; the number, outline,
        // corner names and plan centre are then replaced.
        panel = *source[k];
        panel.Ten = ++panelCounter;
        panel.DinhOffSet.clear();
        panel.DinhSan.clear();
        const std::size_t n = faces[k].nodes.size();
        // Running to n inclusive with the index wrapped repeats the first corner, so four nodes
        // give five entries, as in the drawn panels.
        for (std::size_t j = 0; j <= n; ++j) {
            panel.DinhOffSet.push_back({rings[k][j % n].x, rings[k][j % n].y, 0.0});
            panel.DinhSan.push_back(m.DsNut[static_cast<std::size_t>(faces[k].nodes[j % n])].Ten);
        }
        panel.TamShell.x = faces[k].centre.x;
        panel.TamShell.y = faces[k].centre.y;
        tam.push_back(std::move(panel));
    }
    // A ring is an opening of its direct parent even if it carries a slab of its own; deeper rings
    // belong to the ring around them.
    for (std::size_t k = 0; k < count; ++k)
        if (parent[k] >= 0 && source[static_cast<std::size_t>(parent[k])] != nullptr)
            openings[slot[static_cast<std::size_t>(parent[k])]].push_back(rings[k]);
    // Old panels whose outlines the polygons do not cover stay as drawn.
    for (const TShell& old : oldPanels) {
        PlanRing outline(old.DinhOffSet.begin(), old.DinhOffSet.end() - (old.DinhOffSet.empty() ? 0 : 1));
        double covered = 0.0; // the polygons' overlaps, those inside another counted in it
        // Inner rings are skipped because their area already counts within the outermost polygon.
        for (std::size_t k = 0; k < count; ++k)
            if (parent[k] < 0)
                covered += overlapArea(rings[k], outline);
        const double drawn = std::abs(signedArea(outline));
        double perimeter = 0.0;
        for (std::size_t k = 0; k < outline.size(); ++k)
            perimeter += std::hypot(outline[(k + 1) % outline.size()].x - outline[k].x,
                                    outline[(k + 1) % outline.size()].y - outline[k].y);
        // The slack is a strip of 1 mm along the outline plus a millionth of the area. A 6 by 4 m
        // slab is 24000000 mm2 with a perimeter of 20000 mm, so up to 20024 mm2 may be missing. An
        // outline without area is kept too, as nothing can be shown to cover it.
        if (!(drawn > 0.0) || drawn - covered > perimeter + 1e-6 * drawn) {
            tam.push_back(old);
            openings.emplace_back();
        }
    }
    return true;
}

bool TuDongChiaPhanTu(AnalysisModel& m) {
    if (m.SoPhanTu <= 0)
        return true;
    // Must come before the cutting: braces that cross at mid-storey end their pieces there, and
    // those ends would otherwise be taken for storey levels.
    const std::vector<double> levels = storeyLevels(m);
    addCrossingNodes(m);
    cutMembers(m);
    // The level passes work on a copy that goes back into the model, along with its openings, once
    // they have all succeeded.
    std::vector<TShell> tam = m.DsTam;
    std::vector<std::vector<PlanRing>> openings(tam.size());
    int panelCounter = 0;
    for (double Z : levels)
        if (!recutLevel(m, Z, tam, openings, panelCounter))
            return false;
    m.DsTam = std::move(tam);
    m.panelOpenings = std::move(openings);
    return true;
}

} // namespace reference

// Numbers are compared exactly, without a tolerance, so the solver has to arrive at the same
// values as the reference and not merely close ones.
void expectSameElements(const std::vector<TPtThanh>& a, const std::vector<TPtThanh>& b, const char* list) {
    ASSERT_EQ(a.size(), b.size()) << list;
    for (std::size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(testing::Message() << list << " " << k);
        EXPECT_EQ(a[k].Nutd, b[k].Nutd);
        EXPECT_EQ(a[k].Nutc, b[k].Nutc);
        EXPECT_EQ(a[k].Ten, b[k].Ten);
        EXPECT_EQ(a[k].tencu, b[k].tencu);
        EXPECT_EQ(a[k].TenPTMe, b[k].TenPTMe);
        EXPECT_EQ(a[k].td, b[k].td);
        EXPECT_EQ(a[k].Smc, b[k].Smc);
        EXPECT_EQ(a[k].Xtd_dau, b[k].Xtd_dau);
        EXPECT_EQ(a[k].Xtd_Cuoi, b[k].Xtd_Cuoi);
        EXPECT_EQ(a[k].length, b[k].length);
        EXPECT_EQ(a[k].Beta, b[k].Beta);
    }
}

// Sizes are asserted before the lists are indexed together. A failed assertion leaves just the
// function it stands in, which is why the tests ask HasFailure() after calling this.
void expectSameModel(const AnalysisModel& got, const AnalysisModel& want) {
    EXPECT_EQ(got.TenNutMax, want.TenNutMax);
    EXPECT_EQ(got.SoPhanTu, want.SoPhanTu);
    ASSERT_EQ(got.DsNut.size(), want.DsNut.size());
    for (std::size_t j = 0; j < got.DsNut.size(); ++j) {
        SCOPED_TRACE(testing::Message() << "node " << j);
        EXPECT_EQ(got.DsNut[j].Ten, want.DsNut[j].Ten);
        EXPECT_EQ(got.DsNut[j].x, want.DsNut[j].x);
        EXPECT_EQ(got.DsNut[j].y, want.DsNut[j].y);
        EXPECT_EQ(got.DsNut[j].z, want.DsNut[j].z);
    }
    expectSameElements(got.DsPhanTu, want.DsPhanTu, "piece");
    expectSameElements(got.DsPhanTuGoc, want.DsPhanTuGoc, "member");
    ASSERT_EQ(got.DsTam.size(), want.DsTam.size());
    for (std::size_t k = 0; k < got.DsTam.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "panel " << k);
        const TShell& a = got.DsTam[k];
        const TShell& b = want.DsTam[k];
        EXPECT_EQ(a.Ten, b.Ten);
        EXPECT_EQ(a.kieusan, b.kieusan);
        EXPECT_EQ(a.DinhSan, b.DinhSan);
        EXPECT_EQ(a.TD, b.TD);
        EXPECT_EQ(a.TT_S.size(), b.TT_S.size());
        EXPECT_EQ(a.TamShell.x, b.TamShell.x);
        EXPECT_EQ(a.TamShell.y, b.TamShell.y);
        ASSERT_EQ(a.DinhOffSet.size(), b.DinhOffSet.size());
        for (std::size_t j = 0; j < a.DinhOffSet.size(); ++j) {
            EXPECT_EQ(a.DinhOffSet[j].x, b.DinhOffSet[j].x);
            EXPECT_EQ(a.DinhOffSet[j].y, b.DinhOffSet[j].y);
        }
    }
    ASSERT_EQ(got.panelOpenings.size(), want.panelOpenings.size());
    for (std::size_t k = 0; k < got.panelOpenings.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "openings of panel " << k);
        ASSERT_EQ(got.panelOpenings[k].size(), want.panelOpenings[k].size());
        for (std::size_t h = 0; h < got.panelOpenings[k].size(); ++h) {
            ASSERT_EQ(got.panelOpenings[k][h].size(), want.panelOpenings[k][h].size());
            for (std::size_t j = 0; j < got.panelOpenings[k][h].size(); ++j) {
                EXPECT_EQ(got.panelOpenings[k][h][j].x, want.panelOpenings[k][h][j].x);
                EXPECT_EQ(got.panelOpenings[k][h][j].y, want.panelOpenings[k][h][j].y);
            }
        }
    }
}

// A random building: storeys of random heights, a plan grid of random spacing, columns (some missing or
// standing on beams), beams along the grid lines (some running across several bays, so that nodes cut
// them), crossing diagonal beams and braces, duplicate nodes at the same point, nodes within or just
// beyond the tolerance of a member, one member whose ends differ by less than the tolerance in one
// coordinate, rings of beams standing free inside bays (one inside another at times), and loaded and
// unloaded slab panels over random groups of bays, on some of the rings and beyond the last column line
// (where no beams enclose them).
AnalysisModel randomBuilding(unsigned seed) {
    // The draws form one sequence, so adding, removing or moving one changes everything drawn
    // after it for that seed.
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    const int storeys = 1 + pick(4), nx = 1 + pick(4), ny = 1 + pick(3);
    std::vector<double> xs{0}, ys{0}, zs{0};
    for (int i = 0; i < nx; ++i)
        xs.push_back(xs.back() + std::round(uniform(2, 8) * 2) / 2);
    for (int j = 0; j < ny; ++j)
        ys.push_back(ys.back() + std::round(uniform(2, 8) * 2) / 2);
    for (int s = 0; s < storeys; ++s)
        zs.push_back(zs.back() + (chance(0.5) ? 3.3 : 3.0));

    AnalysisModel m;
    int name = 0;
    auto addNode = [&](double x, double y, double z) {
        TNut n;
        // Names advance by 1 to 3, so they drift away from the node positions and code that
        // confuses the two will show up.
        n.Ten = (name += 1 + pick(3));
        n.x = x;
        n.y = y;
        n.z = z;
        m.DsNut.push_back(n);
        m.TenNutMax = std::max(m.TenNutMax, n.Ten);
        return m.nodeCount();
    };
    // Grid nodes, sometimes with a duplicate at the same point.
    std::vector<std::vector<std::vector<int>>> at(
        zs.size(), std::vector<std::vector<int>>(xs.size(), std::vector<int>(ys.size(), 0)));
    for (std::size_t s = 0; s < zs.size(); ++s)
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j < ys.size(); ++j) {
                at[s][i][j] = addNode(xs[i], ys[j], zs[s]);
                // Members are attached to the first node of such a pair; the duplicate is there to
                // test that it causes no extra cut.
                if (chance(0.05))
                    addNode(xs[i], ys[j], zs[s]);
            }
    // Loose nodes: on a grid line mid-bay, within the tolerance of one, or a little beyond it.
    for (int k = 0; k < 3 + pick(6); ++k) {
        const std::size_t s = static_cast<std::size_t>(1 + pick(storeys));
        // The offset is 0.5, 1 or 1.5 m, which is inside even the narrowest bay.
        const double x = xs[static_cast<std::size_t>(pick(nx))] + std::round(uniform(0.5, 1.5) * 2) / 2;
        // About 30% of the nodes fall inside the tolerance, 21% lie 0.0015 off and the rest are
        // exactly on the line.
        const double off = chance(0.3) ? uniform(-0.0008, 0.0008) : (chance(0.3) ? 0.0015 : 0.0);
        addNode(x, ys[static_cast<std::size_t>(pick(ny + 1))] + off, zs[s] + (chance(0.2) ? off : 0.0));
    }

    std::vector<std::pair<int, int>> members;
    std::vector<std::pair<std::size_t, std::array<int, 4>>> rings, overhangs; // storey, corner nodes
    for (std::size_t s = 1; s < zs.size(); ++s) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j < ys.size(); ++j)
                if (!chance(0.1))
                    members.push_back(chance(0.5) ? std::make_pair(at[s - 1][i][j], at[s][i][j])
                                                  : std::make_pair(at[s][i][j], at[s - 1][i][j]));
        // Beams: along x, sometimes over two bays at once.
        for (std::size_t j = 0; j < ys.size(); ++j)
            for (std::size_t i = 0; i + 1 < xs.size();) {
                // A double span needs two bays ahead: with three bays, the last beam starting at i
                // = 2 has to be single. The grid node halfway along a double span must cut it.
                const std::size_t span = (i + 2 < xs.size() && chance(0.3)) ? 2 : 1;
                members.push_back({at[s][i][j], at[s][i + span][j]});
                i += span;
            }
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j + 1 < ys.size(); ++j)
                members.push_back(chance(0.5) ? std::make_pair(at[s][i][j], at[s][i][j + 1])
                                              : std::make_pair(at[s][i][j + 1], at[s][i][j]));
        // Crossing diagonals in a bay; a brace across a storey.
        if (chance(0.5)) {
            const std::size_t i = static_cast<std::size_t>(pick(nx)), j = static_cast<std::size_t>(pick(ny));
            // No node is placed where the diagonals meet, so the subdivision has to create it.
            members.push_back({at[s][i][j], at[s][i + 1][j + 1]});
            members.push_back({at[s][i + 1][j], at[s][i][j + 1]});
        }
        if (chance(0.5)) {
            const std::size_t i = static_cast<std::size_t>(pick(nx)), j = static_cast<std::size_t>(pick(ny + 1));
            members.push_back({at[s - 1][i][j], at[s][i + 1][j]});
            members.push_back({at[s - 1][i + 1][j], at[s][i][j]});
        }
        // A ring of beams standing free inside a bay (an opening), sometimes with a ring inside it.
        if (chance(0.4)) {
            const std::size_t i = static_cast<std::size_t>(pick(nx)), j = static_cast<std::size_t>(pick(ny));
            for (double inset : {0.5, 0.75}) {
                if (inset > 0.5 && !chance(0.3))
                    break;
                // Even in a 2 m bay the inner ring keeps sides of 0.5 m, so its corners do not
                // change places.
                const double x0 = xs[i] + inset, x1 = xs[i + 1] - inset, y0 = ys[j] + inset, y1 = ys[j + 1] - inset;
                std::array<int, 4> c{addNode(x0, y0, zs[s]), addNode(x1, y0, zs[s]), addNode(x1, y1, zs[s]),
                                     addNode(x0, y1, zs[s])};
                for (int q = 0; q < 4; ++q)
                    members.push_back({c[static_cast<std::size_t>(q)], c[static_cast<std::size_t>((q + 1) % 4)]});
                rings.push_back({s, c});
            }
        }
        // A slab beyond the last column line with a beam along one of its edges at most.
        if (chance(0.3)) {
            const std::size_t j = static_cast<std::size_t>(pick(ny));
            // Node b gets no member, so beams cannot close a polygon here and the slab has to
            // survive as drawn.
            const int a = addNode(xs.back() + 1.5, ys[j], zs[s]);
            const int b = addNode(xs.back() + 1.5, ys[j + 1], zs[s]);
            if (chance(0.5))
                members.push_back({at[s][nx][j], a});
            overhangs.push_back({s, {at[s][nx][j], a, b, at[s][nx][j + 1]}});
        }
    }
    // A nearly vertical member: its ends differ by a fraction of the tolerance in x.
    {
        const int a = addNode(xs.back() + 2.0, 0.0, 0.0);
        const int b = addNode(xs.back() + 2.0 + 0.0004, 0.0, zs.back());
        members.push_back({a, b});
        // In a building of one storey this node is 0.0002 from the top end and must not cut the
        // member; with more storeys it lies between the ends and must.
        addNode(xs.back() + 2.0 + 0.0002, 0.0, zs[1]);
    }
    int k = 0;
    for (const auto& [i, j] : members) {
        TPtThanh e;
        e.Ten = e.tencu = e.TenPTMe = ++k;
        e.Nutd = i;
        e.Nutc = j;
        e.Smc = 3;
        e.td = pick(3);
        e.Beta[1] = chance(0.5) ? 0.0 : 90.0;
        m.DsPhanTu.push_back(e);
    }
    m.SoPhanTu = k;

    // Slab panels over random rectangles of bays, loaded (kind 1) or of another kind; loaded ones on one
    // another are left out (the run refuses them).
    int panel = 0;
    for (std::size_t s = 1; s < zs.size(); ++s) {
        std::vector<std::array<std::size_t, 4>> loaded; // i0, i1, j0, j1
        // Drawn again on each pass as well, so a storey gets from one to three attempts at a
        // panel.
        for (int p = 0; p < 1 + pick(3); ++p) {
            const std::size_t i0 = static_cast<std::size_t>(pick(nx)), j0 = static_cast<std::size_t>(pick(ny));
            // The far line is at least one bay on and at most the last: with three bays and i0 =
            // 1, i1 is 2 or 3.
            const std::size_t i1 = i0 + 1 + static_cast<std::size_t>(pick(static_cast<int>(nx - i0)));
            const std::size_t j1 = j0 + 1 + static_cast<std::size_t>(pick(static_cast<int>(ny - j0)));
            TShell t;
            t.kieusan = static_cast<std::uint8_t>(chance(0.8) ? KieuSanCoTai : 2);
            if (t.kieusan == KieuSanCoTai) {
                if (std::any_of(loaded.begin(), loaded.end(), [&](const auto& r) {
                        // Strict comparisons let rectangles share an edge: bays 0 to 1 and 1 to 2
                        // do not overlap, since 1 < 1 is false. Panels of the other kind are not
                        // recorded and may lie over loaded ones.
                        return i0 < r[1] && r[0] < i1 && j0 < r[3] && r[2] < j1;
                    }))
                    continue;
                loaded.push_back({i0, i1, j0, j1});
            }
            t.Ten = ++panel;
            t.TD = "SAN10";
            t.TT_S = {{-0.5}, {-0.2}};
            const int c[4] = {at[s][i0][j0], at[s][i1][j0], at[s][i1][j1], at[s][i0][j1]};
            for (int q = 0; q <= 4; ++q) {
                const TNut& n = m.DsNut[static_cast<std::size_t>(c[q % 4])];
                t.DinhSan.push_back(n.Ten);
                t.DinhOffSet.push_back(KDiem{n.x * 1000, n.y * 1000, 0.0});
            }
            // Half the sum times 1000 gives the centre in millimetres, so lines at 2 and 6 m give
            // 4000; the height stays in metres.
            t.TamShell = KDiem{(xs[i0] + xs[i1]) * 500, (ys[j0] + ys[j1]) * 500, zs[s]};
            m.DsTam.push_back(t);
        }
    }
    // Slabs on some of the rings, and on every overhang.
    for (const auto& [s, c] : rings) {
        if (!chance(0.5))
            continue;
        TShell t;
        t.Ten = ++panel;
        t.kieusan = KieuSanCoTai;
        t.TD = "SAN10";
        t.TT_S = {{-0.3}, {0}};
        for (int q = 0; q <= 4; ++q) {
            const TNut& n = m.DsNut[static_cast<std::size_t>(c[static_cast<std::size_t>(q % 4)])];
            t.DinhSan.push_back(n.Ten);
            t.DinhOffSet.push_back(KDiem{n.x * 1000, n.y * 1000, 0.0});
        }
        // A random position, the end included, puts the ring's slab before or after the bay's
        // slab. Both may hold the same point and the first found is taken, so both orders need
        // testing.
        m.DsTam.insert(m.DsTam.begin() + pick(static_cast<int>(m.DsTam.size()) + 1), t);
    }
    for (const auto& [s, c] : overhangs) {
        TShell t;
        t.Ten = ++panel;
        t.kieusan = KieuSanCoTai;
        t.TD = "SAN10";
        t.TT_S = {{-0.4}, {0}};
        for (int q = 0; q <= 4; ++q) {
            const TNut& n = m.DsNut[static_cast<std::size_t>(c[static_cast<std::size_t>(q % 4)])];
            t.DinhSan.push_back(n.Ten);
            t.DinhOffSet.push_back(KDiem{n.x * 1000, n.y * 1000, 0.0});
        }
        m.DsTam.push_back(t);
    }
    return m;
}

TEST(SubdivisionReference, RandomBuildingsGiveTheSameModel) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        AnalysisModel fast = randomBuilding(seed);
        // Copied before the solver runs, since both versions alter the model in place.
        AnalysisModel slow = fast;
        const bool ok = TuDongChiaPhanTu(fast);
        EXPECT_EQ(ok, reference::TuDongChiaPhanTu(slow));
        expectSameModel(fast, slow);
        // Stops at the first seed that differs, which keeps the output to one building.
        if (HasFailure())
            return;
    }
}

// Members and nodes scattered anywhere, many of them on a few shared lines and planes, with coordinates
// on a coarse lattice plus noise below and about the tolerance.
TEST(SubdivisionReference, ScatteredMembersGiveTheSameModel) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto lattice = [&] { return std::uniform_int_distribution<int>(0, 6)(rng) * 1.5; };
        auto noise = [&] {
            const int k = std::uniform_int_distribution<int>(0, 5)(rng);
            return k == 0 ? 0.0009 : (k == 1 ? -0.0011 : 0.0);
        };
        AnalysisModel m;
        for (int j = 1; j <= 60; ++j) {
            TNut n;
            n.Ten = j;
            n.x = lattice() + noise();
            n.y = lattice();
            n.z = std::uniform_int_distribution<int>(0, 3)(rng) * 3.0 + noise();
            m.DsNut.push_back(n);
        }
        m.TenNutMax = 60;
        for (int k = 1; k <= 80; ++k) {
            TPtThanh e;
            e.Ten = e.tencu = e.TenPTMe = k;
            e.Nutd = std::uniform_int_distribution<int>(1, 60)(rng);
            // Different positions may still share the same coordinates, so members of zero length
            // can occur and must come through uncut.
            do
                e.Nutc = std::uniform_int_distribution<int>(1, 60)(rng);
            while (e.Nutc == e.Nutd);
            m.DsPhanTu.push_back(e);
        }
        m.SoPhanTu = 80;
        // There are no slabs in these models, so the comparison rests on nodes, pieces and their
        // names.
        AnalysisModel slow = m;
        const bool ok = TuDongChiaPhanTu(m);
        EXPECT_EQ(ok, reference::TuDongChiaPhanTu(slow));
        expectSameModel(m, slow);
        if (HasFailure())
            return;
    }
}

} // namespace
