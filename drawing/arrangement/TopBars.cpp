#include "drawing/arrangement/TopBars.h"

#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/arrangement/TopBarTemplates.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// Half-to-even rounding to a whole number.
double roundEven(double v) {
    return std::nearbyint(v);
}

// Where the support bars of a span of length L end when cut at a third: L / 3 from its first support, and
// 2 L / 3 for the bars of its last support, mm rounded to 10.
double thirdOf(double L) { return 10 * roundEven(L / 30); }
double twoThirdsOf(double L) { return 10 * roundEven(2 * L / 30); }

// How far the extra bars of the supports of every span run into it, mm from the support point, where they must run
// further than the third or the quarter of the span their cut-off marks give (0: as marked): `start` for the bars of
// the span's first support, `end` for those of its last, measured back from it.
struct RunReach {
    std::vector<double> start, end;
};

// The top-bar runs of one beam.
class TopBarRuns {
public:
    TopBarRuns(Kdamlt& dam, RunReach reach)
        : m_dam(dam), m_last(dam.Nhip.size() - 1), m_reach(std::move(reach)), m_dMax(duongKinhLonNhat(dam, true)) {}

    void run() {
        m_dam.ThepTren.clear();
        for (std::size_t K = 0; K <= m_last; ++K) {
            LS = K == 0 ? first(0) : last(K - 1);
            if (span(K).CatThepTrenTaiGoiDau)
                LS = first(K);
            RS = K == m_last || span(K).CatThepTrenTaiGoiCuoi ? last(K) : first(K);
            for (int g = 0; g < kSoNhomThep; ++g)
                TaoThanhThepTren(K, g);
        }
        m_dam.sthepTren = static_cast<int>(m_dam.ThepTren.size());
    }

private:
    KNhip& span(std::size_t i) { return m_dam.Nhip[i]; }
    std::size_t lastIndex(std::size_t i) const {
        const std::size_t m = m_dam.Nhip[i].DTThepMCTren.size();
        return m == 0 ? 0 : m - 1;
    }
    KMatCatBoTriThep& first(std::size_t i) { return span(i).MatCatThepNhip_ThepTren[0]; }
    KMatCatBoTriThep& last(std::size_t i) { return span(i).MatCatThepNhip_ThepTren[lastIndex(i)]; }

    double length(std::size_t i) { return span(i).ChieuDaiNhip; }
    // Bar ends inside the first support of span K and the last support of span i, for layer N.
    // Where the top face steps by less than a layer at the first support of span K, the bars of the two sides
    // end short of the support's middle instead (lechTaiBac), so that they do not lie side by side in one layer.
    double xStart(std::size_t K, int N) {
        const Kgoi& g = supportAt(m_dam, K);
        const double shy = K > 0 && span(K).CatThepTrenTaiGoiDau ? lechTaiBac(step(K - 1), m_dMax, true) : 0.0;
        if (shy > 0)
            return g.bgt / 2 - g.dxgt + shy;
        return N * m_dam.LopBVDam - g.dxgt;
    }
    double xEnd(std::size_t i, int N) {
        const Kgoi& g = supportAt(m_dam, i + 1);
        const double shy = i < m_last && span(i).CatThepTrenTaiGoiCuoi ? lechTaiBac(step(i), m_dMax, true) : 0.0;
        if (shy > 0)
            return length(i) + g.bgt / 2 - g.dxgt - shy;
        return length(i) + g.bgt - g.dxgt - N * m_dam.LopBVDam;
    }
    // The step of the top face at the support between spans i and i + 1, mm.
    double step(std::size_t i) { return span(i).CanMatDam - span(i + 1).CanMatDam; }
    // Leg bent down into a support of span i; 30 d longer when the beam is not of kind 1.
    double hook(std::size_t i, int N, int d) {
        return span(i).LoaiTietDien.Cao - N * m_dam.LopBVDam + (m_dam.kd != 1 ? 30.0 * d : 0.0);
    }
    double third(std::size_t i) { return thirdOf(length(i)); }
    double quarter(std::size_t i) { return 10 * roundEven(length(i) / 40); }
    double twoThirds(std::size_t i) { return twoThirdsOf(length(i)); }
    double threeQuarters(std::size_t i) { return 10 * roundEven(3 * length(i) / 40); }
    static double reachOf(const std::vector<double>& r, std::size_t i) { return i < r.size() ? r[i] : 0.0; }
    // Where the extra bars of the first support of span i end (at a third, or a quarter when not cut13), and where
    // those of its last support start: as marked, or further into the span where they must reach further.
    double startCut(std::size_t i, bool cut13) {
        return std::max(cut13 ? third(i) : quarter(i), reachOf(m_reach.start, i));
    }
    double endCut(std::size_t i, bool cut14) {
        return std::min(cut14 ? threeQuarters(i) : twoThirds(i), length(i) - reachOf(m_reach.end, i));
    }

