// Loads of a member shared out among its pieces.

#include "app/input/edit/ChiaTaiThanh.h"

#include <algorithm>
#include <array>

namespace kp::input {

namespace {

constexpr bool laTapTrung(std::uint8_t k) { return k >= 1 && k <= 12; }

struct Diem {
    double x, f;
};

// The point loads of `r` that belong to [a, b], rescaled; false when none.
bool tapTrungTrongDoan(const TTaiThanh& r, double a, double b, TTaiThanh& out) {
    const std::array<Diem, 4> d{{{r.x1, r.f1}, {r.x2, r.f2}, {r.x3, r.f3}, {r.x4, r.f4}}};
    std::array<Diem, 4> giu{};
    int n = 0;
    const double L = b - a;
    for (const Diem& p : d) {
        if (p.f == 0.0) continue;
        const double x = std::clamp(p.x, 0.0, 1.0);
        const bool trong = (a <= 0.0) ? (x <= b) : (x > a && x <= b);
        if (!trong) continue;
        giu[n++] = {std::clamp((x - a) / L, 0.0, 1.0), p.f};
    }
    if (n == 0) return false;
    out = TTaiThanh{};
    out.Kieu = r.Kieu;
    double* xs[4] = {&out.x1, &out.x2, &out.x3, &out.x4};
    double* fs[4] = {&out.f1, &out.f2, &out.f3, &out.f4};
    for (int i = 0; i < n; ++i) {
        *xs[i] = giu[i].x;
        *fs[i] = giu[i].f;
    }
    return true;
}

// The parts of the distributed load `r` in [a, b], rescaled, as one record of up to four points; false when
// nothing of it lies there.
bool phanBoTrongDoan(const TTaiThanh& r, double a, double b, TTaiThanh& out) {
    const std::array<Diem, 4> d{{{r.x1, r.f1}, {r.x2, r.f2}, {r.x3, r.f3}, {r.x4, r.f4}}};
    const double L = b - a;
    std::vector<Diem> pts;
    for (int k = 0; k + 1 < 4; ++k) {
        const Diem p = d[k], q = d[k + 1];
        // The analysis reads a segment only when its end lies past its start and is not 0.
        if (q.x == 0.0 || !(q.x > p.x)) continue;
        const double s = std::max(p.x, a), e = std::min(q.x, b);
        if (!(e > s)) continue;
        // Exact at the segment's own points, so that consecutive segments join without a gap.
        auto val = [&](double x) {
            if (x == p.x) return p.f;
            if (x == q.x) return q.f;
            return p.f + (q.f - p.f) * (x - p.x) / (q.x - p.x);
        };
        const Diem ds{(s - a) / L, val(s)}, de{(e - a) / L, val(e)};
        if (!pts.empty() && pts.back().x == ds.x && pts.back().f == ds.f) {
            pts.push_back(de);
        } else {
            pts.push_back(ds);
            pts.push_back(de);
        }
    }
    if (pts.empty() || pts.size() > 4) return false; // each of the four points gives at most one
    out = TTaiThanh{};
    out.Kieu = r.Kieu;
    double* xs[4] = {&out.x1, &out.x2, &out.x3, &out.x4};
    double* fs[4] = {&out.f1, &out.f2, &out.f3, &out.f4};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        *xs[i] = pts[i].x;
        *fs[i] = pts[i].f;
    }
    // Unused points stay (0, 0): a segment ending at position 0 is not read.
    return true;
}

} // namespace

TTThanh ChiaTaiThanh(const TTThanh& tai, double a, double b) {
    TTThanh out;
    const int n = std::min<int>(tai.SoTTT, TTThanh::SoTaiToiDa);
    for (int i = 1; i <= n; ++i) {
        const TTaiThanh& r = tai.Tai[i];
        TTaiThanh phan;
        bool giu;
        if (laTapTrung(r.Kieu))
            giu = tapTrungTrongDoan(r, a, b, phan);
        else if (KieuTaiThanh::phanBo(r.Kieu))
            giu = phanBoTrongDoan(r, a, b, phan);
        else {
            phan = r;
            giu = true;
        }
        if (!giu || out.SoTTT >= TTThanh::SoTaiToiDa) continue;
        out.Tai[++out.SoTTT] = phan;
    }
    return out;
}

std::vector<TTThanh> ChiaTaiThanh(const std::vector<TTThanh>& tai, double a, double b) {
    std::vector<TTThanh> out;
    out.reserve(tai.size());
    for (const TTThanh& t : tai) out.push_back(ChiaTaiThanh(t, a, b));
    return out;
}

} // namespace kp::input
