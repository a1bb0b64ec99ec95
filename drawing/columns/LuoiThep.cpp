/*
 * Turns the row and column indices of bars and stirrup corners into drawing coordinates, written
 * in place into the section handed in. For a rectangular section the bar grid is computed first,
 * the stirrup grid starts from a copy of it and moves the outer lines outward, and the scale is
 * applied only when a node is copied to a bar or corner. A round section uses no grid: its bars go
 * on a circle, and the stirrup points are then derived from the bar coordinates just written, so
 * the bars must come first.
 */
#include "drawing/columns/LuoiThep.h"
#include "drawing/columns/TrangThaiMatCat.h"

#include <cmath>
#include <numbers>

namespace kp::drawing {
namespace {

// Position of line `i` of `count` lines spread evenly from `first` to `last`; a single line lies midway.
double duongDeu(double first, double last, int i, int count) {
    // Also keeps the division below from dividing by zero when there is one line.
    if (count <= 1) return (first + last) / 2;
    return first + (last - first) * (i - 1) / (count - 1);
}

// One extra row and column let the 1-based indices of bars and corners be used directly; all nodes
// start at (0, 0).
LuoiThep luoiTrong(const KmcThepCot& m) {
    return LuoiThep(static_cast<size_t>(m.slth) + 1, std::vector<DiemLuoi>(static_cast<size_t>(m.sltb) + 1));
}

// Rounded to the nearest integer, halves to even, as the placement's sign tests read coordinates.
double lamTron(double v) { return std::nearbyint(v); }

} // namespace

bool laMatCatTron(const KmcThepCot& section) { return section.bmc > 0 && section.hmc == 0; }

LuoiThep TinhtoadoLuoiThepDoc(const KmcThepCot& m, double d) {
    LuoiThep g = luoiTrong(m);
    const int slth = m.slth;
    const int sltb = m.sltb;
    const double a = m.a;
    const double al = m.al;
    // With `bmc` 300, `a` 25, `d` 20 and three columns, x is 40, 150 and 260.
    for (int r = 1; r <= slth; ++r)
        for (int c = 1; c <= sltb; ++c) g[r][c].x = duongDeu(a + 0.75 * d, m.bmc - a - 0.75 * d, c, sltb);
    if (m.kbt == 1) {
        for (int r = 1; r <= slth / 2; ++r)
            for (int c = 1; c <= sltb; ++c) g[r][c].y = a + 0.75 * d + al * (r - 1);
        // For five rows this fills rows 5, 4 and 3, so the odd middle row gets a layer position
        // that the next step must overwrite.
        for (int j = 0; j < (slth + 1) / 2; ++j)
            for (int c = 1; c <= sltb; ++c) g[slth - j][c].y = m.hmc - a - 0.75 * d - al * j;
        if (slth % 2 == 1)
            for (int c = 1; c <= sltb; ++c) g[slth / 2 + 1][c].y = m.hmc / 2;
    } else if (m.kbt == 2) {
        for (int r = 1; r <= slth; ++r)
            for (int c = 1; c <= sltb; ++c) g[r][c].y = duongDeu(a + 0.75 * d, m.hmc - a - 0.75 * d, r, slth);
    }
    return g;
}

LuoiThep TinhtoadoLuoiThepDai(const KmcThepCot& m, double d) {
    LuoiThep g = TinhtoadoLuoiThepDoc(m, d);
    const int slth = m.slth;
    const int sltb = m.sltb;
    const double a = m.a;
    const double al = m.al;
    for (int r = 1; r <= slth; ++r) {
        // The outer column lines lie on the stirrup line; a single line stays in the middle.
        if (sltb >= 1) g[r][1].x = duongDeu(a, m.bmc - a, 1, sltb);
        if (sltb >= 2) g[r][sltb].x = m.bmc - a;
    }
    if (m.kbt == 1) {
        // Without rows the grid holds only the unused row 0, and writing row 1 would run past its
        // end.
        if (slth >= 1) {
            for (int c = 1; c <= sltb; ++c) g[1][c].y = a;
            for (int r = 2; r <= slth / 2; ++r)
                for (int c = 1; c <= sltb; ++c) g[r][c].y = a + 0.75 * d + al * (r - 1);
            for (int c = 1; c <= sltb; ++c) g[slth][c].y = m.hmc - a;
            for (int j = 1; j <= (slth + 1) / 2 - 1; ++j)
                for (int c = 1; c <= sltb; ++c) g[slth - j][c].y = m.hmc - a - 0.75 * d - al * j;
            // Must stay last: with a single row, row 1 has just been set to the bottom and then
            // the top stirrup line, and this brings it to mid-depth.
            if (slth % 2 == 1)
                for (int c = 1; c <= sltb; ++c) g[slth / 2 + 1][c].y = m.hmc / 2;
        }
    } else if (m.kbt == 2) {
        for (int c = 1; c <= sltb; ++c) {
            if (slth >= 1) g[1][c].y = duongDeu(a, m.hmc - a, 1, slth);
            if (slth >= 2) g[slth][c].y = m.hmc - a;
        }
    }
    return g;
}

void DatThepVaoLuoi(KmcThepCot& m, double d, double s) {
    const int nThep = oneBasedCount(m.Thep);
    const int nDai = oneBasedCount(m.Thepdai);
    if (!laMatCatTron(m)) {
        const LuoiThep doc = TinhtoadoLuoiThepDoc(m, d);
        for (int i = 1; i <= nThep; ++i) {
            KThep& t = m.Thep[i];
            // Checked before indexing, since an index beyond the grid would read outside the
            // vectors and index 0 would give the unused node.
            if (t.idh < 1 || t.idh > m.slth || t.idc < 1 || t.idc > m.sltb) continue;
            t.xVe = doc[t.idh][t.idc].x * s;
            t.yVe = doc[t.idh][t.idc].y * s;
        }
        const LuoiThep dai = TinhtoadoLuoiThepDai(m, d);
        for (int i = 1; i <= nDai; ++i) {
            KThepDai& td = m.Thepdai[i];
            for (int k = 0; k < 4; ++k) {
                if (td.idh[k] < 1 || td.idh[k] > m.slth || td.idc[k] < 1 || td.idc[k] > m.sltb) continue;
                td.xVe[k] = dai[td.idh[k]][td.idc[k]].x * s;
                td.yVe[k] = dai[td.idh[k]][td.idc[k]].y * s;
            }
        }
        return;
    }

    const double R = m.bmc / 2 - m.a - 0.75 * d;
    // The bar angles are divided by the bar count the section states; a section stating none uses the bars
    // it holds.
    const int n = m.sthep > 0 ? m.sthep : nThep;
    for (int i = 1; i <= nThep; ++i) {
        // The offset 3π/2 with sine for x and cosine for y puts bar 1 at the far left; with four
        // bars the next ones fall at the top, right and bottom, clockwise.
        const double theta = 2 * std::numbers::pi * (i - 1) / n + 3 * std::numbers::pi / 2;
        m.Thep[i].xVe = std::sin(theta) * R * s;
        m.Thep[i].yVe = std::cos(theta) * R * s;
    }
    // In a round section `idh` holds a bar number, not a grid row; a number outside the list gives
    // null and its point is skipped.
    const auto thep = [&](int idx) -> const KThep* { return idx >= 1 && idx <= nThep ? &m.Thep[idx] : nullptr; };
    for (int i = 1; i <= nDai; ++i) {
        KThepDai& td = m.Thepdai[i];
        if (td.kieu == 0) {
            for (int k = 0; k < 4; ++k) {
                const KThep* B = thep(td.idh[k]);
                if (!B) continue;
                // Rounding before the sign test makes a bar on the axis, whose cosine may come out
                // as a tiny negative, count as zero and so move to the positive side.
                td.yVe[k] = lamTron(B->yVe) < 0 ? B->yVe - 0.6 * d * s : B->yVe + 0.6 * d * s;
                td.xVe[k] = lamTron(B->xVe) < 0 ? B->xVe + s * (m.bmc / 2 - 0.6 * d) : B->xVe + s * (m.bmc / 2 + 0.6 * d);
            }
            continue;
        }
        const KThep* B1 = thep(td.idh[0]);
        const KThep* B2 = thep(td.idh[1]);
        // A tie whose ends round to the same y is lengthened along x, any other along y; if either
        // bar is missing, the remaining end is treated as the second case.
        const bool ngang = B1 && B2 && lamTron(B1->yVe) == lamTron(B2->yVe);
        for (int k = 0; k < 2; ++k) {
            const KThep* B = k == 0 ? B1 : B2;
            if (!B) continue;
            if (ngang) {
                td.xVe[k] =
                    lamTron(B->xVe) < 0 ? B->xVe + s * (m.bmc / 2 - 0.75 * d) : B->xVe + s * (m.bmc / 2 + 0.75 * d);
                td.yVe[k] = B->yVe;
            } else {
                td.yVe[k] = lamTron(B->yVe) < 0 ? B->yVe - 0.75 * d * s : B->yVe + 0.75 * d * s;
                td.xVe[k] = B->xVe + s * m.bmc / 2;
            }
        }
    }
}

} // namespace kp::drawing
