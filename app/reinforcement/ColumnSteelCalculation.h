#pragma once
// The column-section steel calculator without its window: a member in tension with bending (symmetric or
// unsymmetric steel), a column in compression bent in one plane (rectangular or round) or a rectangular
// column in biaxial compression, designed by the column formulas of the design run (tzkanalysis) with
// concrete and steel from the strength tables of the system database.

#include "app/reinforcement/CalculationInput.h"
#include "app/reinforcement/CalculatorMaterials.h"

#include <string>

namespace kp {

// The three tabs of the calculator.
enum class TabCot {
    Keo,        // "Cấu kiện chịu kéo"
    Nen,        // "Cột chịu nén"
    LechTamXien // "Cột nén lệch tâm xiên"
};

// The objectNames of one tab's controls; null where the tab has no such control.
struct TenOCot {
    const char* ten;
    const char* momen;  // M; the biaxial tab's M2-2
    const char* momen3; // the biaxial tab's M3-3
    const char* lucCat;
    const char* lucDoc;
    const char* mdh;
    const char* ndh;
    const char* loaiTietDien;
    const char* L;
    const char* b; // T2 on the biaxial tab
    const char* h; // T3 on the biaxial tab
    const char* D;
    const char* a;
    const char* aPhay;
    const char* cachDatThep;
    const char* lienKet;
    const char* heSo; // ψ
    const char* heSoBT;
    const char* muyMin;
    const char* dkDai;
    const char* soNhanh;
    const char* betong;
    const char* thep;
    const char* dai;
    const char* rad356;
    const char* rad5574;
    const char* dvLuc;
    const char* dvDai;
    const char* btnTinh;
    const char* btnHuy;
    const char* btnTroGiup;
};
const TenOCot& tenOCot(TabCot tab);

// The inputs of one tab as typed or chosen (the result sheet shows them so).
struct DuLieuThepCot {
    TabCot tab = TabCot::Keo;
    std::string TenCauKien = "CẤU KIỆN CỘT";
    std::string Momen;  // M, force × length; the biaxial M2-2
    std::string Momen3; // the biaxial M3-3
    std::string LucCat, LucDoc, Mdh, Ndh;
    bool tron = false;                    // round section (compression tab)
    std::string LoaiTietDien = "Chữ nhật"; // the text of the kind list
    std::string L, B, H, D;               // column length, width (T2), depth (T3), diameter
    std::string a = "0.04", aPhay = "0.04"; // covers at the left and the right face (a only on the biaxial tab)
    bool doiXung = true;                  // symmetric steel (tension tab)
    std::string CachDatThep = "Đối xứng";
    std::string LienKet = "Ngàm - Khớp";
    std::string HeSo = "0.7";             // ψ
    std::string HeSoBT = "1.00";
    std::string MuyMin = "0.05";          // %
    std::string DuongKinhDai = "6";       // mm
    std::string SoNhanh = "2";
    std::string BeTong, ThepChiuLuc, ThepDai;
    TieuChuanTinh tieuChuan = TieuChuanTinh::TCVN2012;
    int dvLuc = 2, dvDai = 0;
    std::string tenDvLuc = "Tấn", tenDvDai = "m";
};

// The tab's defaults (the dialog's initial texts).
DuLieuThepCot duLieuCotMacDinh(TabCot tab);

// ψ of an end restraint item: 0 "Ngàm - Tự do" 2, 1 "Khớp - Khớp" 1, 2 "Ngàm - Khớp" 0.7, 3 "Ngàm - Ngàm" 0.5.
const char* heSoLienKet(int item);

// The inputs converted into tonnes and metres.
struct SoLieuThepCot {
    double M = 0, M3 = 0, Q = 0, N = 0, Ml = 0, Nl = 0; // T·m, T
    double L = 0, b = 0, h = 0, R = 0, a = 0, aPhay = 0; // m
    double psi = 0;
    double d = 0; // stirrup diameter, m
    int n = 0;
    double heSoBT = 1;
    double muyMin = 0; // fraction
};

// Results as the sheet takes them: areas in cm2, ratios in %, spacing in mm.
struct KetQuaThepCot {
    double Fat = 0, Fap = 0, Muyt = 0, Muyp = 0; // rectangular section in one plane
    double fac = 0, muyc = 0;                    // round section
    double fatong = 0, muytong = 0;              // biaxial section
    double u = 0;
    double u1 = 0, u2 = 0; // biaxial: spacings for M2-2 and M3-3, m
    double nuy = 0;        // η of the round routine
    double Muymax = 0;     // fifth output of the rectangular routines
    double k = 0;          // α0 or ξR used
    std::string PPTinh;    // verdict
};

// Checks the tab's inputs in order and converts them; false with `loi` at the first failure.
bool chuyenDoiThepCot(const DuLieuThepCot& du, SoLieuThepCot& s, LoiTinhToan& loi);

// The whole calculation of the tab on the system database `heThongFile`; false with `loi` (nothing shown)
// when an input fails its check, a material is not chosen or has no row of the code, α0 or ξR has no value,
// or the database cannot be read; `kq` is then all zero with no verdict.
bool TinhThepCot(const std::string& heThongFile, const DuLieuThepCot& du, KetQuaThepCot& kq, LoiTinhToan& loi);

} // namespace kp
