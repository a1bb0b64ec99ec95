#pragma once
// Records of the run's data: the load cases, member sections, materials and design types that the run
// reads once from the working database before the analysis, and the unit factors of the run. The
// analysis and the design steps read them and never change them.

#include <array>
#include <string>

namespace kp::solver {

// One load case (row of BangLoadCases, in table order).
struct Ktentai {
    std::string Chuoitentai; // case name (TenTHTai)
    int tentai = 0;          // case number: row position + 1
    double hs1 = 0.0;        // HSCB1
    double hs2 = 0.0;        // HSCB2
    double hs3 = 0.0;        // HSDB1
    double hs4 = 0.0;        // HSDB2
    double hstlbt = 0.0;     // self-weight factor of the case (HSTLBT); 0 = no self weight
};

// Section kinds (ktd).
inline constexpr int KieuTietDienChuNhat = 1; // rectangle: kthuoc[1] width, kthuoc[2] depth
inline constexpr int KieuTietDienTron = 5;    // round: kthuoc[1] diameter, kthuoc[2] 0

// One member section (row of BangTietDienZRM).
struct TTDienThanh {
    std::string ten;     // section name (TenTietDien)
    std::string VatLieu; // material name (LoaiVatLieu)
    std::string TenTK;   // design-type name (KieuThietKe)
    int ktd = 0;         // section kind; 0 for a kind the run does not know
    // Dimensions and properties kthuoc[1..8] in metres (slot 0 unused); the intake fills [1] and [2].
    std::array<double, 9> kthuoc{};
};

// One material (row of VatLieuZRM). Values as stored (the project keeps them in t and m).
struct TVlieuThanh {
    std::string ten;      // material name (Tenvatlieu)
    std::string MacVL;    // grade (Loaivatlieu)
    double E = 0.0;       // elastic modulus
    double G = 0.0;       // shear modulus, E x 0.5 / (1 + Poisson's ratio)
    double RO = 0.0;      // not filled by the intake
    double WGHT = 0.0;    // unit weight (TLRieng)
    double alpha1 = 0.0;  // thermal coefficient (HSGianno)
    double Rn = 0.0;
    double Rk = 0.0;
    double AnphaBT = 0.0; // Anpha
};

// Design-type kinds (Kieutk).
inline constexpr int KieuThietKeDam = 1; // beam
inline constexpr int KieuThietKeCot = 2; // column

// One design type (row of BangSLTK), texts trimmed of blanks.
struct KSoLieuThietKeThanh {
    std::string TenTK;
    int Kieutk = 0; // KieuThietKeDam when the stored kind is "DAM", else KieuThietKeCot
    std::string MacBT;
    std::string LoaiBT;
    std::string LoaiThepCL;  // longitudinal steel group (TDoc)
    std::string LoaiThepDai; // stirrup steel group (Tdai)
    double a = 0.0;          // cover to the bar axis: Kctt x 0.01
    double HSDKLV = 0.0;     // working-condition factor
    double Dktd = 0.0;       // stirrup diameter, m (stored in mm)
    double dkln = 0.0;       // left at 0
    double dknn = 0.0;       // left at 0
    int Sntd = 0;            // number of stirrup legs
    double Muymin = 0.0;     // Muymin / 100
    double Muymax = 0.0;     // left at 0
    double muyX = 0.0;       // giatri, 1 when empty
};

// Unit factors of the run: each converts a value in the project's current units into tonnes and metres.
struct KHeSoDonVi {
    double HeSoMm = 0.0;       // 1000 x HeSoDai
    double HeSoMoMen = 0.0;    // HeSoDai x HeSoLuc
    double HeSoLuc = 0.0;      // force factor
    double HeSoDai = 0.0;      // length factor
    double HeSoUngSuat = 0.0;  // HeSoLuc / HeSoDai^2
    double HeSoDienTich = 0.0; // HeSoDai^2
};

} // namespace kp::solver
