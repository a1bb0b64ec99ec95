/*
 * Writes materials, member sections, slab sections and design types from a model to a project
 * database, reads them back and checks which values change on the way. One sample model feeds both
 * the round trip and a check of the stored columns in SQL, so matching mistakes in a writer and
 * its reader cannot cancel out. Further tests run the same routines with the tables missing and
 * with an older table layout. The last tests bring tie-beam sections in from a system database and
 * rename those whose names clash with ordinary sections.
 */
#include "app/project/DefinitionTables.h"

#include "ProjectDbFixture.h"
#include "SampleRecords.h"
#include "app/project/TableText.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

using test::DbTest;

// Several fields hold values that the tables must drop or change, so that a writer storing too
// much is caught: the old material name, the steps of an ordinary section, the connection type and
// coefficient of a beam. A new field that is stored only for some records should be set here on
// the others too.
Model definitions() {
    Model m;
    TVatLieu v = test::beTongBTB20(2700000, 1.1, 0.85);
    v.TenVatLieuCu = "cũ";
    m.DsVatLieu = {v};

    TTietDien d;
    d.TenTietDien = "D22x45";
    d.LoaiTietDien = 0;
    d.LoaiVatLieu = "BTB20";
    d.Kieuthietke = "DAM1";
    d.Chieurong = 0.22;
    d.Chieucao = 0.45;
    d.SoBac = 2; // not stored for a member section
    // A copy of the ordinary section, turned into a tie beam. SoBac is 2 in both, yet it must be
    // kept here and lost in d, so the tie-beam flag alone decides whether steps are stored.
    TTietDien g = d;
    g.TenTietDien = "GM30x60";
    g.GiangMong = true;
    g.SoBac = 2;
    g.Hbac = "0.1@0.2";
    g.BBac = "0.3@0.4";
    g.LechTKTb1 = 0.15;
    m.DsTietDien = {d, g};

    TTietDienSan s;
    s.TenTietDien = "SAN12";
    s.LoaiVL = "BTB20";
    s.KieuTK = "SAN";
    s.ChieuDay = 0.12;
    s.DoLechSan = -0.05;
    m.DsTietDienSan = {s};

    TKieuThietKe dam = test::damDAM1("AII", "AI");
    dam.KieuLK = "N-N"; // beams do not store it
    dam.Heso = 0.7;
    TKieuThietKe cot = dam;
    cot.TenTK = "COT1";
    // Mixed case on purpose of the check: the table must hold, and the reader return, COT in
    // capitals.
    cot.KieuTK = "Cot";
    cot.HSDKLV = 0.9;
    cot.KieuLK = "K-K";
    cot.Heso = 0.5;
    TKieuThietKe trong = cot;
    trong.TenTK = "X";
    // An empty kind counts as a column type and is stored as COT.
    trong.KieuTK = "";
    m.DsKieuThietKe = {dam, cot, trong};
    return m;
}

class DefinitionTables : public DbTest {};

