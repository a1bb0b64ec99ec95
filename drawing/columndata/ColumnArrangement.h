#pragma once
// Automatic arrangement of the main bars and stirrups of column sections from their required steel areas:
// around the perimeter (a ring on round sections, four faces on rectangular ones) or in one direction (the
// two faces that run along B, in one or two layers), and the driver that arranges every storey section of
// one column or of all columns, carrying the chosen counts from storey to storey.
//
// Lengths in mm, areas in mm2, diameters in whole mm. Bars and stirrups refer to the section's bar grid by
// row (idh) and grid column (idc) only.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/KDuLieuCot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kp::drawing {

// What an arrangement routine did with its section.
enum class KetQuaBoTri {
    DaBoTri,       // a bar set was placed
    KhongCoPhuongAn, // no candidate set carries the requirement: nothing placed, nothing shown
    KhongXet,      // a diameter index above 19 or a section too small for its cover: nothing placed
    LoiSucChua,    // the largest diameter cannot carry the requirement: message shown, error flag set
};

// Arranges one section around its perimeter. Preferred counts of 0 mean no preference; iMin and iMax are
// indices in state.MangDKThep (iMin = iMax tries that one diameter). The chosen counts are written only when
// a bar set is placed (a round section writes only ChonB).
KetQuaBoTri BoTriThepCotChuVi(LibraryState& state, int UuTienH, int UuTienB, std::uint8_t iMax, double TiLeThepP2,
                              double HeSoTangThep, std::uint8_t iMin, KmcThepCot& mc, int& ChonH, int& ChonB,
                              const KThongSoTKCot& p);

// Arranges one section in one direction. A preferred diameter of 0 means no preference. The chosen
// first-layer diameter and the two layer counts (0 for one layer) are written only when a bar set is placed.
KetQuaBoTri BoTriThepCotMotPhuong(LibraryState& state, int UuTienLop1, int UuTienLop2, int UuTienDK,
                                  double HeSoTangThep, std::uint8_t iMax, std::uint8_t iMin, KmcThepCot& mc,
                                  int& ChonDK, int& ChonLop1, int& ChonLop2, const KThongSoTKCot& p);

// Governing area of a one-direction section: the larger of the first and third DTThepMax values.
double DTThepChiPhoi(const KmcThepCot& mc);

// One face of an arranged column section, or the whole section, whose bars carry less than the design asks.
struct ThieuThepCot {
    std::string mat;   // "cạnh dưới (phương 3)", "cạnh trái (phương 2)", ... or "toàn tiết diện"
    double yeuCau = 0; // required area, mm2
    double boTri = 0;  // area of the bars placed there, mm2
    // The bars carry the area they were arranged for (DTThepMax): only the current design (DTThepTK) asks more.
    bool chiTheoThietKeMoi = false;
};

// The shortfalls of a section against its required areas: on every value the larger of DTThepMax (what the bars
// were arranged for) and DTThepTK (what the current design results ask, when known). A round section needs its
// total (four times its first value). A rectangular section needs on each face the value of that face: the face of grid
// row 1 (with row 2 in a one-direction section of two layers) the first value and that of the last row the
// second (direction 3), the face of grid column 1 the third and that of the last column the fourth (direction
// 2); corner bars count for both of their faces. A section designed under biaxial bending (ThietKeXien) also
// needs the sum of its four values in all. Empty when nothing is short or the section is narrower than 1 mm.
std::vector<ThieuThepCot> KiemTraThepCot(const KmcThepCot& mc);

// The least clear gap between neighbouring longitudinal bars of a column section, mm, for bars of diameter d
// (mm): column bars stand vertically when the concrete is cast, and for such bars TCVN 5574-91 §8 and TCVN
// 356-2005 §8.3 (the rule of SNiP 2.03.01-84 §5.12 that they follow) ask at least d and 50 mm. The program's
// own spacing `preferred` (mm, LibraryState::KhoangHoThep) is kept where it is wider. The arrangement counts the
// bars of a face so that n bars of d stand in n d + (n - 1) times this gap inside the stirrups.
double KhoangHoToiThieuCot(int d, double preferred);

// The stirrup diameter, mm, that DatThepDaiTheoThietKe gives a section whose largest bar is dMax (mm): the
// largest of DkThepDai, the design's DkDaiTK and the first usual stirrup diameter of at least dMax / 4.
int DuongKinhDaiCot(const KmcThepCot& mc, const KThongSoTKCot& p, int dMax);