    void consume(int g, std::size_t j) {
        if (j > 0)
            barGroup(last(j - 1), g).present = false;
        barGroup(first(j), g).present = false;
    }

    static bool noStartLeg(const KThepDC& b) { return b.lneo[0] <= 1; }

    KThepDC newBar(int g, int d) {
        KThepDC b;
        b.LoaiThep = "G";
        b.Lop = groupLayer(g);
        b.VT = groupPosition(g);
        b.ST = barsInGroup(g);
        b.DK = d;
        b.Rneo = {30, 30};
        return b;
    }

    // Ends bar b inside the last support of span i with a leg.
    void endHooked(KThepDC& b, std::size_t i) {
        b.TDThep[1] = {static_cast<int>(i) + 1, xEnd(i, b.Lop)};
        b.lneo[1] = hook(i, b.Lop, b.DK);
        b.ktt = noStartLeg(b) ? 3 : 4;
    }

    // A short bar from a point of span j (two thirds or three quarters) hooked into its last support.
    void addHookedFrom(int g, int d, std::size_t j, double from) {
        KThepDC b = newBar(g, d);
        b.TDThep[0] = {static_cast<int>(j) + 1, from};
        endHooked(b, j);
        b.ktt = 3;
        m_dam.ThepTren.push_back(b);
    }

    // The support at the end of span j interrupts the top bars. Returns true when bar b (when given) ended
    // there.
    bool interruptedSupport(int g, std::size_t j, KThepDC* b) {
        KMatCatBoTriThep R = last(j);
        barGroup(last(j), g).present = false;
        auto r = barGroup(R, g);
        const int d = r.diameter;
        bool made = false;
        if (r.present && r.cut13) {
            r.present = false;
            addHookedFrom(g, d, j, endCut(j, false));
            made = true;
        } else if (r.present && r.cut14) {
            r.present = false;
            addHookedFrom(g, d, j, endCut(j, true));
            made = true;
        }
        if (b != nullptr && !made && r.present) {
            r.present = false;
            endHooked(*b, j);
            return true;
        }
        return false;
    }

    void TaoThanhThepTren(std::size_t K, int g) {
        auto ls = barGroup(LS, g);
        m_startedHere = ls.present;
        if (ls.present) {
            if (K > 0)
                barGroup(last(K - 1), g).present = false;
            else
                barGroup(first(0), g).present = false;
            ls.present = false;
            // The bar is added after the bars made while it is followed, so it is kept apart and inserted.
            const std::size_t position = m_dam.ThepTren.size();
            KThepDC B = newBar(g, ls.diameter);
            bool closed = false;
            const bool anchored = K == 0 || span(K).CatThepTrenTaiGoiDau;
            if (anchored) {
                B.TDThep[0] = {static_cast<int>(K) + 1, xStart(K, B.Lop)};
                B.lneo = {hook(K, B.Lop, B.DK), 0};
                if (ls.cut13 || ls.cut14) {
                    B.TDThep[1] = {static_cast<int>(K) + 1, startCut(K, ls.cut13)};
                    B.ktt = 2;
                    closed = true;
                }
            } else {
                B.TDThep[0] = {static_cast<int>(K), endCut(K - 1, ls.cut14)};
            }
            if (!closed)
                closed = follow(K, g, B);
            if (!closed) {
                // No rule ended the bar: it ends in the last support of the last span where its group was.
                endHooked(B, m_reached);
            }
            m_dam.ThepTren.insert(m_dam.ThepTren.begin() + static_cast<std::ptrdiff_t>(position), B);
            m_startedIndex = position;
        }
        if (span(K).CatThepTrenTaiGoiCuoi && K != m_last)
            interruptedSupport(g, K, nullptr);
        if (K == m_last)
            lastSpan(K, g);
    }

