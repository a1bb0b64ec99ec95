/*
 * Checks that footings, their placements, piles, stirrup types, strip footings, soil profiles and
 * soundings keep their values through the project database. Data passes through one list
 * structure: the writers turn its lists into tables and the readers fill a fresh copy. Some
 * readers add to entries that an earlier one made, so their order matters. Other tests cover the
 * default types scaled to the project unit, and the types taken from the system database for old
 * projects.
 */
#include "app/project/io/FoundationTables.h"
#include "shared/db/DataSet.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>


namespace kp {
namespace {

// Sets only the layer number, so a test can store numbers that differ from the layer's index.
TLopDat lop(int stt) {
    TLopDat l;
    l.STT = stt;
    return l;
}

class FoundationTables : public test::DbTest {
protected:
    // nangCapBangMong runs before the writers. There is no call of its own for BangDoanCoc,
    // although readAll reads that table separately; its rows come from the writers called here.
    void writeAll(const FoundationLists& f, db::Connection& c) {
        nangCapBangMong(c);
        writeBangMongDon_Coc(f, c);
        writeBangMangMongDon_Coc(f, c);
        writeBangBoTriCoc(f, c);
        writeBangCoc(f, c);
        writeBangKieuThepDai(f, c);
        writeBangMongBang(f, c);
        writeBangNenDat(f, c);
        writeSoundings(f, c);
    }
    // Footings must be read before pile positions, and piles before their segments, because
    // positions and segments are placed inside entries that already exist in the lists. The true
    // passed for the placements asks for their forces as well.
    FoundationLists readAll(db::Connection& c) {
        FoundationLists r;
        EXPECT_TRUE(readBangMongDon_Coc(r, c, "x"));
        readBangMangMongDon_Coc(r, c, true);
        EXPECT_TRUE(readBangBoTriCoc(r, c, nullptr));
        EXPECT_TRUE(readBangCoc(r, c, nullptr));
        EXPECT_TRUE(readBangDoanCoc(r, c, nullptr));
        EXPECT_TRUE(readBangKieuThepDai(r, c, nullptr));
        EXPECT_TRUE(readBangMongBang(r, c, nullptr));
        readBangNenDat(r, c);
        readSoundings(r, c);
        return r;
    }
};

TEST_F(FoundationTables, EveryListComesBackWithMaterialsDesignTypesAndSoundings) {
    db::Connection& c = templateDb();
    const FoundationLists f = test::mauCongTrinh().foundations;
    writeAll(f, c);
    // Compares the complete structure, so a field lost by either a writer or a reader fails here.
    EXPECT_EQ(readAll(c), f);
    // The pile keeps its own material and design type; the strip footing without them keeps them empty.
    EXPECT_EQ(c.scalar("SELECT KieuTK FROM BangCoc").toString(), "COT1");
    EXPECT_EQ(c.scalar("SELECT KieuVL FROM BangMongBang WHERE Ten = 'MB2'").toString(), "");
}

// Columns whose names differ from their fields, and the columns a footing kind leaves empty; a count of 1
// means the row holds exactly these values.
TEST_F(FoundationTables, EachFieldIsStoredInItsOwnColumn) {
    db::Connection& c = templateDb();
    const FoundationLists f = test::mauCongTrinh().foundations;
    writeAll(f, c);
    // The comparison is done in SQL, so one wrong value brings the count to 0. A null never equals
    // anything in SQL, which is why columns expected to be empty are tested with IS NULL.
    auto count = [&](const std::string& where) {
        return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
    };

    // KieuMongDon -1, which is true, marks an isolated footing. The three columns used by pile
    // caps must be null and not zero or empty text.
    EXPECT_EQ(count("BangMongDon_Coc WHERE Ten='MD1' AND KieuMongDon=-1 AND XMong=1.8 AND YMong=1.2 AND "
                    "CotDayMong=-1.2 AND CotSanNen=-0.45 AND DLot=0.1 AND CaoMong=0.35 AND H1=0.2 AND LechTrucX=3 AND "
                    "DolechX=0.05 AND LechTrucY=0 AND DKThepX=12 AND KCThepX=0.15 AND DKThepY=14 AND KCThepY=0.2 AND "
                    "KieuThepDai IS NULL AND HChonCoc IS NULL AND LoaiCoc IS NULL"), 1);
    // The reverse case: a pile cap fills KieuThepDai, HChonCoc and LoaiCoc and leaves H1 and the
    // bar columns null.
    EXPECT_EQ(count("BangMongDon_Coc WHERE Ten='MC1' AND KieuMongDon=0 AND CaoMong=0.8 AND KieuThepDai='ThepDai1' AND "
                    "HChonCoc=0.15 AND LoaiCoc='Cọc 30' AND H1 IS NULL AND DKThepX IS NULL AND KCThepX IS NULL AND "
                    "DKThepY IS NULL AND KCThepY IS NULL"), 1);
    EXPECT_EQ(count("BangBoTriCoc WHERE TenMong='MC1' AND XCoc=-0.6 AND YCoc=0.6"), 1);

    // Ten is 40000, more than a signed 16-bit integer can hold (32767), so this also guards the
    // width of the column.
    EXPECT_EQ(count("BangMangMongDon_Coc WHERE Ten=40000 AND ToaDoX=6 AND ToaDoY=0 AND TenMong='Đ1' AND TenNhom='M1' "
                    "AND KieuMong='MD1' AND Hienthi=-1 AND NenDatM='HK1' AND TuZRM=-1 AND Nz=120 AND Mx=3 AND My=-2 "
                    "AND Qx=1 AND Qy=0.5 AND HSVT=1.15 AND TLRieng=2 AND BeDay=0.2 AND DoLun=8 AND Rtc=15 AND Fs=2 "
                    "AND TheoTerzaghi=-1 AND TheoChieuCaoTB=-1"), 1);

    EXPECT_EQ(count("BangCoc WHERE Ten='Cọc 30' AND LCoc=12 AND BCoc=0.3 AND HCoc=0.3 AND CDayBV=0.03 AND "
                    "LNoiCoc=0.2 AND SoThanhCotDoc=8 AND DKCotDoc=18 AND DKCotDai=6 AND DKMocCau=16 AND "
                    "DKThepMui=25 AND LThepMui=0.5 AND DKLuoiThep=8"), 1);
    EXPECT_EQ(count("BangDoanCoc WHERE TenCoc='Cọc 30' AND STT=2 AND ChieuDai=6 AND a50mui=0.4 AND a100mui=0.9 AND "
                    "a150mui=0.1 AND a50dau=0.4 AND a100dau=0.9 AND a150dau=0.1"), 1);
    EXPECT_EQ(count("BangKieuThepDai WHERE Ten='ThepDai1' AND DKPXDuoi=22 AND DKPYDuoi=20 AND KCPXDuoi=0.15 AND "
                    "KCPYDuoi=0.2 AND DKPXTren=16 AND DKPYTren=16 AND KCPXTren=0.2 AND KCPYTren=0.2 AND "
                    "DKGiaCuong=14 AND KCGiaCuong=0.15 AND DKThepChong=20 AND KCThepChong=0.15"), 1);
    EXPECT_EQ(count("BangMongBang WHERE Ten='MB1' AND BMong=1.2 AND HMong=0.5 AND H1=0.3 AND CotDayMong=-1.5 AND "
                    "CotSanNen=-0.4 AND DLot=0.1 AND BCanh=0.35 AND HCanh=0.25 AND h2=0.15 AND b2=0.45 AND "
                    "DKThep=12 AND KCThep=0.2 AND LechBct=2 AND DolechBct=0.05 AND LechBcp=1 AND DolechBcp=0.07 AND "
                    "LechTKT=3 AND DolechTKT=0.1"), 1);
    // Both keys count from 0, so STT 0 with STTLopDat 1 is the second layer of the first profile.
    EXPECT_EQ(count("BangNenDat WHERE STT=0 AND Ten='HK1' AND STTLopDat=1 AND TenDat='Cát hạt trung' AND ChieuDay=6 "
                    "AND DatRoi=-1 AND DoChat=1 AND DoSet=0 AND ChiSoDeo=0 AND DungTrong=1.9 AND ModulDH=2500 AND "
                    "LucDinh=0 AND GocMaSat=30"), 1);
}

TEST_F(FoundationTables, SoilLayersAreKeyedByProfileAndLayerIndex) {
    db::Connection& c = templateDb();
    FoundationLists f;
    // Profile A has layers numbered 7 and 9, and B has three untouched ones. The stored keys must
    // come from positions: layer 9 is written with STTLopDat 1 and reads back as number 1.
    f.DsNenDat = {TNenDat{"A", "A", {lop(7), lop(9)}}, TNenDat{"B", "B", {TLopDat{}, TLopDat{}, TLopDat{}}}};
    writeBangNenDat(f, c);
    db::DataSet ds;
    ds.open(c, "SELECT STT, STTLopDat FROM BangNenDat ORDER BY rowid");
    const int expected[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
    // Stops the test on a wrong count, because a sixth row would index past the end of the
    // expected table.
    ASSERT_EQ(ds.recordCount(), 5);
    for (int i = 0; !ds.eof(); ds.next(), ++i) {
        EXPECT_EQ(ds.integer("STT"), expected[i][0]);
        EXPECT_EQ(ds.integer("STTLopDat"), expected[i][1]);
    }
    FoundationLists r;
    readBangNenDat(r, c);
    ASSERT_EQ(r.DsNenDat.size(), 2u);
    EXPECT_EQ(r.DsNenDat[0].LopDat[1].STT, 1); // the layer's number is its index
    EXPECT_EQ(r.DsNenDat[1].LopDat.size(), 3u);
}

TEST_F(FoundationTables, ProfilesWhoseNamesDifferInCaseOnlyMerge) {
    db::Connection& c = templateDb();
    // The first two rows share a name except for letter case and become one profile with two
    // layers. The row without a name forms a profile too, and its STT 2 lands at index 1, so the
    // gap in the numbers adds no empty profile.
    c.execute("INSERT INTO BangNenDat (STT,Ten,STTLopDat,TenDat) VALUES (0,'hk',0,'a'),(1,'HK',0,'b'),(2,'',0,'c')");
    FoundationLists r;
    readBangNenDat(r, c);
    ASSERT_EQ(r.DsNenDat.size(), 2u);
    EXPECT_EQ(r.DsNenDat[0].LopDat.size(), 2u);
    EXPECT_EQ(r.DsNenDat[1].Ten, "");
}

TEST_F(FoundationTables, PilePositionsOnlyForPileCapsAndEachKindReadsItsOwnColumns) {
    db::Connection& c = templateDb();
    FoundationLists f;
    TMongDon_Coc md;
    md.KieuMongDon = true;
    md.Ten = "MD";
    md.H1 = 0.2;
    md.BoTriCoc = {{1, 1}};      // ignored for an isolated footing
    md.KieuThepDai = "ThepDai1"; // not a column of an isolated footing
    TMongDon_Coc mc;
    // KieuMongDon keeps its default here, which makes this a pile cap. It has no positions of its
    // own, so the count of 0 below shows that the one given to the isolated footing was left out.
    mc.Ten = "MC";
    mc.H1 = 0.3; // not a column of a pile cap
    mc.LoaiCoc = "COC1";
    f.DsMongDon_Coc = {md, mc};
    writeBangMongDon_Coc(f, c);
    writeBangBoTriCoc(f, c);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM BangBoTriCoc").toInt(), 0);
    FoundationLists r;
    ASSERT_TRUE(readBangMongDon_Coc(r, c, nullptr));
    ASSERT_TRUE(readBangBoTriCoc(r, c, nullptr));
    EXPECT_TRUE(r.DsMongDon_Coc[0].BoTriCoc.empty());
    EXPECT_EQ(r.DsMongDon_Coc[0].KieuThepDai, "");
    EXPECT_DOUBLE_EQ(r.DsMongDon_Coc[0].H1, 0.2);
    // The 0.3 set above is gone after the round trip, since H1 is not stored for a pile cap.
    EXPECT_DOUBLE_EQ(r.DsMongDon_Coc[1].H1, 0);
    EXPECT_EQ(r.DsMongDon_Coc[1].LoaiCoc, "COC1");
}

TEST_F(FoundationTables, PlacementForcesAreReadOnlyWhenAsked) {
    db::Connection& c = templateDb();
    writeAll(test::mauCongTrinh().foundations, c);
    FoundationLists r;
    readBangMangMongDon_Coc(r, c, false);
    ASSERT_EQ(r.DsMangMongDon_Coc.size(), 2u);
    EXPECT_EQ(r.DsMangMongDon_Coc[0].Ten, 40000);
    // The database does hold Nz 120 and a true TuZRM for placement 40000, so the zero and false
    // come from the reader skipping them, not from absent data.
    EXPECT_DOUBLE_EQ(r.DsMangMongDon_Coc[0].Nz, 0);
    EXPECT_FALSE(r.DsMangMongDon_Coc[0].TuZRM);
}

// The unit only names the case. The test works out the scale from XMongMD1, and pileLength is the
// expected length in that same unit.
struct DefaultCase {
    const char* unit;
    double XMongMD1;
    double pileLength;
};

class FoundationDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(FoundationDefaults, EmptyListsGetTheDefaultTypesInTheProjectUnit) {
    FoundationLists f;
    // The default footing is 1.8 m wide, so dividing gives units per metre: 1.8 / 1.8 = 1, 180 /
    // 1.8 = 100, 1800 / 1.8 = 1000. A 10 m pile then becomes 10, 1000 or 10000.
    const double k = GetParam().XMongMD1 / 1.8;
    themMongMacDinh(f, k);
    ASSERT_EQ(f.DsMongDon_Coc.size(), 2u);
    EXPECT_EQ(f.DsMongDon_Coc[0].Ten, "MD1");
    EXPECT_DOUBLE_EQ(f.DsMongDon_Coc[0].XMong, GetParam().XMongMD1);
    EXPECT_EQ(f.DsMongDon_Coc[1].Ten, "MC1");
    EXPECT_EQ(f.DsMongDon_Coc[1].BoTriCoc.size(), 5u);
    ASSERT_EQ(f.DsCoc.size(), 1u);
    EXPECT_DOUBLE_EQ(f.DsCoc[0].Lcoc, GetParam().pileLength);
    EXPECT_EQ(f.DsCoc[0].DoanCoc.size(), 2u);
    EXPECT_EQ(f.DsKieuThepDai.at(0).Ten, "ThepDai1");
    EXPECT_EQ(f.DsMongBang.at(0).Ten, "MB1");
    // Soil profiles get no default; an empty list stays empty.
    EXPECT_TRUE(f.DsNenDat.empty());
}

INSTANTIATE_TEST_SUITE_P(Units, FoundationDefaults,
                         ::testing::Values(DefaultCase{"M", 1.8, 10}, DefaultCase{"CM", 180, 1000},
                                           DefaultCase{"MM", 1800, 10000}),
                         [](const auto& info) { return std::string(info.param.unit); });

// The decision is made for each list on its own: the footing list with one entry keeps just that
// entry, while the empty pile list still gets its default.
TEST(FoundationDefaultsKept, ListsWithEntriesAreLeftAlone) {
    FoundationLists f;
    f.DsMongDon_Coc = {TMongDon_Coc{}};
    themMongMacDinh(f, 1);
    EXPECT_EQ(f.DsMongDon_Coc.size(), 1u);
    EXPECT_EQ(f.DsCoc.size(), 1u);
}

TEST_F(FoundationTables, OldProjectsTakeTheTypesOfTheSystemDatabase) {
    // Starts from full lists to show that they are replaced: the sample's own pile gives way to
    // COC1, and placements and soil profiles end up empty.
    FoundationLists f = test::mauCongTrinh().foundations;
    ASSERT_TRUE(readFoundationTypesFromSystem(f, test::heThongFile()));
    ASSERT_EQ(f.DsMongDon_Coc.size(), 2u);
    EXPECT_EQ(f.DsMongDon_Coc[1].BoTriCoc.size(), 5u);
    EXPECT_EQ(f.DsCoc.at(0).Ten, "COC1");
    EXPECT_EQ(f.DsCoc.at(0).DoanCoc.size(), 2u);
    EXPECT_TRUE(f.DsMangMongDon_Coc.empty());
    EXPECT_TRUE(f.DsNenDat.empty());

    db::Connection& sys = emptyDb("sys.mdb");
    sys.execute("CREATE TABLE BangMongDon_Coc (STT INTEGER PRIMARY KEY, Ten TEXT, KieuMongDon BOOLEAN)");
    // Closed before the reader opens the same file by its path.
    sys.close();
    // This database has the footing table but no BangBoTriCoc, so the read fails with the message
    // about pile positions.
    EXPECT_FALSE(readFoundationTypesFromSystem(f, path("sys.mdb")));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng bố trí cọc của công trình trong tệp hệ thống\rVui lòng kiểm tra lại"), 1);
}

TEST_F(FoundationTables, ASystemDatabaseThatCannotBeOpenedIsToldOnceByName) {
    for (const test::UnopenableDatabase& c : test::unopenableDatabases(m_dir, "missing.mdb")) {
        SCOPED_TRACE(c.file);
        // Messages of the previous case are dropped, so the count of one below applies to the
        // current file alone.
        m_rec.clear();
        FoundationLists f;
        EXPECT_FALSE(readFoundationTypesFromSystem(f, c.path));
        ASSERT_EQ(m_rec.messages().size(), 1u);
        // The text must contain both the full path and the cause for this kind of failure, which
        // differs from case to case.
        EXPECT_EQ(m_rec.messages()[0].text, "Có lỗi khi mở tệp hệ thống: " + c.path + "\r" + c.cause +
                                                 "\rVui lòng kiểm tra lại hoặc cài lại chương trình");
    }
}

} // namespace
} // namespace kp