// The four tables are written first and then read into an empty model, so each value checked has
// passed through the database and none is left over from the input.
TEST_F(DefinitionTables, RoundTripInTheCurrentLayout) {
    db::Connection& c = templateDb();
    const Model m = definitions();
    ASSERT_TRUE(writeVatLieuZRM(m, c));
    ASSERT_TRUE(writeBangTietDienZRM(m, c));
    ASSERT_TRUE(writeBangTietDienSanZRM(m, c));
    ASSERT_TRUE(writeBangSLTK(m, c));

    Model r;
    ASSERT_TRUE(readVatLieuZRM(r, c));
    ASSERT_TRUE(readBangTietDienZRM(r, c, {}));
    ASSERT_TRUE(readBangTietDienSanZRM(r, c, {}));
    ASSERT_TRUE(readBangSLTK(r, c));

    ASSERT_EQ(r.DsVatLieu.size(), 1u);
    const TVatLieu& v = r.DsVatLieu[0];
    EXPECT_EQ(v.TenVatLieu, "BTB20");
    EXPECT_EQ(v.LoaiVatLieu, "Bê tông");
    // The old name given in the model is not carried through. Slab sections also come back with an
    // empty one, whereas a member section gets its own name as TenTietDienCu.
    EXPECT_EQ(v.TenVatLieuCu, "");
    EXPECT_DOUBLE_EQ(v.E, 2700000);
    EXPECT_DOUBLE_EQ(v.HSGianno, 1e-5);
    // The column narrows 1.1 to the nearest single-precision value, about 1.10000002, and the
    // reader has to leave it so; rounding it back to 1.1 would fail here.
    EXPECT_EQ(v.Rn, static_cast<double>(1.1f)); // single-precision column
    EXPECT_NE(v.Rn, 1.1);
    EXPECT_EQ(v.Anpha, 0.85); // as typed, not its single-precision neighbour
    // A value an earlier version stored at single precision reads as the decimal typed for it.
    c.execute("UPDATE VatLieuZRM SET Anpha = ?", {static_cast<double>(0.85f)});
    // The table now holds about 0.85000002, and the reader must turn it into exactly 0.85. Anpha
    // is thus treated unlike Rn, which keeps its single-precision value.
    Model older;
    ASSERT_TRUE(readVatLieuZRM(older, c));
    EXPECT_EQ(older.DsVatLieu.at(0).Anpha, 0.85);

    ASSERT_EQ(r.DsTietDien.size(), 2u);
    EXPECT_FALSE(r.DsTietDien[0].GiangMong);
    // The 2 in the model was not written, and the NULL left in the table reads as 0.
    EXPECT_EQ(r.DsTietDien[0].SoBac, 0);
    EXPECT_EQ(r.DsTietDien[0].TenTietDienCu, "D22x45");
    EXPECT_DOUBLE_EQ(r.DsTietDien[0].Chieucao, 0.45);
    const TTietDien& g = r.DsTietDien[1];
    EXPECT_TRUE(g.GiangMong);
    EXPECT_EQ(g.SoBac, 2);
    EXPECT_EQ(g.Hbac, "0.1@0.2");
    EXPECT_EQ(g.BBac, "0.3@0.4");
    EXPECT_DOUBLE_EQ(g.LechTKTb1, 0.15);
    EXPECT_EQ(g.Kieuthietke, "DAM1");

    ASSERT_EQ(r.DsTietDienSan.size(), 1u);
    EXPECT_EQ(r.DsTietDienSan[0].KieuTK, "SAN");
    EXPECT_DOUBLE_EQ(r.DsTietDienSan[0].DoLechSan, -0.05);
    EXPECT_EQ(r.DsTietDienSan[0].TenTietDienCu, "");

    ASSERT_EQ(r.DsKieuThietKe.size(), 3u);
    EXPECT_EQ(r.DsKieuThietKe[0].KieuTK, "DAM");
    EXPECT_EQ(r.DsKieuThietKe[0].KieuLK, "");
    EXPECT_EQ(r.DsKieuThietKe[0].Heso, 0);
    EXPECT_EQ(r.DsKieuThietKe[0].Sonhanh, 2);
    EXPECT_DOUBLE_EQ(r.DsKieuThietKe[0].Kcdentam, 4);
    EXPECT_DOUBLE_EQ(r.DsKieuThietKe[0].CdayBV, 2.5);
    EXPECT_DOUBLE_EQ(r.DsKieuThietKe[0].DKmax, 28);
    EXPECT_EQ(r.DsKieuThietKe[1].KieuTK, "COT");
    EXPECT_EQ(r.DsKieuThietKe[1].KieuLK, "K-K");
    EXPECT_DOUBLE_EQ(r.DsKieuThietKe[1].Heso, 0.5);
    EXPECT_EQ(r.DsKieuThietKe[2].KieuTK, "COT");
}

