// The report component as its host drives it: Hienthibaocao over a result database, the report windows
// found and closed while they run modally, the prepared pages read back.

#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "com/framerep/ui/Frmkqthnoiluc.h"
#include "com/framerep/ui/cTaoBaoCaoZRM.h"
#include "platform/report/preview/PreviewWindow.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include "KpBuildPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QAction>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace framerep {
namespace {

// What a report window showed when the host's driver found it.
struct Shown {
    QString objectName;
    QString caption;
    // A copy, because tests read the pages after the window that prepared them has closed.
    report::PreparedReport pages;
    bool printEnabled = false;
    bool closeEnabled = false;
    // Both positions stay at -1 when the toolbar lacks the tool, which no expected index can
    // match.
    int columnWidthIndex = -1;
    int closeIndex = -1;
    QString printTooltip, findCaption, priorTooltip, nextTooltip, zoomOutTooltip, zoomInTooltip, closeTooltip;
    // The combination viewer.
    QStringList panels;
    bool maximized = false;
    // Filled for the combination viewer alone; a plain preview window leaves it empty and is
    // recognised by objectName instead.
    QString layout;
};

// Gathers the texts one layout object printed on a page, in the order the page stores them. Object
// names are compared without regard to case. A blank cell leaves no text item, so the result can
// be shorter than the number of rows: five reaction rows with three blanked node names give two
// entries. An object that printed nothing gives an empty vector, and a page number out of range
// throws.
std::vector<QString> textsOf(const report::PreparedReport& r, const QString& object, int page = 0) {
    std::vector<QString> out;
    for (const report::TextItem& t : r.pages.at(std::size_t(page)).texts)
        if (r.style(t.style).objectName.compare(object, Qt::CaseInsensitive) == 0) out.push_back(t.text);
    return out;
}

// Looks at the first page alone and, unlike textsOf, compares names with their case. The pointer
// refers into the report passed in, so it is valid while that report lives unchanged. Null means
// the object printed nothing there, which is why callers assert it before reading the rectangle.
const report::TextItem* firstItem(const report::PreparedReport& r, const QString& object) {
    for (const report::TextItem& t : r.pages.at(0).texts)
        if (r.style(t.style).objectName == object) return &t;
    return nullptr;
}

// Gives each test its own result database and a driver for modal windows. A report call blocks
// inside its window's event loop; the timer keeps firing in that loop, and its handler records the
// window in shown and closes it, which lets the call return. The test then checks shown for what
// was displayed and boxes for what was said. A window that no handler closes would keep the call
// from returning.
class ReportComponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object per process, and another suite in the same program may
        // have made it. It refers to argc and argv for as long as it lives, so they are static.
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "framerep_report_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        setLayoutFolder((QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Reports/framerep")));
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Kept for TearDown, because boxes disappears with the fixture and must not stay installed
        // as the process-wide notifier.
        previous = &ui::notifier();
        ui::setNotifier(&boxes);
        // The log name is library state and outlasts this temporary object, so later failures in
        // the test are logged inside the temporary folder.
        brantellib::cTrap().ErrFileName(dir.filePath(QStringLiteral("trap.log")).toStdString());
        dbPath = dir.filePath(QStringLiteral("KetQua.db")).toStdString();
        auto c = db::Connection::open(dbPath, db::OpenMode::Create);
        c->execute("CREATE TABLE Bangkqthepdam (ID INTEGER, Frame TEXT, Station REAL, Fat REAL, hamluongt REAL, "
                   "Fad REAL, hamluongd REAL, Kctd REAL, m3max REAL, m3min REAL, v2max REAL, Ghichu TEXT)");
        c->execute("CREATE TABLE PhanLucNut (TenNut INTEGER, THtai TEXT, Fx REAL, Fy REAL, Fz REAL, Mx REAL, "
                   "My REAL, Mz REAL)");
        // Two beams with three stations each, so the beam report has six detail rows in two
        // groups.
        addBeamRows(*c, 2, 3);
        c->execute("CREATE TABLE FrameForces (ID INTEGER, FRAME TEXT, LOAD TEXT, STATION REAL, P REAL, V2 REAL, "
                   "V3 REAL, T REAL, M2 REAL, M3 REAL)");
        c->execute("CREATE TABLE BangTaiTrongDaiHan (ID INTEGER, FRAME TEXT, Taitrong TEXT, STATION REAL, M3dh REAL, "
                   "Q3dh REAL, M2dh REAL, Q2dh REAL, Ndh REAL, Gdh REAL)");
        // Builds the two one-direction column tables, with the direction digit inside the column
        // names as well: for 2 the table has Fa2t, Muy2t, M2 and P2. The local dir hides the
        // temporary folder member within this loop.
        for (const char* d : {"2", "3"}) {
            const std::string dir(d);
            c->execute("CREATE TABLE Bangkqthepcotp" + dir + " (ID INTEGER, Frame TEXT, Station REAL, Fa" + dir +
                       "t REAL, Muy" + dir + "t REAL, Fa" + dir + "p REAL, Muy" + dir + "p REAL, M" + dir +
                       " REAL, P" + dir + " REAL, Q REAL, Kctd REAL, Ghichu TEXT)");
            // Stations 0, 1.6 and 3.2, which the one-direction reports print with one decimal.
            for (int st = 0; st < 3; ++st)
                c->execute("INSERT INTO Bangkqthepcotp" + dir + " VALUES (1, 'C1', ?, 6.28, 1.05, 6.28, 1.05, 12.5, "
                           "-180.25, 3.5, 200, 'Đạt')",
                           {st * 1.6});
        }
        c->execute("CREATE TABLE Bangkqthepcottonghop (ID INTEGER, Frame TEXT, Station REAL, Fa3 REAL, Muy3 REAL, "
                   "Fa2 REAL, Muy2 REAL, M3 REAL, P3 REAL, M2 REAL, P2 REAL, V REAL, Kctd REAL, Ghichu TEXT)");
        c->execute("INSERT INTO Bangkqthepcottonghop VALUES (1, 'C1', 0, 9.42, 1.2, 6.28, 0.8, 12.5, -210.5, 4.25, "
                   "-205, 3.5, 200, NULL)");
        // The same row with a null station: the report must leave that cell blank and still print
        // the rest of the row.
        c->execute("INSERT INTO Bangkqthepcottonghop VALUES (1, 'C1', NULL, 9.42, 1.2, 6.28, 0.8, 12.5, -210.5, 4.25, "
                   "-205, 3.5, 200, NULL)");
        // The biaxial and circular tables have the same columns and values, since one layout
        // serves both reports.
        for (const char* table : {"Bangkqthepcotlechtamxien", "Bangkqthepcottron"}) {
            const std::string t(table);
            c->execute("CREATE TABLE " + t + " (ID INTEGER, Frame TEXT, Station REAL, Fa REAL, Muy REAL, M3 REAL, "
                       "M2 REAL, Q2 REAL, Q3 REAL, N REAL, Kctd REAL, Ghichu TEXT)");
            c->execute("INSERT INTO " + t + " VALUES (1, 'C1', 0, 12.56, 1.4, 10.5, -8.25, 2.5, 1.75, -320.5, 150, '')");
            c->execute("INSERT INTO " + t + " VALUES (1, 'C1', 3.2, 12.56, 1.4, 9.5, -7.25, 2.5, 1.75, -318.5, 150, '')");
        }
        // Both tables receive the same forces, each in its own column order: the axial force -41.5
        // is the first value in one and the fifth in the other. The two reports can therefore be
        // checked against one set of expected numbers.
        for (int id = 1; id <= 2; ++id)
            for (int st = 0; st < 2; ++st) {
                const std::string frame = "C" + std::to_string(id);
                c->execute("INSERT INTO FrameForces VALUES (?, ?, 'TT', ?, -41.5, 2.25, 0.125, 0, 1.5, 7.0626)",
                           {id, frame, st * 3.0});
                c->execute("INSERT INTO BangTaiTrongDaiHan VALUES (?, ?, 'DH', ?, 7.0626, 0.125, 1.5, 2.25, -41.5, 0)",
                           {id, frame, st * 3.0});
            }
        // The order matters: three rows of node 5 and then two of node 7 let the report show that
        // a repeated node name is blanked and that a new one appears again.
        const std::pair<int, const char*> reactions[] = {{5, "TT"}, {5, "HT"}, {5, "GX"}, {7, "TT"}, {7, "HT"}};
        for (const auto& [node, load] : reactions)
            c->execute("INSERT INTO PhanLucNut VALUES (?, ?, 1.5, -2.25, 30.126, 0.5, 0.75, 0)", {node, load});
        // The interval is short so that a window is handled soon after it opens; ticks without a
        // modal window do nothing.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { drive(); });
        timer.start();
    }

    // The driver stops before the rest is taken down. The connection belongs to the module state
    // rather than to the fixture, so it is released here, before its database file goes away with
    // the folder.
    void TearDown() override {
        timer.stop();
        ui::setNotifier(previous);
        DongKetNoi(moduleState().KetNoiKetQua, true);
    }

    // Writes one row for each pair of beam and station inside a single transaction. The ID is the
    // beam number and repeats along its stations, which lie 2.5 apart: two beams and three
    // stations give B1 and B2 at 0, 2.5 and 5. The table must exist already.
    static void addBeamRows(db::Connection& c, int beams, int stations) {
        c.begin();
        for (int b = 1; b <= beams; ++b)
            for (int s = 0; s < stations; ++s)
                c.execute("INSERT INTO Bangkqthepdam VALUES (?, ?, ?, 4.02, 0.61, 3.08, 0.47, 150, 12.5, -20.75, "
                          "8.4, 'Đạt')",
                          {b, "B" + std::to_string(b), s * 2.5});
        c.commit();
    }

    // Finds a newly shown report window, records it and acts on it (by default the close tool 1000).
    void drive() {
        // The combination viewer is tried first because it is a different class from the preview
        // window and has panels and a layout of its own. The cast gives null when no modal window
        // is open, and the code then falls through to the second lookup.
        if (auto* v = dynamic_cast<Frmkqthnoiluc*>(QApplication::activeModalWidget())) {
            if (v->property("driven").toBool()) return;
            // Set before anything else happens to the window, since acting on it can run events
            // and let another tick arrive. The mark lives on the window, so the next window starts
            // without it and is handled in its turn.
            v->setProperty("driven", true);
            Shown s;
            s.objectName = v->objectName();
            s.caption = v->windowTitle();
            s.maximized = v->isMaximized();
            // Panels are numbered from 1 and the list from 0, so the text of panel 2 is found at
            // index 1.
            for (int i = 1; i <= 5; ++i) s.panels << v->panel(i);
            // There may be no report yet; pages then stays empty, with a page count of zero.
            if (v->viewer()->report()) s.pages = *v->viewer()->report();
            if (v->shownLayout()) s.layout = QString::fromUtf8(v->shownLayout()->info().name);
            if (QToolButton* b = v->viewer()->tool(report::ToolPrint)) s.printEnabled = b->isEnabled();
            if (QToolButton* b = v->viewer()->tool(ToolClose)) {
                s.closeEnabled = b->isEnabled();
                s.closeTooltip = b->toolTip();
            }
            // Recorded before the action, because the action normally closes the window.
            shown.push_back(std::move(s));
            // A test's own handler replaces the default closing, so it has to close the window
            // itself.
            if (viewerAct) viewerAct(*v);
            else v->viewer()->triggerTool(ToolClose);
            return;
        }
        auto* w = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
        // Covers the ticks with no window open, with some other modal widget, and with a window
        // already handled.
        if (!w || w->property("driven").toBool()) return;
        w->setProperty("driven", true);
        Shown s;
        s.objectName = w->objectName();
        s.caption = w->windowTitle();
        report::ReportPreview* p = w->preview();
        if (p->report()) s.pages = *p->report();
        if (QToolButton* b = p->tool(report::ToolPrint)) {
            s.printEnabled = b->isEnabled();
            s.printTooltip = b->toolTip();
        }
        if (QToolButton* b = p->tool(report::ToolFind)) s.findCaption = b->text();
        if (QToolButton* b = p->tool(report::ToolPrior)) s.priorTooltip = b->toolTip();
        if (QToolButton* b = p->tool(report::ToolNext)) s.nextTooltip = b->toolTip();
        if (QToolButton* b = p->tool(report::ToolZoomMinus)) s.zoomOutTooltip = b->toolTip();
        if (QToolButton* b = p->tool(report::ToolZoomPlus)) s.zoomInTooltip = b->toolTip();
        if (QToolButton* b = p->tool(ToolClose)) {
            s.closeEnabled = b->isEnabled();
            // The index is the tool's place in the toolbar, which lets a test check where the
            // component inserted its own tools among the standard ones.
            s.closeIndex = p->indexOf(b);
            s.closeTooltip = b->toolTip();
        }
        if (QToolButton* b = p->tool(ToolColumnWidth)) s.columnWidthIndex = p->indexOf(b);
        shown.push_back(std::move(s));
        // The same rule as for the viewer: a handler set by the test takes over the closing.
        if (act) act(*w);
        else p->triggerTool(ToolClose);
    }

    // Runs one report as the host would, with a new component object each time, the kind KG and
    // four combinations. The default project name has blanks around it so that trimming can be
    // checked. The result is whatever Hienthibaocao answers; tests expect false even after a
    // report was shown, so success is judged by shown and boxes.
    bool show(const std::string& keyword, const std::string& path, const std::string& force = "Ton",
              const std::string& code = "TCVN 5574-91", bool print = true, const std::string& project = "  Nhà A  ") {
        cTaoBaoCaoZRM c;
        return c.Hienthibaocao("KelvanePro", "2.0", "", "", project, "KG", code, keyword, path, 4, force, "m",
                               print);
    }

    QTemporaryDir dir;
    std::string dbPath;
    ui::RecordingNotifier boxes;
    ui::Notifier* previous = nullptr;
    QTimer timer;
    std::vector<Shown> shown;
    // Empty unless a test sets it; it runs inside the modal loop, while the report call is still
    // waiting.
    std::function<void(report::PreviewWindow&)> act;
    std::function<void(Frmkqthnoiluc&)> viewerAct;
};

