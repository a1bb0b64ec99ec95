// A member that the program turns round (the clean-up's orientation, run by every save and open) keeps its
// loads where they act: the same points of space, the same directions, the same support reactions.

#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "shared/model/ChuanHoaSoDo.h"
#include "shared/model/DaoDauThanh.h"

#include "../../../analysis/solver/ModelReactions.h"
#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace kp {
namespace {

constexpr double kSai = 1e-9;

T3DPoint nutTai(int ten, std::array<double, 3> p, const char* dkb = "000000") {
    T3DPoint n;
    n.Ten = ten;
    n.x = p[0];
    n.y = p[1];
    n.z = p[2];
    n.DKB = dkb;
    return n;
}

TTaiThanh tai(std::uint8_t kieu, std::array<double, 8> v) {
    TTaiThanh t;
    t.Kieu = kieu;
    t.x1 = v[0], t.f1 = v[1], t.x2 = v[2], t.f2 = v[3], t.x3 = v[4], t.f3 = v[5], t.x4 = v[6], t.f4 = v[7];
    return t;
}

void them(TGraphLine& t, std::size_t c, const TTaiThanh& r) {
    TTThanh& tt = t.TT[c];
    tt.Tai[++tt.SoTTT] = r;
}

// One load acting at one point of space: what it is (point force, point moment, distributed force), where,
// and its vector in global axes.
using TaiTrongKhongGian = std::tuple<int, std::array<double, 3>, std::array<double, 3>>;

// Every load of every member in case `c`, in space: the point loads at their points, each segment of a
// distributed load by its two end points with the intensities there. Sorted, so that two models compare
// whatever the direction their members run in.
std::vector<TaiTrongKhongGian> taiTrongKhongGian(const Model& m, std::size_t c) {
    std::vector<TaiTrongKhongGian> out;
    for (const TGraphLine& t : m.MangThanh) {
        const T3DPoint& s = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StartPoint))];
        const T3DPoint& e = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StopPoint))];
        TrucDiaPhuong truc;
        EXPECT_TRUE(TinhTrucDiaPhuong(s, e, t.beta, 1000, truc));
        const auto diem = [&](double x) {
            return std::array<double, 3>{s.x + x * (e.x - s.x), s.y + x * (e.y - s.y), s.z + x * (e.z - s.z)};
        };
        if (c >= t.TT.size()) continue;
        for (int h = 1; h <= t.TT[c].SoTTT; ++h) {
            const TTaiThanh& r = t.TT[c].Tai[static_cast<std::size_t>(h)];
            const int k = r.Kieu;
            // Kind class and direction: 0 point force, 1 point moment, 2 distributed force.
            const int loai = (k <= 3 || (k >= 7 && k <= 9)) ? 0 : (k <= 12) ? 1 : 2;
            // Direction: local axes 1 to 3 as 0 to 2, global X to Z as 3 to 5.
            const int so = k <= 3 ? k - 1 : k <= 9 ? k - 4 : k <= 12 ? k - 7 : k - 15;
            std::array<double, 3> huong{};
            if (so < 3) {
                const double* v = so == 0 ? truc.truc1 : so == 1 ? truc.truc2 : truc.truc3;
                huong = {v[0], v[1], v[2]};
            } else {
                huong[static_cast<std::size_t>(so - 3)] = 1;
            }
            const auto vec = [&](double f) { return std::array<double, 3>{f * huong[0], f * huong[1], f * huong[2]}; };
            const std::array<std::pair<double, double>, 4> p{{{r.x1, r.f1}, {r.x2, r.f2}, {r.x3, r.f3}, {r.x4, r.f4}}};
            if (loai < 2) {
                for (const auto& [x, f] : p)
                    if (f != 0) out.emplace_back(loai, diem(x), vec(f));
            } else {
                for (std::size_t i = 0; i + 1 < 4; ++i)
                    if (p[i + 1].first != 0 && p[i + 1].first > p[i].first) {
                        out.emplace_back(2, diem(p[i].first), vec(p[i].second));
                        out.emplace_back(2, diem(p[i + 1].first), vec(p[i + 1].second));
                    }
            }
        }
    }
    // Rounded for the sort only; the comparison below takes the values themselves.
    const auto khoa = [](const TaiTrongKhongGian& a) {
        std::array<long long, 7> k{};
        k[0] = std::get<0>(a);
        for (int i = 0; i < 3; ++i) {
            k[static_cast<std::size_t>(1 + i)] = std::llround(std::get<1>(a)[static_cast<std::size_t>(i)] * 1e6);
            k[static_cast<std::size_t>(4 + i)] = std::llround(std::get<2>(a)[static_cast<std::size_t>(i)] * 1e6);
        }
        return k;
    };
    std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return khoa(a) < khoa(b); });
    return out;
}