// Every written column of the four tables; a count of 1 means the row holds exactly these values.
TEST_F(DefinitionTables, EveryWrittenColumnHoldsItsValue) {
    db::Connection& c = templateDb();
    const Model m = definitions();
    ASSERT_TRUE(writeVatLieuZRM(m, c));
    ASSERT_TRUE(writeBangTietDienZRM(m, c));
    ASSERT_TRUE(writeBangTietDienSanZRM(m, c));
    ASSERT_TRUE(writeBangSLTK(m, c));
    // The argument starts with the table name and goes on with the condition. Comparing in SQL
    // bypasses the readers, so a wrongly stored value cannot be hidden by a conversion on reading,
    // and a count of exactly 1 also rules out a row written twice.
    auto count = [&](const std::string& where) {
        return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
    };
    EXPECT_EQ(count("VatLieuZRM WHERE Tenvatlieu='BTB20' AND Kieuthietke=0 AND Loaivatlieu='Bê tông' AND E=2700000 "
                    "AND HSPoatXong=0.2 AND KLRieng=0.25 AND TLRieng=2.5 AND HSGianno=1e-5 AND Rk=90"), 1);
    // Steps are stored for tie-beam sections only.
    EXPECT_EQ(count("BangTietDienZRM WHERE TenTietDien='D22x45' AND GiangMong=0 AND LoaiTietDien=0 AND "
                    "LoaiVatLieu='BTB20' AND KieuThietKe='DAM1' AND Chieurong=0.22 AND Chieucao=0.45 AND "
                    "SoBac IS NULL AND Hbac IS NULL AND BBac IS NULL"), 1);
    // True is stored as -1, so a query for GiangMong=1 would find no row.
    EXPECT_EQ(count("BangTietDienZRM WHERE TenTietDien='GM30x60' AND GiangMong=-1 AND SoBac=2 AND Hbac='0.1@0.2' AND "
                    "BBac='0.3@0.4'"), 1);
    EXPECT_EQ(count("BangTietDienSanZRM WHERE TenTietDien='SAN12' AND LoaiVatLieu='BTB20' AND KieuThietKe='SAN' AND "
                    "ChieuDay=0.12 AND Dolechsan=-0.05"), 1);
    // The connection type and its coefficient are written for column types only.
    EXPECT_EQ(count("BangSLTK WHERE Tentk='DAM1' AND Kieutk='DAM' AND HSDKLV=1 AND Muymin=0.05 AND Tdoc='AII' AND "
                    "Tdai='AI' AND Phimin=16 AND Phimax=28 AND dktd=6 AND Sntd=2 AND BV=2.5 AND KCTT=4 AND "
                    "KieuLK IS NULL AND Giatri=0"), 1);
    // The counterpart of the beam row above, which has NULL and 0 although its model record holds
    // N-N and 0.7.
    EXPECT_EQ(count("BangSLTK WHERE Tentk='COT1' AND Kieutk='COT' AND HSDKLV=0.9 AND KieuLK='K-K' AND Giatri=0.5"), 1);
    EXPECT_EQ(count("BangSLTK WHERE Tentk='X' AND Kieutk='COT'"), 1);
}

TEST_F(DefinitionTables, NamesWithQuotesAreStoredAsTheyAre) {
    db::Connection& c = templateDb();
    Model m = definitions();
    // Holds a double quote, a single quote and a whole SQL statement. It comes back unchanged only
    // if the value is kept apart from the SQL text; pasted between quotes it would end the string
    // early.
    m.DsVatLieu[0].TenVatLieu = "B\"20'; DROP TABLE Frames; --";
    ASSERT_TRUE(writeVatLieuZRM(m, c));
    Model r;
    ASSERT_TRUE(readVatLieuZRM(r, c));
    EXPECT_EQ(r.DsVatLieu[0].TenVatLieu, m.DsVatLieu[0].TenVatLieu);
}

// With its table gone, each of the four readers and four writers must return false and report it.
// The eight expected texts all differ, so a count of 1 for each means that no message is shown
// twice. The \r inside a text is part of the match.
TEST_F(DefinitionTables, MissingTablesStopWithTheirMessages) {
    db::Connection& c = templateDb();
    for (const char* t : {"VatLieuZRM", "BangTietDienZRM", "BangTietDienSanZRM", "BangSLTK"}) {
        c.execute(std::string("DROP TABLE ") + t);
    }
    Model m = definitions();
    EXPECT_FALSE(readVatLieuZRM(m, c));
    // The list held one material before the call, so the reader clears it even when there is no
    // table to read from.
    EXPECT_TRUE(m.DsVatLieu.empty());
    EXPECT_FALSE(readBangTietDienZRM(m, c, {}));
    EXPECT_FALSE(readBangTietDienSanZRM(m, c, {}));
    EXPECT_FALSE(readBangSLTK(m, c));
    EXPECT_FALSE(writeBangSLTK(m, c));
    EXPECT_FALSE(writeVatLieuZRM(m, c));
    EXPECT_FALSE(writeBangTietDienZRM(m, c));
    EXPECT_FALSE(writeBangTietDienSanZRM(m, c));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu vật liệu\rVui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng tiết diện của công trình\rVui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng tiết diện sàn của công trình\rVui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu thiết kế của công trình\rVui lòng kiểm tra lại"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu thiết kế\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu vật liệu\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng tiết diện\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng tiết diện sàn\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
}

