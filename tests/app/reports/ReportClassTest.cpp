#include "app/reports/ReportClass.h"
#include "app/reports/ReportOptions.h"
#include "KpBuildPaths.h"
#include "platform/report/layout/Find.h"
#include "platform/report/render/ReportOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <sqlite3.h>

namespace kp::reports {
namespace {

const QString kReports = (QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports/"));

class ReportClassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "report_class_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("work.db")).toStdString();
        exec("CREATE TABLE Frames (ID INTEGER, Tenpt TEXT);"
             "CREATE TABLE FrameForces (ID SMALLINT, FRAME TEXT, LOAD TEXT, STATION SINGLE, P SINGLE, V2 SINGLE,"
             " V3 SINGLE, T SINGLE, M2 SINGLE, M3 SINGLE);"
             "CREATE TABLE BangTaiTrongDaiHan (XuatBC BOOLEAN, ID INTEGER, FRAME TEXT, Taitrong TEXT, STATION SINGLE,"
             " M3dh SINGLE, Q3dh SINGLE, M2dh SINGLE, Q2dh SINGLE, Ndh SINGLE, Gdh SINGLE);"
             "CREATE TABLE PhanLucNut (TenNut SMALLINT, THtai TEXT, Fx DOUBLE, Fy DOUBLE, Fz DOUBLE, Mx DOUBLE,"
             " My DOUBLE, Mz DOUBLE);"
             "INSERT INTO Frames VALUES (1, 'b2'), (2, 'B1'), (3, 'c3');");
    }
    void exec(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Prepares the kind's template with the class and returns (object, text, bottom-line style) of F-memos.
    struct Cell {
        QString object, text;
        report::LineStyle bottom;
        double width;
    };
    std::vector<Cell> prepare(TReportClass& rc) {
        r.load(kReports + rc.TemplateName());
        rc.HookTo(r);
        r.prepare();
        std::vector<Cell> out;
        const report::PreparedReport& p = r.prepared();
        for (const report::PreparedPage& pg : p.pages)
            for (const report::FrameItem& f : pg.frames) {
                const QString& obj = p.style(f.style).objectName;
                if (!obj.startsWith(QLatin1Char('F')))
                    continue;
                QString text;
                for (const report::TextItem& t : pg.texts)
                    if (t.rect == f.rect && t.style == f.style)
                        text = t.text;
                out.push_back({obj, text, f.frame.bottom.style, f.frame.bottom.width});
            }
        return out;
    }

    // Reads the tables of `rc` (the combo box's member names into `combo`) and prepares its template: the
    // texts each F-memo printed, in print order.
    std::map<QString, QStringList> printedByMemo(TReportClass& rc, QStringList& combo) {
        rc.DocDuLieu(path, &combo);
        std::map<QString, QStringList> byMemo;
        for (const Cell& c : prepare(rc)) byMemo[c.object] << c.text;
        return byMemo;
    }

    // A column kind over `table` holding rows of b2 (none marked for the report) and c3 (marked): the column
    // design code, both members in the combo box, c3 alone printed; the texts each F-memo printed.
    std::map<QString, QStringList> printedColumnKind(ELoaiBaoCao kind, const std::string& table) {
        TReportClass rc(kind);
        EXPECT_EQ(rc.DesignCode(), MaTieuChuan::Cot) << table;
        QStringList combo;
        std::map<QString, QStringList> byMemo = printedByMemo(rc, combo);
        EXPECT_EQ(combo, (QStringList{QStringLiteral("b2"), QStringLiteral("c3")})) << table;
        EXPECT_EQ(byMemo[QStringLiteral("F0")], QStringList{QStringLiteral("c3")}) << table;
        return byMemo;
    }

    QTemporaryDir dir;
    std::string path;
    report::Report r;
};

TEST_F(ReportClassTest, MemberForcesByMemberWithRoundingAndTheClosingLine) {
    exec("INSERT INTO FrameForces VALUES (1, 'b2', 'TH1', 0, 1.125, 0, 0, 0, 0, 0.125),"
         " (2, 'B1', 'TH1', 0, 2, 0, 0, 0, 0, 0.375), (1, 'b2', 'TH2', 1.5, 3, 0, 0, 0, 0, NULL),"
         " (3, 'c3', 'TH1', 0, 4, 0, 0, 0, 0, 2.5), (2, 'B1', 'TH2', 1.5, 5, 0, 0, 0, 0, -0.125);");
    TReportClass rc(ELoaiBaoCao::eBCNLThanh);
    QStringList combo;
    rc.DocDuLieu(path, &combo);
    EXPECT_EQ(combo, (QStringList{QStringLiteral("B1"), QStringLiteral("b2"), QStringLiteral("c3")}));
    ASSERT_EQ(rc.Masters().size(), 3u);
    EXPECT_EQ(rc.Masters()[0].Frame, QStringLiteral("B1"));
    EXPECT_EQ(rc.Masters()[2].Frame, QStringLiteral("c3"));

    const std::vector<Cell> cells = prepare(rc);
    std::vector<QString> order, m3;
    for (const Cell& c : cells) {
        if (c.object == QLatin1String("F0"))
            order.push_back(c.text);
        if (c.object == QLatin1String("F3")) {
            m3.push_back(c.text);
            // Only the last member's last row closes with a solid line.
            const bool closing = m3.size() == 5;
            EXPECT_EQ(c.bottom, closing ? report::LineStyle::Solid : report::LineStyle::AltDot) << m3.size();
            EXPECT_DOUBLE_EQ(c.width, 1.0);
        }
    }
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("B1"), QStringLiteral("b2"), QStringLiteral("c3")}));
    // M3 under B1 (0.375, -0.125), b2 (0.125, null), c3 (2.5) rounded half to even to 2 decimals.
    EXPECT_EQ(m3, (std::vector<QString>{QStringLiteral("0.38"), QStringLiteral("-0.12"), QStringLiteral("0.12"),
                                        QString(), QStringLiteral("2.50")}));
}