void expectSameLoadsInSpace(const Model& a, const Model& b, std::size_t soCase) {
    for (std::size_t c = 0; c < soCase; ++c) {
        const auto ta = taiTrongKhongGian(a, c), tb = taiTrongKhongGian(b, c);
        ASSERT_EQ(ta.size(), tb.size()) << "case " << c;
        for (std::size_t i = 0; i < ta.size(); ++i) {
            EXPECT_EQ(std::get<0>(ta[i]), std::get<0>(tb[i]));
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(std::get<1>(ta[i])[k], std::get<1>(tb[i])[k], kSai) << "case " << c << " load " << i;
                EXPECT_NEAR(std::get<2>(ta[i])[k], std::get<2>(tb[i])[k], kSai) << "case " << c << " load " << i;
            }
        }
    }
}

void expectSameReactions(const Model& a, const Model& b, double sai = kSai) {
    std::string loi;
    const auto ra = solver::test::phanLucCua(a, &loi);
    ASSERT_TRUE(loi.empty()) << loi;
    const auto rb = solver::test::phanLucCua(b, &loi);
    ASSERT_TRUE(loi.empty()) << loi;
    ASSERT_EQ(ra.size(), rb.size());
    for (const auto& [nut, theoCase] : ra) {
        ASSERT_TRUE(rb.count(nut)) << "node " << nut;
        const auto& khac = rb.at(nut);
        ASSERT_EQ(theoCase.size(), khac.size());
        for (std::size_t c = 0; c < theoCase.size(); ++c)
            for (std::size_t k = 0; k < 6; ++k)
                EXPECT_NEAR(theoCase[c][k], khac[c][k], sai) << "node " << nut << " case " << c << " component " << k;
    }
}

// A member from A to B, against the program's orientation, fixed at A and joined at B to a second member
// fixed at C, so that the reactions depend on where and how every load acts and on the section's turn.
struct HuongCase {
    const char* name;
    std::array<double, 3> A, B, C;
    double beta;
};

void PrintTo(const HuongCase& c, std::ostream* os) { *os << c.name; }

// The loads of the member under test: point forces along local axes 2 and 1, a partial global load, a
// trapezoidal load along local axis 3, a partial load along local axis 1, a three-point diagram along
// local axis 2, a point moment about local axis 3, a global point force; in the second case a load
// that ends at the member's end and a point load at its start.
void napTai(TGraphLine& t) {
    them(t, 0, tai(2, {0.2, -3, 0.7, 1.5, 0, 0, 0, 0}));
    them(t, 0, tai(20, {0.1, -2, 0.4, -2, 0, 0, 0, 0}));
    them(t, 0, tai(17, {0.25, 1.0, 0.8, 3.0, 0, 0, 0, 0}));
    them(t, 0, tai(15, {0, 0.4, 0.5, 0.4, 0, 0, 0, 0}));
    them(t, 0, tai(1, {0.6, 2, 0, 0, 0, 0, 0, 0}));
    them(t, 0, tai(16, {0.1, 0, 0.5, 2, 0.9, 0, 0, 0}));
    them(t, 0, tai(6, {0.4, 0.8, 0, 0, 0, 0, 0, 0}));
    them(t, 0, tai(7, {0.3, 1, 0.9, -0.5, 0, 0, 0, 0}));
    them(t, 1, tai(18, {0.5, 1, 1, 0.25, 0, 0, 0, 0}));
    them(t, 1, tai(3, {0, 0.7, 0.35, -1.2, 0, 0, 0, 0}));
}

