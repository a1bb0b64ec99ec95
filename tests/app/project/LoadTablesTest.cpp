#include "app/project/LoadTables.h"

#include "ProjectDbFixture.h"
#include "shared/db/DbError.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

using test::DbTest;

Model loads() {
    Model m;
    TTruonghoptai tt{false, false, "TT", "TT", 1.1, 1, 0.9, 0.1, 0.9, 3.3, 12.7};
    TTruonghoptai ht{false, false, "Hoạt tải mái", "HT1", 0, 1, 0.9, 1, 0.9, 0, 0};
    m.DsTruongHopTai = {tt, ht};
    m.DsToHop = {TTohoptaitrong{"THTD1", true, true, true, "1.00 [TT] + 1.00 [Hoạt tải mái]"},
                 TTohoptaitrong{"TH2", false, false, false, "1.00 [TT]"}};
    m.VungGioCT = TVunggio{"Đà Nẵng", "Ngoại thành", "II.BB", 1.2};

    m.MangNut.resize(2);
    m.MangNut[0].Ten = 5;
    m.MangNut[1].Ten = 7;
    m.capNhatSoTruongHopTai();
    m.MangNut[0].TT[0] = TTaiNut{0, 0, -5, 0, 0, 0};
    m.MangNut[0].CV[0] = TTaiNut{0, 0, -0.01, 0, 0, 0}; // force and displacement in one case
    m.MangNut[1].TT[1] = TTaiNut{1e-5, -1e-5, 0, 0, 0, 1e-5}; // all within 1e-5: not stored

    m.MangThanh.resize(2);
    m.capNhatSoTruongHopTai();
    TTThanh& full = m.MangThanh[1].TT[1];
    full.SoTTT = 30;
    for (int h = 1; h <= 30; ++h) {
        full.Tai[static_cast<std::size_t>(h)] = TTaiThanh{static_cast<std::uint8_t>(h % 2 ? 9 : 20), 0.1, -h * 1.0, 0.2,
                                                          0, 0.3, 0, 1, -2.5};
    }
    return m;
}

void writeLoads(const Model& m, db::Connection& c) {
    ASSERT_TRUE(writeJointsLoad(m, c));
    ASSERT_TRUE(writeFrameLoad(m, c));
    ASSERT_TRUE(writeVungGio(m, c));
    ASSERT_TRUE(writeBangLoadCases(m, c));
    ASSERT_TRUE(writeBangSLTHop(m, c));
}

class LoadTables : public DbTest {};

TEST_F(LoadTables, RoundTripInTheCurrentLayout) {
    db::Connection& c = templateDb();
    const Model m = loads();
    writeLoads(m, c);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM JointsLoad").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT MAX(IDtaiCon) FROM FrameLoad").toInt(), 30);

    Model r;
    r.MangNut.resize(2);
    r.MangThanh.resize(2);
    ASSERT_TRUE(readVungGio(r, c));
    ASSERT_TRUE(readBangLoadCases(r, c));
    ASSERT_TRUE(readBangSLTHop(r, c, {}));
    ASSERT_TRUE(readFrameLoad(r, c));
    ASSERT_TRUE(readJointsLoad(r, c));

    ASSERT_EQ(r.DsTruongHopTai.size(), 2u);
    const TTruonghoptai& tt = r.DsTruongHopTai[0];
    EXPECT_EQ(tt.Tentai, "TT");
    EXPECT_EQ(r.DsTruongHopTai[1].Tentai, "Hoạt tải mái");
    EXPECT_EQ(tt.HesoTLBT, 1.1);
    EXPECT_EQ(tt.HSCB1, 1);
    EXPECT_EQ(tt.HSCB2, 0.9); // double column: exact
    EXPECT_EQ(tt.HSDB1, static_cast<double>(0.1f));
    EXPECT_EQ(tt.MaxTTPB, static_cast<double>(3.3f));
    EXPECT_EQ(tt.MaxTTTT, static_cast<double>(12.7f));

    ASSERT_EQ(r.DsToHop.size(), 2u);
    EXPECT_EQ(r.DsToHop[0].Tentohop, "THTD1");
    EXPECT_EQ(r.DsToHop[0].Thanhphan, "1.00 [TT] + 1.00 [Hoạt tải mái]");
    EXPECT_TRUE(r.DsToHop[0].Chon);
    EXPECT_TRUE(r.DsToHop[0].HienThi);
    EXPECT_FALSE(r.DsToHop[0].TuDong); // not stored
    EXPECT_FALSE(r.DsToHop[1].Chon);

    EXPECT_EQ(r.VungGioCT.Tinh, "Đà Nẵng");
    EXPECT_EQ(r.VungGioCT.VungAL, "II.BB");
    EXPECT_EQ(r.DLFormVungGio.VungAL, "II.B");
    EXPECT_EQ(r.DLFormVungGio.TinhTp, "Đà Nẵng");
    EXPECT_DOUBLE_EQ(r.DLFormVungGio.HSVT, 1.2);

    EXPECT_EQ(r.MangNut[0].TT[0], m.MangNut[0].TT[0]);
    EXPECT_EQ(r.MangNut[0].CV[0], m.MangNut[0].CV[0]);
    EXPECT_EQ(r.MangNut[1].TT[1], TTaiNut{});
    EXPECT_EQ(r.MangThanh[1].TT[1], m.MangThanh[1].TT[1]);
    EXPECT_EQ(r.MangThanh[1].TT[1].Tai[30].f1, -30);
    EXPECT_EQ(r.MangThanh[0].TT[0].SoTTT, 0);
}

