#pragma once
// Blocks of the member-force files: one `TNoiluc` per element in "<project>.ff<i>" and one `KNoiLucth`
// per element in the combination file "<project>.ff<cases + 1>". Arrays numbered from 1 in the files
// keep an unused slot 0 here, so index k means item k; a stored count includes slot 0.
//
// Field ranges of the file layout (checked when a block is written): tenMe, ten, tt 0..65535 in the
// narrow layout, 0..2^31 - 1 in the wide one (ResultFilesBlock.h); smc, smcbd, td, tk 0..255 in both.

#include <array>
#include <string>
#include <vector>

namespace kp::solver {

// Member forces of one element in one load case. Forces in T and T.m at the stations: P (axial,
// tension positive), V2, V3 (shears along local axes 2, 3), T (torsion), M2, M3 (moments about local
// axes 2, 3); they are the internal forces on the face of the part from the element start to the station.
struct TNoiluc {
    int tenMe = 0;    // parent member number (TenPTMe)
    int ten = 0;      // element number (Ten)
    int smc = 0;      // number of stations
    int smcbd = 0;    // number of report stations (the element's Smc)
    bool vc1 = false; // rigid end zone at the start
    bool vc2 = false; // rigid end zone at the end
    int td = 0;       // section index
    int tk = 0;       // design-type index
    int tt = 0;       // element index
    // nlthanh[1..6] = P, V2, V3, T, M2, M3; each sized smc + 1 with slot 0 unused. nlthanh[0] unused.
    std::array<std::vector<double>, 7> nlthanh;
    std::vector<double> vitri; // station positions, m from the element start; slot 0 unused
};

// One extreme of the combination: the six forces (NL[1..6], slot 0 unused) and its combination index.
struct KNLthanh {
    std::array<double, 7> NL{};
    int idXuatBC = 0;
};

// Combination block of one element.
struct KNoiLucth {
    int tenPtMe = 0;
    int ten = 0;
    int smc_bc = 0;
    int Tong_mc = 0;
    bool vc1 = false;
    bool vc2 = false;
    int td = 0;
    int tk = 0;
    int tt = 0;
    std::vector<double> vtmc;                        // station positions, slot 0 unused
    std::vector<std::array<KNLthanh, 13>> nlthmc;    // per station, extremes 1..12 (slot 0 unused)
    std::vector<KNLthanh> nldhmc;                    // per station, long-term forces
    std::vector<std::array<std::string, 13>> chth;   // per station, combination texts 1..12
    std::vector<std::array<std::string, 13>> KieuGT; // per station, extreme names 1..12
};

} // namespace kp::solver
