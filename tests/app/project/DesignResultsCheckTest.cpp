// The check "the design results exist and were made for the model as it stands" over a working database made
// from the project template: a column and a beam cut in two at a node on it, with the rows a design run
// writes for them, then each kind of change made to the model after the run.

#include "app/project/DesignResultsCheck.h"

#include "app/project/DesignFingerprint.h"

#include "app/project/GeometryTables.h"
#include "app/project/io/ProjectTables.h"
#include "shared/project/ProjInfors.h"

#include "ProjectDbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <string>

namespace kp {
namespace {

T3DPoint nutKQ(int ten, double x, double y, double z) {
    T3DPoint n;
    n.Ten = ten;
    n.x = x;
    n.y = y;
    n.z = z;
    return n;
}

TGraphLine thanhKQ(int ten, int dau, int cuoi, const char* td, std::uint8_t parallel) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = dau;
    t.StopPoint = cuoi;
    t.TD = td;
    t.Parallel = parallel;
    return t;
}

TTietDien tietDienKQ(const char* ten, const char* kieuTK, double b, double h) {
    TTietDien s;
    s.TenTietDien = ten;
    s.LoaiVatLieu = "B20";
    s.Kieuthietke = kieuTK;
    s.Chieurong = b;
    s.Chieucao = h;
    return s;
}

TKieuThietKe kieuKQ(const char* ten, const char* kieuTK) {
    TKieuThietKe k;
    k.TenTK = ten;
    k.KieuTK = kieuTK;
    k.NThepdoc = "CII";
    k.NThepdai = "CI";
    k.Kcdentam = 3;
    k.DKthepdai = 6;
    return k;
}

// A column 1-2 from 0 to 3.6 m and a beam 2-3 of 6 m along X whose middle node 4 cuts it into two elements,
// in metres, as the design run saw them.
ProjectTables duAnKQ() {
    ProjectTables p;
    p.CongTrinh.DVMoiDai = p.CongTrinh.DVGocDai = "m";
    p.CongTrinh.Flag.KQTK_Dam = p.CongTrinh.Flag.KQTK_Cot = p.CongTrinh.Flag.FlgDaChayTK = true;
    Model& m = p.model;
    m.MangNut = {nutKQ(1, 0, 0, 0), nutKQ(2, 0, 0, 3.6), nutKQ(3, 6, 0, 3.6), nutKQ(4, 3, 0, 3.6)};
    m.DsKieuThietKe = {kieuKQ("TKCot", "COT"), kieuKQ("TKDam", "DAM")};
    m.DsTietDien = {tietDienKQ("C22x22", "TKCot", 0.22, 0.22), tietDienKQ("D22x50", "TKDam", 0.22, 0.5),
                    tietDienKQ("D22x60", "TKDam", 0.22, 0.6)};
    m.MangThanh = {thanhKQ(1, 1, 2, "C22x22", 3), thanhKQ(2, 2, 3, "D22x50", 1)};
    m.MangThanh[1].TenTD = "D1";
    return p;
}

class DesignResultsCheckTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db::Connection& c = templateDb();
        // The column's element and the beam's two elements, midpoints in mm.
        c.execute("INSERT INTO BangThep (ID, fa3cott, fa2cott, xm, ym, zm, zd, zc) "
                  "VALUES (1, '2.1-3.4', 'N/A', 0, 0, 1800, 0, 3600)");
        c.execute("INSERT INTO BangThep (ID, Fadamt, fadamd, xm, ym, zm) VALUES (2, '3.1', '2.2', 1500, 0, 3600)");
        c.execute("INSERT INTO BangThep (ID, Fadamt, fadamd, xm, ym, zm) VALUES (2, '4.2', '1.9', 4500, 0, 3600)");
        // The descriptions the run copied from the project's FRAMEBC.
        const ProjectTables p = duAnKQ();
        c.execute("INSERT INTO Bangkqthepcottonghop (ID, Frame, Station) VALUES (1, ?, 0)",
                  {moTaThanh(p.model, p.model.MangThanh[0], 3.6)});
        for (int station = 0; station < 3; ++station)
            c.execute("INSERT INTO Bangkqthepdam (ID, Frame, Station) VALUES (2, ?, ?)",
                      {moTaThanh(p.model, p.model.MangThanh[1], 6), station});
        c.close();
        // Written a minute ago: what a check reads of it is taken again by the next one while it is unchanged.
        std::filesystem::last_write_time(work(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    }
    std::string work() const { return path("work.mdb"); }
};

struct Thay {
    const char* ten;
    std::function<void(ProjectTables&)> doi;
    DesignResultsState trangThai;
    std::string chiTiet;
};

class DesignResultsChanges : public DesignResultsCheckTest, public ::testing::WithParamInterface<Thay> {};

// The rows alone (results without the fingerprint of their run): what they show changed is named; where they
// show nothing, the results are still not current, since nothing tells what their run read.
TEST_P(DesignResultsChanges, EachChangeAfterTheRunIsFoundAndNamed) {
    ProjectTables p = duAnKQ();
    GetParam().doi(p);
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        const DesignResultsCheck kq = checkDesignResults(p, work(), kind);
        EXPECT_EQ(kq.state, DesignResultsState::Stale);
        if (GetParam().trangThai == DesignResultsState::Current) {
            EXPECT_TRUE(kq.unknownRun);
            EXPECT_EQ(kq.detail, "kết quả không kèm dấu vết của lần chạy thiết kế đã cho chúng");
        } else {
            EXPECT_FALSE(kq.unknownRun);
            EXPECT_EQ(kq.detail, GetParam().chiTiet);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Model, DesignResultsChanges,
    ::testing::Values(
        Thay{"AsRun", [](ProjectTables&) {}, DesignResultsState::Current, ""},
        // A new label, in memory, changes nothing of the design.
        Thay{"Relabelled", [](ProjectTables& p) { p.model.MangThanh[1].TenTD = "DX"; }, DesignResultsState::Current,
             ""},
        Thay{"Moved",
             [](ProjectTables& p) {
                 p.model.MangNut[2].x = 6.5;
                 p.model.MangNut[3].x = 3.25;
             },
             DesignResultsState::Stale, "thanh D1 đổi vị trí hoặc chiều dài"},
        // The free node on the beam moved along it: the member is the one designed.
        Thay{"InnerNodeMoved", [](ProjectTables& p) { p.model.MangNut[3].x = 2; }, DesignResultsState::Current, ""},
        Thay{"ColumnLengthened", [](ProjectTables& p) { p.model.MangNut[0].z = -0.5; }, DesignResultsState::Stale,
             "thanh 1 đổi vị trí hoặc chiều dài"},
        Thay{"Resectioned", [](ProjectTables& p) { p.model.MangThanh[1].TD = "D22x60"; }, DesignResultsState::Stale,
             "thanh D1 đổi tiết diện từ D22x50 sang D22x60"},
        Thay{"OtherConcrete", [](ProjectTables& p) { p.model.DsTietDien[1].LoaiVatLieu = "B25"; },
             DesignResultsState::Stale, "thanh D1 đổi vật liệu hoặc thông số thiết kế"},
        Thay{"Retyped", [](ProjectTables& p) { p.model.MangThanh[1].TD = "C22x22"; }, DesignResultsState::Stale,
             "thanh D1 đổi kiểu thiết kế (nay là cột)"},
        Thay{"Added",
             [](ProjectTables& p) {
                 p.model.MangNut.push_back(nutKQ(5, 6, 0, 0));
                 p.model.MangThanh.push_back(thanhKQ(3, 5, 3, "C22x22", 3));
             },
             DesignResultsState::Stale, "đã thêm 1 thanh"},
        Thay{"Deleted", [](ProjectTables& p) { p.model.MangThanh.pop_back(); }, DesignResultsState::Stale,
             "đã xóa 1 thanh"},
        // One deleted and one added in its place: as many members as designed, but not those.
        Thay{"Replaced",
             [](ProjectTables& p) {
                 p.model.MangThanh.erase(p.model.MangThanh.begin());
                 p.model.MangThanh.push_back(thanhKQ(3, 1, 2, "C22x22", 3));
             },
             DesignResultsState::Stale, "thanh D1 đổi vị trí hoặc chiều dài; thanh 3 đổi vị trí hoặc chiều dài"}),
    [](const ::testing::TestParamInfo<Thay>& i) { return std::string(i.param.ten); });

ProjectTables duAnCoVanTay();

TEST_F(DesignResultsCheckTest, WithoutARunOrWithoutReadableResultsThereAreNone) {
    ProjectTables p = duAnCoVanTay();
    p.CongTrinh.Flag.KQTK_Dam = false;
    DesignResultsCheck kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_EQ(kq.state, DesignResultsState::Missing);
    EXPECT_EQ(kq.detail, "chưa chạy Thiết kế cấu kiện");
    EXPECT_EQ(designResultsWarning(kq, DesignedKind::Beams),
              "Chưa có kết quả thiết kế dầm (chưa chạy Thiết kế cấu kiện).");
    // The columns have theirs.
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Columns).current());

