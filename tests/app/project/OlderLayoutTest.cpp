/*
 * Checks that the project table readers fill a Model properly from databases laid out as earlier
 * versions wrote them. The tests build a table set by hand in an empty database, or take the
 * project template, and run the readers with a ReadLayout that carries the version and whether the
 * database was converted. For axis colours and slab sections that version decides what is read, so
 * one database can give different results. The readers add to one shared Model, in the order that
 * readOlder keeps. Messages go to the fixture's recorder, so the tests can check silence as well
 * as values.
 */
#include "app/project/DefinitionTables.h"
#include "app/project/GeometryTables.h"
#include "app/project/LoadTables.h"

#include "ProjectDbFixture.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

using test::DbTest;

// A table set of the older layout, as projects of versions 40 and 41 hold it: no axis colours, no
// member offsets, parent or group names, no slab level column, no tie-beam columns, no combination flag
// loc; version 41 adds the virtual-node flag and slab sections without offsets.
void makeOlderTables(db::Connection& c, bool v41) {
    c.execute("CREATE TABLE GridLines (STT INTEGER PRIMARY KEY, GridDir TEXT, Tentruc TEXT, GridCoord DOUBLE, "
              "KieuTruc TEXT, KhoangCach DOUBLE, Visible BOOLEAN, Vitri TEXT)");
    // Both arms of the conditional close the column list, so the statement is complete either way.
    // The inserts into Joints below name no columns and must match it: five values without NutAo,
    // six with it.
    c.execute(std::string("CREATE TABLE Joints (ID SMALLINT, JOINT TEXT, GLOBAL_X SINGLE, GLOBAL_Y SINGLE, "
                          "GLOBAL_Z SINGLE") + (v41 ? ", NutAo BOOLEAN)" : ")"));
    c.execute("CREATE TABLE DieuKienBien (JOINT TEXT, Kieu BYTE, LKCung TEXT, Fx DOUBLE, Fy DOUBLE, Fz DOUBLE, "
              "Mx DOUBLE, My DOUBLE, Mz DOUBLE)");
    c.execute("CREATE TABLE Frames (ID INTEGER, FRAME TEXT, Tenpt TEXT, JOINT_I TEXT, JOINT_J TEXT, xm DOUBLE, "
              "ym DOUBLE, zm DOUBLE, SECTION TEXT, ANPHA DOUBLE, PARALLEL SMALLINT, SoMCBaoCao BYTE)");
    c.execute("CREATE TABLE ShellPro (ID INTEGER, Ten INTEGER, DinhSan TEXT, DinhOffSetX TEXT, DinhOffSetY TEXT, "
              "KieuSan BYTE, TamShellX DOUBLE, TamShellY DOUBLE, TietDien TEXT, TaiSan TEXT)");
    c.execute("CREATE TABLE BangTietDienZRM (STT INTEGER PRIMARY KEY, TenTietDien TEXT, LoaiTietDien BYTE, "
              "LoaiVatLieu TEXT, KieuThietKe TEXT, Chieurong DOUBLE, Chieucao DOUBLE)");
    // The slab inserted below names SAN10 in both versions, so in a version 40 database that name
    // has no section table behind it.
    if (v41) {
        c.execute("CREATE TABLE BangTietDienSanZRM (STT INTEGER PRIMARY KEY, TenTietDien TEXT, LoaiVatLieu TEXT, "
                  "KieuThietKe TEXT, ChieuDay DOUBLE)");
        c.execute("INSERT INTO BangTietDienSanZRM (TenTietDien,LoaiVatLieu,KieuThietKe,ChieuDay) "
                  "VALUES ('SAN10','BTB200','SAN',0.1)");
    }
    c.execute("CREATE TABLE BangSLTHop (STT INTEGER PRIMARY KEY, tenth TEXT, hienthi BOOLEAN, chon BOOLEAN, "
              "thanhphan TEXT)");
    c.execute("CREATE TABLE BangLoadCases (ID INTEGER PRIMARY KEY, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE, "
              "HSCB2 DOUBLE, HSDB1 SINGLE, HSDB2 DOUBLE, HSTLBT DOUBLE, MaxTTPB SINGLE, MaxTTTT SINGLE)");

    // One X row and one Z row, because the reader keeps them in separate lists: the X axis ends up
    // in MangTrucX and the storey in MangTang. True is stored as -1.
    c.execute("INSERT INTO GridLines (GridDir,Tentruc,GridCoord,KieuTruc,KhoangCach,Visible,Vitri) "
              "VALUES ('X','1',0,'Trục chính',6,-1,'Dưới'), ('Z','Tầng 1',3.2,NULL,3.2,-1,NULL)");
    c.execute(std::string("INSERT INTO Joints VALUES (1,'10',0,0,0") + (v41 ? ",-1)" : ")"));
    c.execute(std::string("INSERT INTO Joints VALUES (2,'11',0,0,3.2") + (v41 ? ",0)" : ")"));
    c.execute(std::string("INSERT INTO Joints VALUES (3,'12',6,0,3.2") + (v41 ? ",0)" : ")"));
    c.execute("INSERT INTO DieuKienBien (JOINT,Kieu,LKCung) VALUES ('10',1,'111111')");
    // The names 7 and 9 differ from the positions 1 and 2, which lets the conversion test tell
    // names from positions. Member 7 rises from joint 10 at z = 0 to joint 11 at z = 3.2, hence
    // the midpoint 1.6, and counts as a column; member 9 runs level and counts as a beam.
    c.execute("INSERT INTO Frames VALUES (7,'7','C1','10','11',0,0,1.6,'C30x30',0,3,2)");
    c.execute("INSERT INTO Frames VALUES (9,'9','D1','11','12',3,0,3.2,NULL,0,1,3)");
    // Corner 99 matches none of the joints 10, 11 and 12, so the slab's level has to come from the
    // next corner, 11, at z = 3.2.
    c.execute("INSERT INTO ShellPro VALUES (1,4,'99@11@12','0@6000','0@0',1,3000,0,'SAN10','-0.4')");
    c.execute("INSERT INTO BangTietDienZRM (TenTietDien,LoaiTietDien,LoaiVatLieu,KieuThietKe,Chieurong,Chieucao) "
              "VALUES ('C30x30',0,'BTB200','COT1',0.3,0.3)");
    c.execute("INSERT INTO BangSLTHop (tenth,hienthi,chon,thanhphan) VALUES ('TH1',-1,-1,'1.00 [TT]')");
    c.execute("INSERT INTO BangLoadCases (TenTHTai,KieuTaiTrong,HSTLBT) VALUES ('TT','TT',1.1)");
}

