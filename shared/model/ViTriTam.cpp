#include "shared/model/ViTriTam.h"

#include "shared/model/NameIndex.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kp {

namespace {

// The main axes of `truc` on either side of `v`: "1-2", "2" (on axis 2), or the outermost one when `v` lies
// beyond it by no more than the widest bay between main axes (a slab hanging past the last axis). Empty
// with `xa` set for a point farther out (a plan turned or moved away from the axes), empty alone when
// `truc` has no named main axis.
std::string giua(const std::vector<KTrucKT>& truc, double v, double tol, bool& xa) {
    xa = false;
    const KTrucKT* duoi = nullptr;
    const KTrucKT* tren = nullptr;
    std::vector<double> toaDo;
    for (const KTrucKT& t : truc) {
        if (!t.TrucChinh || t.TenKT.empty()) continue;
        if (std::fabs(t.ToaDo - v) <= tol) return t.TenKT;
        toaDo.push_back(t.ToaDo);
        if (t.ToaDo < v && (!duoi || t.ToaDo > duoi->ToaDo)) duoi = &t;
        if (t.ToaDo > v && (!tren || t.ToaDo < tren->ToaDo)) tren = &t;
    }
    if (duoi && tren) return duoi->TenKT + "-" + tren->TenKT;
    if (!duoi && !tren) return {};
    // The widest bay: the largest gap between main axes next to one another in coordinate order.
    std::sort(toaDo.begin(), toaDo.end());
    double nhip = 0;
    for (std::size_t i = 1; i < toaDo.size(); ++i) nhip = std::max(nhip, toaDo[i] - toaDo[i - 1]);
    const KTrucKT* ngoai = duoi ? duoi : tren;
    if (std::fabs(v - ngoai->ToaDo) <= nhip + tol) return ngoai->TenKT;
    xa = true;
    return {};
}

} // namespace

std::string TrucQuanhTam(const Model& m, const TShell& s, double HSmm) {
    // The stored centre is in millimetres.
    const double k = HSmm > 0 ? HSmm : 1000.0;
    double x = s.TamShell.x / k, y = s.TamShell.y / k;
    const NameIndex nut(m.MangNut);
    double sx = 0, sy = 0;
    int n = 0;
    std::vector<int> d = s.DinhSan;
    if (d.size() > 1 && d.front() == d.back()) d.pop_back();
    for (int ten : d) {
        const int i = nut(ten);
        if (i < 0) {
            n = 0;
            break;
        }
        sx += m.MangNut[static_cast<std::size_t>(i)].x;
        sy += m.MangNut[static_cast<std::size_t>(i)].y;
        ++n;
    }
    if (n > 0) {
        x = sx / n;
        y = sy / n;
    }
    return TrucQuanhDiem(m.MangTrucX, m.MangTrucY, x, y, 1 / k);
}

std::string TrucQuanhDiem(const std::vector<KTrucKT>& trucX, const std::vector<KTrucKT>& trucY, double x, double y,
                          double tol) {
    bool xaX = false, xaY = false;
    const std::string tx = giua(trucX, x, tol, xaX), ty = giua(trucY, y, tol, xaY);
    // A point outside the axes of either direction lies in no bay of the plan: axes of the other direction
    // alone would send the user along a whole line of bays.
    if (xaX || xaY || (tx.empty() && ty.empty())) return {};
    return "trục " + tx + (tx.empty() || ty.empty() ? "" : "/") + ty;
}

} // namespace kp