TEST_F(ReportComponentTest, KeywordsAreComparedUpperCasedAndWhole) {
    // Lower case is accepted, and the answer is false although the window did open.
    EXPECT_FALSE(show("thepdam", dbPath));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].objectName, QStringLiteral("RptThepDam"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Báo cáo thiết kế thép dầm"));
    // Passes for a released connection as well as for one that is kept but closed.
    EXPECT_FALSE(moduleState().KetNoiKetQua && moduleState().KetNoiKetQua->isOpen());

    // Blanks are not trimmed and a longer word is no match, so none of these opens a window and
    // the count stays at the one from the first call.
    for (const std::string keyword : {" THEPDAM", "", "THEPDAM ", "TOHOPX"}) {
        EXPECT_FALSE(show(keyword, dbPath));
        EXPECT_EQ(shown.size(), 1u) << keyword;
        EXPECT_FALSE(moduleState().KetNoiKetQua && moduleState().KetNoiKetQua->isOpen()) << keyword;
    }
    // A loop instead of one check on emptiness, so that an unexpected message appears in the
    // failure with its text.
    for (const auto& m : boxes.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_F(ReportComponentTest, AnEmptyDatabasePathIsAnsweredWithTheMessageAndOpensNothing) {
    // Starting from a null pointer makes the last check meaningful: it is still null, so no
    // connection object was made.
    DongKetNoi(moduleState().KetNoiKetQua, true);
    EXPECT_FALSE(show("THEPDAM", ""));
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].caption, "Thong bao");
    EXPECT_EQ(boxes.messages()[0].text, "Chua co tep ket qua, vui long kiem tra lai");
    EXPECT_FALSE(moduleState().KetNoiKetQua);
}

TEST_F(ReportComponentTest, ASecondCallOverwritesTheHeaderRecord) {
    {
        // The empty keyword selects no report, so the call does nothing visible beyond filling the
        // header record.
        cTaoBaoCaoZRM c;
        c.Hienthibaocao("A", "1", "w1", "l1", "P1", "KG", "T1", "", dbPath, 3, "kN", "m", true);
    }
    {
        cTaoBaoCaoZRM c;
        // Differs from the first call in every value. Website and logo are empty on purpose: the
        // website falls back to the default, while the logo becomes empty instead of keeping l1.
        c.Hienthibaocao("B", "2", "", "", "P2", "KP", "T2", "", dbPath, 5, "T", "cm", false);
    }
    // Read after both component objects are gone: the record belongs to the module, not to the
    // object that filled it.
    const ThongTinBaoCaoRecord& t = moduleState().ThongTinBaoCao;
    EXPECT_EQ(moduleState().TieuDeChuongTrinh, "B 2");
    EXPECT_EQ(t.TenChuongTrinh, "B");
    EXPECT_EQ(t.Website, DefaultWebsite);
    EXPECT_EQ(t.LinkLogo, "");
    EXPECT_EQ(t.TenCT, "P2");
    EXPECT_EQ(t.KieuBaiToan, "KP");
    EXPECT_EQ(t.TieuchuanTKcot, "T2");
    EXPECT_EQ(t.SoToHop, 5);
    EXPECT_EQ(t.Donvimoiluc, "T");
    EXPECT_EQ(t.Donvimoidai, "cm");
    EXPECT_FALSE(moduleState().ChophepinBaoCao);
}

TEST_F(ReportComponentTest, BeamSteelReportPrintsTitleUnitsColumnsRowsAndPageNumbers) {
    show("THEPDAM", dbPath);
    ASSERT_EQ(shown.size(), 1u);
    const report::PreparedReport& r = shown[0].pages;
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(textsOf(r, "Text1"), std::vector<QString>{QStringLiteral("BÁO CÁO THIẾT KẾ THÉP DẦM")});
    // The force unit Ton is printed as Tấn in this layout; the length unit is printed as given.
    EXPECT_EQ(textsOf(r, "TxtDonVi"), std::vector<QString>{QStringLiteral("( Đơn vị: Tấn-m)")});
    EXPECT_EQ(textsOf(r, "TxtVersion"), std::vector<QString>{QStringLiteral("KelvanePro 2.0")});
    EXPECT_EQ(textsOf(r, "TxtWeb"), std::vector<QString>{QString::fromLatin1(DefaultWebsite)});
    EXPECT_EQ(textsOf(r, "TxtTieuchuan"), std::vector<QString>{QStringLiteral("TCVN 5574-91")});
    EXPECT_EQ(textsOf(r, "pagenum"), std::vector<QString>{QStringLiteral("Trang 1")});
    EXPECT_EQ(textsOf(r, "PH2"), std::vector<QString>{QStringLiteral("Fa trên\n(Cm  )")});
    EXPECT_EQ(textsOf(r, "PH5"), std::vector<QString>{QStringLiteral("Hàm lượng\n(%)")});
    // The group heading appears once for each beam, not once for each row.
    EXPECT_EQ(textsOf(r, "GH1"), (std::vector<QString>{QStringLiteral("B1"), QStringLiteral("B2")}));
    // Two decimals, and the stations start again at 0.00 with the second beam.
    EXPECT_EQ(textsOf(r, "F1"),
              (std::vector<QString>{QStringLiteral("0.00"), QStringLiteral("2.50"), QStringLiteral("5.00"),
                                    QStringLiteral("0.00"), QStringLiteral("2.50"), QStringLiteral("5.00")}));
    EXPECT_EQ(textsOf(r, "F2").at(0), QStringLiteral("4.02"));
    EXPECT_EQ(textsOf(r, "F7").at(0), QStringLiteral("-20.75"));
    EXPECT_EQ(textsOf(r, "F10").at(0), QStringLiteral("Đạt"));

    // Columns chained from the margin by the stored widths; each detail box under its label; the separator
    // ends at the sum of the widths (9260 twips).
    const report::TextItem* ph1 = firstItem(r, "PH1");
    ASSERT_NE(ph1, nullptr);
    // Follows the left edge each column should have: it starts at the first heading and grows by
    // the width of every heading passed.
    double left = ph1->rect.left();
    for (int i = 1; i <= 10; ++i) {
        const report::TextItem* ph = firstItem(r, QStringLiteral("PH%1").arg(i));
        const report::TextItem* f = firstItem(r, QStringLiteral("F%1").arg(i));
        ASSERT_TRUE(ph && f) << i;
        EXPECT_NEAR(ph->rect.left(), left, 0.01) << i;
        EXPECT_NEAR(f->rect.left(), ph->rect.left(), 0.01) << i;
        EXPECT_NEAR(f->rect.width(), ph->rect.width(), 0.01) << i;
        left += ph->rect.width();
    }
    // Positions are in twips, 1440 to the inch, so the table is about 6.4 inches wide.
    EXPECT_NEAR(left - ph1->rect.left(), 9260, 0.01);
    ASSERT_FALSE(r.pages[0].lines.empty());
    EXPECT_NEAR(r.pages[0].lines[0].to.x() - ph1->rect.left(), 9260, 0.01);

    // Separators: dotted, and solid under the last row of the report.
    std::vector<report::LineStyle> styles;
    for (const report::LineItem& l : r.pages[0].lines)
        if (r.style(l.style).objectName == QStringLiteral("sLine")) styles.push_back(l.lineStyle);
    using LS = report::LineStyle;
    // Six rows give six separators: five dotted and the last one solid.
    EXPECT_EQ(styles, (std::vector<LS>{LS::Dot, LS::Dot, LS::Dot, LS::Dot, LS::Dot, LS::Solid}));
}