// Runs the readers on one Model. Joints come before the slabs, which take their level from a
// corner node, and before DieuKienBien, whose restraint string ends up on a node in MangNut. The
// ASSERT macros return without a value and would not compile in a function returning a Model; with
// EXPECT a failed read is recorded and the later ones still run.
Model readOlder(db::Connection& c, const ReadLayout& layout) {
    Model r;
    EXPECT_TRUE(readBangTietDienZRM(r, c, layout));
    EXPECT_TRUE(readBangTietDienSanZRM(r, c, layout));
    EXPECT_TRUE(readBangLoadCases(r, c));
    EXPECT_TRUE(readBangSLTHop(r, c, layout));
    EXPECT_TRUE(readGridLines(r, c, layout));
    EXPECT_TRUE(readFrames(r, c, layout));
    EXPECT_TRUE(readFrameLoad(r, c));
    EXPECT_TRUE(readJoints(r, c, layout));
    EXPECT_TRUE(readJointsLoad(r, c));
    EXPECT_TRUE(readShellPro(r, c, layout));
    EXPECT_TRUE(readDieuKienBien(r, c));
    return r;
}

class OlderLayout : public DbTest {};

TEST_F(OlderLayout, Version40ReadsDefaultsForWhatItDoesNotHold) {
    db::Connection& c = emptyDb("old40.mdb");
    makeOlderTables(c, false);
    const Model r = readOlder(c, ReadLayout{true, 40, false});
    // Columns and tables that this layout lacks are normal for it, so their absence must not be
    // reported to the user.
    EXPECT_TRUE(m_rec.messages().empty());

    ASSERT_EQ(r.MangTrucX.size(), 1u);
    EXPECT_EQ(r.MangTrucX[0].Mau, 8);
    EXPECT_TRUE(r.MangTrucX[0].TraiDuoi);
    ASSERT_EQ(r.MangTang.size(), 1u);
    EXPECT_FALSE(r.MangTang[0].TrucChinh);

    ASSERT_EQ(r.MangNut.size(), 3u);
    for (const T3DPoint& n : r.MangNut) {
        EXPECT_FALSE(n.NutAo);
        EXPECT_EQ(n.TT.size(), 1u);
    }
    EXPECT_EQ(r.MangNut[0].DKB, "111111");
    // The largest node name, 12, and not the node count, which is 3.
    EXPECT_EQ(r.TenNutLonNhat, 12);

    ASSERT_EQ(r.MangThanh.size(), 2u);
    EXPECT_EQ(r.MangThanh[0].Ten, 7);
    // -2 is the value for an offset that the table does not hold; a stored one, such as the -3 in
    // the test of versions 42 and 43, takes its place.
    EXPECT_DOUBLE_EQ(r.MangThanh[0].LechTKTB, -2);
    EXPECT_DOUBLE_EQ(r.MangThanh[0].CanMatDam, -2); // column
    EXPECT_DOUBLE_EQ(r.MangThanh[1].LechTKTB, -2);
    EXPECT_DOUBLE_EQ(r.MangThanh[1].CanMatDam, 0); // beam
    EXPECT_EQ(r.MangThanh[0].TenCotMe, "");
    // Member 9 has a null SECTION, which reads as an empty name.
    EXPECT_EQ(r.MangThanh[1].TD, "");
    EXPECT_EQ(r.MangThanh[1].TT.size(), 1u);

    ASSERT_EQ(r.MangTam.size(), 1u);
    EXPECT_DOUBLE_EQ(r.MangTam[0].TamShell.z, 3.2); // from the first corner that names a node
    EXPECT_EQ(r.MangTam[0].TT_S, (std::vector<TTaiSan>{{-0.4}}));

    EXPECT_TRUE(r.DsTietDienSan.empty());
    ASSERT_EQ(r.DsTietDien.size(), 1u);
    EXPECT_FALSE(r.DsTietDien[0].GiangMong);
    ASSERT_EQ(r.DsToHop.size(), 1u);
    EXPECT_FALSE(r.DsToHop[0].TuDong);
    EXPECT_TRUE(r.DsToHop[0].Chon);
}

