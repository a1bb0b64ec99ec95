#include "drawing/arrangement/TopBars.h"

#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/arrangement/TopBarTemplates.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kp::drawing {

namespace {

// Half-to-even rounding to a whole number.
double roundEven(double v) {
    return std::nearbyint(v);
}

// The top-bar runs of one beam.
class TopBarRuns {
public:
    explicit TopBarRuns(Kdamlt& dam) : m_dam(dam), m_last(dam.Nhip.size() - 1) {}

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
    double xStart(std::size_t K, int N) { return N * m_dam.LopBVDam - supportAt(m_dam, K).dxgt; }
    double xEnd(std::size_t i, int N) {
        const Kgoi& g = supportAt(m_dam, i + 1);
        return length(i) + g.bgt - g.dxgt - N * m_dam.LopBVDam;
    }
    // Leg bent down into a support of span i; 30 d longer when the beam is not of kind 1.
    double hook(std::size_t i, int N, int d) {
        return span(i).LoaiTietDien.Cao - N * m_dam.LopBVDam + (m_dam.kd != 1 ? 30.0 * d : 0.0);
    }
    double third(std::size_t i) { return 10 * roundEven(length(i) / 30); }
    double quarter(std::size_t i) { return 10 * roundEven(length(i) / 40); }
    double twoThirds(std::size_t i) { return 10 * roundEven(2 * length(i) / 30); }
    double threeQuarters(std::size_t i) { return 10 * roundEven(3 * length(i) / 40); }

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
            addHookedFrom(g, d, j, twoThirds(j));
            made = true;
        } else if (r.present && r.cut14) {
            r.present = false;
            addHookedFrom(g, d, j, threeQuarters(j));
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
                    B.TDThep[1] = {static_cast<int>(K) + 1, ls.cut13 ? third(K) : quarter(K)};
                    B.ktt = 2;
                    closed = true;
                }
            } else {
                B.TDThep[0] = {static_cast<int>(K), ls.cut14 ? threeQuarters(K - 1) : twoThirds(K - 1)};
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
                const double at = s.cut13 ? third(i) : quarter(i);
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
            addHookedFrom(g, d, K, twoThirds(K));
        } else if (r.cut14) {
            addHookedFrom(g, d, K, threeQuarters(K));
        } else if (K == 0 && m_startedHere) {
            endHooked(m_dam.ThepTren[m_startedIndex], K);
        } else if (K == 0) {
            // A group at the end of a one-span beam that no bar reached: a bar from two thirds of the span
            // hooked into the end support, like an extra group of that support.
            addHookedFrom(g, d, K, twoThirds(K));
        }
    }

    Kdamlt& m_dam;
    std::size_t m_last;
    std::size_t m_reached = 0;
    bool m_startedHere = false;     // the current group started a bar in the current span
    std::size_t m_startedIndex = 0; // that bar's place in ThepTren
    KMatCatBoTriThep LS{};
    KMatCatBoTriThep RS{};
};

} // namespace

