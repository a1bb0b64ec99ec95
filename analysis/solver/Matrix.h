#pragma once
// Small dense vectors and matrices of doubles with Gauss-Jordan inversion (unit `Matrices`).
// A vector of size n holds n + 1 elements indexed 0..n; the routines use 1..n or the range they are
// given. A matrix holds rows 0..n, each of columns 0..m. The caller owns every block.

#include <vector>

namespace kp::solver {

using Vecto = std::vector<double>;
using VectoNguyen = std::vector<int>;
using MaTran = std::vector<std::vector<double>>;

// Largest n of a Double vector and of an Integer vector; the largest row count and column count of a
// matrix. Each block stays below 64 KB, as the callers of this unit expect.
constexpr int kMaxDoubleVector = 8190;
constexpr int kMaxIntegerVector = 16382;
constexpr int kMaxMatrixRows = 16382;
constexpr int kMaxMatrixColumns = 8190;

// Smallest pivot magnitude accepted by the inversion (machine epsilon of a double).
constexpr double kPivotEpsilon = 2.220446049250313E-16;

// v := a new zero vector 0..n; n outside 0..8190 leaves v empty and returns false.
bool TaoVecto(Vecto& v, int n);
// v := a new zero Integer vector 0..n; n outside 0..16382 leaves v empty and returns false.
bool TaoVectoNguyen(VectoNguyen& v, int n);
// a := a new zero matrix [0..n][0..m]; n outside 0..16382 or m outside 0..8190 leaves a empty, false.
bool TaoMaTran(MaTran& a, int n, int m);
// Frees a vector (the size argument is ignored) and leaves it empty.
void HuyVecto(Vecto& v, int n = 0);
void HuyVectoNguyen(VectoNguyen& v, int n = 0);

void HoanDoi(double& a, double& b);
// Swaps a[r1][c] and a[r2][c] for c = first..last.
void DoiHang(int r1, int r2, MaTran& a, int last, int first);
// Swaps a[r][c1] and a[r][c2] for r = first..last.
void DoiCot(int c1, int c2, MaTran& a, int last, int first);

// Inverts the square block a[lo..hi][lo..hi] in place by Gauss-Jordan elimination with full pivoting.
// Columns hi + 1..ncol are carried along as right-hand sides and end as the solutions. det receives
// the determinant of the block. Returns 0 when inverted, -1 when singular (a is then partly reduced).
int NghichDaoMaTran(MaTran& a, int lo, int hi, double& det, int ncol);

} // namespace kp::solver
