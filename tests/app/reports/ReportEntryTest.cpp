// The report entry: the kind's result table checked on the working database, with the kind's no-result
// message; the detail kinds refilled from the selected members first, asking for a selection when none of
// the selected members has results.

#include "KpBuildPaths.h"
#include "DialogTestSupport.h"
#include "app/reports/KPageSetting.h"
#include "app/reports/ReportClass.h"
#include "app/reports/ReportEntry.h"

#include "platform/report/preview/PreviewWindow.h"
#include "platform/report/model/Units.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kp::reports {
namespace {

namespace fs = std::filesystem;

const std::string kChuaCo = "Chức năng này chưa có trong phiên bản hiện tại.";

std::string noResult(const char* word) {
    return std::string("Chưa có kết quả báo cáo ") + word + "\r\nVui lòng chạy lại công trình";
}

class ReportEntry : public ::testing::Test {
protected:
    void SetUp() override {
        input::test::ensureApplication();
        char tmpl[] = "/tmp/kp_reports_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        database = (dir / "CSDL.mdb").string();
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", database);
        members.resize(3);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The one message of showing `kind`.
    std::string show(ELoaiBaoCao kind) {
        ui::RecordingNotifier n;
        ui::ScopedNotifier scope(n);
        XemBaoCao(kind, nullptr, database, members, env);
        if (n.messages().size() != 1)
            return "<" + std::to_string(n.messages().size()) + " messages>";
        EXPECT_EQ(n.messages()[0].caption, "Thông báo");
        return n.messages()[0].text;
    }
    void execute(const std::string& sql) { db::Connection::open(database)->execute(sql); }
    std::vector<std::string> detailFrames(const char* table) {
        auto c = db::Connection::open(database);
        std::vector<std::string> out;
        const long long n = c->scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt();
        for (long long i = 0; i < n; ++i) {
            out.push_back(c->scalar(std::string("SELECT Frame || '@' || Station FROM ") + table +
                                        " ORDER BY Sort LIMIT 1 OFFSET ?",
                                    {i})
                              .toString());
        }
        return out;
    }

    fs::path dir;
    std::string database;
    std::vector<TGraphLine> members;
    ReportEnvironment env;
};

struct KindCase {
    ELoaiBaoCao kind;
    const char* table;
    const char* word;
};

const KindCase kKinds[] = {
    {ELoaiBaoCao::eKQToHop, "Bangkqtohop", "tổ hợp nội lực"},
    {ELoaiBaoCao::eBCNLThanh, "FrameForces", "nội lực thanh"},
    {ELoaiBaoCao::eBCNLDaiHan, "BangTaiTrongDaiHan", "tải trọng dài hạn"},
    {ELoaiBaoCao::eBCPhanLucNut, "PhanLucNut", "phản lực nút"},
    {ELoaiBaoCao::eBCTKThepDam, "Bangkqthepdam", "thép dầm"},
    {ELoaiBaoCao::eBCTKThepCotP2, "Bangkqthepcotp2", "thép cột phương 2"},
    {ELoaiBaoCao::eBCTKThepCotP3, "Bangkqthepcotp3", "thép cột phương 3"},
    {ELoaiBaoCao::eBCTKThepCotTron, "Bangkqthepcottron", "thép cột tròn"},
    {ELoaiBaoCao::eBCTKThepCotLTX, "Bangkqthepcotlechtamxien", "thép cột lệch tâm xiên"},
    {ELoaiBaoCao::eBCTKThepCot, "Bangkqthepcottonghop", "thép cột"},
};

TEST_F(ReportEntry, EachKindChecksItsOwnTable) {
    for (const KindCase& c : kKinds) {
        std::string table;
        std::string message;
        ChonBangBaoCao(c.kind, table, message);
        EXPECT_EQ(table, c.table);
        EXPECT_EQ(message, noResult(c.word));
        EXPECT_EQ(show(c.kind), noResult(c.word)) << c.table;
    }
    // One table after the other gets a row: its kind passes the check, the kinds after it do not. The
    // kinds with a report go on to its template (here a folder without templates).
    env.ReportsFolder = (dir / "Reports").string();
    for (const KindCase& c : kKinds) {
        execute(std::string("INSERT INTO ") + c.table + " DEFAULT VALUES");
        if (HasReportClass(c.kind))
            EXPECT_EQ(show(c.kind).rfind("Không tìm thấy mẫu báo cáo " + env.ReportsFolder + "/rpt", 0), 0u) << c.table;
        else
            EXPECT_EQ(show(c.kind), kChuaCo) << c.table;
    }
}

TEST_F(ReportEntry, AReportOpensItsPreviewWithTheStoredPrintSettings) {
    execute("INSERT INTO Frames (ID, Tenpt) VALUES (1, 'D1'), (2, 'c2')");
    execute("INSERT INTO FrameForces (ID, FRAME, LOAD, STATION, P, V2, V3, T, M2, M3) VALUES "
            "(1, 'D1', 'TH1', 0, 1, 2, 3, 4, 5, 6), (2, 'c2', 'TH1', 0, 1, 2, 3, 4, 5, 6)");
    env.ReportsFolder = std::string(KP_SOURCE_DIR) + "/data/reports";
    env.SystemDatabase = (dir / "HeThong.mdb").string();
    env.TenCT = "Nhà mẫu";
    env.DVGocLuc = "KN";
    env.DVGocDai = "m";
    env.Version = "5.20";
    fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb", env.SystemDatabase);
    fs::permissions(env.SystemDatabase, fs::perms::owner_read | fs::perms::owner_write);
    KPageSetting stored;
    stored.Create();
    stored.LeftMargin = 3.3; // with the right margin of 0.7 cm, the widest the page takes
    ASSERT_TRUE(stored.LuuThongSoThietLap(env.SystemDatabase));

    int shown = 0;
    input::test::onModal("PreviewWindow", [&shown](QDialog* d) {
        ++shown;
        auto* w = static_cast<report::PreviewWindow*>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("In báo cáo - KELVANE"));
        EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cbXemChiTiet"))->count(), 2);
        const report::PreparedReport* r = w->preview()->report();
        EXPECT_TRUE(r && r->pageCount() == 1);
        if (r && r->pageCount() > 0) {
            for (const report::TextItem& t : r->pages[0].texts)
                EXPECT_GE(t.rect.left(), 33 * report::kReportUnitsPerMm - 1e-6) << t.text.toStdString();
        }
        d->reject();
    });
    ui::RecordingNotifier n;
    ui::ScopedNotifier scope(n);
    XemBaoCao(ELoaiBaoCao::eBCNLThanh, nullptr, database, members, env);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(n.messages().empty());
}

TEST_F(ReportEntry, WithoutAWorkingDatabaseEveryKindHasNoResult) {
    database = (dir / "missing.mdb").string();
    members[0].select = true;
    EXPECT_EQ(show(ELoaiBaoCao::eKQToHop), noResult("tổ hợp nội lực"));
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepDam), noResult("thép dầm"));
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot), noResult("thép cột"));
    EXPECT_FALSE(fs::exists(database));
}

