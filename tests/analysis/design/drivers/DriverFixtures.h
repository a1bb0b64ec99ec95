#pragma once
// Small inputs for the member design drivers: combined forces of one element built from one force
// vector per extreme kind, materials of the worked examples, and sections.

#include "analysis/design/MemberDesignRecords.h"

#include <array>
#include <vector>

namespace kp::design::test {

// Six forces in the order Q2, M3, N, Q3, M2, T (T, T·m; N positive in tension).
struct Forces {
    double Q2 = 0, M3 = 0, N = 0, Q3 = 0, M2 = 0, T = 0;
};

inline solver::KNLthanh vec(const Forces& f) {
    solver::KNLthanh v;
    v.NL = {0.0, f.Q2, f.M3, f.N, f.Q3, f.M2, f.T};
    return v;
}

// An element with `stations` design stations; every station gets extremes[k - 1] as kind k (kinds not
// given take the last one given) and `longTerm` as its long-term forces.
inline solver::KNoiLucth element(int stations, const std::vector<Forces>& extremes, Forces longTerm = {}) {
    solver::KNoiLucth r;
    r.tenPtMe = 7;
    r.ten = 1;
    r.smc_bc = stations;
    r.Tong_mc = stations;
    r.vtmc.assign(static_cast<std::size_t>(stations) + 1, 0.0);
    r.nlthmc.assign(static_cast<std::size_t>(stations) + 1, {});
    r.nldhmc.assign(static_cast<std::size_t>(stations) + 1, {});
    for (int j = 1; j <= stations; ++j) {
        for (int k = 1; k <= 12; ++k) {
            const std::size_t e = std::min<std::size_t>(static_cast<std::size_t>(k - 1), extremes.size() - 1);
            r.nlthmc[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = vec(extremes[e]);
        }
        r.nldhmc[static_cast<std::size_t>(j)] = vec(longTerm);
    }
    return r;
}

// Station positions along the member, m.
inline KThietKeThanh design(int stations, double step, int member = 7) {
    KThietKeThanh t;
    t.tenPtme = member;
    t.smc_bc = stations;
    t.vtmc.assign(static_cast<std::size_t>(stations) + 1, 0.0f);
    for (int j = 1; j <= stations; ++j)
        t.vtmc[static_cast<std::size_t>(j)] = static_cast<float>((j - 1) * step);
    return t;
}

inline solver::TTDienThanh rectangle(double b, double h) {
    solver::TTDienThanh s;
    s.ktd = solver::KieuTietDienChuNhat;
    s.kthuoc[1] = b;
    s.kthuoc[2] = h;
    return s;
}

inline solver::TTDienThanh circle(double D) {
    solver::TTDienThanh s;
    s.ktd = solver::KieuTietDienTron;
    s.kthuoc[1] = D;
    return s;
}

// Design type: cover a (m), μmin (fraction), ψ, stirrups of dsw (m) with nsw legs.
inline solver::KSoLieuThietKeThanh designType(double a, double muyMin = 0.0005, double psi = 1.0, double dsw = 0.006,
                                              int nsw = 2) {
    solver::KSoLieuThietKeThanh t;
    t.a = a;
    t.Muymin = muyMin;
    t.muyX = psi;
    t.Dktd = dsw;
    t.Sntd = nsw;
    return t;
}

// TCVN 356-2005, B20 concrete with AII bars and AI stirrups (T/m²): Rb 1150, Rbt 90, Eb 2.7e6, Rs 28000,
// Es 2.1e7, Rsw 17500, ξR 0.623.
inline DesignMaterials materials356() {
    return {1150, 90, 2.7e6, 28000, 2.1e7, 17500, 0.623, 0.0};
}

// TCVN 5574-91, grade 200 with AII bars and AI stirrups: Rn 900, Rk 75, Eb 2.4e6, Ra 28000, Ea 2.1e7,
// Rad 18000, α0 0.62.
inline DesignMaterials materials5574() {
    return {900, 75, 2.4e6, 28000, 2.1e7, 18000, 0.0, 0.62};
}

} // namespace kp::design::test
