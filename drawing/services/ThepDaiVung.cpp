/*
 * Works out where stirrups, hanger stirrups and side-bar ties stand along a beam, as distances
 * from its start. The ends of zones and side-bar groups are first turned into such distances, and
 * a zone or group with an end in no span is passed over. ViTriThepDaiDam collects the hangers
 * through ThepTreoDam before it fills the zones, because their stretches displace ordinary
 * stirrups. SoDaiCauTaoTheoVung joins the zones into stretches without gaps and counts ties where
 * side-bar groups overlap them. SoThepDaiVung gives the number of positions for zones, storeys and
 * ties alike.
 */
#include "drawing/services/ThepDaiVung.h"

#include "shared/util/ChuoiSo.h"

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

// Adds the lengths of the spans before the 1-based span TTNhip to the offset TD: with spans of
// 4000 and 5000, span 2 at 300 gives 4300. Only the span number is checked, not whether TD lies
// within the span.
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
    // The negated comparisons reject NaN as well, and an infinite length must not reach the cast
    // to int below.
    if (!(spacing > 0.01) || !(length >= -kSaiSoBoi) || !std::isfinite(length))
        return 0;
    // The tolerance catches a length just short of a multiple: 599.9995 at 200 gives 4 stirrups,
    // not 3. A zero length still gives one.
    return static_cast<int>(std::floor((std::max(length, 0.0) + kSaiSoBoi) / spacing)) + 1;
}

int SoThepDaiTang(double H, double spacing, int soTang, bool coTangTren) {
    const int n = SoThepDaiVung(H, spacing);
    if (n == 0 || soTang <= 0)
        return 0;
    // At spacing 200, H = 3000 and H = 3100 both give n = 16, but only 3000 ends on the floor
    // above. Three storeys with stirrups above them then need 48 - 3 = 45, against 48 for 3100.
    const bool trungSan = std::fabs(H - (n - 1) * spacing) <= kSaiSoBoi;
    const int chung = trungSan ? soTang - 1 + (coTangTren ? 1 : 0) : 0;
    return n * soTang - chung;
}

std::vector<ThepTreo> ThepTreoDam(const kp::Kdamlt& beam) {
    std::vector<ThepTreo> out;
    double x0 = 0;
    for (std::size_t i = 0; i < beam.Nhip.size(); ++i) {
        const kp::KNhip& span = beam.Nhip[i];
        for (const kp::KDamPhu& dp : span.damphu) {
            const kp::KThepGiaCuong& g = dp.ThepGC;
            const int truoc = std::max(g.SoThanhT, 0);
            const int sau = std::max(g.SoThanhP, 0);
            if (truoc + sau == 0)
                continue;
            ThepTreo t;
            t.nhip = i;
            t.truc = x0 + dp.dx;
            // Points into beam, so the result must not outlive it or a change to its lists of
            // spans and secondary beams.
            t.damPhu = &dp;
            const double A = g.A > 0 ? g.A : 50.0;
            const double ke = dp.bdp / 2 + 50;
            for (int k = 0; k < truoc; ++k)
                t.viTri.push_back(t.truc - ke - k * A);
            for (int k = 0; k < sau; ++k)
                t.viTri.push_back(t.truc + ke + k * A);
            // With no hangers on this side the factor is -1, which moves the end one pitch back
            // towards the axis: bdp 200 and A 50 give 100 before the axis, not 150. The line below
            // mirrors this.
            t.tu = t.truc - ke - (truoc - 1) * A;
            t.den = t.truc + ke + (sau - 1) * A;
            out.push_back(std::move(t));
        }
        x0 += span.ChieuDaiNhip;
    }
    return out;
}

std::vector<std::vector<double>> ViTriThepDaiDam(const kp::Kdamlt& beam) {
    std::vector<std::vector<double>> all(beam.ThDai.size());
    const std::vector<ThepTreo> treo = ThepTreoDam(beam);
    std::optional<double> lastEnd;
    for (std::size_t z = 0; z < beam.ThDai.size(); ++z) {
        const kp::KThDaiMC& zone = beam.ThDai[z];
        const std::optional<double> a = viTri(beam, zone.TDThep[0]);
        const std::optional<double> b = viTri(beam, zone.TDThep[1]);
        // The zone keeps its empty list so that indices still match beam.ThDai, and lastEnd stays
        // that of the last zone filled.
        if (!a || !b)
            continue;
        const double E = std::min(*a, *b);
        const double F = std::max(*a, *b);
        const int n = SoThepDaiVung(F - E, zone.UD);
        if (n == 0)
            continue;
        std::vector<double>& pos = all[z];
        for (int j = 0; j < n; ++j) {
            const double x = E + j * zone.UD;
            // A zone from 0 to 1000 at 200 ends on 1000, so a following zone that starts at 1000
            // drops its first stirrup.
            if (j == 0 && lastEnd && std::fabs(*lastEnd - x) <= kSaiSoChung)
                continue;
            const bool atHanger = std::any_of(treo.begin(), treo.end(), [&](const ThepTreo& h) {
                return x >= h.tu - kSaiSoChung && x <= h.den + kSaiSoChung;
            });
            if (!atHanger)
                pos.push_back(x);
        }
        // Computed from the spacing rather than read from pos, which may lack the last stirrup or
        // be empty where hangers stand.
        lastEnd = E + (n - 1) * zone.UD;
    }
    return all;
}

