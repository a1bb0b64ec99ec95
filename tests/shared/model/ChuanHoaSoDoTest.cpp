#include "shared/model/ChuanHoaSoDo.h"

#include "shared/geometry/Tolerance.h"

#include "platform/ui/RecordingNotifier.h"
#include "tests/app/project/SampleRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>

namespace kp {
namespace {

using test::nut;

constexpr double kDungSai = geometry::geometricTolerance; // metres

TGraphLine thanh(int ten, int dau, int cuoi) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = dau;
    t.StopPoint = cuoi;
    return t;
}

// Offsets in metres; the model is written in metres, centimetres and millimetres, at site coordinates.
struct TrungCase {
    const char* name;
    double dx, dy, dz;
    bool gop;
};

class TrungNutTest : public ::testing::TestWithParam<TrungCase> {};

TEST_P(TrungNutTest, MergesOnlyWithinToleranceInEveryDirectionInEveryUnit) {
    const TrungCase& c = GetParam();
    for (const double HSmm : {1000.0, 10.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << HSmm << " mm per unit");
        const double u = 1000.0 / HSmm; // units per metre
        Model m;
        m.MangNut = {nut(1, 512.3456 * u, -287.91 * u, 0), nut(2, 517.3456 * u, -287.91 * u, 0),
                     nut(3, (517.3456 + c.dx) * u, (-287.91 + c.dy) * u, c.dz * u)};
        m.MangThanh = {thanh(1, 1, 2), thanh(2, 1, 3)};
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        ChuanHoaSoDo(m, false, false, HSmm);
        EXPECT_EQ(m.MangNut.size(), c.gop ? 2u : 3u);
        if (c.gop) {
            // Both members then join nodes 1 and 2, so the second is a duplicate.
            ASSERT_EQ(m.MangThanh.size(), 1u);
        } else {
            ASSERT_EQ(m.MangThanh.size(), 2u);
            EXPECT_EQ(m.MangThanh[1].StopPoint, 3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrungNutTest,
    ::testing::Values(TrungCase{"AllWithin", 0.9 * kDungSai, 0.9 * kDungSai, -0.9 * kDungSai, true},
                      TrungCase{"RoundedToTheMillimetre", 0.0007, -0.0013, 0.0011, true},
                      TrungCase{"XPastTolerance", 1.01 * kDungSai, 0, 0, false},
                      TrungCase{"YPastTolerance", 0, -1.01 * kDungSai, 0, false},
                      TrungCase{"ZPastTolerance", 0, 0, 1.01 * kDungSai, false},
                      TrungCase{"Same", 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChuanHoaSoDo, ThreeCoincidentNodesEndAsTheFirstAndCarrySupportsAndLoads) {
    Model m;
    m.DsTruongHopTai.resize(2);
    T3DPoint a = nut(10, 1, 1, 0);
    a.DKB = "001000";
    a.DKDH.fz = 100;
    a.TT = {TTaiNut{1, 0, 0, 0, 0, 0}, TTaiNut{}};
    a.CV = {TTaiNut{0, 0, -0.01, 0, 0, 0}, TTaiNut{}};
    T3DPoint b = nut(11, 1.0005, 1, 0);
    b.DKB = "110000";
    b.DKDH.fz = 50;
    b.DKDH.mx = 7;
    b.TT = {TTaiNut{2, 0, -3, 0, 0, 0}, TTaiNut{0, 4, 0, 0, 0, 0}};
    b.CV = {TTaiNut{}, TTaiNut{}};
    T3DPoint c = nut(12, 1, 1.0002, 0.0001);
    c.DKB = "000001";
    c.TT = {TTaiNut{}, TTaiNut{}};
    c.CV = {TTaiNut{0, 0, -0.02, 0, 0, 0}, TTaiNut{}}; // differs from the kept node's
    m.MangNut = {a, nut(20, 1, 1, 3), b, c};
    m.MangThanh = {thanh(1, 20, 11), thanh(2, 12, 20)};
    TShell tam;
    tam.Ten = 1;
    tam.DinhSan = {10, 11, 20, 12};
    m.MangTam = {tam};

    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, false, false, 1000);

    ASSERT_EQ(m.MangNut.size(), 2u);
    const T3DPoint& giu = m.MangNut[0];
    EXPECT_EQ(giu.Ten, 10);
    EXPECT_EQ(giu.DKB, "111001");
    EXPECT_DOUBLE_EQ(giu.DKDH.fz, 150);
    EXPECT_DOUBLE_EQ(giu.DKDH.mx, 7);
    EXPECT_EQ(giu.TT[0], (TTaiNut{3, 0, -3, 0, 0, 0}));
    EXPECT_EQ(giu.TT[1], (TTaiNut{0, 4, 0, 0, 0, 0}));
    EXPECT_EQ(giu.CV[0], (TTaiNut{0, 0, -0.01, 0, 0, 0})); // its own, not a sum
    EXPECT_EQ(kq.NutDaGop.size(), 2u);
    ASSERT_EQ(kq.NutLechChuyenVi.size(), 1u);
    EXPECT_EQ(kq.NutLechChuyenVi[0], (std::pair<int, int>{10, 12}));
    EXPECT_TRUE(rec.contains("chuyển vị cưỡng bức khác nhau"));

    // Member 2 (12 -> 20) now runs 10 -> 20 and duplicates member 1 (20 -> 10), so only the first stays,
    // oriented upward.
    ASSERT_EQ(m.MangThanh.size(), 1u);
    EXPECT_EQ(m.MangThanh[0].StartPoint, 10);
    EXPECT_EQ(m.MangThanh[0].StopPoint, 20);
    // The panel's corners 10, 11 and 12 collapse into 10.
    EXPECT_EQ(m.MangTam[0].DinhSan, (std::vector<int>{10, 20}));
    EXPECT_TRUE(kq.TamThieuDinh.empty());
}

TEST(ChuanHoaSoDo, RemovesDuplicateDegenerateAndDanglingMembersThenRenames) {
    Model m;
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 4, 0, 0), nut(3, 4, 3, 0), nut(9, 9, 9, 9)};
    m.MangThanh = {thanh(5, 1, 2), thanh(6, 2, 1), thanh(7, 1, 2), thanh(8, 3, 3),
                   thanh(9, 2, 3), thanh(10, 3, 77)};
    TShell tam;
    tam.Ten = 4;
    tam.DinhSan = {1, 2, 3, 55};
    m.MangTam = {tam};
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, true, true, 1000);

    EXPECT_EQ(kq.SoThanhTrungDaXoa, 2);
    EXPECT_EQ(kq.SoThanhSuyBienDaXoa, 1);
    EXPECT_EQ(kq.ThanhThieuNutDaXoa, (std::vector<int>{10}));
    EXPECT_TRUE(rec.contains("Đã bỏ các thanh có nút không tồn tại: 10"));
    ASSERT_EQ(m.MangThanh.size(), 2u);
    EXPECT_EQ(m.MangThanh[0].StartPoint, 1);
    EXPECT_EQ(m.MangThanh[0].StopPoint, 2);
    EXPECT_EQ(m.MangThanh[1].StartPoint, 2);
    EXPECT_EQ(m.MangThanh[1].StopPoint, 3);
    EXPECT_EQ(m.MangThanh[0].Ten, 1);
    EXPECT_EQ(m.MangThanh[1].Ten, 2);
    // Node 9 is used by nothing; the panel keeps its dangling corner 55 and is reported.
    EXPECT_EQ(kq.SoNutThuaDaXoa, 1);
    EXPECT_EQ(m.LayTTNut(9), -1);
    EXPECT_EQ(m.MangTam[0].DinhSan, (std::vector<int>{1, 2, 3, 55}));
    EXPECT_EQ(kq.TamThieuDinh, (std::vector<int>{4}));
}

// A removed element's place takes the last element of its array, so the order after the clean-up is
// that of the swaps, and renaming follows it.
TEST(ChuanHoaSoDo, RemovalMovesTheLastElementIntoTheFreedPlace) {
    Model m;
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 1, 0, 0), nut(3, 2, 0, 0), nut(4, 3, 0, 0), nut(5, 4, 0, 0)};
    m.MangThanh = {thanh(10, 1, 3), thanh(11, 3, 1), thanh(12, 3, 4), thanh(13, 4, 5)};
    ChuanHoaSoDo(m, true, true, 1000);
    std::vector<int> nodes;
    for (const T3DPoint& n : m.MangNut) {
        nodes.push_back(n.Ten);
    }
    EXPECT_EQ(nodes, (std::vector<int>{1, 5, 3, 4})); // node 2 is unused
    ASSERT_EQ(m.MangThanh.size(), 3u);                // member 11 duplicates member 10
    EXPECT_EQ(m.MangThanh[1].StartPoint, 4);          // member 13 took its place
    EXPECT_EQ(m.MangThanh[1].StopPoint, 5);
    EXPECT_EQ(m.MangThanh[1].Ten, 2);
    EXPECT_EQ(m.MangThanh[2].StartPoint, 3);
    EXPECT_EQ(m.MangThanh[2].Ten, 3);
}