Model moHinh(const HuongCase& c, std::size_t soCase) {
    Model m;
    m.MangNut = {nutTai(1, c.A, "111111"), nutTai(2, c.B), nutTai(3, c.C, "111111")};
    m.DsTruongHopTai.resize(soCase);
    for (std::size_t k = 0; k < soCase; ++k) m.DsTruongHopTai[k].Tentai = "C" + std::to_string(k);
    TGraphLine t;
    t.Ten = 1;
    t.StartPoint = 1;
    t.StopPoint = 2;
    t.beta = c.beta;
    t.TD = "D22x50";
    TGraphLine phu = t;
    phu.Ten = 2;
    phu.StartPoint = 3;
    phu.StopPoint = 2;
    phu.beta = 0;
    m.MangThanh = {t, phu};
    m.capNhatSoTruongHopTai();
    napTai(m.MangThanh[0]);
    m.TenNutLonNhat = 3;
    m.DemThanh = 2;
    return m;
}

const HuongCase kHuong[] = {
    {"TowardMinusX", {6, 0, 3}, {0, 0, 3}, {0, 0, 0}, 30},
    {"TowardMinusY", {0, 5, 3}, {0, 0, 3}, {0, 0, 0}, 30},
    {"Downward", {2, 1, 4}, {2, 1, 0}, {5, 1, 0}, 30},
    {"DownwardInclined", {4, 3, 5}, {0, 0, 2}, {0, 0, 0}, 30},
    {"LevelInclinedTowardMinusX", {4, 3, 3}, {0, 0.5, 3}, {0, 0.5, 0}, -50},
    {"TowardMinusXTurnedNinety", {6, 0, 3}, {0, 0, 3}, {0, 0, 0}, 90},
};

class MemberTurn : public test::DbTest, public ::testing::WithParamInterface<HuongCase> {
protected:
    ProjectTables duAn(const Model& m) {
        ProjectTables p = test::mauCongTrinh();
        Model& d = p.model;
        d.MangNut = m.MangNut;
        d.MangThanh = m.MangThanh;
        d.MangTam.clear();
        d.DemTam = 0;
        d.DsTruongHopTai.resize(m.DsTruongHopTai.size());
        d.capNhatSoTruongHopTai();
        d.TenNutLonNhat = m.TenNutLonNhat;
        d.DemThanh = m.DemThanh;
        p.CongTrinh.SoTam = 0;
        return p;
    }
    Model luuVaMoLai(const Model& m) {
        const std::string db = path("work.mdb");
        std::filesystem::copy_file(test::templateFile(), db);
        ProjectTables p = duAn(m);
        EXPECT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
        ProjectTables read;
        EXPECT_TRUE(DocCongTrinh(read, db, false, ReaderSettings{test::heThongFile(), test::TextHeight}));
        return read.model;
    }
};

TEST_P(MemberTurn, TheCleanUpTurnsTheMemberAndItsLoadsStayWhereTheyAct) {
    const Model truoc = moHinh(GetParam(), 2);
    Model sau = truoc;
    const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(sau, false, false, 1000);
    ASSERT_FALSE(kq.ThanhDaDao.empty());
    EXPECT_EQ(kq.ThanhDaDao.front(), 1);
    EXPECT_EQ(sau.MangThanh[0].StartPoint, 2);
    expectSameLoadsInSpace(truoc, sau, 2);
    expectSameReactions(truoc, sau);
    // A second clean-up finds nothing to turn and changes nothing.
    Model again = sau;
    EXPECT_TRUE(ChuanHoaSoDo(again, false, false, 1000).ThanhDaDao.empty());
    EXPECT_EQ(again.MangThanh[0].TT, sau.MangThanh[0].TT);
    EXPECT_EQ(again.MangThanh[0].beta, sau.MangThanh[0].beta);
}

