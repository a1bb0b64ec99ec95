/*
 * Places up to 25 piles in fixed symmetric patterns, sizes the cap around them, and supports
 * editing and drawing such a layout. Pile lists keep a placeholder at index 0, so an index is also
 * the pile's number and loops over piles start at 1. The automatic layout turns a row pattern into
 * coordinates, then derives the cap size and the distinct grid lines. For editing, lopLamViec
 * scales a layout to millimetres, the add and delete functions change its list, and traVe scales
 * it back. The remaining helpers find piles too near the cap edge and prepare dimension chains,
 * grid-line extents and nearest-point picks.
 */
#include "app/foundation/PileLayout.h"

#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace kp::foundation {

using botricoc::ToaDoCoc;

// Gives the x and y step between staggered rows, so that diagonal neighbours lie about s apart.
// For s = 900 the quotient 636.4 rounds to 636 and then goes up to 640. Rounding to a whole number
// comes first, so 640.3 stays 640 instead of jumping to 645. The fixed steps of 1 and 5 only make
// sense for widths in millimetres.
double buocCheo(double s) {
    const double L = std::nearbyint(s / std::sqrt(2.0)); // the default rounding mode: halves to even
    // The next multiple of 5 at or above L, computed rather than counted up to, so that any input ends (an
    // infinite or huge width comes back as it is, the layout refuses it).
    if (!std::isfinite(L)) return L;
    return std::ceil(L / 5.0) * 5.0;
}

// Keeps the first of any values closer than 0.001 and preserves the order of arrival; the result
// is not sorted.
std::vector<double> luoiKhacNhau(const std::vector<double>& values) {
    std::vector<double> out;
    for (double v : values) {
        const bool known = std::any_of(out.begin(), out.end(), [v](double o) { return std::abs(o - v) < 0.001; });
        if (!known) out.push_back(v);
    }
    return out;
}

namespace {

// A row of the pattern: its y and the x of its piles, left to right.
struct Hang {
    double y;
    std::vector<double> x;
};

// Rows run from the largest y down and x from left to right, and the caller numbers piles in that
// order, so reordering a row renumbers piles. A pattern is centred on the origin. N = 3 has no
// case here and yields an empty list, which is why the caller must handle it first.
std::vector<Hang> mau(int N, double s, double L) {
    const double h = s / 2;
    switch (N) {
    case 1: return {{0, {0}}};
    case 2: return {{0, {-h, h}}};
    case 4: return {{h, {-h, h}}, {-h, {-h, h}}};
    case 5: return {{L, {-L, L}}, {0, {0}}, {-L, {-L, L}}};
    case 6: return {{h, {-s, 0, s}}, {-h, {-s, 0, s}}};
    case 7: return {{s, {-s, 0, s}}, {0, {0}}, {-s, {-s, 0, s}}};
    case 8: return {{L, {-2 * L, 0, 2 * L}}, {0, {-L, L}}, {-L, {-2 * L, 0, 2 * L}}};
    case 9: return {{s, {-s, 0, s}}, {0, {-s, 0, s}}, {-s, {-s, 0, s}}};
    case 10:
        return {{L + h, {-2 * L, 0, 2 * L}}, {h, {-L, L}}, {-h, {-L, L}}, {-L - h, {-2 * L, 0, 2 * L}}};
    case 11:
        return {{2 * L, {-2 * L, 0, 2 * L}}, {L, {-L, L}}, {0, {0}}, {-L, {-L, L}}, {-2 * L, {-2 * L, 0, 2 * L}}};
    case 12: {
        const std::vector<double> x{-3 * h, -h, h, 3 * h};
        return {{s, x}, {0, x}, {-s, x}};
    }
    case 13:
        return {{2 * L, {-2 * L, 0, 2 * L}},
                {L, {-L, L}},
                {0, {-2 * L, 0, 2 * L}},
                {-L, {-L, L}},
                {-2 * L, {-2 * L, 0, 2 * L}}};
    case 14: {
        const std::vector<double> outer{-3 * L, -L, L, 3 * L}, inner{-2 * L, 0, 2 * L};
        return {{L + h, outer}, {h, inner}, {-h, inner}, {-L - h, outer}};
    }
    case 15: {
        const std::vector<double> x{-2 * s, -s, 0, s, 2 * s};
        return {{s, x}, {0, x}, {-s, x}};
    }
    case 16: {
        const std::vector<double> x{-3 * h, -h, h, 3 * h};
        return {{3 * h, x}, {h, x}, {-h, x}, {-3 * h, x}};
    }
    case 17: {
        const std::vector<double> outer{-3 * L, -L, L, 3 * L}, inner{-2 * L, 0, 2 * L};
        return {{L + s, outer}, {s, inner}, {0, inner}, {-s, inner}, {-L - s, outer}};
    }
    case 18: {
        const std::vector<double> a{-3 * L, -L, L, 3 * L}, b{-2 * L, 0, 2 * L};
        return {{2 * L, a}, {L, b}, {0, a}, {-L, b}, {-2 * L, a}};
    }
    case 19: {
        const std::vector<double> outer{-2 * L - s, -L, L, 2 * L + s}, inner{-2 * L, 0, 2 * L};
        return {{L + s, outer}, {s, inner}, {0, {-2 * L - s, -2 * L, 0, 2 * L, 2 * L + s}}, {-s, inner}, {-L - s, outer}};
    }
    case 20: {
        const std::vector<double> x{-2 * s, -s, 0, s, 2 * s};
        return {{3 * h, x}, {h, x}, {-h, x}, {-3 * h, x}};
    }
    case 21:
    case 22:
    // These three counts differ only in the middle row, which holds 3, 4 or 5 piles between the
    // same outer rows of 5 and 4.
    case 23: {
        const std::vector<double> a{-4 * L, -2 * L, 0, 2 * L, 4 * L}, b{-3 * L, -L, L, 3 * L};
        const std::vector<double> middle = N == 21   ? std::vector<double>{-4 * L, 0, 4 * L}
                                           : N == 22 ? std::vector<double>{-4 * L, -2 * L, 2 * L, 4 * L}
                                                     : a;
        return {{2 * L, a}, {L, b}, {0, middle}, {-L, b}, {-2 * L, a}};
    }
    case 24: {
        const std::vector<double> x{-5 * h, -3 * h, -h, h, 3 * h, 5 * h};
        return {{3 * h, x}, {h, x}, {-h, x}, {-3 * h, x}};
    }
    case 25: {
        const std::vector<double> x{-2 * s, -s, 0, s, 2 * s};
        return {{2 * s, x}, {s, x}, {0, x}, {-s, x}, {-2 * s, x}};
    }
    default: return {};
    }
}

} // namespace

