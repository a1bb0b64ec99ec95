/*
 * Converts member load distances into fractions of the member's length and removes load
 * combinations by position. The conversion measures the straight line between the member's two end
 * nodes, then handles the distances one by one, reporting failure through a message and
 * ErrorIndex. Both functions check the position before using it.
 */
#include "shared/model/TaiTrongToHop.h"

#include "shared/geometry/Tolerance.h"
#include "shared/util/ThongBao.h"

#include <cmath>

namespace kp {

void DoiKhoangCachTuyetDoiSangTuongDoi(const Model& model, int MemberIndex, double& Ratio1, double& Ratio2,
                                       double Distance1, double Distance2, double Distance3, double Distance4,
                                       double& Ratio3, double& Ratio4, int& ErrorIndex, double HSmm) {
    ErrorIndex = 0;
    double L = 0;
    if (MemberIndex >= 0 && static_cast<std::size_t>(MemberIndex) < model.MangThanh.size()) {
        const TGraphLine& t = model.MangThanh[static_cast<std::size_t>(MemberIndex)];
        const int s = model.LayTTNut(t.StartPoint);
        const int e = model.LayTTNut(t.StopPoint);
        if (s >= 0 && e >= 0) {
            const T3DPoint& a = model.MangNut[static_cast<std::size_t>(s)];
            const T3DPoint& b = model.MangNut[static_cast<std::size_t>(e)];
            L = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        }
    }
    // Written as a negation so that a NaN length is refused too; L also stays 0 when the member or
    // one of its nodes is not found.
    if (!(L > 0)) {
        ThongBao("Thanh không tồn tại hoặc có chiều dài bằng 0, không đổi được khoảng cách");
        ErrorIndex = 1;
        return;
    }
    // The tolerance in the project unit: the member's length read from its nodes may differ from the span the
    // user typed by the rounding of the coordinates (3.2999999999999989 m for 3.3 m).
    const double tol = geometry::inProjectUnit(geometry::geometricTolerance, HSmm > 0 ? HSmm : 1000.0);
    double* ratios[4] = {&Ratio1, &Ratio2, &Ratio3, &Ratio4};
    const double distances[4] = {Distance1, Distance2, Distance3, Distance4};
    for (int k = 0; k < 4; ++k) {
        const double d = distances[k];
        // With L = 6, a distance of 1.5 gives 0.25; one within tol of 6 gives exactly 1, so
        // rounding cannot trip the check below.
        const double r = std::fabs(d - L) <= tol ? 1.0 : d / L;
        *ratios[k] = r;
        // The ratio is already stored here, so the caller receives the rejected value as well: 7
        // on a length of 6 leaves about 1.17.
        if (r > 1) {
            ThongBao("Sai khoảng cách tuyệt đối");
            ErrorIndex = k + 1;
            return;
        }
    }
}

void XoaPhanTuToHop(std::vector<TTohoptaitrong>& Combinations, int Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= Combinations.size()) {
        return;
    }
    Combinations.erase(Combinations.begin() + Index);
}

} // namespace kp
