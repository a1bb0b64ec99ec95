/*
 * Checks how beam and column detailing data is written to project database tables and read back.
 * The tests take a database from the fixture, fill it with writeBVDam or writeBVCot or with plain
 * SQL, then query the rows or read them into a fresh structure and compare. Plain SQL stands in
 * where the writer would not give the wanted state: older-layout tables, a damaged text, a storey
 * key out of range, ids that differ from row positions. Expected texts and keys are written out as
 * literals, so a change in the stored format shows here even if writer and reader change together.
 */
#include "app/project/io/DetailingTables.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

class DetailingTables : public test::DbTest {
protected:
    // The table name is joined into the SQL because a name cannot be bound as a parameter; the
    // tests pass literals.
    int rows(db::Connection& c, const char* table) {
        return static_cast<int>(c.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt());
    }
    // Given to writeBVDam by tests that do not look at the progress texts.
    ui::NullProgress m_progress;
};

TEST_F(DetailingTables, BeamsComeBackInTheCurrentLayout) {
    db::Connection& c = templateDb();
    // Storey 0 has two beams and storey 1 none, so the final comparison also shows that an empty
    // storey keeps its place in the list.
    KArrArrDamLT d = {{test::mauDam(0), test::mauDam(1)}, {}};
    long long position = 28;
    writeBVDam(d, 2, c, m_progress, position);
    // The position moves by one per storey, the empty one included: 28 + 2 = 30.
    EXPECT_EQ(position, 30);
    KArrArrDamLT r;
    // Starts as true so that the check after the read proves the reader clears it.
    bool stop = true;
    EXPECT_TRUE(readBVDam(r, 2, false, c, stop));
    EXPECT_FALSE(stop);
    EXPECT_EQ(r, d);
}

// Keys of the current layout count from 0: storey, beam in its storey, span, secondary beam, support, and
// element within its own array for each bar kind.
TEST_F(DetailingTables, CurrentLayoutKeysCountFromZero) {
    db::Connection& c = templateDb();
    // The beams sit in storey 1, with storey 0 empty. Counting from 0 gives IDTang 1 below;
    // counting from 1 would give 2.
    KArrArrDamLT d = {{}, {test::mauDam(0), test::mauDam(1)}};
    long long position = 28;
    writeBVDam(d, 2, c, m_progress, position);
    // Turns each result row into one string with its values joined by commas in the order of the
    // SELECT. A comma is added only once the string has content, so an empty first value would
    // lose its comma. ORDER BY rowid in the queries makes the strings follow the order of writing.
    auto keys = [&](const std::string& sql) {
        std::vector<std::string> out;
        db::DataSet ds;
        ds.open(c, sql);
        for (; !ds.eof(); ds.next()) {
            std::string row;
            for (const db::Field& f : ds.fields()) {
                row += (row.empty() ? "" : ",") + ds.fieldByName(f.name).toString();
            }
            out.push_back(row);
        }
        return out;
    };
    using Rows = std::vector<std::string>;
    EXPECT_EQ(keys("SELECT IDTang, IDDam, Ten FROM BVDam_SoLieuDamLienTuc ORDER BY rowid"),
              (Rows{"1,0,Nhóm dầm 0", "1,1,Nhóm dầm 1"}));
    // IDNhip is 0 for both beams: the span index starts again in each beam instead of running on
    // through the storey.
    EXPECT_EQ(keys("SELECT IDTang, IDDam, IDNhip FROM BVDam_SoLieuNhip ORDER BY rowid"), (Rows{"1,0,0", "1,1,0"}));
    EXPECT_EQ(keys("SELECT IDTang, IDDam, IDNhip, IDDamPhu FROM BVDam_DamPhu ORDER BY rowid"),
              (Rows{"1,0,0,0", "1,1,0,0"}));
    EXPECT_EQ(keys("SELECT IDDam, IDGoi FROM BVDam_SoLieuGoi WHERE IDTang = 1 ORDER BY rowid"),
              (Rows{"0,0", "0,1", "1,0", "1,1"}));
    // Bottom bars, top bars, side bars, then stirrup zones, each numbered within its own array.
    EXPECT_EQ(keys("SELECT Loai, IDThep, SH FROM BVDam_SoLieuThep WHERE IDTang = 1 AND IDDam = 0 ORDER BY rowid"),
              (Rows{"1,0,1", "0,0,2", "0,1,4", "2,0,3", "3,0,5"}));
    EXPECT_EQ(keys("SELECT IDTang, IDDam FROM BVDam_ThongSoVe ORDER BY rowid"), (Rows{"1,0", "1,1"}));
    EXPECT_EQ(keys("SELECT IDTang, IDDam FROM BVDam_ThietKeDam ORDER BY rowid"), (Rows{"1,0", "1,1"}));
}