TEST_F(OlderLayout, Version41ReadsVirtualNodesAndSlabSectionsWithoutOffset) {
    db::Connection& c = emptyDb("old41.mdb");
    makeOlderTables(c, true);
    const Model r = readOlder(c, ReadLayout{true, 41, false});
    EXPECT_TRUE(r.MangNut[0].NutAo);
    ASSERT_EQ(r.DsTietDienSan.size(), 1u);
    EXPECT_EQ(r.DsTietDienSan[0].TenTietDien, "SAN10");
    EXPECT_DOUBLE_EQ(r.DsTietDienSan[0].DoLechSan, 0);
    // Version 41 still has no offset column for members, so the default is the same as in version
    // 40.
    EXPECT_DOUBLE_EQ(r.MangThanh[0].LechTKTB, -2);
}

TEST_F(OlderLayout, ConvertedDatabaseNamesMembersByPosition) {
    db::Connection& c = emptyDb("conv.mdb");
    makeOlderTables(c, true);
    // The third field marks a converted database. The stored names 7 and 9 are then passed over
    // and the members are numbered 1 and 2 in the order they are read.
    const Model r = readOlder(c, ReadLayout{true, 41, true});
    ASSERT_EQ(r.MangThanh.size(), 2u);
    EXPECT_EQ(r.MangThanh[0].Ten, 1);
    EXPECT_EQ(r.MangThanh[1].Ten, 2);
}

// Versions 42 and 43 hold the full table set; 42 still has no axis colours.
TEST_F(OlderLayout, Versions42And43ReadGroupsAndColoursFromTheirVersion) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO GridLines (GridDir,Tentruc,LineColor,GridCoord,Visible) VALUES ('X','1',5,0,-1)");
    c.execute("INSERT INTO Frames (ID,FRAME,JOINT_I,JOINT_J,NhomDam,TenDamMe,NhomCot,TenCotMe,LechTKTB,CanMatDam,"
              "PARALLEL) VALUES (1,'1','1','2','N1','D1','CG','CG',-3,0.1,1)");
    // Both passes read the same rows, so a difference can come from the version alone. LineColor
    // holds 5 in both, yet version 42 must give the default 8. A new Model in each pass keeps
    // index 0 on the record just read.
    for (double version : {42.0, 43.0}) {
        Model r;
        const ReadLayout layout{true, version, false};
        ASSERT_TRUE(readGridLines(r, c, layout));
        ASSERT_TRUE(readFrames(r, c, layout));
        EXPECT_EQ(r.MangTrucX[0].Mau, version > 42 ? 5 : 8);
        EXPECT_EQ(r.MangThanh[0].TenNhomDam, "N1");
        EXPECT_EQ(r.MangThanh[0].TenDamMe, "D1");
        // The row stores CG here, yet an empty name is expected in both versions, while TenDamMe
        // keeps its stored D1.
        EXPECT_EQ(r.MangThanh[0].TenCotMe, "");
        EXPECT_DOUBLE_EQ(r.MangThanh[0].LechTKTB, -3);
        EXPECT_DOUBLE_EQ(r.MangThanh[0].CanMatDam, 0.1);
    }
}

TEST_F(OlderLayout, MissingRequiredTableStopsTheRead) {
    db::Connection& c = emptyDb("old.mdb");
    makeOlderTables(c, true);
    c.execute("DROP TABLE BangTietDienSanZRM");
    c.execute("DROP TABLE Joints");
    Model r;
    // The readers are called directly because readOlder expects success. Each has to return false
    // and leave one message about its own table.
    EXPECT_FALSE(readBangTietDienSanZRM(r, c, ReadLayout{true, 41, false}));
    EXPECT_FALSE(readJoints(r, c, ReadLayout{true, 41, false}));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng tiết diện sàn của công trình\rVui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu nút\rVui lòng kiểm tra lại"), 1);
    // Below version 41 slab sections are not looked for.
    m_rec.clear();
    EXPECT_TRUE(readBangTietDienSanZRM(r, c, ReadLayout{true, 40, false}));
    EXPECT_TRUE(m_rec.messages().empty());
}

} // namespace
} // namespace kp
