// The report component over the result database of a real design run: the sample building of
// data/examples, two of its columns given a round section, designed once by direction and once with the
// biaxial option; the component shows every report of the run, the detailed reports over the selection
// refilled by the program's report entry, and the combination viewer.

#include "KpBuildPaths.h"
#include "analysis/TzkAnalysis.h"
#include "app/project/io/ProjectReader.h"
#include "app/reports/ReportEntry.h"
#include "archive/Norvikcsdl.h"
#include "com/framerep/Framerep.h"
#include "com/framerep/ui/ClsIn.h"
#include "com/framerep/ui/Designers.h"
#include "com/framerep/ui/Frmkqthnoiluc.h"
#include "com/framerep/ui/cTaoBaoCaoZRM.h"
#include "platform/report/preview/PreviewWindow.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>

namespace framerep {
namespace {

namespace fs = std::filesystem;

// Owns its temporary folder and deletes it when destroyed, so a copy would remove the folder from
// under the original. db is a path inside dir, and ok turns true only after the whole run has
// succeeded.
struct DesignedSample {
    fs::path dir;
    std::string db;
    kp::ProjectTables tables;
    bool ok = false;
    ~DesignedSample() {
        // The error code keeps remove_all from throwing out of the destructor; an empty dir means
        // no folder was made.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// The sample building designed with the biaxial option `biaxial` (0 or 1); made once per option.
const DesignedSample& designed(int biaxial) {
    // Lives until the process ends, so the tests share one design run per option. Map elements do
    // not move, which keeps the returned references valid.
    static std::map<int, DesignedSample> samples;
    DesignedSample& a = samples[biaxial];
    // A set dir marks an attempt, even one that failed later: it is not repeated, and ok stays
    // false for every later caller.
    if (!a.dir.empty()) return a;
    // mkdtemp overwrites the six X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "kp-framerep-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return a;
    a.dir = pattern;
    const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
    std::string work;
    if (!norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), a.dir.string(), work)) return a;
    a.db = (a.dir / work).string();
    {
        // The design types come from the sections, as the design command gives them; the first two columns
        // get a round section of the same material and size.
        auto c = db::Connection::open(a.db);
        // The new row copies C30x30 except for its name and the section type 1. The connection is
        // closed at the end of this block, before the reader opens the same database.
        c->execute("INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, "
                   "Chieurong, Chieucao) SELECT 'CT30', GiangMong, 1, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao "
                   "FROM BangTietDienZRM WHERE TenTietDien = 'C30x30'");
        // Ordering by ID before the limit makes the choice repeatable: the two lowest IDs change.
        c->execute("UPDATE Frames SET SECTION = 'CT30' WHERE ID IN (SELECT ID FROM Frames WHERE SECTION = 'C30x30' "
                   "ORDER BY ID LIMIT 2)");
        // CT30 carries the design type of C30x30, so changing the section shape does not change
        // how those two columns are designed.
        c->execute("UPDATE Frames SET TENTK = (SELECT KieuThietKe FROM BangTietDienZRM "
                   "WHERE BangTietDienZRM.TenTietDien = Frames.SECTION)");
    }
    kp::ReaderSettings rs;
    rs.TepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    ui::RecordingNotifier n;
    // Messages of the reader and the design run go to this local recorder, not to the one whose
    // messages make a test fail.
    ui::ScopedNotifier scoped(n);
    if (!kp::DocCongTrinh(a.tables, a.db, false, rs)) return a;
    // Points the project at a path in the temporary folder instead of at the example itself.
    a.tables.CongTrinh.TepVesk = (a.dir / "NhaMau.tzk").string();
    // Stands in for the progress window: the work runs at once inside showModal, with no window
    // waiting for a user, and is finished when the call returns.
    struct Window final : kp::design::DesignRunWindow {
        void showModal(const std::string&, kp::design::RunLogLines&, const std::function<void()>& go) override { go(); }
    } window;
    kp::TCongtrinh caller;
    // Both signs of success are required, the return value 1 and the flag set in the caller's
    // project.
    a.ok = ::TinhToHopNoiLucVaThietKeThanh("K", "K", a.tables.CongTrinh.TepVesk, a.db, std::uint8_t(biaxial), 0, 0,
                                             &window, &caller) == 1 &&
           caller.Flag.FlgDaChayTK;
    return a;
}

// The query must name its result N and give one row, as a bare Count does. Each call uses its own
// connection, so it does not depend on the one the component holds.
int rows(const std::string& dbPath, const std::string& sql) {
    auto c = db::Connection::open(dbPath);
    db::DataSet rs;
    rs.open(*c, sql);
    return int(rs.integer("N"));
}

// Copies of what a window showed, kept because the window is closed before the test looks at them.
struct Shown {
    QString objectName;
    QString caption;
    QString layout;
    QStringList panels;
    report::PreparedReport pages;
};

// Texts come out in page order, so the last one found is on the last page that prints the box. Box
// names are compared without regard to case.
std::vector<QString> textsOf(const report::PreparedReport& r, const QString& object) {
    std::vector<QString> out;
    for (const report::PreparedPage& p : r.pages)
        for (const report::TextItem& t : p.texts)
            if (r.style(t.style).objectName.compare(object, Qt::CaseInsensitive) == 0) out.push_back(t.text);
    return out;
}

// The parameter is the biaxial option: 0 designs by direction, 1 uses the biaxial design.
class DesignRunReports : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            // QApplication keeps references to argc and argv for as long as it lives, so they are
            // static.
            static int argc = 1;
            static char name[] = "framerep_design_run_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        setLayoutFolder((QString::fromUtf8(KP_BINARY_DIR) + QStringLiteral("/Reports/framerep")));
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The first test for each option pays for the design run here; later ones get the finished
        // sample. It comes before the notifier is replaced, so messages of that run do not count
        // against the test.
        const DesignedSample& d = designed(GetParam());
        ASSERT_TRUE(d.ok) << "the sample building could not be designed";
        dbPath = d.db;
        previous = ui::setNotifier(&boxes);
        brantellib::cTrap().ErrFileName(dir.filePath(QStringLiteral("trap.log")).toStdString());
        // A report call blocks in the window's own event loop. The timer keeps firing inside that
        // loop, and drive closes the window; without it the call would not return.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { drive(); });
        timer.start();
    }