// Every written column of the load tables; a count of 1 means the row holds exactly these values.
TEST_F(LoadTables, EveryWrittenColumnHoldsItsValue) {
    db::Connection& c = templateDb();
    const Model m = loads();
    writeLoads(m, c);
    auto count = [&](const std::string& where) {
        return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
    };

    EXPECT_EQ(count("BangLoadCases WHERE TenTHTai='TT' AND KieuTaiTrong='TT' AND HSTLBT=1.1 AND HSCB1=1 AND "
                    "HSCB2=0.9 AND HSDB2=0.9 AND Chon=0"), 1);
    EXPECT_EQ(count("BangLoadCases WHERE TenTHTai='Hoạt tải mái' AND KieuTaiTrong='HT1' AND HSTLBT=0 AND "
                    "HSDB1=1 AND MaxTTPB=0 AND MaxTTTT=0"), 1);
    // The automatic-combination flag is not written.
    EXPECT_EQ(count("BangSLTHop WHERE tenth='THTD1' AND hienthi=-1 AND chon=-1 AND loc=0 AND "
                    "thanhphan='1.00 [TT] + 1.00 [Hoạt tải mái]'"), 1);
    EXPECT_EQ(count("BangSLTHop WHERE tenth='TH2' AND hienthi=0 AND chon=0 AND thanhphan='1.00 [TT]'"), 1);
    EXPECT_EQ(count("VungGio WHERE Tinh='Đà Nẵng' AND KhuVuc='Ngoại thành' AND VungAL='II.BB' AND HeSoVT=1.2"), 1);

    EXPECT_EQ(count("JointsLoad WHERE ID=1 AND JOINT='5' AND TTNut=-1 AND THTai=0 AND Fx=0 AND Fy=0 AND Fz=-5 AND "
                    "Mx=0 AND My=0 AND Mz=0"), 1);
    EXPECT_EQ(count("JointsLoad WHERE ID=1 AND JOINT='5' AND TTNut=0 AND THTai=0 AND Fz=-0.01"), 1);

    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM FrameLoad").toInt(), 30);
    EXPECT_EQ(count("FrameLoad WHERE ID=2 AND Frame='2' AND THTai=1 AND TongTaiCon=30 AND IDtaiCon=1 AND KieuTT=9 "
                    "AND x1=0.1 AND F1=-1 AND x2=0.2 AND F2=0 AND x3=0.3 AND F3=0 AND x4=1 AND F4=-2.5"), 1);
    EXPECT_EQ(count("FrameLoad WHERE ID=2 AND IDtaiCon=30 AND KieuTT=20 AND F1=-30"), 1);
}