TEST_F(ReportComponentTest, UnitsAndDesignCodeCaptions) {
    struct Case {
        std::string force, code, units, ph2, ph3;
    };
    // Both settings are compared exactly. Ton becomes Tấn, but ton and Ton with a trailing blank
    // are printed as they came, the blank remaining before the hyphen. In the same way, one
    // trailing blank after TCVN 5574-91 is enough to select the As captions.
    const Case cases[] = {
        {"Ton", "TCVN 5574-91", "( Đơn vị: Tấn-m)", "Fa trên\n(Cm  )", "Hàm lượng\n(%)"},
        {"ton", "TCVN 356-2005", "( Đơn vị: ton-m)", "As trên\n(Cm  )", "Muy trên\n(%)"},
        {"Ton ", "", "( Đơn vị: Ton -m)", "As trên\n(Cm  )", "Muy trên\n(%)"},
        {"kN", "TCVN 5574-91 ", "( Đơn vị: kN-m)", "As trên\n(Cm  )", "Muy trên\n(%)"},
    };
    for (const Case& c : cases) {
        // The fixture is shared by all cases of the loop, so the window of the previous case has
        // to go before the count is checked.
        shown.clear();
        show("THEPDAM", dbPath, c.force, c.code);
        ASSERT_EQ(shown.size(), 1u) << c.force;
        const report::PreparedReport& r = shown[0].pages;
        EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), QString::fromStdString(c.units));
        EXPECT_EQ(textsOf(r, "PH2").at(0), QString::fromStdString(c.ph2)) << c.code;
        EXPECT_EQ(textsOf(r, "PH3").at(0), QString::fromStdString(c.ph3)) << c.code;
        // Exactly one section sketch: the Fa one for "TCVN 5574-91" exactly, else the As one; the stored logo.
        std::map<QString, int> pictures;
        // Counting by name also catches a picture printed twice; a name that was not printed reads
        // as zero.
        for (const report::PictureItem& p : r.pages[0].pictures) ++pictures[r.style(p.style).objectName];
        const bool fa = c.code == "TCVN 5574-91";
        EXPECT_EQ(pictures[QStringLiteral("Image1")], fa ? 1 : 0) << c.code;
        EXPECT_EQ(pictures[QStringLiteral("Image2")], fa ? 0 : 1) << c.code;
        EXPECT_EQ(pictures[QStringLiteral("ImgLogo")], 1);
        // An empty design code prints no text.
        EXPECT_EQ(textsOf(r, "TxtTieuchuan"),
                  c.code.empty() ? std::vector<QString>{} : std::vector<QString>{QString::fromStdString(c.code)});
    }
}

TEST_F(ReportComponentTest, ALongReportNumbersItsPages) {
    {
        // The inner block ends this connection before the report opens the same file.
        auto c = db::Connection::open(dbPath);
        c->execute("DELETE FROM Bangkqthepdam");
        // Forty beams with twenty stations make 800 rows, enough to run past page 12.
        addBeamRows(*c, 40, 20);
    }
    show("THEPDAM", dbPath);
    ASSERT_EQ(shown.size(), 1u);
    const report::PreparedReport& r = shown[0].pages;
    ASSERT_GE(r.pageCount(), 12);
    // Pages are indexed from 0 here, so index 11 must carry the printed number 12.
    EXPECT_EQ(textsOf(r, "pagenum", 11), std::vector<QString>{QStringLiteral("Trang 12")});
    // Only the last row of the whole report is underlined solid.
    int solid = 0;
    for (const report::PreparedPage& p : r.pages)
        for (const report::LineItem& l : p.lines)
            if (r.style(l.style).objectName == QStringLiteral("sLine") && l.lineStyle == report::LineStyle::Solid)
                ++solid;
    EXPECT_EQ(solid, 1);
}

TEST_F(ReportComponentTest, ReactionsBlankRepeatedNodeNames) {
    // Saves a picture of the window when KP_GRAB_DIR is set, and then closes it, since a custom
    // handler replaces the default closing.
    act = [](report::PreviewWindow& w) {
        if (const char* grab = std::getenv("KP_GRAB_DIR"))
            w.grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("RptPhanLucNut.png")));
        w.preview()->triggerTool(ToolClose);
    };
    show("PHANLUCNUT", dbPath);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].objectName, QStringLiteral("RptPhanLucNut"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("báo cáo phản lực nút"));
    const report::PreparedReport& r = shown[0].pages;
    EXPECT_EQ(textsOf(r, "Text1").at(0), QStringLiteral("BÁO CÁO PHẢN LỰC NÚT"));
    EXPECT_EQ(textsOf(r, "PH2").at(0), QStringLiteral("Tên trường\nhợp tải"));
    // Empty cells print no text item; the node cells of the five rows are 5, "", "", 7, "".
    EXPECT_EQ(textsOf(r, "F1"), (std::vector<QString>{QStringLiteral("5"), QStringLiteral("7")}));
    // Every row still prints its load name, which shows that the three missing node names are
    // blanked cells and not missing rows.
    EXPECT_EQ(textsOf(r, "F2").size(), 5u);
    // The stored 30.126 is rounded to two decimals.
    EXPECT_EQ(textsOf(r, "F5").at(0), QStringLiteral("30.13"));
    std::vector<report::LineStyle> styles;
    for (const report::LineItem& l : r.pages[0].lines)
        if (r.style(l.style).objectName == QStringLiteral("sLine")) styles.push_back(l.lineStyle);
    using LS = report::LineStyle;
    // A row that starts a node has a solid line and a repeated node a dotted one: rows 5, 5, 5, 7,
    // 7 give solid, dotted, dotted, solid, dotted.
    EXPECT_EQ(styles, (std::vector<LS>{LS::Solid, LS::Dot, LS::Dot, LS::Solid, LS::Dot}));
}

TEST_F(ReportComponentTest, MemberAndLongTermForceReports) {
    struct Case {
        const char* keyword;
        const char* layout;
        const char* caption;
        const char* title;
        const char* ph5;
    };
    // The two reports differ in source table, titles and the axial force heading, while the
    // printed values are the same because both tables were filled with the same forces. The second
    // keyword is in lower case and is accepted too.
    const Case cases[] = {
        {"TAITRONG", "RptNoiLucThanh", "Báo cáo nội lực thanh", "BÁO CÁO NỘI LỰC THANH", "Lực dọc\n(N)"},
        {"taidaihan", "RptNoiLucDaiHan", "Báo cáo nội lực dài hạn", "BÁO CÁO NỘI LỰC DÀI HẠN", "Lực dọc\n(Ndh)"},
    };
    for (const Case& c : cases) {
        shown.clear();
        show(c.keyword, dbPath);
        ASSERT_EQ(shown.size(), 1u) << c.keyword;
        EXPECT_EQ(shown[0].objectName, QString::fromUtf8(c.layout));
        EXPECT_EQ(shown[0].caption, QString::fromUtf8(c.caption));
        const report::PreparedReport& r = shown[0].pages;
        EXPECT_EQ(textsOf(r, "Text1").at(0), QString::fromUtf8(c.title));
        EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), QStringLiteral("( Đơn vị: Tấn-m)"));
        EXPECT_EQ(textsOf(r, "PH5").at(0), QString::fromUtf8(c.ph5));
        EXPECT_EQ(textsOf(r, "GH1"), (std::vector<QString>{QStringLiteral("C1"), QStringLiteral("C2")}));
        EXPECT_EQ(textsOf(r, "F1"), (std::vector<QString>{QStringLiteral("0.00"), QStringLiteral("3.00"),
                                                          QStringLiteral("0.00"), QStringLiteral("3.00")}));
        // These reports print forces with three decimals, so 7.0626 becomes 7.063, while stations
        // keep two.
        EXPECT_EQ(textsOf(r, "F3").at(0), QStringLiteral("7.063"));
        EXPECT_EQ(textsOf(r, "F5").at(0), QStringLiteral("-41.500"));
        EXPECT_EQ(textsOf(r, "pagenum"), std::vector<QString>{QStringLiteral("Trang 1")});
        // Header labels chained by their stored widths: 9528 twips in all.
        const report::TextItem* ph1 = firstItem(r, "PH1");
        const report::TextItem* ph8 = firstItem(r, "PH8");
        ASSERT_TRUE(ph1 && ph8);
        EXPECT_NEAR(ph8->rect.right() - ph1->rect.left(), 9528, 0.01);
    }
}