// The rows are read from the database where the report asks for them, by where each member's rows lie in
// the table: members whose rows interleave (every third row, then in runs of several), rows past the first
// block read at hand, the rows read back in any order as written (texts, numbers, nulls, the one closing
// row); and what the index holds is a few entries a member, not the rows.
TEST_F(ReportClassTest, RowsReadOnDemandBackCellByCell) {
    constexpr int kRows = 15000;
    exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 15000)"
         " INSERT INTO FrameForces SELECT m + 1, CASE m WHEN 0 THEN 'b2' WHEN 1 THEN 'B1' ELSE 'c3' END,"
         " CASE WHEN i % 11 = 0 THEN NULL ELSE 'TH' || (i % 5) END, i % 4, 0, 0, 0, 0, 0,"
         " CASE WHEN i % 13 = 0 THEN NULL ELSE i * 0.25 END"
         " FROM (SELECT i, (CASE WHEN i < 9000 THEN i ELSE i / 5 END) % 3 AS m FROM n);");
    TReportClass rc(ELoaiBaoCao::eBCNLThanh);
    rc.DocDuLieu(path, nullptr);
    ASSERT_EQ(rc.AllRows(), std::size_t{kRows});
    ASSERT_EQ(rc.Fields(), 8u);
    // Masters B1, b2, c3; the table's rows of each member in order.
    std::vector<std::vector<int>> rows(3);
    for (int i = 0; i < kRows; ++i) {
        const int m = (i < 9000 ? i : i / 5) % 3; // b2, B1, c3
        rows[m == 0 ? 1 : m == 1 ? 0 : 2].push_back(i);
    }
    for (long master = 0; master < 3; ++master)
        ASSERT_EQ(rc.RowCount(master), rows[std::size_t(master)].size()) << master;
    // Every row kept would take about 1.2 MB here.
    EXPECT_LT(rc.RowBytes(), 400000u) << "the rows at hand and the index, not every row";
    int closing = 0;
    const auto check = [&](long master, std::size_t row) {
        const int i = rows[std::size_t(master)][row];
        EXPECT_DOUBLE_EQ(rc.RowValue(master, row, 0).toDouble(), i % 4) << i;
        const QVariant load = rc.RowValue(master, row, 1);
        if (i % 11 == 0)
            EXPECT_FALSE(load.isValid()) << i;
        else
            EXPECT_EQ(load.toString(), QStringLiteral("TH%1").arg(i % 5)) << i;
        const QVariant m3 = rc.RowValue(master, row, 2);
        if (i % 13 == 0)
            EXPECT_FALSE(m3.isValid()) << i;
        else
            EXPECT_EQ(m3.toDouble(), i * 0.25) << i;
        EXPECT_EQ(rc.RowValue(master, row, 3).toDouble(), 0.0) << i;
        closing += rc.RowClosing(master, row) ? 1 : 0;
    };
    // Backwards through the members, forwards through their rows; then every member's rows from the end.
    for (long master = 3; master-- > 0;)
        for (std::size_t row = 0; row < rows[std::size_t(master)].size(); ++row)
            check(master, row);
    // The last master (c3) closes on its last row.
    EXPECT_EQ(closing, 1);
    EXPECT_TRUE(rc.RowClosing(2, rows[2].size() - 1));
    for (long master = 0; master < 3; ++master)
        for (std::size_t row = rows[std::size_t(master)].size(); row-- > 0;)
            check(master, row);
}

// The first difference between two pages ("" when none): paper, then every item in order.
std::string pageDifference(const report::PreparedPage& a, const report::PreparedPage& b) {
    if (a.width != b.width || a.height != b.height || a.orientation != b.orientation)
        return "paper";
    if (a.fills.size() != b.fills.size() || a.pictures.size() != b.pictures.size() ||
        a.texts.size() != b.texts.size() || a.frames.size() != b.frames.size() || a.lines.size() != b.lines.size())
        return "item counts";
    for (std::size_t i = 0; i < a.fills.size(); ++i)
        if (a.fills[i].rect != b.fills[i].rect || a.fills[i].color != b.fills[i].color ||
            a.fills[i].style != b.fills[i].style)
            return "fill " + std::to_string(i);
    for (std::size_t i = 0; i < a.pictures.size(); ++i)
        if (a.pictures[i].rect != b.pictures[i].rect || a.pictures[i].image != b.pictures[i].image ||
            a.pictures[i].style != b.pictures[i].style)
            return "picture " + std::to_string(i);
    for (std::size_t i = 0; i < a.texts.size(); ++i)
        if (a.texts[i].rect != b.texts[i].rect || a.texts[i].text != b.texts[i].text ||
            a.texts[i].style != b.texts[i].style)
            return "text " + std::to_string(i) + " " + a.texts[i].text.toStdString() + " / " +
                   b.texts[i].text.toStdString();
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].rect != b.frames[i].rect || !(a.frames[i].frame == b.frames[i].frame) ||
            a.frames[i].style != b.frames[i].style)
            return "frame " + std::to_string(i);
    for (std::size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].from != b.lines[i].from || a.lines[i].to != b.lines[i].to ||
            a.lines[i].lineStyle != b.lines[i].lineStyle || a.lines[i].width != b.lines[i].width ||
            a.lines[i].style != b.lines[i].style)
            return "line " + std::to_string(i);
    return {};
}

