#pragma once
// One span of a continuous beam of the beam detailing records, with its cross-section and the secondary
// beams that frame into it. Lengths in mm, steel areas in mm2, diameters in whole mm.

#include <cstdint>
#include <vector>

namespace kp {

// Cross-section of a span.
struct KTietDienDam {
    double CanMatDam = 0;   // top-face alignment offset (only the older layout stores it here)
    double Rong = 0;        // width
    double LechTKT = 0;     // offset from the architectural axis (b1)
    double LechTrucDam = 0; // offset of the beam axis
    double Cao = 0;         // depth
    double LechSanTrai = 0; // offset and thickness of the slab on the left
    double DaySanTrai = 0;
    double LechSanPhai = 0; // the same on the right
    double DaySanPhai = 0;

    bool operator==(const KTietDienDam&) const = default;
};

// Hanger stirrups at a secondary beam.
struct KThepGiaCuong {
    int SoThanhT = 0; // number on the left
    int SoThanhP = 0; // number on the right
    int DK = 0;       // diameter
    double A = 0;     // spacing

    bool operator==(const KThepGiaCuong&) const = default;
};

// A secondary beam framing into a span.
struct KDamPhu {
    KThepGiaCuong ThepGC;
    double dx = 0;  // position on the span
    double bdp = 0; // width
    double hdp = 0; // depth
    double dy = 0;  // second offset

    bool operator==(const KDamPhu&) const = default;
};

// Bar template of one design section (memory only). Per layer 1..3 and position 1..3 within the layer:
// a bar is there, its diameter, it is cut at a third and at a quarter of the span.
struct KMatCatBoTriThep {
    bool CatThepTrenTaiGoi = false;
    double DienTichThep = 0; // steel area
    bool ThieuThep = false;  // area short of the requirement
    bool DaTonTaiMCTrc = false;
    bool TietDienDauNhip = false;
    bool TietDienGiuaNhip = false;
    bool TietDienCuoiNhip = false;
    bool Lop1VT1 = false;
    std::uint8_t Lop1Phi1 = 0;
    bool Lop1VT1Cat13 = false;
    bool Lop1VT1Cat14 = false;
    bool Lop1VT2 = false;
    std::uint8_t Lop1Phi2 = 0;
    bool Lop1VT2Cat13 = false;
    bool Lop1VT2Cat14 = false;
    bool Lop1VT3 = false;
    std::uint8_t Lop1Phi3 = 0;
    bool Lop1VT3Cat13 = false;
    bool Lop1VT3Cat14 = false;
    bool Lop2VT1 = false;
    std::uint8_t Lop2Phi1 = 0;
    bool Lop2VT1Cat13 = false;
    bool Lop2VT1Cat14 = false;
    bool Lop2VT2 = false;
    std::uint8_t Lop2Phi2 = 0;
    bool Lop2VT2Cat13 = false;
    bool Lop2VT2Cat14 = false;
    bool Lop2VT3 = false;
    std::uint8_t Lop2Phi3 = 0;
    bool Lop2VT3Cat13 = false;
    bool Lop2VT3Cat14 = false;
    bool Lop3VT1 = false;
    std::uint8_t Lop3Phi1 = 0;
    bool Lop3VT1Cat13 = false;
    bool Lop3VT1Cat14 = false;
    bool Lop3VT2 = false;
    std::uint8_t Lop3Phi2 = 0;
    bool Lop3VT2Cat13 = false;
    bool Lop3VT2Cat14 = false;
    bool Lop3VT3 = false;
    std::uint8_t Lop3Phi3 = 0;
    bool Lop3VT3Cat13 = false;
    bool Lop3VT3Cat14 = false;

    bool operator==(const KMatCatBoTriThep&) const = default;
};

struct KNhip {
    int STTNhip = 0;         // index of the span in the beam, from 0
    int STTDam = 0;          // index of the beam; memory only
    double ChieuDaiNhip = 0; // span length
    double vtNhip = 0;       // cumulative length over beam length
    double CanMatDam = 0;    // alignment offset of the top face
    KTietDienDam LoaiTietDien;
    bool CatThepTrenTaiGoiDau = false; // older layout only
    bool CatThepTrenTaiGoiCuoi = false;
    bool CatThepDuoiTaiGoiDau = false;
    bool CatThepDuoiTaiGoiCuoi = false;
    int sdp = 0; // number of secondary beams (refreshed from damphu on save)
    std::vector<KDamPhu> damphu;
    std::vector<int> STTGoc;                               // plan beam spans making up the span
    int SoMCDTThep = 0;                                    // number of sections with required areas
    std::vector<double> DTThepMCTren;                      // required top steel areas at the design sections
    std::vector<double> DTThepMCDuoi;                      // required bottom steel areas
    std::vector<KMatCatBoTriThep> MatCatThepNhip_ThepTren; // memory only
    std::vector<KMatCatBoTriThep> MatCatThepNhip_ThepDuoi; // memory only
    bool DaCoThepCT = false;                               // side bars placed
    // The design run's stirrups and failures at the design sections that the design results give them for,
    // one entry per section in all three lists, along the span (memory only; empty when the design gave
    // none): the section's position (mm from the span's first support point), the stirrup spacing it needs
    // (mm, for DKDaiTK; 0 or less: no spacing carries its shear), and whether it failed in the design ("P/H").
    std::vector<double> ViTriMC;
    std::vector<double> UDaiMC;
    std::vector<bool> MCPhaHoai;
    std::uint8_t DKDaiTK = 0; // the design's stirrup diameter, mm; 0 when not known
    // The design strengths of the span's concrete (compression) and longitudinal steel (tension) as the design
    // run uses them, MPa (memory only; 0 when not known): the anchorage lengths of the bars are worked out
    // from them.
    double RbTK = 0;
    double RsTK = 0;
    // The required top and bottom areas of the current design results at the span's design sections where they
    // ask more than DTThepMCTren and DTThepMCDuoi somewhere (those the bars were arranged for, which an earlier
    // run gave; memory only; empty when they do not or are not known). ThieuThepTK: the design sections where the bars
    // carry what they were arranged for but less than the current design asks on either face (memory only), marked on
    // the elevation as the sections left short are.
    std::vector<double> DTThepMCTrenTK;
    std::vector<double> DTThepMCDuoiTK;
    std::vector<bool> ThieuThepTK;

    bool operator==(const KNhip&) const = default;
};

} // namespace kp