    // Follows bar B from span K on; returns true when a rule ended it.
    bool follow(std::size_t K, int g, KThepDC& B) {
        m_reached = K;
        for (std::size_t i = K; i <= m_last; ++i) {
            const KNhip& sp = span(i);
            const KMatCatBoTriThep& S = sp.CatThepTrenTaiGoiCuoi ? last(i) : first(i);
            const auto s = barGroup(S, g);
            if (!s.present)
                continue;
            m_reached = i;
            const bool interruptedBothEnds = sp.CatThepTrenTaiGoiDau && sp.CatThepTrenTaiGoiCuoi;
            if ((s.cut13 || s.cut14) && !interruptedBothEnds) {
                const double at = startCut(i, s.cut13);
                consume(g, i);
                B.TDThep[1] = {static_cast<int>(i) + 1, at};
                B.lneo[1] = 0;
                B.ktt = noStartLeg(B) ? 1 : 2;
                return true;
            }
            if (i == m_last) {
                consume(g, i);
                barGroup(last(i), g).present = false;
                endHooked(B, i);
                return true;
            }
            consume(g, i);
            if (sp.CatThepTrenTaiGoiCuoi)
                return interruptedSupport(g, i, &B);
        }
        return false;
    }

    void lastSpan(std::size_t K, int g) {
        barGroup(last(K), g).present = false;
        auto r = barGroup(RS, g);
        if (!r.present)
            return;
        const int d = r.diameter;
        r.present = false;
        if (r.cut13) {
            addHookedFrom(g, d, K, endCut(K, false));
        } else if (r.cut14) {
            addHookedFrom(g, d, K, endCut(K, true));
        } else if (K == 0 && m_startedHere) {
            endHooked(m_dam.ThepTren[m_startedIndex], K);
        } else if (K == 0) {
            // A group at the end of a one-span beam that no bar reached: a bar from two thirds of the span
            // hooked into the end support, like an extra group of that support.
            addHookedFrom(g, d, K, endCut(K, false));
        }
    }

    Kdamlt& m_dam;
    std::size_t m_last;
    RunReach m_reach;
    int m_dMax; // the largest top bar diameter of the beam, mm
    std::size_t m_reached = 0;
    bool m_startedHere = false;     // the current group started a bar in the current span
    std::size_t m_startedIndex = 0; // that bar's place in ThepTren
    KMatCatBoTriThep LS{};
    KMatCatBoTriThep RS{};
};