// A long report keeps most pages only as where they began and lays them out again when read: every page so
// read equals the page a layout that keeps every page whole made, read in any order, while the layout is
// still under way (between its steps, the rows' walk left where it was) and after it. Member forces (members
// continued over pages, the continued member named in the header) and combinations (their first template
// page's side tables, with groups, broken over pages: those pages are kept whole).
TEST_F(ReportClassTest, PagesLaidOutAgainEqualPagesKeptWhole) {
    exec("CREATE TABLE BangLoadCases (ID INTEGER, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE, HSCB2 DOUBLE,"
         " HSDB1 SINGLE, HSDB2 DOUBLE);"
         "CREATE TABLE BangSLTHop (STT INTEGER, tenth TEXT, thanhphan TEXT);"
         "CREATE TABLE Bangkqtohop (XuatBC BOOLEAN, ID INTEGER, Frame TEXT, Station SINGLE, Load TEXT, P DOUBLE,"
         " V2 DOUBLE, V3 DOUBLE, T DOUBLE, M2 DOUBLE, M3 DOUBLE, KieuGT TEXT);"
         "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 45)"
         " INSERT INTO Frames SELECT i, 'M' || i FROM n;"
         // Written case after case as an analysis writes them, more rows than are kept at hand.
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 4 * 45 * 25)"
         " INSERT INTO FrameForces SELECT i % 1125 / 25 + 1, (SELECT Tenpt FROM Frames WHERE ID = i % 1125 / 25 + 1),"
         " 'TH' || (i / 1125 + 1), (i % 25) * 0.25, i * 0.5, 1, 2, 3, 4, i * 0.25 - 40 FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80)"
         " INSERT INTO BangLoadCases SELECT i, 'TT' || i, 'DEAD', 1.1, 0.9, 1, 1 FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)"
         " INSERT INTO BangSLTHop SELECT i, 'TH' || i, 'TT1+TT2' FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 45 * 15)"
         " INSERT INTO Bangkqtohop SELECT -1, i / 15 + 1, (SELECT Tenpt FROM Frames WHERE ID = i / 15 + 1),"
         " (i % 3) * 1.5, 'TH' || (i / 3 % 5 + 1), i, 1, 2, 3, 4, 5, 'MAX,MIN,TUONG UNG' FROM n;");
    for (const ELoaiBaoCao kind : {ELoaiBaoCao::eBCNLThanh, ELoaiBaoCao::eKQToHop}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TReportClass whole(kind);
        whole.SetModePreview(true);
        whole.DocDuLieu(path, nullptr);
        report::Report kept;
        kept.load(kReports + whole.TemplateName());
        whole.HookTo(kept);
        kept.events().saveState = nullptr; // no checkpoints: every page kept whole
        kept.prepare();
        const report::PreparedReport& want = kept.prepared();
        ASSERT_GT(want.pageCount(), 8);
        for (int i = 0; i < want.pageCount(); ++i)
            ASSERT_FALSE(want.pages.laidOutAgain(std::size_t(i)));

        TReportClass again(kind);
        again.SetModePreview(true);
        again.DocDuLieu(path, nullptr);
        report::Report laid;
        laid.load(kReports + again.TemplateName());
        again.HookTo(laid);
        const report::PreparedReport& got = laid.prepared();
        const auto check = [&](int page) {
            ASSERT_LT(page, got.pageCount());
            EXPECT_EQ(pageDifference(want.pages[std::size_t(page)], got.pages[std::size_t(page)]), "") << page;
        };
        laid.beginPreparing(1);
        check(0);
        while (laid.prepareMore(0)) {
            const int done = got.pageCount();
            for (int page : {done - 1, 0, done / 2, done - 2})
                if (page >= 0)
                    check(page);
        }
        ASSERT_EQ(got.pageCount(), want.pageCount());
        EXPECT_EQ(got.styles, want.styles);
        int again_ = 0;
        for (int page = got.pageCount(); page-- > 0;) {
            check(page);
            again_ += got.pages.laidOutAgain(std::size_t(page)) ? 1 : 0;
        }
        if (kind == ELoaiBaoCao::eBCNLThanh)
            EXPECT_EQ(again_, got.pageCount());
        else
            EXPECT_TRUE(again_ > 0 && again_ < got.pageCount()) << again_;
        // A copy holds its pages whole.
        const report::PreparedReport copy = got;
        for (int page = 0; page < copy.pageCount(); ++page) {
            EXPECT_FALSE(copy.pages.laidOutAgain(std::size_t(page)));
            EXPECT_EQ(pageDifference(want.pages[std::size_t(page)], copy.pages[std::size_t(page)]), "") << page;
        }
    }
}

