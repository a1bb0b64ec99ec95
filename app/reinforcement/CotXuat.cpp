#include "app/reinforcement/CotXuat.h"

#include "shared/model/TenGiongNhau.h"

namespace kp {

std::vector<std::string> NhomCotXuatThongKe(const std::vector<TNhomCot>& NhomCot) {
    std::vector<std::string> ten;
    for (const TNhomCot& n : NhomCot)
        if (n.KieuNhom || !n.DaNhom) ten.push_back(n.Ten);
    return ten;
}

KDuLieuCot TaoCotXuat(const KDuLieuCot& DuLieuCot, const std::vector<std::string>& TenChon) {
    KDuLieuCot cot = DuLieuCot;
    cot.mtcot.clear();
    cot.mtcot.push_back(KCOT{});
    for (const std::string& ten : TenChon) {
        for (size_t i = 1; i < DuLieuCot.mtcot.size(); ++i) {
            if (TenGiongNhau(DuLieuCot.mtcot[i].tencot, ten)) {
                cot.mtcot.push_back(DuLieuCot.mtcot[i]);
                break;
            }
        }
    }
    // The count follows the stacks copied, so that socot is always the length of mtcot less one.
    cot.socot = static_cast<int>(cot.mtcot.size()) - 1;
    return cot;
}

} // namespace kp
