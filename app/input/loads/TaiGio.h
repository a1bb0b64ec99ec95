#pragma once
// The static wind component of TCVN 2737-95 as pure functions: the parameters of the project's wind zone,
// the base pressure W0 (Bảng 4), the height factor k(z) (Bảng 5) and the distributed load of one member
// between the heights of its two ends.

#include "shared/model/TTaiThanh.h"
#include "shared/model/TTruonghoptai.h"

#include <string>

namespace kp::input {

// The parameters read from a zone text such as "II.BA" (zone II, sub-zone B, terrain A).
struct ThongSoVungGio {
    int vung = 0;        // pressure zone 1 (I) to 5 (V); 0 when the text names none
    char phanVung = 0;   // 'A' for sub-zone A of zones 1 to 3, otherwise 0 (the B value applies)
    char diaHinh = 0;    // terrain 'A', 'B' or 'C'; 0 when the last character is none of them (C applies)
};

// Zone: the text without its last three characters compared with "I" .. "V"; sub-zone: the character before
// the last one, for zones 1 to 3; terrain: the last character.
ThongSoVungGio phanTichVungGio(const std::string& VungAL);

// Base wind pressure W0 of TCVN 2737-95 Bảng 4, daN/m2 (taken as kG/m2): zones I to V 65, 95, 125, 155, 185;
// sub-zones I.A, II.A, III.A 55, 83, 110. Zone 0 gives 0.
double apLucGio(const ThongSoVungGio& v);

// Height factor k(z) of TCVN 2737-95 Bảng 5 (terrain A, B, C), z in metres above ground:
// k = 1.844 (z̄/zg)^(2 mt) with z̄ = min(max(z, 3 m), zg); A mt 0.07, zg 250 m; B 0.09, 300 m; C (and any other
// letter) 0.14, 400 m. The table starts at 3 m with the same value below and ends at 1.84 from zg up.
double TinhHeSoK(char diaHinh, double z);

// The static wind load on one member whose start and end nodes are at heights z1 and z2 (project length
// unit, ground at 0): q(z) = k(z) n W0 c B, W0 in T/m2 (daN/m2 / 1000), B the loaded width in the project's
// length unit, the result in the project's force per length. Writes x1, f1, x2, f2 of `tai`: a member wholly
// below ground gets zeros; one crossing the ground is loaded from the ground up (x1 or x2 at the crossing);
// otherwise x1 0, x2 1. Raises MaxTTPB of `truongHop` (when given) by the larger of |f1| and |f2|.
void TaigioTinh(const ThongSoVungGio& vung, double bdg, double c, double z1, double z2, double n,
                const std::string& DVMoiLuc, const std::string& DVMoiDai, TTruonghoptai* truongHop, TTaiThanh& tai);

} // namespace kp::input
