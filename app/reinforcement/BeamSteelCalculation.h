#pragma once
// The beam-section steel calculator without its window: one rectangular section, a moment and a shear as
// typed, concrete and steel from the strength tables of the system database, designed by the formulas of
// the design run (ThepdamCN356/CotDaiDam356 or ThepdamCN5574/CotDaiDam5574 of tzkanalysis).

#include "app/reinforcement/CalculationInput.h"
#include "app/reinforcement/CalculatorMaterials.h"

#include <string>

namespace kp {

// The calculator's inputs as typed or chosen (the result sheet shows them so).
struct DuLieuThepDam {
    std::string TenCauKien = "CẤU KIỆN DẦM";
    std::string Momen = "34.60";      // M, force × length; positive when the bottom is in tension
    std::string LucCat = "10.00";     // Q, force; its sign plays no part
    std::string ChieuRong = "0.22";   // b, length
    std::string ChieuCao = "0.70";    // h, length
    std::string aTren = "0.04";       // top face to the centroid of the top bars, length
    std::string aDuoi = "0.04";       // bottom face to the centroid of the bottom bars, length
    std::string BeTong;               // grade or class (Mac)
    std::string ThepChiuLuc;          // main steel group (Nhomct)
    std::string ThepDai;              // stirrup steel group
    std::string HeSoBT = "1.00";      // working-condition factor of the concrete
    std::string MuyMin = "0.05";      // minimum steel ratio, %
    std::string DuongKinhDai = "6";   // stirrup diameter, mm
    std::string SoNhanh = "2";        // stirrup legs
    TieuChuanTinh tieuChuan = TieuChuanTinh::TCVN2012;
    int dvLuc = 2;                    // item of the force list: 0 "KN", 1 "N", 2 "Tấn", 3 "KG"
    int dvDai = 0;                    // item of the length list: 0 "m", 1 "cm", 2 "mm"
    std::string tenDvLuc = "Tấn";     // the items' texts, for the sheet
    std::string tenDvDai = "m";
};

// The inputs converted into tonnes and metres.
struct SoLieuThepDam {
    double M = 0, Q = 0, b = 0, h = 0, aTren = 0, aDuoi = 0; // T·m, T, m
    double d = 0;                                            // stirrup diameter, m
    int n = 0;                                               // stirrup legs
    double heSoBT = 1;
    double muyMin = 0; // fraction
};

// Results as the sheet shows them: areas in cm2 and ratios in % (3 decimals), spacing in mm (1 decimal),
// rounded halves to even; MuyMax as the formula gives it (not shown); PPTinh the formula's remark.
struct KetQuaThepDam {
    double Fat = 0, Fad = 0;
    double Muyt = 0, Muyd = 0; // of b·(h − aTren), both
    double Muymax = 0;
    std::string PPTinh;
    double u = 0;
};

// Checks the inputs in order and converts them: the member name must not be empty ("Bạn hãy nhập tên cấu
// kiện"), the shear must not be 0 or blank ("Bạn hãy nhập giá trị lực cắt"), width and height must not be 0
// or blank ("Bạn hãy nhập chiều rộng của tiết diện", "Bạn hãy nhập chiều cao của tiết diện"); then every
// other number must be one (covers and the minimum ratio not negative, the working factor above 0), and
// every value within its range (a negative width or height is refused naming it). False with `loi` at the
// first failure.
bool chuyenDoiThepDam(const DuLieuThepDam& du, SoLieuThepDam& s, LoiTinhToan& loi);

// The whole calculation on the system database `heThongFile`. False with `loi` (nothing shown) when an
// input fails its check, a material is not chosen or has no row of the code, α0 or ξR has no value, or the
// database cannot be read; `kq` is then all zero with no remark.
bool TinhThepDam(const std::string& heThongFile, const DuLieuThepDam& du, KetQuaThepDam& kq, LoiTinhToan& loi);

} // namespace kp
