// A local edit keeps the names: the axis grid's names and kinds and the names of every member the edit did
// not touch stay as they were; new pieces and copies take names no other member holds; levels made above
// the building by copies get storey names. The building is the sample's: 3 x 2 bays of 6.0 m by 5.0 m, a
// first storey of 3.9 m and two of 3.6 m, made by the new-project generator.

#include "app/input/edit/ChiaCatThanh.h"
#include "app/input/edit/DichChuyenSaoChep.h"
#include "app/input/edit/ModelEditSupport.h"
#include "tests/app/input/edit/EditNames.h"
#include "app/input/grid/KhoiTaoSoDo.h"
#include "app/project/io/ProjectTables.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kp::input {
namespace {

using test::kHSmm;
using test::tenThanh;
using test::TenThanh;
using test::truc;
using test::viTriTheoTen;

ProjectTables nhaMau() { return test::nhaMauSinh(); }

TEST(TenSauSua, ABeamSplitInThreeKeepsTheGridAndEveryOtherName) {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    const int dam = viTriTheoTen(m, "DS A-T1-1");
    ASSERT_GE(dam, 0);
    const int tenDam = m.MangThanh[static_cast<std::size_t>(dam)].Ten;
    const auto trucXTruoc = truc(m.MangTrucX), trucYTruoc = truc(m.MangTrucY);
    ASSERT_EQ(trucXTruoc.size(), 4u);
    const std::map<int, TenThanh> truoc = tenThanh(m);
    // The names the table is about, as the generator gives them.
    ASSERT_EQ(viTriTheoTen(m, "C 2A-T1") >= 0, true);
    ASSERT_EQ(viTriTheoTen(m, "DS A-T1-2") >= 0, true);

    const TenTruocSua snap = GhiTenTruocSua(m);
    m.MangThanh[static_cast<std::size_t>(dam)].select = true;
    ASSERT_EQ(ChiaDeuThanh(m, 3, kHSmm).SoDoanMoi, 3);
    LamMoiLuoiVaTenSauSua(m, snap, kHSmm);

    // The main axes, their coordinates and names stand; the split points got secondary axes named after the
    // main axis before them.
    std::vector<std::tuple<double, bool, std::string>> trucXSau, trucPhu;
    for (const auto& t : truc(m.MangTrucX))
        (std::get<1>(t) ? trucXSau : trucPhu).push_back(t);
    const std::vector<std::tuple<double, bool, std::string>> trucPhuMongDoi{{2.0, false, "1'"}, {4.0, false, "1''"}};
    EXPECT_EQ(trucPhu, trucPhuMongDoi);
    EXPECT_EQ(trucXSau, trucXTruoc);
    EXPECT_EQ(truc(m.MangTrucY), trucYTruoc);
    EXPECT_EQ(m.MangTrucX.size(), 6u);

    // Before / after, member by member: every member but the cut one has all its names.
    const std::map<int, TenThanh> sau = tenThanh(m);
    int giu = 0;
    for (const auto& [ten, ten0] : truoc) {
        if (ten == tenDam) {
            EXPECT_EQ(sau.count(ten), 0u);
            continue;
        }
        ASSERT_EQ(sau.count(ten), 1u) << ten;
        EXPECT_EQ(sau.at(ten), ten0) << "member " << ten << " was " << ten0.TenTD << ", now " << sau.at(ten).TenTD;
        ++giu;
    }
    EXPECT_EQ(giu, static_cast<int>(truoc.size()) - 1);
    // The pieces: three labels along the beam's line, none held by another member.
    std::set<std::string> nhan;
    for (const TGraphLine& t : m.MangThanh)
        EXPECT_TRUE(nhan.insert(t.TenTD).second) << "label twice: " << t.TenTD;
    int manh = 0;
    for (const TGraphLine& t : m.MangThanh) {
        if (truoc.count(t.Ten))
            continue;
        ++manh;
        EXPECT_EQ(t.TenDamMe, "DS A-T1") << t.TenTD;
        EXPECT_EQ(t.TenTD.rfind("DS A-T1-1", 0), 0u) << t.TenTD;
    }
    EXPECT_EQ(manh, 3);
    // Along the beam: the first piece has the beam's label, the next two that label numbered on.
    const std::vector<std::pair<double, std::string>> manhTheoX{
        {1, "DS A-T1-1"}, {3, "DS A-T1-1.2"}, {5, "DS A-T1-1.3"}};
    for (const auto& [x, ten] : manhTheoX) {
        const int i = viTriTheoTen(m, ten);
        ASSERT_GE(i, 0) << ten;
        EXPECT_NEAR(m.MangThanh[static_cast<std::size_t>(i)].xm, x, 1e-9) << ten;
    }
}

TEST(TenSauSua, AMovedNodeRenamesOnlyTheMembersItMoves) {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    const std::map<int, TenThanh> truoc = tenThanh(m);
    const auto trucX = truc(m.MangTrucX);
    const TenTruocSua snap = GhiTenTruocSua(m);
    // The top corner node goes up 1 m.
    T3DPoint* goc = &m.MangNut.back();
    goc->select = true;
    ASSERT_TRUE(DichChuyenNut(m, 0, 0, 1));
    LamMoiLuoiVaTenSauSua(m, snap, kHSmm);
    std::set<int> diChuyen;
    for (const TGraphLine& t : m.MangThanh)
        if (t.StartPoint == m.MangNut.back().Ten || t.StopPoint == m.MangNut.back().Ten)
            diChuyen.insert(t.Ten);
    EXPECT_EQ(diChuyen.size(), 3u);
    for (const auto& [ten, ten0] : tenThanh(m)) {
        if (!diChuyen.count(ten)) {
            EXPECT_EQ(ten0, truoc.at(ten)) << "member " << ten;
        }
    }
    EXPECT_EQ(truc(m.MangTrucX), trucX);
}

TEST(TenSauSua, AColumnCopiedUpwardTwiceStandsOnNamedStoreys) {
    ProjectTables p = nhaMau();
    Model& m = p.model;
    ASSERT_EQ(m.MangTang.size(), 4u);
    const double dinh = m.MangTang.back().ToaDo; // 11.1
    const std::map<int, TenThanh> truoc = tenThanh(m);
    const int cot = viTriTheoTen(m, "C 4A-T3");
    ASSERT_GE(cot, 0);
    const TenTruocSua snap = GhiTenTruocSua(m);
    m.MangThanh[static_cast<std::size_t>(cot)].select = true;
    const KetQuaSaoChep kq = SaoChepThanh(m, 2, 0, 0, 3.6, kHSmm);
    ASSERT_EQ(kq.ThanhMoi.size(), 2u);
    LamMoiLuoiVaTenSauSua(m, snap, kHSmm);

    // One copy ends at the old roof level plus 3.6, the other 3.6 above it: both levels are named storeys.
    ASSERT_EQ(m.MangTang.size(), 6u);
    std::set<std::string> tenTang;
    for (const KTang& t : m.MangTang) {
        EXPECT_FALSE(t.TenTang.empty()) << "storey at " << t.ToaDo;
        EXPECT_TRUE(tenTang.insert(t.TenTang).second) << t.TenTang;
    }
    EXPECT_NEAR(m.MangTang[4].ToaDo, dinh + 3.6, 1e-9);
    EXPECT_NEAR(m.MangTang[5].ToaDo, dinh + 7.2, 1e-9);
    EXPECT_EQ(m.MangTang[4].TenTang, "Tầng 4");
    EXPECT_EQ(m.MangTang[5].TenTang, "Tầng 5");
    EXPECT_TRUE(m.MangTang[4].TrucChinh);
    EXPECT_NEAR(m.MangTang[3].ChieuCao, 3.6, 1e-9);
    // The copies' storey pieces name storeys that exist; no other member is renamed.
    for (int i : kq.ThanhMoi) {
        const std::string& ten = m.MangThanh[static_cast<std::size_t>(i)].TenTD;
        const auto t = ten.rfind("-T");
        ASSERT_NE(t, std::string::npos) << ten;
        const int k = std::stoi(ten.substr(t + 2));
        ASSERT_LT(k, static_cast<int>(m.MangTang.size())) << ten;
        EXPECT_EQ(m.MangTang[static_cast<std::size_t>(k)].TenTang, "Tầng " + std::to_string(k)) << ten;
    }
    EXPECT_EQ(m.MangThanh[static_cast<std::size_t>(kq.ThanhMoi[0])].TenTD, "C 4A-T4");
    EXPECT_EQ(m.MangThanh[static_cast<std::size_t>(kq.ThanhMoi[1])].TenTD, "C 4A-T5");
    for (const auto& [ten, ten0] : truoc)
        EXPECT_EQ(tenThanh(m).at(ten), ten0) << ten;
}

// A move that brings nodes onto their neighbours along a beam line ("Dịch chuyển nút", the spans it
// collapses removed after the question): the member stretched over the removed span stays under its parent
// and keeps the label of its own span, never the removed span's; the removed labels are remembered, and a
// later split of the stretched member names its pieces after its span, not after the removed one.
TEST(TenSauSua, NodesMovedOntoTheirNeighboursGiveNoMemberTheLabelOfASpanTheyRemoved) {
    struct Case {
        const char* ten;
        double x, dx;   // the nodes of storey 2 at x (all of that axis, or only the one on axis B) go by dx
        bool caTruc;
        std::vector<std::pair<std::string, std::string>> keo; // stretched members: label before, after
        std::vector<std::string> xoa;                         // labels of the collapsed spans
    };
    const Case cases[] = {
        {"node B-2 onto B-1", 6, -6, false, {{"DS B-T2-2", "DS B-T2-2"}}, {"DS B-T2-1"}},
        {"axis 2 onto axis 3", 6, 6, true,
         {{"DS A-T2-1", "DS A-T2-1"}, {"DS B-T2-1", "DS B-T2-1"}, {"DS C-T2-1", "DS C-T2-1"}},
         {"DS A-T2-2", "DS B-T2-2", "DS C-T2-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ten);
        ProjectTables p = nhaMau();
        Model& m = p.model;
        std::map<std::string, int> so; // member number by label, before
        for (const TGraphLine& t : m.MangThanh)
            so[t.TenTD] = t.Ten;
        const std::map<int, TenThanh> truoc = tenThanh(m);
        std::set<int> nutDi;
        for (T3DPoint& n : m.MangNut) {
            n.select = std::fabs(n.x - c.x) < 1e-9 && std::fabs(n.z - 7.5) < 1e-9 &&
                       (c.caTruc || std::fabs(n.y - 5) < 1e-9);
            if (n.select)
                nutDi.insert(n.Ten);
        }
        const TenTruocSua snap = GhiTenTruocSua(m);
        ui::RecordingNotifier rec;
        ui::ScopedNotifier guard(rec);
        for (int k = 0; k < 3; ++k)
            rec.scriptAnswer(ui::Answer::Yes);
        ASSERT_TRUE(DichChuyenNutGiuTam(m, c.dx, 0, 0, kHSmm));
        LamMoiLuoiVaTenSauSua(m, snap, kHSmm);

        const std::map<int, TenThanh> sau = tenThanh(m);
        std::set<std::string> nhan;
        for (const TGraphLine& t : m.MangThanh)
            EXPECT_TRUE(nhan.insert(t.TenTD).second) << "label twice: " << t.TenTD;
        for (const std::string& x : c.xoa) {
            EXPECT_EQ(sau.count(so.at(x)), 0u) << x << " was not removed";
            EXPECT_EQ(nhan.count(x), 0u) << x << " given to another member";
            EXPECT_EQ(m.TenThanhDaXoa.count(x), 1u) << x;
        }
        for (const auto& [cu, moi] : c.keo) {
            const TenThanh& t = sau.at(so.at(cu));
            EXPECT_EQ(t.TenTD, moi);
            EXPECT_EQ(t.TenDamMe, truoc.at(so.at(cu)).TenDamMe) << cu;
        }
        // Every member whose ends stand where they stood keeps every name.
        for (const TGraphLine& t : m.MangThanh) {
            if (!nutDi.count(t.StartPoint) && !nutDi.count(t.StopPoint)) {
                EXPECT_EQ(sau.at(t.Ten), truoc.at(t.Ten)) << "member " << t.Ten;
            }
        }

        // The first stretched member cut in two: both pieces read as pieces of its span.
        const std::string& keo = c.keo[0].second;
        const TenTruocSua snap2 = GhiTenTruocSua(m);
        const int i = viTriTheoTen(m, keo);
        ASSERT_GE(i, 0);
        m.MangThanh[static_cast<std::size_t>(i)].select = true;
        ASSERT_EQ(ChiaDeuThanh(m, 2, kHSmm).SoDoanMoi, 2);
        LamMoiLuoiVaTenSauSua(m, snap2, kHSmm);
        EXPECT_GE(viTriTheoTen(m, keo), 0);
        EXPECT_GE(viTriTheoTen(m, keo + ".2"), 0);
        for (const std::string& x : c.xoa)
            EXPECT_EQ(viTriTheoTen(m, x), -1) << x;
    }
}

} // namespace
} // namespace kp::input
