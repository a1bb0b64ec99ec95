#include "drawing/services/ThepDaiVung.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace kp::drawing {

namespace {

// Lengths within this of a whole number of spacings are that number.
constexpr double kSaiSoBoi = 1e-3;
// A zone starts on an earlier zone's last stirrup when they lie within this.
constexpr double kSaiSoChung = 0.5;

std::optional<double> viTri(const kp::Kdamlt& beam, const kp::KTDThep& p) {
    if (p.TTNhip < 1 || static_cast<std::size_t>(p.TTNhip) > beam.Nhip.size())
        return std::nullopt;
    double x = 0;
    for (int i = 0; i + 1 < p.TTNhip; ++i)
        x += beam.Nhip[static_cast<std::size_t>(i)].ChieuDaiNhip;
    return x + p.TD;
}

} // namespace

int SoThepDaiVung(double length, double spacing) {
    if (!(spacing > 0.01) || !(length >= -kSaiSoBoi) || !std::isfinite(length))
        return 0;
    return static_cast<int>(std::floor((std::max(length, 0.0) + kSaiSoBoi) / spacing)) + 1;
}

int SoThepDaiTang(double H, double spacing, int soTang, bool coTangTren) {
    const int n = SoThepDaiVung(H, spacing);
    if (n == 0 || soTang <= 0)
        return 0;
    const bool trungSan = std::fabs(H - (n - 1) * spacing) <= kSaiSoBoi;
    const int chung = trungSan ? soTang - 1 + (coTangTren ? 1 : 0) : 0;
    return n * soTang - chung;
}

std::vector<std::vector<double>> ViTriThepDaiDam(const kp::Kdamlt& beam) {
    std::vector<std::vector<double>> all(beam.ThDai.size());
    std::optional<double> lastEnd;
    for (std::size_t z = 0; z < beam.ThDai.size(); ++z) {
        const kp::KThDaiMC& zone = beam.ThDai[z];
        const std::optional<double> a = viTri(beam, zone.TDThep[0]);
        const std::optional<double> b = viTri(beam, zone.TDThep[1]);
        if (!a || !b)
            continue;
        const double E = std::min(*a, *b);
        const double F = std::max(*a, *b);
        const int n = SoThepDaiVung(F - E, zone.UD);
        if (n == 0)
            continue;

        // The hanger stretches of the secondary beams of the end span that lie in the zone.
        const std::size_t span = static_cast<std::size_t>(zone.TDThep[1].TTNhip) - 1;
        const double XC = *viTri(beam, kp::KTDThep{zone.TDThep[1].TTNhip, 0});
        std::vector<const kp::KDamPhu*> cut;
        for (const kp::KDamPhu& dp : beam.Nhip[span].damphu) {
            const double P = XC + dp.dx;
            if (P > E && P - 220 < F && dp.ThepGC.SoThanhP != 0)
                cut.push_back(&dp);
        }
        std::vector<std::pair<double, double>> hangers;
        for (const kp::KDamPhu* dp : cut) {
            const double W = cut.back()->bdp;
            const double Q = XC + dp->dx;
            hangers.emplace_back(Q - W / 2 - 50 - (dp->ThepGC.SoThanhT - 1) * 50.0,
                                 Q + W / 2 + 50 + (dp->ThepGC.SoThanhP - 1) * 50.0);
        }

        std::vector<double>& pos = all[z];
        for (int j = 0; j < n; ++j) {
            const double x = E + j * zone.UD;
            if (j == 0 && lastEnd && std::fabs(*lastEnd - x) <= kSaiSoChung)
                continue;
            const bool atHanger = std::any_of(hangers.begin(), hangers.end(), [&](const std::pair<double, double>& h) {
                return x >= h.first - kSaiSoChung && x <= h.second + kSaiSoChung;
            });
            if (!atHanger)
                pos.push_back(x);
        }
        lastEnd = E + (n - 1) * zone.UD;
    }
    return all;
}

} // namespace kp::drawing
