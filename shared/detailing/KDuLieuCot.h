#pragma once
// The column detailing record: storeys, column stacks, per-storey sections with their bars and stirrups,
// and arrangement parameters. Every dynamic array keeps no data in entry 0: the data are in entries 1 to
// size - 1. Lengths in mm, diameters in whole mm.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kp {

struct Ktang {
    std::string tentang; // storey name
    int sltang = 0;      // number of storeys the entry stands for
    double htang = 0;    // storey height

    bool operator==(const Ktang&) const = default;
};

struct KThep {
    std::uint8_t idh = 0; // row in the section's bar grid
    std::uint8_t idc = 0; // column in the grid
    double x = 0;         // position in the section
    double y = 0;
    double xVe = 0; // position in the drawing
    double yVe = 0;
    int dk = 0;  // diameter
    int shi = 0; // mark
    bool ThepDaVe = false;

    bool operator==(const KThep&) const = default;
};

// A stirrup; the four corners 1..4 are held at indexes 0..3.
struct KThepDai {
    std::uint8_t kieu = 0; // 0 four-cornered ("Tứ giác"), 1 single tie ("Đơn"), 2 other
    std::array<double, 4> x{};
    std::array<double, 4> y{};
    std::array<double, 4> xVe{};
    std::array<double, 4> yVe{};
    std::array<std::uint8_t, 4> idh{};
    std::array<std::uint8_t, 4> idc{};
    int dk = 0;  // diameter
    int kct = 0; // spacing
    int shi = 0; // mark

    bool operator==(const KThepDai&) const = default;
};

using KArrThep = std::vector<KThep>;
using KArrThepDai = std::vector<KThepDai>;

struct KmcThepCot {
    std::array<double, 4> DTThepMax{}; // steel areas from the column design results
    double bmc = 0;                    // width and depth
    double hmc = 0;
    double GocBeTa = 0; // rotation angle
    double eb = 0;
    double eh = 0;
    std::string mbt;       // concrete grade
    std::string nhthep;    // bar grade
    std::string nhthepdai; // stirrup grade
    std::uint8_t slth = 0; // bar layers along the depth
    std::uint8_t sltb = 0; // along the width
    int sthep = 0;         // number of longitudinal bars
    KArrThep Thep;         // entries 1 to sthep
    int sltd = 0;          // number of stirrups
    KArrThepDai Thepdai;   // entries 1 to sltd
    std::uint8_t kbt = 0;  // 1 along one direction, 2 round the perimeter
    std::uint8_t al = 0;   // spacing of the bar layers
    std::uint8_t a = 0;    // concrete cover
    bool KieuVe2 = false;
    std::uint8_t KieuNoiThepCot = 0;
    double ChieuCaoTang1 = 0;
    std::string TKTX;
    std::string TKTY;
    // What the design run asked of the section's stirrups and how it sized its bars; kept while the program
    // runs, not stored in the project. KctdTK: the closest stirrup spacing of the design (mm, 0 when the design
    // gave none); DkDaiTK: the design's stirrup diameter (0 when unknown); ThietKeXien: the design took the
    // section under biaxial bending, so the four DTThepMax values are quarters of one total area.
    int KctdTK = 0;
    std::uint8_t DkDaiTK = 0;
    bool ThietKeXien = false;
    // The required areas (mm2, as DTThepMax) of the design results the program holds now, where they ask more
    // than DTThepMax (those the bars were arranged for, which an earlier run gave), kept while it runs; all 0 when
    // they do not or are not known. The check of the bars asks the larger of the two on every face.
    std::array<double, 4> DTThepTK{};

    bool operator==(const KmcThepCot&) const = default;
};

struct KThongSoTKCot {
    double TiLeThepP2 = 0;   // ratio of the steel area in direction 2
    double HamLuongThep = 0; // minimum steel ratio, %
    std::uint8_t DKThepMax = 0;
    std::uint8_t DKThepMin = 0;
    std::uint8_t DKThepNguoiDungChon = 0;
    bool NguoiDungTuChonThep = false;
    std::uint8_t DkThepDai = 0;
    std::uint8_t DKThepCauTao = 0;
    double HeSoTangThep = 0;
    int UDai = 0; // stirrup spacing
    double CCaoBtriThepCT = 0;
    bool ThepTangDan = false; // steel decreasing up the column

    bool operator==(const KThongSoTKCot&) const = default;
};

struct KCOT {
    std::string tencot;  // column name
    std::string tentkt1; // grid axes through the column
    std::string tentkt2;
    std::uint8_t sl = 0;                // number of columns bearing this name
    std::vector<std::string> mbt;       // concrete grade per storey
    std::vector<std::string> nhthep;    // bar grade per storey
    std::vector<std::string> nhthepdai; // stirrup grade per storey
    std::vector<KmcThepCot> MCthep;     // section per storey
    double KcDimX = 0;
    double KcDimY = 0;
    double DaiGC = 0;
    double CaoGC = 0;
    double GocNghieng = 0; // inclination angle
    KThongSoTKCot ThongSoThietKe;

    bool operator==(const KCOT&) const = default;
};

struct KDuLieuCot {
    double CaoDoChanCot = 0; // level of the foot of the columns
    int KieuNoiThep = 0;     // splice at 1 the foot ("Chân cột"), 2 mid-height ("Giữa cột")
    int sotang = 0;
    std::vector<Ktang> mttang;
    int socot = 0;
    std::vector<KCOT> mtcot;
    std::uint16_t CaoChu = 0; // text height
    double DkThep = 0;
    double TiLeMC = 0; // scale of the section views

    bool operator==(const KDuLieuCot&) const = default;
};

// A list of the column data (storeys, columns, sections, bars, stirrups): numbered from 1, so it starts with
// its empty entry 0 only.
template <typename T> std::vector<T> oneBasedList() { return std::vector<T>(1); }

// The number of items of a list numbered from 1: its length less the entry 0 (0 for a list without it).
template <typename T> int oneBasedCount(const std::vector<T>& list) {
    return list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

// Sets `socot` and, in every section of every column, `sthep` and `sltd` to the counts of their lists.
inline void setColumnCounts(KDuLieuCot& data) {
    data.socot = oneBasedCount(data.mtcot);
    for (KCOT& c : data.mtcot) {
        for (KmcThepCot& m : c.MCthep) {
            m.sthep = oneBasedCount(m.Thep);
            m.sltd = oneBasedCount(m.Thepdai);
        }
    }
}

} // namespace kp