// The duplicate-member step must leave members in exactly the order of a scan over all pairs in which
// every removed member is replaced by the last one. Random lists with many duplicates (both directions,
// degenerate members, duplicates of the last member) are compared with that scan, followed by the
// degenerate-member step, written out here.
TEST(ChuanHoaSoDo, DuplicateMembersLeaveTheOrderOfAPairwiseScan) {
    unsigned seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int round = 0; round < 200; ++round) {
        const int nodes = 2 + next(6);
        const int members = next(40);
        Model m;
        for (int i = 1; i <= nodes; ++i) {
            m.MangNut.push_back(nut(i, i, 0, 0));
        }
        for (int i = 0; i < members; ++i) {
            m.MangThanh.push_back(thanh(100 + i, 1 + next(nodes), 1 + next(nodes)));
        }
        std::vector<TGraphLine> expected = m.MangThanh;
        for (std::size_t j = 0; j < expected.size(); ++j) {
            std::size_t k = j + 1;
            while (k < expected.size()) {
                const bool same = (expected[k].StartPoint == expected[j].StartPoint &&
                                   expected[k].StopPoint == expected[j].StopPoint) ||
                                  (expected[k].StartPoint == expected[j].StopPoint &&
                                   expected[k].StopPoint == expected[j].StartPoint);
                if (same) {
                    expected[k] = expected.back();
                    expected.pop_back();
                } else {
                    ++k;
                }
            }
        }
        for (std::size_t i = 0; i < expected.size();) { // degenerate members, the same way
            if (expected[i].StartPoint == expected[i].StopPoint) {
                expected[i] = expected.back();
                expected.pop_back();
            } else {
                ++i;
            }
        }
        ui::RecordingNotifier quiet;
        ui::ScopedNotifier scoped(quiet);
        const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, false, false, 1000);
        std::vector<int> got, want;
        for (const TGraphLine& t : m.MangThanh) {
            got.push_back(t.Ten);
        }
        for (const TGraphLine& t : expected) {
            want.push_back(t.Ten);
        }
        ASSERT_EQ(got, want) << "round " << round;
        EXPECT_EQ(kq.SoThanhTrungDaXoa + kq.SoThanhSuyBienDaXoa, members - static_cast<int>(got.size()));
    }
}