// The pattern is always built along x; phuongY swaps the coordinates and the computed cap sides at
// the end. With N = 5, b = h = 300, k = 3 and m = 1, s is 900 and L is 640, so the piles span 1280
// and the cap side is 1280 + 2 * 300 = 1880.
std::optional<KetQuaBoTriCoc> boTriCocTuDong(const NhapBoTriCoc& n) {
    if (n.N < 1 || n.N > 25 || n.k < 1 || n.m < 1 || n.k > kHeSoCocLonNhat || n.m > kHeSoCocLonNhat ||
        !kichThuocCocHopLe(n.b) || !kichThuocCocHopLe(n.h))
        return std::nullopt;
    const double s = n.k * n.b;
    const double L = buocCheo(s);
    const double eX = n.m * n.b, eY = n.m * n.h;

    std::vector<ToaDoCoc> coc;
    if (n.N == 3) {
        // Numbered top-left, bottom-left, then the right pile, unlike every other pattern.
        coc = {{-s / 2, s / 2}, {-s / 2, -s / 2}, {s / 2, 0}};
    } else {
        for (const Hang& r : mau(n.N, s, L)) {
            for (double x : r.x) coc.push_back({x, r.y});
        }
    }
    // Reading the first pile is valid because the range check on N leaves only counts that have a
    // pattern.
    double minX = coc[0].X, maxX = minX, minY = coc[0].Y, maxY = minY;
    for (const ToaDoCoc& c : coc) {
        minX = std::min(minX, c.X);
        maxX = std::max(maxX, c.X);
        minY = std::min(minY, c.Y);
        maxY = std::max(maxY, c.Y);
    }
    const double capX = (maxX - minX) + 2 * eX;
    const double capY = (maxY - minY) + 2 * eY;

    KetQuaBoTriCoc out;
    botricoc::TBoTriCoc& b = out.boTri;
    // The placeholder must go in before the piles so that the first one gets number 1.
    b.LuoiCoc.assign(1, ToaDoCoc{});
    for (const ToaDoCoc& c : coc) b.LuoiCoc.push_back(n.phuongY ? ToaDoCoc{c.Y, c.X} : c);
    if (n.tuDongKichThuoc) {
        b.DaiX = n.phuongY ? capY : capX;
        b.DaiY = n.phuongY ? capX : capY;
    } else {
        b.DaiX = n.daiX;
        b.DaiY = n.daiY;
    }
    b.bc = n.b;
    b.hc = n.h;
    b.LoaiCoc = n.loaiCoc;
    b.KCCoc = n.k;
    b.KCMep = n.m;
    std::vector<double> xs, ys;
    for (std::size_t i = 1; i < b.LuoiCoc.size(); ++i) {
        xs.push_back(b.LuoiCoc[i].X);
        ys.push_back(b.LuoiCoc[i].Y);
    }
    out.LuoiCocX = luoiKhacNhau(xs);
    out.LuoiCocY = luoiKhacNhau(ys);
    return out;
}