TEST_P(MemberTurn, SavingAndReopeningKeepsTheLoadsWhereTheyAct) {
    const Model truoc = moHinh(GetParam(), 2);
    const Model sau = luuVaMoLai(truoc);
    ASSERT_EQ(sau.MangThanh.size(), 2u);
    expectSameLoadsInSpace(truoc, sau, 2);
    expectSameReactions(truoc, sau);
}

TEST_P(MemberTurn, ANodeMovedPastTheFarEndKeepsTheLoadsWhereTheyStand) {
    // Drawn the program's way first (as a save leaves it), then its start node moved past its end along the
    // member, so that it runs the other way: the loads stay with the moved member as it now stands.
    Model m = moHinh(GetParam(), 2);
    ChuanHoaSoDo(m, false, false, 1000);
    const HuongCase& c = GetParam();
    T3DPoint& dau = m.MangNut[static_cast<std::size_t>(m.LayTTNut(m.MangThanh[0].StartPoint))];
    const double d[3] = {c.A[0] - c.B[0], c.A[1] - c.B[1], c.A[2] - c.B[2]};
    dau.x += 2 * d[0];
    dau.y += 2 * d[1];
    dau.z += 2 * d[2];
    const Model truoc = m;
    const Model sau = luuVaMoLai(truoc);
    expectSameLoadsInSpace(truoc, sau, 2);
    expectSameReactions(truoc, sau);
}

INSTANTIATE_TEST_SUITE_P(Orientations, MemberTurn, ::testing::ValuesIn(kHuong),
                         [](const auto& info) { return std::string(info.param.name); });

// A column leaning a little, written from its top down to its fixed foot and turned by 30 degrees, with
// point forces along its local axes 1, 2 and 3 and a global one, in a project in metres, centimetres and
// millimetres (its coordinates at site coordinates, the forces in tonnes): the clean-up turns it upward,
// and the analysis of what it leaves, in metres, gives the reactions of the column as written, in every
// unit and for every lean, those the analysis takes as vertical (up to 10 mm) and those it does not.
// Its top at (x, y, 3.6), its foot `driftMm` away in plan.
Model cotNghieng(double driftMm, double x = 512.3456, double y = -287.91) {
    Model viet; // as written, in metres
    viet.MangNut = {nutTai(1, {x, y, 3.6}), nutTai(2, {x + driftMm * 0.0006, y - driftMm * 0.0008, 0}, "111111")};
    viet.DsTruongHopTai.resize(1);
    TGraphLine cot;
    cot.Ten = 1;
    cot.StartPoint = 1;
    cot.StopPoint = 2;
    cot.beta = 30;
    cot.TD = "D22x50";
    viet.MangThanh = {cot};
    viet.capNhatSoTruongHopTai();
    them(viet.MangThanh[0], 0, tai(2, {0, 1.2, 0, 0, 0, 0, 0, 0}));   // along axis 2 at the top
    them(viet.MangThanh[0], 0, tai(3, {0.25, -0.8, 0, 0, 0, 0, 0, 0})); // along axis 3
    them(viet.MangThanh[0], 0, tai(1, {0, -5, 0, 0, 0, 0, 0, 0}));     // along axis 1 (down)
    them(viet.MangThanh[0], 0, tai(7, {0.5, 0.3, 0, 0, 0, 0, 0, 0}));  // along X
    viet.TenNutLonNhat = 2;
    viet.DemThanh = 1;
    return viet;
}

// The model with its coordinates times `heSo`.
Model theoDonVi(Model m, double heSo) {
    for (T3DPoint& n : m.MangNut) {
        n.x *= heSo;
        n.y *= heSo;
        n.z *= heSo;
    }
    return m;
}

TEST(LeaningColumn, TurnedRoundAlikeInEveryLengthUnit) {
    for (const double driftMm : {0.05, 0.5, 5.0, 9.9, 10.1, 15.0}) {
        const Model viet = cotNghieng(driftMm);
        for (const double HSmm : {1000.0, 10.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "lean " << driftMm << " mm, " << HSmm << " mm per unit");
            Model m = theoDonVi(viet, 1000.0 / HSmm);
            const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, false, false, HSmm);
            ASSERT_EQ(kq.ThanhDaDao, std::vector<int>{1});
            expectSameReactions(viet, theoDonVi(m, HSmm / 1000.0));
            if (HasFailure())
                return;
        }
    }
}