std::string SHDaiCauTao(const std::string& SHDai) { return SHDai + "A"; }

std::string GhiChuDaiCauTao() {
    // "%%c" is the CAD text code for the diameter sign.
    return "%%c" + kp::formatNumber(kDKDaiCauTao) + "a" + kp::formatNumber(kKhoangCachDaiCauTao);
}

std::vector<int> SoDaiCauTaoTheoVung(const kp::Kdamlt& beam) {
    std::vector<int> count(beam.ThDai.size(), 0);
    struct Doan {
        double tu, den;
    };
    // The zones along the beam, and the stretches they cover without a gap.
    std::vector<std::optional<Doan>> vung(beam.ThDai.size());
    std::vector<Doan> keoDai;
    for (std::size_t z = 0; z < beam.ThDai.size(); ++z) {
        const std::optional<double> a = viTri(beam, beam.ThDai[z].TDThep[0]);
        const std::optional<double> b = viTri(beam, beam.ThDai[z].TDThep[1]);
        if (a && b)
            vung[z] = Doan{std::min(*a, *b), std::max(*a, *b)};
    }
    std::vector<Doan> sorted;
    for (const auto& v : vung)
        if (v)
            sorted.push_back(*v);
    // The zones may come in any order, and the merge below compares each one only with the last
    // stretch, so it needs them by start.
    std::sort(sorted.begin(), sorted.end(), [](const Doan& p, const Doan& q) { return p.tu < q.tu; });
    for (const Doan& d : sorted) {
        if (!keoDai.empty() && d.tu <= keoDai.back().den + kSaiSoChung)
            keoDai.back().den = std::max(keoDai.back().den, d.den);
        else
            keoDai.push_back(d);
    }
    std::vector<std::optional<Doan>> nhom(beam.ThepCT.size());
    for (std::size_t g = 0; g < beam.ThepCT.size(); ++g) {
        const std::optional<double> a = viTri(beam, beam.ThepCT[g].TDThep[0]);
        const std::optional<double> b = viTri(beam, beam.ThepCT[g].TDThep[1]);
        if (a && b)
            nhom[g] = Doan{std::min(*a, *b), std::max(*a, *b)};
    }
    const auto giu = [](const Doan& d, double x) { return x >= d.tu - kSaiSoChung && x <= d.den + kSaiSoChung; };
    for (std::size_t g = 0; g < nhom.size(); ++g) {
        const int tang = std::max(beam.ThepCT[g].ST, 0);
        if (!nhom[g] || tang == 0)
            continue;
        for (const Doan& k : keoDai) {
            const double tu = std::max(nhom[g]->tu, k.tu);
            const double den = std::min(nhom[g]->den, k.den);
            // A group that merely touches the stretch gets no tie there.
            if (den - tu <= kSaiSoChung)
                continue;
            // A group from 500 to 3500 on a stretch from 0 to 3000 shares 2500, which gives 9
            // positions, from 500 to 2900.
            const int n = SoThepDaiVung(den - tu, kKhoangCachDaiCauTao);
            for (int j = 0; j < n; ++j) {
                const double x = tu + j * kKhoangCachDaiCauTao;
                bool truoc = false;
                for (std::size_t h = 0; h < g && !truoc; ++h)
                    truoc = nhom[h] && giu(*nhom[h], x);
                if (truoc)
                    continue;
                for (std::size_t z = 0; z < vung.size(); ++z)
                    if (vung[z] && giu(*vung[z], x)) {
                        // One tie per level, so 9 positions with ST 2 add 18. Leaving the loop
                        // here counts a position on the border of two zones once, for the one
                        // earlier in beam.ThDai.
                        count[z] += tang;
                        break;
                    }
            }
        }
    }
    return count;
}

} // namespace kp::drawing
