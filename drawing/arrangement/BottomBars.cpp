#include "drawing/arrangement/BottomBars.h"

#include "drawing/arrangement/BarCombinations.h"
#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// The design strengths of concrete B20 and bars AII (TCVN 356-2005), MPa: the anchorage of a span whose
// materials are not known is worked out from them.
constexpr double kRbMacDinh = 11.5;
constexpr double kRsMacDinh = 280;

// Anchorage length of a bar of diameter d (mm) past the inner face of a support, mm, by TCVN 5574-91 §8
// (anchorage of non-prestressed bars): lan = (ωan Rs / Rb + Δλan) d, and at least λan d and the least length
// of the table, for deformed bars. A bar in tension in the tensioned zone: ωan 0.7, Δλan 11, λan 20, 250 mm; a
// bar in compression or in the compressed zone: 0.5, 8, 12, 200 mm. Rs / Rb are the design strengths of the
// span's own steel and concrete (B20 and AII where the span does not carry them).
double chieuDaiNeo(int d, bool tension, const KNhip& span) {
    const double Rs = span.RsTK > 0 ? span.RsTK : kRsMacDinh;
    const double Rb = span.RbTK > 0 ? span.RbTK : kRbMacDinh;
    const double omega = tension ? 0.7 : 0.5;
    const double dLambda = tension ? 11 : 8;
    const double lambda = tension ? 20 : 12;
    const double least = tension ? 250 : 200;
    return std::max({(omega * Rs / Rb + dLambda) * d, lambda * d, least});
}

// The shortest leg a bar of diameter d (mm) can be bent to and held by in the bending machine, mm: ten
// diameters.
double chanUonNhoNhat(int d) {
    return 10.0 * d;
}

// Whether the bottom bars are in tension at a support, by the design: the required bottom area of the span's
// section at that support exceeds the constructive minimum of 0.05 % of b h that the drawing step gives every
// section (a section whose design asks no bottom steel holds exactly that).
bool keoTaiGoi(const KNhip& span, bool atStart) {
    if (span.DTThepMCDuoi.empty())
        return false;
    const double A = atStart ? span.DTThepMCDuoi.front() : span.DTThepMCDuoi.back();
    const double minimum = 0.0005 * span.LoaiTietDien.Rong * span.LoaiTietDien.Cao;
    return A > minimum * (1 + 1e-9) + 0.5;
}

// The bar walk of one beam: turns the groups of the span sections into bottom bars.
class BottomBarWalk {
public:
    BottomBarWalk(Kdamlt& dam, double LUon)
        : m_dam(dam), m_LUon(LUon), m_cover(dam.LopBVDam), m_dMax(duongKinhLonNhat(dam, false)) {}

    void run() {
        m_dam.ThepDuoi.clear();
        for (std::size_t k = 0; k < m_dam.Nhip.size(); ++k) {
            KMatCatBoTriThep S = first(k);
            for (int g = 0; g < kSoNhomThep; ++g)
                TaoThanhThepDuoi(k, g, S);
        }
        m_dam.sthepDuoi = static_cast<int>(m_dam.ThepDuoi.size());
    }

private:
    std::vector<KMatCatBoTriThep>& sections(std::size_t j) { return m_dam.Nhip[j].MatCatThepNhip_ThepDuoi; }
    KMatCatBoTriThep& first(std::size_t j) { return sections(j)[0]; }
    std::size_t lastIndex(std::size_t j) const { return m_dam.Nhip[j].DTThepMCDuoi.size() - 1; }
    KMatCatBoTriThep& last(std::size_t j) { return sections(j)[lastIndex(j)]; }

