// The generation of the foundation drawing without its dialog: footings at the supported nodes of a storey
// and tie beams along the axis grid at its level.

#include "../../view/ViewFixture.h"

#include "app/input/display/PhatSinhHeMong.h"

#include <gtest/gtest.h>

#include <set>

namespace kp::input::test {
namespace {

using kp::test::nut;
using kp::test::tang;
using kp::test::truc;

TTietDien tietDien(const std::string& ten, bool giang) {
    TTietDien t;
    t.TenTietDien = ten;
    t.GiangMong = giang;
    return t;
}

TMongDon_Coc kieuMong(const std::string& ten) {
    TMongDon_Coc m;
    m.Ten = ten;
    return m;
}

TMangMongDon_Coc datMong(int ten) {
    TMangMongDon_Coc m;
    m.Ten = ten;
    m.TenMong = "CU";
    return m;
}

class FoundationGeneration : public ::testing::Test {
protected:
    FoundationGeneration() {
        p.HS.HSmm = 1000;
        kp::test::khungMau(p); // supports at the four foot nodes 1..4 of level 0
        p.model.DemThanh = static_cast<int>(p.model.MangThanh.size());
        p.model.DsTruongHopTai.resize(2);
    }
    ProjectTables p;
};

TEST_F(FoundationGeneration, FootingsReplaceEveryPlacementAtTheSupportedNodesOfTheStorey) {
    // A virtual supported node, a node with the free code and a node 2 mm off the level are left out; one
    // within 1 mm counts.
    Model& m = p.model;
    m.MangNut[1].NutAo = true;
    m.MangNut[2].DKB = "000000";
    m.MangNut[3].z = 0.002;
    T3DPoint thap = nut(40, 3, 0, 0.0009);
    thap.DKB = "111000";
    m.MangNut.push_back(thap);
    struct Case {
        const char* name;
        int tang;
        std::vector<TMongDon_Coc> kieu;
        std::vector<int> nodes;
        std::string kieuMong;
    };
    const Case cases[] = {
        {"base storey", 0, {kieuMong("MD1"), kieuMong("MD2")}, {1, 40}, "MD1"},
        {"no footing type", 0, {}, {1, 40}, ""},
        {"storey without supports", 1, {kieuMong("MD1")}, {}, ""},
        {"storey outside the list", 7, {kieuMong("MD1")}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoundationLists f;
        f.DsMongDon_Coc = c.kieu;
        f.DsMangMongDon_Coc = {datMong(5), datMong(6), datMong(7)};
        EXPECT_EQ(PhatSinhMong(m, f, c.tang, p.HS.HSmm), static_cast<int>(c.nodes.size()));
        ASSERT_EQ(f.DsMangMongDon_Coc.size(), c.nodes.size());
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            const TMangMongDon_Coc& g = f.DsMangMongDon_Coc[i];
            EXPECT_EQ(g.Ten, c.nodes[i]);
            EXPECT_EQ(g.TenNhom, "@CHUADATTEN");
            EXPECT_EQ(g.KieuMong, c.kieuMong);
            EXPECT_FALSE(g.HienThi);
        }
        if (!c.nodes.empty()) {
            // Named after the axes through them: node 1 stands on axes A and 1, node 40 between 1 and 2.
            EXPECT_EQ(f.DsMangMongDon_Coc[0].ToaDoX, 0);
            EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "M A-1");
            EXPECT_EQ(f.DsMangMongDon_Coc[1].ToaDoX, 3);
            EXPECT_EQ(f.DsMangMongDon_Coc[1].TenMong, "M A-1_2");
        }
    }
}

TEST_F(FoundationGeneration, TieBeamsJoinTheNodesFoundAlongEachAxisAcrossMissingCrossings) {
    Model& m = p.model;
    m.DsTietDien = {tietDien("D22", false), tietDien("GM1", true), tietDien("GM2", true)};
    ThongSoThanhMoi moi{"D22", 2};
    const std::size_t truoc = m.MangThanh.size();
    int so = -1;
    EXPECT_EQ(PhatSinhGiang(m, 0, p.HS.HSmm, moi, &so), "");
    // The 2 x 2 grid at level 0: one member along each of the two X axes, then along each Y axis.
    ASSERT_EQ(so, 4);
    ASSERT_EQ(m.MangThanh.size(), truoc + 4);
    EXPECT_EQ(moi.TietDienThanhMoi, "GM1");
    EXPECT_EQ(moi.SoMatCatThanhMoi, 3);
    const std::pair<int, int> ends[] = {{1, 3}, {2, 4}, {1, 2}, {3, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        const TGraphLine& t = m.MangThanh[truoc + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(t.Ten, static_cast<int>(truoc + i + 1));
        EXPECT_EQ(std::pair(t.StartPoint, t.StopPoint), ends[i]);
        EXPECT_EQ(t.TD, "GM1");
        EXPECT_EQ(t.SoMC, 3);
        EXPECT_EQ(t.Parallel, i < 2 ? 2 : 1);
        EXPECT_EQ(t.TT.size(), 2u);
        EXPECT_TRUE(t.TenNhomDam.empty());
        EXPECT_FALSE(t.select);
        EXPECT_FALSE(t.TenDamMe.empty()); // named from the grid
    }
    EXPECT_EQ(m.DemThanh, static_cast<int>(truoc + 4));
}

TEST_F(FoundationGeneration, ATieBeamSpansACrossingWithoutNode) {
    // One X axis over three Y axes, the node at the middle crossing missing; no Y axis holds two nodes.
    Model& m = p.model;
    m.MangThanh.clear();
    m.DemThanh = 0;
    m.MangTrucX = {truc(0, true, "1")};
    m.MangTrucY = {truc(0, true, "A"), truc(5, true, "B"), truc(10, true, "C")};
    m.MangTang = {tang(0)};
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 0, 10, 0), nut(3, 0, 5, 3)};
    m.DsTietDien = {tietDien("GM", true)};
    ThongSoThanhMoi moi;
    int so = 0;
    EXPECT_EQ(PhatSinhGiang(m, 0, p.HS.HSmm, moi, &so), "");
    ASSERT_EQ(so, 1);
    ASSERT_EQ(m.MangThanh.size(), 1u);
    EXPECT_EQ(m.MangThanh[0].StartPoint, 1);
    EXPECT_EQ(m.MangThanh[0].StopPoint, 2);
}

TEST_F(FoundationGeneration, WithoutATieBeamSectionNothingIsMadeAndTheUserIsTold) {
    Model& m = p.model;
    m.DsTietDien = {tietDien("D22", false)};
    const std::size_t truoc = m.MangThanh.size();
    ThongSoThanhMoi moi{"D22", 2};
    int so = -1;
    EXPECT_EQ(PhatSinhGiang(m, 0, p.HS.HSmm, moi, &so), "Chưa có tiết diện giằng móng, không phát sinh được hệ giằng");
    EXPECT_EQ(so, 0);
    EXPECT_EQ(m.MangThanh.size(), truoc);
    EXPECT_EQ(moi.TietDienThanhMoi, "D22");
    EXPECT_EQ(moi.SoMatCatThanhMoi, 2);
}

} // namespace
} // namespace kp::input::test