TEST_F(ReportComponentTest, OneDirectionColumnReports) {
    struct Case {
        const char* keyword;
        const char* layout;
        const char* code;
        const char* ph2;
        const char* ph3;
        const char* ph7;
    };
    // Direction 3 is run under both design codes to see Fa and Hàm lượng change to As and Muy. The
    // blanks at the start of one Muy caption belong to the stored text and are compared exactly.
    const Case cases[] = {
        {"THEPCOTP3", "RptThepCotPhuong3", "TCVN 5574-91", "Fa3-\n(Cm  )", "Hàm lượng\n(%)", "Momen\n(M3)"},
        {"THEPCOTP3", "RptThepCotPhuong3", "TCVN 356-2005", "As3-\n(Cm  )", "  Muy -\n(%)", "Momen\n(M3)"},
        {"THEPCOTP2", "RptThepCotPhuong2", "TCVN 356-2005", "As2-\n(Cm  )", "Muy -\n(%)", "Momen\n(M2)"},
    };
    for (const Case& c : cases) {
        shown.clear();
        show(c.keyword, dbPath, "kN", c.code);
        ASSERT_EQ(shown.size(), 1u) << c.keyword;
        EXPECT_EQ(shown[0].objectName, QString::fromUtf8(c.layout));
        const report::PreparedReport& r = shown[0].pages;
        // A unit other than Ton passes through unchanged.
        EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), QStringLiteral("( Đơn vị: kN-m)"));
        EXPECT_EQ(textsOf(r, "PH2").at(0), QString::fromUtf8(c.ph2));
        EXPECT_EQ(textsOf(r, "PH3").at(0), QString::fromUtf8(c.ph3));
        EXPECT_EQ(textsOf(r, "PH7").at(0), QString::fromUtf8(c.ph7));
        // One decimal here, where the beam report prints two.
        EXPECT_EQ(textsOf(r, "F1"), (std::vector<QString>{QStringLiteral("0.0"), QStringLiteral("1.6"),
                                                          QStringLiteral("3.2")}));
        EXPECT_EQ(textsOf(r, "F8").at(0), QStringLiteral("-180.25"));
        EXPECT_EQ(textsOf(r, "F10").at(0), QStringLiteral("Đạt"));
        EXPECT_EQ(textsOf(r, "TxtTieuchuan").at(0), QString::fromUtf8(c.code));
        // The table starts one twip right of the margin; the member box spans the 9074 twips of the columns.
        const report::TextItem* ph1 = firstItem(r, "PH1");
        const report::TextItem* ph10 = firstItem(r, "PH10");
        const report::TextItem* gh1 = firstItem(r, "GH1");
        ASSERT_TRUE(ph1 && ph10 && gh1);
        // The member box and the first heading share their left edge, so the box covers the
        // columns exactly once its width matches as well.
        EXPECT_NEAR(ph1->rect.left() - gh1->rect.left(), 0, 0.01);
        EXPECT_NEAR(ph10->rect.right() - ph1->rect.left(), 9074, 0.01);
        EXPECT_NEAR(gh1->rect.width(), 9074, 0.01);
        EXPECT_NEAR(ph1->rect.left(), 1501, 0.05); // the margin is stored in millimetres
    }
}

TEST_F(ReportComponentTest, ColumnSummaryReportSpansItsForceColumns) {
    show("THEPCOT", dbPath, "Ton", "TCVN 356-2005");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].objectName, QStringLiteral("RptThepCottonghop"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Báo cáo thiết kế cột tổng hợp"));
    const report::PreparedReport& r = shown[0].pages;
    EXPECT_EQ(textsOf(r, "Text1").at(0), QStringLiteral("BÁO CÁO THIẾT KẾ CỘT"));
    EXPECT_EQ(textsOf(r, "PH2").at(0), QStringLiteral("Tổng As3\n(Cm  )"));
    EXPECT_EQ(textsOf(r, "PH5").at(0), QStringLiteral("Muy 2\n(%)"));
    EXPECT_EQ(textsOf(r, "PH10").at(0), QStringLiteral("Mô men /Lực dọc"));
    const report::TextItem* ph1 = firstItem(r, "PH1");
    const report::TextItem* ph14 = firstItem(r, "PH14");
    ASSERT_TRUE(ph1 && ph14);
    EXPECT_NEAR(ph14->rect.right() - ph1->rect.left(), 9370, 0.01);
    // Each spanning heading must start where its first column starts and end where its last one
    // ends: PH10 over PH6 and PH7, PH11 over PH8 and PH9.
    for (const auto& [span, first, last] : {std::tuple{"PH10", "PH6", "PH7"}, std::tuple{"PH11", "PH8", "PH9"}}) {
        const report::TextItem* s = firstItem(r, QLatin1String(span));
        const report::TextItem* a = firstItem(r, QLatin1String(first));
        const report::TextItem* b = firstItem(r, QLatin1String(last));
        ASSERT_TRUE(s && a && b) << span;
        EXPECT_NEAR(s->rect.left(), a->rect.left(), 0.01) << span;
        EXPECT_NEAR(s->rect.right(), b->rect.right(), 0.01) << span;
    }
    // A null station prints empty, not the text of the row before.
    EXPECT_EQ(textsOf(r, "F1"), std::vector<QString>{QStringLiteral("0.00")});
    // Two rows were printed, though the station column shows one text: the second row is present
    // and just its null cell is blank.
    EXPECT_EQ(textsOf(r, "F7").size(), 2u);
}

TEST_F(ReportComponentTest, BiaxialAndCircularColumnReportsStartTwoHundredTwipsIn) {
    struct Case {
        const char* keyword;
        const char* caption;
        const char* title;
        const char* code;
        const char* ph3;
    };
    // Both keywords arrive at the same layout name; caption and title are what tell the two
    // reports apart. The first case also checks the one-line form of the Hàm lượng heading.
    const Case cases[] = {
        {"THEPCOTLTX", "Báo cáo thiết kế cột lệch tâm xiên", "BÁO CÁO THIẾT KẾ CỘT LỆCH TÂM XIÊN", "TCVN 5574-91",
         "Hàm lượng(%)"},
        {"THEPCOTTRON", "Báo cáo thiết kế cột tròn", "BÁO CÁO THIẾT KẾ CỘT TRÒN", "TCVN 356-2005", "Muy  \n(%)"},
    };
    for (const Case& c : cases) {
        shown.clear();
        show(c.keyword, dbPath, "Ton", c.code);
        ASSERT_EQ(shown.size(), 1u) << c.keyword;
        EXPECT_EQ(shown[0].objectName, QStringLiteral("RptThepCotLechTamXien"));
        EXPECT_EQ(shown[0].caption, QString::fromUtf8(c.caption));
        const report::PreparedReport& r = shown[0].pages;
        EXPECT_EQ(textsOf(r, "Text1").at(0), QString::fromUtf8(c.title));
        EXPECT_EQ(textsOf(r, "PH3").at(0), QString::fromUtf8(c.ph3));
        EXPECT_EQ(textsOf(r, "F8"), (std::vector<QString>{QStringLiteral("-320.50"), QStringLiteral("-318.50")}));
        const report::TextItem* ph1 = firstItem(r, "PH1");
        const report::TextItem* ph12 = firstItem(r, "PH12");
        const report::TextItem* ph5 = firstItem(r, "PH5");
        const report::TextItem* ph8 = firstItem(r, "PH8");
        const report::TextItem* ph4 = firstItem(r, "PH4");
        ASSERT_TRUE(ph1 && ph12 && ph5 && ph8 && ph4);
        EXPECT_NEAR(ph1->rect.left(), 1700, 0.05); // 200 twips right of the margin
        EXPECT_NEAR(ph12->rect.right() - ph1->rect.left(), 8522, 0.01);
        EXPECT_NEAR(ph5->rect.width(), 900, 0.01); // the width of its neighbour M3
        // PH8 is a heading over two columns, from the left edge of PH4 to the right edge of PH5.
        EXPECT_NEAR(ph8->rect.left(), ph4->rect.left(), 0.01);
        EXPECT_NEAR(ph8->rect.right(), ph5->rect.right(), 0.01);
        // The separator ends at the sum of the widths, 200 twips short of the last column.
        double lineEnd = 0;
        for (const report::LineItem& l : r.pages[0].lines)
            if (r.style(l.style).objectName == QStringLiteral("sLine")) lineEnd = l.to.x();
        // The separator starts from the margin while the columns start 200 twips further in. With
        // the margin at 1500, the line ends at 1500 + 8522 = 10022 and the last column at 1700 +
        // 8522 = 10222.
        EXPECT_NEAR(ph12->rect.right() - lineEnd, 200, 0.01);
    }
}