// The rows are read while the pages are laid out again: a table that can no longer be read leaves the page
// with the reason (the page kept as its paper, printing and PDF stop naming it), and the pages read before
// stay as they were.
TEST_F(ReportClassTest, APageWhoseRowsCannotBeReadAnyMoreCarriesTheReason) {
    exec("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 45)"
         " INSERT INTO Frames SELECT i, 'M' || i FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 45 * 100)"
         " INSERT INTO FrameForces SELECT i / 100 + 1, (SELECT Tenpt FROM Frames WHERE ID = i / 100 + 1),"
         " 'TH' || (i / 3 % 4 + 1), (i % 3) * 1.5, i * 0.5, 1, 2, 3, 4, i * 0.25 - 40 FROM n;");
    TReportClass rc(ELoaiBaoCao::eBCNLThanh);
    rc.SetModePreview(true);
    rc.DocDuLieu(path, nullptr);
    r.load(kReports + rc.TemplateName());
    rc.HookTo(r);
    r.beginPreparing(1);
    r.finishPreparing();
    const report::PreparedReport& got = r.prepared();
    ASSERT_GT(got.pageCount(), 8);
    ASSERT_TRUE(got.pages.laidOutAgain(2));
    EXPECT_TRUE(got.pages[0].failure.isEmpty());
    const QString second = got.pages[1].texts.empty() ? QString() : got.pages[1].texts.back().text;
    // The last pages are read first: the rows at hand are the last member's (more rows than are kept at hand).
    for (int page = got.pageCount() - 1; page > got.pageCount() - 3; --page)
        EXPECT_TRUE(got.pages[std::size_t(page)].failure.isEmpty());
    exec("DROP TABLE FrameForces;");
    const report::PreparedPage& failed = got.pages[3];
    EXPECT_TRUE(failed.texts.empty());
    EXPECT_NE(failed.failure.indexOf(QStringLiteral("Không đọc được bảng FrameForces")), -1)
        << failed.failure.toStdString();
    EXPECT_EQ(got.pages[1].texts.empty() ? QString() : got.pages[1].texts.back().text, second);
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    EXPECT_FALSE(report::savePdf(got, pdf, {}, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("Không đọc được bảng FrameForces")), -1) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Where each page began tells the page of a member's title without reading the pages: the page known to
// begin before the member's rows holds its title or is the page before it; a page past the member's last
// page shows that its pages are all laid out.
TEST_F(ReportClassTest, TheMembersPageIsKnownFromWherePagesBegan) {
    exec("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 45)"
         " INSERT INTO Frames SELECT i, 'M' || i FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 45 * 40)"
         " INSERT INTO FrameForces SELECT i / 40 + 1, (SELECT Tenpt FROM Frames WHERE ID = i / 40 + 1),"
         " 'TH' || (i / 3 % 4 + 1), (i % 3) * 1.5, i * 0.5, 1, 2, 3, 4, i * 0.25 - 40 FROM n;");
    TReportClass rc(ELoaiBaoCao::eBCNLThanh);
    QStringList combo;
    rc.DocDuLieu(path, &combo);
    r.load(kReports + rc.TemplateName());
    rc.HookTo(r);
    r.beginPreparing(1);
    EXPECT_TRUE(rc.PagesPast(r, QStringLiteral("not a member")));
    EXPECT_FALSE(rc.PagesPast(r, rc.Masters().back().Frame));
    r.finishPreparing();
    ASSERT_GT(r.pageCount(), 20);
    int later = 0;
    for (const MasterRecord& m : rc.Masters()) {
        const int before = rc.PageBefore(r, m.Frame);
        const report::FindHit hit = report::findText(r.prepared(), m.Frame, 0);
        ASSERT_TRUE(hit.found()) << m.Frame.toStdString();
        EXPECT_TRUE(hit.page == before || hit.page == before + 1) << m.Frame.toStdString() << " " << before;
        later += before > 0 ? 1 : 0;
    }
    EXPECT_GT(later, 40);
    EXPECT_EQ(rc.PageBefore(r, QStringLiteral("not a member")), 0);
}

TEST_F(ReportClassTest, LongTermForcesOnlyMarkedRowsYetEveryMemberInTheCombo) {
    exec("INSERT INTO BangTaiTrongDaiHan VALUES (-1, 1, 'b2', 'DH', 1.2345678, 1.2345678, 0, 0, 0, 0, 0),"
         " (0, 2, 'B1', 'DH', 0, 9, 0, 0, 0, 0, 0);");
    TReportClass rc(ELoaiBaoCao::eBCNLDaiHan);
    QStringList combo;
    rc.DocDuLieu(path, &combo);
    EXPECT_EQ(combo, (QStringList{QStringLiteral("B1"), QStringLiteral("b2")}));
    ASSERT_EQ(rc.Masters().size(), 1u);
    ASSERT_EQ(rc.AllRows(), 1u);
    ASSERT_EQ(rc.RowCount(0), 1u);
    EXPECT_DOUBLE_EQ(rc.RowValue(0, 0, 0).toDouble(), 1.23);  // station: 2 decimals
    EXPECT_DOUBLE_EQ(rc.RowValue(0, 0, 2).toDouble(), 1.235); // forces: 3 decimals
}

TEST_F(ReportClassTest, NodeReactionsByNodeNumberWithAClosingLinePerNode) {
    exec("INSERT INTO PhanLucNut VALUES (10, 'TH1', 1, 0, 0, 0, 0, 0), (9, 'th2', 2, 0, 0, 0, 0, 0),"
         " (9, 'TH3', 3, 0, 0, 0, 0, 0), (2, 'TH1', 4, 0, 0, 0, 0, 0), (9, 'TH1', 5, 0, 0, 0, 0, 0);");
    TReportClass rc(ELoaiBaoCao::eBCPhanLucNut);
    rc.DocDuLieu(path, nullptr);
    const std::vector<Cell> cells = prepare(rc);
    std::vector<QString> rows;
    std::vector<report::LineStyle> lines;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].object == QLatin1String("F1"))
            rows.push_back(cells[i].text + QLatin1Char(' ') + cells[i + 1].text);
        if (cells[i].object == QLatin1String("F3"))
            lines.push_back(cells[i].bottom);
    }
    EXPECT_EQ(rows, (std::vector<QString>{QStringLiteral("2 TH1"), QStringLiteral("9 TH3"), QStringLiteral("9 th2"),
                                          QStringLiteral("9 TH1"), QStringLiteral("10 TH1")}));
    using LS = report::LineStyle;
    EXPECT_EQ(lines, (std::vector<LS>{LS::Solid, LS::AltDot, LS::AltDot, LS::Solid, LS::Solid}));
}

TEST_F(ReportClassTest, ATableThatCannotBeReadIsNamed) {
    exec("DROP TABLE PhanLucNut;");
    TReportClass rc(ELoaiBaoCao::eBCPhanLucNut);
    try {
        rc.DocDuLieu(path, nullptr);
        FAIL() << "a missing table was read";
    } catch (const ReportReadError& e) {
        EXPECT_NE(std::string(e.what()).find("Không đọc được bảng PhanLucNut: "), std::string::npos) << e.what();
    }
}

TEST_F(ReportClassTest, ColumnsFillThePrintableWidthOncePerPreparation) {
    exec("INSERT INTO PhanLucNut VALUES (1, 'TH1', 1, 0, 0, 0, 0, 0);");
    TReportClass rc(ELoaiBaoCao::eBCPhanLucNut);
    rc.DocDuLieu(path, nullptr);
    r.load(kReports + rc.TemplateName());
    r.findPage(QStringLiteral("Page1"))->leftMargin = 25;
    rc.HookTo(r);
    r.prepare();
    const double W = (210 - 25 - 10) * report::kReportUnitsPerMm;
    double right = 0;
    for (int i = 1; i <= 8; ++i) {
        const report::ReportObject* p = r.findObject(QStringLiteral("P%1").arg(i));
        const report::ReportObject* f = r.findObject(QStringLiteral("F%1").arg(i));
        EXPECT_NEAR(p->left, right, 1e-9);
        EXPECT_DOUBLE_EQ(f->left, p->left);
        EXPECT_DOUBLE_EQ(f->width, p->width);
        right = p->left + p->width;
    }
    EXPECT_NEAR(right, W, 1e-9);
}