// A beam without spans, supports or bars still gets its row in the three tables that hold one row
// per beam.
TEST_F(DetailingTables, BeamWithoutSpansWritesThreeRowsAndCountsFromItsArrays) {
    db::Connection& c = templateDb();
    Kdamlt bare;
    bare.sonhip = 4;   // written as it stands
    bare.sthepdai = 7; // refreshed from the empty array
    KArrArrDamLT d = {{bare}};
    long long position = 28;
    writeBVDam(d, 1, c, m_progress, position);
    EXPECT_EQ(rows(c, "BVDam_SoLieuDamLienTuc"), 1);
    EXPECT_EQ(rows(c, "BVDam_ThongSoVe"), 1);
    EXPECT_EQ(rows(c, "BVDam_ThietKeDam"), 1);
    // Row counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(rows(c, "BVDam_SoLieuNhip") + rows(c, "BVDam_SoLieuGoi") + rows(c, "BVDam_SoLieuThep"), 0);
    EXPECT_EQ(c.scalar("SELECT sonhip FROM BVDam_SoLieuDamLienTuc").toInt(), 4);
    EXPECT_EQ(c.scalar("SELECT sthepdai FROM BVDam_SoLieuDamLienTuc").toInt(), 0);
    // The writer changes the caller's structure too: the 7 set above is 0 after the write, in
    // memory as well as in the table.
    EXPECT_EQ(d[0][0].sthepdai, 0);
}

TEST_F(DetailingTables, BarAndStirrupRowsCarryTheirTexts) {
    db::Connection& c = templateDb();
    KArrArrDamLT d = {{test::mauDam(0)}};
    long long position = 28;
    writeBVDam(d, 1, c, m_progress, position);
    db::DataSet ds;
    ds.open(c, "SELECT * FROM BVDam_SoLieuThep ORDER BY rowid");
    // One sample beam gives five rows: one bottom bar, two top bars, one side bar and one stirrup
    // zone. The data set stands on the first of them after open, so no next() is needed before the
    // first checks.
    ASSERT_EQ(ds.recordCount(), 5);
    // Bottom bar with the bent shape, then top bars and side bars without it, then the stirrup zone.
    EXPECT_EQ(ds.integer("Loai"), 1);
    // '@' separates the pairs and a comma the two numbers of a pair, so this text holds the pairs
    // (1, 0) and (1, 6000). The anchorage text below uses '@' between two single numbers.
    EXPECT_EQ(ds.text("TDThep"), "1,0@1,6000");
    EXPECT_EQ(ds.text("TDThepVB"), "1,100@1,500@1,5500@1,5900");
    EXPECT_EQ(ds.text("lneo"), "360@540");
    ds.next();
    EXPECT_EQ(ds.integer("Loai"), 0);
    EXPECT_EQ(ds.text("TDThepVB"), "");
    EXPECT_EQ(ds.text("VTDai"), "0");
    // Jumps over the second top bar and the side bar to the stirrup zone, which was written last.
    ds.last();
    EXPECT_EQ(ds.integer("Loai"), 3);
    EXPECT_EQ(ds.text("LoaiThep"), "DAI");
    // Stirrup rows carry this literal where the top bar above has an empty text, so the two stored
    // forms are different and must stay so.
    EXPECT_EQ(ds.text("TDThepVB"), "KHONGCO");
    EXPECT_EQ(ds.text("lneo"), "KHONGCO");
    EXPECT_EQ(ds.text("Rneo"), "KHONGCO");
    EXPECT_EQ(ds.text("VTDai"), "1@2@3@4");
    EXPECT_EQ(ds.integer("Lop") + ds.integer("VT") + ds.integer("ST") + ds.integer("ktt"), 0);
    // Numbers are stored in short form: 0.0000125 becomes 1.25e-05, 402.1 gets no padding and zero
    // is a plain 0.
    EXPECT_EQ(c.scalar("SELECT DTThepMCTren FROM BVDam_SoLieuNhip").toString(), "1.25e-05@402.1@0");
    EXPECT_EQ(c.scalar("SELECT ThepGC FROM BVDam_DamPhu").toString(), "3@3@8@50");
}