bool kichThuocCocHopLe(double mm) { return mm > 0 && mm <= kKichThuocCocLonNhat; }

namespace botricoc {

// Checks both directions, so one pile can give two entries, X before Y. With a cap side of 1000, a
// 300 wide pile at x = 400 and KCMep = 1, the centre is 100 from the edge where 300 is required,
// and the pile sticks out by 150 - 100 = 50. A negative overhang means the pile is inside but too
// near the edge. The cap sides must be in the layout's unit.
std::vector<CocSatMep> cocSatMep(const TBoTriCoc& b, double daiX, double daiY) {
    std::vector<CocSatMep> out;
    // The layout's own edge distance, from a pile's centre to the cap's edge: KCMep pile widths.
    const double eX = b.KCMep * b.bc, eY = b.KCMep * b.hc;
    for (std::size_t i = 1; i < b.LuoiCoc.size(); ++i) {
        const ToaDoCoc& c = b.LuoiCoc[i];
        for (const auto& [toaDo, dai, rong, mep, phuong] :
             {std::tuple{c.X, daiX, b.bc, eX, 'X'}, std::tuple{c.Y, daiY, b.hc, eY, 'Y'}}) {
            const double canhMep = dai / 2 - std::abs(toaDo); // centre to the nearer edge
            // The automatic layout's own cap meets its piles exactly, up to rounding, in any unit.
            const double dungSai = 1e-9 * std::max(1.0, std::abs(dai));
            if (canhMep + dungSai < mep) {
                out.push_back(CocSatMep{static_cast<int>(i), phuong, rong / 2 - canhMep, canhMep, mep});
            }
        }
    }
    return out;
}

// The factor p converts the distances to millimetres. Messages are separated by a carriage return
// with none at the end, and an empty list gives an empty text.
std::string canhBaoCocSatMep(const std::vector<CocSatMep>& cocs, double p) {
    std::string s;
    for (const CocSatMep& c : cocs) {
        if (!s.empty()) s += "\r";
        const std::string coc = "Cọc " + std::to_string(c.so);
        const std::string phuong = std::string(" theo phương ") + c.phuong;
        if (c.ngoai > 0) {
            s += coc + " nằm ngoài đài " + formatNumber(roundHalfEven(c.ngoai * p, 0)) + " mm" + phuong;
        } else {
            s += coc + " cách mép đài " + formatNumber(roundHalfEven(c.canhMep * p, 0)) + " mm" + phuong +
                 ", nhỏ hơn khoảng cách mép " + formatNumber(roundHalfEven(c.mep * p, 0)) + " mm";
        }
    }
    return s;
}

double heSoP(const std::string& DVMoiDai) { return HeSoDoiDonViSangMM(DVMoiDai); }

// The cap sides arrive already in millimetres and replace the stored ones unscaled. KCCoc and
// KCMep stay as they are because they are multiples of the pile width.
TBoTriCoc lopLamViec(const TBoTriCoc& b, double p, double daiXmm, double daiYmm) {
    TBoTriCoc sl = b;
    sl.bc = b.bc * p;
    sl.hc = b.hc * p;
    for (ToaDoCoc& c : sl.LuoiCoc) c = {c.X * p, c.Y * p};
    if (sl.LuoiCoc.empty()) sl.LuoiCoc.push_back({});
    sl.DaiX = daiXmm;
    sl.DaiY = daiYmm;
    return sl;
}

// Unlike lopLamViec, this scales the cap sides too, since the working copy holds them in
// millimetres. The factor p must not be zero.
TBoTriCoc traVe(const TBoTriCoc& sl, double p) {
    TBoTriCoc b = sl;
    const double k = 1.0 / p;
    b.bc = sl.bc * k;
    b.hc = sl.hc * k;
    b.DaiX = sl.DaiX * k;
    b.DaiY = sl.DaiY * k;
    for (ToaDoCoc& c : b.LuoiCoc) c = {c.X * k, c.Y * k};
    return b;
}

// A pile counts as a duplicate only when both coordinates agree within 0.001; the piles are then
// left unchanged and false is returned.
bool themCoc(TBoTriCoc& b, double x, double y) {
    if (b.LuoiCoc.empty()) b.LuoiCoc.push_back({});
    for (std::size_t i = 1; i < b.LuoiCoc.size(); ++i) {
        if (std::abs(b.LuoiCoc[i].X - x) < 0.001 && std::abs(b.LuoiCoc[i].Y - y) < 0.001) return false;
    }
    b.LuoiCoc.push_back({x, y});
    return true;
}

int xoaCoc(TBoTriCoc& b, std::vector<int> so) {
    // Deleting from the highest number down keeps the lower numbers valid. Repeats are dropped
    // because a second erase at the same index would remove the pile that had moved into it. The
    // piles that remain are renumbered.
    std::sort(so.begin(), so.end(), std::greater<>());
    so.erase(std::unique(so.begin(), so.end()), so.end());
    int removed = 0;
    for (int i : so) {
        // Index 0 is refused to protect the placeholder.
        if (i >= 1 && i < static_cast<int>(b.LuoiCoc.size())) {
            b.LuoiCoc.erase(b.LuoiCoc.begin() + i);
            ++removed;
        }
    }
    return removed;
}

void xoaToanBoCoc(TBoTriCoc& b) { b.LuoiCoc.assign(1, ToaDoCoc{}); }

// The lines come out in pile order, so they need sorting before use in functions that take the
// first and last line as the extremes.
void luoiTuCoc(const TBoTriCoc& b, std::vector<double>& x, std::vector<double>& y) {
    std::vector<double> xs, ys;
    for (std::size_t i = 1; i < b.LuoiCoc.size(); ++i) {
        xs.push_back(b.LuoiCoc[i].X);
        ys.push_back(b.LuoiCoc[i].Y);
    }
    x = luoiKhacNhau(xs);
    y = luoiKhacNhau(ys);
}

// Expects ascending lines, because gaps of 1 or less, negative ones included, are dropped. Lines
// -640, 0 and 640 between -940 and 940 give segments of 300, 640, 640 and 300. A single line
// always gets its closing segment.
std::vector<DoanKichThuoc> chuoiKichThuoc(const std::vector<double>& luoi, double dau, double cuoi) {
    std::vector<DoanKichThuoc> out;
    if (luoi.empty()) return out;
    if (luoi.front() - dau > 1) out.push_back({dau, luoi.front()});
    for (std::size_t i = 1; i < luoi.size(); ++i) {
        if (luoi[i] - luoi[i - 1] > 1) out.push_back({luoi[i - 1], luoi[i]});
    }
    if (luoi.size() == 1 || cuoi - luoi.back() > 1) out.push_back({luoi.back(), cuoi});
    return out;
}

// Picks a pile near the middle of the numbering, where L also counts the placeholder: five piles
// give 6 / 2 - 1 = 2. One or two piles give 1, and 0 means there is no pile.
int cocGhiKichThuoc(const TBoTriCoc& b) {
    const int L = static_cast<int>(b.LuoiCoc.size());
    if (L < 2) return 0;
    return L / 2 > 1 ? L / 2 - 1 : L / 2;
}

// Outside automatic mode the lines reach past the cap to outlying grid lines: a side of 1000 with
// lines from -700 to 400 gives -700 to 500.
DoanKichThuoc doDaiDuongLuoi(const std::vector<double>& luoi, double dai, bool tuDong) {
    if (tuDong || luoi.empty()) return {-dai / 2, dai / 2};
    return {std::min(luoi.front(), -dai / 2), std::max(luoi.back(), dai / 2)};
}

bool diemLuoiGanNhat(const std::vector<double>& luoiX, const std::vector<double>& luoiY, double x, double y,
                     int& ix, int& iy) {
    if (luoiX.empty() || luoiY.empty()) return false;
    double best = 0;
    bool found = false;
    for (std::size_t j = 0; j < luoiY.size(); ++j) {
        for (std::size_t i = 0; i < luoiX.size(); ++i) {
            const double d = std::hypot(luoiX[i] - x, luoiY[j] - y);
            // On equal distance the later point wins, so x = 0 between lines at -300 and 300 picks
            // the second.
            if (!found || d <= best) {
                best = d;
                ix = static_cast<int>(i);
                iy = static_cast<int>(j);
                found = true;
            }
        }
    }
    return true;
}

} // namespace botricoc

} // namespace kp::foundation