    // The flags say results exist, the database cannot be read: none, with the reason, and nothing shown.
    p = duAnCoVanTay();
    kq = checkDesignResults(p, path("none.mdb"), DesignedKind::Columns);
    EXPECT_EQ(kq.state, DesignResultsState::Missing);
    EXPECT_EQ(kq.detail.rfind("không đọc được bảng kết quả: ", 0), 0u) << kq.detail;
    EXPECT_GT(kq.detail.size(), std::string("không đọc được bảng kết quả: ").size());
    EXPECT_TRUE(m_rec.messages().empty());

    // A run that wrote no beam rows has no beam results.
    openDb(work()).execute("DELETE FROM BangThep WHERE Fadamt IS NOT NULL");
    kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_EQ(kq.state, DesignResultsState::Missing);
    EXPECT_EQ(designResultsWarning(kq, DesignedKind::Beams),
              "Chưa có kết quả thiết kế dầm (lần tính trước không cho kết quả dầm nào).");
}

// A check asked to stop while it reads a big result table stops there, showing nothing; never stopped, it asks
// within the read, not only between its parts.
TEST_F(DesignResultsCheckTest, AStopAskedWithinTheReadOfABigTableEndsTheCheck) {
    openDb(work()).execute("INSERT INTO BangThep (ID, fa3cott, fa2cott, xm, ym, zm, zd, zc) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "SELECT 1, '2.1-3.4', 'N/A', 0, 0, 1800, 0, 3600 FROM n");
    const ProjectTables p = duAnCoVanTay();
    int asked = 0;
    checkDesignResults(p, work(), DesignedKind::Columns, [&asked] { return ++asked < 0; });
    EXPECT_GT(asked, 50);
    for (const int at : {1, 3, asked / 2}) {
        SCOPED_TRACE(at);
        int n = 0;
        EXPECT_THROW(checkDesignResults(p, work(), DesignedKind::Columns, [&n, at] { return ++n >= at; }),
                     DesignResultsCheckStopped);
        EXPECT_GE(n, at);
        EXPECT_LT(n, asked);
    }
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
}

// What a check read of the working database is taken again while the file is as it was: a check after an edit of
// the model or after nothing reads nothing; the results written again in place (the same size, the time of
// writing set back to what it was) or another file of the same size and time put in its place are read afresh,
// and so is a file written within two seconds, at every check.
TEST_F(DesignResultsCheckTest, TheResultsAreReadAgainExactlyWhenTheirFileChanged) {
    namespace fs = std::filesystem;
    const ProjectTables p = duAnCoVanTay();
    ProjectTables moved = p;
    moved.model.MangNut[0].z = -0.5;
    const auto check = [](const ProjectTables& q, const std::string& db) {
        return checkDesignResults(q, db, DesignedKind::Beams);
    };
    openDb(work()).execute("UPDATE BangThep SET zc = zc + 1 WHERE ID = 1");
    std::uint64_t n = designResultsFileReads();
    // Just written.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(check(p, work()).current());
        EXPECT_EQ(designResultsFileReads(), ++n);
    }
    const fs::file_time_type before = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    fs::last_write_time(work(), before);
    EXPECT_TRUE(check(p, work()).current());
    EXPECT_EQ(designResultsFileReads(), ++n);
    // Nothing changed, or only the model.
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Columns).current());
    EXPECT_EQ(check(moved, work()).state, DesignResultsState::Stale);
    EXPECT_TRUE(check(p, work()).current());
    EXPECT_EQ(designResultsFileReads(), n);

    // Written again in place.
    const std::uintmax_t size = fs::file_size(work());
    openDb(work()).execute("UPDATE BangThep SET xm = 4400 WHERE xm = 4500");
    fs::last_write_time(work(), before);
    ASSERT_EQ(fs::file_size(work()), size);
    EXPECT_EQ(check(p, work()).detail, "thanh D1 đổi vị trí hoặc chiều dài");
    EXPECT_EQ(designResultsFileReads(), ++n);
    EXPECT_EQ(check(p, work()).state, DesignResultsState::Stale);
    EXPECT_EQ(designResultsFileReads(), n);

    // Another file in its place.
    fs::copy_file(work(), path("other.mdb"));
    openDb(path("other.mdb")).execute("UPDATE BangThep SET xm = 4500 WHERE xm = 4400");
    fs::last_write_time(path("other.mdb"), before);
    ASSERT_EQ(fs::file_size(path("other.mdb")), size);
    fs::rename(path("other.mdb"), work());
    EXPECT_TRUE(check(p, work()).current());
    EXPECT_EQ(designResultsFileReads(), ++n);
    EXPECT_TRUE(check(p, work()).current());
    EXPECT_EQ(designResultsFileReads(), n);
}