// The storey count passed in, not the length of the list, drives the loop: one storey of data with
// a count of 3 moves the position from 28 to 31 and writes a single beam.
TEST_F(DetailingTables, StoreysBeyondTheRecordsWriteNothingAndStillAdvanceTheProgress) {
    db::Connection& c = templateDb();
    KArrArrDamLT d = {{test::mauDam(0)}};
    ui::RecordingProgress progress;
    long long position = 28;
    writeBVDam(d, 3, c, progress, position);
    EXPECT_EQ(position, 31);
    EXPECT_EQ(rows(c, "BVDam_SoLieuDamLienTuc"), 1);
    // Must stop the test when it fails, since front() on an empty list is undefined.
    ASSERT_FALSE(progress.events().empty());
    EXPECT_EQ(progress.events().front().text, "Ghi số liệu vẽ dầm liên tục tầng 0 ...");
}

// An older-layout beam set: keys from 1, the span section in BVDam_TietDienDam, the columns only that
// layout had, and a row of storey 0 that belongs to no storey.
void makeOlderBeamTables(db::Connection& c) {
    // The older columns are added to the template's tables instead of building the tables anew.
    // The reader learns which layout to expect from its third argument.
    c.execute("ALTER TABLE BVDam_SoLieuDamLienTuc ADD COLUMN doan TEXT");
    c.execute("ALTER TABLE BVDam_SoLieuDamLienTuc ADD COLUMN smcthep SMALLINT");
    c.execute("ALTER TABLE BVDam_SoLieuDamLienTuc ADD COLUMN GhiTenMC TEXT");
    for (const char* col :
         {"CatThepTrenTaiGoiDau BOOLEAN", "CatThepTrenTaiGoiCuoi BOOLEAN", "CatThepDuoiTaiGoiDau BOOLEAN",
          "CatThepDuoiTaiGoiCuoi BOOLEAN", "STTGoc TEXT", "SoMCDTThep SMALLINT", "DaCoThepCT BOOLEAN"}) {
        c.execute(std::string("ALTER TABLE BVDam_SoLieuNhip ADD COLUMN ") + col);
    }
    c.execute("CREATE TABLE BVDam_TietDienDam (IDTang SMALLINT, IDDam INTEGER, IDNhip INTEGER, CanMatDam DOUBLE, "
              "Rong DOUBLE, LechTKT DOUBLE, LechTrucDam DOUBLE, Cao DOUBLE, LechSanTrai DOUBLE, DaySanTrai DOUBLE, "
              "LechSanPhai DOUBLE, DaySanPhai DOUBLE)");
    // The six placeholders are IDTang, IDDam, STTDam, Ten, doan and GhiTenMC. The fixed values
    // include sonhip 1 and sogoi 2, which on purpose need not agree with the child rows added
    // below.
    const char* beam =
        "INSERT INTO BVDam_SoLieuDamLienTuc (IDTang,IDDam,LopBVDam,STTDam,Ten,sld,kd,loaidam,sonhip,sogoi,"
        "sthepDuoi,sthepTren,sothepCT,sthepdai,SoLuoiThepTren,SoLuoiThepDuoi,SoLuoiThepDoc,doan,smcthep,"
        "GhiTenMC) VALUES (?,?,25,?,?,1,1,0,1,2,1,0,0,1,1,1,1,?,1,?)";
    // With keys counted from 1, storey 0 matches no entry of the result; the test expects this
    // beam nowhere.
    c.execute(beam, {0, 1, 9, "không tầng", "", ""});
    c.execute(beam, {1, 77, 1, "D1", "3000@3000", "1,1500@2,4500"}); // its children say IDDam 1
    c.execute(beam, {1, 78, 2, "D2", "", ""});
    // Booleans are stored as -1 for true, here in CatThepTrenTaiGoiDau and DaCoThepCT.
    c.execute("INSERT INTO BVDam_SoLieuNhip (IDTang,IDDam,IDNhip,ChieuDaiNhip,vtNhip,CanMatDam,sdp,DTThepMCTren,"
              "DTThepMCDuoi,CatThepTrenTaiGoiDau,STTGoc,SoMCDTThep,DaCoThepCT) "
              "VALUES (1,1,1,6000,1,-20,1,'100@200','',-1,'3@4',2,-1)");
    // No column list is given, so the values must follow the order of the CREATE TABLE above: the
    // eighth value, 500, is Cao.
    c.execute("INSERT INTO BVDam_TietDienDam VALUES (1,1,1,-20,220,0,0,500,0,100,0,0)");
    c.execute("INSERT INTO BVDam_DamPhu (IDTang,IDDam,IDNhip,ThepGC,dx,bdp,hdp,dy) VALUES (1,1,1,'2@2@8@50',3000,200,"
              "300,0)");
    // cgt and cgd both hold 3500, so a 0 read back for cgt can only mean that the reader left it
    // out.
    c.execute("INSERT INTO BVDam_SoLieuGoi (IDTang,IDDam,lg,DinhDangGoi,KCotTren,KCotDuoi,cgt,cgd,vtgoi) "
              "VALUES (1,1,1,0,1,1,3500,3500,1)");
    c.execute("INSERT INTO BVDam_SoLieuThep (IDTang,IDDam,Loai,SH,LoaiThep,Lop,VT,ST,DK,Goc,TDThep,TDThepVB,ktt,lneo,"
              "Rneo,UD,Kieu,VTDai) VALUES (1,1,1,1,'CHU',1,1,2,18,0,'1,0@1,6000','',1,'300@300','0@0',0,0,'0')");
    c.execute("INSERT INTO BVDam_SoLieuThep (IDTang,IDDam,Loai,SH,LoaiThep,Lop,VT,ST,DK,Goc,TDThep,TDThepVB,ktt,lneo,"
              "Rneo,UD,Kieu,VTDai) VALUES (1,1,3,2,'DAI',0,0,0,8,0,'1,0@1,1500','KHONGCO',0,'KHONGCO','KHONGCO',150,1,"
              "'1@2@3@4')");
    c.execute(
        "INSERT INTO BVDam_ThongSoVe (IDTang,IDDam,TiLeDoc,CaoChu,TenMCBatDau,SHThepBatDau) VALUES (1,1,50,250,1,1)");
    c.execute("INSERT INTO BVDam_ThietKeDam (IDTang,IDDam,UDai2,DKThepMax) VALUES (1,1,200,28)");
}

