#pragma once
// The automatic layout of the piles of one pile cap: 1 to 25 piles in a fixed pattern for each count,
// centred on the cap centre (x to the right, y upwards), the cap sized around them and the grid of pile
// axes taken from the pile positions. All lengths in millimetres.
//
// With spacing factor k and edge factor m (whole numbers, at least 1) and the pile size b × h: the pile
// spacing s = k·b, the diagonal step L = the smallest multiple of 5 not below s/√2 rounded to the nearest
// whole number (halves to even), the edge distances eX = m·b and eY = m·h. Direction "Y" turns the pattern
// by a quarter (x and y of every pile swapped, the cap's sizes too; the edges keep their origin).

#include <optional>
#include <string>
#include <vector>

namespace kp::foundation {

namespace botricoc {

// One pile position, mm.
struct ToaDoCoc {
    double X = 0;
    double Y = 0;
    bool operator==(const ToaDoCoc&) const = default;
};

// The pile layout window's whole layout: the piles (entry 0 holds no pile; pile i is entry i), the cap
// size, the pile size, the pile type and the two factors. Lengths in mm.
struct TBoTriCoc {
    std::vector<ToaDoCoc> LuoiCoc{ToaDoCoc{}};
    double DaiX = 0;
    double DaiY = 0;
    double bc = 0;
    double hc = 0;
    std::string LoaiCoc;
    double KCCoc = 3;
    double KCMep = 1;
    bool operator==(const TBoTriCoc&) const = default;
};

} // namespace botricoc

// What the automatic layout is given.
struct NhapBoTriCoc {
    int N = 5;                // pile count, 1 to 25
    double b = 0, h = 0;      // pile size, mm
    int k = 3, m = 1;         // spacing and edge factors
    bool phuongY = false;     // direction "Y"
    bool tuDongKichThuoc = true; // cap size from the layout; otherwise daiX × daiY
    double daiX = 0, daiY = 0;   // the cap dialog's sizes, mm
    std::string loaiCoc;
};

struct KetQuaBoTriCoc {
    botricoc::TBoTriCoc boTri;
    std::vector<double> LuoiCocX, LuoiCocY; // grid lines in order of first appearance
};

// The largest pile width or depth the layout takes, mm, and the largest spacing and edge factor: a pile
// type or a project file holding more (or an infinite or undefined value) is refused before any layout.
inline constexpr double kKichThuocCocLonNhat = 10000;
inline constexpr int kHeSoCocLonNhat = 100;
// A pile width or depth (mm) the layout takes: above 0, at most kKichThuocCocLonNhat, finite.
bool kichThuocCocHopLe(double mm);

// The diagonal step L of spacing s (mm).
double buocCheo(double s);

// The layout of `n`; none when N is outside 1..25, a factor outside 1..kHeSoCocLonNhat or the pile size not
// one kichThuocCocHopLe takes.
std::optional<KetQuaBoTriCoc> boTriCocTuDong(const NhapBoTriCoc& n);

// The distinct values of `values` in order of first appearance, two values closer than 0.001 counting as
// one.
std::vector<double> luoiKhacNhau(const std::vector<double>& values);

// ---- the layout window's steps, without widgets ------------------------------------------------------

namespace botricoc {

// A pile that a cap of daiX × daiY (centred on the layout's origin) does not hold at the layout's own edge
// distance (KCMep pile widths from the pile's centre to the edge) along one direction: its number, the
// direction ('X' or 'Y'), how far its side stands outside the cap (positive when it does), the distance
// from its centre to the nearer edge and the edge distance asked. Lengths in the layout's unit.
struct CocSatMep {
    int so = 0;
    char phuong = 'X';
    double ngoai = 0, canhMep = 0, mep = 0;
    bool operator==(const CocSatMep&) const = default;
};
// The piles of `b` a cap of daiX × daiY leaves outside or closer to its edge than the edge distance, pile
// by pile, X before Y; none for the cap the automatic layout gives.
std::vector<CocSatMep> cocSatMep(const TBoTriCoc& b, double daiX, double daiY);
// The lines that say so, one a pile and direction ("Cọc 2 nằm ngoài đài 40 mm theo phương X"), the
// lengths times `p` to millimetres.
std::string canhBaoCocSatMep(const std::vector<CocSatMep>& cocs, double p);

// The factor p from the project's length unit to millimetres: 1000 "M", 10 "CM", 1 "MM".
double heSoP(const std::string& DVMoiDai);

// The working layout of a window shown on `b` (project unit): piles and pile size times p, the cap size
// the cap dialog's (already in mm).
TBoTriCoc lopLamViec(const TBoTriCoc& b, double p, double daiXmm, double daiYmm);
// The layout handed back on OK: every length of the working layout divided by p.
TBoTriCoc traVe(const TBoTriCoc& sl, double p);

// Adds a pile at (x, y) as the next pile number unless one stands within 0.001 in both coordinates there.
bool themCoc(TBoTriCoc& b, double x, double y);
// Removes the piles numbered `so` (1 to n; others ignored); the rest keep their order and are numbered
// again from 1. Returns the number removed.
int xoaCoc(TBoTriCoc& b, std::vector<int> so);
// Removes every pile (the placeholder entry stays).
void xoaToanBoCoc(TBoTriCoc& b);
// The grid of pile axes from the piles: the distinct x and y in order of first appearance.
void luoiTuCoc(const TBoTriCoc& b, std::vector<double>& x, std::vector<double>& y);

// One dimension of a chain: from a to b along its axis.
struct DoanKichThuoc {
    double a, b;
    bool operator==(const DoanKichThuoc&) const = default;
};
// The chain of spacings from edge `dau` through the sorted grid `luoi` to edge `cuoi`: edge to first line,
// line to line and last line to edge, each when over 1 mm; with a single line the segment from it to the
// far edge whatever its length.
std::vector<DoanKichThuoc> chuoiKichThuoc(const std::vector<double>& luoi, double dau, double cuoi);
// The pile that carries the pile-size dimension: with L the length of the pile list (placeholder
// included), pile L div 2 − 1 when L div 2 is above 1, else pile L div 2; 0 when there is no pile.
int cocGhiKichThuoc(const TBoTriCoc& b);
// The span of the grid lines across the cap: the cap's own when its size is automatic, else wide enough to
// reach the outermost grid line too. `luoi` sorted.
DoanKichThuoc doDaiDuongLuoi(const std::vector<double>& luoi, double dai, bool tuDong);
// The grid intersection nearest to (x, y) as indexes into the two lists; of equal distances the later one
// (x index running fastest). False when a list is empty.
bool diemLuoiGanNhat(const std::vector<double>& luoiX, const std::vector<double>& luoiY, double x, double y,
                     int& ix, int& iy);

} // namespace botricoc

} // namespace kp::foundation