TEST_F(DesignResultsCheckTest, TheWarningOfChangedResultsSaysTheModelChanged) {
    ProjectTables p = duAnKQ();
    p.model.MangThanh[1].TD = "D22x60";
    p.model.MangNut[0].z = -0.5;
    const DesignResultsCheck kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_EQ(designResultsWarning(kq, DesignedKind::Beams),
              "Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (thanh 1 đổi vị trí hoặc chiều dài; thanh "
              "D1 đổi tiết diện từ D22x50 sang D22x60): kết quả thiết kế không còn khớp với sơ đồ.");
    EXPECT_EQ(designResultsWarning({DesignResultsState::Current, {}}, DesignedKind::Columns), "");
}

TEST_F(DesignResultsCheckTest, ResultsWithoutDescriptionsAreJudgedByTheirGeometry) {
    openDb(work()).execute("UPDATE Bangkqthepdam SET Frame = NULL");
    ProjectTables p = duAnKQ();
    p.model.MangThanh[1].TD = "D22x60";
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Beams).unknownRun) << "the rows find nothing";
    p.model.MangNut[2].x = 7;
    const DesignResultsCheck kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_EQ(kq.state, DesignResultsState::Stale);
    EXPECT_EQ(kq.detail, "thanh D1 đổi vị trí hoặc chiều dài");
}

// The same frame with what else a run reads: its material, two load cases and a combination, the wind zone,
// a dead load on the beam, a wind load on its end node and a slab panel carried by the beam with its load;
// the run's fingerprint kept with its results.
ProjectTables duAnCoVanTay() {
    ProjectTables p = duAnKQ();
    Model& m = p.model;
    p.CongTrinh.TCTK.Dam = p.CongTrinh.TCTK.Cot = "TCVN 356-2005";
    TVatLieu b20;
    b20.TenVatLieu = "B20";
    b20.LoaiVatLieu = "Bê tông";
    b20.E = 2.7e6;
    b20.Rn = 1150;
    m.DsVatLieu = {b20};
    TTruonghoptai tt, gio;
    tt.Tentai = "TINHTAI", tt.Kieutai = "TT", tt.HesoTLBT = 1.1;
    gio.Tentai = "GIO", gio.Kieutai = "GX+";
    m.DsTruongHopTai = {tt, gio};
    TTohoptaitrong th;
    th.Tentohop = "TH1", th.Chon = true, th.Thanhphan = "1.00 [TINHTAI] + 0.90 [GIO]";
    m.DsToHop = {th};
    m.VungGioCT = {"Hà Nội", "Nội thành", "II.BB", 1.2};
    m.MangTrucX.resize(1);
    m.MangTrucX[0].TenKT = "A";
    m.MangNut.push_back(nutKQ(5, 6, 4, 3.6));
    m.MangNut.push_back(nutKQ(6, 0, 4, 3.6));
    m.DsTietDienSan = {TTietDienSan{"", "S10", "B20", "SAN", 0.1, 0}};
    m.capNhatSoTruongHopTai();
    for (TGraphLine& t : m.MangThanh) t.TT.resize(2);
    TTaiThanh q;
    q.Kieu = KieuTaiThanh::PhanBoTrongLuc, q.x1 = 0, q.f1 = 1.2, q.x2 = 1, q.f2 = 1.2;
    m.MangThanh[1].TT[0].SoTTT = 1;
    m.MangThanh[1].TT[0].Tai[1] = q;
    m.MangNut[2].TT[1].fx = 0.8;
    TShell s;
    s.Ten = 1, s.DinhSan = {2, 3, 5, 6}, s.TD = "S10", s.TT_S = {TTaiSan{-0.4}, TTaiSan{}};
    m.MangTam = {s};
    p.designFingerprint = takeDesignFingerprint(p);
    return p;
}

class DesignFingerprintChanges : public DesignResultsCheckTest, public ::testing::WithParamInterface<Thay> {};

// After the run, each single edit is found by the beam results' check with what it changed; edits to what the
// design does not read keep the results current. Undoing the edit makes them current again.
TEST_P(DesignFingerprintChanges, WhatTheRunReadDecidesAndTheChangeIsNamed) {
    const ProjectTables truoc = duAnCoVanTay();
    ASSERT_TRUE(checkDesignResults(truoc, work(), DesignedKind::Beams).current());
    ProjectTables p = truoc;
    GetParam().doi(p);
    const DesignResultsCheck kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_EQ(kq.state, GetParam().trangThai);
    EXPECT_EQ(kq.detail, GetParam().chiTiet);
    // Saved in the project's database and read back, the fingerprint gives the same verdict.
    db::Connection& c = openDb(work());
    writeDesignFingerprint(p.designFingerprint, c);
    EXPECT_EQ(readDesignFingerprint(c), truoc.designFingerprint);
    p.model = truoc.model;
    p.CongTrinh = truoc.CongTrinh;
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Beams).current()) << "undone";
}