TEST_F(DetailingTables, OlderLayoutBeamsAreReadWithItsKeysAndColumns) {
    db::Connection& c = templateDb();
    makeOlderBeamTables(c);
    KArrArrDamLT r;
    bool stop = false;
    ASSERT_TRUE(readBVDam(r, 2, true, c, stop));
    // Two storeys were asked for, so there are two entries. Key 1 lands at index 0, and index 1
    // stays empty because no row has key 2.
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0].size(), 2u);
    EXPECT_TRUE(r[1].empty());
    const Kdamlt& d = r[0][0];
    EXPECT_EQ(d.Ten, "D1");
    EXPECT_EQ(d.doan, (std::vector<double>{3000, 3000}));
    ASSERT_EQ(d.GhiTenMC.size(), 2u);
    EXPECT_EQ(d.GhiTenMC[1].TenMC, 2);
    // The text "1,1500@2,4500" gives two entries, and the second pair becomes TenMC 2 and KC 4500.
    EXPECT_DOUBLE_EQ(d.GhiTenMC[1].KC, 4500);
    ASSERT_EQ(d.Nhip.size(), 1u);
    const KNhip& n = d.Nhip[0];
    // The stored IDNhip 1 comes back as 0: keys of the older layout are shifted to count from 0.
    EXPECT_EQ(n.STTNhip, 0);
    EXPECT_TRUE(n.CatThepTrenTaiGoiDau);
    EXPECT_EQ(n.STTGoc, (std::vector<int>{3, 4}));
    EXPECT_EQ(n.SoMCDTThep, 2);
    EXPECT_TRUE(n.DaCoThepCT);
    EXPECT_DOUBLE_EQ(n.LoaiTietDien.CanMatDam, -20);
    EXPECT_DOUBLE_EQ(n.LoaiTietDien.Cao, 500);
    ASSERT_EQ(n.damphu.size(), 1u);
    EXPECT_EQ(n.damphu[0].ThepGC.SoThanhT, 2);
    // The beam row says sogoi 2 but there is one support row, and the list follows the rows.
    ASSERT_EQ(d.Goi.size(), 1u);
    EXPECT_DOUBLE_EQ(d.Goi[0].cgt, 0); // not taken from the older layout
    EXPECT_DOUBLE_EQ(d.Goi[0].cgd, 3500);
    ASSERT_EQ(d.ThepDuoi.size(), 1u);
    EXPECT_DOUBLE_EQ(d.ThepDuoi[0].lneo[1], 300);
    ASSERT_EQ(d.ThDai.size(), 1u);
    EXPECT_EQ(d.ThDai[0].VT, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(d.ThongSoVe.TiLeDoc, 50);
    EXPECT_DOUBLE_EQ(d.ThongSoThietKe.UDai2, 200);
    // D2 has sonhip 1 in its row but no span rows, so its list stays empty.
    EXPECT_TRUE(r[0][1].Nhip.empty());
}

