/*
 * Prepares reports from small SQLite databases and checks the preview a user would see: window
 * texts, tools, page header, and the jump from a member's name to its rows. Each test builds a
 * TReport from a report kind, a database path, a context, a template folder and page settings, and
 * has to call Prepare() before it looks at the preview. The jump is compared with a plain search
 * of the prepared pages, both when the layout is complete and while it is still under way. The
 * remaining tests cover a report without members and templates that are missing or damaged.
 */
#include "KpBuildPaths.h"
#include "app/reports/TReport.h"
#include "platform/report/layout/Find.h"
#include "platform/ui/Notifier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <sqlite3.h>

#include <cstdlib>

namespace kp::reports {
namespace {

// The templates come from the source tree. The tests of missing and broken templates pass their
// temporary folder instead.
const QString kReportsFolder = (QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports"));

// Caption and text are kept as one string, "caption: text", which is the form the expectations
// below use. Questions are answered with Cancel, so no test waits for a user.
struct RecordingNotifier : ui::Notifier {
    std::vector<std::string> messages;
    void message(ui::MessageKind, const std::string& caption, const std::string& text) override {
        messages.push_back(caption + ": " + text);
    }
    ui::Answer question(const std::string&, const std::string&, ui::Buttons) override { return ui::Answer::Cancel; }
};

class TReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "treport_test";
            static char* argv[] = {name, nullptr};
            // Created once, only if no other suite has done so, and not deleted, since later
            // suites may still need it. Its arguments are static because QApplication refers to
            // them for as long as it lives.
            new QApplication(argc, argv);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = ui::setNotifier(&notes);
        path = dir.filePath(QStringLiteral("work.db")).toStdString();
        // 30 members of 12 rows: several pages.
        makeDatabase(path, 30);
    }
    // A working database of `members` members, 12 member-force rows each.
    static void makeDatabase(const std::string& file, int members) {
        // One transaction holds all the inserts. Otherwise SQLite would commit each row
        // separately, which is slow for the 3000 members of the large database: 3000 names and
        // 36000 force rows.
        std::string sql = "BEGIN;"
                          "CREATE TABLE Frames (ID INTEGER, Tenpt TEXT);"
                          "CREATE TABLE FrameForces (ID SMALLINT, FRAME TEXT, LOAD TEXT, STATION SINGLE, P SINGLE,"
                          " V2 SINGLE, V3 SINGLE, T SINGLE, M2 SINGLE, M3 SINGLE);"
                          "CREATE TABLE PhanLucNut (TenNut SMALLINT, THtai TEXT, Fx DOUBLE, Fy DOUBLE, Fz DOUBLE,"
                          " Mx DOUBLE, My DOUBLE, Mz DOUBLE);"
                          "INSERT INTO PhanLucNut VALUES (1, 'TH1', 1, 2, 3, 4, 5, 6);";
        // Member m is called "C" plus its number in both tables, and its twelve rows differ only
        // in the load name, TH0 to TH11. The same name thus occurs many times in the report, which
        // is what the jump tests rely on.
        for (int m = 1; m <= members; ++m) {
            sql += "INSERT INTO Frames VALUES (" + std::to_string(m) + ", 'C" + std::to_string(m) + "');";
            for (int r = 0; r < 12; ++r)
                sql += "INSERT INTO FrameForces VALUES (" + std::to_string(m) + ", 'C" + std::to_string(m) +
                       "', 'TH" + std::to_string(r) + "', 0, 1, 2, 3, 4, 5, 6);";
        }
        sql += "COMMIT;";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Puts the former notifier back while notes still exists, as the members are destroyed only
    // after TearDown.
    void TearDown() override { ui::setNotifier(previous); }

    QTemporaryDir dir;
    std::string path;
    RecordingNotifier notes;
    ui::Notifier* previous = nullptr;
    // The unit "Ton" is printed as "Tấn" and the project name in capitals, as the header check of
    // the first test shows.
    ReportContext ctx{"Nhà mẫu", "Ton", "m", "5.20.1215.0", ""};
};

TEST_F(TReportTest, PreviewOfMemberForcesWithItsToolsAndMemberJump) {
    KPageSetting s;
    // A start other than 1 makes the numbering visible: the first page has to read "Trang 3".
    s.StartPageNumber = 3;
    TReport t(ELoaiBaoCao::eBCNLThanh, path, ctx, kReportsFolder, s);
    ASSERT_TRUE(t.Prepare()) << (notes.messages.empty() ? "" : notes.messages.front());
    report::PreviewWindow* w = t.PreviewForm();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("In báo cáo - KELVANE"));
    const auto tool = [w](const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); };
    EXPECT_EQ(tool("PrintB")->text(), QStringLiteral("In báo cáo"));
    EXPECT_EQ(tool("PageSettingsB")->toolTip(), QStringLiteral("Đặt thông số in"));
    EXPECT_EQ(tool("FullScreenBtn")->toolTip(), QStringLiteral("Toàn màn hình(Để thoát thì nhấn đúp chuột vào màn hình)"));
    EXPECT_EQ(tool("FirstB")->toolTip(), QStringLiteral("Về trang đầu"));
    for (const char* hidden : {"OpenB", "SaveB", "OutlineB", "DesignerB"})
        EXPECT_TRUE(tool(hidden)->isHidden()) << hidden;
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblXemChiTiet"))->text(), QStringLiteral("Xem chi tiết"));
    QComboBox* combo = t.ComboBox();
    ASSERT_EQ(combo->count(), 30);
    EXPECT_EQ(combo->maxVisibleItems(), 10);
    EXPECT_EQ(w->preview()->toolAt(w->preview()->toolCount() - 1), tool("CancelB"));