INSTANTIATE_TEST_SUITE_P(
    Model, DesignFingerprintChanges,
    ::testing::Values(
        Thay{"MemberLoad", [](ProjectTables& p) { p.model.MangThanh[1].TT[0].Tai[1].f1 = 3; },
             DesignResultsState::Stale, "tải trọng thanh D1 (TINHTAI) đã đổi"},
        Thay{"NodeLoad", [](ProjectTables& p) { p.model.MangNut[2].TT[1].fx = 1.0; }, DesignResultsState::Stale,
             "tải trọng nút 3 (GIO) đã đổi"},
        Thay{"NodeLoadAdded", [](ProjectTables& p) { p.model.MangNut[1].TT[0].fz = -2; }, DesignResultsState::Stale,
             "tải trọng nút 2 (TINHTAI) đã đổi"},
        Thay{"SlabLoad", [](ProjectTables& p) { p.model.MangTam[0].TT_S[0].fz = -0.6; }, DesignResultsState::Stale,
             "tải trọng tấm 1 (TINHTAI) đã đổi"},
        // A wall load is one more distributed load on the beam.
        Thay{"WallLoad",
             [](ProjectTables& p) {
                 TTThanh& t = p.model.MangThanh[1].TT[0];
                 t.SoTTT = 2;
                 t.Tai[2] = t.Tai[1];
             },
             DesignResultsState::Stale, "tải trọng thanh D1 (TINHTAI) đã đổi"},
        // The run reads the wind as the load cases give it, not the zone: the loads made anew from it are named.
        Thay{"WindRegenerated",
             [](ProjectTables& p) {
                 p.model.VungGioCT.VungAL = "III.BC";
                 p.model.MangNut[2].TT[1].fx = 1.3;
             },
             DesignResultsState::Stale, "tải trọng nút 3 (GIO) đã đổi"},
        Thay{"WindZoneAlone", [](ProjectTables& p) { p.model.VungGioCT.VungAL = "III.BC"; },
             DesignResultsState::Current, ""},
        Thay{"CombinationFactor", [](ProjectTables& p) { p.model.DsToHop[0].Thanhphan = "1.10 [TINHTAI] + 0.90 [GIO]"; },
             DesignResultsState::Stale, "tổ hợp TH1 đã đổi"},
        Thay{"CombinationCasesSwapped",
             [](ProjectTables& p) { p.model.DsToHop[0].Thanhphan = "1.00 [GIO] + 0.90 [TINHTAI]"; },
             DesignResultsState::Stale, "tổ hợp TH1 đã đổi"},
        // Names are found without regard to letter case and factors read as numbers, as the run reads them.
        Thay{"CombinationWrittenOtherwise",
             [](ProjectTables& p) {
                 p.model.DsToHop[0].Tentohop = "th1";
                 p.model.DsToHop[0].Thanhphan = "1 [tinhtai] + 0.9 [Gio]";
             },
             DesignResultsState::Current, ""},
        Thay{"CombinationUnselected", [](ProjectTables& p) { p.model.DsToHop[0].Chon = false; },
             DesignResultsState::Stale, "tổ hợp TH1 đã đổi"},
        Thay{"SelfWeightFactor", [](ProjectTables& p) { p.model.DsTruongHopTai[0].HesoTLBT = 1.2; },
             DesignResultsState::Stale, "trường hợp tải TINHTAI đã đổi"},
        Thay{"SectionHeightSameName", [](ProjectTables& p) { p.model.DsTietDien[1].Chieucao = 0.55; },
             DesignResultsState::Stale, "tiết diện D22x50 đổi kích thước"},
        // The cover to the bars' face and the bar diameters feed the bar arrangement, not the design.
        Thay{"DesignTypeCoverAndDiameters",
             [](ProjectTables& p) {
                 p.model.DsKieuThietKe[1].CdayBV = 3;
                 p.model.DsKieuThietKe[1].DKmax = 28;
                 p.model.DsKieuThietKe[1].DKmin = 14;
             },
             DesignResultsState::Current, ""},
        Thay{"DesignTypeSteel", [](ProjectTables& p) { p.model.DsKieuThietKe[1].NThepdoc = "CIII"; },
             DesignResultsState::Stale, "kiểu thiết kế TKDam đã đổi"},
        Thay{"ConcreteStrength", [](ProjectTables& p) { p.model.DsVatLieu[0].Rn = 1450; }, DesignResultsState::Stale,
             "vật liệu B20 đã đổi"},
        Thay{"CodeSwitched",
             [](ProjectTables& p) { p.CongTrinh.TCTK.Dam = p.CongTrinh.TCTK.Cot = "TCVN 5574-2012"; },
             DesignResultsState::Stale, "tiêu chuẩn thiết kế đã đổi"},
        // The column method is read by the design of columns only (ColumnMethodMakesOnlyColumnResultsStale).
        Thay{"RunOptions", [](ProjectTables& p) { p.CongTrinh.PPTinhCot = true; }, DesignResultsState::Current, ""},
        Thay{"MemberAngle", [](ProjectTables& p) { p.model.MangThanh[1].beta = 90; }, DesignResultsState::Stale,
             "thanh D1 đã đổi"},
        Thay{"Support", [](ProjectTables& p) { p.model.MangNut[0].DKB = "111000"; }, DesignResultsState::Stale,
             "nút 1 đã đổi"},
        // More changes than are named: the first three, then how many more.
        Thay{"ManyChanges",
             [](ProjectTables& p) {
                 p.CongTrinh.PPTinhCot = true;
                 p.model.DsToHop[0].Chon = false;
                 p.model.DsTietDien[1].Chieucao = 0.55;
                 p.model.MangNut[2].TT[1].fx = 1.0;
                 p.model.MangThanh[1].TT[0].Tai[1].f1 = 3;
             },
             DesignResultsState::Stale,
             "tổ hợp TH1 đã đổi; tiết diện D22x50 đổi kích thước; tải trọng nút 3 (GIO) đã đổi; và 1 thay đổi "
             "khác"},
        Thay{"Relabelled", [](ProjectTables& p) { p.model.MangThanh[1].TenTD = "DS A-T1-1"; },
             DesignResultsState::Current, ""},
        Thay{"ViewSettings",
             [](ProjectTables& p) {
                 p.CongTrinh.CaoChu = 0.4;
                 p.model.MangThanh[1].Show = 'K';
                 p.model.MangNut[1].select = true;
                 p.model.DsToHop[0].HienThi = true;
                 p.model.DsTruongHopTai[0].MaxTTPB = 9;
             },
             DesignResultsState::Current, ""},
        Thay{"AxisRenamed", [](ProjectTables& p) { p.model.MangTrucX[0].TenKT = "B"; }, DesignResultsState::Current,
             ""},
        Thay{"GroupAndUnusedSection",
             [](ProjectTables& p) {
                 p.model.MangThanh[1].TenNhomDam = "ND1";
                 p.model.DsTietDien.push_back(tietDienKQ("D30x70", "TKDam", 0.3, 0.7));
             },
             DesignResultsState::Current, ""},
        // What the project file renumbers or does not keep reads back otherwise and changes nothing.
        Thay{"NotKeptBySaving",
             [](ProjectTables& p) {
                 p.model.MangTam[0].Ten = 7;
                 p.model.DsKieuThietKe[1].KieuLK = "N-N";
                 p.model.DsTietDien[1].SoBac = 2;
             },
             DesignResultsState::Current, ""},
        // A value the project file keeps in single precision reads back as the same.
        Thay{"SinglePrecisionRoundTrip",
             [](ProjectTables& p) { p.model.MangNut[2].x = static_cast<double>(static_cast<float>(p.model.MangNut[2].x)); },
             DesignResultsState::Current, ""}),
    [](const ::testing::TestParamInfo<Thay>& i) { return std::string(i.param.ten); });

