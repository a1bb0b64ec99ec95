#pragma once
// The drawing library's plan model: the structural plans of the building storey by storey, as the intakes
// build them from the program's model and the drawing steps read and replace them. Lengths and coordinates
// are plan units (model lengths times the intake's scale: millimetres as the program calls it); steel areas
// are mm². Lists are indexed from 0 and their length is their count. Nothing here points into the program's
// memory. Fields that no routine of the library sets keep their defaults.

#include "shared/detailing/KDuLieuCot.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kp::drawing {

// A plan point; L is a distance along a line used when spans are cut (the intakes leave it 0).
struct KToaDoDiem {
    double X = 0;
    double Y = 0;
    double L = 0;

    bool operator==(const KToaDoDiem&) const = default;
};

// An architectural axis of the plans: its label and coordinate (an x for the axes of constant x, a y for
// those of constant y).
struct KTrucKienTruc {
    std::string TenTKT;
    double ToaDo = 0;

    bool operator==(const KTrucKienTruc&) const = default;
};

struct KCacTrucKienTruc {
    std::vector<KTrucKienTruc> CacTKTPhuongX; // lines of constant x
    std::vector<KTrucKienTruc> CacTKTPhuongY; // lines of constant y
    // The secondary axes (those a split or a move adds between the main ones, named after the main axis
    // before them), apart from the two lists above: plans draw main axes only and columns are named after
    // them, but a beam support standing on a secondary axis is named after it. Set by the model intakes;
    // nothing draws these or writes them to a file.
    std::vector<KTrucKienTruc> CacTrucPhuPhuongX; // lines of constant x
    std::vector<KTrucKienTruc> CacTrucPhuPhuongY; // lines of constant y

    bool operator==(const KCacTrucKienTruc&) const = default;
};

// Section of a beam span on the plan.
struct KTietDienDamSan {
    double CanMatDam = 0;   // top alignment of the beam (the member's value scaled)
    double Rong = 0;        // width
    double Cao = 0;         // depth
    double LechTrucDam = 0; // axis line to left face: Rong/2 centred, 0 axis on the left face, Rong on the right
    double LechSanTrai = 0; // level offset and thickness of the slab on the left side
    double DaySanTrai = 0;
    double LechSanPhai = 0; // the same on the right side
    double DaySanPhai = 0;

    bool operator==(const KTietDienDamSan&) const = default;
};

// Slab top steel over a span: top bars and distribution bars on the left and right; carried along only.
struct KThepAmSan {
    std::uint8_t DuongKinhTrai = 0;
    double KhoangCachTrai = 0;
    std::uint8_t DuongKinhGiaTrai = 0;
    double KhoangCachGiaTrai = 0;
    std::uint8_t DuongKinhPhai = 0;
    double KhoangCachPhai = 0;
    std::uint8_t DuongKinhGiaPhai = 0;
    double KhoangCachGiaPhai = 0;

    bool operator==(const KThepAmSan&) const = default;
};

// Slab bottom steel beside a span, one value per slab direction; carried along only.
struct KThepDuongSan {
    std::array<std::uint8_t, 2> DuongKinh{};
    std::array<double, 2> KhoangCach{};
    std::array<double, 2> GocXoay{};

    bool operator==(const KThepDuongSan&) const = default;
};

