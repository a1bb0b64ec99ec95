#pragma once
// Records of the member design: the design input and station results of one analysis element, the
// material values the formulas take, the steel texts of the element's BangThep row, and the rows the
// beam and column drivers write into the result tables.
//
// Units: forces in T, moments in T·m, lengths in m, strengths and moduli in T/m². Station results hold
// areas in m², ratios as fractions and spacings in m; the rows hold the values as they are written:
// areas in cm² (2 decimals), ratios in % (3 decimals), spacings in mm, stations in m (4 decimals).

#include "analysis/solver/ResultFilesBlockRecords.h"
#include "analysis/solver/RunDataIntakeRecords.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kp::design {

// The design code of the project's beam code text `TCTK.Dam`: exactly "TCVN 5574-91" selects TCVN 5574-91,
// any other text (an empty one included) TCVN 356-2005.
enum class DesignCode { TCVN356, TCVN5574 };

inline constexpr std::string_view MaTieuChuan5574 = "TCVN 5574-91";
inline constexpr std::string_view MaTieuChuan356 = "TCVN 356-2005"; // stored name of TCVN 356-2005

constexpr DesignCode designCodeOf(std::string_view tcDam) {
    return tcDam == MaTieuChuan5574 ? DesignCode::TCVN5574 : DesignCode::TCVN356;
}

// Result of one design station. Beams: fa[1] bottom, fa[2] top area; muy[1], muy[2] their ratios; ud2 the
// stirrup spacing (−1 until designed); GhiChu3 the bending text. Rectangular columns by direction: fa[1..2]
// and muy[1..2] bending about axis 2, fa[3..4] and muy[3..4] about axis 3 (one face each); ud2, ud3 the
// spacings for Q2 and Q3; GhiChu2, GhiChu3 the notes. Round and biaxial columns: fa[2] the total area, muy[2]
// its ratio, ud2 the spacing, GhiChu2 the note. Slot 0 of the arrays is unused.
struct KCotThepThanh {
    std::array<double, 5> fa{};
    std::array<double, 5> muy{};
    double ud2 = 0.0;
    double ud3 = 0.0;
    std::string GhiChu2;
    std::string GhiChu3;
};

// Design input and output of one element. Stations 1..smc_bc; slot 0 of the vectors is unused.
struct KThietKeThanh {
    int tenPtme = 0; // model member, the ID of the result rows
    int ten = 0;     // the element's own number (1-based index of the analysis element)
    int smc_bc = 0;  // number of design (report) stations
    int Tong_mc = 0; // number of stations of the analysis
    bool vc1 = false;
    bool vc2 = false;
    int td = 0;  // section index (0-based)
    int tk = 0;  // design-type index (0-based)
    int kck = 0; // Kieutk of the design type: 1 beam, 2 column
    int tt = 0;
    std::vector<float> vtmc;             // station positions along the parent member, m
    std::vector<KCotThepThanh> cothepmc; // station results
    // Reported forces per station, nltu[j][1..4] (slot 0 unused), each six forces Q2, M3, N, Q3, M2, T.
    std::vector<std::array<solver::KNLthanh, 5>> nltu;
};

// Material values of the element being designed. Rb, Rbt already include the working-condition factor.
struct DesignMaterials {
    double Rb = 0.0;     // concrete compressive strength
    double Rbt = 0.0;    // concrete tensile strength
    double Eb = 0.0;     // concrete modulus
    double Rs = 0.0;     // longitudinal steel strength
    double Es = 0.0;     // longitudinal steel modulus
    double Rsw = 0.0;    // stirrup steel strength
    double xiR = 0.0;    // ξR (TCVN 356-2005)
    double alpha0 = 0.0; // α0 (TCVN 5574-91)

    // The limit of the compression zone the formulas of `code` take: ξR or α0.
    double xi0(DesignCode code) const { return code == DesignCode::TCVN5574 ? alpha0 : xiR; }
};

// What a driver needs of one element besides its station records. The references must outlive the call.
struct MemberDesignInput {
    DesignCode code = DesignCode::TCVN356;
    // Combined forces of the element thinned to its design stations: smc_bc stations, nlthmc[j][1..12]
    // the extremes and nldhmc[j] the long-term forces (Q2, M3, N, Q3, M2, T; N positive in tension).
    const solver::KNoiLucth& forces;
    const solver::TTDienThanh& section;            // b = kthuoc[1], h = kthuoc[2]; round: D = kthuoc[1]
    const solver::KSoLieuThietKeThanh& designType; // a (m), Muymin (fraction), muyX (ψ), Dktd (m), Sntd
    DesignMaterials materials;
    double length = 0.0; // analysed length of the element, m (slenderness, beam text rule)
};

// Texts of the element's BangThep row.
struct SteelTexts {
    std::string Fadamt, Fadamd, fa3cott, fa2cott, Fadamt3MC, Fadamd3MC;
};

// Row of Bangkqthepdam.
struct BeamRow {
    int ID = 0;
    double Station = 0.0;
    double Fat = 0.0, hamluongt = 0.0, Fad = 0.0, hamluongd = 0.0, kctd = 0.0;
    double m3max = 0.0, m3min = 0.0, v2max = 0.0;
    std::string Ghichu;
};

// Row of Bangkqthepcotp2 (Fa2t, Muy2t, M2, P2) or Bangkqthepcotp3 (Fa3t, Muy3t, M3, P3).
struct ColumnDirectionRow {
    int ID = 0;
    double Station = 0.0;
    double Fa = 0.0, Muy = 0.0, M = 0.0, P = 0.0, Q = 0.0, Kctd = 0.0;
    std::string Ghichu;
};

// Row of Bangkqthepcottonghop.
struct ColumnSummaryRow {
    int ID = 0;
    double Station = 0.0;
    double Fa3 = 0.0, Muy3 = 0.0, Fa2 = 0.0, Muy2 = 0.0;
    double M3 = 0.0, P3 = 0.0, M2 = 0.0, P2 = 0.0, V = 0.0, Kctd = 0.0;
    std::string Ghichu;
};

// Row of Bangkqthepcottron or Bangkqthepcotlechtamxien (the same columns).
struct ColumnTotalRow {
    int ID = 0;
    double Station = 0.0;
    double Fa = 0.0, Muy = 0.0, M3 = 0.0, M2 = 0.0, Q2 = 0.0, Q3 = 0.0, N = 0.0, Kctd = 0.0;
    std::string Ghichu;
};

// Everything one driver call produces besides the steel texts.
struct MemberDesignRows {
    std::vector<BeamRow> dam;
    std::vector<ColumnDirectionRow> cotp2, cotp3;
    std::vector<ColumnSummaryRow> cottonghop;
    std::vector<ColumnTotalRow> cottron, cotlechtamxien;
    int failedStations = 0; // stations whose note is a failure ("P/H")
    bool designed = true;   // false for a section the driver cannot design (no rows)
    bool roundSection = false;
};

} // namespace kp::design