// A seeded sequence of edits, each a toggle between two values: the results are current exactly while every
// edit to what the run read has been toggled back, whatever the edits to what it did not read.
TEST_F(DesignResultsCheckTest, ASequenceOfEditsIsCurrentExactlyWhileWhatTheRunReadIsAsItWas) {
    struct Toggle {
        bool docBoi; // the run read it
        std::function<void(ProjectTables&)> lat;
    };
    const auto lat = [](auto& v, auto a, auto b) { v = v == a ? b : a; };
    std::vector<Toggle> toggles = {
        {true, [&](ProjectTables& p) { lat(p.model.MangThanh[1].TT[0].Tai[1].f1, 1.2, 3.0); }},
        {true, [&](ProjectTables& p) { lat(p.model.MangNut[2].TT[1].fx, 0.8, 1.1); }},
        {true, [&](ProjectTables& p) { lat(p.model.MangTam[0].TT_S[0].fz, -0.4, -0.7); }},
        {true, [&](ProjectTables& p) { lat(p.model.DsToHop[0].Thanhphan, std::string("1.00 [TINHTAI] + 0.90 [GIO]"),
                                           std::string("1.10 [TINHTAI] + 0.90 [GIO]")); }},
        {true, [&](ProjectTables& p) { lat(p.model.DsTietDien[1].Chieucao, 0.5, 0.55); }},
        {true, [&](ProjectTables& p) { lat(p.CongTrinh.PPTinhCot, false, true); }},
        {false, [&](ProjectTables& p) { lat(p.model.MangThanh[1].TenTD, std::string("D1"), std::string("DS A-T1-1")); }},
        {false, [&](ProjectTables& p) { lat(p.model.MangTrucX[0].TenKT, std::string("A"), std::string("B")); }},
        {false, [&](ProjectTables& p) { lat(p.model.MangThanh[0].Show, 'C', 'K'); }},
        {false, [&](ProjectTables& p) { lat(p.model.MangThanh[1].TenNhomDam, std::string(), std::string("ND1")); }},
    };
    ProjectTables p = duAnCoVanTay();
    // The project's record of its run (the fingerprint kept with the results), one digest of it flipped: an item
    // the run read then counts as changed.
    std::string daGhi;
    for (auto& [khoa, so] : p.designFingerprint.items) {
        so ^= 1;
        const bool thay = !designFingerprintChanges(p.designFingerprint, p, ResultsOf::Beams).empty() &&
                          !designFingerprintChanges(p.designFingerprint, p, ResultsOf::Columns).empty();
        so ^= 1;
        if (thay) {
            daGhi = khoa;
            break;
        }
    }
    ASSERT_FALSE(daGhi.empty());
    const auto latVanTay = [daGhi](ProjectTables& q) { q.designFingerprint.items.at(daGhi) ^= 1; };
    for (const bool hienHanh : {true, false, true}) {
        for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
            EXPECT_EQ(checkDesignResults(p, work(), kind).current(), hienHanh) << "the record flipped: " << !hienHanh;
        latVanTay(p);
    }
    latVanTay(p);
    toggles.push_back({true, latVanTay});
    std::vector<bool> doi(toggles.size(), false);
    std::mt19937 rng(139);
    for (int buoc = 0; buoc < 60; ++buoc) {
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, toggles.size() - 1)(rng);
        toggles[i].lat(p);
        doi[i] = !doi[i];
        bool cu = true;
        for (std::size_t j = 0; j < toggles.size(); ++j) cu = cu && !(toggles[j].docBoi && doi[j]);
        EXPECT_EQ(designFingerprintChanges(p.designFingerprint, p).empty(), cu) << "step " << buoc << ", edit " << i;
        // And through the whole check of each kind after every edit, the project edited in place, and again with
        // nothing changed (the column results' check reads the column method too, the beams' does not).
        for (const auto& [kind, of] : {std::pair{DesignedKind::Beams, ResultsOf::Beams},
                                       std::pair{DesignedKind::Columns, ResultsOf::Columns}}) {
            const bool hienHanh = designFingerprintChanges(p.designFingerprint, p, of).empty();
            EXPECT_EQ(checkDesignResults(p, work(), kind).current(), hienHanh) << "step " << buoc << ", edit " << i;
            EXPECT_EQ(checkDesignResults(p, work(), kind).current(), hienHanh) << "step " << buoc << ", again";
        }
    }
}

TEST_F(DesignResultsCheckTest, ColumnMethodMakesOnlyColumnResultsStale) {
    ProjectTables p = duAnCoVanTay();
    p.CongTrinh.PPTinhCot = !p.CongTrinh.PPTinhCot;
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Beams).current());
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
        EXPECT_TRUE(checkForceResultsOf(p, work(), kind).current()) << "the forces do not depend on it";
    const DesignResultsCheck cot = checkDesignResults(p, work(), DesignedKind::Columns);
    EXPECT_EQ(cot.state, DesignResultsState::Stale);
    EXPECT_EQ(cot.detail, "tùy chọn tính toán (cách tính cột) đã đổi");
}

