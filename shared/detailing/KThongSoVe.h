#pragma once
// Drawing parameters of one beam drawing and parameters of the automatic bar arrangement of one beam.
// Lengths in mm of the drawing, diameters in whole mm.

#include <cstdint>

namespace kp {

struct KThongSoVe {
    double TiLeDoc = 0;  // scale of the elevation
    double TiLeMC = 0;   // scale of the cross-sections
    bool FonShx = false; // use the SHX font
    double CDaiTKTVeGC = 0;
    double CDaiTrucKTTren = 0; // axis line lengths above and below the beam
    double CDaiTrucKTDuoi = 0;
    double DXNgangDoc = 0; // horizontal offsets in the elevation and the sections
    double DXNgangMC = 0;
    double DYCheoDoc = 0; // offsets of the slanted leaders
    double DYCheoMC = 0;
    std::uint16_t CaoChu = 0; // text height
    double TextDimMin = 0;    // smallest dimension text
    bool TheHienDimTrucDamPhu = false;
    bool FullGhiChuThepDauDam = false;
    double KhoangCachCacLopCotThepDoc = 0;
    int TenMCBatDau = 0;  // first section number
    int SHThepBatDau = 0; // first bar mark
    double KCThepTrenMC = 0;
    double KCMc_Truc = 0;

    bool operator==(const KThongSoVe&) const = default;
};

struct KThietKeDam {
    double LMinThepDai = 0;   // longest span with one stirrup kind
    double LMinThepChinh = 0; // span length without cut bars
    std::uint8_t DKThepMax = 0;
    std::uint8_t DKThepMin = 0;
    std::uint8_t DKThepNguoiDungChon = 0;
    bool NguoiDungTuChonThep = false;
    bool UonThepDuoi = false; // bottom bars bent up
    std::uint8_t DkThepDai = 0;
    std::uint8_t DKThepCauTao = 0;
    double HeSoTangThep = 0;     // increase factor of top steel
    double HeSoTangThepDuoi = 0; // of bottom steel
    double UDai1 = 0;            // stirrup spacing at span ends
    double UDai2 = 0;            // at mid-span
    double CCaoBtriThepCT = 0;   // height from which side bars are placed
    std::uint8_t DKGiaCuong = 0; // hanger diameter
    double UGiaCuong = 0;        // hanger spacing
    std::uint8_t SoThanhGC = 0;  // hangers on one side

    bool operator==(const KThietKeDam&) const = default;
};

} // namespace kp