TEST_F(ReportClassTest, BeamSteelMarkedRowsTheMomentsSwappedAndNullMomentsAsZero) {
    exec("CREATE TABLE Bangkqthepdam (XuatBC BOOLEAN, ID INTEGER, Frame TEXT, Station SINGLE, Fat SINGLE,"
         " hamluongt SINGLE, Fad SINGLE, hamluongd SINGLE, kctd SINGLE, m3max SINGLE, m3min SINGLE, v2max SINGLE,"
         " Ghichu TEXT);"
         "INSERT INTO Bangkqthepdam VALUES (-1, 1, 'b2', 0, 2.125, 0.5, 1, 0.25, 150, 12.5, -8.25, 3, 'CỐT ĐƠN'),"
         " (-1, 1, 'b2', 3, 2, 0.5, 1, 0.25, 150, NULL, NULL, NULL, 'CỐT KÉP'),"
         " (0, 2, 'B1', 0, 9, 9, 9, 9, 9, 9, 9, 9, 'X');");
    TReportClass rc(ELoaiBaoCao::eBCTKThepDam);
    EXPECT_EQ(rc.DesignCode(), MaTieuChuan::Dam);
    QStringList combo;
    std::map<QString, QStringList> byMemo = printedByMemo(rc, combo);
    // B1 has no row marked for the report: listed in the combo box, not printed.
    EXPECT_EQ(combo, (QStringList{QStringLiteral("B1"), QStringLiteral("b2")}));
    ASSERT_EQ(rc.Masters().size(), 1u);
    EXPECT_EQ(byMemo[QStringLiteral("F0")], QStringList{QStringLiteral("b2")});
    EXPECT_EQ(byMemo[QStringLiteral("F2")], (QStringList{QStringLiteral("2.12"), QStringLiteral("2.00")}));
    // F7 m3min, F8 m3max; null moments print 0, a null shear prints empty.
    EXPECT_EQ(byMemo[QStringLiteral("F7")], (QStringList{QStringLiteral("-8.25"), QStringLiteral("0.00")}));
    EXPECT_EQ(byMemo[QStringLiteral("F8")], (QStringList{QStringLiteral("12.50"), QStringLiteral("0.00")}));
    EXPECT_EQ(byMemo[QStringLiteral("F9")], (QStringList{QStringLiteral("3.00"), QString()}));
    EXPECT_EQ(byMemo[QStringLiteral("F10")], (QStringList{QStringLiteral("CỐT ĐƠN"), QStringLiteral("CỐT KÉP")}));
    // The columns fill the printable width (A4 less 10 mm on each side), F0 across them.
    const report::Page* page = r.findPage(QStringLiteral("Page1"));
    const double W = (page->paperWidth - page->leftMargin - page->rightMargin) * report::kReportUnitsPerMm;
    const report::ReportObject* p10 = r.findObject(QStringLiteral("P10"));
    EXPECT_NEAR(p10->left + p10->width, W, 1e-6);
    EXPECT_NEAR(r.findObject(QStringLiteral("F0"))->width, W, 1e-6);
}

TEST_F(ReportClassTest, ColumnSteelByDirectionMarkedRowsAndNullForcesAsZero) {
    const struct {
        ELoaiBaoCao kind;
        const char* n;
    } kinds[] = {{ELoaiBaoCao::eBCTKThepCotP2, "2"}, {ELoaiBaoCao::eBCTKThepCotP3, "3"}};
    for (const auto& k : kinds) {
        const std::string t = std::string("Bangkqthepcotp") + k.n;
        const std::string n = k.n;
        exec(("CREATE TABLE " + t + " (XuatBC BOOLEAN, ID SMALLINT, Frame TEXT, Station DOUBLE, Fa" + n +
              "t DOUBLE, Muy" + n + "t DOUBLE, Fa" + n + "p DOUBLE, Muy" + n + "p DOUBLE, M" + n + " DOUBLE, P" + n +
              " DOUBLE, Q DOUBLE, Kctd DOUBLE, Ghichu TEXT);"
              "INSERT INTO " + t + " VALUES (-1, 3, 'c3', 0, 1.125, 0.5, 1, 0.25, 4.5, 120, NULL, 200, 'Đạt'),"
              " (-1, 3, 'c3', 3.6, NULL, 0.5, 1, 0.25, NULL, NULL, 2, 200, 'Đạt'),"
              " (0, 1, 'b2', 0, 9, 9, 9, 9, 9, 9, 9, 9, 'X');")
                 .c_str());
        std::map<QString, QStringList> byMemo = printedColumnKind(k.kind, t);
        // A null steel area prints empty; the null forces print 0.
        EXPECT_EQ(byMemo[QStringLiteral("F2")], (QStringList{QStringLiteral("1.12"), QString()})) << t;
        EXPECT_EQ(byMemo[QStringLiteral("F7")], (QStringList{QStringLiteral("4.50"), QStringLiteral("0.00")})) << t;
        EXPECT_EQ(byMemo[QStringLiteral("F8")], (QStringList{QStringLiteral("120.00"), QStringLiteral("0.00")})) << t;
        EXPECT_EQ(byMemo[QStringLiteral("F9")], (QStringList{QStringLiteral("0.00"), QStringLiteral("2.00")})) << t;
        EXPECT_EQ(byMemo[QStringLiteral("F10")], (QStringList{QStringLiteral("Đạt"), QStringLiteral("Đạt")})) << t;
    }
}

TEST_F(ReportClassTest, CircularAndBiaxialColumnsMarkedRowsAndNullForcesAsZero) {
    const struct {
        ELoaiBaoCao kind;
        const char* table;
    } kinds[] = {{ELoaiBaoCao::eBCTKThepCotTron, "Bangkqthepcottron"},
                 {ELoaiBaoCao::eBCTKThepCotLTX, "Bangkqthepcotlechtamxien"}};
    for (const auto& k : kinds) {
        const std::string t = k.table;
        exec(("CREATE TABLE " + t + " (XuatBC BOOLEAN, ID SMALLINT, Frame TEXT, Station DOUBLE, Fa DOUBLE,"
              " Muy DOUBLE, M3 DOUBLE, M2 DOUBLE, Q2 DOUBLE, Q3 DOUBLE, N DOUBLE, Kctd DOUBLE, Ghichu TEXT);"
              "INSERT INTO " + t + " VALUES (-1, 3, 'c3', 0, 12.565, 1.5, 10, 20, 30, 40, 500, 150, 'Đạt'),"
              " (-1, 3, 'c3', 3.6, NULL, 1.5, NULL, NULL, NULL, NULL, NULL, 150, 'Đạt'),"
              " (0, 1, 'b2', 0, 9, 9, 9, 9, 9, 9, 9, 9, 'X');")
                 .c_str());
        std::map<QString, QStringList> byMemo = printedColumnKind(k.kind, t);
        // F2 Fa (12.565 is stored just under the half), F4 M3, F5 Q2, F6 M2, F7 Q3, F8 N, F9 Kctd.
        EXPECT_EQ(byMemo[QStringLiteral("F2")], (QStringList{QStringLiteral("12.56"), QString()})) << t;
        const QStringList forces[] = {{QStringLiteral("10.00"), QStringLiteral("0.00")},
                                      {QStringLiteral("30.00"), QStringLiteral("0.00")},
                                      {QStringLiteral("20.00"), QStringLiteral("0.00")},
                                      {QStringLiteral("40.00"), QStringLiteral("0.00")},
                                      {QStringLiteral("500.00"), QStringLiteral("0.00")}};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(byMemo[QStringLiteral("F%1").arg(i + 4)], forces[i]) << t << " F" << i + 4;
        // The stirrup spacing in whole millimetres, as the workbook shows it.
        EXPECT_EQ(byMemo[QStringLiteral("F9")], (QStringList{QStringLiteral("150"), QStringLiteral("150")})) << t;
        EXPECT_EQ(byMemo[QStringLiteral("F10")], (QStringList{QStringLiteral("Đạt"), QStringLiteral("Đạt")})) << t;
    }
}