// The top sections of every span and their bars, sized so that the bars cover the required top area at every
// design section of the span, each bar counted only where it runs far enough past the section to develop its
// force (dienTichThepNeoQua): the supports' and mid-span's areas first, and where a section between them asks
// more than the bars there carry (a quarter-span section under a wind moment, a support that failed in the
// design and holds a token area), the support bars reaching it are sized for it and run to the third of the span
// or, where that is not far enough past the section, further, though never to mid-span, so that the extra bars of
// the two supports of a span never lie side by side; otherwise the bars through the span are sized for it.
class TopSections {
public:
    TopSections(const LibraryState& state, Kdamlt& dam, const KMatCatBoTriThep& mau, double k)
        : m_dam(dam), m_mau(mau), m_k(k), m_uncut(state.LNhipKhongCatThep) {
        int dMax = 0;
        for (int g = 0; g < kSoNhomThep; ++g)
            if (g == 0 || barGroup(mau, g).present)
                dMax = std::max<int>(dMax, barGroup(mau, g).diameter);
        m_extension = doanKeoDaiQuaMatCat(dMax);
        for (const KNhip& span : dam.Nhip) {
            const std::vector<double>& a = span.DTThepMCTren;
            const std::size_t m = a.size();
            Demand d;
            d.start = k * a[0];
            d.mid = k * a[middleSection(m)];
            d.end = k * a[m - 1];
            // A span that is not cut gets one arrangement for the largest area of all its sections.
            if (!cut(span))
                d.start = d.mid = d.end = k * *std::max_element(a.begin(), a.end());
            m_demand.push_back(d);
        }
    }

    void arrange() {
        // Each pass can only raise an area or lengthen a support's bars, so a few passes settle; the last
        // one's bars stay whatever the passes found.
        constexpr int kPasses = 10;
        for (int pass = 0; pass < kPasses; ++pass) {
            build();
            Kdamlt trial = m_dam;
            if (!trial.Nhip.empty())
                TopBarRuns(trial, reach()).run();
            const bool changed = raiseWhereShort(trial);
            if (!changed || pass == kPasses - 1) {
                m_dam = std::move(trial);
                return;
            }
        }
    }

private:
    struct Demand {
        double start = 0, mid = 0, end = 0; // areas the first, middle and last section are sized for, mm2
        bool longStart = false;             // the first support's extra bars run to the third of the span
        bool longEnd = false;               // the last support's
        double startReach = 0, endReach = 0; // and at least so far into it, mm from their support point
    };

    RunReach reach() const {
        RunReach r;
        for (const Demand& d : m_demand) {
            r.start.push_back(d.startReach);
            r.end.push_back(d.endReach);
        }
        return r;
    }

    bool cut(const KNhip& span) const { return span.ChieuDaiNhip >= m_uncut; }

    KMatCatBoTriThep trimmed(double area) const {
        KMatCatBoTriThep out{};
        out.TietDienGiuaNhip = true;
        RutGonMatCat(m_mau, out, area);
        return out;
    }

    // A support section holds every group of the span's middle section, so that the bars through the span
    // start at its supports.
    static void holdMiddle(KMatCatBoTriThep& support, const KMatCatBoTriThep& middle) {
        bool added = false;
        for (int g = 1; g < kSoNhomThep; ++g) {
            auto s = barGroup(support, g);
            const auto mid = barGroup(middle, g);
            if (mid.present && !s.present) {
                s.present = true;
                s.diameter = mid.diameter;
                added = true;
            }
        }
        if (added)
            TinhDienTichMatCat(support);
    }

    static void lengthen(KMatCatBoTriThep& s) {
        for (int g = 0; g < kSoNhomThep; ++g) {
            auto group = barGroup(s, g);
            if (group.cut14) {
                group.cut14 = false;
                group.cut13 = true;
            }
        }
    }

