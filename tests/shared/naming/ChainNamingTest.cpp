// The chains of members along neither axis ("DX k") on generated models: turned grids whose storeys
// repeat the plan (many equal midpoints), random walks of askew beams with collinear runs, branches and
// reversed members, and sloping rafters. Every member's names are folded into one fingerprint per model;
// the expected fingerprints were taken from the naming as it chained by scanning every later member for
// each chain start, so a faster chain search must name every member exactly as that one did.

#include "shared/naming/DanhTenTuDong.h"

#include "tests/shared/naming/GridModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace kp::test {
namespace {

// A small deterministic generator (the same models on every machine).
struct Lcg {
    std::uint64_t s;
    unsigned next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(s >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }
};

// Coordinates rounded to the millimetre, as drawn models hold them.
double mm(double v) { return std::round(v * 1000.0) / 1000.0; }

// A grid of nx x ny bays turned by `degrees`, its beams on every level above the first, its columns
// between the levels.
void turnedGrid(GridModel& g, int nx, int ny, int levels, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    auto px = [&](int i, int j) { return mm(6.0 * i * std::cos(a) - 5.0 * j * std::sin(a)); };
    auto py = [&](int i, int j) { return mm(6.0 * i * std::sin(a) + 5.0 * j * std::cos(a)); };
    std::vector<double> zs;
    for (int k = 0; k < levels; ++k) zs.push_back(3.6 * k);
    g.storeys(zs);
    for (int k = 0; k + 1 < levels; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) g.member(px(i, j), py(i, j), zs[k], px(i, j), py(i, j), zs[k + 1]);
    for (int k = 1; k < levels; ++k) {
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i < nx; ++i) g.member(px(i, j), py(i, j), zs[k], px(i + 1, j), py(i + 1, j), zs[k]);
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j < ny; ++j) g.member(px(i, j), py(i, j), zs[k], px(i, j + 1), py(i, j + 1), zs[k]);
    }
}

// Random walks of askew beams on two levels: each step goes on in the same direction (a collinear run),
// turns, or starts again from a point already reached (a branch); some members are drawn backwards.
void askewWalks(GridModel& g, std::uint64_t seed, int steps) {
    Lcg r{seed};
    g.storeys({0, 3.5, 7.0});
    const int dirs[8][2] = {{3, 1}, {1, 2}, {-2, 1}, {-1, -3}, {2, -1}, {1, 1}, {-1, 2}, {3, -2}};
    for (double z : {3.5, 7.0}) {
        int x = 0, y = 0, d = 0;
        std::vector<std::pair<int, int>> seen{{0, 0}};
        for (int s = 0; s < steps; ++s) {
            const int pick = r.below(10);
            if (pick < 2) {
                const auto& p = seen[static_cast<std::size_t>(r.below(static_cast<int>(seen.size())))];
                x = p.first;
                y = p.second;
            }
            if (pick >= 6) d = r.below(8);
            const int nx = x + dirs[d][0], ny = y + dirs[d][1];
            if (r.below(4) == 0)
                g.member(nx, ny, z, x, y, z);
            else
                g.member(x, y, z, nx, ny, z);
            x = nx;
            y = ny;
            seen.push_back({x, y});
        }
    }
}

// Sloping rafters of a roof: runs of collinear pieces from eaves to ridge on both sides, every frame.
void rafters(GridModel& g, int frames, int pieces) {
    g.storeys({0, 4.0});
    for (int f = 0; f < frames; ++f) {
        const double y = 4.5 * f;
        for (int side : {0, 1}) {
            for (int p = 0; p < pieces; ++p) {
                const double x1 = side ? 24.0 - 2.0 * p : 2.0 * p, x2 = side ? 24.0 - 2.0 * (p + 1) : 2.0 * (p + 1);
                const double z1 = 4.0 + 0.5 * p, z2 = 4.0 + 0.5 * (p + 1);
                if ((f + p) % 3 == 0)
                    g.member(x2, y, z2, x1, y, z1);
                else
                    g.member(x1, y, z1, x2, y, z2);
            }
        }
    }
}

// FNV-1a over every member's names, in member order.
std::uint64_t fingerprint(const Model& m, int& chains) {
    std::uint64_t h = 1469598103934665603ULL;
    std::set<std::string> dx;
    for (const TGraphLine& t : m.MangThanh) {
        for (const std::string* s : {&t.TenTD, &t.TenDamMe, &t.TenNhomDam, &t.TenCotMe}) {
            for (unsigned char c : *s) h = (h ^ c) * 1099511628211ULL;
            h = (h ^ 0xffu) * 1099511628211ULL;
        }
        if (t.TenDamMe.rfind("DX ", 0) == 0) dx.insert(t.TenDamMe);
    }
    chains = static_cast<int>(dx.size());
    return h;
}

struct ChainCase {
    const char* name;
    std::function<void(GridModel&)> build;
    int chains;             // distinct "DX k" names
    std::uint64_t expected; // fingerprint of every member's names
};

class ChainNaming : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainNaming, NamesEveryMemberAsTheScanningChainSearchDid) {
    GridModel g;
    GetParam().build(g);
    DanhTenTuDong(g.m, 0, true, Metres);
    int chains = 0;
    const std::uint64_t h = fingerprint(g.m, chains);
    EXPECT_EQ(chains, GetParam().chains);
    EXPECT_EQ(h, GetParam().expected) << std::hex << h;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ChainNaming,
    ::testing::Values(
        ChainCase{"Turned13", [](GridModel& g) { turnedGrid(g, 5, 4, 4, 13); }, 33, 14836427790463725982ULL},
        ChainCase{"Turned30", [](GridModel& g) { turnedGrid(g, 6, 3, 3, 30); }, 22, 12539027429086743453ULL},
        ChainCase{"Turned41", [](GridModel& g) { turnedGrid(g, 4, 4, 5, 41); }, 40, 3131468259670011689ULL},
        ChainCase{"WalksA", [](GridModel& g) { askewWalks(g, 7, 300); }, 293, 15261620978188890581ULL},
        ChainCase{"WalksB", [](GridModel& g) { askewWalks(g, 12345, 600); }, 587, 4171365271836310895ULL},
        ChainCase{"Rafters", [](GridModel& g) { rafters(g, 8, 6); }, 16, 14630515230947019831ULL}),
    [](const ::testing::TestParamInfo<ChainCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace kp::test