TEST_F(ReportClassTest, ColumnSummaryMarkedRowsAndNullForcesAsZero) {
    exec("CREATE TABLE Bangkqthepcottonghop (XuatBC BOOLEAN, ID SMALLINT, Frame TEXT, Station DOUBLE, Fa3 DOUBLE,"
         " Muy3 DOUBLE, Fa2 DOUBLE, Muy2 DOUBLE, M3 DOUBLE, P3 DOUBLE, M2 DOUBLE, P2 DOUBLE, V DOUBLE, Kctd DOUBLE,"
         " Ghichu TEXT);"
         "INSERT INTO Bangkqthepcottonghop VALUES (-1, 3, 'c3', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 125.66, 'Đạt'),"
         " (-1, 3, 'c3', 3.6, 1, NULL, 3, 4, NULL, NULL, NULL, NULL, NULL, 100, 'Đạt'),"
         " (0, 1, 'b2', 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 'X');");
    std::map<QString, QStringList> byMemo = printedColumnKind(ELoaiBaoCao::eBCTKThepCot, "Bangkqthepcottonghop");
    // Station, Fa3, Muy3, Fa2, Muy2, M3, P3, M2, P2, V, Kctd, Ghichu; a null ratio prints empty; the stirrup
    // spacing in whole millimetres, as the workbook shows it (125.66 as 126).
    const char* first[] = {"0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "126", "Đạt"};
    const char* second[] = {"3.60", "1.00", "", "3.00", "4.00", "0.00", "0.00", "0.00", "0.00", "0.00", "100", "Đạt"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(byMemo[QStringLiteral("F%1").arg(i + 1)],
                  (QStringList{QString::fromUtf8(first[i]), QString::fromUtf8(second[i])}))
            << "F" << i + 1;
}

// The detail kinds print the members the entry copied, in the order it copied them (the selection's
// order), and list the combo box through the members' report names.
TEST_F(ReportClassTest, SelectedMembersInTheOrderTheyWereCopied) {
    exec("ALTER TABLE Frames ADD COLUMN FRAMEBC TEXT;"
         "UPDATE Frames SET FRAMEBC = 'K' || ID;"
         "CREATE TABLE Xemchitietdam (Sort INTEGER PRIMARY KEY AUTOINCREMENT, Sbline BOOLEAN, STT TEXT, Frame TEXT,"
         " Station TEXT, Fat DOUBLE, hamluongt DOUBLE, Fad DOUBLE, hamluongd DOUBLE, kctd DOUBLE, m3max DOUBLE,"
         " m3min DOUBLE, v2max DOUBLE, Ghichu TEXT);"
         "INSERT INTO Xemchitietdam (Frame, Station, Fat, m3max, m3min, v2max, Ghichu) VALUES"
         " ('K3', '0', 1, NULL, -2, NULL, 'CỐT ĐƠN'), ('K3', '1.5', 2, 4, -1, 3, 'CỐT ĐƠN'),"
         " ('K1', '0', 3, 5, -5, 1, 'CỐT KÉP');"
         "CREATE TABLE Xemchitietcot (Sort INTEGER PRIMARY KEY AUTOINCREMENT, Sbline BOOLEAN, Frame TEXT,"
         " Station DOUBLE, Fa3 DOUBLE, Muy3 DOUBLE, Fa2 DOUBLE, Muy2 DOUBLE, M3 DOUBLE, P3 DOUBLE, M2 DOUBLE,"
         " P2 DOUBLE, V DOUBLE, Kctd DOUBLE, Ghichu TEXT);"
         "INSERT INTO Xemchitietcot (Frame, Station, Fa3, M3, V) VALUES ('K3', 0, 1, NULL, 2), ('K3', 1.5, 2, 1, NULL),"
         " ('K1', 0, 3, 4, 5);");
    const struct {
        ELoaiBaoCao kind;
        MaTieuChuan code;
        const char* forceMemo; // a force read as 0 when null: m3min (beam), M3 (column)
        QStringList forces;
    } kinds[] = {{ELoaiBaoCao::eBCChiTietThepDam, MaTieuChuan::Dam, "F8",
                  {QStringLiteral("0.00"), QStringLiteral("4.00"), QStringLiteral("5.00")}},
                 {ELoaiBaoCao::eBCChiTietThepCot, MaTieuChuan::Cot, "F6",
                  {QStringLiteral("0.00"), QStringLiteral("1.00"), QStringLiteral("4.00")}}};
    for (const auto& k : kinds) {
        TReportClass rc(k.kind);
        EXPECT_EQ(rc.DesignCode(), k.code);
        QStringList combo;
        rc.DocDuLieu(path, &combo);
        // Frames 1 and 3 are b2 and c3.
        EXPECT_EQ(combo, (QStringList{QStringLiteral("b2"), QStringLiteral("c3")}));
        const std::vector<Cell> cells = prepare(rc);
        std::map<QString, QStringList> byMemo;
        std::vector<report::LineStyle> lines;
        for (const Cell& c : cells) {
            byMemo[c.object] << c.text;
            if (c.object == QLatin1String("F2"))
                lines.push_back(c.bottom);
        }
        EXPECT_EQ(byMemo[QStringLiteral("F0")], (QStringList{QStringLiteral("K3"), QStringLiteral("K1")}));
        EXPECT_EQ(byMemo[QStringLiteral("F1")],
                  (QStringList{QStringLiteral("0.00"), QStringLiteral("1.50"), QStringLiteral("0.00")}))
            << int(k.kind);
        EXPECT_EQ(byMemo[QString::fromLatin1(k.forceMemo)], k.forces) << int(k.kind);
        using LS = report::LineStyle;
        EXPECT_EQ(lines, (std::vector<LS>{LS::AltDot, LS::AltDot, LS::Solid})) << int(k.kind);
    }
}

// Every column template: the stretch cell takes W less the other cells, the cells chain from 0, each memo
// has its cell's width, a merged cell spans exactly its two cells and the title its columns (kinds 9 and
// 11: the printable width); after the margins change the layout is done again for the new width.
TEST_F(ReportClassTest, ColumnLayoutOfEveryTemplateFollowsTheMargins) {
    const struct {
        ELoaiBaoCao kind;
        int n;
        std::vector<int> merged;
    } kinds[] = {{ELoaiBaoCao::eBCNLThanh, 8, {}},         {ELoaiBaoCao::eBCNLDaiHan, 8, {}},
                 {ELoaiBaoCao::eBCPhanLucNut, 8, {}},      {ELoaiBaoCao::eBCTKThepDam, 10, {}},
                 {ELoaiBaoCao::eBCTKThepCotP2, 10, {}},    {ELoaiBaoCao::eBCTKThepCotP3, 10, {}},
                 {ELoaiBaoCao::eBCTKThepCotTron, 10, {4, 6}}, {ELoaiBaoCao::eBCTKThepCotLTX, 10, {4, 6}},
                 {ELoaiBaoCao::eBCTKThepCot, 12, {6, 8}}, {ELoaiBaoCao::eBCChiTietThepDam, 10, {}},
                 {ELoaiBaoCao::eBCChiTietThepCot, 12, {6, 8}}, {ELoaiBaoCao::eKQToHop, 10, {}}};
    const int stretch[] = {2, 2, 2, 10, 10, 10, 10, 10, 12, 10, 12, 10};
    int row = 0;
    for (const auto& k : kinds) {
        const int s = stretch[row++];
        report::Report rep;
        TReportClass rc(k.kind);
        rep.load(kReports + rc.TemplateName());
        rc.HookTo(rep);
        for (const double margin : {25.0, 12.0}) {
            const bool combinations = k.kind == ELoaiBaoCao::eKQToHop; // the member rows are on the second page
            report::Page* page = rep.findPage(combinations ? QStringLiteral("Page2") : QStringLiteral("Page1"));
            page->leftMargin = margin;
            rc.DaDinhDangHeader = false;
            rc.SetLaiData = true;
            rep.prepare();
            const double W = (page->paperWidth - margin - page->rightMargin) * report::kReportUnitsPerMm;
            double right = 0, others = 0;
            for (int i = 1; i <= k.n; ++i) {
                const report::ReportObject* p = rep.findObject(QStringLiteral("P%1").arg(i));
                const report::ReportObject* f = rep.findObject(QStringLiteral("F%1").arg(i));
                ASSERT_TRUE(p && f) << rc.TemplateName().toStdString() << " " << i;
                EXPECT_NEAR(p->left, right, 1e-9) << rc.TemplateName().toStdString() << " P" << i;
                EXPECT_DOUBLE_EQ(f->left, p->left);
                EXPECT_DOUBLE_EQ(f->width, p->width);
                if (i != s)
                    others += p->width;
                right = p->left + p->width;
            }
            EXPECT_NEAR(rep.findObject(QStringLiteral("P%1").arg(s))->width, W - others, 1e-9);
            EXPECT_NEAR(right, W, 1e-9) << rc.TemplateName().toStdString() << " margin " << margin;
            for (int m : k.merged) {
                const report::ReportObject* c = rep.findObject(QStringLiteral("P%1_%2").arg(m).arg(m + 1));
                const report::ReportObject* a = rep.findObject(QStringLiteral("P%1").arg(m));
                const report::ReportObject* b = rep.findObject(QStringLiteral("P%1").arg(m + 1));
                ASSERT_TRUE(c) << rc.TemplateName().toStdString() << " P" << m;
                EXPECT_DOUBLE_EQ(c->left, a->left);
                EXPECT_DOUBLE_EQ(c->width, a->width + b->width);
            }
            if (const report::ReportObject* f0 = rep.findObject(QStringLiteral("F0"))) {
                EXPECT_DOUBLE_EQ(f0->left, 0);
                EXPECT_NEAR(f0->width, W, 1e-9) << rc.TemplateName().toStdString();
            }
        }
    }
}

// Every heading of the tables' header cells (P1 .., the merged P4_5 .., the side tables' H1_1 ..) fits its
// cell as the layout wraps it, once the columns are laid out on the page the first print settings leave:
// no line runs past the cell's sides (a word wider than the cell) or its top and bottom (more lines than
// it holds), so that none is clipped when printed.
TEST_F(ReportClassTest, EveryHeadingFitsItsCellOnThePageOfTheFirstSettings) {
    const QRegularExpression cell(QStringLiteral("^(P\\d+(_\\d+)?|H\\d+_\\d+)$"));
    QImage device(1, 1, QImage::Format_ARGB32); // the layout measures at 96 dots per inch
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    KPageSetting settings;
    settings.Create();
    int cells = 0;
    for (int k = 0; k <= 11; ++k) {
        TReportClass rc(static_cast<ELoaiBaoCao>(k));
        report::Report rep;
        rep.load(kReports + rc.TemplateName());
        SetReportOptionsAndVariables(rep, settings, ReportContext{"Nhà", "Ton", "m", "1", ""});
        ArrangePageHeader(rep);
        rc.DinhDangHeader(rep);
        for (const report::Page& page : rep.tmpl().pages)
            for (const report::Band& band : page.bands) {
                if (band.kind != report::BandKind::PageHeader && band.kind != report::BandKind::GroupHeader)
                    continue;
                for (const report::ReportObject& o : band.objects) {
                    if (!cell.match(o.name).hasMatch() || o.text.isEmpty())
                        continue;
                    ++cells;
                    QFont f(rep.fontMap().resolve(o.fontFamily));
                    f.setPointSizeF(o.fontSize);
                    f.setBold(o.bold);
                    f.setItalic(o.italic);
                    const double room = o.width - 2 * (o.padding >= 0 ? o.padding : 2.0);
                    const QRectF text = QFontMetricsF(f, &device).boundingRect(QRectF(0, 0, room, 1e6),
                                                                               Qt::TextWordWrap, o.text);
                    const std::string what = rc.TemplateName().toStdString() + " " + o.name.toStdString() + " \"" +
                                             o.text.toStdString() + "\"";
                    EXPECT_LE(text.width(), room + 1e-6) << what;
                    EXPECT_LE(text.height(), o.height + 1e-6) << what;
                }
            }
    }
    EXPECT_GT(cells, 100);
}

// Combination results: the load cases and the combinations numbered in their own order with their closing
// lines, the member rows in ID and station order under titles in name order.
TEST_F(ReportClassTest, CombinationResultsWithTheLoadCasesAndCombinations) {
    exec("CREATE TABLE BangLoadCases (ID INTEGER, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE, HSCB2 DOUBLE,"
         " HSDB1 SINGLE, HSDB2 DOUBLE);"
         "INSERT INTO BangLoadCases VALUES (12, 'GIO', 'WIND', 1.25, 0.9, 1, 1), (5, 'TT', 'DEAD', 1.1, 1, 1, 1),"
         " (9, 'HT', 'LIVE', 2.75, 0.9, 1, 1);"
         "CREATE TABLE BangSLTHop (STT INTEGER, tenth TEXT, thanhphan TEXT);"
         "INSERT INTO BangSLTHop VALUES (3, 'TH2', 'TT+GIO'), (1, 'TH1', 'TT+HT');"
         "CREATE TABLE Bangkqtohop (XuatBC BOOLEAN, ID INTEGER, Frame TEXT, Station SINGLE, Load TEXT, P DOUBLE,"
         " V2 DOUBLE, V3 DOUBLE, T DOUBLE, M2 DOUBLE, M3 DOUBLE, KieuGT TEXT);"
         "INSERT INTO Bangkqtohop VALUES (-1, 2, 'B1', 3, 'TH2', 0, 0, 0, 0, 0, 4.125, 'MAX'),"
         " (-1, 1, 'b2', 1.5, 'TH1', 0, 0, 0, 0, 0, 2, 'MIN'), (-1, 2, 'B1', 0, 'TH1', 0, 0, 0, 0, 0, 3, 'MAX'),"
         " (-1, 1, 'b2', 0, 'TH2', 0, 0, 0, 0, 0, 1, 'MAX');");
    const auto rows = [&](TReportClass& rc) {
        std::map<QString, QStringList> byMemo;
        std::map<QString, std::vector<report::LineStyle>> lines;
        for (const Cell& c : prepare(rc)) {
            byMemo[c.object] << c.text;
            lines[c.object].push_back(c.bottom);
        }
        return std::make_pair(byMemo, lines);
    };
    using LS = report::LineStyle;
    {
        TReportClass rc(ELoaiBaoCao::eKQToHop);
        EXPECT_EQ(rc.DesignCode(), MaTieuChuan::None);
        QStringList combo;
        rc.DocDuLieu(path, &combo);
        EXPECT_EQ(combo, (QStringList{QStringLiteral("B1"), QStringLiteral("b2")}));
        const auto [byMemo, lines] = rows(rc);
        EXPECT_EQ(byMemo.at(QStringLiteral("F1_1")), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F2_1")), (QStringList{"TT", "HT", "GIO"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F4_1")), (QStringList{"1.1", "2.8", "1.2"}));
        EXPECT_EQ(lines.at(QStringLiteral("F4_1")), (std::vector<LS>{LS::AltDot, LS::AltDot, LS::Solid}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F1_2")), (QStringList{"1", "2"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F2_2")), (QStringList{"TH1", "TH2"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F3_2")), (QStringList{"TT+HT", "TT+GIO"}));
        EXPECT_EQ(lines.at(QStringLiteral("F3_2")), (std::vector<LS>{LS::AltDot, LS::Solid}));
        // B1 (ID 2) before b2 (ID 1) by name; each member's rows by station.
        EXPECT_EQ(byMemo.at(QStringLiteral("F0")), (QStringList{"B1", "b2"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F2")), (QStringList{"0.00", "3.00", "0.00", "1.50"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F3")), (QStringList{"TH1", "TH2", "TH2", "TH1"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F4")), (QStringList{"3.00", "4.12", "1.00", "2.00"}));
        EXPECT_EQ(byMemo.at(QStringLiteral("F10")), (QStringList{"MAX", "MAX", "MAX", "MIN"}));
        // F1 is empty and still carries the row line; the last row of b2 closes the table.
        EXPECT_EQ(byMemo.at(QStringLiteral("F1")), (QStringList{"", "", "", ""}));
        EXPECT_EQ(lines.at(QStringLiteral("F1")), (std::vector<LS>{LS::AltDot, LS::AltDot, LS::AltDot, LS::Solid}));
    }
    // Without combinations the combination table is empty and the rest prints.
    exec("DELETE FROM BangSLTHop;");
    TReportClass rc(ELoaiBaoCao::eKQToHop);
    rc.DocDuLieu(path, nullptr);
    const auto [byMemo, lines] = rows(rc);
    EXPECT_EQ(byMemo.count(QStringLiteral("F1_2")), 0u);
    EXPECT_EQ(byMemo.at(QStringLiteral("F1_1")).size(), 3);
    EXPECT_EQ(byMemo.at(QStringLiteral("F2")).size(), 4);
}

TEST_F(ReportClassTest, TheDesignCodeText) {
    const struct {
        const char* code;
        const char* printed;
    } cases[] = {{"TCVN 5574-91", "TCVN 5574-91"}, {"tcvn 5574-2012", "TCVN 5574-2012"},
                 {"TCVN 356-2005", "TCVN 5574-2012"}, {"", "TCVN 5574-2012"}};
    for (const auto& c : cases) EXPECT_EQ(TieuChuanText(c.code), QString::fromUtf8(c.printed)) << c.code;
    TReportClass rc(ELoaiBaoCao::eBCTKThepDam);
    r.load(kReports + rc.TemplateName());
    rc.SetReportVaiable(r, "TCVN 356-2005");
    EXPECT_EQ(r.tmpl().findVariable(QStringLiteral("TieuChuan"))->expression, QStringLiteral("'TCVN 5574-2012'"));
    EXPECT_EQ(TReportClass(ELoaiBaoCao::eBCNLThanh).DesignCode(), MaTieuChuan::None);
}

TEST(DatDuongVienDuoi, ChangesOnlyTheBottomLinesStyleAndWidth) {
    report::ReportObject memo;
    memo.frame.left = {true, report::LineStyle::Dash, 2.0};
    memo.frame.top = {false, report::LineStyle::Solid, 0.5};
    memo.frame.bottom = {false, report::LineStyle::Solid, 0.5};
    const report::Frame before = memo.frame;
    DatDuongVienDuoi(memo, report::LineStyle::AltDot, 1.0);
    EXPECT_EQ(memo.frame.bottom, (report::FrameSide{false, report::LineStyle::AltDot, 1.0}));
    EXPECT_EQ(memo.frame.left, before.left);
    EXPECT_EQ(memo.frame.top, before.top);
    EXPECT_EQ(memo.frame.right, before.right);
}

} // namespace
} // namespace kp::reports