TEST_F(ReportComponentTest, DetailReportsReadTheirSelectionViews) {
    {
        auto c = db::Connection::open(dbPath);
        // The view limits the report to beam B2, three of the six rows. It also supplies Sort from
        // the row number and a constant Sbline, two columns the base table does not have.
        c->execute("CREATE VIEW Xemchitietdam AS SELECT *, rowid AS Sort, 0 AS Sbline FROM Bangkqthepdam "
                   "WHERE Frame = 'B2'");
        // No filter here, so both rows of the summary table reach the report, including the one
        // with the null station.
        c->execute("CREATE VIEW Xemchitietcot AS SELECT *, rowid AS Sort, 0 AS Sbline FROM Bangkqthepcottonghop");
    }
    struct Case {
        const char* kind;
        const char* keyword;
        const char* layout;
        const char* caption;
        const char* title;
        int rows;
    };
    // The row counts show which source was read: three for the one beam in the view and two for
    // the column view. The lower case kg leads to the planar layout, whose three rows match the
    // stations of a one-direction table instead of the view.
    const Case cases[] = {
        {"KG", "DAMCHITIET", "RptThepDam", "Báo cáo thiết kế thép dầm chi tiết", "BÁO CÁO THIẾT KẾ THÉP DẦM", 3},
        {"KG", "COTCHITIET", "RptThepCottonghop", "Báo cáo thiết kế cột chi tiết", "BÁO CÁO THIẾT KẾ CỘT", 2},
        // Only "KG" exactly marks a space frame; a plane frame prints its direction-3 columns.
        {"kg", "cotchitiet", "RptThepCotP", "Báo cáo thiết kế cột phẳng", "DIỆN TÍCH THÉP CỘT", 3},
    };
    // The picture takes the layout's name, because this handler serves several reports in one
    // test.
    act = [](report::PreviewWindow& w) {
        if (const char* grab = std::getenv("KP_GRAB_DIR"))
            w.grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(w.objectName() + QStringLiteral(".png")));
        w.preview()->triggerTool(ToolClose);
    };
    for (const Case& c : cases) {
        shown.clear();
        cTaoBaoCaoZRM component;
        // Called directly because show fixes the kind at KG, and here the kind is what varies.
        component.Hienthibaocao("KelvanePro", "2.0", "", "", "Nhà A", c.kind, "TCVN 5574-91", c.keyword, dbPath, 4,
                                "Ton", "m", true);
        ASSERT_EQ(shown.size(), 1u) << c.keyword;
        EXPECT_EQ(shown[0].objectName, QString::fromUtf8(c.layout));
        EXPECT_EQ(shown[0].caption, QString::fromUtf8(c.caption));
        const report::PreparedReport& r = shown[0].pages;
        EXPECT_EQ(textsOf(r, "Text1").at(0), QString::fromUtf8(c.title));
        EXPECT_EQ(int(textsOf(r, "F2").size()), c.rows) << c.keyword;
        // Each call closes the result database before it returns, so the next case opens it anew.
        EXPECT_FALSE(moduleState().KetNoiKetQua && moduleState().KetNoiKetQua->isOpen());
    }
    // The planar layout: no "Tấn" rule, direction-3 values under their headings, the spanning heading over
    // its two columns whatever its stored width.
    const report::PreparedReport& r = shown.back().pages;
    // The last case is still in shown, as the list is cleared at the start of a case and not at
    // its end.
    EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), QStringLiteral("( Đơn vị: Ton-m)"));
    EXPECT_EQ(textsOf(r, "F2").at(0), QStringLiteral("6.28"));
    EXPECT_EQ(textsOf(r, "F6").at(0), QStringLiteral("12.5"));
    EXPECT_EQ(textsOf(r, "F7").at(0), QStringLiteral("-180.25"));
    const report::TextItem* ph1 = firstItem(r, "PH1");
    const report::TextItem* ph7 = firstItem(r, "PH7");
    const report::TextItem* ph8 = firstItem(r, "PH8");
    ASSERT_TRUE(ph1 && ph7 && ph8);
    // PH7 is the rightmost column although PH8 has the higher number; PH8 is the heading that
    // spans two columns.
    EXPECT_NEAR(ph7->rect.right() - ph1->rect.left(), 10170, 0.01);
    EXPECT_NEAR(ph8->rect.width(), 3060, 0.01);
}