    void TearDown() override {
        // The timer stops first, so that drive cannot run while the rest is put back. The notifier
        // must be restored because boxes goes away with the fixture.
        timer.stop();
        ui::setNotifier(previous);
        DongKetNoi(moduleState().KetNoiKetQua, true);
    }

    // Records the report window or viewer shown, grabs it on page 1 when asked, and closes it.
    void drive() {
        QWidget* w = QApplication::activeModalWidget();
        // The timer may fire again before the window has gone; the property makes sure a window is
        // recorded once.
        if (!w || w->property("driven").toBool()) return;
        w->setProperty("driven", true);
        Shown s;
        s.objectName = w->objectName();
        s.caption = w->windowTitle();
        report::ReportPreview* preview = nullptr;
        if (auto* v = dynamic_cast<Frmkqthnoiluc*>(w)) {
            preview = v->viewer();
            // Panels count from 1 in the viewer and from 0 in the list, so panels.at(1) is panel
            // 2.
            for (int i = 1; i <= 5; ++i) s.panels << v->panel(i);
            if (v->shownLayout()) s.layout = QString::fromUtf8(v->shownLayout()->info().name);
        } else if (auto* p = qobject_cast<report::PreviewWindow*>(w)) {
            preview = p->preview();
            s.layout = w->objectName();
        }
        if (!preview) return;
        if (preview->report()) s.pages = *preview->report();
        const char* grab = std::getenv("KP_GRAB_DIR");
        // Pictures are taken only when the variable names a folder, one for each window name in
        // the whole process, since grabbed is static.
        if (grab && !grabbed.count(s.objectName)) {
            grabbed.insert(s.objectName);
            w->grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(s.objectName + QStringLiteral("-run.png")));
        }
        // Stored before the close, which ends the modal loop and lets the test go on. The move
        // comes after the last use of the name above.
        shown.push_back(std::move(s));
        preview->triggerTool(ToolClose);
    }

    // Returns only when drive has closed the window, so the caller can read shown straight away.
    void show(const std::string& keyword, const std::string& kind = "KG") {
        cTaoBaoCaoZRM c;
        c.Hienthibaocao("KelvanePro", "2.0", "", "", "Nhà mẫu", kind, "TCVN 5574-91", keyword, dbPath, 4, "Ton", "m",
                        true);
    }

    QTemporaryDir dir;
    std::string dbPath;
    ui::RecordingNotifier boxes;
    ui::Notifier* previous = nullptr;
    QTimer timer;
    std::vector<Shown> shown;
    static inline std::set<QString> grabbed;
};