// The frame with a concrete of its own for the beam's section (B25): what the design of one kind reads of a
// material is that kind's alone.
ProjectTables duAnHaiBeTong() {
    ProjectTables p = duAnCoVanTay();
    TVatLieu b25 = p.model.DsVatLieu[0];
    b25.TenVatLieu = "B25";
    b25.Rn = 1450;
    p.model.DsVatLieu.push_back(b25);
    p.model.DsTietDien[1].LoaiVatLieu = "B25";
    p.designFingerprint = takeDesignFingerprint(p);
    return p;
}

// Each kind's results compare what that kind's design reads: a beam design type, or the beam's own concrete
// strength, makes the beam results stale and leaves the columns' current, a column type the reverse; what the
// analysis reads (a concrete's modulus, a load) makes both stale, and the forces with them, which nothing the
// design alone reads changes. Fields no run reads (the cover to the bars' face, the bar diameters, a column
// type's connection) leave everything current.
TEST_F(DesignResultsCheckTest, EachKindComparesWhatItsDesignReads) {
    struct Doi {
        const char* ten;
        std::function<void(ProjectTables&)> doi;
        const char* dam; // the beam results' detail; empty: current
        const char* cot;
        bool noiLuc; // the forces stale
    };
    const Doi doi[] = {
        {"beam steel group", [](ProjectTables& p) { p.model.DsKieuThietKe[1].NThepdoc = "CIII"; },
         "kiểu thiết kế TKDam đã đổi", "", false},
        {"beam stirrups and factor",
         [](ProjectTables& p) {
             p.model.DsKieuThietKe[1].DKthepdai = 8;
             p.model.DsKieuThietKe[1].HSDKLV = 0.9;
         },
         "kiểu thiết kế TKDam đã đổi", "", false},
        {"column steel group", [](ProjectTables& p) { p.model.DsKieuThietKe[0].NThepdoc = "CIII"; }, "",
         "kiểu thiết kế TKCot đã đổi", false},
        {"column factor and least ratio",
         [](ProjectTables& p) {
             p.model.DsKieuThietKe[0].Heso = 0.7;
             p.model.DsKieuThietKe[0].Muymin = 0.1;
         },
         "", "kiểu thiết kế TKCot đã đổi", false},
        {"beam concrete Rn", [](ProjectTables& p) { p.model.DsVatLieu[1].Rn = 1700; }, "vật liệu B25 đã đổi", "",
         false},
        {"column concrete Rk", [](ProjectTables& p) { p.model.DsVatLieu[0].Rk = 95; }, "", "vật liệu B20 đã đổi",
         false},
        {"column method", [](ProjectTables& p) { p.CongTrinh.PPTinhCot = !p.CongTrinh.PPTinhCot; }, "",
         "tùy chọn tính toán (cách tính cột) đã đổi", false},
        {"code", [](ProjectTables& p) { p.CongTrinh.TCTK.Dam = "TCVN 5574-91"; }, "tiêu chuẩn thiết kế đã đổi",
         "tiêu chuẩn thiết kế đã đổi", false},
        {"cover, diameters and connection",
         [](ProjectTables& p) {
             for (TKieuThietKe& k : p.model.DsKieuThietKe) {
                 k.CdayBV += 1;
                 k.DKmax = 32;
                 k.DKmin = 12;
             }
             p.model.DsKieuThietKe[0].KieuLK = "N-K";
         },
         "", "", false},
        {"beam concrete modulus", [](ProjectTables& p) { p.model.DsVatLieu[1].E = 3.0e6; }, "vật liệu B25 đã đổi",
         "vật liệu B25 đã đổi", true},
        {"member load", [](ProjectTables& p) { p.model.MangThanh[1].TT[0].Tai[1].f1 = 3; },
         "tải trọng thanh D1 (TINHTAI) đã đổi", "tải trọng thanh D1 (TINHTAI) đã đổi", true},
    };
    const ProjectTables truoc = duAnHaiBeTong();
    // The beam's rows describe its concrete as the run saw it.
    openDb(work()).execute("UPDATE Bangkqthepdam SET Frame = ?", {moTaThanh(truoc.model, truoc.model.MangThanh[1], 6)});
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        ASSERT_TRUE(checkDesignResults(truoc, work(), kind).current());
        ASSERT_TRUE(checkForceResultsOf(truoc, work(), kind).current());
    }
    for (const Doi& d : doi) {
        SCOPED_TRACE(d.ten);
        ProjectTables p = truoc;
        d.doi(p);
        for (const auto& [kind, detail] : {std::pair{DesignedKind::Beams, d.dam}, std::pair{DesignedKind::Columns, d.cot}}) {
            const DesignResultsCheck c = checkDesignResults(p, work(), kind);
            EXPECT_EQ(c.state, *detail ? DesignResultsState::Stale : DesignResultsState::Current)
                << (kind == DesignedKind::Beams ? "beams" : "columns");
            EXPECT_EQ(c.detail, detail);
            EXPECT_EQ(checkForceResultsOf(p, work(), kind).current(), !d.noiLuc);
        }
    }
}