void makeTopBarRuns(Kdamlt& Dam) {
    if (Dam.Nhip.empty())
        return;
    for (const KNhip& n : Dam.Nhip)
        if (n.MatCatThepNhip_ThepTren.empty())
            return;
    TopBarRuns(Dam).run();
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
    const int DMax = state.MangDKThep[iMax];
    double capacity = 15 * barArea(DMax);
    if (Dam.Nhip.empty())
        return false;

    // Bars per layer for the diameter half-way between the limits, at most 5, in the narrowest span: the width
    // inside the stirrups of every span, at the clear distance of top bars.
    const double BRong = beRongTrongDaiNhoNhat(state, Dam);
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
    if (k * AMax > capacity) {
        HienThongBao("Cần tăng đường kính thép lớn nhất.");
        state.LoiBoTriThep = true;
        return false;
    }
    double AMin = AMax;
    for (const KNhip& span : Dam.Nhip)
        for (double a : span.DTThepMCTren)
            AMin = std::min(AMin, a);
    if (anySpanWithout) {
        HienThongBao("Dầm chưa có diện tích thép thiết kế!");
        state.LoiBoTriThep = true;
        return false;
    }

    std::uint8_t idx = 0;
    if (iMin == iMax) {
        idx = iMax;
    } else {
        const bool flagged = state.LoiBoTriThep;
        ChonDKThepTren(state, iMax, iMin, idx, BRong, k * AMax, k * AMin, state.SoThanhMotLop);
        if (idx == 0) {
            // No diameter between the limits carries the largest area in three layers: the user is told so
            // rather than left with a beam without top bars.
            if (!flagged && !state.LoiBoTriThep) {
                HienThongBao("Cần tăng đường kính thép lớn nhất.");
                state.LoiBoTriThep = true;
            }
            return false;
        }
    }
    if (dUser != 0)
        idx = ChiSoDKThep(state, dUser);

    // Two layers at most for diameters below 30 mm, raising the diameter while a third layer is needed; every
    // template is laid out for the bars of its own diameter that a layer holds.
    const double A = k * AMax;
    bool third = false;
    const auto make = [&](bool twoLayers) {
        state.SoThanhMotLop = soThanhMotLopDam(state, Dam, state.MangDKThep[idx], true);
        TaoMatCatMauTren(state, twoLayers, state.SoThanhMotLop, state.MangDKThep[idx], A, idx, Mau, third, dUser);
    };
    if (idx >= 16) {
        make(false);
    } else {
        make(true);
        while (third && idx < 15) {
            ++idx;
            make(true);
        }
        if (third) {
            ++idx;
            make(false);
        }
    }
    state.DKThepTrenChon = state.MangDKThep[idx];
    Mau.DaTonTaiMCTrc = true;
    for (int g = 0; g < kSoNhomThep; ++g) {
        barGroup(Mau, g).cut13 = false;
        barGroup(Mau, g).cut14 = false;
    }

    const auto trimmed = [&](double area) {
        KMatCatBoTriThep out{};
        out.TietDienGiuaNhip = true;
        RutGonMatCat(Mau, out, area);
        return out;
    };
    for (KNhip& span : Dam.Nhip) {
        const std::size_t m = span.DTThepMCTren.size();
        const std::size_t mid = middleSection(m);
        const double A0 = k * span.DTThepMCTren[0];
        const double Am = k * span.DTThepMCTren[mid];
        const double Ae = k * span.DTThepMCTren[m - 1];
        auto& sections = span.MatCatThepNhip_ThepTren;
        if (span.ChieuDaiNhip >= state.LNhipKhongCatThep) {
            sections[0] = trimmed(A0);
            sections[mid] = trimmed(Am);
            sections[m - 1] = trimmed(Ae);
        } else {
            double Ag = A0;
            if (Ae > Ag)
                Ag = Ae;
            if (Am > Ag)
                Ag = Am;
            const KMatCatBoTriThep one = trimmed(Ag);
            sections[0] = one;
            sections[mid] = one;
            sections[m - 1] = one;
        }
    }

    // Both sides of an interior support hold the heavier arrangement (the right-hand one on equal areas).
    for (std::size_t j = 0; j + 1 < Dam.Nhip.size(); ++j) {
        KMatCatBoTriThep& right = Dam.Nhip[j + 1].MatCatThepNhip_ThepTren[0];
        KMatCatBoTriThep& lastLeft = Dam.Nhip[j].MatCatThepNhip_ThepTren[Dam.Nhip[j].DTThepMCTren.size() - 1];
        if (lastLeft.DienTichThep > right.DienTichThep)
            right = lastLeft;
        else
            lastLeft = right;
    }
    for (KNhip& span : Dam.Nhip) {
        const std::size_t m = span.DTThepMCTren.size();
        const KMatCatBoTriThep middle = span.MatCatThepNhip_ThepTren[middleSection(m)];
        DanhDauCatThep(middle, span.MatCatThepNhip_ThepTren[0]);
        DanhDauCatThep(middle, span.MatCatThepNhip_ThepTren[m - 1]);
    }
    // The top bars stop at a support where the top face changes level.
    for (KNhip& span : Dam.Nhip) {
        span.CatThepTrenTaiGoiDau = false;
        span.CatThepTrenTaiGoiCuoi = false;
    }
    for (std::size_t j = 0; j + 1 < Dam.Nhip.size(); ++j)
        if (std::abs(Dam.Nhip[j].CanMatDam - Dam.Nhip[j + 1].CanMatDam) > 0.0001) {
            Dam.Nhip[j].CatThepTrenTaiGoiCuoi = true;
            Dam.Nhip[j + 1].CatThepTrenTaiGoiDau = true;
        }
    makeTopBarRuns(Dam);
    return true;
}

} // namespace kp::drawing
