#include "drawing/arrangement/StirrupsAndSideBars.h"

#include "drawing/arrangement/SpanHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kp::drawing {

namespace {

// The stirrup diameter of the beam: the design results' diameter from 6 mm up, written into the beam.
std::uint8_t stirrupDiameter(const LibraryState& state, Kdamlt& Dam) {
    if (state.DKDaiCSDL >= 6)
        Dam.ThongSoThietKe.DkThepDai = state.DKDaiCSDL;
    return Dam.ThongSoThietKe.DkThepDai;
}

} // namespace

namespace {

// The stirrup spacing a stretch of a span needs by the design: the smallest design spacing of the sections
// whose reach overlaps it. A section reaches half-way to each neighbouring section (the first and the last
// section to the span's ends and beyond, so that the support faces are covered). A section inside a support
// (at or behind its face, `face0` or `face1` along the span) reaches into the span from the face as far as it
// would from its own place: closely spaced sections would otherwise leave the support's demand inside the column
// and the stirrups at the face to the next section's. Sections without a spacing that carries them (0 or less)
// give no spacing here; they are failed sections, named by the drawing step.
class DesignStirrups {
public:
    DesignStirrups(const KNhip& span, double face0, double face1) {
        const std::size_t n = std::min(span.ViTriMC.size(), span.UDaiMC.size());
        for (std::size_t j = 0; j < n; ++j) {
            const double at = span.ViTriMC[j];
            double from = j == 0 ? -kFar : (span.ViTriMC[j - 1] + at) / 2;
            double to = j + 1 == n ? kFar : (at + span.ViTriMC[j + 1]) / 2;
            if (at <= face0 && to < kFar)
                to = std::max(to, face0 + (to - at));
            if (at >= face1 && from > -kFar)
                from = std::min(from, face1 - (at - from));
            if (span.UDaiMC[j] > 0)
                m_reaches.push_back({from, to, span.ViTriMC[j], span.UDaiMC[j]});
        }
    }

    // The smallest design spacing over [x0, x1] (mm along the span); kFar when no section asks for one.
    double need(double x0, double x1) const {
        double s = kFar;
        for (const Reach& r : m_reaches)
            if (r.from < x1 && r.to > x0)
                s = std::min(s, r.spacing);
        return s;
    }

    // Where an end zone from `a` must reach so that the sections from the span's start on that need a closer
    // spacing than `middle`, one after the other up to mid-span (`mid`), lie in it: the reach of the last of
    // them (`a` when the first section needs no closer spacing).
    double startZoneEnd(double a, double mid, double middle) const {
        double e = a;
        for (const Reach& r : m_reaches) {
            if (r.at > mid || r.spacing >= middle)
                break;
            e = std::max(e, r.to);
        }
        return e;
    }
    // The same from the span's end `b` back, for the sections after mid-span.
    double endZoneStart(double b, double mid, double middle) const {
        double e = b;
        for (auto r = m_reaches.rbegin(); r != m_reaches.rend(); ++r) {
            if (r->at <= mid || r->spacing >= middle)
                break;
            e = std::min(e, r->from);
        }
        return e;
    }

    static constexpr double kFar = 1e12;

private:
    struct Reach {
        double from, to, at, spacing;
    };
    std::vector<Reach> m_reaches;
};

// A zone's spacing: the constructive maximum, closed to the design's need and taken down to whole 10 mm (a
// need below 10 mm to whole millimetres, at least 1).
double zoneSpacing(double constructive, double need) {
    if (need >= constructive)
        return constructive;
    if (need >= 10)
        return 10 * std::floor(need / 10 + 1e-9);
    return std::max(1.0, std::floor(need + 1e-9));
}

} // namespace

