// The check "the design results exist and were made for the model as it stands" over a working database made
// from the project template: a column and a beam cut in two at a node on it, with the rows a design run
// writes for them, then each kind of change made to the model after the run.

#include "app/project/DesignResultsCheck.h"

#include "app/project/GeometryTables.h"
#include "app/project/io/ProjectTables.h"

#include "ProjectDbFixture.h"

#include <gtest/gtest.h>

#include <functional>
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

TEST_P(DesignResultsChanges, EachChangeAfterTheRunIsFoundAndNamed) {
    ProjectTables p = duAnKQ();
    GetParam().doi(p);
    for (const DesignedKind kind : {DesignedKind::Beams, DesignedKind::Columns}) {
        const DesignResultsCheck kq = checkDesignResults(p, work(), kind);
        EXPECT_EQ(kq.state, GetParam().trangThai);
        EXPECT_EQ(kq.detail, GetParam().chiTiet);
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

TEST_F(DesignResultsCheckTest, WithoutARunOrWithoutReadableResultsThereAreNone) {
    ProjectTables p = duAnKQ();
    p.CongTrinh.Flag.KQTK_Dam = false;
    DesignResultsCheck kq = checkDesignResults(p, work(), DesignedKind::Beams);
    EXPECT_EQ(kq.state, DesignResultsState::Missing);
    EXPECT_EQ(kq.detail, "chưa chạy Thiết kế cấu kiện");
    EXPECT_EQ(designResultsWarning(kq, DesignedKind::Beams),
              "Chưa có kết quả thiết kế dầm (chưa chạy Thiết kế cấu kiện).");
    // The columns have theirs.
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Columns).current());

    // The flags say results exist, the database cannot be read: none, with the reason, and nothing shown.
    p = duAnKQ();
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
    EXPECT_TRUE(checkDesignResults(p, work(), DesignedKind::Beams).current());
    p.model.MangNut[2].x = 7;
    EXPECT_EQ(checkDesignResults(p, work(), DesignedKind::Beams).state, DesignResultsState::Stale);
}

} // namespace
} // namespace kp