// The coincident-node merge as a scan of all pairs: each node in order takes every later one within the
// tolerance, each removed node replaced by the last; member ends and panel corners renamed at each merge,
// a panel whose corners changed losing repeated neighbours. Written out here to compare with.
void gopNutTheoCap(Model& m, std::vector<std::pair<int, int>>& gop) {
    std::vector<T3DPoint>& n = m.MangNut;
    const auto trung = [](const T3DPoint& a, const T3DPoint& b) {
        return std::fabs(a.x - b.x) < kDungSai && std::fabs(a.y - b.y) < kDungSai && std::fabs(a.z - b.z) < kDungSai;
    };
    for (std::size_t i = 0; i < n.size(); ++i) {
        std::size_t j = i + 1;
        while (j < n.size()) {
            if (!trung(n[i], n[j])) {
                ++j;
                continue;
            }
            const int giu = n[i].Ten, bo = n[j].Ten;
            for (TGraphLine& t : m.MangThanh) {
                if (t.StartPoint == bo) t.StartPoint = giu;
                if (t.StopPoint == bo) t.StopPoint = giu;
            }
            for (TShell& tam : m.MangTam) {
                bool doi = false;
                for (int& d : tam.DinhSan)
                    if (d == bo) {
                        d = giu;
                        doi = true;
                    }
                if (!doi) continue;
                tam.DinhSan.erase(std::unique(tam.DinhSan.begin(), tam.DinhSan.end()), tam.DinhSan.end());
                while (tam.DinhSan.size() > 1 && tam.DinhSan.front() == tam.DinhSan.back()) tam.DinhSan.pop_back();
            }
            gop.emplace_back(giu, bo);
            n[j] = n.back();
            n.pop_back();
        }
    }
}

