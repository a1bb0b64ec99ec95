/*
 * Handles the three-layer bar sections of a beam: their steel area, the trimming of a template to
 * a required area, the marking of bars to be cut off, and the diameter lookups and messages that
 * go with them. A template's area is summed first, because trimming compares the requirement with
 * that stored area before it copies the template and drops groups. Marking then compares a support
 * section with its mid-span section, again by stored areas. Group 0, the corner pair of layer 1,
 * counts as there whatever its flag says. The messages gather in the library state, and the
 * lookups need its diameter table filled beforehand.
 */
#include "drawing/arrangement/SectionHelpers.h"

#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kp::drawing {

namespace {

// Must stay in ascending order: the lookup takes the first entry large enough, and the last entry
// serves as the largest diameter.
constexpr std::array<std::uint8_t, 20> kStandardDiameters{3,  4,  5,  6,  7,  8,  9,  10, 12, 14,
                                                          16, 18, 20, 22, 25, 28, 30, 32, 36, 40};

// Area of the group at `index` of S, present or not.
double groupArea(const KMatCatBoTriThep& S, int index) {
    const int d = barGroup(S, index).diameter;
    return barsInGroup(index) == 2 ? pairArea(d) : barArea(d);
}

// Both ends of the range are included. Only the flags change, the diameters stay, and callers
// start at 1 or higher because the corner pair is never dropped.
void clearGroups(KMatCatBoTriThep& S, int firstIndex, int lastIndex) {
    for (int g = firstIndex; g <= lastIndex; ++g)
        barGroup(S, g).present = false;
}

// Trims layer 2 or 3 (`layer`) of S once the layers below it carry `below` mm2 and the requirement x lies under
// the area of the whole layer: the pair at position 1 alone, else with the middle bar, else with the second
// pair, else the whole layer. S.DienTichThep is already the whole layer's.
void trimInnerLayer(KMatCatBoTriThep& S, int layer, double below, double x) {
    const auto p1 = barGroup(S, layer, 1);
    auto p2 = barGroup(S, layer, 2);
    auto p3 = barGroup(S, layer, 3);
    const double withPair = below + pairArea(p1.diameter);
    if (p1.present && x < withPair) {
        S.DienTichThep = withPair;
        p2.present = false;
        p3.present = false;
        return;
    }
    // The middle bar is tried before the second pair since, at equal diameters, one bar adds less
    // than two. With Ø20 throughout, 1571 mm2 below and 2400 asked, the pair reaches 2199 and the
    // middle bar 2513, so three bars stay.
    const double withMiddle = withPair + barArea(p3.diameter);
    if (p3.present && x < withMiddle) {
        S.DienTichThep = withMiddle;
        p2.present = false;
        return;
    }
    const double withSecondPair = withPair + pairArea(p2.diameter);
    if (p2.present && x < withSecondPair) {
        S.DienTichThep = withSecondPair;
        p3.present = false;
    }
}

// A length in mm for the messages: to a tenth, without a trailing ".0" (37.5, 34).
std::string mmText(double v) {
    char text[32];
    // Rounding comes before the whole-number test, so 33.96 prints as 34 and not as 34.0.
    const double tenths = std::round(v * 10) / 10;
    std::snprintf(text, sizeof text, tenths == std::floor(tenths) ? "%.0f" : "%.1f", tenths);
    return text;
}

} // namespace

void BaoLoiBoTri(LibraryState& state, const std::string& text) {
    state.LoiBoTriThep = true;
    // Without a current beam name there is no report line to file the text under, so it is shown
    // at once. Otherwise a line already in the report is not added again.
    if (state.DamDangBoTri.empty()) {
        HienThongBao(text);
        return;
    }
    const std::string line = "Dầm " + state.DamDangBoTri + ": " + text;
    auto& report = state.ThongBaoBoTriDam;
    if (std::find(report.begin(), report.end(), line) == report.end())
        report.push_back(line);
}

// Unlike an error, a note leaves LoiBoTriThep alone and is never shown directly; a beam without a
// name appears as "?".
void GhiChuBoTri(LibraryState& state, const std::string& text) {
    const std::string line = "Dầm " + (state.DamDangBoTri.empty() ? std::string("?") : state.DamDangBoTri) + ": " + text;
    auto& notes = state.GhiChuBoTriDam;
    if (std::find(notes.begin(), notes.end(), line) == notes.end())
        notes.push_back(line);
}