    // Starts a bar of group g in span k when the span's first section S still has the group, and walks it on
    // through the following spans while they carry the same group over level supports.
    void TaoThanhThepDuoi(std::size_t k, int g, KMatCatBoTriThep& S) {
        if (!barGroup(S, g).present)
            return;
        barGroup(first(k), g).present = false;
        barGroup(S, g).present = false;

        const int L = groupLayer(g);
        const double inset = L * m_cover;
        KThepDC bar;
        bar.LoaiThep = "G";
        bar.Lop = L;
        bar.VT = groupPosition(g);
        bar.ST = barsInGroup(g);
        bar.DK = barGroup(S, g).diameter;
        bar.TDThep[0] = {static_cast<int>(k) + 1, inset - supportAt(m_dam, k).dxgt};
        // Where the bottom face steps by less than a layer at the first support, the bars of the two sides end
        // short of its middle (lechTaiBac), so that they do not lie side by side in one layer across it.
        if (k > 0 && m_dam.Nhip[k].CatThepDuoiTaiGoiDau)
            if (const double shy = lechTaiBac(step(k - 1), m_dMax, false); shy > 0)
                bar.TDThep[0].TD = supportAt(m_dam, k).bgt / 2 - supportAt(m_dam, k).dxgt + shy;
        bar.lneo = {m_LUon - inset, 0};
        bar.Rneo = {30, 30};
        m_startSpan = k;

        const std::size_t lastSpan = m_dam.Nhip.size() - 1;
        // The walk enters a span only where the span's first section has the group; for a span with a single
        // section that entry is also its last, consumed on entering, so the group counts as there.
        bool enteredOnGroup = true;
        for (std::size_t j = k; j <= lastSpan; ++j) {
            auto endGroup = barGroup(last(j), g);
            const bool present = endGroup.present || (enteredOnGroup && lastIndex(j) == 0);
            if (!present) {
                enteredOnGroup = false;
                continue;
            }
            endGroup.present = false;
            if (m_dam.Nhip[j].CatThepDuoiTaiGoiCuoi || j == lastSpan || !barGroup(first(j + 1), g).present) {
                endBar(bar, j, inset);
                return;
            }
            barGroup(first(j + 1), g).present = false;
            enteredOnGroup = true;
        }
        // The group ran on to the beam's end without a section to stop it: the bar ends at the last support.
        endBar(bar, lastSpan, inset);
    }

    // The step of the bottom face at the support between spans j and j + 1, mm.
    double step(std::size_t j) const {
        const KNhip& a = m_dam.Nhip[j];
        const KNhip& b = m_dam.Nhip[j + 1];
        return (a.LoaiTietDien.Cao - a.CanMatDam) - (b.LoaiTietDien.Cao - b.CanMatDam);
    }

    void endBar(KThepDC& bar, std::size_t j, double inset) {
        const Kgoi& end = supportAt(m_dam, j + 1);
        const double L = m_dam.Nhip[j].ChieuDaiNhip;
        bar.TDThep[1] = {static_cast<int>(j) + 1, L + end.bgt - end.dxgt - inset};
        if (j + 1 < m_dam.Nhip.size() && m_dam.Nhip[j].CatThepDuoiTaiGoiCuoi)
            if (const double shy = lechTaiBac(step(j), m_dMax, false); shy > 0)
                bar.TDThep[1].TD = L + end.bgt / 2 - end.dxgt - shy;
        bar.lneo[1] = m_LUon - inset;
        bar.Rneo = {30, 30};
        // Each end is anchored past the inner face of its support: straight from the face to the bar's end (over
        // the support's width to the cover, or to short of its middle at a small step), and where that is shorter
        // than the anchorage length, bent up by the rest.
        const Kgoi& first = supportAt(m_dam, m_startSpan);
        const double straight0 = first.bgt - first.dxgt - bar.TDThep[0].TD;
        const double straight1 = bar.TDThep[1].TD - (L - end.dxgt);
        const bool startLeg = anchor(bar, 0, first, m_dam.Nhip[m_startSpan], true, straight0);
        const bool endLeg = anchor(bar, 1, end, m_dam.Nhip[j], false, straight1);
        bar.ktt = startLeg && endLeg ? 4 : startLeg ? 2 : endLeg ? 3 : 1;
        m_dam.ThepDuoi.push_back(std::move(bar));
    }

    // Gives end `e` of the bar its leg where it needs one (the bent-up end of LUon, or what the anchorage
    // length asks beyond the straight length `straight` in the support); returns whether the end has a leg. A
    // free end (a support without width) is no support and gets only the bent-up end.
    bool anchor(KThepDC& bar, std::size_t e, const Kgoi& support, const KNhip& span, bool atStart, double straight) {
        const double inset = bar.Lop * m_cover;
        double leg = m_LUon > 1 ? m_LUon - inset : 0;
        if (support.bgt > 0) {
            const double lan = chieuDaiNeo(bar.DK, keoTaiGoi(span, atStart), span);
            // A leg shorter than a bar can be bent to is made the shortest one that can.
            if (straight < lan - 1e-9)
                leg = std::max({leg, std::ceil(lan - straight), chanUonNhoNhat(bar.DK)});
        }
        if (leg > 0)
            bar.lneo[e] = leg;
        return leg > 0;
    }

