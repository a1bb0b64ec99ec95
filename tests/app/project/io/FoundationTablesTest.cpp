#include "app/project/io/FoundationTables.h"
#include "shared/db/DataSet.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TLopDat lop(int stt) {
    TLopDat l;
    l.STT = stt;
    return l;
}

class FoundationTables : public test::DbTest {
protected:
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
    EXPECT_EQ(readAll(c), f);
    // The pile keeps its own material and design type; the strip footing without them keeps them empty.
    EXPECT_EQ(c.scalar("SELECT KieuTK FROM BangCoc").toString(), "COT1");
    EXPECT_EQ(c.scalar("SELECT KieuVL FROM BangMongBang WHERE Ten = 'MB2'").toString(), "");
}

TEST_F(FoundationTables, SoilLayersAreKeyedByProfileAndLayerIndex) {
    db::Connection& c = templateDb();
    FoundationLists f;
    f.DsNenDat = {TNenDat{"A", "A", {lop(7), lop(9)}}, TNenDat{"B", "B", {TLopDat{}, TLopDat{}, TLopDat{}}}};
    writeBangNenDat(f, c);
    db::DataSet ds;
    ds.open(c, "SELECT STT, STTLopDat FROM BangNenDat ORDER BY rowid");
    const int expected[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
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
    EXPECT_DOUBLE_EQ(r.DsMangMongDon_Coc[0].Nz, 0);
    EXPECT_FALSE(r.DsMangMongDon_Coc[0].TuZRM);
}

struct DefaultCase {
    const char* unit;
    double XMongMD1;
    double pileLength;
};

class FoundationDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(FoundationDefaults, EmptyListsGetTheDefaultTypesInTheProjectUnit) {
    FoundationLists f;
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
    EXPECT_TRUE(f.DsNenDat.empty());
}

INSTANTIATE_TEST_SUITE_P(Units, FoundationDefaults,
                         ::testing::Values(DefaultCase{"M", 1.8, 10}, DefaultCase{"CM", 180, 1000},
                                           DefaultCase{"MM", 1800, 10000}),
                         [](const auto& info) { return std::string(info.param.unit); });

TEST(FoundationDefaultsKept, ListsWithEntriesAreLeftAlone) {
    FoundationLists f;
    f.DsMongDon_Coc = {TMongDon_Coc{}};
    themMongMacDinh(f, 1);
    EXPECT_EQ(f.DsMongDon_Coc.size(), 1u);
    EXPECT_EQ(f.DsCoc.size(), 1u);
}

TEST_F(FoundationTables, OldProjectsTakeTheTypesOfTheSystemDatabase) {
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
    sys.close();
    EXPECT_FALSE(readFoundationTypesFromSystem(f, path("sys.mdb")));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng bố trí cọc của công trình trong tệp hệ thống\rVui lòng kiểm tra lại"), 1);
    EXPECT_FALSE(readFoundationTypesFromSystem(f, path("missing.mdb")));
    EXPECT_EQ(m_rec.count("Có lỗi khi mở tệp hệ thống\rVui lòng kiểm tra lại hoặc cài lại chương trình"), 1);
}

} // namespace
} // namespace kp