// The older table has no LechTKTB1 column. The writer must still succeed and store the remaining
// columns, and the reader must give 0 for the offset instead of failing.
TEST_F(DefinitionTables, TieBeamOffsetOfAnOlderDatabaseReadsZeroUntilTheColumnIsAdded) {
    db::Connection& c = templateDb();
    // The table as earlier versions made it.
    c.execute("DROP TABLE BangTietDienZRM");
    c.execute("CREATE TABLE BangTietDienZRM (STT INTEGER PRIMARY KEY AUTOINCREMENT, TenTietDien TEXT(255), "
              "GiangMong BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0, LoaiTietDien BYTE, LoaiVatLieu TEXT(255), "
              "KieuThietKe TEXT(255), Chieurong DOUBLE, Chieucao DOUBLE, SoBac BYTE, Hbac TEXT(255), BBac TEXT(255))");
    const Model m = definitions();
    ASSERT_TRUE(writeBangTietDienZRM(m, c));
    Model r;
    ASSERT_TRUE(readBangTietDienZRM(r, c, {}));
    ASSERT_EQ(r.DsTietDien.size(), 2u);
    EXPECT_EQ(r.DsTietDien[1].LechTKTb1, 0);
    EXPECT_EQ(r.DsTietDien[1].Hbac, "0.1@0.2");

    c.execute("ALTER TABLE BangTietDienZRM ADD COLUMN LechTKTB1 DOUBLE");
    // Write and read now run a second time, on a table and a model that both hold two sections.
    // Index 1 can show 0.15 only if the write replaced the old rows and the read replaced the old
    // list; had either one appended, index 1 would still be the section with offset 0.
    ASSERT_TRUE(writeBangTietDienZRM(m, c));
    ASSERT_TRUE(readBangTietDienZRM(r, c, {}));
    EXPECT_DOUBLE_EQ(r.DsTietDien[1].LechTKTb1, 0.15);
}

// Adds a system database with one tie-beam section and one ordinary section, with sizes in metres.
// The ordinary one is there to be left out by the import.
class TieBeamSections : public DbTest {
protected:
    std::string systemDb() {
        db::Connection& s = emptyDb("HeThong.mdb");
        // The table has no material column, so the material of an imported section has to come
        // from the design standard passed to the import.
        s.execute("CREATE TABLE BangTietDienZRM (STT INTEGER PRIMARY KEY, TenTietDien TEXT, GiangMong BOOLEAN, "
                  "LoaiTietDien BYTE, KieuThietKe TEXT, Chieurong DOUBLE, Chieucao DOUBLE, LechTKTB1 DOUBLE, "
                  "SoBac BYTE, HBac TEXT, BBac TEXT)");
        s.execute("INSERT INTO BangTietDienZRM VALUES (1,'GM30x60',-1,0,'DAM1',0.3,0.6,0.15,1,'0.1','0.2')");
        s.execute("INSERT INTO BangTietDienZRM VALUES (2,'D20x40',0,0,'DAM1',0.2,0.4,0,0,'','')");
        return path("HeThong.mdb");
    }
};