    Kdamlt& m_dam;
    double m_LUon;
    double m_cover;
    int m_dMax; // the largest bottom bar diameter of the beam, mm
    std::size_t m_startSpan = 0; // the span where the bar being walked starts
};

double largest(const std::vector<double>& values, double start) {
    double m = start;
    for (double v : values)
        m = std::max(m, v);
    return m;
}

} // namespace

std::uint8_t ChonDKThepDuoi(LibraryState& state, std::uint8_t D, double A) {
    const int n = state.SoThanhMotLop;
    std::size_t i = ChiSoDKThep(state, D);
    while (n * barArea(state.MangDKThep[i]) < A) {
        ++i;
        if (i >= state.MangDKThep.size()) {
            BaoLoiBoTri(state, "Diện tích thép đưa vào quá lớn. Không thể bố trí được cốt thép");
            return static_cast<std::uint8_t>(state.MangDKThep.size() - 1);
        }
    }
    return static_cast<std::uint8_t>(i);
}

void TaoMatCatMauDuoi(const LibraryState& state, bool ChonThep, std::uint8_t n, std::uint8_t d, KMatCatBoTriThep& Mau,
                      std::uint8_t idx, double A, std::uint8_t iMin) {
    const std::uint8_t d2 = ChonThep || idx <= iMin ? d : state.MangDKThep[idx - 1u];
    CandidateList list = buildCandidates(A, d, d2);
    sortCandidates(list);
    // The lightest combination that three layers of n bars hold: a lighter one of more, smaller bars that they
    // cannot hold would leave the template without a group. The lightest of all when none fits.
    const KBangTapHopThep* chosen = &list[0];
    for (const KBangTapHopThep& e : list)
        if (barsInSection(e) <= 3 * n) {
            chosen = &e;
            break;
        }
    DatNhomThep(Mau, n, barsInSection(*chosen), chosen->SOThanhPhu, d, d2, list);
    TinhDienTichMatCat(Mau);
}