    // The header and the footer carry the settings.
    const report::PreparedReport& r = t.Report().prepared();
    // The jump only means something if the members are spread over several pages.
    ASSERT_GT(r.pageCount(), 2);
    QStringList first;
    for (const report::TextItem& it : r.pages[0].texts)
        first << it.text;
    EXPECT_TRUE(first.contains(QStringLiteral("CÔNG TRÌNH: NHÀ MẪU")));
    EXPECT_TRUE(first.contains(QStringLiteral("Đơn vị tính: Tấn-m")));
    EXPECT_TRUE(first.contains(QStringLiteral("Kelvane 5.20.1215.0")));
    EXPECT_TRUE(first.contains(QStringLiteral("Trang 3")));

    // Choosing a member twice shows its first row both times.
    w->show();
    for (int twice = 0; twice < 2; ++twice) {
        const int index = combo->findText(QStringLiteral("C25"));
        // Setting the index in code does not emit activated, which Qt reserves for a choice by the
        // user, so the signal is sent by hand. In the second round the index is already set, and
        // only the signal can start the jump.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        const report::FindHit hit = w->preview()->currentHit();
        ASSERT_TRUE(hit.found());
        EXPECT_EQ(r.pages[std::size_t(hit.page)].texts[std::size_t(hit.text)].text, QStringLiteral("C25"));
        // A hit counts pages from 0 and the preview counts them from 1.
        EXPECT_EQ(w->preview()->currentPage(), hit.page + 1);
    }
    // Every member's jump shows the match a search from the first page finds (the member's title), though
    // the search starts where the member's rows begin.
    for (int index = 0; index < combo->count(); ++index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        // The reference is a search from page 0. The jump may start later for speed but has to
        // land on the same page and the same text item.
        const report::FindHit want = report::findText(r, combo->itemText(index), 0);
        const report::FindHit hit = w->preview()->currentHit();
        EXPECT_EQ(hit.page, want.page) << combo->itemText(index).toStdString();
        EXPECT_EQ(hit.text, want.text) << combo->itemText(index).toStdString();
    }
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        w->resize(1400, 900);
        QApplication::processEvents();
        w->grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("report_member_forces.png")));
    }

    // New margins: the next preparation lays the page out 30 mm from the binding edge.
    KPageSetting wider = s;
    wider.LeftMargin = 3.0;
    ASSERT_TRUE(t.RePrepareReport(wider));
    // The page is fetched again after the new preparation. The small allowance of 1e-9 absorbs
    // rounding when 3.0 cm is turned into report units.
    for (const report::TextItem& it : t.Report().prepared().pages[0].texts)
        EXPECT_GE(it.rect.left(), 30 * report::kReportUnitsPerMm - 1e-9);
    w->hide();
}