// Random clouds of nodes on a lattice finer and coarser than the tolerance (chains of nodes each within the
// tolerance of the next, which do not all coincide), with repeated names, members and panels: the merges,
// the final node order, member ends and panel corners are those of the scan of all pairs.
TEST(ChuanHoaSoDo, CoincidentNodesMergeAsAScanOfAllPairs) {
    unsigned seed = 95;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int round = 0; round < 300; ++round) {
        const int nodes = 1 + next(60);
        const double step = (1 + next(4)) * 0.4 * kDungSai; // 0.4 .. 1.6 tolerances
        Model m;
        for (int i = 0; i < nodes; ++i)
            m.MangNut.push_back(nut(1 + next(nodes + 5), next(4) * step, next(3) * step, round % 7 == 0 ? 1e300 : next(2) * step));
        for (int i = 0; i < next(50); ++i)
            m.MangThanh.push_back(thanh(100 + i, m.MangNut[static_cast<std::size_t>(next(nodes))].Ten,
                                        m.MangNut[static_cast<std::size_t>(next(nodes))].Ten));
        for (int i = 0; i < next(6); ++i) {
            TShell tam;
            tam.Ten = 500 + i;
            for (int k = 0; k < 3 + next(4); ++k) tam.DinhSan.push_back(m.MangNut[static_cast<std::size_t>(next(nodes))].Ten);
            m.MangTam.push_back(tam);
        }
        Model expected = m;
        std::vector<std::pair<int, int>> merges;
        gopNutTheoCap(expected, merges);

        ui::RecordingNotifier quiet;
        ui::ScopedNotifier scoped(quiet);
        Model got = m;
        const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(got, false, false, 1000);
        ASSERT_EQ(kq.NutDaGop, merges) << "round " << round;
        std::vector<int> gotNodes, wantNodes;
        for (const T3DPoint& n : got.MangNut) gotNodes.push_back(n.Ten);
        for (const T3DPoint& n : expected.MangNut) wantNodes.push_back(n.Ten);
        ASSERT_EQ(gotNodes, wantNodes) << "round " << round;
        // The members that stay (the later steps remove duplicates) keep the renamed ends of the scan.
        std::map<int, std::pair<int, int>> ends;
        for (const TGraphLine& t : expected.MangThanh) ends[t.Ten] = {t.StartPoint, t.StopPoint};
        for (const TGraphLine& t : got.MangThanh) {
            const auto [a, b] = ends.at(t.Ten);
            EXPECT_TRUE((t.StartPoint == a && t.StopPoint == b) || (t.StartPoint == b && t.StopPoint == a)) << "round " << round;
        }
        ASSERT_EQ(got.MangTam.size(), expected.MangTam.size());
        for (std::size_t k = 0; k < got.MangTam.size(); ++k)
            EXPECT_EQ(got.MangTam[k].DinhSan, expected.MangTam[k].DinhSan) << "round " << round;
    }
}

