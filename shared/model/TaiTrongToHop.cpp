#include "shared/model/TaiTrongToHop.h"

#include "shared/util/ThongBao.h"

#include <cmath>

namespace kp {

void DoiKhoangCachTuyetDoiSangTuongDoi(const Model& model, int MemberIndex, double& Ratio1, double& Ratio2,
                                       double Distance1, double Distance2, double Distance3, double Distance4,
                                       double& Ratio3, double& Ratio4, int& ErrorIndex) {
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
    if (!(L > 0)) {
        ThongBao("Thanh không tồn tại hoặc có chiều dài bằng 0, không đổi được khoảng cách");
        ErrorIndex = 1;
        return;
    }
    double* ratios[4] = {&Ratio1, &Ratio2, &Ratio3, &Ratio4};
    const double distances[4] = {Distance1, Distance2, Distance3, Distance4};
    for (int k = 0; k < 4; ++k) {
        const double r = distances[k] / L;
        *ratios[k] = r;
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
