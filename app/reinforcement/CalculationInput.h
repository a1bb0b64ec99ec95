#pragma once
// What the single-section steel calculators share between reading their inputs and calling the design
// formulas: the failure of a calculation (a message and the control at fault), reading typed numbers with
// the checks every calculator makes, the factors from the chosen units into tonnes and metres, and the
// rounding of the results.

#include "shared/util/HeSoChuyenDoi.h"

#include <string>

namespace kp {

// Why a calculation ended without a result: the message for the user and the objectName of the control to
// focus (empty when no control is at fault).
struct LoiTinhToan {
    std::string thongBao;
    std::string oNhap;
};

// The message of a typed value that is not a number, naming the field as the user sees it.
std::string thongBaoKhongPhaiSo(const std::string& tenO);

// Reads typed numbers one after the other; the first failure is kept in `loi` and every later read then
// fails too, so that a calculation checks its fields in order and reports only the first fault.
class DocSoLieu {
public:
    explicit DocSoLieu(LoiTinhToan& loi) : m_loi(loi) {}

    bool ok() const { return m_ok; }
    // Ends the reading with `thongBao` at control `oNhap`; false.
    bool loi(const std::string& thongBao, const std::string& oNhap);

    // A number as every dialog reads it ("." or a single "," as the decimal point, blanks around allowed;
    // -0 is read as 0). A text that is not one fails with the message naming `tenO` (the field's label).
    bool so(const std::string& text, const char* oNhap, const char* tenO, double& out);
    // A length or size that must not be blank or zero: a blank box fails with `thongBaoThieu` (the field's
    // "Bạn hãy nhập ..." message), a typed 0 with "<tenO> phải lớn hơn 0"; any other text that is not a
    // number with the message naming `tenO`. A
    // negative value is read, for the range check that every caller makes next (trongGioiHan with
    // `khongAm`) to refuse naming the range.
    bool duong(const std::string& text, const char* oNhap, const char* tenO, const char* thongBaoThieu, double& out);
    // A number of either sign that must not be blank or zero (a shear force, a moment): blank fails with
    // `thongBaoThieu`, a typed 0 with "<tenO> phải khác 0", any other text that is not a number with the
    // message naming `tenO`.
    bool khacKhong(const std::string& text, const char* oNhap, const char* tenO, const char* thongBaoThieu,
                   double& out);
    // A number that must not be negative: "<tenO> không được nhỏ hơn 0".
    bool khongAm(const std::string& text, const char* oNhap, const char* tenO, double& out);
    // A number that must be above zero: "<tenO> phải lớn hơn 0".
    bool lonHon0(const std::string& text, const char* oNhap, const char* tenO, double& out);
    // A whole number from 1 to MaxBars; any other number fails with "<tenO> phải là số nguyên từ 1 đến 1000".
    bool nguyenDuong(const std::string& text, const char* oNhap, const char* tenO, int& out);
    // A value already read (in the field's unit) whose size must stay within `lonNhat`: a larger one fails
    // with "<tenO> phải từ <-lonNhat or 0> đến <lonNhat> <donVi>" (from 0 when `khongAm`).
    bool trongGioiHan(double v, double lonNhat, bool khongAm, const std::string& donVi, const char* oNhap,
                      const char* tenO);
    // A size already read (in the field's unit) that must lie from `nhoNhat` to `lonNhat`: any other fails with
    // "<tenO> phải từ <nhoNhat> đến <lonNhat> <donVi>".
    bool kichThuoc(double v, double nhoNhat, double lonNhat, const std::string& donVi, const char* oNhap,
                   const char* tenO);
    // A cover already read that must stay below half the section's size `kichThuoc` (named `tenKichThuoc`),
    // so that the bars lie inside the section: else fails with "<tenO> phải nhỏ hơn <half> <donVi>, một nửa
    // <tenKichThuoc> (<kichThuoc> <donVi>)".
    bool nhoHonNuaTietDien(double a, double kichThuoc, const std::string& donVi, const char* oNhap, const char* tenO,
                           const char* tenKichThuoc);

private:
    LoiTinhToan& m_loi;
    bool m_ok = true;
};

// Factors from the force unit of item `dvLuc` ("KN", "N", "Tấn", "KG": 0 … 3) and the length unit of item
// `dvDai` ("m", "cm", "mm": 0 … 2) into tonnes and metres. A factor object of its own: the view object's
// factors are never touched by a calculation.
HeSoChuyenDoi heSoVeTanMet(int dvLuc, int dvDai);

// The bounds of a calculator's fields in the units chosen (`hs` as heSoVeTanMet gives it), checked after the
// reading: sizes from MinSectionSizeMetres, sizes and covers within MaxSectionSizeMetres, lengths within MaxDistanceMetres, forces within
// MaxForceTonnes (moments in tonne-metres), the stirrup diameter within MaxBarDiameter mm, the ratio within
// 100 % and the factors within MaxSteelFactor.
struct GioiHanMayTinh {
    std::string donViDai, donViLuc, donViMomen;
    double kichThuocNhoNhat, kichThuoc, chieuDai, luc, momen;
};
GioiHanMayTinh gioiHanMayTinh(int dvLuc, int dvDai, const HeSoChuyenDoi& hs);

// A bar or stirrup diameter typed in millimetres, in metres, whatever the length unit chosen.
inline double duongKinhMet(double mm) { return mm * 0.001; }

// `value` rounded to `decimals` decimals, halves to even.
double lamTron(double value, int decimals);

} // namespace kp