    void build() {
        std::vector<KNhip>& spans = m_dam.Nhip;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            KNhip& span = spans[i];
            const Demand& d = m_demand[i];
            const std::size_t m = span.DTThepMCTren.size();
            const std::size_t mid = middleSection(m);
            auto& sections = span.MatCatThepNhip_ThepTren;
            if (cut(span)) {
                sections[0] = trimmed(d.start);
                sections[mid] = trimmed(d.mid);
                sections[m - 1] = trimmed(d.end);
                if (mid != 0)
                    holdMiddle(sections[0], sections[mid]);
                if (mid != m - 1)
                    holdMiddle(sections[m - 1], sections[mid]);
            } else {
                const KMatCatBoTriThep one = trimmed(d.mid);
                sections[0] = one;
                sections[mid] = one;
                sections[m - 1] = one;
            }
        }
        // Both sides of an interior support hold the heavier arrangement (the right-hand one on equal areas).
        for (std::size_t j = 0; j + 1 < spans.size(); ++j) {
            KMatCatBoTriThep& right = spans[j + 1].MatCatThepNhip_ThepTren[0];
            KMatCatBoTriThep& lastLeft = spans[j].MatCatThepNhip_ThepTren[spans[j].DTThepMCTren.size() - 1];
            if (lastLeft.DienTichThep > right.DienTichThep)
                right = lastLeft;
            else
                lastLeft = right;
        }
        for (std::size_t i = 0; i < spans.size(); ++i) {
            KNhip& span = spans[i];
            const std::size_t m = span.DTThepMCTren.size();
            const KMatCatBoTriThep middle = span.MatCatThepNhip_ThepTren[middleSection(m)];
            DanhDauCatThep(middle, span.MatCatThepNhip_ThepTren[0]);
            DanhDauCatThep(middle, span.MatCatThepNhip_ThepTren[m - 1]);
            if (m_demand[i].longStart)
                lengthen(span.MatCatThepNhip_ThepTren[0]);
            if (m_demand[i].longEnd)
                lengthen(span.MatCatThepNhip_ThepTren[m - 1]);
        }
        // The top bars stop at a support where the top face changes level.
        for (KNhip& span : spans) {
            span.CatThepTrenTaiGoiDau = false;
            span.CatThepTrenTaiGoiCuoi = false;
        }
        for (std::size_t j = 0; j + 1 < spans.size(); ++j)
            if (std::abs(spans[j].CanMatDam - spans[j + 1].CanMatDam) > 0.0001) {
                spans[j].CatThepTrenTaiGoiCuoi = true;
                spans[j + 1].CatThepTrenTaiGoiDau = true;
            }
    }

    // Raises the areas (or lengthens the support bars) of the spans where the trial's bars carry less than a
    // section asks; true when anything changed. A section on the first half of the span is given to the extra bars
    // of the first support, sized for it and running past it by the extension of a cut bar, those on the second
    // half to the last support's; where that would take them to mid-span, the bars through the span carry it.
    bool raiseWhereShort(const Kdamlt& trial) {
        bool changed = false;
        const ViTriDoc along(trial);
        for (std::size_t i = 0; i < trial.Nhip.size(); ++i) {
            const KNhip& span = trial.Nhip[i];
            if (!cut(span))
                continue;
            Demand& d = m_demand[i];
            const std::size_t m = span.DTThepMCTren.size();
            const double L = span.ChieuDaiNhip;
            for (std::size_t j = 0; j < m; ++j) {
                if (dauTuDoMotGiaTri(trial, i, j, true))
                    continue;
                const double need = m_k * span.DTThepMCTren[j];
                const double x = viTriKiemTra(trial, i, j, m);
                if (dienTichThepNeoQua(along, trial.ThepTren, i, x) + 1e-6 >= need)
                    continue;
                const bool startSide = x <= L / 2;
                const double reach = 10 * std::ceil(((startSide ? x : L - x) + m_extension) / 10 - 1e-9);
                double& area = startSide ? d.start : d.end;
                double& far = startSide ? d.startReach : d.endReach;
                bool& longer = startSide ? d.longStart : d.longEnd;
                // The extra bars of each support end at least 10 mm short of mid-span, clear of the other's.
                if (reach + 10 <= L / 2) {
                    if (need > area + 1e-9 || reach > far + 1e-9 || !longer) {
                        area = std::max(area, need);
                        far = std::max(far, reach);
                        longer = true;
                        changed = true;
                        continue;
                    }
                    // The support's bars reaching the section are already the most the template holds: the
                    // section stays short (and is named), the bars through the span are not made heavier for it.
                    if (area > m_mau.DienTichThep - 1e-9)
                        continue;
                }
                if (need > d.mid + 1e-9) {
                    d.mid = need;
                    changed = true;
                }
            }
        }
        return changed;
    }

    Kdamlt& m_dam;
    const KMatCatBoTriThep& m_mau;
    double m_k;
    double m_uncut;
    double m_extension = 0; // how far a cut bar of the template runs past the section it serves, mm
    std::vector<Demand> m_demand;
};

} // namespace