void BoTriThepDuoi(LibraryState& state, std::uint8_t dTop, std::uint8_t dMin, std::uint8_t dMax, double LUon,
                   Kdamlt& Dam) {
    Dam.KeoThepQuaGoiDuoi = true;
    state.LNhipKhongCatThep = 2500;
    const double HeSo = Dam.ThongSoThietKe.HeSoTangThepDuoi > 0.001 ? Dam.ThongSoThietKe.HeSoTangThepDuoi : 1;
    const int n = state.SoThanhMotLop;
    if (Dam.Nhip.empty())
        return;

    double MaxA = 0;
    for (const KNhip& span : Dam.Nhip)
        MaxA = largest(span.DTThepMCDuoi, MaxA);
    MaxA *= HeSo;

    // The bottom diameter starts at the top diameter (at the limit when the top bars went past it) and is raised
    // one standard diameter at a time, up to the largest the user allows, until the layers hold the largest area:
    // more bars and more layers of a smaller diameter before a larger one. Each diameter is laid out for as many
    // bars a layer as the narrowest span takes at the clear distance of bottom bars (no more than the top bars'
    // count, and the corner pair at least), in up to three layers. No bar is smaller than dMin, and the diameter
    // stays at the largest whose corner pair the width holds at the clear distance of bottom bars (when not even
    // dMin's pair fits, the limits stand and the notes name the beam).
    const std::uint8_t iMin = ChiSoDKThep(state, dMin);
    const std::uint8_t iLimit = ChiSoDKThepLonNhat(state, dMax);
    const double BRong = beRongTrongDaiNhoNhat(state, Dam);
    const auto fits = [&](std::size_t i) { return capVuaBeRong(BRong, state.MangDKThep[i], false); };
    std::uint8_t iUpper = iLimit;
    while (iUpper > iMin && !fits(iUpper))
        --iUpper;
    if (!fits(iUpper))
        iUpper = iLimit;
    const std::uint8_t iStart = std::min(ChiSoDKThepLonNhat(state, dTop), iUpper);
    const auto perLayer = [&](std::uint8_t i) {
        const int fit = soThanhMotLopDam(state, Dam, state.MangDKThep[i], false);
        return static_cast<std::uint8_t>(n > 0 ? std::min(std::max(n, 2), fit) : fit);
    };
    const auto templateFor = [&](std::uint8_t i, bool ownDiameter, double area) {
        KMatCatBoTriThep m{};
        TaoMatCatMauDuoi(state, ownDiameter, perLayer(i), state.MangDKThep[i], m, i, area, iMin);
        return m;
    };
    const auto holds = [&](const KMatCatBoTriThep& m) { return m.DienTichThep + 1e-6 >= MaxA; };
    const bool ownDiameter = Dam.ThongSoThietKe.NguoiDungTuChonThep;
    std::uint8_t idx = iStart;
    KMatCatBoTriThep Mau = templateFor(idx, ownDiameter, MaxA);
    while (!holds(Mau) && idx < iUpper) {
        ++idx;
        Mau = templateFor(idx, ownDiameter, MaxA);
    }
    if (!holds(Mau)) {
        // The section cannot hold the steel within the limit: the beam is named with the diameter it needs (or as
        // past every diameter, or as too narrow for a larger diameter's pair), and gets the most its layers hold at
        // the limit, three full layers; the spans left short are named and marked after the run.
        std::uint8_t needed = 0;
        for (std::size_t j = iLimit + 1u; iUpper == iLimit && j < state.MangDKThep.size() && needed == 0; ++j)
            if (holds(templateFor(static_cast<std::uint8_t>(j), ownDiameter, MaxA)))
                needed = static_cast<std::uint8_t>(j);
        if (iUpper < iLimit)
            BaoLoiBoTri(state, ThongBaoBeRongKhongDu(false, state.MangDKThep[iUpper], state.MangDKThep[iUpper + 1u]));
        else if (needed != 0)
            BaoLoiBoTri(state, "Thép dưới cần Ø" + std::to_string(state.MangDKThep[needed]) +
                                   ", lớn hơn đường kính thép lớn nhất Ø" + std::to_string(state.MangDKThep[iLimit]) +
                                   ".");
        else
            BaoLoiBoTri(state, "Diện tích thép đưa vào quá lớn. Không thể bố trí được cốt thép");
        const int d = state.MangDKThep[idx];
        Mau = templateFor(idx, true, 3.0 * perLayer(idx) * barArea(d) - 1);
    }
    GhiChuKhoangHoLop(state, Mau, BRong, false);
    Mau.DaTonTaiMCTrc = true;
    for (int g = 0; g < kSoNhomThep; ++g) {
        barGroup(Mau, g).cut13 = false;
        barGroup(Mau, g).cut14 = false;
    }

    // One arrangement per span, sized for the largest of the span's required areas (the mid-span sections of
    // a span made of several plan spans included), stored at its first, middle and last section.
    for (KNhip& span : Dam.Nhip) {
        const std::size_t m = span.DTThepMCDuoi.size();
        if (m == 0)
            return;
        const double Areq = HeSo * largest(span.DTThepMCDuoi, span.DTThepMCDuoi[0]);
        KMatCatBoTriThep Out{};
        Out.TietDienGiuaNhip = true;
        RutGonMatCat(Mau, Out, Areq);
        if (span.MatCatThepNhip_ThepDuoi.size() < m)
            span.MatCatThepNhip_ThepDuoi.resize(m);
        span.MatCatThepNhip_ThepDuoi[0] = Out;
        span.MatCatThepNhip_ThepDuoi[middleSection(m)] = Out;
        span.MatCatThepNhip_ThepDuoi[m - 1] = Out;
    }

    // Bottom bars stop at a support where the bottom faces of its two spans lie at different levels.
    for (KNhip& span : Dam.Nhip) {
        span.CatThepDuoiTaiGoiDau = false;
        span.CatThepDuoiTaiGoiCuoi = false;
    }
    for (std::size_t k = 0; k + 1 < Dam.Nhip.size(); ++k) {
        KNhip& a = Dam.Nhip[k];
        KNhip& b = Dam.Nhip[k + 1];
        const double bottomA = a.LoaiTietDien.Cao - a.CanMatDam;
        const double bottomB = b.LoaiTietDien.Cao - b.CanMatDam;
        if (std::abs(bottomA - bottomB) > 0.0001) {
            a.CatThepDuoiTaiGoiCuoi = true;
            b.CatThepDuoiTaiGoiDau = true;
        }
    }

    BottomBarWalk(Dam, LUon).run();
}

} // namespace kp::drawing