// One beam span: a model member between two nodes, or a piece of one once spans are cut at crossings.
struct KNhipDamSan {
    std::string Tendam_don; // the member's parent continuous beam
    std::string Tendam;     // the member's beam group
    std::uint8_t KieuDuong = 0;
    std::uint8_t KieuNetTrai = 0;
    std::uint8_t KieuNetPhai = 0;
    bool DaCatDiemDauTrai = false;
    bool DaCatDiemDauPhai = false;
    bool DaCatDiemCuoiTrai = false;
    bool DaCatDiemCuoiPhai = false;
    KToaDoDiem DiemDau; // start and end of the span's axis line
    KToaDoDiem DiemCuoi;
    KToaDoDiem DiemDauBaoTrai; // face lines
    KToaDoDiem DiemCuoiBaoTrai;
    KToaDoDiem DiemDauBaoPhai;
    KToaDoDiem DiemCuoiBaoPhai;
    KToaDoDiem DiemGiua;
    KTietDienDamSan TietDien;
    KThepAmSan ThepAmSan;
    KThepDuongSan ThepDuongSanTrai;
    KThepDuongSan ThepDuongSanPhai;
    int STTGoc = 0;                   // the member's number in the program's member list, from 1
    std::vector<double> DTThepMCTren; // required top steel areas at the design sections, mm²
    std::vector<double> DTThepMCDuoi; // required bottom steel areas
    std::vector<double> UDaiMC;       // design stirrup spacing at the same sections, mm (empty: none read)
    std::vector<bool> MCPhaHoai;      // the section failed in the design ("P/H")
    std::uint8_t DKDai = 0;           // the design's stirrup diameter, mm (0: not known)
    double RbTK = 0;                  // the design strength of the member's concrete, MPa (0: not known)
    double RsTK = 0;                  // and of its longitudinal steel, as the design takes them
    std::uint8_t Vach = 0;            // 1 for a wall
    std::string TenVach;
    bool isLeft = false;
    bool TrucChinh = false; // lies on a main architectural axis

    bool operator==(const KNhipDamSan&) const = default;
};

// A strip footing's inverted-T section.
struct KTietDienDamMBMBang {
    bool TietDienChuT = false;
    double CanMatDam = 0;
    double Rong = 0; // web width
    double Cao = 0;  // total depth
    double LechTrucDam = 0;
    double RongCanhTrai = 0; // left flange: width, thickness at the web, at the outer edge
    double DayMepTrongTrai = 0;
    double DayMepNgoaiTrai = 0;
    double RongCanhPhai = 0; // right flange
    double DayMepTrongPhai = 0;
    double DayMepNgoaiPhai = 0;

    bool operator==(const KTietDienDamMBMBang&) const = default;
};

// One strip-footing span.
struct KNhipDamMBMBang {
    std::string Tendam; // the member's beam group
    std::uint8_t KieuDuong = 0;
    KToaDoDiem DiemDau;
    KToaDoDiem DiemCuoi;
    KToaDoDiem DiemGiua;
    KTietDienDamMBMBang TietDien;
    std::string MainAxisHandle;
    int STTGoc = 0; // the member's number from 1
    bool isLeft = false;
    bool TrucChinh = false;

    bool operator==(const KNhipDamMBMBang&) const = default;
};

// Section of a column node.
struct KTietDienCotSan {
    std::uint8_t KieuTietDien = 0; // 0 rectangular, 1 circular
    double B = 0;                  // side along plan y, or the diameter
    double H = 0;                  // side along plan x; 0 for a circular column
    double LechTrucX = 0;          // along x from the low-x face to the node
    double LechTrucY = 0;          // along y from the low-y face to the node
    double GocXoay = 0;            // rotation about the node, degrees

    bool operator==(const KTietDienCotSan&) const = default;
};

// One bearing of a continuous beam on a column node.
struct KGoiAo {
    bool DamPhu = false;  // the beam's own span is at least as wide and deeper than the crossing one
    KToaDoDiem DiemDau;   // the beam's first point (X, Y)
    KToaDoDiem DiemCuoi;  // its last point
    int IDdam = 0;        // position of the beam in DamLTVe
    int vtNhip = 0;       // index of the beam's span that holds the node
    bool NguoiDungThayDoi = false; // changed by the user; the automatic marking skips it

    bool operator==(const KGoiAo&) const = default;
};