// A fingerprint kept by the previous version holds each material and design type whole (the digests below are
// those it wrote for this frame): it reads current as it did, and a change is compared as it was kept, for
// the kind of its design type only. The cover it kept inside the design type still tells.
TEST_F(DesignResultsCheckTest, AFingerprintKeptWholeByThePreviousVersionIsComparedAsKept) {
    const auto cuaBanTruoc = [](const ProjectTables& p) {
        DesignFingerprint f = takeDesignFingerprint(p);
        std::erase_if(f.items, [](const auto& i) {
            const int muc = std::stoi(i.first.substr(0, 2));
            return muc >= 25 && muc <= 27;
        });
        for (const auto& [key, digest] : {std::pair{"20|B20", "5aebadc08fc2c3df"}, std::pair{"24|TKCot", "aa5647780267fb93"},
                                          std::pair{"24|TKDam", "da93ddfefc553712"}})
            EXPECT_TRUE(parseDigest(digest, f.items[key]));
        return f;
    };
    ProjectTables p = duAnCoVanTay();
    p.designFingerprint = cuaBanTruoc(p);
    // Written and read back as a project file keeps it.
    writeDesignFingerprint(p.designFingerprint, openDb(work()));
    p.designFingerprint = readDesignFingerprint(openDb(work()));
    openDb(work()).execute("DELETE FROM DesignFingerprint");
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        EXPECT_TRUE(checkDesignResults(p, work(), kind).current());
        EXPECT_TRUE(checkForceResultsOf(p, work(), kind).current());
    }
    EXPECT_TRUE(designFingerprintChanges(p.designFingerprint, p).empty());

    ProjectTables doi = p;
    doi.model.DsKieuThietKe[1].NThepdoc = "CIII";
    EXPECT_EQ(checkDesignResults(doi, work(), DesignedKind::Beams).detail, "kiểu thiết kế TKDam đã đổi");
    EXPECT_TRUE(checkDesignResults(doi, work(), DesignedKind::Columns).current());
    EXPECT_TRUE(checkForceResultsOf(doi, work(), DesignedKind::Beams).current());
    doi = p;
    doi.model.DsKieuThietKe[0].CdayBV = 4;
    EXPECT_TRUE(checkDesignResults(doi, work(), DesignedKind::Beams).current());
    EXPECT_EQ(checkDesignResults(doi, work(), DesignedKind::Columns).detail, "kiểu thiết kế TKCot đã đổi");
    doi = p;
    doi.model.DsVatLieu[0].Rn = 1450;
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
        EXPECT_EQ(checkDesignResults(doi, work(), kind).detail, "vật liệu B20 đã đổi");
}

// The header of a report names the code the results were made with, which a switch since does not change: the
// beam code, by which the run designs columns too. Without a fingerprint the code is not known.
TEST_F(DesignResultsCheckTest, TheCodesOfTheResultsAreThoseTheRunRead) {
    ProjectTables p = duAnCoVanTay();
    p.CongTrinh.TCTK.Cot.clear();
    p.designFingerprint = takeDesignFingerprint(p);
    ASSERT_TRUE(designCodesOfResults(p.designFingerprint, p.CongTrinh));
    EXPECT_EQ(designCodesOfResults(p.designFingerprint, p.CongTrinh)->Dam, "TCVN 356-2005");
    p.CongTrinh.TCTK.Dam = p.CongTrinh.TCTK.Cot = "TCVN 5574-91";
    const std::optional<TTieuChuanThietKe> ketQua = designCodesOfResults(p.designFingerprint, p.CongTrinh);
    ASSERT_TRUE(ketQua);
    EXPECT_EQ(ketQua->Dam, "TCVN 356-2005");
    EXPECT_EQ(ketQua->Cot, "TCVN 356-2005");
    EXPECT_FALSE(designCodesOfResults({}, p.CongTrinh));
    DesignFingerprint chiCoDauVetLanChay;
    setDesignRunStamp(chiCoDauVetLanChay, "0123456789abcdef");
    EXPECT_FALSE(designCodesOfResults(chiCoDauVetLanChay, p.CongTrinh)) << "a stamp alone tells nothing";
}

// Results whose run is not known (a project saved before the fingerprint was kept, a fingerprint row that
// cannot be read, results that carry only the stamp of their run) are never current: left alone, and after
// every edit the run reads, they read stale as of a run not known, with that said in the warning.
TEST_F(DesignResultsCheckTest, ResultsOfARunNotKnownAreNeverCurrent) {
    const ProjectTables cu = [] {
        ProjectTables p = duAnCoVanTay();
        p.designFingerprint = {};
        return p;
    }();
    const std::pair<const char*, std::function<void(ProjectTables&)>> edits[] = {
        {"left alone", [](ProjectTables&) {}},
        {"code", [](ProjectTables& p) { p.CongTrinh.TCTK.Dam = p.CongTrinh.TCTK.Cot = "TCVN 5574-91"; }},
        {"member load", [](ProjectTables& p) { p.model.MangThanh[1].TT[0].Tai[1].f1 = 3; }},
        {"combination factor", [](ProjectTables& p) { p.model.DsToHop[0].Thanhphan = "1.10 [TINHTAI] + 0.90 [GIO]"; }},
        {"concrete Rn", [](ProjectTables& p) { p.model.DsVatLieu[0].Rn = 1450; }},
        {"section size under its name", [](ProjectTables& p) { p.model.DsTietDien[1].Chieucao = 0.55; }},
    };
    const DesignFingerprint unreadable = [this] {
        db::Connection& c = openDb(work());
        writeDesignFingerprint(takeDesignFingerprint(duAnCoVanTay()), c);
        c.execute("UPDATE DesignFingerprint SET Digest = 'xyz' WHERE rowid = 2");
        DesignFingerprint f = readDesignFingerprint(c);
        c.execute("DELETE FROM DesignFingerprint");
        return f;
    }();
    EXPECT_TRUE(unreadable.empty()) << "a row that cannot be read leaves no fingerprint";
    DesignFingerprint stampOnly;
    setDesignRunStamp(stampOnly, "00000000000000aa");
    for (const DesignFingerprint& recorded : {DesignFingerprint{}, unreadable, stampOnly})
        for (const auto& [ten, doi] : edits) {
            SCOPED_TRACE(ten);
            ProjectTables p = cu;
            p.designFingerprint = recorded;
            doi(p);
            for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
                const DesignResultsCheck kq = checkDesignResults(p, work(), kind);
                EXPECT_EQ(kq.state, DesignResultsState::Stale);
                EXPECT_TRUE(kq.unknownRun);
            }
        }
    ProjectTables p = cu;
    EXPECT_EQ(designResultsWarning(checkDesignResults(p, work(), DesignedKind::Columns), DesignedKind::Columns),
              "Không rõ kết quả thiết kế cột được tính cho sơ đồ nào (kết quả không kèm dấu vết của lần chạy thiết kế "
              "đã cho chúng): kết quả thiết kế được xem là không còn khớp với sơ đồ.");
    // What the rows show changed is named as before.
    p.model.MangThanh[1].TD = "D22x60";
    const DesignResultsCheck kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_FALSE(kq.unknownRun);
    EXPECT_EQ(kq.detail, "thanh D1 đổi tiết diện từ D22x50 sang D22x60");
}