// A jump while the preview still lays the pages out lays them out only as far as the member and shows the
// match a search of the whole report, prepared apart, from the first page finds. Enough members that the
// preview's first layout step does not reach the end.
TEST_F(TReportTest, MemberJumpWhileThePagesAreStillLaidOut) {
    const std::string big = dir.filePath(QStringLiteral("big.db")).toStdString();
    makeDatabase(big, 3000);
    // A second report on the same data serves as the reference. It stays alive to the end of the
    // test because all refers to its pages.
    TReport whole(ELoaiBaoCao::eBCNLThanh, big, ctx, kReportsFolder, KPageSetting{});
    ASSERT_TRUE(whole.Prepare());
    const report::PreparedReport& all = whole.Report().prepared();

    TReport t(ELoaiBaoCao::eBCNLThanh, big, ctx, kReportsFolder, KPageSetting{});
    ASSERT_TRUE(t.Prepare());
    report::ReportPreview* p = t.PreviewForm()->preview();
    // Checks the starting condition: if the layout were already finished, the jumps below would
    // prove nothing about a partial one.
    ASSERT_FALSE(p->isComplete());
    QComboBox* combo = t.ComboBox();
    ASSERT_EQ(combo->count(), 3000);
    // The last jump is the only one that may lay the report out to its end.
    const int jumps[] = {combo->count() / 3, 0, combo->count() / 2, combo->count() - 1};
    for (const int index : jumps) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        const report::FindHit hit = p->currentHit();
        const report::FindHit want = report::findText(all, combo->itemText(index), 0);
        ASSERT_TRUE(hit.found()) << index;
        EXPECT_EQ(hit.page, want.page) << index;
        EXPECT_EQ(hit.text, want.text) << index;
        EXPECT_EQ(p->currentPage(), hit.page + 1);
        // After the earlier jumps the layout must still be unfinished, which shows that the jump
        // stopped near the member and did not prepare the whole report.
        if (index != combo->count() - 1) {
            EXPECT_FALSE(p->isComplete()) << index;
        }
    }
}

TEST_F(TReportTest, NodeReactionsHaveNoMemberJump) {
    TReport t(ELoaiBaoCao::eBCPhanLucNut, path, ctx, kReportsFolder, KPageSetting{});
    ASSERT_TRUE(t.Prepare());
    // The combo box exists for this kind of report too, but it is hidden together with its label,
    // as node reactions have no members to choose from.
    EXPECT_TRUE(t.ComboBox()->isHidden());
    EXPECT_TRUE(t.PreviewForm()->findChild<QLabel*>(QStringLiteral("LblXemChiTiet"))->isHidden());
}

TEST_F(TReportTest, AMissingOrBrokenTemplateIsReportedAndNothingIsShown) {
    {
        // The temporary folder holds the database but no template, so Prepare() has to return
        // false and say which file it looked for.
        TReport t(ELoaiBaoCao::eBCNLThanh, path, ctx, dir.path(), KPageSetting{});
        EXPECT_FALSE(t.Prepare());
    }
    ASSERT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(notes.messages[0], "Thông báo: Không tìm thấy mẫu báo cáo " +
                                     QDir(dir.path()).filePath(QStringLiteral("rptBCNoiLucThanh.kpr")).toStdString() +
                                     ". Các mẫu báo cáo được dựng cùng chương trình: scripts/run, hoặc cmake --build "
                                     "<thư mục dựng> --target kp_reports.");
    QFile broken(QDir(dir.path()).filePath(QStringLiteral("rptBCNoiLucThanh.kpr")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file now exists under the right name but its content cannot be parsed, which has to give
    // a different message from the missing one.
    broken.write("{ not a template");
    broken.close();
    {
        TReport t(ELoaiBaoCao::eBCNLThanh, path, ctx, dir.path(), KPageSetting{});
        EXPECT_FALSE(t.Prepare());
    }
    // The list was not cleared, so the second failure adds exactly one message, at index 1.
    ASSERT_EQ(notes.messages.size(), 2u);
    // Only the beginning is compared, up to the file name and the fixed words. The parser's own
    // explanation follows and may vary.
    EXPECT_EQ(notes.messages[1].rfind("Thông báo: Mẫu báo cáo " + broken.fileName().toStdString() + " bị lỗi: ", 0), 0u)
        << notes.messages[1];
}

} // namespace
} // namespace kp::reports
