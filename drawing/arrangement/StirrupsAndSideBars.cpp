#include "drawing/arrangement/StirrupsAndSideBars.h"

#include "drawing/arrangement/SpanHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kp::drawing {

namespace {

// The stirrup diameter of the beam: the design results' diameter from 6 mm up, written into the beam.
std::uint8_t stirrupDiameter(const LibraryState& state, Kdamlt& Dam) {
    if (state.DKDaiCSDL >= 6)
        Dam.ThongSoThietKe.DkThepDai = state.DKDaiCSDL;
    return Dam.ThongSoThietKe.DkThepDai;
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
        const double L = Dam.Nhip[i].ChieuDaiNhip;
        const Kgoi& first = supportAt(Dam, i);
        const Kgoi& next = supportAt(Dam, i + 1);
        // From the face of the support that reaches further into the span to the near face of the next one.
        const double a = std::max(first.bgt - first.dxgt, first.bgd - first.dxgd);
        const double h = L - a - std::max(next.dxgt, next.dxgd);
        const int span = static_cast<int>(i) + 1;
        auto add = [&](double from, double to, double spacing) {
            KThDaiMC zone;
            zone.DK = dDai;
            zone.UD = spacing;
            zone.TDThep[0] = {span, from};
            zone.TDThep[1] = {span, to};
            Dam.ThDai.push_back(zone);
        };
        if (L > LMax) {
            // End zones of a quarter of the clear length, rounded to 10 mm (halves to even).
            const double q = 10 * static_cast<double>(std::llrint(static_cast<long double>(h) / 40));
            add(a, a + q, U1);
            add(a + q, a + q + (h - 2 * q), U2);
            add(a + q + (h - 2 * q), a + h, U1);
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