// Hostile models end at once: 100,000 nodes at one point with 100,000 members between them (each merge
// would rename every member) and 200,000 nodes of a grid none of which coincide (a scan of all pairs).
TEST(ChuanHoaSoDo, LargeAndHostileModelsEndAtOnce) {
    const auto run = [](Model m) {
        auto done = std::async(std::launch::async, [m = std::move(m)]() mutable {
            ui::RecordingNotifier quiet;
            ui::ScopedNotifier scoped(quiet);
            ChuanHoaSoDo(m, true, true, 1000);
            return m;
        });
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            std::fprintf(stderr, "the clean-up did not end within 20 s\n");
            std::_Exit(3);
        }
        return done.get();
    };
    Model onePoint;
    onePoint.MangNut.reserve(100000);
    onePoint.MangThanh.reserve(100000);
    for (int i = 1; i <= 100000; ++i) {
        onePoint.MangNut.push_back(nut(i, 1, 2, 3));
        onePoint.MangThanh.push_back(thanh(i, i, i % 100000 + 1));
    }
    const Model merged = run(std::move(onePoint));
    EXPECT_EQ(merged.MangNut.size(), 1u) << "all merged into the first";
    EXPECT_TRUE(merged.MangThanh.empty());

    Model grid;
    grid.MangNut.reserve(200000);
    grid.MangThanh.reserve(200000);
    for (int i = 0; i < 200000; ++i) {
        grid.MangNut.push_back(nut(i + 1, i % 100, (i / 100) % 100, i / 10000));
        if (i > 0) grid.MangThanh.push_back(thanh(i, i, i + 1));
    }
    const Model kept = run(std::move(grid));
    EXPECT_EQ(kept.MangNut.size(), 200000u);
    EXPECT_EQ(kept.MangThanh.size(), 199999u);
}

// Unused nodes are looked for before degenerate and dangling members go, so the nodes those members
// named stay; a member whose ends were merged into one node is degenerate and goes.
TEST(ChuanHoaSoDo, UnusedNodesAreFoundBeforeBadMembersAreRemoved) {
    Model m;
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 0.0005, 0, 0), nut(3, 5, 0, 0), nut(4, 6, 0, 0), nut(6, 7, 0, 0)};
    m.MangThanh = {thanh(7, 1, 2), thanh(8, 3, 3), thanh(9, 4, 77)};
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, true, false, 1000);
    EXPECT_TRUE(m.MangThanh.empty());
    EXPECT_EQ(kq.SoThanhSuyBienDaXoa, 2);
    EXPECT_EQ(kq.SoNutThuaDaXoa, 1); // node 6 only
    std::vector<int> nodes;
    for (const T3DPoint& n : m.MangNut) {
        nodes.push_back(n.Ten);
    }
    EXPECT_EQ(nodes, (std::vector<int>{1, 4, 3}));
}

TEST(ChuanHoaSoDo, WithoutItsFlagsKeepsUnusedNodesAndMemberNames) {
    Model m;
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 4, 0, 0), nut(3, 9, 9, 9)};
    m.MangThanh = {thanh(40, 1, 2), thanh(41, 2, 1)};
    ChuanHoaSoDo(m, false, false, 1000);
    EXPECT_EQ(m.MangNut.size(), 3u);
    ASSERT_EQ(m.MangThanh.size(), 1u);
    EXPECT_EQ(m.MangThanh[0].Ten, 40);
}