void makeTopBarRuns(Kdamlt& Dam) {
    if (Dam.Nhip.empty())
        return;
    for (const KNhip& n : Dam.Nhip)
        if (n.MatCatThepNhip_ThepTren.empty())
            return;
    TopBarRuns(Dam, {}).run();
}

bool BoTriThepTren(LibraryState& state, std::uint8_t dMin, std::uint8_t dMax, Kdamlt& Dam) {
    const KThietKeDam& p = Dam.ThongSoThietKe;
    state.LNhipKhongCatThep = p.LMinThepChinh > 10 ? p.LMinThepChinh : 2500;
    const double k = p.HeSoTangThep > 0.001 ? p.HeSoTangThep : 1;
    const std::uint8_t dUser = p.NguoiDungTuChonThep && p.DKThepNguoiDungChon > 10 ? p.DKThepNguoiDungChon : 0;
    KhoiTaoMangDKThep(state);
    KMatCatBoTriThep Mau{};

    const std::uint8_t iMin = ChiSoDKThep(state, dMin);
    const std::uint8_t iMax = ChiSoDKThep(state, dMax);
    if (Dam.Nhip.empty())
        return false;

    // The largest diameter within the limits whose corner pair a layer of the narrowest span holds at the clear
    // distance of top bars: where the beam is too narrow for the pair of dMax, the top bars take more layers of
    // smaller bars within the limits. When not even the pair of dMin fits, the limits stand and the notes name the
    // beam (GhiChuKhoangHoLop below).
    const double BRong = beRongTrongDaiNhoNhat(state, Dam);
    const auto fits = [&](std::size_t i) {
        return i < state.MangDKThep.size() && capVuaBeRong(BRong, state.MangDKThep[i], true);
    };
    std::uint8_t iTop = iMax;
    while (iTop > iMin && !fits(iTop))
        --iTop;
    if (!fits(iTop))
        iTop = iMax;
    const bool narrowed = iTop < iMax;
    const int DMax = state.MangDKThep[iTop];
    double capacity = 15 * barArea(DMax);

    // Bars per layer for the diameter half-way between the limits, at most 5, in the narrowest span: the width
    // inside the stirrups of every span, at the clear distance of top bars.
    const int dMid = state.MangDKThep[static_cast<std::size_t>(roundEven((iMin + iMax) / 2.0))];
    state.SoThanhMotLop = soThanhMotLopDam(state, Dam, dMid, true);
    capacity = std::min(capacity, 3 * soThanhMotLopDam(state, Dam, DMax, true) * barArea(DMax));

    double AMax = 0;
    bool anySpanWithout = false;
    for (KNhip& span : Dam.Nhip) {
        if (span.DTThepMCTren.empty()) {
            anySpanWithout = true;
            continue;
        }
        span.MatCatThepNhip_ThepTren.resize(span.DTThepMCTren.size());
        span.MatCatThepNhip_ThepDuoi.resize(span.DTThepMCDuoi.size());
        for (double a : span.DTThepMCTren)
            AMax = std::max(AMax, a);
    }
    // Past three full layers of the largest allowed diameter the beam still gets the most those layers hold,
    // and the user is told to raise the diameter (the spans left short are named after the run).
    const bool overCapacity = k * AMax > capacity;
    const std::string tooNarrow = narrowed ? ThongBaoBeRongKhongDu(true, DMax, state.MangDKThep[iTop + 1u]) : "";
    if (overCapacity)
        BaoLoiBoTri(state, narrowed ? tooNarrow : "Cần tăng đường kính thép lớn nhất.");
    double AMin = AMax;
    for (const KNhip& span : Dam.Nhip)
        for (double a : span.DTThepMCTren)
            AMin = std::min(AMin, a);
    if (anySpanWithout) {
        BaoLoiBoTri(state, "Dầm chưa có diện tích thép thiết kế!");
        return false;
    }

    std::uint8_t idx = 0;
    bool fullLayers = overCapacity; // the largest allowed diameter in up to three full layers
    if (overCapacity || iMin == iTop) {
        idx = iTop;
    } else {
        const bool flagged = state.LoiBoTriThep;
        ChonDKThepTren(state, iTop, iMin, idx, BRong, k * AMax, k * AMin, state.SoThanhMotLop);
        if (idx == 0) {
            // No diameter between the limits carries the largest area in three layers: the user is told so,
            // and the beam gets the largest allowed diameter rather than no top bars.
            if (!flagged && !state.LoiBoTriThep)
                BaoLoiBoTri(state, narrowed ? tooNarrow : "Cần tăng đường kính thép lớn nhất.");
            idx = iTop;
            fullLayers = true;
        }
    }
    if (dUser != 0)
        idx = ChiSoDKThep(state, dUser);

    // Two layers at most for diameters below 30 mm, raising the diameter while a third layer is needed, as long as
    // the larger diameter's pair fits the width (else the third layer of the diameter reached); every template is
    // laid out for the bars of its own diameter that a layer holds. No bar is smaller than dMin.
    const double A = k * AMax;
    const std::uint8_t asChosen = idx;
    bool third = false;
    const auto make = [&](bool twoLayers) {
        state.SoThanhMotLop = soThanhMotLopDam(state, Dam, state.MangDKThep[idx], true);
        TaoMatCatMauTren(state, twoLayers, state.SoThanhMotLop, state.MangDKThep[idx], A, idx, Mau, third, dUser, iMin);
    };
    if (idx >= 16 || (fullLayers && dUser == 0)) {
        make(false);
    } else {
        make(true);
        while (third && idx < 15 && fits(idx + 1u)) {
            ++idx;
            make(true);
        }
        if (third) {
            if (fits(idx + 1u))
                ++idx;
            make(false);
        }
    }
    state.DKThepTrenChon = state.MangDKThep[idx];
    // Bars above "Đường kính thép lớn nhất" are drawn only where a third layer is avoided so or the user chose
    // the diameter, and the run's report says so.
    const int limit = state.MangDKThep[ChiSoDKThepLonNhat(state, dMax)];
    std::vector<int> past; // the template's diameters above the limit, ascending
    for (int g = 0; g < kSoNhomThep; ++g) {
        const int d = barGroup(Mau, g).diameter;
        if ((g == 0 || barGroup(Mau, g).present) && d > limit && std::find(past.begin(), past.end(), d) == past.end())
            past.push_back(d);
    }
    std::sort(past.begin(), past.end());
    if (!past.empty()) {
        std::string text = "thép trên";
        for (std::size_t i = 0; i < past.size(); ++i)
            text += (i == 0 ? " Ø" : ", Ø") + std::to_string(past[i]);
        GhiChuBoTri(state, text + " lớn hơn đường kính thép lớn nhất Ø" + std::to_string(limit) +
                               (idx > asChosen ? ", để không phải đặt lớp thép thứ ba." : ", theo đường kính đã chọn."));
    }
    GhiChuKhoangHoLop(state, Mau, BRong, true);
    Mau.DaTonTaiMCTrc = true;
    for (int g = 0; g < kSoNhomThep; ++g) {
        barGroup(Mau, g).cut13 = false;
        barGroup(Mau, g).cut14 = false;
    }

    TopSections sections(state, Dam, Mau, k);
    sections.arrange();
    return true;
}

} // namespace kp::drawing
