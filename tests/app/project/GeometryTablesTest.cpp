/*
 * Checks how a Model's axes, storeys, nodes, supports, members and slabs are stored in database
 * tables and rebuilt from them. The larger tests fill a Model with sampleModel(), pass it through
 * the writers in writeAll(), then query the rows with SQL or rebuild a second Model with readAll()
 * and compare. Other tests insert rows directly, or drop a table, to fix what the readers and
 * writers do with nulls, malformed text and absent tables. Order matters in both directions:
 * members are sorted by height before they are written, because the row position becomes their
 * name, and nodes are read before the supports that are attached to them. Messages raised on the
 * way are checked through m_rec.
 */
#include "app/project/GeometryTables.h"
#include "app/project/LoadTables.h"

#include "ProjectDbFixture.h"
#include "SampleRecords.h"
#include "shared/db/DbError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kp {
namespace {

using test::DbTest;
using test::nut;

// Sets just the ends, height, direction code and station count, and leaves the rest at its
// defaults. The height is taken from the caller, not worked out from the nodes, so it has to agree
// with them: the sample column from z 0 to z 3.5 passes 1.75.
TGraphLine thanh(int dau, int cuoi, double zm, std::uint8_t parallel, int soMC) {
    TGraphLine t;
    t.StartPoint = dau;
    t.StopPoint = cuoi;
    t.zm = zm;
    t.Parallel = parallel;
    t.SoMC = soMC;
    return t;
}

// A small frame: four column nodes at z 0 and 3.5, a beam, a column, a slab, supports and springs.
Model sampleModel() {
    Model m;
    // Three load cases, matching the three entries of TT_S in the sample slab. A test that removes
    // the cases empties TT_S as well.
    m.DsTruongHopTai.resize(3);
    // After the name, the values are coordinate, spacing, main-axis flag, visible flag, flag for
    // the label at the lower or left end, and colour. The three axes differ in their flags, so a
    // swapped pair of columns shows up in the checks.
    KTrucKT x1{1, false, "1", 0, 6, true, true, true, 3};
    KTrucKT x2{2, false, "2", 6, 0, false, true, false, 5};
    KTrucKT y1{1, false, "A", 0, 0, true, false, true, 7};
    m.MangTrucX = {x1, x2};
    m.MangTrucY = {y1};
    m.MangTang = {KTang{1, "BASE", 0, 0, true, true, ""}, KTang{2, "Tầng 1", 3.5, 3.5, true, false, "Mẫu A"}};

    T3DPoint a = nut(1, 0, 0, 0);
    a.DKB = "001000";                // restrained in Z only
    T3DPoint b = nut(2, 6, 0, 0);
    b.DKDH.fz = 1200;                // a vertical spring only
    T3DPoint c = nut(3, 0, 0, 3.5);
    c.DKB = "111111";
    c.DKDH = TTaiNut{10, 20, 30, 0, 0, 0}; // both
    // 40000 lies above 32767, the largest signed 16-bit integer, so the name survives only if
    // names are held in a wider type. The beam and the slab refer to this node too, which carries
    // the check into their tables.
    T3DPoint d = nut(40000, 6, 0, 3.5);
    d.NutAo = true;
    m.MangNut = {a, b, c, d};
    m.TenNutLonNhat = 40000;

    // The beam is listed before the column although it lies higher (3.5 against 1.75), so the sort
    // has to exchange them. Their names 11 and 12 are then replaced: the column becomes row 1 and
    // the beam row 2.
    TGraphLine dam = thanh(3, 40000, 3.5, 1, 0); // a beam with SoMC 0
    dam.Ten = 11;
    dam.TenTD = "D1-1";
    dam.TenDamMe = "D1";
    dam.TenNhomDam = "ND1";
    dam.TD = "D22x45";
    dam.beta = 15;
    dam.LechTKTB = -1;
    dam.CanMatDam = 0.05;
    dam.xm = 3.000004;
    dam.ym = 0;
    TGraphLine cot = thanh(1, 3, 1.75, 3, 1); // a column with SoMC 1, below the beam
    cot.Ten = 12;
    cot.TenCotMe = "C1";
    cot.TenNhomCot = "NC1";
    m.MangThanh = {dam, cot};

    TShell s;
    s.Ten = 9;
    s.DinhSan = {1, 2, 40000, 3};
    // The two halves tell the rounding rules apart: to even gives 12 and 14, while rounding halves
    // up would give 13 and 14.
    s.DinhOffSet = {KDiem{12.5, 0, 0}, KDiem{13.5, 6000, 0}};
    s.kieusan = 1;
    s.TamShell = KDiem{3000, 1750, 3.5};
    s.TD = "SAN10";
    s.TT_S = {TTaiSan{1.5}, TTaiSan{2}, TTaiSan{0}};
    TShell lost; // first corner names no node: not stored
    lost.Ten = 10;
    // Nodes 1 and 2 exist, but 77 does not, and a missing first corner is enough to drop the slab.
    // It stands between two good slabs so that the tests can see whether the one after it keeps
    // number 3 or moves up to 2.
    lost.DinhSan = {77, 1, 2};
    TShell after = s;
    after.Ten = 11;
    m.MangTam = {s, lost, after};
    return m;
}

// Takes the model by non-const reference because writing changes it: the members come out sorted
// and with higher station counts. The sort must run before writeFrames(), since rows are numbered
// in the order of MangThanh. The function returns void because ASSERT_TRUE needs that; a failed
// assertion leaves this helper only, and the calling test goes on.
void writeAll(Model& m, db::Connection& c) {
    ASSERT_TRUE(writeJoints(m, c));
    ASSERT_TRUE(writeDieuKienBien(m, c));
    sapXepThanhTheoZm(m);
    ASSERT_TRUE(writeFrames(m, c));
    ASSERT_TRUE(writeShellPro(m, c));
    ASSERT_TRUE(writeGridLines(m, c));
    ASSERT_TRUE(writeBangLoadCases(m, c));
}

// Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value, so the
// later reads still run after a failed one. readJoints() has to come before readDieuKienBien(),
// which fills in nodes already present in the model.
Model readAll(db::Connection& c, const ReadLayout& layout = {}) {
    Model r;
    EXPECT_TRUE(readBangLoadCases(r, c));
    EXPECT_TRUE(readGridLines(r, c, layout));
    EXPECT_TRUE(readFrames(r, c, layout));
    EXPECT_TRUE(readJoints(r, c, layout));
    EXPECT_TRUE(readShellPro(r, c, layout));
    EXPECT_TRUE(readDieuKienBien(r, c));
    return r;
}

class GeometryTables : public DbTest {};

TEST_F(GeometryTables, RoundTripInTheCurrentLayout) {
    db::Connection& c = templateDb();
    Model m = sampleModel();
    writeAll(m, c);
    // The 10 is the name of the slab whose first corner is unknown. It is reported, yet
    // writeShellPro() still returns true, as writeAll() asserts.
    EXPECT_TRUE(m_rec.contains("không được lưu: 10"));

    // The writer leaves the members in ascending zm with the raised station counts.
    ASSERT_EQ(m.MangThanh.size(), 2u);
    EXPECT_EQ(m.MangThanh[0].TenCotMe, "C1");
    // The column went in with 1 station and comes out with 2; the beam went in with 0 and comes
    // out with 3. The change is made in the caller's model, not just in the stored rows.
    EXPECT_EQ(m.MangThanh[0].SoMC, 2);
    EXPECT_EQ(m.MangThanh[1].SoMC, 3);

    Model r = readAll(c);
    ASSERT_EQ(r.MangTrucX.size(), 2u);
    EXPECT_EQ(r.MangTrucX[1].TenKT, "2");
    EXPECT_EQ(r.MangTrucX[1].ID, 2);
    EXPECT_FALSE(r.MangTrucX[1].TrucChinh);
    EXPECT_FALSE(r.MangTrucX[1].TraiDuoi);
    EXPECT_TRUE(r.MangTrucX[0].TraiDuoi);
    EXPECT_EQ(r.MangTrucX[1].Mau, 5);
    EXPECT_DOUBLE_EQ(r.MangTrucX[0].KhoangCach, 6);
    ASSERT_EQ(r.MangTrucY.size(), 1u);
    EXPECT_TRUE(r.MangTrucY[0].TraiDuoi);
    EXPECT_FALSE(r.MangTrucY[0].HienThi);
    ASSERT_EQ(r.MangTang.size(), 2u);
    EXPECT_EQ(r.MangTang[1].TenTang, "Tầng 1");
    EXPECT_EQ(r.MangTang[1].MBKCMau, "Mẫu A");
    EXPECT_DOUBLE_EQ(r.MangTang[1].ChieuCao, 3.5);
    EXPECT_FALSE(r.MangTang[1].TrucChinh);

    ASSERT_EQ(r.MangNut.size(), 4u);
    EXPECT_EQ(r.MangNut[3].Ten, 40000); // beyond 16 bits
    EXPECT_TRUE(r.MangNut[3].NutAo);
    EXPECT_EQ(r.TenNutLonNhat, 40000);
    EXPECT_EQ(r.MangNut[0].DKB, "001000");
    // A node with springs alone has no restraint row, so its code reads back as six free freedoms.
    EXPECT_EQ(r.MangNut[1].DKB, "000000");
    EXPECT_DOUBLE_EQ(r.MangNut[1].DKDH.fz, 1200);
    EXPECT_EQ(r.MangNut[2].DKB, "111111");
    // This node was stored as two rows, one for the restraint and one for the springs, and both
    // must end up in the same node.
    EXPECT_EQ(r.MangNut[2].DKDH, (TTaiNut{10, 20, 30, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(r.MangNut[2].z, 3.5);

    ASSERT_EQ(r.MangThanh.size(), 2u);
    const TGraphLine& cot = r.MangThanh[0];
    const TGraphLine& dam = r.MangThanh[1];
    // Members are named by their row after the sort, so the original names 11 and 12 do not come
    // back.
    EXPECT_EQ(cot.Ten, 1);
    EXPECT_EQ(dam.Ten, 2);
    EXPECT_EQ(cot.TD, "");
    EXPECT_EQ(cot.TenDamMe, "");
    EXPECT_EQ(cot.TenCotMe, "C1");
    EXPECT_EQ(cot.TenNhomCot, "NC1");
    EXPECT_EQ(cot.StartPoint, 1);
    EXPECT_EQ(cot.StopPoint, 3);
    EXPECT_EQ(cot.SoMC, 2);
    EXPECT_EQ(cot.Parallel, 3);
    EXPECT_EQ(dam.TD, "D22x45");
    EXPECT_EQ(dam.TenTD, "D1-1");
    EXPECT_EQ(dam.TenDamMe, "D1");
    EXPECT_EQ(dam.TenNhomDam, "ND1");
    EXPECT_EQ(dam.TenNhomCot, "");
    EXPECT_EQ(dam.StopPoint, 40000);
    EXPECT_DOUBLE_EQ(dam.beta, 15);
    EXPECT_DOUBLE_EQ(dam.LechTKTB, -1);
    EXPECT_DOUBLE_EQ(dam.CanMatDam, 0.05);
    EXPECT_DOUBLE_EQ(dam.xm, 3.0); // rounded to 5 decimals
    EXPECT_EQ(dam.SoMC, 3);

    ASSERT_EQ(r.MangTam.size(), 2u);
    const TShell& s = r.MangTam[0];
    EXPECT_EQ(s.Ten, 1);
    EXPECT_EQ(r.MangTam[1].Ten, 3); // its own position
    EXPECT_EQ(s.DinhSan, (std::vector<int>{1, 2, 40000, 3}));
    ASSERT_EQ(s.DinhOffSet.size(), 2u);
    EXPECT_DOUBLE_EQ(s.DinhOffSet[0].x, 12); // halves to even
    EXPECT_DOUBLE_EQ(s.DinhOffSet[1].x, 14);
    EXPECT_DOUBLE_EQ(s.DinhOffSet[1].y, 6000);
    EXPECT_EQ(s.TD, "SAN10");
    EXPECT_EQ(s.kieusan, 1);
    EXPECT_DOUBLE_EQ(s.TamShell.z, 3.5);
    EXPECT_EQ(s.TT_S, (std::vector<TTaiSan>{{1.5}, {2}, {0}}));
    EXPECT_EQ(s.Show, 'C');
}

TEST_F(GeometryTables, StoredRowsFollowTheTableConventions) {
    db::Connection& c = templateDb();
    Model m = sampleModel();
    writeAll(m, c);
    // Node 1 gives one row for its restraint, node 2 one for its spring, node 3 one of each, and
    // node 40000 none: four in all.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM DieuKienBien").toInt(), 4);
    EXPECT_EQ(c.scalar("SELECT LKCung FROM DieuKienBien WHERE JOINT = '1'").toString(), "001000");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM DieuKienBien WHERE JOINT = '2' AND Kieu = 0 AND Fz = 1200 AND Fx = 0")
                  .toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Frames WHERE ID = CAST(FRAME AS INTEGER)").toInt(), 2);
    // The column has no section, beam group or parent beam. Each of these empty texts is stored as
    // "CG", and readFrames() turns it back into an empty text, so the marker must stay the same on
    // both sides.
    EXPECT_EQ(c.scalar("SELECT SECTION || NhomDam || TenDamMe FROM Frames WHERE ID = 1").toString(), "CGCGCG");
    // The column has no TenTD, so the text starts with the separator. The length 3.5 runs from
    // node 1 at z 0 to node 3 at z 3.5.
    EXPECT_EQ(c.scalar("SELECT FRAMEBC FROM Frames WHERE ID = 1").toString(), "; Chiều dài L=3.5m");
    // The beam's section is not defined in this model: the description stops after the length.
    EXPECT_EQ(c.scalar("SELECT FRAMEBC FROM Frames WHERE ID = 2").toString(), "D1-1; Chiều dài L=6m");
    // Lists are kept in one text column with "@" between the values, in the order of the vector;
    // the corners and the offsets use the same form.
    EXPECT_EQ(c.scalar("SELECT TaiSan FROM ShellPro WHERE ID = 1").toString(), "1.5@2@0");
    EXPECT_EQ(c.scalar("SELECT DinhOffSetX FROM ShellPro WHERE ID = 1").toString(), "12@14");
    EXPECT_EQ(c.scalar("SELECT TenSan FROM ShellPro WHERE ID = 3").toString(), "ChuaCo");
}

// Every written column of the five tables, one stored row at a time; a count of 1 means the row holds
// exactly these values.
TEST_F(GeometryTables, EveryWrittenColumnHoldsItsValue) {
    db::Connection& c = templateDb();
    Model m = sampleModel();
    // The sample axes produce "Dưới", "Trên" and "Trái" in Vitri. This fourth axis is needed to
    // reach "Phải", the text for a Y axis whose TraiDuoi is false.
    KTrucKT y2{2, false, "B", 5, 0, false, true, false, 9}; // label bubble at the right end
    m.MangTrucY.push_back(y2);
    writeAll(m, c);
    // The argument is a table name and its condition in one text, as it follows FROM. A result of
    // 0 means that at least one column differs, and 2 or more that the row was stored twice.
    auto count = [&](const std::string& where) {
        return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
    };

    // Two X axes, two Y axes and two storeys share this table, told apart by GridDir.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GridLines").toInt(), 6);
    // Flags are stored as -1 for true and 0 for false, so a condition such as Visible=1 would
    // match no row.
    EXPECT_EQ(count("GridLines WHERE GridDir='X' AND Tentruc='1' AND LineColor=3 AND GridCoord=0 AND "
                    "Khoangcach=6 AND Kieutruc='Trục chính' AND Visible=-1 AND Vitri='Dưới'"), 1);
    EXPECT_EQ(count("GridLines WHERE GridDir='X' AND Tentruc='2' AND LineColor=5 AND GridCoord=6 AND "
                    "Khoangcach=0 AND Kieutruc='Trục phụ' AND Visible=-1 AND Vitri='Trên'"), 1);
    EXPECT_EQ(count("GridLines WHERE GridDir='Y' AND Tentruc='A' AND LineColor=7 AND GridCoord=0 AND "
                    "Kieutruc='Trục chính' AND Visible=0 AND Vitri='Trái'"), 1);
    EXPECT_EQ(count("GridLines WHERE GridDir='Y' AND Tentruc='B' AND LineColor=9 AND GridCoord=5 AND "
                    "Kieutruc='Trục phụ' AND Vitri='Phải'"), 1);
    // Storeys have no colour; Vitri holds the template plan.
    EXPECT_EQ(count("GridLines WHERE GridDir='Z' AND Tentruc='BASE' AND LineColor IS NULL AND GridCoord=0 AND "
                    "Khoangcach=0 AND Kieutruc='Trục chính' AND Visible=-1 AND Vitri=''"), 1);
    // A missing colour has to be tested with IS NULL, because in SQL a comparison with NULL by "="
    // is not true for any row.
    EXPECT_EQ(count("GridLines WHERE GridDir='Z' AND Tentruc='Tầng 1' AND LineColor IS NULL AND GridCoord=3.5 AND "
                    "Khoangcach=3.5 AND Kieutruc='Trục phụ' AND Visible=-1 AND Vitri='Mẫu A'"), 1);

    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Joints").toInt(), 4);
    EXPECT_EQ(count("Joints WHERE ID=1 AND JOINT='1' AND GLOBAL_X=0 AND GLOBAL_Y=0 AND GLOBAL_Z=0 AND NutAo=0"), 1);
    // ID is the position in MangNut and JOINT the node's name as text, so the fourth node has ID 4
    // and name 40000. Supports, members and slabs refer to the name, not to the ID.
    EXPECT_EQ(count("Joints WHERE ID=4 AND JOINT='40000' AND GLOBAL_X=6 AND GLOBAL_Y=0 AND GLOBAL_Z=3.5 AND "
                    "NutAo=-1"), 1);

    // Node 3 has a restraint and springs: two rows; node 40000 is free: none.
    EXPECT_EQ(count("DieuKienBien WHERE JOINT='3' AND Kieu=1 AND LKCung='111111'"), 1);
    EXPECT_EQ(count("DieuKienBien WHERE JOINT='3' AND Kieu=0 AND Fx=10 AND Fy=20 AND Fz=30 AND Mx=0 AND My=0 AND "
                    "Mz=0"), 1);
    EXPECT_EQ(count("DieuKienBien WHERE JOINT='2' AND Kieu=0 AND Fx=0 AND Fy=0 AND Fz=1200 AND Mx=0 AND My=0 AND "
                    "Mz=0"), 1);
    EXPECT_EQ(count("DieuKienBien WHERE JOINT='40000'"), 0);

    EXPECT_EQ(count("Frames WHERE ID=1 AND FRAME='1' AND Tenpt='' AND NhomDam='CG' AND NhomCot='NC1' AND "
                    "TenDamMe='CG' AND TenCotMe='C1' AND JOINT_I='1' AND JOINT_J='3' AND zm=1.75 AND ANPHA=0 AND "
                    "PARALLEL=3 AND SoMCBaoCao=2 AND SECTION='CG' AND LENGTH=3.5 AND LechTKTB=0 AND CanMatDam=0"),
              1);
    // The sample sets no length; 6 is the distance between node 3 at x 0 and node 40000 at x 6,
    // both at z 3.5. The value 3.000004 of xm is stored as 3, being rounded to five decimals.
    EXPECT_EQ(count("Frames WHERE ID=2 AND FRAME='2' AND Tenpt='D1-1' AND NhomDam='ND1' AND NhomCot='CG' AND "
                    "TenDamMe='D1' AND TenCotMe='CG' AND JOINT_I='3' AND JOINT_J='40000' AND xm=3 AND ym=0 AND "
                    "zm=3.5 AND ANPHA=15 AND PARALLEL=1 AND SoMCBaoCao=3 AND SECTION='D22x45' AND LENGTH=6 AND "
                    "LechTKTB=-1 AND CanMatDam=0.05"),
              1);

    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM ShellPro").toInt(), 2);
    EXPECT_EQ(count("ShellPro WHERE ID=1 AND Ten=1 AND TenSan='ChuaCo' AND DinhSan='1@2@40000@3' AND "
                    "DinhOffSetX='12@14' AND DinhOffSetY='0@6000' AND KieuSan=1 AND TamShellX=3000 AND "
                    "TamShellY=1750 AND TamShellZ=3.5 AND TietDien='SAN10' AND TaiSan='1.5@2@0'"),
              1);
    // The second slab was dropped, and the third keeps its place in MangTam as its number, leaving
    // a gap at 2.
    EXPECT_EQ(count("ShellPro WHERE ID=3 AND Ten=3 AND DinhSan='1@2@40000@3'"), 1);
}

// The description follows a chain of names: the member's TD finds the section, and the section's
// Kieuthietke finds the design type. The section gives the material; the design type gives the bar
// grades, the cover of 4 as "a=4cm", and the stirrups as "Ø6,AI". The section is found whatever
// its letter case, but the text keeps the member's own spelling, D22x45.
TEST_F(GeometryTables, MemberDescriptionNamesSectionMaterialAndDesignType) {
    db::Connection& c = templateDb();
    Model m = sampleModel();
    TTietDien td;
    td.TenTietDien = "D22X45"; // the member names it in another letter case
    td.LoaiVatLieu = "BTB20";
    td.Kieuthietke = "DAM1";
    m.DsTietDien = {td};
    TKieuThietKe k;
    k.TenTK = "DAM1";
    k.NThepdoc = "AII";
    k.NThepdai = "AI";
    k.Kcdentam = 4;
    k.DKthepdai = 6;
    m.DsKieuThietKe = {k};
    writeAll(m, c);
    EXPECT_EQ(c.scalar("SELECT FRAMEBC FROM Frames WHERE ID = 2").toString(),
              "D1-1- T.Diện=D22x45; Chiều dài L=6m; BT=BTB20; T.dọc=AII; a=4cm; T.đai=Ø6,AI");
}

// The design run counts the members left "Chưa gán"; a member whose section has a design type carries it.
TEST_F(GeometryTables, MembersCarryTheDesignTypeOfTheirSection) {
    db::Connection& c = templateDb();
    Model m = sampleModel();
    TTietDien td;
    td.TenTietDien = "D22x45";
    td.Kieuthietke = "dam1"; // names the design type in another letter case
    m.DsTietDien = {td};
    TKieuThietKe k;
    // The stored row must carry this spelling, not the "dam1" by which the section refers to it.
    k.TenTK = "DAM1";
    k.KieuTK = "DAM";
    m.DsKieuThietKe = {k};
    writeAll(m, c);
    // After sorting by height the column (no section) is row 1 and the beam row 2.
    EXPECT_EQ(c.scalar("SELECT TENTK FROM Frames WHERE ID = 2").toString(), "DAM1");
    EXPECT_EQ(c.scalar("SELECT KIEUTK FROM Frames WHERE ID = 2").toString(), "DAM");
    EXPECT_EQ(c.scalar("SELECT TENTK FROM Frames WHERE ID = 1").toString(), "Chưa gán");
    // A section whose design type does not exist leaves its members unassigned.
    m.DsKieuThietKe.clear();
    // The second write must replace the rows of the first. If it added to them, the column's
    // earlier unassigned row would bring the count below to 3 instead of 2.
    writeAll(m, c);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Frames WHERE TENTK = 'Chưa gán'").toInt(), 2);
}

// With no load cases, TaiSan has to be an empty text, and that text has to read back as an empty
// vector, not as a single load of zero.
TEST_F(GeometryTables, ProjectWithoutLoadCasesKeepsEmptySlabLoads) {
    db::Connection& c = templateDb();
    Model m = sampleModel();
    m.DsTruongHopTai.clear();
    for (TShell& s : m.MangTam) {
        s.TT_S.clear();
    }
    writeAll(m, c);
    EXPECT_EQ(c.scalar("SELECT TaiSan FROM ShellPro WHERE ID = 1").toString(), "");
    Model r = readAll(c);
    EXPECT_TRUE(r.MangTam[0].TT_S.empty());
}

TEST_F(GeometryTables, AxisCoordinateIsRoundedAndNullStoreyKindIsNotMain) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO GridLines (GridDir,Tentruc,LineColor,GridCoord,Visible) VALUES ('x','1',2,3.0004,-1)");
    // This row leaves LineColor, Kieutruc and Vitri null. For a storey none of them stops the
    // read: a null Kieutruc gives a storey that is not main, and a null Vitri an empty template
    // name.
    c.execute("INSERT INTO GridLines (GridDir,Tentruc,GridCoord,Visible) VALUES ('Z','T',0,-1)");
    Model r;
    ASSERT_TRUE(readGridLines(r, c, {}));
    ASSERT_EQ(r.MangTrucX.size(), 1u); // GridDir matches ignoring letter case
    EXPECT_DOUBLE_EQ(r.MangTrucX[0].ToaDo, 3.0);
    ASSERT_EQ(r.MangTang.size(), 1u);
    EXPECT_FALSE(r.MangTang[0].TrucChinh);
    EXPECT_EQ(r.MangTang[0].MBKCMau, "");
}

// An axis without colour ends a read of the current layout; the older layout gives it colour 8.
TEST_F(GeometryTables, AxisWithoutColourEndsTheCurrentReadAndIsColourEightInTheOlder) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO GridLines (GridDir,Tentruc,GridCoord,Visible) VALUES ('Y','A',0,-1)");
    Model r;
    EXPECT_THROW(readGridLines(r, c, {}), db::DbError);
    EXPECT_TRUE(m_rec.contains("LineColor"));
    // The same model is used again after the failed read, and it must end with one Y axis, not
    // two.
    ASSERT_TRUE(readGridLines(r, c, ReadLayout{true, 43, false}));
    ASSERT_EQ(r.MangTrucY.size(), 1u);
    EXPECT_EQ(r.MangTrucY[0].Mau, 8);
}

TEST_F(GeometryTables, RestraintRowNamingNoNodeIsSkipped) {
    db::Connection& c = templateDb();
    Model m;
    m.MangNut = {nut(1, 0, 0, 0), nut(2, 1, 0, 0)};
    ASSERT_TRUE(writeJoints(m, c));
    // No node is called 99. The read still succeeds, and the code must not land on another node,
    // which is why node 1 is expected to stay at "000000".
    c.execute("INSERT INTO DieuKienBien (JOINT,Kieu,LKCung) VALUES ('99',1,'111111')");
    c.execute("INSERT INTO DieuKienBien (JOINT,Kieu,LKCung) VALUES ('2',1,'11')");
    Model r;
    ASSERT_TRUE(readJoints(r, c, {}));
    ASSERT_TRUE(readDieuKienBien(r, c));
    EXPECT_EQ(r.MangNut[0].DKB, "000000");
    EXPECT_EQ(r.MangNut[1].DKB, "110000"); // a short code is completed with free freedoms
}

// Node coordinates read back exactly as saved: far from the origin on a turned grid (where single precision
// would move a node by some 3e-5 m), typed to the millimetre there, and sums no decimal gives exactly.
TEST_F(GeometryTables, NodeCoordinatesReadBackAsSaved) {
    db::Connection& c = templateDb();
    const double goc = 17 * 3.14159265358979323846 / 180;
    Model m;
    // Node 1 is the point (5, 4) of a grid turned by 17 degrees about (512.3, -287.9). Between 512
    // and 1024 single-precision numbers lie about 6.1e-5 apart, so storing x that way could shift
    // it by up to 3.05e-5.
    m.MangNut = {nut(1, 512.3 + 5 * std::cos(goc) - 4 * std::sin(goc), -287.9 + 5 * std::sin(goc) + 4 * std::cos(goc), 3.6),
                 nut(2, 512.345, -287.912, 16.8), nut(3, 0.1 + 0.2, 1.0 / 3, 3.3 * 3 + 3.6),
                 nut(4, -98765.432, 12345.678, 0.001)};
    ASSERT_TRUE(writeJoints(m, c));
    Model r;
    ASSERT_TRUE(readJoints(r, c, {}));
    ASSERT_EQ(r.MangNut.size(), m.MangNut.size());
    for (size_t i = 0; i < m.MangNut.size(); ++i) {
        // EXPECT_EQ asks for the very same double. EXPECT_DOUBLE_EQ would accept a difference of a
        // few last digits and so miss a value such as 0.1 + 0.2 coming back as 0.3.
        EXPECT_EQ(r.MangNut[i].x, m.MangNut[i].x) << "node " << m.MangNut[i].Ten;
        EXPECT_EQ(r.MangNut[i].y, m.MangNut[i].y) << "node " << m.MangNut[i].Ten;
        EXPECT_EQ(r.MangNut[i].z, m.MangNut[i].z) << "node " << m.MangNut[i].Ten;
    }
}

TEST_F(GeometryTables, MemberNamingAMissingNodeIsStoredWithoutLength) {
    db::Connection& c = templateDb();
    Model m;
    m.MangNut = {nut(1, 0, 0, 0)};
    // Node 8 is not in the model, so there is no distance to measure. Unlike a slab with an
    // unknown first corner, the member is still stored, with length 0 in both the column and the
    // description.
    m.MangThanh = {thanh(1, 8, 0, 1, 3)};
    m.MangThanh[0].TenTD = "D";
    ASSERT_TRUE(writeFrames(m, c));
    EXPECT_EQ(c.scalar("SELECT FRAMEBC FROM Frames").toString(), "D; Chiều dài L=0m");
    EXPECT_EQ(c.scalar("SELECT LENGTH FROM Frames").toDouble(), 0);
}

// The description gives the length in metres, as the reports print their stations, and says so: a 3.6 m
// column is "L=3.6m" in a metre, a centimetre and a millimetre project; the form of the version before
// ("L=3600mm") is kept for comparing stored results.
TEST_F(GeometryTables, MemberDescriptionGivesTheLengthInMetresInEveryUnit) {
    // The length in metres is L * mmPerUnit / 1000: 360 * 10 / 1000 = 3.6 for centimetres, and
    // 4200.5 / 1000 = 4.2005 for millimetres, where the decimals must not be cut short.
    const struct {
        double mmPerUnit;
        double L; // in the unit
        const char* text;
    } cases[] = {{1000, 3.6, "C; Chiều dài L=3.6m"},
                 {10, 360, "C; Chiều dài L=3.6m"},
                 {1, 3600, "C; Chiều dài L=3.6m"},
                 {1, 4200.5, "C; Chiều dài L=4.2005m"}};
    // Runs parallel to cases[], entry by entry; a case added there needs its text here at the same
    // place.
    const char* before[] = {"C; Chiều dài L=3.6m", "C; Chiều dài L=360cm", "C; Chiều dài L=3600mm",
                            "C; Chiều dài L=4200.5mm"};
    db::Connection& c = templateDb();
    for (const auto& k : cases) {
        Model m;
        m.MangNut = {nut(1, 0, 0, 0), nut(2, 0, 0, k.L)};
        m.MangThanh = {thanh(1, 2, k.L / 2, 3, 2)};
        m.MangThanh[0].TenTD = "C";
        // The query below has no WHERE, so it depends on writeFrames() replacing the row of the
        // previous pass. Tests that leave out the last argument get lengths in metres, as with
        // 1000 here.
        ASSERT_TRUE(writeFrames(m, c, k.mmPerUnit));
        EXPECT_EQ(c.scalar("SELECT FRAMEBC FROM Frames").toString(), k.text);
        EXPECT_EQ(moTaThanh(m, m.MangThanh[0], k.L, k.mmPerUnit), k.text);
        // The index is the distance of k from the start of the array, which works only while the
        // loop takes its elements by reference.
        EXPECT_EQ(moTaThanhTheoDonViDuAn(m, m.MangThanh[0], k.L, k.mmPerUnit), before[&k - cases]);
    }
}

// One malformed row: setup is the SQL that inserts it, and column is the text that the message
// must contain. The name becomes part of the test's name, so it must be unique and consist of
// letters, digits and underscores.
struct BadValueCase {
    const char* name;
    const char* setup;
    const char* column;
};

// Adds the parameter through WithParamInterface rather than TestWithParam, which would bring in a
// second testing::Test base beside the one DbTest already has.
class BadStoredValue : public DbTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadStoredValue, EndsTheReadWithAClearMessage) {
    db::Connection& c = templateDb();
    // Node 1 and one load case are valid, so the two reads before the checked block succeed and
    // the row from setup is the only thing that can end the read.
    c.execute("INSERT INTO Joints (ID,JOINT,GLOBAL_X,GLOBAL_Y,GLOBAL_Z) VALUES (1,'1',0,0,0)");
    c.execute("INSERT INTO BangLoadCases (TenTHTai) VALUES ('TT')");
    c.execute(GetParam().setup);
    Model r;
    ASSERT_TRUE(readBangLoadCases(r, c));
    ASSERT_TRUE(readJoints(r, c, {}));
    // A case spoils either a member or a slab, and one block serves both: for a slab case Frames
    // has no rows, so the read goes on to readShellPro(). The check on the column name afterwards
    // shows that the intended value caused the exception.
    EXPECT_THROW(
        {
            readFrames(r, c, {});
            readShellPro(r, c, {});
        },
        db::DbError);
    EXPECT_TRUE(m_rec.contains(GetParam().column)) << m_rec.messages().back().text;
}

// The values are close to valid ones, to show that text is not read in part: "2x" begins with a
// digit, "1.5" is a number but not a whole one, and "1,5" uses a comma where the writer puts a
// point. In the last case two X offsets face a single Y offset, and the shorter column is the one
// named.
INSTANTIATE_TEST_SUITE_P(Cases, BadStoredValue,
    ::testing::Values(
        BadValueCase{"MemberEndNotANumber", "INSERT INTO Frames (ID,FRAME,JOINT_I,JOINT_J) VALUES (1,'1','abc','1')",
                     "JOINT_I"},
        BadValueCase{"MemberEndJNotANumber",
                     "INSERT INTO Frames (ID,FRAME,JOINT_I,JOINT_J) VALUES (1,'1','1','2x')", "JOINT_J"},
        BadValueCase{"SlabOffsetNotANumber",
                     "INSERT INTO ShellPro (ID,Ten,DinhSan,DinhOffSetX,DinhOffSetY) VALUES (1,1,'1','1@z','1@2')",
                     "DinhOffSetX"},
        BadValueCase{"MemberNameFraction", "INSERT INTO Frames (ID,FRAME,JOINT_I,JOINT_J) VALUES (1,'1.5','1','1')",
                     "FRAME"},
        BadValueCase{"SlabCornerNotANumber", "INSERT INTO ShellPro (ID,Ten,DinhSan) VALUES (1,1,'1@x')", "DinhSan"},
        BadValueCase{"SlabLoadTextMalformed", "INSERT INTO ShellPro (ID,Ten,DinhSan,TaiSan) VALUES (1,1,'1','1,5')",
                     "TaiSan"},
        BadValueCase{"OffsetYShorter",
                     "INSERT INTO ShellPro (ID,Ten,DinhSan,DinhOffSetX,DinhOffSetY) VALUES (1,1,'1','1@2','1')",
                     "DinhOffSetY"}),
    [](const auto& info) { return std::string(info.param.name); });

// One dropped table together with the single read or write that needs it, the value that step must
// return and the message it must raise.
struct MissingTableCase {
    const char* name;
    const char* table;
    // A plain function pointer, so the lambdas in the list may not capture anything. They are
    // needed because some of the functions take a third parameter, and a pointer cannot carry a
    // default argument.
    bool (*step)(Model&, db::Connection&);
    bool result;
    const char* message; // empty: none
};

class MissingGeometryTable : public DbTest, public ::testing::WithParamInterface<MissingTableCase> {};

TEST_P(MissingGeometryTable, StopsOrSkipsAsSpecified) {
    db::Connection& c = templateDb();
    c.execute(std::string("DROP TABLE ") + GetParam().table);
    Model m = sampleModel();
    // The model starts out full, so the writers have rows to store, and a read that should leave
    // nothing behind can be seen to clear what was there.
    EXPECT_EQ(GetParam().step(m, c), GetParam().result);
    if (*GetParam().message) {
        EXPECT_EQ(m_rec.count(GetParam().message), 1);
    } else {
        EXPECT_TRUE(m_rec.messages().empty());
    }
}

// A missing ShellPro is accepted on reading: the step returns true, raises no message and leaves
// MangTam without the sample slabs. Writing to the same missing table fails like the others. The
// messages for writing also advise reinstalling the program, which those for reading do not, so
// the two sets are not interchangeable.
INSTANTIATE_TEST_SUITE_P(Cases, MissingGeometryTable,
    ::testing::Values(
        MissingTableCase{"ReadGridLines", "GridLines",
                         [](Model& m, db::Connection& c) { return readGridLines(m, c, {}); }, false,
                         "Không tồn tại bảng GridLines\rVui lòng kiểm tra lại"},
        MissingTableCase{"ReadJoints", "Joints", [](Model& m, db::Connection& c) { return readJoints(m, c, {}); },
                         false, "Không tồn tại bảng số liệu nút\rVui lòng kiểm tra lại"},
        MissingTableCase{"ReadFrames", "Frames", [](Model& m, db::Connection& c) { return readFrames(m, c, {}); },
                         false, "Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra lại"},
        MissingTableCase{"ReadShellPro", "ShellPro",
                         [](Model& m, db::Connection& c) { return readShellPro(m, c, {}) && m.MangTam.empty(); },
                         true, ""},
        MissingTableCase{"ReadDieuKienBien", "DieuKienBien",
                         [](Model& m, db::Connection& c) { return readDieuKienBien(m, c); }, false,
                         "Không tồn tại bảng số liệu nút\rVui lòng kiểm tra lại"},
        MissingTableCase{"WriteJoints", "Joints", [](Model& m, db::Connection& c) { return writeJoints(m, c); }, false,
                         "Không tồn tại bảng số liệu nút\rVui lòng kiểm tra hoặc cài lại chương trình"},
        MissingTableCase{"WriteDieuKienBien", "DieuKienBien",
                         [](Model& m, db::Connection& c) { return writeDieuKienBien(m, c); }, false,
                         "Không tồn tại bảng điều kiện biên của nút\rVui lòng kiểm tra hoặc cài lại chương trình"},
        MissingTableCase{"WriteFrames", "Frames", [](Model& m, db::Connection& c) { return writeFrames(m, c); },
                         false, "Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra hoặc cài lại chương trình"},
        MissingTableCase{"WriteShellPro", "ShellPro", [](Model& m, db::Connection& c) { return writeShellPro(m, c); },
                         false, "Không tồn tại bảng số liệu tấm\rVui lòng kiểm tra hoặc cài lại chương trình"},
        MissingTableCase{"WriteGridLines", "GridLines",
                         [](Model& m, db::Connection& c) { return writeGridLines(m, c); }, false,
                         "Không tồn tại bảng GridLines\rVui lòng kiểm tra hoặc cài lại chương trình"}),
    [](const auto& info) { return std::string(info.param.name); });

// Members of equal height do not keep their order here: the two at 3.0, named 1 and 3, end as 3
// and 1. A stable sort would give 2, 4, 1, 3, and since the position becomes the member's name and
// row, replacing the algorithm would renumber members in the stored tables.
TEST(SapXepThanhTheoZm, ExchangeSortGivesTheStoredOrder) {
    Model m;
    for (double zm : {3.0, 1.0, 3.0, 2.0}) {
        TGraphLine t;
        t.zm = zm;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        m.MangThanh.push_back(t);
    }
    sapXepThanhTheoZm(m);
    // i=0: swap with 2nd (1.0) -> 1,3a,3b,2 ; i=1: 3a>3b no, 3a>2 swap -> 1,2,3b,3a ; i=2: 3b vs 3a no.
    std::vector<int> names;
    for (const TGraphLine& t : m.MangThanh) {
        names.push_back(t.Ten);
    }
    EXPECT_EQ(names, (std::vector<int>{2, 4, 3, 1}));
}

} // namespace
} // namespace kp