// The closest bars of a section against their least clear gap (KhoangHoToiThieuCot), measured inside the
// stirrups: the bars of a face spread evenly over its side less the cover and the largest stirrup on both
// sides (a ring over the circle inside them), and, in a one-direction section of two layers, the second layer
// behind the first. The face whose gap falls furthest below its least value; `mat` empty when every gap is kept.
struct KhoangHoCot {
    std::string mat; // "cạnh dưới (phương 3)", ..., "vòng thép", "giữa hai lớp cạnh dưới (phương 3)"
    int dLon = 0;    // the largest bar there, mm
    double khoangHo = 0; // the clear gap between its bars, mm (0 where they overlap)
    double toiThieu = 0; // the least gap the rule asks for dLon, mm
    // "<mat>: khoảng hở giữa các thanh Ø<dLon> là <khoangHo> mm, nhỏ hơn khoảng hở tối thiểu <toiThieu> mm".
    std::string moTa() const;
};
KhoangHoCot KiemTraKhoangHoCot(const KmcThepCot& mc, double preferred);

// Gives every stirrup of an arranged section its diameter and spacing from the design and the codes' limits:
// spacing the least of UDai, the design's KctdTK, 15 times the smallest bar and 500 mm (10 times and 300 mm
// above 3 % of longitudinal steel), rounded down to whole centimetres; diameter the largest of DkThepDai, the
// design's DkDaiTK and the first usual stirrup diameter (6, 8, 10 ...) of at least a quarter of the largest
// bar. A section without bars or stirrups is left as it is.
void DatThepDaiTheoThietKe(KmcThepCot& mc, const KThongSoTKCot& p);

// Arranges every section of the column named `TenCot` (the first of that name), or of all columns for "ALL"
// (case-sensitive), in place, and gives each arranged section its stirrups by DatThepDaiTheoThietKe. A section's
// DTThepMax first takes each value of the current design (DTThepTK) that is larger, so that bars arranged for an
// earlier run are arranged again for the current one. Every
// section is arranged: one that the largest diameter cannot carry sets LoiBoTriThep, and it or one for which
// no bar set was found gets the most its limits allow; one in which no bar set within the limits stands at all
// is left without bars (none of an earlier arrangement stays). The bars of a face keep the least clear gap of
// column bars inside the stirrups (KhoangHoToiThieuCot). One message at the end lists the sections under "Cần
// tăng đường kính thép lớn nhất!", those for which nothing could be placed, every face short of its requirement
// (KiemTraThepCot) with its storey and shortfall, and every section whose bars stand closer than their least
// gap (KiemTraKhoangHoCot) with the gap. `dung`, when given, is asked before each column: true stops there,
// without the message.
void TuDongBoTriThepCot(LibraryState& state, KDuLieuCot& DuLieu, const std::string& TenCot,
                        const std::function<bool()>& dung = {});

// Every face of the column data whose bars carry the areas they were arranged for but fall short of the current
// design results (KiemTraThepCot, chiTheoThietKeMoi), one line each: "<column> - <storey>, <face>: thiếu N mm2
// (yêu cầu R, bố trí P)". Empty where the current design is not known (DTThepTK all 0) or asks no more.
std::vector<std::string> ThieuThepTheoThietKeMoi(const KDuLieuCot& DuLieu);

// What arrangements of columns could not do, section by section ("C1 - Tầng 2"): sections the largest
// diameter cannot carry, sections in which nothing could be placed, faces short of their requirement, and
// sections whose bars stand closer than their least clear gap (where not even the corner bars of the smallest
// diameter tried keep it: KiemTraKhoangHoCot).
struct BaoCaoBoTriCot {
    std::vector<std::string> tangDuongKinh;
    std::vector<std::string> khongBoTri;
    std::vector<std::string> thieuThep;
    std::vector<std::string> khoangHo;
    // The one message naming them all under their headings ("Cần tăng đường kính thép lớn nhất!" first);
    // empty when every section was arranged in full.
    std::string thongBao() const;
};

// As above, but what could not be done is added to `baoCao` and nothing is shown, so that a command over
// many columns gives one message at its end for all of them.
void TuDongBoTriThepCot(LibraryState& state, KDuLieuCot& DuLieu, const std::string& TenCot,
                        const std::function<bool()>& dung, BaoCaoBoTriCot& baoCao);

} // namespace kp::drawing
