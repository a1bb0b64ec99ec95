#pragma once
// The open project as a whole: general information, design codes, units, counts of the main arrays, the
// files it came from, the layout version and the state flags. The program holds one instance (CongTrinh);
// a new project reuses it and overwrites its fields. A default-constructed object has every text empty,
// every number 0 and every flag false.

#include "shared/project/TFlags.h"
#include "shared/project/TTieuChuanThietKe.h"

#include <cstdint>
#include <string>

namespace kp {

struct TCongtrinh {
    TTieuChuanThietKe TCTK; // design codes
    TFlags Flag;            // state flags
    std::string TenCT;      // project name
    std::string DDXD;       // building site
    std::string ChuDT;      // client
    std::string NguoiTinh;  // engineer
    std::string NguoiKiem;  // checker
    std::string TepVesk;    // full path of the project file; written, never read back
    std::string TepKetqua;  // result file name; not stored
    std::string TepNoiLuc;  // member-force file named by an import
    std::string TepSoLieu;  // source data file of an import
    std::string CTTinh;     // analysis program the model was imported from
    std::string DVGocDai;   // base length unit: "m", "Cm" or "Mm"
    std::string DVGocLuc;   // base force unit: "Ton", "Kgf", "KN" or "N"
    std::string DVMoiDai;   // current length unit
    std::string DVMoiLuc;   // current force unit
    std::string KieuBaiToan; // "P" plane frame, "KG" space frame
    std::string TTDH;        // name of the long-term load combination
    double CaoChu = 0;       // text height of the 2D view, in the current length unit
    double PhienBan = 0;     // database layout version (see kp::PhienBan)
    std::string FontName;    // font of the graphics
    double PointSize = 0;    // node symbol size; not stored
    int SoToHop = 0;         // number of load combinations
    int SoKieuTK = 0;        // number of design types
    int SoTHTai = 0;         // number of load cases
    int SoThanh = 0;         // number of members
    int SoTam = 0;           // number of slab panels (slab kind other than 3)
    int SoNut = 0;           // number of nodes; not stored
    bool PPTinhCot = false;  // column design: false each direction separately, true biaxial
    std::uint8_t TrucKTTheoGridline = 0; // 0, 1 or 2 (2 after a SAP2000/ETABS conversion)
    std::uint8_t CheDoHienThi2D = 0;     // 2D display mode; not stored

    bool operator==(const TCongtrinh&) const = default;
};

} // namespace kp