// The same column saved and opened again in a project whose length unit is M, CM or MM: the clean-up of
// the save and of the opening take the unit from the project, and the reactions stay those of the
// column as written, to the digits the stored values keep (an axis turned the wrong way changes them by
// the size of the loads). Near the origin: the stored coordinates keep fewer digits at site coordinates,
// where a column leaning past the vertical tolerance has axes that a hundredth of a millimetre turns.
class LeaningColumnFile : public MemberTurn {};

TEST_F(LeaningColumnFile, SavedAndOpenedInEveryLengthUnitKeepsItsReactions) {
    for (const double driftMm : {0.5, 5.0, 15.0})
        for (const auto& [donVi, HSmm] : {std::pair{"M", 1000.0}, std::pair{"CM", 10.0}, std::pair{"MM", 1.0}}) {
            SCOPED_TRACE(testing::Message() << "lean " << driftMm << " mm, unit " << donVi);
            const Model viet = cotNghieng(driftMm, 2.5, 3.25);
            const std::string db = path(std::string("cot-") + donVi + "-" + std::to_string(driftMm) + ".mdb");
            std::filesystem::copy_file(test::templateFile(), db);
            ProjectTables p = duAn(theoDonVi(viet, 1000.0 / HSmm));
            p.CongTrinh.DVMoiDai = donVi;
            ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
            ProjectTables read;
            ASSERT_TRUE(DocCongTrinh(read, db, false, ReaderSettings{test::heThongFile(), test::TextHeight}));
            ASSERT_EQ(read.CongTrinh.DVMoiDai, donVi);
            ASSERT_EQ(read.model.MangThanh.size(), 1u);
            EXPECT_EQ(read.model.MangThanh[0].StartPoint, 2); // turned upward
            expectSameReactions(viet, theoDonVi(read.model, HSmm / 1000.0), 1e-4);
            if (HasFailure())
                return;
        }
}

class MovedNode : public MemberTurn {};

TEST_F(MovedNode, APointLoadStaysOneMetreFromTheNodeItWasPlacedFrom) {
    // A 6 m beam fixed at both ends with 10 T at 1 m from its start; the start node is moved 12 m along X,
    // so that the beam runs toward -X from it. The load stays 1 m from the moved node after a save and a
    // reopen, and the reactions stay those of that place.
    Model m;
    m.MangNut = {nutTai(1, {0, 0, 3}, "111111"), nutTai(2, {6, 0, 3}, "111111")};
    m.DsTruongHopTai.resize(2);
    TGraphLine t;
    t.Ten = 1;
    t.StartPoint = 1;
    t.StopPoint = 2;
    m.MangThanh = {t};
    m.capNhatSoTruongHopTai();
    them(m.MangThanh[0], 0, tai(9, {1.0 / 6, -10, 0, 0, 0, 0, 0, 0}));
    m.MangNut[0].x += 12;
    const Model sau = luuVaMoLai(m);
    const auto loads = taiTrongKhongGian(sau, 0);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(std::get<1>(loads[0])[0], 11, kSai);
    EXPECT_NEAR(std::get<2>(loads[0])[2], -10, kSai);
    expectSameReactions(m, sau);
    // Fixed-end reactions of the load 1 m from the node at x = 12 (a = 1, b = 5, L = 6): the larger share
    // is taken by that node.
    std::string loi;
    const auto r = solver::test::phanLucCua(sau, &loi);
    ASSERT_TRUE(loi.empty()) << loi;
    const double gan = 10 * 25.0 * (6 + 2 * 1) / 216, xa = 10 * 1.0 * (6 + 2 * 5) / 216;
    EXPECT_NEAR(std::fabs(r.at(1)[0][2]), gan, 1e-6);
    EXPECT_NEAR(std::fabs(r.at(2)[0][2]), xa, 1e-6);
}

} // namespace
} // namespace kp
