/*
 * Checks the grid commands directly on a generated project, with no dialog: applying edited span
 * axes, applying an edited storey list, and giving members and slabs their first sections. The
 * edit tests copy the model's own lists into a result object, change an entry and hand it to the
 * command, which writes it back into the project. Each test, and each row of the offsets table,
 * generates a fresh project, so nothing carries over.
 */
#include "app/input/grid/GridCommands.h"

#include "GeneratorFixture.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TEST(GridCommands, SpanEditMovesNodesRecomputesMidpointsRenamesAndMarksModified) {
    ProjectTables p = test::generated(test::defaults());
    KetQuaLuoiNhip kq;
    kq.ArrXTam = p.model.MangTrucX;
    kq.ArrYTam = p.model.MangTrucY;
    kq.ArrXTam[5].ToaDo = 22; // last X axis 20 -> 22
    kq.cheDoTrucKT = 1;
    kq.danhLaiTenTruc = true;
    kq.dichChuyenNut = true;
    kq.danhLaiTenPhanTu = true;
    ASSERT_TRUE(SuaLuoiNhipMoHinh(p, kq, CaiDatTenTruc{}));
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_EQ(p.CongTrinh.TrucKTTheoGridline, 1);
    // The X beam of the last bay of row 0, level 1: from x 16 to 22 now.
    const TGraphLine& t = p.model.MangThanh[4];
    // (16 + 22) / 2 = 19; a midpoint left from before the edit would still be 18.
    EXPECT_DOUBLE_EQ(t.xm, 19.0);
    EXPECT_FALSE(p.groups.DsNhomDam.empty());
    EXPECT_FALSE(p.groups.DsNhomCot.empty());
    // The test edits only ToaDo, so the command itself must work out the spacing to the next axis:
    // 22 - 16 = 6.
    EXPECT_EQ(p.model.MangTrucX[4].KhoangCach, 6);
}

TEST(GridCommands, StoreyEditKeepsNodesWithoutMovingAndReplacesTheStoreys) {
    ProjectTables p = test::generated(test::defaults());
    KetQuaLuoiTang kq;
    kq.ArrZTam = p.model.MangTang;
    kq.ArrZTam[5].ToaDo = 19;
    kq.ArrZTam[5].TenTang = "Mái";
    kq.danhLaiTenPhanTu = false;
    // False does not mean the edit was refused: the new storey name is in the model right after.
    EXPECT_FALSE(SuaLuoiTangMoHinh(p, kq, false, CaiDatTenTruc{}));
    EXPECT_EQ(p.model.MangTang[5].TenTang, "Mái");
    EXPECT_DOUBLE_EQ(p.model.MangNut.back().z, 18.3);
}

TEST(GridCommands, InitialSectionsWithOffsetCodes) {
    ProjectTables p = test::generated(test::defaults());
    TTietDien cot;
    cot.TenTietDien = "C22x30";
    p.model.DsTietDien.push_back(cot);
    TShell s;
    p.model.MangTam.push_back(s);
    // The lookup ignores letter case: c22x30 finds C22x30 and yields the code -2, while TD keeps
    // the spelling passed in.
    GanTietDienBanDau(p.model, "c22x30", "D22x30", "SAN10");
    for (const TGraphLine& t : p.model.MangThanh) {
        if (t.Parallel == 3) {
            EXPECT_EQ(t.TD, "c22x30");
            EXPECT_EQ(t.LechTKTB, -2.0);
            EXPECT_EQ(t.CanMatDam, -2.0);
        } else {
            EXPECT_EQ(t.TD, "D22x30");
            EXPECT_EQ(t.LechTKTB, -1.0); // no such section
            EXPECT_EQ(t.CanMatDam, 0.0);
        }
    }
    EXPECT_EQ(p.model.MangTam[0].TD, "SAN10");
}


// Path × section found or not → the offsets of columns and beams. A round column (its width field left at an
// older 0.3 beside the diameter 0.4) is offset by half its diameter both ways.
TEST(GridCommands, InitialSectionsOffsetsByPathAndSection) {
    struct Case {
        bool tuTepMau;
        bool found;
        double cotLech, cotCanMat, damLech;
        bool tron = false;
    };
    // Without tuTepMau the offsets are codes: -2 for a section found, -1 for one not found. With
    // it they are half sizes in metres: 0.3 / 2 = 0.15 and 0.4 / 2 = 0.2 for the column, 0.22 / 2
    // = 0.11 for the beam, and 0 when no section is found.
    for (const Case& c : {Case{false, true, -2.0, -2.0, -2.0}, Case{false, false, -1.0, -1.0, -1.0},
                          Case{true, true, 0.15, 0.2, 0.11}, Case{true, false, 0, 0, 0},
                          Case{true, true, 0.2, 0.2, 0.11, true}}) {
        SCOPED_TRACE(std::to_string(c.tuTepMau) + std::to_string(c.found) + std::to_string(c.tron));
        ProjectTables p = test::generated(test::defaults());
        if (c.found) {
            TTietDien cot;
            cot.TenTietDien = "C30x40";
            cot.LoaiTietDien = c.tron ? 1 : 0;
            cot.Chieurong = 0.3;
            cot.Chieucao = 0.4;
            TTietDien dam;
            dam.TenTietDien = "D22x50";
            dam.Chieurong = 0.22;
            dam.Chieucao = 0.5;
            p.model.DsTietDien = {cot, dam};
        }
        GanTietDienBanDau(p.model, "C30x40", "D22x50", "", c.tuTepMau);
        for (const TGraphLine& t : p.model.MangThanh) {
            if (t.Parallel == 3) {
                EXPECT_EQ(t.TD, "C30x40");
                EXPECT_DOUBLE_EQ(t.LechTKTB, c.cotLech);
                EXPECT_DOUBLE_EQ(t.CanMatDam, c.cotCanMat);
            } else {
                EXPECT_EQ(t.TD, "D22x50");
                EXPECT_DOUBLE_EQ(t.LechTKTB, c.damLech);
                EXPECT_DOUBLE_EQ(t.CanMatDam, 0.0);
            }
        }
    }
}

} // namespace
} // namespace kp