TEST_F(ReportEntry, DetailKindsTakeTheSelectedMembersInOrder) {
    // Beam results of members 1 (two stations), 2 and 3; column results of members 2 and 3.
    execute("INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat, Ghichu) VALUES (3, 'D3', 0, 1, 'a'), "
            "(1, 'D1', 0, 2, 'b'), (2, 'D2', 0, 3, 'c'), (1, 'D1', 3, 4, 'd')");
    execute("INSERT INTO Bangkqthepcottonghop (ID, Frame, Station, Fa3) VALUES (2, 'C2', 0, 1), (3, 'C3', 1.5, 2)");
    execute("INSERT INTO Xemchitietdam (Frame, Station) VALUES ('old', 0)");
    // The reports go on to their templates (here a folder without templates).
    env.ReportsFolder = (dir / "Reports").string();
    const auto toTemplate = [&](ELoaiBaoCao kind) {
        return show(kind).rfind("Không tìm thấy mẫu báo cáo " + env.ReportsFolder + "/rpt", 0) == 0;
    };

    // None selected: the detail table is emptied and the user is asked to select the members to show.
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepDam), "Chưa chọn dầm nào\r\nVui lòng chọn các dầm cần xem chi tiết");
    EXPECT_TRUE(detailFrames("Xemchitietdam").empty());
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot), "Chưa chọn cột nào\r\nVui lòng chọn các cột cần xem chi tiết");

    // Members 3 and 1: their rows come member by member in the model's order.
    members[0].select = true;
    members[2].select = true;
    EXPECT_TRUE(toTemplate(ELoaiBaoCao::eBCChiTietThepDam));
    EXPECT_EQ(detailFrames("Xemchitietdam"), (std::vector<std::string>{"D1@0", "D1@3", "D3@0"}));

    // A selected beam gives no column rows; a second call shows only the second selection.
    members[0].select = false;
    EXPECT_TRUE(toTemplate(ELoaiBaoCao::eBCChiTietThepCot));
    EXPECT_EQ(detailFrames("Xemchitietcot"), (std::vector<std::string>{"C3@1.5"}));
    // A selection without column results (the beam D1) asks for columns.
    members[2].select = false;
    members[0].select = true;
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot),
              "Các phần tử đã chọn không có kết quả thép cột\r\nVui lòng chọn các cột cần xem chi tiết");
    EXPECT_TRUE(detailFrames("Xemchitietcot").empty());
}

// Without results of the run the detail kinds say so whatever is selected, and leave the detail table alone.
TEST_F(ReportEntry, DetailKindsWithoutResultsSaySoBeforeTheSelection) {
    execute("INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat) VALUES (1, 'D1', 0, 2)");
    execute("INSERT INTO Xemchitietcot (Frame, Station) VALUES ('old', 0)");
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot), noResult("thép cột"));
    members[0].select = true;
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot), noResult("thép cột"));
    EXPECT_EQ(detailFrames("Xemchitietcot"), (std::vector<std::string>{"old@0.0"}));
}

} // namespace
} // namespace kp::reports