// Lengths are multiplied by the last argument, so 0.3 becomes 300 and the offset 0.15 becomes 150,
// while the step text in Hbac stays 0.1. A size of 1 shows that D20x40, whose tie-beam flag is 0,
// was left out.
TEST_F(TieBeamSections, ComeFromTheSystemDatabaseInTheProjectUnit) {
    Model m;
    themTietDienGiangMong(m, systemDb(), "TCVN 356-2005", 1000); // project in millimetres
    ASSERT_EQ(m.DsTietDien.size(), 1u);
    const TTietDien& g = m.DsTietDien[0];
    EXPECT_EQ(g.TenTietDien, "GM30x60");
    EXPECT_TRUE(g.GiangMong);
    EXPECT_DOUBLE_EQ(g.Chieurong, 300);
    EXPECT_DOUBLE_EQ(g.Chieucao, 600);
    EXPECT_DOUBLE_EQ(g.LechTKTb1, 150);
    // The name follows the standard: TCVN 356-2005 gives BTB20, and TCVN 5574-91 in the next test
    // gives BTB200.
    EXPECT_EQ(g.LoaiVatLieu, "BTB20");
    EXPECT_EQ(g.SoBac, 1);
    EXPECT_EQ(g.Hbac, "0.1");
}

TEST_F(TieBeamSections, DefaultSectionWhenTheSystemDatabaseCannotBeOpened) {
    Model m;
    // No database was made under this path, so one built-in section is added in place of the
    // imported ones. With a factor of 1 its sizes stay in metres.
    themTietDienGiangMong(m, path("missing.mdb"), "TCVN 5574-91", 1);
    ASSERT_EQ(m.DsTietDien.size(), 1u);
    const TTietDien& g = m.DsTietDien[0];
    EXPECT_EQ(g.TenTietDien, "GM22x45");
    EXPECT_EQ(g.Kieuthietke, "DAM1");
    EXPECT_EQ(g.LoaiVatLieu, "BTB200");
    EXPECT_DOUBLE_EQ(g.Chieurong, 0.22);
    EXPECT_DOUBLE_EQ(g.Chieucao, 0.45);
    EXPECT_DOUBLE_EQ(g.LechTKTb1, 0.11);
    EXPECT_EQ(g.Hbac, "0");
}

TEST_F(TieBeamSections, NothingWhenTheProjectHasOne) {
    Model m;
    m.DsTietDien.resize(1);
    // The section has no name or size, so the flag alone must stop the import, although the system
    // database does offer a tie beam.
    m.DsTietDien[0].GiangMong = true;
    themTietDienGiangMong(m, systemDb(), "TCVN 356-2005", 1);
    EXPECT_EQ(m.DsTietDien.size(), 1u);
}

// Names are compared without regard to case, so the tie beam D22 clashes with the ordinary d22 and
// C30 with c30. The tie beam is the one renamed, by adding _GM, and a number from 2 if that name
// is in use. The changes are returned as pairs of old and new name in list order, which lets a
// caller update what refers to them.
TEST(TenTietDienGiang, ATieBeamSectionSharingAnOrdinaryNameGetsAFreeNameOfItsOwn) {
    auto td = [](const char* ten, bool giang) {
        TTietDien t;
        t.TenTietDien = t.TenTietDienCu = ten;
        t.GiangMong = giang;
        return t;
    };
    Model m;
    // "D22_GM" is taken, so the first clash takes "_GM2"; a tie beam alone under its name is left.
    m.DsTietDien = {td("D22", true), td("C30", true), td("d22", false), td("D22_GM", false), td("GM1", true),
                    td("c30", false)};
    const std::vector<TenGiangDoi> doi = tachTenTietDienGiangTrung(m);
    ASSERT_EQ(doi.size(), 2u);
    EXPECT_EQ(doi[0].ten, "D22");
    EXPECT_EQ(doi[0].tenMoi, "D22_GM2");
    EXPECT_EQ(doi[1].ten, "C30");
    EXPECT_EQ(doi[1].tenMoi, "C30_GM");
    // A star marks a section whose TenTietDienCu differs from its name. None is expected, so a
    // rename must set both fields.
    const std::vector<std::string> names = [&] {
        std::vector<std::string> v;
        for (const TTietDien& t : m.DsTietDien)
            v.push_back(t.TenTietDien + (t.TenTietDienCu == t.TenTietDien ? "" : "*"));
        return v;
    }();
    EXPECT_EQ(names, (std::vector<std::string>{"D22_GM2", "C30_GM", "d22", "D22_GM", "GM1", "c30"}));
    EXPECT_TRUE(tachTenTietDienGiangTrung(m).empty()) << "nothing left to rename";
}

} // namespace
} // namespace kp
