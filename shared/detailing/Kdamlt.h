#pragma once
// The beam detailing records: per storey the continuous beams of the reinforcement drawings. Built by the
// beam recognition of the drawing library, filled by the arrangement, changed by the beam editor; the
// project reader and writer store them. Lengths in mm, steel areas in mm2, diameters in whole mm.

#include "shared/detailing/KNhip.h"
#include "shared/detailing/KThepDC.h"
#include "shared/detailing/KThepGC.h"
#include "shared/detailing/KThongSoVe.h"
#include "shared/detailing/Kgoi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kp {

// One drawn section (memory only). Its bar fields hold indices into the beam's lists (bottom bars, top
// bars, stirrup zones, side bars), not bar marks.
struct KMCThep {
    int Nhip = 0;
    std::string tenmc;
    int sthepduoi = 0;
    std::vector<int> thepduoimc; // indices into the bottom bars of the bars the section cuts
    int stheptren = 0;
    std::vector<int> theptrenmc; // indices into the top bars of the bars the section cuts
    int ThepDai = 0;             // index into the stirrup zones
    std::vector<int> ThepDaiCT;
    std::int8_t ThepCauTao = -1; // index into the side bars; -1: none

    bool operator==(const KMCThep&) const = default;
};

// A section label.
struct KTenMC {
    int TenMC = 0; // section number
    double KC = 0; // position

    bool operator==(const KTenMC&) const = default;
};

// Plan geometry of a beam (memory only).
struct TTDuLieuVeDamLt {
    double Xd = 0;
    double Yd = 0;
    double Xc = 0;
    double Yc = 0;
    double CaoDo = 0;
    std::string TenDam;

    bool operator==(const TTDuLieuVeDamLt&) const = default;
};

struct Kdamlt {
    double LopBVDam = 0;    // concrete cover
    double KCLopThep = 0;   // clear distance between bar layers
    int SttDam = 0;         // ordinal number of the beam
    std::string CaoDoDam;   // level as text
    std::string TenDam_Don; // representative single beam of the group
    std::string Ten;        // beam group name
    std::string TenNSD;     // name given by the user
    int sld = 0;            // number of identical beams drawn
    int kd = 0;             // beam kind flag
    int loaidam = 0;        // beam type code
    double xd = 0;          // plan start
    double yd = 0;
    double anpha = 0; // plan angle of the axis
    int sonhip = 0;
    std::vector<KNhip> Nhip;
    std::vector<double> doan; // segment lengths between supports (older layout)
    int sogoi = 0;
    std::vector<Kgoi> Goi;
    int sthepDuoi = 0;
    std::vector<KThepDC> ThepDuoi; // bottom bars
    int sthepTren = 0;
    std::vector<KThepDC> ThepTren; // top bars
    int sothepCT = 0;
    std::vector<KThepDC> ThepCT; // side bars
    int sthepdai = 0;
    std::vector<KThDaiMC> ThDai; // stirrup zones
    int smcthep = 0;
    std::vector<KMCThep> mcthep; // memory only
    std::vector<KTenMC> GhiTenMC;
    KThongSoVe ThongSoVe;
    std::vector<TTDuLieuVeDamLt> DLVe; // memory only
    bool KeoThepQuaGoiDuoi = false;
    KThietKeDam ThongSoThietKe;
    bool HienDam = false;
    std::uint8_t SoLuoiThepTren = 0;
    std::uint8_t SoLuoiThepDuoi = 0;
    std::uint8_t SoLuoiThepDoc = 0;

    bool operator==(const Kdamlt&) const = default;
};

using KArrDamLT = std::vector<Kdamlt>;       // the beams of one storey
using KArrArrDamLT = std::vector<KArrDamLT>; // one entry per storey, in the order of MangTang

} // namespace kp