TEST_F(ReportComponentTest, AFileWithAJetHeaderThatIsNoDatabaseIsRefused) {
    const std::string path = dir.filePath(QStringLiteral("KetQua.mdb")).toStdString();
    {
        // Nothing but zeros follows the header, so the file looks like a Jet database at its start
        // and has no content behind it.
        QByteArray bytes(4096, '\0');
        // The length 19 is four leading bytes plus the fifteen characters of the name; it is given
        // because the zero bytes would end an ordinary string.
        const QByteArray head = QByteArray::fromRawData("\x00\x01\x00\x00Standard Jet DB", 19);
        bytes.replace(0, head.size(), head);
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    show("THEPDAM", path);
    EXPECT_TRUE(shown.empty());
    // The message names the method that failed, which is how a trapped error is told from a plain
    // notice.
    EXPECT_TRUE(boxes.contains("Clsin.RunInthepdam"));
    EXPECT_FALSE(moduleState().KetNoiKetQua && moduleState().KetNoiKetQua->isOpen());
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refused file still begins with its original header, so the attempt did not turn it into
    // a database of another format.
    EXPECT_TRUE(f.readAll().startsWith(QByteArray::fromRawData("\x00\x01\x00\x00Standard Jet DB", 19)));
}

TEST_F(ReportComponentTest, WithoutALogNameTheTrapsDefaultLogHoldsTheReport) {
    // The trap's default log lies under this folder, so pointing it at the temporary one keeps the
    // test out of the user's own data.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    // The empty name undoes the one set in SetUp and brings the default path back into use.
    brantellib::cTrap().ErrFileName("");
    {
        auto c = db::Connection::open(dbPath);
        // Without its table the report has to fail, and that gives the trap something to write.
        c->execute("DROP TABLE PhanLucNut");
    }
    show("PHANLUCNUT", dbPath);
    qunsetenv("XDG_DATA_HOME");
    QFile log(dir.filePath(QStringLiteral("data/ZRM/KelvanePro/Brantellib.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The log must hold both the failing method and the database's own error text, while the user
    // is shown the method as well.
    EXPECT_TRUE(text.contains(QStringLiteral("Clsin.RunInPhanLucNut")));
    EXPECT_TRUE(text.contains(QStringLiteral("no such table: PhanLucNut")));
    EXPECT_TRUE(boxes.contains("Clsin.RunInPhanLucNut"));
}

TEST_F(ReportComponentTest, ToolbarFollowsThePrintPermission) {
    for (bool print : {true, false}) {
        shown.clear();
        show("THEPDAM", dbPath, "Ton", "TCVN 5574-91", print);
        ASSERT_EQ(shown.size(), 1u);
        const Shown& s = shown[0];
        // The permission reaches the print tool alone; the close tool stays enabled in both runs.
        EXPECT_EQ(s.printEnabled, print);
        EXPECT_TRUE(s.closeEnabled);
        EXPECT_EQ(s.printTooltip, QStringLiteral("Xuất kết quả sang máy in"));
        EXPECT_EQ(s.findCaption, QStringLiteral("Tìm kiếm"));
        EXPECT_EQ(s.zoomOutTooltip, QStringLiteral("Thu nhỏ báo cáo"));
        EXPECT_EQ(s.zoomInTooltip, QStringLiteral("Phóng to báo cáo"));
        EXPECT_EQ(s.priorTooltip, QStringLiteral("Xem trang trước"));
        EXPECT_EQ(s.nextTooltip, QStringLiteral("Xem trang sau"));
        EXPECT_EQ(s.closeTooltip, QStringLiteral("Quay lại chương trình"));
        // The positions of the two tools the component adds. A change in the standard toolbar
        // would move them and show up here.
        EXPECT_EQ(s.columnWidthIndex, 3);
        EXPECT_EQ(s.closeIndex, 21);
    }
}

TEST_F(ReportComponentTest, EscapeAndTheCloseToolCloseTheWindowOtherKeysAndToolsDoNot) {
    int extraTicks = 0;
    act = [&](report::PreviewWindow& w) {
        // The events can live on the stack because sendEvent delivers them at once and does not
        // take ownership.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&w, &other);
        w.preview()->triggerTool(ToolColumnWidth);
        // Counts one if the window is still open after an ordinary key and a tool other than the
        // close tool.
        extraTicks += w.isVisible() ? 1 : 0;
        // Escape is the last action and nothing else closes the window, so the return of the
        // report call is itself part of the proof.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
    };
    show("PHANLUCNUT", dbPath);
    // One entry means that the window was not opened again.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(extraTicks, 1);
}

TEST_F(ReportComponentTest, AMissingResultTableIsReportedThroughTheTrap) {
    {
        auto c = db::Connection::open(dbPath);
        // The table goes, while the database itself still opens, so the failure comes from the
        // query and not from the connection.
        c->execute("DROP TABLE PhanLucNut");
    }
    show("PHANLUCNUT", dbPath);
    EXPECT_TRUE(shown.empty());
    // Two reports are expected: one from the shared table-opening routine and one from the method
    // that called it. The second is searched for in the message text, where the method's name and
    // the table's name must occur together.
    bool runner = false;
    for (const auto& m : boxes.messages())
        if (m.text.find("Clsin.RunInPhanLucNut") != std::string::npos &&
            m.text.find("PhanLucNut") != std::string::npos)
            runner = true;
    EXPECT_TRUE(runner);
    EXPECT_TRUE(boxes.contains("ClsIn.OpenTable"));
}

TEST_F(ReportComponentTest, AReportMethodWithoutAnOpenDatabaseFailsThroughTheTrap) {
    DongKetNoi(moduleState().KetNoiKetQua, true);
    cTaoBaoCaoZRM c;
    // Called without Hienthibaocao, which would have opened the database. The method does not open
    // one itself; it traps the failure and answers with a number other than zero.
    EXPECT_NE(c.InThepDam(true), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(boxes.contains("Clsin.RunInthepdam"));
}

TEST_F(ReportComponentTest, BeamReportPdfText) {
    // The PDF is written from the pages the window is showing, so it has to happen while the
    // window is open.
    act = [&](report::PreviewWindow& w) {
        const QString pdf = dir.filePath(QStringLiteral("dam.pdf"));
        ASSERT_TRUE(report::savePdf(*w.preview()->report(), pdf));
        if (const char* grab = std::getenv("KP_GRAB_DIR"))
            w.grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("RptThepDam.png")));
        w.preview()->triggerTool(ToolClose);
    };
    show("THEPDAM", dbPath);
    ASSERT_EQ(shown.size(), 1u);
    QProcess p;
    // The -layout option keeps the text in its printed arrangement, and the last dash sends it to
    // standard output, where the test reads it.
    p.start(QStringLiteral("/usr/bin/pdftotext"),
            {QStringLiteral("-layout"), dir.filePath(QStringLiteral("dam.pdf")), QStringLiteral("-")});
    // False also when the program could not be started, so a missing tool fails here and not in
    // the text checks.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* part : {"BÁO CÁO THIẾT KẾ THÉP DẦM", "( Đơn vị: Tấn-m)", "Fa trên", "lượng", "KC Đai",
                             "Trang 1", "4.02", "-20.75", "B2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// The combination tables of a result database: six envelope rows of two members, three load cases and
// three combinations of which two are chosen.
void addCombinationTables(db::Connection& c, bool rows = true) {
    // With rows set to false the envelope table exists but is empty, while the load cases and
    // combinations are still filled. That separates the case of no data from the case of a missing
    // table.
    c.execute("CREATE TABLE Bangkqtohop (XuatBC INTEGER, ID INTEGER, Frame TEXT, Station REAL, Load TEXT, P REAL, "
              "V2 REAL, V3 REAL, T REAL, M2 REAL, M3 REAL, KieuGT TEXT)");
    c.execute("CREATE TABLE BangLoadCases (ID INTEGER, Chon INTEGER, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 REAL, "
              "HSCB2 REAL, HSDB1 REAL, HSDB2 REAL, HSTLBT REAL)");
    c.execute("CREATE TABLE BangSLTHop (STT INTEGER, tenth TEXT, hienthi INTEGER, chon INTEGER, kieuth TEXT, "
              "thanhphan TEXT)");
    // Names are stored in lower case and expected in upper case in the report. The factors mix
    // whole and fractional numbers to check how each is written.
    c.execute("INSERT INTO BangLoadCases VALUES (1, 0, 'tt', 'TT', 1, 1, 0.9, 1.2, 1.1)");
    c.execute("INSERT INTO BangLoadCases VALUES (2, 0, 'ht1', 'HT1', 0.9, 0, 1, 1.2, 0)");
    c.execute("INSERT INTO BangLoadCases VALUES (3, 0, 'gx', 'GX+', 1, 0.9, 0.9, 1.2, 0)");
    c.execute("INSERT INTO BangSLTHop VALUES (1, 'th1', -1, -1, 'ADD', '1.00 [TT] + 0.90 [HT1]')");
    // The second combination is the one not chosen, so the printed list must skip it and still
    // number without a gap.
    c.execute("INSERT INTO BangSLTHop VALUES (2, 'th2', -1, 0, 'ADD', '1.00 [TT] + 1.00 [GX]')");
    c.execute("INSERT INTO BangSLTHop VALUES (3, 'th3', -1, -1, 'ADD', '1.00 [TT] + 0.90 [GX]')");
    if (!rows) return;
    // Members C1 and C2 at stations 0, 1.75 and 3.5 make the six rows that the viewer counts.
    for (int id = 1; id <= 2; ++id)
        for (int st = 0; st < 3; ++st)
            c.execute("INSERT INTO Bangkqtohop VALUES (-1, ?, ?, ?, 'TH1', -41.5, 2.25, 0.125, 0, 1.5, 7.0626, 'Max')",
                      {id, "C" + std::to_string(id), st * 1.75});
}

TEST_F(ReportComponentTest, TheCombinationViewerShowsTheEnvelopeWithItsListsAndCounts) {
    {
        auto c = db::Connection::open(dbPath);
        addCombinationTables(*c);
    }
    viewerAct = [](Frmkqthnoiluc& v) {
        if (const char* grab = std::getenv("KP_GRAB_DIR"))
            v.grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("Frmkqthnoiluc.png")));
        v.viewer()->triggerTool(ToolClose);
    };
    // Printing is refused in this call so that the disabled print tool can be checked in the
    // viewer too.
    EXPECT_FALSE(show("tohop", dbPath, "Ton", "TCVN 5574-91", false));
    ASSERT_EQ(shown.size(), 1u);
    const Shown& s = shown[0];
    EXPECT_EQ(s.objectName, QStringLiteral("Frmkqthnoiluc"));
    EXPECT_EQ(s.caption, QStringLiteral("Báo cáo tổ hợp nội lực"));
    EXPECT_TRUE(s.maximized);
    EXPECT_EQ(s.layout, QStringLiteral("RptNoiLucMaxMin"));
    // The 4 is the combination count passed by the host, not the three rows in the table. Six rows
    // and two members are counted from the envelope, and the fifth panel stays empty.
    EXPECT_EQ(s.panels, (QStringList{QStringLiteral("Sắp xếp theo momen, hiển thị đầy đủ giá trị"),
                                     QStringLiteral("Tổng số dòng: 6"), QStringLiteral("Số tổ hợp: 4"),
                                     QStringLiteral("Số phần tử: 2"), QString()}));
    EXPECT_FALSE(s.printEnabled);
    EXPECT_TRUE(s.closeEnabled);
    EXPECT_EQ(s.closeTooltip, QStringLiteral("Close"));
    const report::PreparedReport& r = s.pages;
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(textsOf(r, "Text1").at(0), QStringLiteral("BÁO CÁO TỔ HỢP NỘI LỰC"));
    // This layout prints the program name in capitals, unlike the beam report.
    EXPECT_EQ(textsOf(r, "TxtVersion").at(0), QStringLiteral("KELVANEPRO 2.0"));
    // The blanks around the project name are gone.
    EXPECT_EQ(textsOf(r, "TxtTenCT").at(0), QStringLiteral("Công trình: Nhà A"));
    EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), QStringLiteral("( Đơn vị: Tấn-m)"));
    // Load cases in the order read, their factors with the integer digit; chosen combinations from 1.
    EXPECT_EQ(textsOf(r, "TxtSTT").at(0), QStringLiteral("1\n2\n3\n"));
    EXPECT_EQ(textsOf(r, "TxtTentai").at(0), QStringLiteral("TT\nHT1\nGX\n"));
    EXPECT_EQ(textsOf(r, "TxtKieutai").at(0), QStringLiteral("TT\nHT1\nGX+\n"));
    // A factor below one keeps its leading zero and a whole number gets no decimals, so 0.9 and 1
    // are printed as such.
    EXPECT_EQ(textsOf(r, "TxtTHCB1").at(0), QStringLiteral("1\n0.9\n1\n"));
    EXPECT_EQ(textsOf(r, "TxtTHCB2").at(0), QStringLiteral("1\n0\n0.9\n"));
    EXPECT_EQ(textsOf(r, "TxtTHCB4").at(0), QStringLiteral("1.2\n1.2\n1.2\n"));
    // The chosen combinations are numbered afresh, so TH3 is listed as 2.
    EXPECT_EQ(textsOf(r, "TxtSTT1").at(0), QStringLiteral("1\n2\n"));
    EXPECT_EQ(textsOf(r, "TxtTentohop").at(0), QStringLiteral("TH1\nTH3\n"));
    EXPECT_EQ(textsOf(r, "TxtThanhphan").at(0), QStringLiteral("1.00 [TT] + 0.90 [HT1]\n1.00 [TT] + 0.90 [GX]\n"));
    // The lists: the value boxes under their labels, the combination list below the grown load-case list.
    const report::TextItem* lb5 = firstItem(r, "LB5");
    const report::TextItem* thcb1 = firstItem(r, "TxtTHCB1");
    const report::TextItem* lb9 = firstItem(r, "LB9");
    ASSERT_TRUE(lb5 && thcb1 && lb9);
    EXPECT_NEAR(thcb1->rect.left(), lb5->rect.left(), 0.01);
    EXPECT_NEAR(thcb1->rect.top(), lb5->rect.bottom(), 0.01);
    EXPECT_GE(lb9->rect.top(), thcb1->rect.bottom());
    EXPECT_EQ(textsOf(r, "GH1"), (std::vector<QString>{QStringLiteral("C1"), QStringLiteral("C2")}));
    EXPECT_EQ(textsOf(r, "F2").size(), 6u);
    EXPECT_EQ(textsOf(r, "F10").at(0), QStringLiteral("Max"));
    const report::TextItem* ph1 = firstItem(r, "PH1");
    const report::TextItem* ph10 = firstItem(r, "PH10");
    ASSERT_TRUE(ph1 && ph10);
    EXPECT_NEAR(ph10->rect.right() - ph1->rect.left(), 9260, 0.01);
    EXPECT_FALSE(moduleState().KetNoiKetQua && moduleState().KetNoiKetQua->isOpen());
    // The module must not keep a pointer to the viewer after the call has destroyed it.
    EXPECT_EQ(moduleState().viewer, nullptr);
    for (const auto& m : boxes.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_F(ReportComponentTest, InTohopShowsTheEnvelopeInItsOwnWindow) {
    {
        auto c = db::Connection::open(dbPath);
        addCombinationTables(*c);
    }
    // InTohop works on the connection in the module state, so the caller opens it first.
    ASSERT_TRUE(MoKetNoi(moduleState().KetNoiKetQua, dbPath));
    {
        cTaoBaoCaoZRM c;
        EXPECT_EQ(c.InTohop(true), 0);
    }
    ASSERT_EQ(shown.size(), 1u);
    // A plain preview window named after the layout, where Hienthibaocao shows the same envelope
    // inside the combination viewer.
    EXPECT_EQ(shown[0].objectName, QStringLiteral("RptNoiLucMaxMin"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Brantel Report - Kết quả tổ hợp theo giá trị Max/Min"));
    // All six rows arrive, although the ordered query failed.
    EXPECT_EQ(textsOf(shown[0].pages, "F2").size(), 6u);
    EXPECT_TRUE(moduleState().KetNoiKetQua->isOpen()); // InTohop leaves the result database open
    // The runner's own query orders by a column Sort that the combination table lacks: its failure is
    // reported and the report goes on over the layout's source.
    EXPECT_TRUE(boxes.contains("ClsIn.OpenTable"));
    // The search is for the start of a runner's name, so it excludes a failure in any of them.
    EXPECT_FALSE(boxes.contains("Clsin.Run"));
}

TEST_F(ReportComponentTest, AnEmptyCombinationTableIsToldAndTheViewerCloses) {
    {
        auto c = db::Connection::open(dbPath);
        addCombinationTables(*c, false);
    }
    EXPECT_FALSE(show("TOHOP", dbPath));
    // The viewer does appear, with a row count of zero and no pages, before it goes away.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].panels.at(1), QStringLiteral("Tổng số dòng: 0"));
    EXPECT_EQ(shown[0].pages.pageCount(), 0);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].kind, ui::MessageKind::Warning);
    // The caption is the program name and version from the header record.
    EXPECT_EQ(boxes.messages()[0].caption, "KelvanePro 2.0");
    // The trailing blanks are part of the message and are compared as well.
    EXPECT_EQ(boxes.messages()[0].text, "Không có dữ liệu cần in            ");
    EXPECT_EQ(moduleState().viewer, nullptr); // it closed
}

TEST_F(ReportComponentTest, TheViewerRefusesToCloseWhileItsReportIsBuilt) {
    {
        auto c = db::Connection::open(dbPath);
        addCombinationTables(*c);
    }
    moduleState().ThongTinBaoCao.SoToHop = 2;
    ASSERT_TRUE(MoKetNoi(moduleState().KetNoiKetQua, dbPath));
    // Built directly, without the component, so that the test can get at the layout before the
    // report runs.
    Frmkqthnoiluc form;
    form.show();
    Designer& rpt = form.layout("RptNoiLucMaxMin");
    // A copy of the layout's own handler, taken before it is replaced, so that the replacement can
    // still do the normal formatting.
    auto format = rpt.report().events().format;
    int refused = 0;
    bool clicked = true;
    // Runs in the middle of the build, once for each formatted band, which is the moment when
    // closing has to be refused. The locals it captures by reference stay alive for the whole
    // test.
    rpt.report().events().format = [&](report::Report& r, report::Band& b) {
        format(r, b);
        // Limits the attempts to detail rows, which makes the number of refusals predictable.
        if (b.name != QLatin1String("Detail")) return;
        form.viewer()->triggerTool(ToolClose);
        refused += form.isVisible() ? 1 : 0;
        form.commandClick(QStringLiteral("MnuTheoQ"));
        // An order click during the build must be ignored too, so the order stays empty through
        // all the attempts.
        clicked = clicked && form.sOrder.empty();
    };
    // Builds the whole report before it returns, so the counters are complete on the next line.
    form.Form_Load();
    // Two members with three stations each: one refused close for every detail row.
    EXPECT_EQ(refused, 6);
    EXPECT_TRUE(clicked);
    // With the report finished the form allows unloading again, so the same close tool now works.
    EXPECT_TRUE(form.ChoPhepUnLoad);
    EXPECT_EQ(form.panel(4), QStringLiteral("Số phần tử: 2"));
    form.viewer()->triggerTool(ToolClose);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ReportComponentTest, TheHiddenCommandBarSetsTheOrderAndTheDisplayKind) {
    Frmkqthnoiluc form;
    QToolBar* bar = form.commandBar();
    ASSERT_NE(bar, nullptr);
    // isVisibleTo asks whether the bar would appear if the form were shown. The form is not shown
    // here, so isVisible would be false for any child and would prove nothing.
    EXPECT_FALSE(bar->isVisibleTo(&form));
    form.commandClick(QStringLiteral("MnuTheoN"));
    EXPECT_TRUE(form.sOrder.empty()); // clicks are ignored until the report has ended
    // Normally the end of a report makes clicks count; no report runs in this test, so the flag is
    // set by hand.
    form.ClickEnabled = true;
    struct Case {
        const char* tool;
        const char* order;
        int kind;
    };
    // The cases build on each other. The first three change the order and leave the kind at 0; the
    // next three change the kind and keep the last order, by M3. The final two tools change
    // neither.
    const Case cases[] = {{"MnuTheoQ", " ORDER BY V2", 0}, {"MnuTheoN", " ORDER BY P", 0},
                          {"MnuTheoM", " ORDER BY M3", 0}, {"MnuHienMaxMin", " ORDER BY M3", 2},
                          {"MnuMaxMin", " ORDER BY M3", 3}, {"MnuHienDayDu", " ORDER BY M3", 1},
                          {"MnuPreview", " ORDER BY M3", 1}, {"MnuLoc", " ORDER BY M3", 1}};
    for (const Case& c : cases) {
        form.commandClick(QLatin1String(c.tool));
        EXPECT_EQ(form.sOrder, c.order) << c.tool;
        EXPECT_EQ(form.bLoaiBC, c.kind) << c.tool;
        // In the band of the clicked tool only that tool is checked.
        for (const char* band : {"MnuSapxep", "MnuHienThi"}) {
            const QList<QAction*> tools = form.findChild<QWidget*>(QLatin1String(band))->actions();
            // A tool is compared with the members of its own band alone, since a click in one band
            // must leave the checks of the other as they were.
            const bool inBand = std::any_of(tools.begin(), tools.end(),
                                            [&](QAction* a) { return a->objectName() == QLatin1String(c.tool); });
            if (!inBand) continue;
            for (QAction* a : tools)
                EXPECT_EQ(a->isChecked(), a->objectName() == QLatin1String(c.tool)) << c.tool;
        }
    }
    // None of these tools sets a filter condition.
    EXPECT_TRUE(form.sDieuKien.empty());
}

TEST_F(ReportComponentTest, TheEnvelopeOnlyReportNamesEveryMemberStationWithAnyLengthUnit) {
    {
        auto c = db::Connection::open(dbPath);
        // Supplies the member's type, length and section, which the report joins into its group
        // heading.
        c->execute("CREATE TABLE Frames (ID INTEGER, FRAME TEXT, KIEUTK TEXT, LENGTH REAL, SECTION TEXT)");
        c->execute("INSERT INTO Frames VALUES (1, 'C1', 'Cột', 3.5, 'C30x30')");
        c->execute("INSERT INTO Frames VALUES (2, 'C2', 'Cột', 3, 'C30x30')");
        // A second load at station 0 of C1, so that this station has a maximum and a minimum that
        // differ: 9.5 and 7.0626 for M3, -41.5 and -50.25 for P.
        c->execute("INSERT INTO FrameForces VALUES (1, 'C1', 'HT', 0, -50.25, 3.25, 0.5, 0.25, 2.5, 9.5)");
    }
    ModuleState& state = moduleState();
    // The unit contains an apostrophe, and the group heading and the units line must both show it
    // unchanged.
    state.ThongTinBaoCao.Donvimoidai = "m'";
    state.ThongTinBaoCao.Donvimoiluc = "Ton";
    state.ThongTinBaoCao.TenCT = " Nhà A ";
    state.ThongTinBaoCao.SoToHop = 3;
    state.ChophepinBaoCao = true;
    // InNoiLucMaxMinOnly uses the module's open connection, and both runs share it, so the work
    // tables of the first run are still there when the second begins.
    ASSERT_TRUE(MoKetNoi(state.KetNoiKetQua, dbPath));
    {
        cTaoBaoCaoZRM c;
        EXPECT_EQ(c.InNoiLucMaxMinOnly(), 0);
        // Again: the work tables are made afresh.
        EXPECT_EQ(c.InNoiLucMaxMinOnly(), 0);
    }
    ASSERT_EQ(shown.size(), 2u);
    // The second window, so the checks also prove that a repeated run gives full results.
    const Shown& s = shown[1];
    EXPECT_EQ(s.layout, QStringLiteral("RptNoiLucMaxMinOnly"));
    // Five force rows become four, because the two loads at station 0 of C1 share one row with
    // their maximum and minimum.
    EXPECT_EQ(s.panels.at(1), QStringLiteral("Tổng  dòng: 4"));
    EXPECT_EQ(s.panels.at(2), QStringLiteral("Số tổ hợp: 3"));
    EXPECT_EQ(s.panels.at(3), QStringLiteral("Số phần tử: 2"));
    EXPECT_TRUE(s.printEnabled);
    const report::PreparedReport& r = s.pages;
    // The length is written without superfluous decimals: 3.5 for the first member and 3 for the
    // second.
    EXPECT_EQ(textsOf(r, "GH1"), (std::vector<QString>{QStringLiteral("Cột : C1   (chiều dài = 3.5 m', Tiết diện : C30x30)"),
                                                       QStringLiteral("Cột : C2   (chiều dài = 3 m', Tiết diện : C30x30)")}));
    EXPECT_EQ(textsOf(r, "F1"), (std::vector<QString>{QStringLiteral("0.00"), QStringLiteral("3.00"),
                                                      QStringLiteral("0.00"), QStringLiteral("3.00")}));
    // Station 0 of C1 holds two loads: the maximum and minimum of each force.
    EXPECT_EQ(textsOf(r, "F2").at(0), QStringLiteral("9.50"));
    EXPECT_EQ(textsOf(r, "F3").at(0), QStringLiteral("7.06"));
    // For negative forces the maximum is the value nearer to zero, so -41.50 comes before -50.25.
    EXPECT_EQ(textsOf(r, "F6").at(0), QStringLiteral("-41.50"));
    EXPECT_EQ(textsOf(r, "F7").at(0), QStringLiteral("-50.25"));
    // This layout does not turn Ton into Tấn.
    EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), QStringLiteral("( Đơn vị: Ton-m')"));
    // Trimmed and put in capitals, where the other combination layout keeps the name's own case.
    EXPECT_EQ(textsOf(r, "TxtTenCT").at(0), QStringLiteral("CÔNG TRÌNH: NHÀ A"));
    EXPECT_EQ(textsOf(r, "PH14").at(0), QStringLiteral("Mô mem M3 (M3)"));
    const report::TextItem* ph1 = firstItem(r, "PH1");
    const report::TextItem* ph13 = firstItem(r, "PH13");
    const report::TextItem* ph19 = firstItem(r, "PH19");
    const report::TextItem* ph12 = firstItem(r, "PH12");
    ASSERT_TRUE(ph1 && ph13 && ph19 && ph12);
    EXPECT_NEAR(ph13->rect.right() - ph1->rect.left(), 10152, 0.01);
    // PH19 is a heading over the last two columns, from the left edge of PH12 to the right edge of
    // PH13.
    EXPECT_NEAR(ph19->rect.left(), ph12->rect.left(), 0.01);
    EXPECT_NEAR(ph19->rect.right(), ph13->rect.right(), 0.01);
    // The last row of the report is underlined solid, the others dotted.
    std::vector<report::LineStyle> styles;
    for (const report::LineItem& l : r.pages[0].lines)
        if (r.style(l.style).objectName == QStringLiteral("sLine")) styles.push_back(l.lineStyle);
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles.back(), report::LineStyle::Solid);
    for (const auto& m : boxes.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_F(ReportComponentTest, TheEnvelopeOnlyReportWithoutForcesIsReportedThroughTheTrap) {
    {
        auto c = db::Connection::open(dbPath);
        c->execute("DROP TABLE FrameForces");
    }
    ASSERT_TRUE(MoKetNoi(moduleState().KetNoiKetQua, dbPath));
    cTaoBaoCaoZRM c;
    // The failure is answered with a number other than zero, and no window opens.
    EXPECT_NE(c.InNoiLucMaxMinOnly(), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(boxes.contains("cTaoBaoCaoZRM.InNoiLucMaxMinOnly"));
    // The message also names the missing table, so the reader can tell what the database lacks.
    EXPECT_TRUE(boxes.contains("FrameForces"));
}

// Every layout over an empty source: its title and start caption, the units text with or without the
// "Tấn" rule, its column headings chained from their first left by the stored widths.
TEST_F(ReportComponentTest, EverySixteenLayoutsStartLayout) {
    struct Case {
        const char* name;
        const char* title;
        const char* caption;
        bool ton;
        double firstLeft; // from the left margin
        double total;
        const char* last; // the last heading of the chain
    };
    const Case cases[] = {
        {"RptNoiLucMaxMin", "BÁO CÁO TỔ HỢP NỘI LỰC", "", true, 0, 9260, "PH10"},
        {"RptNoiLuc", "BẢNG TỔ HỢP NỘI LỰC", "", false, 0, 10425, "PH9"},
        {"RptNoiLucMaxMinNew", "BẢNG TỔ HỢP NỘI LỰC", "", true, 0, 10200, "PH10"},
        {"RptNoiLucMaxMinOnly", "BẢNG TỔ HỢP NỘI LỰC", "", false, 0, 10152, "PH13"},
        {"RptNoiLucThanh", "BÁO CÁO NỘI LỰC THANH", "Báo cáo nội lực thanh", true, 0, 9528, "PH8"},
        {"RptNoiLucDaiHan", "BÁO CÁO NỘI LỰC DÀI HẠN", "Báo cáo nội lực dài hạn", true, 0, 9528, "PH8"},
        {"RptPhanLucNut", "BÁO CÁO PHẢN LỰC NÚT", "báo cáo phản lực nút", true, 0, 9528, "PH8"},
        {"RptThepDam", "BÁO CÁO THIẾT KẾ DẦM", "", true, 0, 9260, "PH10"},
        {"RptThepDamChitiet", "BÁO CÁO CHI TIẾT THIẾT KẾ DẦM", "Báo cáo thiết kế thép dầm chi tiết", true, 0, 9928,
         "PH10"},
        {"RptThepCotP", "DIỆN TÍCH THÉP CỘT", "Báo cáo thiết kế cột phẳng", false, 0, 10170, "PH7"},
        {"RptThepCotPhuong2", "BÁO CÁO THIẾT KẾ CỘT PHƯƠNG 2", "Báo cáo thiết kế cột phương 2", true, 1, 9074, "PH10"},
        {"RptThepCotPhuong3", "BÁO CÁO THIẾT KẾ CỘT PHƯƠNG 3", "Báo cáo thiết kế cột phương 3", true, 1, 9074, "PH10"},
        {"RptThepCotTron", "BÁO CÁO THIẾT KẾ CỘT TRÒN", "Báo cáo thiết kế cột tròn", true, 200, 8522, "PH12"},
        {"RptThepCotLechTamXien", "BÁO CÁO THIẾT KẾ CỘT LỆCH TÂM XIÊN", "", true, 200, 8522, "PH12"},
        {"RptThepCottonghop", "BÁO CÁO THIẾT KẾ CỘT", "", true, 1, 9370, "PH14"},
        {"RptThepCotTonghopchitiet", "BÁO CÁO CHI TIẾT THIẾT KẾ CỘT", "Báo cáo thiết kế thép cột tổng hợp chi tiết",
         true, 1, 9482, "PH14"},
    };
    // A layout added without a case here makes the counts differ and fails the test.
    ASSERT_EQ(designers().size(), std::size(cases));
    ModuleState& state = moduleState();
    state.ThongTinBaoCao.Donvimoiluc = "Ton";
    state.ThongTinBaoCao.Donvimoidai = "m";
    state.ThongTinBaoCao.TenCT = "  Nhà [A]  ";
    state.ThongTinBaoCao.TieuchuanTKcot = "TCVN 5574-91";
    // With no logo from the host, each layout has to keep the one stored in it.
    state.ThongTinBaoCao.LinkLogo.clear();
    auto c = db::Connection::open(dbPath);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const DesignerInfo* info = designerInfo(QLatin1String(k.name));
        ASSERT_NE(info, nullptr);
        Designer d(*info);
        // The stored logo is kept when the host gives none.
        const report::ReportObject* logo = d.report().findObject(QStringLiteral("ImgLogo"));
        // Copied before the run, because the pointer refers to the live object and would show any
        // change made by it.
        const QString storedLogo = logo ? logo->pictureFile : QString();
        db::DataSet empty;
        // The condition is false, so the source has columns but no rows. The report still prints
        // its headings, and these are what this test measures.
        empty.open(*c, "Select 1 As Frame, 1 As Station, 0 As Sbline Where 0");
        // The source has to be bound before the run, which prepares the pages read below.
        d.bind(&empty);
        d.run();
        const report::PreparedReport& r = d.report().prepared();
        ASSERT_GE(r.pageCount(), 1);
        EXPECT_EQ(textsOf(r, "Text1").at(0), QString::fromUtf8(k.title));
        EXPECT_EQ(d.startCaption(), QString::fromUtf8(k.caption));
        EXPECT_EQ(textsOf(r, "TxtDonVi").at(0), k.ton ? QStringLiteral("( Đơn vị: Tấn-m)") : QStringLiteral("( Đơn vị: Ton-m)"));
        const std::vector<QString> project = textsOf(r, "TxtTenCT");
        // Layouts differ in whether they print a project name and in its case, so the text is
        // compared in capitals. The square brackets check that the name is not read as a field
        // expression.
        if (info->projectName) {
            EXPECT_EQ(project.at(0).toUpper(), QStringLiteral("CÔNG TRÌNH: NHÀ [A]"));
        } else {
            EXPECT_TRUE(project.empty());
        }
        if (logo) {
            EXPECT_EQ(logo->pictureFile, storedLogo);
        }
        if (!k.last) continue;
        const report::Page& page = d.report().tmpl().pages.front();
        // The margin is stored in millimetres and the page items are in twips: 25.4 millimetres
        // are one inch, or 1440 twips.
        const double margin = page.leftMargin * 1440 / 25.4;
        const report::TextItem* ph1 = firstItem(r, "PH1");
        const report::TextItem* last = firstItem(r, QLatin1String(k.last));
        ASSERT_TRUE(ph1 && last);
        // The start offset is 0, 1 or 200 twips, depending on the layout; the tolerance absorbs
        // the conversion from millimetres.
        EXPECT_NEAR(ph1->rect.left() - margin, k.firstLeft, 0.05);
        EXPECT_NEAR(last->rect.right() - ph1->rect.left(), k.total, 0.05);
    }
}

// The separator rules of the layouts no method shows, over sources of their columns: one row underlined
// solid by the row-counter rule and dotted by the always-dotted one; the Sbline rule dotted where the column
// is false and solid where it is set or null.
TEST_F(ReportComponentTest, SeparatorRulesOfTheLayoutsNoMethodShows) {
    struct Case {
        const char* layout;
        const char* source;
        std::vector<report::LineStyle> styles;
    };
    using LS = report::LineStyle;
    // One row without an Sbline column, since the two layouts that read it take their separator
    // from other rules. A single row is also the last one, which is where the row-counter rule
    // draws solid.
    const char* oneColumnRow = "Select 'C1' As Frame, 0.0 As Station, 9.42 As Fa3, 1.2 As Muy3, 6.28 As Fa2, 0.8 As Muy2, "
                               "12.5 As M3, -210.5 As P3, 4.25 As M2, -205 As P2, 3.5 As V, 200 As Kctd, '' As Ghichu";
    // Three rows with Sbline 0, 1 and null, which gives dotted, solid and solid. The extra Q3
    // column repeats V3 so that one source serves both layouts.
    const std::string combos = "Select 'C1' As Frame, 0.0 As Station, 'TH1' As Load, 1.0 As P, 2.0 As V2, 3.0 As V3, "
                               "3.0 As Q3, 0.5 As T, 1.5 As M2, 7.0 As M3, 'Max' As KieuGT, 0 As Sbline Union All "
                               "Select 'C1', 1.5, 'TH2', 1.0, 2.0, 3.0, 3.0, 0.5, 1.5, 7.0, 'Min', 1 Union All "
                               "Select 'C1', 3.0, 'TH3', 1.0, 2.0, 3.0, 3.0, 0.5, 1.5, 7.0, 'Max', Null";
    const Case cases[] = {
        {"RptThepCottonghop", oneColumnRow, {LS::Solid}},
        {"RptThepCotTonghopchitiet", oneColumnRow, {LS::Dot}},
        {"RptNoiLuc", combos.c_str(), {LS::Dot, LS::Solid, LS::Solid}},
        {"RptNoiLucMaxMinNew", combos.c_str(), {LS::Dot, LS::Solid, LS::Solid}},
    };
    auto c = db::Connection::open(dbPath);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout);
        Designer d(*designerInfo(QLatin1String(k.layout)));
        db::DataSet rows;
        rows.open(*c, k.source);
        d.bind(&rows);
        d.run();
        const report::PreparedReport& r = d.report().prepared();
        std::vector<LS> styles;
        for (const report::LineItem& l : r.pages.at(0).lines)
            if (r.style(l.style).objectName == QStringLiteral("sLine")) styles.push_back(l.lineStyle);
        EXPECT_EQ(styles, k.styles);
        // All rows belong to the one member C1, so a layout that counts members reports 1 and one
        // that does not stays at 0.
        EXPECT_EQ(d.memberCount(), d.info().memberCount ? 1 : 0);
    }
}

// No text of the layouts keeps a form that the lost letter ư leaves behind.
TEST(FramerepTexts, NoTextMissesTheLetterU) {
    // Each entry is a common word without its ư, such as đợc for được or trờng for trường.
    const char* broken[] = {"đợc", "Phơng", "trờng", "dới", "Lợng", "chơng", "trớc", "tơng", "tợng"};
    QDir folder((QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports/framerep")));
    QStringList files;
    for (const QString& f : folder.entryList({QStringLiteral("*.kpr")})) files << folder.filePath(f);
    // The texts set in code are searched as well as those stored in the layouts.
    for (const char* src : {"ui/Designers.cpp", "ui/ClsIn.cpp", "ui/cTaoBaoCaoZRM.cpp", "ui/Frmkqthnoiluc.cpp"})
        files << (QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/com/framerep/")) + QLatin1String(src);
    // Four of the files are the sources named above, so this fails when the folder yields no
    // layout at all, where the search would otherwise pass with nothing to look at.
    ASSERT_GE(files.size(), 5);
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (const char* b : broken) EXPECT_FALSE(text.contains(QString::fromUtf8(b))) << path.toStdString() << b;
    }
}

} // namespace
} // namespace framerep
