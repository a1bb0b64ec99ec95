/*
 * Sizes and releases zero-filled arrays and inverts a square matrix block in place. The inversion
 * brings each pivot to the diagonal with the row and column swap helpers, records every swap, then
 * replays the records backwards through the same helpers. Nothing is kept between calls: all state
 * is in the arguments and locals.
 */
#include "analysis/solver/Matrix.h"

#include <cmath>
#include <utility>

namespace kp::solver {

bool TaoVecto(Vecto& v, int n) {
    v.clear();
    if (n < 0 || n > kMaxDoubleVector)
        return false;
    v.assign(static_cast<std::size_t>(n) + 1, 0.0);
    return true;
}

bool TaoVectoNguyen(VectoNguyen& v, int n) {
    v.clear();
    if (n < 0 || n > kMaxIntegerVector)
        return false;
    v.assign(static_cast<std::size_t>(n) + 1, 0);
    return true;
}

bool TaoMaTran(MaTran& a, int n, int m) {
    a.clear();
    if (n < 0 || n > kMaxMatrixRows || m < 0 || m > kMaxMatrixColumns)
        return false;
    a.assign(static_cast<std::size_t>(n) + 1, std::vector<double>(static_cast<std::size_t>(m) + 1, 0.0));
    return true;
}

void HuyVecto(Vecto& v, int) {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    Vecto().swap(v);
}

void HuyVectoNguyen(VectoNguyen& v, int) {
    VectoNguyen().swap(v);
}

void HoanDoi(double& a, double& b) {
    std::swap(a, b);
}

void DoiHang(int r1, int r2, MaTran& a, int last, int first) {
    for (int c = first; c <= last; ++c)
        HoanDoi(a[r1][c], a[r2][c]);
}

void DoiCot(int c1, int c2, MaTran& a, int last, int first) {
    for (int r = first; r <= last; ++r)
        HoanDoi(a[r][c1], a[r][c2]);
}

int NghichDaoMaTran(MaTran& a, int lo, int hi, double& det, int ncol) {
    // Sized to hi + 1 so that block indexes address them directly; lo must not be negative.
    VectoNguyen rowOf(static_cast<std::size_t>(hi) + 1, 0);
    VectoNguyen colOf(static_cast<std::size_t>(hi) + 1, 0);
    Vecto t(static_cast<std::size_t>(hi) + 1, 0.0);
    det = 1.0;
    for (int i = lo; i <= hi; ++i) {
        // Full pivot search, row by row; ties keep the earlier element.
        double p = a[i][i];
        int e = i;
        int d = i;
        for (int j = i; j <= hi; ++j)
            for (int k = i; k <= hi; ++k)
                if (std::fabs(a[j][k]) > std::fabs(p)) {
                    p = a[j][k];
                    e = j;
                    d = k;
                }
        // On this exit the swaps made so far stay in a and det holds only the earlier pivots'
        // signed product.
        if (std::fabs(p) < kPivotEpsilon)
            return -1;
        rowOf[i] = e;
        colOf[i] = d;
        // Each swap flips the sign: for rows (0 2), (3 0) the pivot 3 needs one row swap, giving
        // -3, then pivot 2 gives -6.
        det *= p;
        if (e != i)
            det = -det;
        if (d != i)
            det = -det;
        // Row swaps reach ncol so the right-hand sides move with their equations; column swaps
        // only reorder unknowns and stay inside the block.
        if (e != i)
            DoiHang(e, i, a, ncol, lo);
        if (d != i)
            DoiCot(d, i, a, hi, lo);
        // Column i is saved in t and replaced by a unit column, where the inverse grows: a 1x1
        // block 4 becomes 1, then 1 / 4 = 0.25.
        for (int j = lo; j <= hi; ++j) {
            if (j == i) {
                t[j] = 0.0;
                a[j][i] = 1.0;
            } else {
                t[j] = a[j][i];
                a[j][i] = 0.0;
            }
        }
        for (int k = lo; k <= ncol; ++k)
            a[i][k] /= p;
        for (int j = lo; j <= hi; ++j) {
            if (j == i || t[j] == 0.0)
                continue;
            for (int k = lo; k <= ncol; ++k)
                a[j][k] -= t[j] * a[i][k];
        }
    }
    // Undo the interchanges: a row swap of the block becomes a column swap of its inverse and back.
    for (int k = hi; k >= lo; --k)
        if (colOf[k] != k)
            DoiHang(colOf[k], k, a, ncol, lo);
    // Last swap first, since later swaps acted on already moved columns; the right-hand sides need
    // no column swap.
    for (int k = hi; k >= lo; --k)
        if (rowOf[k] != k)
            DoiCot(rowOf[k], k, a, hi, lo);
    return 0;
}

} // namespace kp::solver