// The return value and the stop flag tell different things. Without storeys the missing table
// gives false but no stop; with one storey the flag is raised too. The message count covers both
// calls, so the text is shown once in total.
TEST_F(DetailingTables, OlderLayoutWithoutTheBeamTableStopsWhenThereAreStoreys) {
    db::Connection& c = templateDb();
    c.execute("DROP TABLE BVDam_SoLieuDamLienTuc");
    KArrArrDamLT r;
    bool stop = false;
    EXPECT_FALSE(readBVDam(r, 0, true, c, stop));
    EXPECT_FALSE(stop);
    EXPECT_FALSE(readBVDam(r, 1, true, c, stop));
    EXPECT_TRUE(stop);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu vẽ dầm liên tục\rVui lòng kiểm tra lại"), 1);
}

TEST_F(DetailingTables, ABadPairTextEndsTheRead) {
    db::Connection& c = templateDb();
    KArrArrDamLT d = {{test::mauDam(0)}};
    long long position = 0;
    writeBVDam(d, 1, c, m_progress, position);
    // The semicolon leaves no comma to split the pair at. The reader throws instead of dropping
    // the bar or taking zeros.
    c.execute("UPDATE BVDam_SoLieuThep SET TDThep = '1;0' WHERE Loai = 1");
    KArrArrDamLT r;
    bool stop = false;
    EXPECT_THROW(readBVDam(r, 1, false, c, stop), db::DbError);
}

// Storey keys that no save writes size nothing: each ends the read with a message naming the table, the
// column and the value.
TEST_F(DetailingTables, StoreyKeysOutsideTheStoreysEndTheRead) {
    // Valid storeys are 0 and 1. The keys tried are the first one past the end, a large one that
    // would be costly as a list size, the two limits of a 32-bit int, and -1.
    for (const long long tang : {2LL, 50000000LL, 2147483647LL, -1LL, -2147483648LL}) {
        // Each key gets a database of its own, so the row changed in one pass cannot affect the
        // next.
        db::Connection& c = templateDb("storey" + std::to_string(tang) + ".mdb");
        KArrArrDamLT d = {{test::mauDam(0)}, {test::mauDam(1)}};
        long long position = 0;
        writeBVDam(d, 2, c, m_progress, position);
        c.execute("UPDATE BVDam_SoLieuDamLienTuc SET IDTang = ? WHERE IDTang = 1", {tang});
        KArrArrDamLT r;
        bool stop = false;
        // Stays empty when nothing is thrown, and then the searches below fail, so no separate
        // check for the exception is needed.
        std::string message;
        try {
            readBVDam(r, 2, false, c, stop);
        } catch (const db::DbError& e) {
            message = e.what();
        }
        // The quotes are part of the search, so that key 2 is not found inside some longer number.
        EXPECT_NE(message.find("\"" + std::to_string(tang) + "\""), std::string::npos) << tang << ": " << message;
        EXPECT_NE(message.find("IDTang"), std::string::npos) << message;
        EXPECT_NE(message.find("BVDam_SoLieuDamLienTuc"), std::string::npos) << message;
        EXPECT_LE(r.size(), 2u);
    }
}