TEST_P(DesignRunReports, EveryReportOfTheRunShowsItsRows) {
    struct Case {
        const char* keyword;
        const char* layout;
        const char* table; // rows the report prints, one detail row each
        const char* field; // a detail box that prints on every row
    };
    std::vector<Case> cases = {
        {"THEPDAM", "RptThepDam", "Bangkqthepdam", "F1"},
        {"THEPCOTTRON", "RptThepCotLechTamXien", "Bangkqthepcottron", "F1"},
        {"TAITRONG", "RptNoiLucThanh", "FrameForces", "F1"},
        {"TAIDAIHAN", "RptNoiLucDaiHan", "BangTaiTrongDaiHan", "F1"},
        {"PHANLUCNUT", "RptPhanLucNut", "PhanLucNut", "F2"},
        {"TOHOP", "RptNoiLucMaxMin", "Bangkqtohop", "F2"},
    };
    // Designed by direction, the columns fill the summary and the two direction tables; with the biaxial
    // option, the biaxial table.
    if (GetParam() == 0) {
        cases.push_back({"THEPCOT", "RptThepCottonghop", "Bangkqthepcottonghop", "F1"});
        cases.push_back({"THEPCOTP2", "RptThepCotPhuong2", "Bangkqthepcotp2", "F1"});
        cases.push_back({"THEPCOTP3", "RptThepCotPhuong3", "Bangkqthepcotp3", "F1"});
    } else {
        cases.push_back({"THEPCOTLTX", "RptThepCotLechTamXien", "Bangkqthepcotlechtamxien", "F1"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        shown.clear();
        // The expected number comes from the database itself, so the check holds whatever the
        // design produces.
        const int n = rows(dbPath, std::string("Select Count(*) As N From ") + c.table);
        show(c.keyword);
        // Stops here if no window or more than one was recorded, since the lines below index
        // shown[0].
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].layout, QLatin1String(c.layout));
        const report::PreparedReport& r = shown[0].pages;
        ASSERT_GE(r.pageCount(), 1);
        EXPECT_GT(n, 0);
        // The chosen box prints once per detail row, so its texts count the rows printed over all
        // pages; n above 0 keeps an empty report from passing.
        EXPECT_EQ(int(textsOf(r, QLatin1String(c.field)).size()), n);
        // The last page number printed must equal the page count, so a report of 3 pages ends with
        // "Trang 3".
        EXPECT_EQ(textsOf(r, "pagenum").back(), QStringLiteral("Trang %1").arg(r.pageCount()));
        // The component must have closed its result connection by the time the call returns.
        EXPECT_FALSE(moduleState().KetNoiKetQua && moduleState().KetNoiKetQua->isOpen());
        if (QLatin1String(c.keyword) == QLatin1String("TOHOP")) {
            // This keyword opens the combination viewer, which also shows totals in its panels.
            // Rows are grouped by member, so there is one GH1 heading for each distinct frame.
            const int members = rows(dbPath, "Select Count(Distinct Frame) As N From Bangkqtohop");
            EXPECT_EQ(shown[0].panels.at(1), QStringLiteral("Tổng số dòng: %1").arg(n));
            EXPECT_EQ(shown[0].panels.at(3), QStringLiteral("Số phần tử: %1").arg(members));
            EXPECT_EQ(int(textsOf(r, "GH1").size()), members);
            EXPECT_FALSE(textsOf(r, "TxtTentai").at(0).isEmpty());
        }
    }
    // A message box caught during the reports means a failure, and its text is passed on to
    // explain it.
    for (const auto& m : boxes.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_P(DesignRunReports, DetailedReportsPrintTheSelectedMembers) {
    // A copy, because the selection flags are changed below and the sample is shared with other
    // tests.
    kp::ProjectTables tables = designed(GetParam()).tables;
    std::vector<kp::TGraphLine>& members = tables.model.MangThanh;
    ASSERT_FALSE(members.empty());
    std::set<int> beams, columns;
    {
        auto c = db::Connection::open(dbPath);
        db::DataSet rs;
        rs.open(*c, "Select Distinct ID From Bangkqthepdam Order By ID Limit 2");
        for (; !rs.eof(); rs.next()) beams.insert(int(rs.integer("ID")));
        rs.open(*c, "Select Distinct ID From Bangkqthepcottonghop Order By ID Limit 2");
        for (; !rs.eof(); rs.next()) columns.insert(int(rs.integer("ID")));
    }
    ASSERT_EQ(beams.size(), 2u);
    ASSERT_EQ(columns.size(), GetParam() == 0 ? 2u : 0u); // biaxial columns are not in the summary table
    // Member IDs count from 1 and the vector from 0: ID 1 is members[0].
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i].select = beams.count(int(i + 1)) || columns.count(int(i + 1));
    // Refills the two detail tables from the selection, so their rows are counted only afterwards.
    kp::reports::LayChiTietDamChon(dbPath, members);
    kp::reports::LayChiTietCotChon(dbPath, members);
    const int beamRows = rows(dbPath, "Select Count(*) As N From Xemchitietdam");
    const int columnRows = rows(dbPath, "Select Count(*) As N From Xemchitietcot");
    ASSERT_GT(beamRows, 0);
    // A groups value of 0 means that the group headings are not checked.
    struct Case {
        const char* keyword;
        const char* kind;
        const char* layout;
        const char* caption;
        int rows;
        std::size_t groups;
    };
    // The lower-case keyword and kind open a different report from the upper-case pair. It prints
    // the whole direction 3 table, not the selection.
    const int direction3 = rows(dbPath, "Select Count(*) As N From Bangkqthepcotp3");
    const Case cases[] = {
        {"DAMCHITIET", "KG", "RptThepDam", "Báo cáo thiết kế thép dầm chi tiết", beamRows, 2},
        {"COTCHITIET", "KG", "RptThepCottonghop", "Báo cáo thiết kế cột chi tiết", columnRows, 2},
        {"cotchitiet", "kg", "RptThepCotP", "Báo cáo thiết kế cột phẳng", direction3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // No columns are selected in the biaxial run, so only the beam report is checked there.
        if (GetParam() == 1 && QLatin1String(c.layout) != QLatin1String("RptThepDam")) continue;
        shown.clear();
        show(c.keyword, c.kind);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].layout, QLatin1String(c.layout));
        EXPECT_EQ(shown[0].caption, QString::fromUtf8(c.caption));
        const report::PreparedReport& r = shown[0].pages;
        EXPECT_EQ(int(textsOf(r, "F1").size()), c.rows);
        if (c.groups) {
            EXPECT_EQ(textsOf(r, "GH1").size(), c.groups);
        }
    }
    for (const auto& m : boxes.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_P(DesignRunReports, TheEnvelopeOnlyReportCoversEveryMemberStation) {
    ModuleState& state = moduleState();
    // This report is called directly and takes no arguments, so the unit and the number of
    // combinations that show() passes as arguments are set in the module state. The odd unit "m'"
    // can be recognised in the headings below.
    state.ThongTinBaoCao.Donvimoidai = "m'";
    state.ThongTinBaoCao.SoToHop = 4;
    // The call works on the connection already held in the module state, so the test opens it
    // first and closes it afterwards.
    ASSERT_TRUE(MoKetNoi(state.KetNoiKetQua, dbPath));
    {
        cTaoBaoCaoZRM c;
        EXPECT_EQ(c.InNoiLucMaxMinOnly(), 0);
    }
    DongKetNoi(state.KetNoiKetQua, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].layout, QStringLiteral("RptNoiLucMaxMinOnly"));
    // One row per member and station, however many load cases repeat them: 3 stations under 4
    // cases are 12 rows in FrameForces but count as 3 here.
    const int n = rows(dbPath, "Select Count(*) As N From (Select Distinct Frame, Station From FrameForces)");
    const int members = rows(dbPath, "Select Count(Distinct Frame) As N From FrameForces");
    EXPECT_EQ(shown[0].panels.at(1), QStringLiteral("Tổng  dòng: %1").arg(n));
    EXPECT_EQ(shown[0].panels.at(3), QStringLiteral("Số phần tử: %1").arg(members));
    const std::vector<QString> names = textsOf(shown[0].pages, "GH1");
    ASSERT_EQ(int(names.size()), members);
    EXPECT_TRUE(names[0].contains(QStringLiteral(" m', Tiết diện : "))) << names[0].toStdString();
    for (const auto& m : boxes.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

// Runs each test twice, once per option, and so needs two design runs in all.
INSTANTIATE_TEST_SUITE_P(ByDirectionAndBiaxial, DesignRunReports, ::testing::Values(0, 1));

} // namespace
} // namespace framerep