// One column node of a plan.
struct KNutGiaoTruc {
    int STTGoc = 0; // identifies the column member (by member number or by position, after its builder)
    double X = 0;
    double Y = 0;
    std::string TenCot; // the member's column group
    bool NSDGanTenCot = false;
    int SL = 0;
    KTietDienCotSan TietDienCot;
    KmcThepCot MCthepCot;
    std::array<double, 4> DTThepMCTren{}; // per face at the top section, mm²: [0], [1] 3-axis; [2], [3] 2-axis
    std::array<double, 4> DTThepMCDuoi{}; // the same at the bottom section
    std::uint8_t KieuBoTri = 0;           // 1 one direction, 2 around the perimeter
    std::vector<KGoiAo> MangGoiAo;        // beams bearing on the node

    bool operator==(const KNutGiaoTruc&) const = default;
};

// One slab panel.
struct KOSan {
    std::vector<KToaDoDiem> CacDinhOSan; // corners in order
    std::vector<int> CacDamBao;          // indices into the plan's CacNhipDam of the bounding spans
    double ChieuDaySan = 0;
    double CaoDoSan = 0;
    std::vector<int> VungTru; // areas cut out of the panel
    KThepDuongSan ThepDuongSan;
    std::uint8_t KieuSan = 0; // 1 concrete slab, 2 void

    bool operator==(const KOSan&) const = default;
};

// One slab element's data.
struct KSanVesk {
    KToaDoDiem TamSan; // centre
    double ChieuDay = 0;
    double DoLechTruc = 0; // level offset of the slab
    bool DaGan = false;    // matched to a panel
    std::uint8_t KieuSan = 0;

    bool operator==(const KSanVesk&) const = default;
};

struct KCacNhipDamSan {
    std::vector<KNhipDamSan> CacNhipDamSan;
    bool operator==(const KCacNhipDamSan&) const = default;
};
struct KCacNhipDamMBMBang {
    std::vector<KNhipDamMBMBang> CacNhipDamMBMBang;
    bool operator==(const KCacNhipDamMBMBang&) const = default;
};
struct KCacNutGiaoTruc {
    std::vector<KNutGiaoTruc> CacNutGiaoTruc;
    bool operator==(const KCacNutGiaoTruc&) const = default;
};
struct KCacOSan {
    std::vector<KOSan> CacOSan;
    bool operator==(const KCacOSan&) const = default;
};

// One storey plan.
struct KMatBangKetCau {
    std::string TenMBKC;
    double CaoDoMBKC = 0; // level, plan units
    KCacNhipDamSan CacNhipDam;
    KCacNhipDamMBMBang CacNhipDamMbang;
    KCacNutGiaoTruc CacNutGiaoTruc;
    KCacOSan CacOSan;
    std::vector<KSanVesk> ArrSanVesk;

    bool operator==(const KMatBangKetCau&) const = default;
};

// The plan model.
struct KCacMatBangKetCau {
    std::uint8_t CurMBKC = 0; // the plan the drawing steps work on
    KCacTrucKienTruc CacTrucKienTruc;
    std::vector<KMatBangKetCau> MBKC;
    bool HienThiTendamTheoNhom = false;
    bool GhepDamIsTD = false;
    bool GhepDamIsGoi = false;
    bool GhepDamIsDP = false;
    double CLThepTuyetDoiDP = 0;
    double CLThepTuyetDoiDK = 0;
    double KeoQuaSanRong = 0;
    bool GhepCotIsTD = false;
    double CLThepTuyetDoiCot = 0;
    std::uint16_t CaoChu_MBKC = 0; // text height of plans; 0: none given
    std::uint16_t CaoChuDIM_MBKC = 0;
    std::uint16_t CaoChuTHEP_MBKC = 0;
    double CaoChuMC_san = 0;
    int HienThiMBKC = 0;

    bool operator==(const KCacMatBangKetCau&) const = default;
};

// One beam group to draw: the representative beam DaiDien, labelled with the count of DanhSachDam.
struct KNhomDamBV {
    std::string Ten;
    std::string CaoDo;
    bool KieuNhom = false;
    bool HienThi = false;
    std::vector<std::string> DanhSachDam;
    std::string DaiDien;

    bool operator==(const KNhomDamBV&) const = default;
};

} // namespace kp::drawing