TEST_F(DetailingTables, ColumnsComeBackWithEntryZeroEmpty) {
    db::Connection& c = templateDb();
    const KDuLieuCot d = test::mauCot();
    writeBVCot(d, c);
    EXPECT_EQ(c.scalar("SELECT x FROM BVCot_Thep WHERE ThepDoc = 0").toString(), "25@25@475@475");
    // The blank inside "B 25" is kept. The text has no leading '@' for the empty entry 0, which
    // the reader puts in front of the names itself.
    EXPECT_EQ(c.scalar("SELECT mbt FROM BVCot_Cot").toString(), "B20@B 25");
    EXPECT_EQ(c.scalar("SELECT kieu FROM BVCot_Thep WHERE ThepDoc <> 0 LIMIT 1").toInt(), 0);
    KDuLieuCot r;
    EXPECT_TRUE(readBVCot(r, c));
    EXPECT_EQ(r, d);
}

TEST_F(DetailingTables, NoColumnStacksWriteOneRow) {
    db::Connection& c = templateDb();
    KDuLieuCot d;
    // The list holds only entry 0, which stands for no column stack. Just the general row is
    // written, and the read returns an empty list, so this case does not compare equal after a
    // round trip.
    d.mtcot = {KCOT{}};
    writeBVCot(d, c);
    EXPECT_EQ(rows(c, "BVCot_DuLieuCot"), 1);
    EXPECT_EQ(rows(c, "BVCot_Cot") + rows(c, "BVCot_Tang") + rows(c, "BVCot_MCThepCot") + rows(c, "BVCot_Thep") +
                  rows(c, "BVCot_ThongSoTKCot"),
              0);
    KDuLieuCot r;
    EXPECT_TRUE(readBVCot(r, c));
    EXPECT_TRUE(r.mtcot.empty());
}

TEST_F(DetailingTables, ColumnSectionsFollowRowPositionsNotStoredIds) {
    db::Connection& c = templateDb();
    c.execute("DELETE FROM BVCot_Thep");
    // The ids 5 and 9 are decoys: the child rows below say IDCot 2, meaning the second row of this
    // table, C9.
    c.execute("INSERT INTO BVCot_Cot (IDCot,tencot,mbt) VALUES (5,'C5',''), (9,'C9','B20')");
    c.execute("INSERT INTO BVCot_MCThepCot (IDCot,IDMC,DTThepMax,bmc,sthep,sltd) VALUES (2,1,'1@2',300,0,1)");
    c.execute("INSERT INTO BVCot_Thep (IDCot,IDMC,ThepDoc,idh,idc,x,y,xVe,yVe,dk,shi,kieu,kct) "
              "VALUES (2,1,0,'1@1','x','1@2@3','','','',8,1,0,200)");
    KDuLieuCot r;
    // The return value reports only the absent general row here; the column lists are filled all
    // the same, as the checks below show.
    EXPECT_FALSE(readBVCot(r, c)); // no BVCot_DuLieuCot row
    ASSERT_EQ(r.mtcot.size(), 3u);
    EXPECT_EQ(r.mtcot[2].tencot, "C9");
    EXPECT_TRUE(r.mtcot[1].mbt.empty());
    // A text with names gets an empty entry 0 in front, while the empty text of C5 gives a list
    // without even that entry.
    EXPECT_EQ(r.mtcot[2].mbt, (std::vector<std::string>{"", "B20"}));
    ASSERT_EQ(r.mtcot[2].MCthep.size(), 2u);
    // The numbers of this text count from 0 with no empty entry in front: '1@2' puts 2 at index 1.
    EXPECT_DOUBLE_EQ(r.mtcot[2].MCthep[1].DTThepMax[1], 2);
    ASSERT_EQ(r.mtcot[2].MCthep[1].Thepdai.size(), 2u);
    // Stirrup texts that are not four parts leave zeros.
    EXPECT_EQ(r.mtcot[2].MCthep[1].Thepdai[1].x, (std::array<double, 4>{}));
    EXPECT_EQ(r.mtcot[2].MCthep[1].Thepdai[1].kct, 200);
}

} // namespace
} // namespace kp