TEST(ChuanHoaSoDo, KeepsNodesThatOnlyASlabPanelUses) {
    Model m;
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 4, 0, 0), nut(3, 4, 3, 0)};
    m.MangThanh = {thanh(1, 1, 2)};
    TShell tam;
    tam.DinhSan = {1, 2, 3};
    m.MangTam = {tam};
    ChuanHoaSoDo(m, true, false, 1000);
    EXPECT_EQ(m.MangNut.size(), 3u);
}

// An unused node that carries loads goes with them only said: each is named with its loads per case in
// the warning; an unused node without loads goes without a word.
TEST(ChuanHoaSoDo, AnUnusedLoadedNodeIsNamedWithItsLoads) {
    Model m;
    m.DsTruongHopTai.resize(2);
    m.DsTruongHopTai[0].Tentai = "TINHTAI";
    m.DsTruongHopTai[1].Tentai = "HOATTAI1";
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 4, 0, 0), nut(3, 4, 0, 3.4), nut(5, 9, 9, 9)};
    m.MangNut[2].TT.resize(2);
    m.MangNut[2].TT[0].fz = -3;
    m.MangNut[2].TT[1].fx = 0.5;
    m.MangNut[3].TT.resize(2);
    m.MangThanh = {thanh(1, 1, 2)};
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, true, false, 1000);
    EXPECT_EQ(kq.SoNutThuaDaXoa, 2);
    EXPECT_EQ(kq.TaiNutDaBo, (std::vector<std::string>{"nút 3 (TINHTAI: Fz -3; HOATTAI1: Fx 0.5)"}));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text,
              "Đã bỏ tải trọng của các nút không có thanh nào nối đến: nút 3 (TINHTAI: Fz -3; HOATTAI1: Fx 0.5)");
}

struct HuongCase {
    const char* name;
    double HSmm;
    T3DPoint dau, cuoi;
    bool doi;
};

class HuongThanhTest : public ::testing::TestWithParam<HuongCase> {};

TEST_P(HuongThanhTest, RunsUpwardElseTowardPlusXElsePlusY) {
    const HuongCase& c = GetParam();
    Model m;
    m.MangNut = {c.dau, c.cuoi};
    m.MangThanh = {thanh(1, c.dau.Ten, c.cuoi.Ten)};
    ChuanHoaSoDo(m, false, false, c.HSmm);
    EXPECT_EQ(m.MangThanh[0].StartPoint, c.doi ? c.cuoi.Ten : c.dau.Ten);
}

INSTANTIATE_TEST_SUITE_P(Cases, HuongThanhTest,
    ::testing::Values(
        HuongCase{"DownwardColumnFlips", 1000, nut(1, 0, 0, 3), nut(2, 0, 0, 0), true},
        HuongCase{"UpwardColumnStays", 1000, nut(1, 0, 0, 0), nut(2, 0, 0, 3), false},
        // In millimetres a z difference of 0.5 is under 1 mm, so x decides.
        HuongCase{"MillimetresSmallZUsesX", 1, nut(1, 3, 0, 0), nut(2, 0, 0, 0.5), true},
        HuongCase{"MetresSameZTowardMinusXFlips", 1000, nut(1, 5, 0, 2), nut(2, 1, 0, 2), true},
        HuongCase{"AlongYTowardMinusYFlips", 1000, nut(1, 0, 5, 2), nut(2, 0.0005, 1, 2), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChuanHoaSoDo, EmptyAndSingleNodeModelsAreLeftAlone) {
    Model m;
    ChuanHoaSoDo(m, true, true, 1000);
    EXPECT_TRUE(m.MangNut.empty());
    m.MangNut = {nut(1, 0, 0, 0)};
    ChuanHoaSoDo(m, false, true, 1000);
    EXPECT_EQ(m.MangNut.size(), 1u);
}

} // namespace
} // namespace kp