TEST_F(LoadTables, RowsOutsideTheArraysAreIgnored) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (9,'9',-1,0,1)");
    c.execute("INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (1,'5',-1,300,1)");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (1,'1',0,1,31,9)");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (3,'3',0,1,1,9)");
    // The smallest 32-bit ID: one less is no int (an overflow the sanitizer build stops at).
    c.execute("INSERT INTO JointsLoad (ID,JOINT,TTNut,THTai,Fz) VALUES (-2147483648,'5',-1,0,1)");
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (-2147483648,'1',0,1,1,9)");
    Model m = loads();
    ASSERT_TRUE(readJointsLoad(m, c));
    ASSERT_TRUE(readFrameLoad(m, c));
    EXPECT_EQ(m.MangNut[0].TT[0], TTaiNut{});
    EXPECT_EQ(m.MangThanh[0].TT[0].SoTTT, 0);
}

TEST_F(LoadTables, MoreThanThirtyLoadsInOneCaseEndTheReadWithAMessage) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO FrameLoad (ID,Frame,THTai,TongTaiCon,IDtaiCon,KieuTT) VALUES (1,'1',0,31,1,9)");
    Model m = loads();
    EXPECT_THROW(readFrameLoad(m, c), db::DbError);
    EXPECT_TRUE(m_rec.contains("nhiều hơn 30"));
}

struct VungCase {
    const char* name;
    const char* stored;
    const char* project;
    const char* dialog;
};

class WindZoneText : public DbTest, public ::testing::WithParamInterface<VungCase> {};

TEST_P(WindZoneText, ProjectKeepsTheTerrainLetterAndTheDialogDropsIt) {
    db::Connection& c = templateDb();
    c.execute("INSERT INTO VungGio (VungAL,Tinh,KhuVuc,HeSoVT) VALUES (?, 'Huế', 'X', 1.3)", {GetParam().stored});
    Model m;
    ASSERT_TRUE(readVungGio(m, c));
    EXPECT_EQ(m.VungGioCT.VungAL, GetParam().project);
    EXPECT_EQ(m.DLFormVungGio.VungAL, GetParam().dialog);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindZoneText,
    ::testing::Values(VungCase{"WithoutTerrain", "III.B", "III.BA", "III.B"},
                      VungCase{"WithTerrain", "II.BA", "II.BA", "II.B"},
                      VungCase{"NoDot", "II", "II", "II"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTables, MissingTablesUseDefaultsOrStopTheWriter) {
    db::Connection& c = templateDb();
    for (const char* t : {"VungGio", "BangLoadCases", "BangSLTHop", "JointsLoad", "FrameLoad"}) {
        c.execute(std::string("DROP TABLE ") + t);
    }
    Model m = loads();
    m.DLFormVungGio.TinhTp = "giữ";
    ASSERT_TRUE(readVungGio(m, c));
    EXPECT_EQ(m.VungGioCT.Tinh, "Hà Nội");
    EXPECT_EQ(m.VungGioCT.KhuVuc, "Nội thành");
    EXPECT_EQ(m.VungGioCT.VungAL, "II.BA");
    EXPECT_DOUBLE_EQ(m.VungGioCT.HesoVT, 1.2);
    EXPECT_EQ(m.DLFormVungGio.TinhTp, "giữ");
    EXPECT_TRUE(writeBangLoadCases(m, c));
    EXPECT_TRUE(writeBangSLTHop(m, c));
    EXPECT_TRUE(m_rec.messages().empty());
    EXPECT_FALSE(writeJointsLoad(m, c));
    EXPECT_FALSE(writeFrameLoad(m, c));
    EXPECT_FALSE(writeVungGio(m, c));
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu tải trọng nút\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu thanh\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    EXPECT_EQ(m_rec.count("Không tồn tại bảng số liệu vùng gió\rVui lòng kiểm tra hoặc cài lại chương trình"), 1);
    ASSERT_TRUE(readBangLoadCases(m, c));
    EXPECT_TRUE(m.DsTruongHopTai.empty());
}

TEST_F(LoadTables, NodeLoadsOfCasesBeyondTheFirst256AreKept) {
    db::Connection& c = templateDb();
    Model m;
    m.DsTruongHopTai.resize(300);
    m.MangNut.resize(1);
    m.MangNut[0].Ten = 1;
    m.capNhatSoTruongHopTai();
    m.MangNut[0].TT[299].fx = 4;
    ASSERT_TRUE(writeJointsLoad(m, c));
    ASSERT_TRUE(readJointsLoad(m, c));
    EXPECT_DOUBLE_EQ(m.MangNut[0].TT[299].fx, 4);
}

} // namespace
} // namespace kp
