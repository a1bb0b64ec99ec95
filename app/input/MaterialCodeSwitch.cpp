#include "app/input/MaterialCodeSwitch.h"

#include "shared/materials/ConcreteNames.h"
#include "shared/util/ChuoiSo.h"

#include <QString>

namespace kp::input {

namespace {

// A grade or class as the tables are compared: trimmed, the decimal comma of "B12,5" read as a point, letter
// case ignored.
QString khoaMac(const std::string& mac) {
    std::string s = mac;
    XoaKhoangTrangHaiDau(s);
    return QString::fromStdString(s).replace(QLatin1Char(','), QLatin1Char('.')).toCaseFolded();
}

bool dungDuoc(const MacBeTong& r, bool toClass) {
    return r.Rn > 0 && r.Rk > 0 && r.E > 0 && (!toClass || r.Anpha > 0);
}

} // namespace

std::string macTuongDuong(const std::string& grade, bool toClass) {
    std::string s = grade;
    XoaKhoangTrangHaiDau(s);
    // "M250" is the grade 250.
    if (toClass && s.size() > 1 && (s[0] == 'M' || s[0] == 'm') && s[1] >= '0' && s[1] <= '9') s.erase(0, 1);
    const QString k = khoaMac(s);
    // The strength table holds B22.5 (the class of grade 300), which the name table has no row for.
    if (toClass && k == QLatin1String("300")) return "B22.5";
    if (!toClass && k == QLatin1String("b22.5")) return "300";
    const std::string moi = DoiMacCapDoBeTong(toClass ? 2 : 1, s);
    return moi == s ? grade : moi;
}

std::vector<VatLieuGiuNguyen> quyDoiVatLieuTheoTieuChuan(std::vector<TVatLieu>& list, bool toClass,
                                                         const std::vector<MacBeTong>& rows) {
    std::vector<VatLieuGiuNguyen> giuNguyen;
    for (TVatLieu& v : list) {
        if (v.Kieuthietke != 0) continue;
        // The equivalent of the grade, or the grade itself where it already belongs to the new code.
        const QString moi = khoaMac(macTuongDuong(v.LoaiVatLieu, toClass));
        const MacBeTong* hang = nullptr;
        for (const MacBeTong& r : rows) {
            if (khoaMac(r.Mac) == moi) {
                hang = &r;
                break;
            }
        }
        if (!hang || !dungDuoc(*hang, toClass)) {
            giuNguyen.push_back({v.TenVatLieu, v.LoaiVatLieu});
            continue;
        }
        v.LoaiVatLieu = hang->Mac;
        v.Rn = hang->Rn;
        v.Rk = hang->Rk;
        v.E = hang->E;
        v.Anpha = hang->Anpha;
    }
    return giuNguyen;
}

std::string thongBaoQuyDoiVatLieu(const std::string& tenTieuChuan, const std::vector<VatLieuGiuNguyen>& giuNguyen) {
    std::string text = "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn " + tenTieuChuan;
    if (giuNguyen.empty()) return text;
    text += "\rCác vật liệu sau không có mác tương đương trong bảng cường độ bê tông của tiêu chuẩn " + tenTieuChuan +
            ", được giữ nguyên; hãy chọn lại mác trong Định nghĩa › Định nghĩa vật liệu:";
    for (const VatLieuGiuNguyen& g : giuNguyen)
        text += "\r  - " + g.TenVatLieu + " (mác \"" + g.LoaiVatLieu + "\")";
    return text;
}

} // namespace kp::input