// Returns the first layer, counted from layer 1, that is too tight, judged by its widest bar; a
// result with lop 0 means none is.
KhoangHoLop LopQuaSat(const KMatCatBoTriThep& S, double b, bool top) {
    for (int L = 1; L <= 3; ++L) {
        int bars = 0, widest = 0;
        double sum = 0;
        for (int p = 1; p <= 3; ++p) {
            const int g = groupIndex(L, p);
            const auto group = barGroup(S, g);
            if (g != 0 && !group.present)
                continue;
            bars += barsInGroup(g);
            sum += barsInGroup(g) * static_cast<double>(group.diameter);
            widest = std::max<int>(widest, group.diameter);
        }
        // A single bar has no gap, and the division below needs at least two bars.
        if (bars < 2)
            continue;
        // Four Ø20 bars in a width of 200 leave (200 - 80) / 3 = 40 mm between neighbours. The
        // result is negative when the bars are wider than b, which the note prints as 0.
        const double gap = (b - sum) / (bars - 1);
        const double least = khoangHoToiThieu(widest, top, 0);
        if (gap < least - 1e-9)
            return {L, widest, gap, least};
    }
    return {};
}

void GhiChuKhoangHoLop(LibraryState& state, const KMatCatBoTriThep& Mau, double b, bool top) {
    const KhoangHoLop tight = LopQuaSat(Mau, b, top);
    if (tight.lop == 0)
        return;
    GhiChuBoTri(state, std::string(top ? "thép trên" : "thép dưới") + " Ø" + std::to_string(tight.dLon) +
                           ": khoảng hở giữa các thanh của lớp " + std::to_string(tight.lop) + " là " +
                           mmText(std::max(0.0, tight.khoangHo)) + " mm, nhỏ hơn khoảng hở tối thiểu " +
                           mmText(tight.toiThieu) + " mm.");
}

std::string ThongBaoBeRongKhongDu(bool top, int dFit, int dNext) {
    return std::string(top ? "Thép trên" : "Thép dưới") + " cần hơn ba lớp Ø" + std::to_string(dFit) +
           ": bề rộng dầm không đặt được hai thanh Ø" + std::to_string(dNext) + " một lớp với khoảng hở tối thiểu " +
           mmText(khoangHoToiThieu(dNext, top, 0)) + " mm.";
}

std::uint8_t ChiSoDKThepLonNhat(const LibraryState& state, std::uint8_t dMax) {
    // Needed because the plain lookup falls back to index 8 for a diameter beyond the table, which
    // would turn a limit of 50 into Ø12.
    if (dMax > state.MangDKThep.back())
        return static_cast<std::uint8_t>(state.MangDKThep.size() - 1);
    return ChiSoDKThep(state, dMax);
}

void KhoiTaoMangDKThep(LibraryState& state) {
    state.MangDKThep = kStandardDiameters;
}

// A diameter between two entries moves up to the next one: 24 gives index 14, Ø25.
std::uint8_t ChiSoDKThep(const LibraryState& state, std::uint8_t D) {
    for (std::size_t i = 0; i < state.MangDKThep.size(); ++i)
        if (state.MangDKThep[i] >= D)
            return static_cast<std::uint8_t>(i);
    return 8;
}

void TinhDienTichMatCat(KMatCatBoTriThep& S) {
    double area = pairArea(S.Lop1Phi1);
    for (int g = 1; g < kSoNhomThep; ++g)
        if (barGroup(S, g).present)
            area += groupArea(S, g);
    S.DienTichThep = area;
}

double DienTichLopThep(std::uint8_t Lop, const KMatCatBoTriThep& S) {
    if (Lop < 1 || Lop > 3)
        return 0;
    double area = 0;
    for (int p = 1; p <= 3; ++p) {
        const int g = groupIndex(Lop, p);
        if (g == 0 || barGroup(S, g).present)
            area += groupArea(S, g);
    }
    return area;
}

