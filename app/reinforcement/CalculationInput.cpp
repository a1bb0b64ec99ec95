/*
 * Reads and checks typed numbers, works out unit factors and field limits, and rounds results. In
 * DocSoLieu, so() does the parsing, and the other readers call it and add their own condition; the
 * range checks take values already read. They all share the m_ok latch, which nothing sets back to
 * true, so one object serves one calculation. heSoVeTanMet must run before gioiHanMayTinh, which
 * divides the fixed limits by its factors.
 */
#include "app/reinforcement/CalculationInput.h"

#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/LocKyTu.h"
#include "shared/util/NumberLimits.h"

#include <QString>

#include <cmath>

namespace kp {

std::string thongBaoKhongPhaiSo(const std::string& tenO) {
    return "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: " + tenO;
}

// Returns false in every case, so that a check can end with `return loi(...)`. Only the first call
// stores its message.
bool DocSoLieu::loi(const std::string& thongBao, const std::string& oNhap) {
    if (m_ok) m_loi = LoiTinhToan{thongBao, oNhap};
    m_ok = false;
    return false;
}

bool DocSoLieu::so(const std::string& text, const char* oNhap, const char* tenO, double& out) {
    if (!m_ok) return false;
    double v = 0;
    // The number as every dialog reads it: a single decimal comma is the point, "−" the minus.
    const std::string plain = VanBanSo(QString::fromStdString(text)).toStdString();
    // Infinity and NaN are refused here because later tests such as `v < 0` are false for NaN and
    // would let it pass.
    if (!parseNumber(plain, v) || !std::isfinite(v)) return loi(thongBaoKhongPhaiSo(tenO), oNhap);
    out = v + 0.0; // -0 is 0
    return true;
}

bool DocSoLieu::duong(const std::string& text, const char* oNhap, const char* tenO, const char* thongBaoThieu,
                      double& out) {
    if (!m_ok) return false;
    // Tested before so(), so that a box holding only spaces or tabs gets its own message and not
    // the one for a text that is no number.
    if (text.find_first_not_of(" \t") == std::string::npos) return loi(thongBaoThieu, oNhap);
    double v = 0;
    if (!so(text, oNhap, tenO, v)) return false;
    // A typed 0 is a value, and the wrong one: it is refused as such, not taken for a blank box.
    if (v == 0) return loi(std::string(tenO) + " phải lớn hơn 0", oNhap);
    out = v;
    return true;
}

bool DocSoLieu::khacKhong(const std::string& text, const char* oNhap, const char* tenO, const char* thongBaoThieu,
                          double& out) {
    if (!m_ok) return false;
    if (text.find_first_not_of(" \t") == std::string::npos) return loi(thongBaoThieu, oNhap);
    double v = 0;
    if (!so(text, oNhap, tenO, v)) return false;
    if (v == 0) return loi(std::string(tenO) + " phải khác 0", oNhap);
    out = v;
    return true;
}

bool DocSoLieu::khongAm(const std::string& text, const char* oNhap, const char* tenO, double& out) {
    double v = 0;
    if (!so(text, oNhap, tenO, v)) return false;
    // `out` is assigned only after the test, so a refused value never reaches the caller.
    if (v < 0) return loi(std::string(tenO) + " không được nhỏ hơn 0", oNhap);
    out = v;
    return true;
}

bool DocSoLieu::lonHon0(const std::string& text, const char* oNhap, const char* tenO, double& out) {
    double v = 0;
    if (!so(text, oNhap, tenO, v)) return false;
    if (v <= 0) return loi(std::string(tenO) + " phải lớn hơn 0", oNhap);
    out = v;
    return true;
}

bool DocSoLieu::nguyenDuong(const std::string& text, const char* oNhap, const char* tenO, int& out) {
    double v = 0;
    if (!so(text, oNhap, tenO, v)) return false;
    // The upper bound also protects the cast below, since converting a double outside the range of
    // int is undefined. 2.5 fails the floor test; 2.0 is accepted as 2.
    if (v != std::floor(v) || v < 1 || v > MaxBars)
        return loi(std::string(tenO) + " phải là số nguyên từ 1 đến " + std::to_string(MaxBars), oNhap);
    out = static_cast<int>(v);
    return true;
}

bool DocSoLieu::trongGioiHan(double v, double lonNhat, bool khongAm, const std::string& donVi, const char* oNhap,
                             const char* tenO) {
    if (!m_ok) return false;
    // Against a limit of 100, -5 passes the first test and is refused by the second only when
    // khongAm is set.
    if (std::fabs(v) <= lonNhat && (!khongAm || v >= 0)) return true;
    return loi(std::string(tenO) + " phải từ " + (khongAm ? std::string("0") : "-" + boundText(lonNhat)) + " đến " +
                   boundText(lonNhat) + (donVi.empty() ? "" : " " + donVi),
               oNhap);
}

bool DocSoLieu::kichThuoc(double v, double nhoNhat, double lonNhat, const std::string& donVi, const char* oNhap,
                          const char* tenO) {
    if (!m_ok) return false;
    if (v >= nhoNhat && v <= lonNhat) return true;
    return loi(std::string(tenO) + " phải từ " + boundText(nhoNhat) + " đến " + boundText(lonNhat) +
                   (donVi.empty() ? "" : " " + donVi),
               oNhap);
}

bool DocSoLieu::nhoHonNuaTietDien(double a, double kichThuoc, const std::string& donVi, const char* oNhap,
                                  const char* tenO, const char* tenKichThuoc) {
    if (!m_ok) return false;
    // Strictly less: for a height of 0.70 a distance of 0.35 is refused and 0.34 passes.
    if (a < kichThuoc / 2) return true;
    const std::string dv = donVi.empty() ? "" : " " + donVi;
    return loi(std::string(tenO) + " phải nhỏ hơn " + boundText(kichThuoc / 2) + dv + ", một nửa " + tenKichThuoc +
                   " (" + boundText(kichThuoc) + dv + ")",
               oNhap);
}

GioiHanMayTinh gioiHanMayTinh(int dvLuc, int dvDai, const HeSoChuyenDoi& hs) {
    GioiHanMayTinh g;
    // The units as the calculators' lists show them.
    static const char* const kDai[] = {"m", "cm", "mm"};
    static const char* const kLuc[] = {"KN", "N", "Tấn", "KG"};
    // An item outside the list falls back to "m", and to "Tấn" for the force. These are only texts
    // for messages; the factors come from `hs`, so both must be made from the same items.
    g.donViDai = kDai[dvDai >= 0 && dvDai < 3 ? dvDai : 0];
    g.donViLuc = kLuc[dvLuc >= 0 && dvLuc < 4 ? dvLuc : 2];
    g.donViMomen = g.donViLuc + "." + g.donViDai;
    // hs.Length is metres per typed unit, so dividing brings the limit into that unit: with
    // centimetres the factor is 0.01 and the number grows a hundredfold.
    g.kichThuocNhoNhat = MinSectionSizeMetres / hs.Length;
    g.kichThuoc = MaxSectionSizeMetres / hs.Length;
    g.chieuDai = MaxDistanceMetres / hs.Length;
    g.luc = MaxForceTonnes / hs.Force;
    g.momen = MaxForceTonnes / hs.Moment;
    return g;
}

HeSoChuyenDoi heSoVeTanMet(int dvLuc, int dvDai) {
    HeSoChuyenDoi hs;
    TinhHeSoChuyenDoi(hs, TenDonViLuc(dvLuc), TenDonViDai(dvDai), "Ton", "m");
    return hs;
}

double lamTron(double value, int decimals) {
    const double f = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, by default halves to even: 0.125 to 2 decimals
    // goes through 12.5 and 12 to 0.12.
    return std::nearbyint(value * f) / f;
}

} // namespace kp