void BoTriThepDai(const LibraryState& state, Kdamlt& Dam) {
    const KThietKeDam& p = Dam.ThongSoThietKe;
    const double LMax = p.LMinThepDai > 1 ? p.LMinThepDai : 2500;
    const double U1 = p.UDai1 > 10 ? p.UDai1 : 100;
    const double U2 = p.UDai2 > 10 ? p.UDai2 : 200;
    int dDai = 6;
    if (state.DKDaiCSDL >= 6)
        dDai = stirrupDiameter(state, Dam);
    else if (p.DkThepDai >= 5)
        dDai = p.DkThepDai;

    Dam.ThDai.clear();
    for (std::size_t i = 0; i < Dam.Nhip.size(); ++i) {
        const KNhip& nhip = Dam.Nhip[i];
        const double L = nhip.ChieuDaiNhip;
        const Kgoi& first = supportAt(Dam, i);
        const Kgoi& next = supportAt(Dam, i + 1);
        // From the face of the support that reaches further into the span to the near face of the next one.
        const double a = std::max(first.bgt - first.dxgt, first.bgd - first.dxgd);
        const double h = L - a - std::max(next.dxgt, next.dxgd);
        const int span = static_cast<int>(i) + 1;
        // The design's stirrups: never a thinner bar than the design's, never a wider spacing than any
        // section inside a zone needs; the user's spacings stay the largest ones.
        const int dk = std::max<int>(dDai, nhip.DKDaiTK);
        const DesignStirrups design(nhip, a, a + h);
        auto add = [&](double from, double to, double spacing) {
            KThDaiMC zone;
            zone.DK = dk;
            zone.UD = zoneSpacing(spacing, design.need(from, to));
            zone.TDThep[0] = {span, from};
            zone.TDThep[1] = {span, to};
            Dam.ThDai.push_back(zone);
        };
        if (L > LMax) {
            // End zones of a quarter of the clear length, rounded to 10 mm (halves to even), lengthened to take
            // in the sections next to their support that need a closer spacing than the middle zone's UDai2.
            const double q = 10 * static_cast<double>(std::llrint(static_cast<long double>(h) / 40));
            const double mid = a + h / 2;
            double e1 = std::max(a + q, design.startZoneEnd(a, mid, U2));
            double e2 = std::min(a + h - q, design.endZoneStart(a + h, mid, U2));
            e1 = a + 10 * std::ceil((e1 - a) / 10 - 1e-9);
            e2 = a + h - 10 * std::ceil((a + h - e2) / 10 - 1e-9);
            if (e1 >= e2) {
                add(a, a + h, U1);
            } else {
                add(a, e1, U1);
                add(e1, e2, U2);
                add(e2, a + h, U1);
            }
        } else {
            add(a, a + h, U1);
        }
    }
    Dam.sthepdai = static_cast<int>(Dam.ThDai.size());
}

void BoTriThepCauTao(Kdamlt& Dam) {
    const KThietKeDam& p = Dam.ThongSoThietKe;
    const double Hc = p.CCaoBtriThepCT > 10 ? p.CCaoBtriThepCT : 700;
    const int dCT = p.DKThepCauTao > 10 ? p.DKThepCauTao : 16;
    const double c = Dam.LopBVDam;
    Dam.ThepCT.clear();
    const std::size_t spans = Dam.Nhip.size();
    for (std::size_t s = 0; s < spans; ++s) {
        const KNhip& span = Dam.Nhip[s];
        const double H = span.LoaiTietDien.Cao;
        if (H < Hc)
            continue;
        if (!(s == 0 || span.CatThepTrenTaiGoiDau || span.CatThepDuoiTaiGoiDau))
            continue;
        KThepDC bar;
        bar.LoaiThep = "G";
        bar.ST = static_cast<int>(std::trunc(H / Hc));
        bar.DK = dCT;
        bar.TDThep[0] = {static_cast<int>(s) + 1, c - supportAt(Dam, s).dxgt};
        bar.ktt = 1;
        for (std::size_t j = s; j < spans; ++j) {
            const KNhip& e = Dam.Nhip[j];
            if (e.CatThepTrenTaiGoiCuoi || e.CatThepDuoiTaiGoiCuoi || j + 1 == spans) {
                const Kgoi& end = supportAt(Dam, j + 1);
                bar.TDThep[1] = {static_cast<int>(j) + 1, e.ChieuDaiNhip + end.bgt - end.dxgt - c};
                break;
            }
        }
        Dam.ThepCT.push_back(bar);
    }
    Dam.sothepCT = static_cast<int>(Dam.ThepCT.size());
}

void BoTriThepGiaCuong(const LibraryState& state, Kdamlt& Dam) {
    const std::uint8_t dk = stirrupDiameter(state, Dam);
    const KThietKeDam& p = Dam.ThongSoThietKe;
    const double Lh = p.SoThanhGC * p.UGiaCuong;
    for (std::size_t i = 0; i < Dam.Nhip.size(); ++i) {
        KNhip& span = Dam.Nhip[i];
        double prev = supportAt(Dam, i).bgt - supportAt(Dam, i).dxgt;
        for (std::size_t j = 0; j < span.damphu.size(); ++j) {
            KDamPhu& dp = span.damphu[j];
            // A failed test leaves no hangers of an earlier arrangement behind.
            dp.ThepGC = KThepGiaCuong{};
            const double x = dp.dx;
            const double next =
                j + 1 < span.damphu.size() ? span.damphu[j + 1].dx : span.ChieuDaiNhip - supportAt(Dam, i + 1).dxgt;
            if (x - prev > Lh && next - x > Lh)
                dp.ThepGC = {p.SoThanhGC, p.SoThanhGC, dk, p.UGiaCuong};
            prev = x;
        }
    }
}

} // namespace kp::drawing