// S must arrive with TietDienGiuaNhip set, otherwise it is left untouched. The flag is tested
// first because the copy of Mau overwrites it. A requirement equal to a step's area moves on to
// the next step, so a trimmed section carries more than is asked.
void RutGonMatCat(const KMatCatBoTriThep& Mau, KMatCatBoTriThep& S, double DTYeuCau) {
    if (!S.TietDienGiuaNhip)
        return;
    const double x = DTYeuCau;
    const double L1 = DienTichLopThep(1, Mau);
    const double L2 = DienTichLopThep(2, Mau);
    const double L3 = DienTichLopThep(3, Mau);
    S = Mau;
    // More is asked than the template holds: all its bars stay and the section is flagged as
    // short.
    if (x > Mau.DienTichThep) {
        S.ThieuThep = true;
        TinhDienTichMatCat(S);
    } else if (x < pairArea(Mau.Lop1Phi1)) {
        // The corner pair is the least a section keeps, even for a requirement of zero.
        clearGroups(S, 1, kSoNhomThep - 1);
        TinhDienTichMatCat(S);
    } else if (x < L1) {
        S.DienTichThep = L1;
        clearGroups(S, groupIndex(2, 1), kSoNhomThep - 1);
        const double corners = pairArea(S.Lop1Phi1);
        // With five Ø20 bars in the layer, 900 mm2 keeps the corners and the middle bar (942),
        // while 1000 keeps the two pairs (1257).
        if (S.Lop1VT3 && x < corners + barArea(S.Lop1Phi3)) {
            S.DienTichThep = corners + barArea(S.Lop1Phi3);
            S.Lop1VT2 = false;
        } else if (S.Lop1VT2 && x < corners + pairArea(S.Lop1Phi2)) {
            S.DienTichThep = corners + pairArea(S.Lop1Phi2);
            S.Lop1VT3 = false;
        }
    } else if (x < L1 + L2) {
        S.DienTichThep = L1 + L2;
        clearGroups(S, groupIndex(3, 1), kSoNhomThep - 1);
        trimInnerLayer(S, 2, L1, x);
    } else if (x < L1 + L2 + L3) {
        S.DienTichThep = L1 + L2 + L3;
        trimInnerLayer(S, 3, L1 + L2, x);
    } else {
        TinhDienTichMatCat(S);
    }
}

void DanhDauCatThep(const KMatCatBoTriThep& MCGiua, KMatCatBoTriThep& MCGoi) {
    const double support = MCGoi.DienTichThep;
    const double extra = support - MCGiua.DienTichThep;
    // Also keeps a support section of zero area from reaching the divisions below.
    if (extra < 0.01)
        return;
    std::array<int, kSoNhomThep> candidates{};
    int count = 0;
    // Only groups that mid-span lacks can be cut; those present in both sections run through.
    for (int g = 1; g < kSoNhomThep; ++g)
        if (barGroup(MCGoi, g).present && !barGroup(MCGiua, g).present)
            candidates[static_cast<std::size_t>(count++)] = g;
    // When the additional bars make up less than 40 % of the support's area, all of them run to a
    // third and none stops at a quarter.
    if (extra / support < 0.4) {
        for (int i = 0; i < count; ++i)
            barGroup(MCGoi, candidates[static_cast<std::size_t>(i)]).cut13 = true;
        return;
    }
    // The groups that run to a third are added to mid-span's bars one by one until what is left carries less
    // than 40 % of the support section; the rest stop at a quarter.
    KMatCatBoTriThep W = MCGiua;
    // Take eight equal bars at the support, two at mid-span and three pairs to cut. The first pair
    // leaves 4/8 uncovered, the second 2/8, so the loop stops there and the third pair is cut at a
    // quarter.
    for (int i = 0; i < count; ++i) {
        const int g = candidates[static_cast<std::size_t>(i)];
        auto group = barGroup(MCGoi, g);
        group.cut13 = true;
        auto added = barGroup(W, g);
        added.present = true;
        // W takes the support's diameter for the group, since its area is worked out from W's own
        // entry.
        added.diameter = group.diameter;
        TinhDienTichMatCat(W);
        if ((support - W.DienTichThep) / support < 0.4)
            break;
    }
    for (int i = 0; i < count; ++i) {
        auto group = barGroup(MCGoi, candidates[static_cast<std::size_t>(i)]);
        // Marks are only set here, never cleared, so a cut13 left from before would keep its group
        // from getting cut14.
        if (!group.cut13)
            group.cut14 = true;
    }
}

} // namespace kp::drawing
