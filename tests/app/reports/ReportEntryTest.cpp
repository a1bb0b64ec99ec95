// The report entry: the kind's result table checked on the working database, with the kind's no-result
// message; the detail kinds refilled from the selected members first.

#include "KpBuildPaths.h"
#include "app/reports/ReportEntry.h"

#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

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
        XemBaoCao(kind, nullptr, database, members);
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
    // One table after the other gets a row: its kind passes the check, the kinds after it do not.
    for (const KindCase& c : kKinds) {
        execute(std::string("INSERT INTO ") + c.table + " DEFAULT VALUES");
        EXPECT_EQ(show(c.kind), kChuaCo) << c.table;
    }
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

    // None selected: the detail table is emptied and there is nothing to show.
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepDam), noResult("thép dầm"));
    EXPECT_TRUE(detailFrames("Xemchitietdam").empty());

    // Members 3 and 1: their rows come member by member in the model's order.
    members[0].select = true;
    members[2].select = true;
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepDam), kChuaCo);
    EXPECT_EQ(detailFrames("Xemchitietdam"), (std::vector<std::string>{"D1@0", "D1@3", "D3@0"}));

    // A selected beam gives no column rows; a second call shows only the second selection.
    members[0].select = false;
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot), kChuaCo);
    EXPECT_EQ(detailFrames("Xemchitietcot"), (std::vector<std::string>{"C3@1.5"}));
    members[2].select = false;
    members[0].select = true;
    EXPECT_EQ(show(ELoaiBaoCao::eBCChiTietThepCot), noResult("thép cột"));
    EXPECT_TRUE(detailFrames("Xemchitietcot").empty());
}

} // namespace
} // namespace kp::reports