// The database's results written by a run the project did not see (another stamp) are judged by the
// fingerprint kept with them, not by the project's; with the same stamp, by the project's.
TEST_F(DesignResultsCheckTest, ResultsOfAnotherRunAreJudgedByTheFingerprintKeptWithThem) {
    ProjectTables p = duAnCoVanTay();
    setDesignRunStamp(p.designFingerprint, "000000000000000a");
    // Another run read the beam load 3 and kept its fingerprint with its results.
    ProjectTables lanKhac = p;
    lanKhac.model.MangThanh[1].TT[0].Tai[1].f1 = 3;
    DesignFingerprint khac = takeDesignFingerprint(lanKhac);
    setDesignRunStamp(khac, "000000000000000b");
    writeDesignFingerprint(khac, openDb(work()));
    EXPECT_EQ(recordedDesignFingerprint(p, work()), khac);
    EXPECT_EQ(checkDesignResults(p, work(), DesignedKind::Beams).detail, "tải trọng thanh D1 (TINHTAI) đã đổi");
    EXPECT_TRUE(checkDesignResults(lanKhac, work(), DesignedKind::Beams).current());
    // Results that carry a run's stamp alone: of a run not known, whatever the project holds.
    DesignFingerprint chiDauVet;
    setDesignRunStamp(chiDauVet, "000000000000000c");
    writeDesignFingerprint(chiDauVet, openDb(work()));
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Beams).unknownRun);
    // The project's own stamp: the project's fingerprint.
    writeDesignFingerprint(p.designFingerprint, openDb(work()));
    EXPECT_EQ(readDesignRunStamp(openDb(work())), "000000000000000a");
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Beams).current());
}

// The verdict compares only what the run reads: the column, slab, steel and combination code fields and the
// long-term combination's name leave the results current; another first selected combination (whose forces
// are the long-term ones) does not.
TEST_F(DesignResultsCheckTest, FieldsTheRunDoesNotReadLeaveTheResultsCurrent) {
    ProjectTables p = duAnCoVanTay();
    p.CongTrinh.TCTK.Cot.clear();
    p.CongTrinh.TTDH.clear();
    TTohoptaitrong th2 = p.model.DsToHop[0];
    th2.Tentohop = "TH2";
    th2.Thanhphan = "1.00 [TINHTAI]";
    p.model.DsToHop.push_back(th2);
    p.designFingerprint = takeDesignFingerprint(p);
    ProjectTables doi = p;
    doi.CongTrinh.TCTK.Cot = "TCVN 5574-91";
    doi.CongTrinh.TCTK.San = doi.CongTrinh.TCTK.Thep = "X";
    doi.CongTrinh.TCTK.ToHop = "TCVN 2737-95";
    doi.CongTrinh.TTDH = "TH1";
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns})
        EXPECT_TRUE(checkDesignResults(doi, work(), kind).current());
    std::swap(doi.model.DsToHop[0], doi.model.DsToHop[1]);
    EXPECT_EQ(designFingerprintChanges(p.designFingerprint, doi), std::vector<std::string>{"tổ hợp dài hạn đã đổi"});
    doi.CongTrinh.TCTK.Dam = "TCVN 5574-91";
    EXPECT_EQ(designFingerprintChanges(p.designFingerprint, doi),
              (std::vector<std::string>{"tiêu chuẩn thiết kế đã đổi", "tổ hợp dài hạn đã đổi"}));
}

// A new project holds no combination code in memory; its file stores the one code and the project opened
// again holds that. Designed, saved and opened again, the project is the one the run read.
TEST_F(DesignResultsCheckTest, TheCodesAsTheProjectFileKeepsThemAreTheCodesTheRunRead) {
    ProjectTables moi = duAnKQ();
    moi.CongTrinh.TCTK.Dam = moi.CongTrinh.TCTK.Cot = "TCVN 356-2005";
    moi.CongTrinh.TCTK.ToHop.clear();
    const DesignFingerprint daChay = takeDesignFingerprint(moi);

    db::Connection& c = templateDb("codes.mdb");
    TCongtrinh ghi = moi.CongTrinh;
    writeProjInfors(c, ghi, ProjInforsCounts{}, ProjInforsBeside{});
    TCongtrinh doc;
    ProjInforsBeside beside;
    readProjInfors(c, doc, beside, ProjInforsLayout::Current);
    ASSERT_FALSE(doc.TCTK.ToHop.empty());
    ProjectTables moLai = moi;
    moLai.CongTrinh.TCTK = doc.TCTK;
    EXPECT_EQ(takeDesignFingerprint(moLai), daChay);
    // A code the run did not read is still a change.
    moLai.CongTrinh.TCTK.Dam = "TCVN 5574-91";
    EXPECT_NE(takeDesignFingerprint(moLai), daChay);
}

TEST_F(DesignResultsCheckTest, MembersAddedAndDeletedAreNamedByTheirLabelOrEnds) {
    ProjectTables p = duAnCoVanTay();
    p.model.MangThanh.erase(p.model.MangThanh.begin()); // the column 1-2
    const std::vector<std::string> doi = designFingerprintChanges(p.designFingerprint, p);
    // Node 1, the column's section and its design type are no longer read either: the member says why.
    EXPECT_EQ(doi, std::vector<std::string>{"đã xóa thanh nối nút 1-2"});
    p = duAnCoVanTay();
    p.model.MangThanh.push_back(thanhKQ(3, 3, 5, "D22x50", 2));
    p.model.MangThanh.back().TenTD = "D2";
    EXPECT_EQ(designFingerprintChanges(p.designFingerprint, p), std::vector<std::string>{"đã thêm thanh D2"});
    // More than one: by their number, as tie beams generated by the hundred are.
    p.model.MangThanh.push_back(thanhKQ(4, 6, 5, "D22x50", 1));
    p.model.MangThanh.push_back(thanhKQ(5, 2, 6, "D22x50", 2));
    EXPECT_EQ(designFingerprintChanges(p.designFingerprint, p), std::vector<std::string>{"đã thêm 3 thanh"});
}

} // namespace
} // namespace kp
