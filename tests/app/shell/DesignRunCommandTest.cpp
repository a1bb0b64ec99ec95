// The design run from the main window on the sample building: the run options, the run window, the flags,
// the result items and the lock; the question before a second run; the save before the run.

#include "DialogTestSupport.h"
#include "ShellFixture.h"
#include "StandInDesktopQuery.h"

#include "app/input/HeThongTables.h"
#include "app/project/DesignFingerprint.h"
#include "app/project/DesignResultsCheck.h"
#include "app/reports/ReportClass.h"
#include "app/shell/TFormTienTrinh.h"
#include "platform/report/preview/PreviewWindow.h"
#include "platform/report/render/ReportOutput.h"
#include "platform/threads/ThreadCount.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <QThread>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace kp::test {
namespace {

using input::test::onModal;

// The run log of the last run window, one text per row (shown when a check fails).
std::string g_runLog;

// Presses "&Nhận" of the run window once the run has ended (it shows then); counts the windows seen.
void acceptRunWindowWhenDone(int* shown) {
    g_runLog.clear();
    onModal("TFormTienTrinh", [shown](QDialog* d) {
        ++*shown;
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, d] {
            auto* nhan = d->findChild<QPushButton*>("bt_nhan");
            if (!nhan->isHidden()) {
                poll->stop();
                poll->deleteLater();
                auto* list = d->findChild<QListWidget*>("ListBox1");
                for (int r = 0; r < list->count(); ++r) g_runLog += list->item(r)->text().toStdString() + "\n";
                nhan->click();
            }
        });
        poll->start(20);
    });
}

class DesignRunCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        notifier.clear();
    }
    // The design command with the run options confirmed; with `runWindows` the run window is expected and
    // accepted once the run has ended, and counted.
    bool runDesign(int* runWindows = nullptr) {
        onModal("TFrmLuaChonTinh", [runWindows](QDialog* d) {
            if (runWindows) acceptRunWindowWhenDone(runWindows);
            d->findChild<QPushButton*>("Bt_DongY")->click();
        });
        // A run window nobody expects is a failure; it is closed once its run has ended.
        QTimer guard;
        if (!runWindows) {
            QObject::connect(&guard, &QTimer::timeout, [] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d || d->objectName() != "TFormTienTrinh") return;
                auto* nhan = d->findChild<QPushButton*>("bt_nhan");
                if (nhan->isHidden()) return;
                ADD_FAILURE() << "the design ran";
                nhan->click();
            });
            guard.start(20);
        }
        return DesignRunCommands(window()).michaytk1Click();
    }
    // Opens the report of `item` over the round or biaxial column table `table` and checks its page 1 as
    // shown and as printed: `members` names in the combo box, the first member's (by name) first marked row
    // with its steel and forces to 2 decimals, the title, the column design code and the headings.
    void expectColumnTotalReport(const char* item, const std::string& table, const char* title, long long members);
    fs::path file;
};

TEST_F(DesignRunCommand, WithoutCombinationDataNothingRuns) {
    window().project().Beside.CoSoLieuToHop = false;
    EXPECT_FALSE(runDesign());
    EXPECT_EQ(notifier.count("Bạn chưa chọn tổ hợp thiết kế"), 1);
    EXPECT_FALSE(window().project().CongTrinh.Flag.FlgDaChayTH);
    EXPECT_FALSE(window().project().CongTrinh.Flag.FlgDaChayTK);
    EXPECT_FALSE(window().project().DaChayThietKe);
    EXPECT_EQ(itemState("miSuaLuoiNhip"), 1);
}

TEST_F(DesignRunCommand, AFullRunSetsTheFlagsAndResultItemsLocksAndAsksBeforeRunningAgain) {
    TFormMain& w = window();
    const std::string before = readBytes(file);
    int windows = 0;
    ASSERT_TRUE(runDesign(&windows));
    EXPECT_EQ(windows, 1);
    const TFlags& f = w.project().CongTrinh.Flag;
    ASSERT_TRUE(f.FlgDaChayTH) << g_runLog;
    EXPECT_TRUE(f.FlgDaChayTK);
    EXPECT_TRUE(f.KQTK_Dam);
    EXPECT_TRUE(f.KQTK_Cot);
    EXPECT_TRUE(w.project().DaChayThietKe);
    EXPECT_TRUE(w.CongTrinhThayDoi());
    // An unmodified project is not saved before the run.
    EXPECT_EQ(readBytes(file), before);

    // Result items by the run's flags, the lock image and the editing and assignment items off.
    for (const char* item : {"mikqth", "miBaoCaoNoiLucThanh", "miNoilucdaihan", "mikqtkdam", "mikqtkcottonghop",
                             "mn_KqThietKe", "mnu_baoCaoTongHopXls", "michaytk1", "mikqth1", "mithepdam"}) {
        EXPECT_EQ(itemState(item), 1) << item;
    }
    EXPECT_EQ(w.item("miKhoa")->property("imageIndex").toInt(), 88);
    EXPECT_EQ(w.item("miKhoa1")->property("imageIndex").toInt(), 88);
    // The lock is shown: both items ticked, "Đã khóa" in the status bar, and a greyed item says why.
    EXPECT_TRUE(w.item("miKhoa")->isChecked());
    EXPECT_TRUE(w.item("miKhoa1")->isChecked());
    EXPECT_EQ(w.statusText(6).toStdString(), "Đã khóa");
    EXPECT_NE(w.item("miSuaLuoiNhip")->toolTip().toStdString().find("Công trình đang khóa"), std::string::npos);
    for (const char* item : {"miSuaLuoiNhip", "miSuaLuoiTang", "miThemThanh"}) {
        EXPECT_EQ(itemState(item), 0) << item;
    }
    EXPECT_TRUE(notifier.messages().empty()) << notifier.messages().front().text;

    // Every member has its steel.
    {
        auto c = db::Connection::open(w.TepCSDLLamViec());
        EXPECT_EQ(c->scalar("SELECT COUNT(DISTINCT ID) FROM BangThep").toInt(),
                  static_cast<long long>(w.project().model.MangThanh.size()));
    }

    // A second run asks first; No keeps the results and runs nothing.
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(runDesign());
    EXPECT_EQ(notifier.count("Đã có kết quả thiết kế, bạn có muốn chạy lại không ?"), 1);
    EXPECT_TRUE(f.FlgDaChayTK);
    EXPECT_TRUE(f.KQTK_Dam);

    // Saved and opened again, the project shows its lock as it was.
    ASSERT_TRUE(w.tbGhiTepClick());
    ASSERT_TRUE(kp::ProjectLifeCycle(w).OpenExittingFileFromMRU(file.string()));
    EXPECT_TRUE(w.project().DaChayThietKe);
    EXPECT_TRUE(w.item("miKhoa")->isChecked());
    EXPECT_EQ(w.statusText(6).toStdString(), "Đã khóa");
}

// The sample switched to TCVN 5574-91, designed, switched to TCVN 5574-2012, designed, and switched back: at
// each step every concrete material carries the strength table's values of its grade or class, and both runs
// complete. The library's B35 has no grade in the TCVN 5574-91 table: it is kept, and not named, as no section
// of the sample uses it.
TEST_F(DesignRunCommand, SwitchingTheCodeGivesTheMaterialsTheTableValuesOfTheCodeAndTheRunCompletes) {
    TFormMain& w = window();
    const auto expectTableValues = [&w](const char* code) {
        std::vector<input::MacBeTong> rows;
        ASSERT_TRUE(input::docMacBeTong(w.HeThong().Files.TepHeThong, code, rows));
        int concrete = 0;
        for (const TVatLieu& v : w.project().model.DsVatLieu) {
            if (v.Kieuthietke != 0 || (v.TenVatLieu == "BTB35" && std::string(code) == "TCVN 5574-91")) continue;
            ++concrete;
            SCOPED_TRACE(v.TenVatLieu + " " + v.LoaiVatLieu);
            const auto r = std::find_if(rows.begin(), rows.end(),
                                        [&](const input::MacBeTong& m) { return m.Mac == v.LoaiVatLieu; });
            ASSERT_NE(r, rows.end());
            EXPECT_EQ(v.Rn, r->Rn);
            EXPECT_EQ(v.Rk, r->Rk);
            EXPECT_EQ(v.E, r->E);
            EXPECT_EQ(v.Anpha, r->Anpha);
        }
        EXPECT_GT(concrete, 0);
    };
    const auto designs = [&] {
        int windows = 0;
        if (w.project().CongTrinh.Flag.FlgDaChayTK)
            notifier.scriptAnswer(ui::Answer::Yes); // run again over the results of the run before
        ASSERT_TRUE(runDesign(&windows));
        ASSERT_EQ(windows, 1);
        EXPECT_TRUE(w.project().CongTrinh.Flag.FlgDaChayTK) << g_runLog;
        EXPECT_EQ(g_runLog.find("Có lỗi"), std::string::npos) << g_runLog;
    };
    ASSERT_EQ(w.project().CongTrinh.TCTK.Dam, "TCVN 356-2005");

    w.item("mnTcThietKe5574")->trigger();
    ASSERT_EQ(w.project().CongTrinh.TCTK.Dam, "TCVN 5574-91");
    ASSERT_NO_FATAL_FAILURE(expectTableValues("TCVN 5574-91"));
    const std::vector<TVatLieu> grades = w.project().model.DsVatLieu;
    ASSERT_NO_FATAL_FAILURE(designs());

    w.item("mnTcThietKe356")->trigger();
    ASSERT_EQ(w.project().CongTrinh.TCTK.Dam, "TCVN 356-2005");
    ASSERT_NO_FATAL_FAILURE(expectTableValues("TCVN 356-2005"));
    ASSERT_NO_FATAL_FAILURE(designs());

    w.item("mnTcThietKe5574")->trigger();
    ASSERT_NO_FATAL_FAILURE(expectTableValues("TCVN 5574-91"));
    ASSERT_EQ(w.project().model.DsVatLieu.size(), grades.size());
    for (std::size_t i = 0; i < grades.size(); ++i) {
        EXPECT_EQ(w.project().model.DsVatLieu[i].LoaiVatLieu, grades[i].LoaiVatLieu);
        EXPECT_EQ(w.project().model.DsVatLieu[i].Rn, grades[i].Rn);
        EXPECT_EQ(w.project().model.DsVatLieu[i].Anpha, grades[i].Anpha);
    }
    // Every switch warned once, naming nothing: the sample's materials in use all have exact equivalents.
    EXPECT_EQ(notifier.count("Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-91"), 2);
    EXPECT_EQ(notifier.count("Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-2012"), 1);
}

TEST_F(DesignRunCommand, AModifiedProjectIsSavedBeforeTheRun) {
    TFormMain& w = window();
    const std::string before = readBytes(file);
    w.setCongTrinhThayDoi(true);
    int windows = 0;
    ASSERT_TRUE(runDesign(&windows));
    EXPECT_EQ(windows, 1);
    EXPECT_NE(readBytes(file), before);
    EXPECT_TRUE(w.project().CongTrinh.Flag.FlgDaChayTK);
}

// A run that fails at its end (its workbook cannot take the project's name: a folder stands in the way) keeps
// the results, flags and files of the run before, and changes nothing to save: the modified mark stays as it
// was before the run, and so does the fingerprint of the results kept. A completed run marks the project
// modified and keeps what it read with its results.
TEST_F(DesignRunCommand, AFailedRunLeavesTheModifiedMarkAsItWas) {
    TFormMain& w = window();
    ProjectTables& p = w.project();
    int windows = 0;
    ASSERT_TRUE(runDesign(&windows));
    ASSERT_TRUE(p.CongTrinh.Flag.FlgDaChayTK) << g_runLog;
    EXPECT_TRUE(w.CongTrinhThayDoi());
    // What the run read, with the stamp its results carry in the working database.
    DesignFingerprint docDuoc = takeDesignFingerprint(p);
    const std::string dauVet = readDesignRunStamp(*db::Connection::open(w.TepCSDLLamViec(), db::OpenMode::ReadOnly));
    EXPECT_FALSE(dauVet.empty());
    setDesignRunStamp(docDuoc, dauVet);
    EXPECT_EQ(p.designFingerprint, docDuoc);
    ASSERT_TRUE(w.tbGhiTepClick());
    EXPECT_FALSE(w.CongTrinhThayDoi());
    const TFlags flags = p.CongTrinh.Flag;
    const DesignFingerprint kept = p.designFingerprint;

    const fs::path workbook = file.parent_path() / (file.stem().string() + ".xlsx");
    ASSERT_TRUE(fs::exists(workbook));
    fs::remove(workbook);
    fs::create_directory(workbook);
    notifier.scriptAnswer(ui::Answer::Yes); // "Đã có kết quả thiết kế, bạn có muốn chạy lại không ?"
    windows = 0;
    EXPECT_FALSE(runDesign(&windows));
    EXPECT_EQ(windows, 1);
    EXPECT_NE(g_runLog.find("Kết quả của lần tính trước được giữ nguyên"), std::string::npos) << g_runLog;
    EXPECT_FALSE(w.CongTrinhThayDoi());
    EXPECT_TRUE(p.CongTrinh.Flag == flags);
    EXPECT_EQ(p.designFingerprint, kept);
    EXPECT_TRUE(checkDesignResults(p, w.TepCSDLLamViec(), DesignedKind::Beams).current());
    fs::remove(workbook);
}

// The files named after the project in its folder, with their bytes.
std::map<std::string, std::string> projectFiles(const fs::path& project) {
    std::map<std::string, std::string> out;
    const std::string stem = project.stem().string();
    for (const auto& e : fs::directory_iterator(project.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind(stem, 0) == 0 && e.is_regular_file()) out[name] = readBytes(e.path());
    }
    return out;
}

// Where "Huỷ bỏ" is pressed: the `occurrence`-th time the run reaches `boundary` (the run window's hook is
// called there, on the run's thread or, inside the solve and the workbook's save, on one of theirs).
struct CancelPlace {
    const char* name;
    solver::RunBoundary boundary;
    int occurrence;
    const char* lastLine; // a line the run writes before the place
    const char* nextLine; // a line it writes after the place
    bool inside;          // the place is inside a step, which reaches it many times
};

class DesignRunCancel : public DesignRunCommand, public ::testing::WithParamInterface<CancelPlace> {};

constexpr std::size_t kBoundaryKinds = static_cast<std::size_t>(solver::RunBoundary::AfterDrawingDatabase) + 1;

// "Huỷ bỏ" pressed at a place inside a step or between two: the run stops there (the step before the
// place's next line, having reached the place's kind fewer times than a whole run does) and leaves the
// flags and the files of the run before, byte for byte.
TEST_P(DesignRunCancel, LeavesTheFlagsAndFilesOfTheRunBefore) {
    const CancelPlace place = GetParam();
    TFormMain& w = window();
    std::array<std::atomic<int>, kBoundaryKinds> reached{};
    TFormTienTrinh::setBoundaryObserver([&reached](solver::RunBoundary b) { ++reached[static_cast<std::size_t>(b)]; });
    int windows = 0;
    ASSERT_TRUE(runDesign(&windows));
    const TFlags& f = w.project().CongTrinh.Flag;
    ASSERT_TRUE(f.FlgDaChayTK) << g_runLog;
    const int whole = reached[static_cast<std::size_t>(place.boundary)];
    if (place.inside) {
        ASSERT_GT(whole, place.occurrence + kp::automaticThreads()) << place.name;
    }
    // The results are saved with the project, as before a second run.
    ASSERT_TRUE(w.tbGhiTepClick());
    w.setCongTrinhThayDoi(false);
    const std::map<std::string, std::string> before = projectFiles(file);
    ASSERT_EQ(before.count(file.stem().string() + ".xlsx"), 1u);
    const TFlags flagsBefore = f;

    for (auto& r : reached)
        r = 0;
    std::atomic<int> pressed{0};
    TFormTienTrinh::setBoundaryObserver([&reached, &pressed, place](solver::RunBoundary b) {
        if (++reached[static_cast<std::size_t>(b)] != place.occurrence || b != place.boundary)
            return;
        QMetaObject::invokeMethod(
            qApp,
            [&pressed] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                auto* huy = d ? d->findChild<QPushButton*>("Bt_Huy") : nullptr;
                if (huy && huy->isVisible() && huy->isEnabled()) {
                    huy->click();
                    ++pressed;
                }
            },
            Qt::BlockingQueuedConnection);
    });
    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes); // "Đã có kết quả thiết kế, bạn có muốn chạy lại không ?"
    windows = 0;
    EXPECT_FALSE(runDesign(&windows));
    TFormTienTrinh::setBoundaryObserver({});
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(pressed, 1);
    // Nothing failed: no message, and the log ends with the cancel, no failure line before it.
    for (const auto& m : notifier.messages())
        if (!m.question)
            ADD_FAILURE() << "message: " << m.text;
    EXPECT_EQ(g_runLog.find("Có lỗi"), std::string::npos) << g_runLog;
    EXPECT_EQ(g_runLog.find("Exception"), std::string::npos) << g_runLog;
    ASSERT_GE(g_runLog.size(), std::string("Đã hủy quá trình tính toán\n").size());
    EXPECT_EQ(g_runLog.substr(g_runLog.size() - std::string("Đã hủy quá trình tính toán\n").size()),
              "Đã hủy quá trình tính toán\n")
        << g_runLog;
    EXPECT_NE(g_runLog.find("Đã hủy quá trình tính toán"), std::string::npos) << g_runLog;
    EXPECT_EQ(g_runLog.find("Hoàn thành quá trình tính toán"), std::string::npos) << g_runLog;
    EXPECT_NE(g_runLog.find(place.lastLine), std::string::npos) << g_runLog;
    EXPECT_EQ(g_runLog.find(place.nextLine), std::string::npos) << g_runLog;
    if (place.inside) {
        // The step stops before its end. (How many more pieces its other threads take while the press waits
        // for the window depends on the machine's load, so no count beyond that is asked.)
        const int cut = reached[static_cast<std::size_t>(place.boundary)];
        EXPECT_LT(cut, whole) << place.name;
    }

    EXPECT_EQ(f.FlgDaChayTH, flagsBefore.FlgDaChayTH);
    EXPECT_EQ(f.FlgDaChayTK, flagsBefore.FlgDaChayTK);
    EXPECT_EQ(f.KQTK_Dam, flagsBefore.KQTK_Dam);
    EXPECT_EQ(f.KQTK_Cot, flagsBefore.KQTK_Cot);
    EXPECT_FALSE(w.CongTrinhThayDoi());
    const std::map<std::string, std::string> after = projectFiles(file);
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before)
        if (!after.count(name) || after.at(name) != bytes) changed.push_back(name);
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) changed.push_back(name);
    EXPECT_TRUE(changed.empty()) << changed.front();
}

INSTANTIATE_TEST_SUITE_P(
    Places, DesignRunCancel,
    ::testing::Values(CancelPlace{"BeforeTheAnalysisInput", solver::RunBoundary::AnalysisStep, 1,
                                  "Phân tích - tính toán nội lực", "Chuẩn bị số liệu phân tích", false},
                      CancelPlace{"BeforeTheMatrixSize", solver::RunBoundary::AnalysisStep, 2,
                                  "Chuẩn bị số liệu phân tích", "Xác định kích thước ma trận", false},
                      CancelPlace{"BeforeTheLoadVector", solver::RunBoundary::AnalysisStep, 3, "Số cột của ma trận",
                                  "Khởi tạo vecto tải", false},
                      CancelPlace{"InsideTheLoadVector", solver::RunBoundary::LoadVector, 1, "Khởi tạo vecto tải",
                                  "Lưu trữ vecto tải", false},
                      CancelPlace{"BeforeTheLoadMatrix", solver::RunBoundary::AnalysisStep, 4, "Khởi tạo vecto tải",
                                  "Lưu trữ vecto tải", false},
                      CancelPlace{"BeforeTheStiffness", solver::RunBoundary::AnalysisStep, 5, "Lưu trữ vecto tải",
                                  "Tối ưu ma trận cứng", false},
                      CancelPlace{"BeforeTheSupports", solver::RunBoundary::AnalysisStep, 6, "Tối ưu ma trận cứng",
                                  "Xử lý số liệu điều kiện biên", false},
                      CancelPlace{"BeforeTheSolve", solver::RunBoundary::AnalysisStep, 7,
                                  "Xử lý số liệu điều kiện biên", "Giải hệ phương trình đại số", false},
                      CancelPlace{"BeforeTheDisplacements", solver::RunBoundary::AnalysisStep, 8,
                                  "Giải hệ phương trình đại số", "Lưu trữ chuyển vị nút", false},
                      CancelPlace{"BeforeTheMemberForces", solver::RunBoundary::AnalysisStep, 9,
                                  "Lưu trữ chuyển vị nút", "Lưu trữ nội lực thanh", false},
                      CancelPlace{"BeforeTheForceReport", solver::RunBoundary::AnalysisStep, 10,
                                  "Lưu trữ nội lực thanh", "Xuất báo cáo nội lực thanh", false},
                      CancelPlace{"AfterTheAnalysis", solver::RunBoundary::AfterAnalysis, 1,
                                  "Xuất báo cáo nội lực thanh", "Tổ hợp nội lực và thiết kế cấu kiện", false},
                      CancelPlace{"InsideTheFactorization", solver::RunBoundary::Factorization, 1,
                                  "Giải hệ phương trình đại số", "Lưu trữ chuyển vị nút", true},
                      CancelPlace{"InsideTheCombination", solver::RunBoundary::Element, 5, "Chuẩn bị số liệu tải trọng",
                                  "Hoàn thành tổ hợp nội lực", true},
                      CancelPlace{"BetweenTheReportTables", solver::RunBoundary::ReportTables, 2,
                                  "Cập nhật báo cáo nội lực dài hạn", "Cập nhật báo cáo tổ hợp nội lực", false},
                      CancelPlace{"BeforeTheReportsCommit", solver::RunBoundary::ReportTables, 3,
                                  "Cập nhật báo cáo tổ hợp nội lực", "Hoàn thành kết xuất báo cáo tính toán", false},
                      CancelPlace{"BeforeTheWorkbook", solver::RunBoundary::BeforeWorkbook, 1,
                                  "Hoàn thành kết xuất báo cáo tính toán", "Kết xuất kết quả sang excel", false},
                      CancelPlace{"BeforeTheWorkbooksFirstSheet", solver::RunBoundary::WorkbookSheet, 1,
                                  "Kết xuất kết quả sang excel", "Hoàn thành xuất kết quả sang excel", false},
                      CancelPlace{"InsideTheWorkbooksSave", solver::RunBoundary::WorkbookSave, 2,
                                  "Xuất kết quả thiết kế cột sang excel", "Hoàn thành xuất kết quả sang excel", true},
                      CancelPlace{"AfterTheWorkbook", solver::RunBoundary::AfterWorkbook, 1,
                                  "Hoàn thành xuất kết quả sang excel", "Xuất kết quả bản vẽ sang Drevon", false},
                      CancelPlace{"BeforeTheDrawingDatabase", solver::RunBoundary::BeforeDrawingDatabase, 1,
                                  "Hoàn thành xuất kết quả sang excel", "Xuất kết quả bản vẽ sang Drevon", false},
                      CancelPlace{"AfterTheDrawingDatabase", solver::RunBoundary::AfterDrawingDatabase, 1,
                                  "Hoàn thành xuất kết quả bản vẽ sang Drevon", "Kết quả thiết kế cấu kiện", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// The result items after a run: the results workbook handed to the desktop at the sheet an item names, and
// the report items

} // namespace

// Takes the files the program asks the desktop to open; the desktop names the applications of `query`.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    DesktopRecorder() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~DesktopRecorder() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<std::string> opened;
    StandInDesktopQuery query;
public slots:
    void open(const QUrl& url) { opened.push_back(url.toLocalFile().toStdString()); }
};

namespace {

// The title of the active sheet and the titles of the selected sheets of a workbook, as a spreadsheet
// library reads them.
std::string activeAndSelected(const fs::path& workbook) {
    QProcess p;
    p.start("/usr/bin/python3",
            {"-W", "ignore", "-c",
             "import sys, openpyxl\n"
             "wb = openpyxl.load_workbook(sys.argv[1])\n"
             "print(wb.active.title + '|' + ','.join(s.title for s in wb.worksheets if s.sheet_view.tabSelected))",
             QString::fromStdString(workbook.string())});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString() +
           QString::fromUtf8(p.readAllStandardError()).toStdString();
}

class ResultCommands : public DesignRunCommand {
protected:
    void SetUp() override {
        DesignRunCommand::SetUp();
        int windows = 0;
        ASSERT_TRUE(runDesign(&windows));
        ASSERT_TRUE(window().project().CongTrinh.Flag.FlgDaChayTK) << g_runLog;
        workbook = fs::path(file).replace_extension(".xlsx");
        ASSERT_TRUE(fs::exists(workbook)) << g_runLog;
        notifier.clear();
    }
    void trigger(const char* item) { window().item(item)->trigger(); }
    fs::path workbook;
    DesktopRecorder desktop;
};

// Runs `program`; its standard output, and its exit code in `code` (-1 when it did not finish in time).
std::string runProgram(const QString& program, const QStringList& args, int* code, int timeoutMs = 180000) {
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(timeoutMs);
    *code = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString() +
           (*code == 0 ? std::string() : QString::fromUtf8(p.readAllStandardError()).toStdString());
}

// Saves a picture of a report preview as <KP_GRAB_DIR>/<name>.png when that variable is set (to look at it).
void grabPreview(QWidget* w, const QString& name) {
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        w->showNormal();
        w->resize(1400, 900);
        QApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
}

// Page 1 of a previewed report as the printed file gives it back: the page written to the PDF file `pdf`
// and read by pdftotext (composed Unicode, as the report wrote it).
QString printedFirstPage(const report::PreparedReport& r, const fs::path& pdf) {
    QString error;
    EXPECT_TRUE(report::savePdf(r, QString::fromStdString(pdf.string()), {1}, &error)) << error.toStdString();
    int code = 0;
    const std::string text =
        runProgram("/usr/bin/pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}, &code, 60000);
    EXPECT_EQ(code, 0) << text;
    return QString::fromStdString(text).normalized(QString::NormalizationForm_C);
}

// Each of `expected` is in the display list `shown` and in the printed text `printed`.
void expectShownAndPrinted(const QStringList& shown, const QString& printed, const QStringList& expected,
                           const std::string& what) {
    for (const QString& e : expected) {
        EXPECT_TRUE(shown.contains(e)) << what << " shows " << e.toStdString();
        EXPECT_TRUE(printed.contains(e)) << what << " prints " << e.toStdString() << "\n" << printed.toStdString();
    }
}

TEST_F(ResultCommands, TheSampleWorkbookCarriesItsProjectAndPrintsOnA4OnePageWide) {
    // The cover and the page set-ups as a spreadsheet library reads them.
    const TCongtrinh& ct = window().project().CongTrinh;
    int code = 0;
    const std::string read = runProgram(
        "/usr/bin/python3",
        {"-W", "ignore", "-c",
         "import sys, openpyxl\n"
         "wb = openpyxl.load_workbook(sys.argv[1])\n"
         "c = wb['Bìa']\n"
         "print('|'.join(str(c[a].value) for a in ('D17', 'D18', 'D19', 'D20', 'E50', 'F50')))\n"
         "for ws in wb.worksheets:\n"
         "    f = ws.sheet_properties.pageSetUpPr\n"
         "    h = sum((ws.row_dimensions[r].height or 15) for r in range(1, ws.max_row + 1))\n"
         "    m = ws.page_margins\n"
         "    print(ws.title, ws.page_setup.paperSize, bool(f is not None and f.fitToPage), ws.page_setup.fitToWidth,"
         " ws.page_setup.fitToHeight, sep='|')\n"
         "    print('height', h, 72 * (m.top + m.bottom + m.header + m.footer), sep='|')\n",
         QString::fromStdString(workbook.string())},
        &code, 60000);
    ASSERT_EQ(code, 0) << read;
    std::istringstream lines(read);
    std::string cover;
    std::getline(lines, cover);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string year = std::to_string(local.tm_year + 1900);
    EXPECT_EQ(cover, ct.TenCT + "|" + ct.ChuDT + "|" + ct.NguoiTinh + "|" + ct.NguoiKiem + "|" + ct.DDXD + " |" + year);
    // At most the pages a sheet's rows fill at full size, one page wide (fitted to the width it prints
    // smaller, so it needs no more): a sheet cut across its width would need twice as many.
    constexpr double kA4HeightPt = 841.89;
    int sheets = 0;
    std::size_t mostPages = 0;
    for (std::string sheet, height; std::getline(lines, sheet) && std::getline(lines, height); ++sheets) {
        const std::string title = sheet.substr(0, sheet.find('|'));
        EXPECT_EQ(sheet, title + "|9|True|1|" + (title == "Bìa" ? "1" : "0")) << "A4, one page wide";
        const double rows = std::stod(height.substr(7));
        const double margins = std::stod(height.substr(height.rfind('|') + 1));
        mostPages += title == "Bìa" ? 1 : static_cast<std::size_t>(std::ceil(rows / (kA4HeightPt - margins)));
    }
    EXPECT_EQ(sheets, 9);

    // Printed by LibreOffice: the cover alone on page 1, every sheet one page wide.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed: the printed pages are not checked";
    const fs::path out = workbook.parent_path() / "pdf";
    fs::create_directories(out);
    const std::string converted = runProgram(
        soffice, {"-env:UserInstallation=file://" + QString::fromStdString((out / "profile").string()), "--headless",
                  "--convert-to", "pdf", "--outdir", QString::fromStdString(out.string()),
                  QString::fromStdString(workbook.string())},
        &code);
    const fs::path pdf = out / workbook.filename().replace_extension(".pdf");
    ASSERT_TRUE(code == 0 && fs::exists(pdf)) << converted;
    const std::string text =
        runProgram(pdftotext, {"-layout", QString::fromStdString(pdf.string()), "-"}, &code, 60000);
    ASSERT_EQ(code, 0) << text;
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        fs::copy_file(pdf, fs::path(dir) / "NhaMau.pdf", fs::copy_options::overwrite_existing);
        fs::copy_file(workbook, fs::path(dir) / "NhaMau.xlsx", fs::copy_options::overwrite_existing);
    }
    std::vector<std::string> pages;
    std::istringstream byPage(text);
    for (std::string page; std::getline(byPage, page, '\f');) pages.push_back(page);
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
    ASSERT_FALSE(pages.empty());
    for (const std::string& expected : {std::string("THUYẾT MINH TÍNH TOÁN KẾT CẤU"), ct.TenCT, ct.ChuDT,
                                        ct.NguoiTinh, ct.DDXD + " " + year, std::string("TCVN 2737 - 95")})
        EXPECT_NE(pages[0].find(expected), std::string::npos) << expected << "\n" << pages[0];
    EXPECT_EQ(pages[0].find("KẾT QUẢ"), std::string::npos) << "the cover is one page";
    // Each sheet after the cover starts on a page of its own with its title.
    std::size_t titled = 0;
    for (const std::string& page : pages) titled += page.find("KẾT QUẢ") != std::string::npos;
    EXPECT_EQ(titled, static_cast<std::size_t>(sheets - 1));
    EXPECT_GE(pages.size(), static_cast<std::size_t>(sheets));
    EXPECT_LE(pages.size(), mostPages);
}

TEST_F(ResultCommands, TheBeamWorkbookItemOpensTheWorkbookAtTheBeamSheet) {
    ASSERT_EQ(activeAndSelected(workbook), "Bìa|Bìa");
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(fs::path(desktop.opened[0]), workbook);
    EXPECT_EQ(activeAndSelected(workbook), "Thép dầm|Thép dầm");
    EXPECT_TRUE(notifier.messages().empty());
    // The summary brings the cover back; no temporary file is left beside the workbook.
    trigger("tb_baocaoxls");
    EXPECT_EQ(activeAndSelected(workbook), "Bìa|Bìa");
    EXPECT_EQ(desktop.opened.size(), 2u);
    int files = 0;
    for (const auto& e : fs::directory_iterator(workbook.parent_path())) files += e.path().extension() == ".tmp";
    EXPECT_EQ(files, 0);
}

TEST_F(ResultCommands, ColumnItemsWhoseTableIsEmptySaySo) {
    // The sample's columns are rectangular and were designed without the biaxial method.
    const std::string before = readBytes(workbook);
    const struct {
        const char* item;
        const char* message;
    } empty[] = {
        {"mnu_KetQuaTKCotTronXls",
         "Chưa có kết quả thiết kế cột tròn: trang \"Thép Cột tròn\" của tệp kết quả không có số liệu"},
        {"mnu_KqTkeCotLTX", "Chưa có kết quả thiết kế cột nén lệch tâm xiên: trang \"Thép Cột lệch tâm xiên\" của "
                            "tệp kết quả không có số liệu"},
    };
    for (const auto& e : empty) {
        notifier.clear();
        trigger(e.item);
        ASSERT_EQ(notifier.messages().size(), 1u) << e.item;
        EXPECT_EQ(notifier.messages()[0].text, e.message);
    }
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_EQ(readBytes(workbook), before);
    // A column item whose table holds rows opens its sheet.
    notifier.clear();
    trigger("mnu_KqTkeCotTongHopXls");
    EXPECT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(activeAndSelected(workbook), "Thép Cột tổng hợp|Thép Cột tổng hợp");
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(ResultCommands, WithoutADesktopApplicationForTheWorkbookTheMessageNamesItsPath) {
    const std::string offer = "Không khởi tạo được Excel! hãy kiểm tra lại\r\nKhông có ứng dụng nào mở được tệp " +
                              workbook.string() + "\r\nBạn có muốn mở thư mục chứa tệp không?";
    // The desktop names no application for ".xlsx" files.
    desktop.query.apps[kXlsxType] = "";
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, offer);
    EXPECT_TRUE(desktop.opened.empty());

    // The desktop cannot be asked and its opener opens nothing (the offscreen platform's own).
    notifier.clear();
    desktop.query.apps[kXlsxType] = std::nullopt;
    QDesktopServices::unsetUrlHandler("file");
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, offer);
}

// The desktop's opener starts, and says so, even when no application opens ".xlsx" files or folders: the
// program asks the desktop first. A desktop that names none for ".xlsx" gets the message with the workbook's
// path and the offer to open its folder; the folder is opened when the desktop names a file manager, and
// named in a message when it names none. One that names an application gets the workbook.
TEST_F(ResultCommands, AnOpenerWithoutAnApplicationForXlsxGivesThePathAndTheFolder) {
    const std::string offer = "Không khởi tạo được Excel! hãy kiểm tra lại\r\nKhông có ứng dụng nào mở được tệp " +
                              workbook.string() + "\r\nBạn có muốn mở thư mục chứa tệp không?";
    desktop.query.apps[kXlsxType] = "";
    notifier.scriptAnswer(ui::Answer::Yes);
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_EQ(notifier.messages()[0].text, offer);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(fs::path(desktop.opened[0]), workbook.parent_path());

    // No file manager either: "Có" names the folder that could not be opened, and nothing is opened.
    notifier.clear();
    desktop.query.apps[kFolderType] = "";
    notifier.scriptAnswer(ui::Answer::Yes);
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0].text, offer);
    EXPECT_FALSE(notifier.messages()[1].question);
    EXPECT_EQ(notifier.messages()[1].text, "Không mở được thư mục " + workbook.parent_path().string() +
                                               ": máy này chưa có chương trình quản lý tệp nào mở được thư mục.");
    EXPECT_EQ(desktop.opened.size(), 1u);

    notifier.clear();
    desktop.query.apps[kXlsxType] = "libreoffice-calc.desktop";
    trigger("mnu_KetQuaThietKeDam");
    EXPECT_TRUE(notifier.messages().empty());
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(fs::path(desktop.opened[1]), workbook);
}

// The program's own desktop query reads `xdg-mime query default`: an empty answer is no application, a
// named one opens the workbook. A stand-in xdg-mime first on PATH answers, whatever the host has.
TEST_F(ResultCommands, TheDesktopIsAskedThroughXdgMime) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    const auto desktopNames = [&](const char* spreadsheet) {
        QFile f(bin.filePath("xdg-mime"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("#!/bin/sh\ncase \"$3\" in\n  inode/directory) echo ;;\n  *) echo ") + spreadsheet +
                " ;;\nesac\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    reports::setDesktopApplicationQuery({}); // the program's own query; the fixture's stand-in comes back after
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    desktopNames("");
    notifier.scriptAnswer(ui::Answer::No);
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_TRUE(desktop.opened.empty());

    notifier.clear();
    desktopNames("libreoffice-calc.desktop");
    trigger("mnu_KetQuaThietKeDam");
    qputenv("PATH", path);
    EXPECT_TRUE(notifier.messages().empty());
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(fs::path(desktop.opened[0]), workbook);
}

// A workbook without the sheet an item names (a sheet deleted by hand): the user is told which sheet could
// not be chosen in which file, and the workbook is shown unchanged, on the sheet it was saved with.
TEST_F(ResultCommands, AWorkbookWithoutTheItemsSheetIsShownAsItIsAndTheUserIsTold) {
    int code = 0;
    const std::string removed = runProgram(
        "/usr/bin/python3",
        {"-W", "ignore", "-c",
         "import sys, openpyxl\n"
         "wb = openpyxl.load_workbook(sys.argv[1])\n"
         "wb.remove(wb['Thép dầm'])\n"
         "wb.active = wb.sheetnames.index('Thép Cột tổng hợp')\n"
         "wb.save(sys.argv[1])\n",
         QString::fromStdString(workbook.string())},
        &code, 60000);
    ASSERT_EQ(code, 0) << removed;
    const std::string active = activeAndSelected(workbook);
    ASSERT_EQ(active.substr(0, active.find('|')), "Thép Cột tổng hợp");
    const std::string before = readBytes(workbook);
    trigger("mnu_KetQuaThietKeDam");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text, "Không chọn được trang \"Thép dầm\" trong tệp kết quả " + workbook.string() +
                                               ": bảng tính không có trang tên này"
                                               "\r\nTệp được mở ở trang đã lưu trong tệp");
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(fs::path(desktop.opened[0]), workbook);
    EXPECT_EQ(readBytes(workbook), before);
    EXPECT_TRUE(window().DaMoCongTrinh());
    // The other items still choose their sheets.
    notifier.clear();
    trigger("mnu_KqTkeCotTongHopXls");
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(activeAndSelected(workbook), "Thép Cột tổng hợp|Thép Cột tổng hợp");
}

TEST_F(ResultCommands, AWorkbookThatCannotBeRewrittenIsOpenedAsItIs) {
    // A folder where nothing can be replaced: the workbook is shown unchanged.
    const std::string before = readBytes(workbook);
    const fs::path ro = workbook.parent_path() / "ro";
    fs::create_directories(ro);
    const fs::path inRo = ro / workbook.filename();
    fs::copy_file(workbook, inRo);
    window().project().CongTrinh.TepVesk = (ro / file.filename()).string();
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    const bool enforced = ::access(ro.c_str(), W_OK) != 0; // permissions do not bind the super-user
    trigger("mnu_KetQuaThietKeDam");
    fs::permissions(ro, fs::perms::owner_all);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(fs::path(desktop.opened[0]), inRo);
    if (enforced) {
        EXPECT_EQ(readBytes(inRo), before);
    }
}

TEST_F(ResultCommands, OpeningTheResultsMenuFollowsTheResultFlagsNotTheFile) {
    QMenu* ketQua = window().item("tbKetqua")->menu();
    ASSERT_NE(ketQua, nullptr);
    emit ketQua->aboutToShow();
    EXPECT_EQ(itemState("mn_KqThietKe"), 1);
    EXPECT_EQ(itemState("mnu_baoCaoTongHopXls"), 1);
    // The workbook gone: the items stay, and say where the file should be.
    fs::remove(workbook);
    emit ketQua->aboutToShow();
    EXPECT_EQ(itemState("mn_KqThietKe"), 1);
    EXPECT_EQ(itemState("mnu_baoCaoTongHopXls"), 1);
    EXPECT_EQ(itemState("mikqth"), 1);
    trigger("mnu_baoCaoTongHopXls");
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].text,
              "Không tìm thấy tệp kết quả " + workbook.string() + "\r\nVui lòng chạy lại công trình");
    // A project whose results were not kept (the flags of a reopened project without saved results) offers
    // no workbook, although the file is there.
    std::ofstream(workbook) << "sổ của một lần chạy không được ghi";
    window().project().CongTrinh.Flag.FlgDaChayTK = false;
    emit ketQua->aboutToShow();
    EXPECT_EQ(itemState("mn_KqThietKe"), 0);
    EXPECT_EQ(itemState("mnu_baoCaoTongHopXls"), 0);
}

TEST_F(ResultCommands, TheHiddenReportFilterFiltersTheBeamResultsOfTheRun) {
    bool shown = false;
    onModal("FormLocbaocao", [&shown](QDialog* d) {
        shown = true;
        d->findChild<QCheckBox*>("ChkkqCotdon")->setChecked(false);
        d->findChild<QPushButton*>("Bt_DongY")->click();
        d->reject();
    });
    EXPECT_FALSE(window().item("miLocbaocao")->isVisible());
    trigger("miLocbaocao");
    EXPECT_TRUE(shown);
    auto c = db::Connection::open(window().TepCSDLLamViec());
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Banglockqdam").toInt(),
              c->scalar("SELECT COUNT(*) FROM Bangkqthepdam WHERE Ghichu = 'CỐT KÉP'").toInt());
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Banglockqdam WHERE Ghichu <> 'CỐT KÉP'").toInt(), 0);
}

TEST_F(ResultCommands, ReportItemsCheckTheirResultTable) {
    const auto noResult = [](const char* word) {
        return std::string("Chưa có kết quả báo cáo ") + word + "\r\nVui lòng chạy lại công trình";
    };
    struct Case {
        const char* item;
        std::string message;
    };
    const Case cases[] = {
        {"miThietkecottron", noResult("thép cột tròn")},
        {"miThepcotlechtamxien", noResult("thép cột lệch tâm xiên")},
        // The detail reports take the selected members: none selected, the user is asked to select some.
        {"mithepdam", "Chưa chọn dầm nào\r\nVui lòng chọn các dầm cần xem chi tiết"},
        {"miXemchitietphantucot", "Chưa chọn cột nào\r\nVui lòng chọn các cột cần xem chi tiết"},
    };
    for (auto& m : window().project().model.MangThanh) m.select = false;
    for (const Case& c : cases) {
        notifier.clear();
        trigger(c.item);
        ASSERT_EQ(notifier.messages().size(), 1u) << c.item;
        EXPECT_EQ(notifier.messages()[0].text, c.message) << c.item;
    }
}

// A run with the biaxial option fills the biaxial column results, and their report prints them: every
// member in the combo box, the first member's first row with the forces rounded to 2 decimals.
TEST_F(DesignRunCommand, TheBiaxialRunPrintsTheBiaxialColumnReport) {
    int windows = 0;
    onModal("TFrmLuaChonTinh", [&windows](QDialog* d) {
        acceptRunWindowWhenDone(&windows);
        d->findChild<QRadioButton*>("rd_NenLechTamXien")->click();
        d->findChild<QPushButton*>("Bt_DongY")->click();
    });
    ASSERT_TRUE(DesignRunCommands(window()).michaytk1Click());
    ASSERT_TRUE(window().project().CongTrinh.Flag.FlgDaChayTK) << g_runLog;
    notifier.clear();
    auto c = db::Connection::open(window().TepCSDLLamViec());
    const long long members =
        c->scalar("SELECT COUNT(DISTINCT D.Tenpt) FROM Bangkqthepcotlechtamxien AS M INNER JOIN Frames AS D"
                  " ON M.ID = D.ID").toInt();
    ASSERT_GT(members, 0);
    expectColumnTotalReport("miThepcotlechtamxien", "Bangkqthepcotlechtamxien",
                            "BẢNG KẾT QUẢ THIẾT KẾ THÉP CỘT LỆCH TÂM XIÊN", members);
}

void DesignRunCommand::expectColumnTotalReport(const char* item, const std::string& table, const char* title,
                                               long long members) {
    notifier.clear();
    auto c = db::Connection::open(window().TepCSDLLamViec());
    const std::string firstId = c->scalar("SELECT M.ID FROM " + table + " AS M INNER JOIN Frames AS D ON M.ID = D.ID"
                                          " WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE LIMIT 1")
                                    .toString();
    ASSERT_FALSE(firstId.empty()) << table;
    const std::string row =
        " FROM " + table + " WHERE ID = " + firstId + " AND XuatBC <> 0 ORDER BY rowid LIMIT 1";
    QStringList expected{QString::fromStdString(c->scalar("SELECT Frame" + row).toString()), QString::fromUtf8(title),
                         "Tiêu chuẩn thiết kế: " + reports::TieuChuanText(window().project().CongTrinh.TCTK.Cot)};
    for (const char* col : {"Fa", "Muy", "M3", "Q2", "M2", "Q3", "N"}) {
        const double v = c->scalar(std::string("SELECT ") + col + row).toDouble();
        expected << QString::number(std::nearbyint(v * 100) / 100, 'f', 2);
    }
    int shown = 0;
    onModal("PreviewWindow", [&](QDialog* d) {
        ++shown;
        auto* w = static_cast<report::PreviewWindow*>(d);
        EXPECT_EQ(w->findChild<QComboBox*>("cbXemChiTiet")->count(), members) << item;
        const report::PreparedReport* r = w->preview()->report();
        ASSERT_TRUE(r && r->pageCount() > 0) << item;
        QStringList first;
        for (const report::TextItem& t : r->pages[0].texts) first << t.text;
        const QString printed = printedFirstPage(*r, file.parent_path() / (std::string(item) + ".pdf"));
        expectShownAndPrinted(first, printed, expected, item);
        for (const char* heading : {"Mặt cắt", "Tổng Fa", "Mô men / Lực cắt", "Lực dọc", "Ghi chú"})
            EXPECT_TRUE(printed.contains(QString::fromUtf8(heading))) << item << " " << heading;
        grabPreview(w, QStringLiteral("report_") + item);
        d->reject();
    });
    window().item(item)->trigger();
    EXPECT_EQ(shown, 1) << item;
    EXPECT_TRUE(notifier.messages().empty()) << item;
}

// Every other column of the sample given a round section of the depth of its rectangle: the run by
// direction designs them as round columns, and "Thiết kế cột tròn" prints them, displayed and on paper:
// every round column in the combo box, the first one's first row rounded to 2 decimals, the title and the
// column design code.
TEST_F(DesignRunCommand, RoundColumnsArePrintedInTheRoundColumnReport) {
    Model& m = window().project().model;
    std::set<long long> rounded; // the members' IDs in the result tables: their positions from 1
    int columns = 0;
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
        TGraphLine& member = m.MangThanh[i];
        if (member.Parallel != 3 || columns++ % 2 == 1) continue;
        const int at = m.LayIDTietDien(member.TD);
        ASSERT_GE(at, 0) << member.TD;
        TTietDien round = m.DsTietDien[static_cast<std::size_t>(at)];
        ASSERT_EQ(round.LoaiTietDien, 0) << round.TenTietDien;
        round.TenTietDien = round.TenTietDienCu = "TRON" + round.TenTietDien;
        round.LoaiTietDien = 1;
        if (m.LayIDTietDien(round.TenTietDien) < 0) m.DsTietDien.push_back(round);
        member.TD = round.TenTietDien;
        rounded.insert(static_cast<long long>(i + 1));
    }
    ASSERT_GT(columns, 1);
    window().setCongTrinhThayDoi(true);
    int windows = 0;
    ASSERT_TRUE(runDesign(&windows));
    ASSERT_TRUE(window().project().CongTrinh.Flag.FlgDaChayTK) << g_runLog;
    notifier.clear();

    auto c = db::Connection::open(window().TepCSDLLamViec());
    db::DataSet ids;
    ids.open(*c, "SELECT DISTINCT ID FROM Bangkqthepcottron");
    std::set<long long> designed;
    for (; !ids.eof(); ids.next()) designed.insert(ids.fieldByName("ID").toInt());
    EXPECT_EQ(designed, rounded) << "only the round columns are in the round table";
    expectColumnTotalReport("miThietkecottron", "Bangkqthepcottron", "BẢNG KẾT QUẢ THIẾT KẾ THÉP CỘT TRÒN",
                            static_cast<long long>(rounded.size()));
}

// The combination report: the load cases and combinations on page 1, then every member's rows under its
// title, the first member (by name) with its first row in ID and station order.
TEST_F(ResultCommands, CombinationReportShowsTheLoadCasesCombinationsAndMemberRows) {
    auto c = db::Connection::open(window().TepCSDLLamViec());
    const auto text = [&c](const std::string& sql) { return QString::fromStdString(c->scalar(sql).toString()); };
    const std::string join = " FROM Bangkqtohop AS M INNER JOIN Frames AS D ON M.ID = D.ID";
    const long long members = c->scalar("SELECT COUNT(DISTINCT D.Tenpt)" + join).toInt();
    ASSERT_GT(members, 0);
    const QString loadCase = text("SELECT TenTHTai FROM BangLoadCases ORDER BY ID LIMIT 1");
    const QString combination = text("SELECT tenth FROM BangSLTHop ORDER BY STT LIMIT 1");
    ASSERT_FALSE(combination.isEmpty());
    const std::string firstId = text("SELECT M.ID" + join + " ORDER BY D.Tenpt COLLATE VN_NOCASE LIMIT 1").toStdString();
    const std::string firstRow = " FROM Bangkqtohop WHERE ID = " + firstId + " ORDER BY Station LIMIT 1";
    const QString title = text("SELECT Frame" + firstRow);
    const QString load = text("SELECT Load" + firstRow);
    const double m3 = c->scalar("SELECT M3" + firstRow).toDouble();
    const QString m3Text = QString::number(std::nearbyint(m3 * 100) / 100, 'f', 2);
    int shown = 0;
    onModal("PreviewWindow", [&](QDialog* d) {
        ++shown;
        auto* w = static_cast<report::PreviewWindow*>(d);
        EXPECT_EQ(w->findChild<QComboBox*>("cbXemChiTiet")->count(), members);
        const report::PreparedReport* r = w->preview()->report();
        ASSERT_TRUE(r && r->pageCount() > 1);
        QStringList page1;
        for (const report::TextItem& t : r->pages[0].texts) page1 << t.text;
        expectShownAndPrinted(page1, printedFirstPage(*r, file.parent_path() / "tohop.pdf"),
                              {loadCase, combination, QStringLiteral("BẢNG KẾT QUẢ TỔ HỢP NỘI LỰC")}, "mikqth");
        EXPECT_TRUE(page1.contains(QStringLiteral("1")));
        // The first member title and, on its page, its first row.
        bool found = false;
        for (const report::PreparedPage& pg : r->pages) {
            QStringList texts;
            bool titled = false;
            for (const report::TextItem& t : pg.texts) {
                texts << t.text;
                if (!found && r->style(t.style).objectName == QLatin1String("F0")) {
                    EXPECT_EQ(t.text, title);
                    titled = found = true;
                }
            }
            if (titled) {
                EXPECT_TRUE(texts.contains(load)) << load.toStdString();
                EXPECT_TRUE(texts.contains(m3Text)) << m3Text.toStdString();
            }
        }
        EXPECT_TRUE(found);
        grabPreview(w, QStringLiteral("report_mikqth"));
        d->reject();
    });
    trigger("mikqth");
    EXPECT_EQ(shown, 1);
}

// The detail reports print the selected members only, in the model's order, each under its title with
// its first row; the combo box lists their names.
TEST_F(ResultCommands, DetailReportsShowTheSelectedMembersInModelOrder) {
    auto c = db::Connection::open(window().TepCSDLLamViec());
    const auto text = [&c](const std::string& sql) { return QString::fromStdString(c->scalar(sql).toString()); };
    struct Case {
        const char* item;
        std::string table;
        const char* column; // of the first row, printed to 2 decimals
        const char* title;
    };
    const char* beams = "BẢNG KẾT QUẢ THIẾT KẾ CHI TIẾT THÉP DẦM";
    const char* columns = "BẢNG KẾT QUẢ THIẾT KẾ CHI TIẾT THÉP CỘT";
    const Case cases[] = {{"mithepdam", "Bangkqthepdam", "Fat", beams},
                          {"miXemchitietphantudam", "Bangkqthepdam", "Fat", beams},
                          {"mithepcot", "Bangkqthepcottonghop", "Fa3", columns},
                          {"miXemchitietphantucot", "Bangkqthepcottonghop", "Fa3", columns}};
    for (const Case& k : cases) {
        // The table's first and last members by number, selected alone.
        const long long first = c->scalar("SELECT MIN(ID) FROM " + k.table).toInt();
        const long long last = c->scalar("SELECT MAX(ID) FROM " + k.table).toInt();
        ASSERT_LT(first, last) << k.table;
        auto& members = window().project().model.MangThanh;
        for (std::size_t i = 0; i < members.size(); ++i)
            members[i].select = static_cast<long long>(i + 1) == first || static_cast<long long>(i + 1) == last;
        const QStringList titles{text("SELECT Frame FROM " + k.table + " WHERE ID = " + std::to_string(first)),
                                 text("SELECT Frame FROM " + k.table + " WHERE ID = " + std::to_string(last))};
        const double v = c->scalar("SELECT " + std::string(k.column) + " FROM " + k.table + " WHERE ID = " +
                                   std::to_string(first) + " ORDER BY rowid LIMIT 1")
                             .toDouble();
        const QString firstValue = QString::number(std::nearbyint(v * 100) / 100, 'f', 2);
        int shown = 0;
        onModal("PreviewWindow", [&](QDialog* d) {
            ++shown;
            auto* w = static_cast<report::PreviewWindow*>(d);
            EXPECT_EQ(w->findChild<QComboBox*>("cbXemChiTiet")->count(), 2) << k.item;
            const report::PreparedReport* r = w->preview()->report();
            ASSERT_TRUE(r && r->pageCount() > 0);
            QStringList printedTitles, page1;
            for (const report::PreparedPage& pg : r->pages)
                for (const report::TextItem& t : pg.texts)
                    if (r->style(t.style).objectName == QLatin1String("F0"))
                        printedTitles << t.text;
            for (const report::TextItem& t : r->pages[0].texts) page1 << t.text;
            EXPECT_EQ(printedTitles, titles) << k.item;
            expectShownAndPrinted(page1, printedFirstPage(*r, file.parent_path() / (std::string(k.item) + ".pdf")),
                                  {titles[0], firstValue, QString::fromUtf8(k.title)}, k.item);
            grabPreview(w, QStringLiteral("report_") + k.item);
            d->reject();
        });
        trigger(k.item);
        EXPECT_EQ(shown, 1) << k.item;
    }
}

// The force, reaction, beam and column steel reports open their previews on the run's rows: the member
// list, the first row of the first member rounded to the report's decimals, the project's header (and the
// design code); node reactions have no list.
TEST_F(ResultCommands, ForceReactionAndSteelReportsShowTheRunsRows) {
    auto c = db::Connection::open(window().TepCSDLLamViec());
    const auto text = [&c](const std::string& sql) { return QString::fromStdString(c->scalar(sql).toString()); };
    const auto rounded = [&c](const std::string& sql, int decimals) {
        const double scale = std::pow(10.0, decimals);
        return QString::number(std::nearbyint(c->scalar(sql).toDouble() * scale) / scale, 'f', decimals);
    };
    struct Case {
        const char* item;
        std::string table;
        std::string where;
        int decimals;
        std::vector<std::string> columns;
        const char* title;
    };
    const Case cases[] = {
        {"miBaoCaoNoiLucThanh", "FrameForces", "", 2, {"M3", "V2", "P", "M2", "V3", "T"}, "BẢNG NỘI LỰC THANH"},
        {"miNoilucdaihan1", "BangTaiTrongDaiHan", " AND XuatBC <> 0", 3, {"M3dh", "Q2dh", "Ndh", "M2dh", "Q3dh", "Gdh"},
         "BẢNG NỘI LỰC DÀI HẠN"},
        {"mikqtkdam", "Bangkqthepdam", " AND XuatBC <> 0", 2, {"Fat", "hamluongt", "Fad", "hamluongd", "kctd", "m3min", "m3max"},
         "BẢNG KẾT QUẢ THIẾT KẾ THÉP DẦM"},
        {"TBkqtkcotPhuong2", "Bangkqthepcotp2", " AND XuatBC <> 0", 2, {"Fa2t", "Muy2t", "Fa2p", "Muy2p", "Kctd", "M2", "P2", "Q"},
         "BẢNG KẾT QUẢ THIẾT KẾ THÉP CỘT PHƯƠNG 2"},
        {"TBkqtkecotPhuong3", "Bangkqthepcotp3", " AND XuatBC <> 0", 2, {"Fa3t", "Muy3t", "Fa3p", "Muy3p", "Kctd", "M3", "P3", "Q"},
         "BẢNG KẾT QUẢ THIẾT KẾ THÉP CỘT PHƯƠNG 3"},
        {"mikqtkcottonghop", "Bangkqthepcottonghop", " AND XuatBC <> 0", 2,
         {"Fa3", "Muy3", "Fa2", "Muy2", "M3", "P3", "M2", "P2", "V", "Kctd"}, "BẢNG KẾT QUẢ THIẾT KẾ THÉP CỘT"},
    };
    for (const Case& k : cases) {
        const std::string join = " FROM " + k.table + " AS M INNER JOIN Frames AS D ON M.ID = D.ID";
        const long long members = c->scalar("SELECT COUNT(DISTINCT D.Tenpt)" + join).toInt();
        ASSERT_GT(members, 0) << k.table;
        const std::string firstId = text("SELECT M.ID" + join + " WHERE 1" + k.where +
                                         " ORDER BY D.Tenpt COLLATE VN_NOCASE LIMIT 1").toStdString();
        QStringList expected{text("SELECT Frame FROM " + k.table + " WHERE ID = " + firstId + " LIMIT 1"),
                             QString::fromUtf8(k.title)};
        if (k.table.rfind("Bangkqthep", 0) == 0) {
            const TTieuChuanThietKe& tc = window().project().CongTrinh.TCTK;
            expected << "Tiêu chuẩn thiết kế: " + reports::TieuChuanText(k.table == "Bangkqthepdam" ? tc.Dam : tc.Cot);
        }
        // Stirrup spacings print in whole millimetres, as the workbook shows them.
        for (const std::string& col : k.columns)
            expected << rounded("SELECT " + col + " FROM " + k.table + " WHERE ID = " + firstId + k.where +
                                    " ORDER BY rowid LIMIT 1",
                                QString::fromStdString(col).compare(QLatin1String("kctd"), Qt::CaseInsensitive) == 0 ? 0 : k.decimals);
        int shown = 0;
        onModal("PreviewWindow", [&, members, expected](QDialog* d) {
            ++shown;
            auto* w = static_cast<report::PreviewWindow*>(d);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("In báo cáo - KELVANE"));
            EXPECT_EQ(w->findChild<QComboBox*>("cbXemChiTiet")->count(), members);
            const report::PreparedReport* r = w->preview()->report();
            ASSERT_TRUE(r && r->pageCount() > 0);
            QStringList first;
            for (const report::TextItem& t : r->pages[0].texts) first << t.text;
            expectShownAndPrinted(first, printedFirstPage(*r, file.parent_path() / (std::string(k.item) + ".pdf")),
                                  expected, k.item);
            EXPECT_TRUE(first.contains("CÔNG TRÌNH: " + QString::fromStdString(window().project().CongTrinh.TenCT).toUpper()));
            EXPECT_TRUE(first.contains("Kelvane " + QString::fromStdString(window().PhienBanChuongTrinh())));
            grabPreview(w, QStringLiteral("report_") + k.item);
            d->reject();
        });
        trigger(k.item);
        EXPECT_EQ(shown, 1) << k.item;
    }
    // Node reactions: the first node in number order with its load cases from the last; no member list.
    const std::string order = " FROM PhanLucNut ORDER BY CAST(TenNut AS REAL), THtai COLLATE VN_NOCASE DESC LIMIT 1";
    const QStringList expected{text("SELECT THtai" + order), rounded("SELECT Fz" + order, 3),
                               QStringLiteral("BẢNG PHẢN LỰC NÚT")};
    int shown = 0;
    onModal("PreviewWindow", [&](QDialog* d) {
        ++shown;
        auto* w = static_cast<report::PreviewWindow*>(d);
        EXPECT_TRUE(w->findChild<QComboBox*>("cbXemChiTiet")->isHidden());
        const report::PreparedReport* r = w->preview()->report();
        ASSERT_TRUE(r && r->pageCount() > 0);
        QStringList first;
        for (const report::TextItem& t : r->pages[0].texts) first << t.text;
        expectShownAndPrinted(first, printedFirstPage(*r, file.parent_path() / "miPhanLucNut.pdf"), expected,
                              "miPhanLucNut");
        grabPreview(w, QStringLiteral("report_miPhanLucNut"));
        d->reject();
    });
    trigger("miPhanLucNut");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(notifier.messages().empty());
}

// The words of every page of the PDF file `pdf` with their boxes in points, as pdftotext reads them.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    QString text() const {
        QStringList all;
        for (const PdfWord& w : words) all << w.text;
        return all.join(' ');
    }
};
std::vector<PdfPage> pdfWords(const fs::path& pdf) {
    int code = 0;
    const QString html = QString::fromStdString(
        runProgram("/usr/bin/pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"}, &code, 60000));
    EXPECT_EQ(code, 0) << html.toStdString();
    std::vector<PdfPage> pages;
    static const QRegularExpression item(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            QString word = m.captured(7);
            word.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            pages.back().words.push_back(
                {word.normalized(QString::NormalizationForm_C),
                 QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                        QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return pages;
}

// The combination, member-force, beam-steel and column-steel reports of the designed sample printed whole
// to PDF with the installed print settings: every word lies inside the 15 mm margins; every page carries
// the unit line and the heading of its table's last column; a page whose first rows continue the member
// of the page before names that member; the stirrup spacing prints in whole millimetres as in the workbook.
TEST_F(ResultCommands, TheFourReportsPrintInsideTheirMarginsWithTheirMembersNamedOnEveryPage) {
    struct Case {
        const char* item;
        QStringList lastHeading; // the last column's heading words of the members' table
        QStringList otherHeadings; // of the load-case and combination tables (combination report)
    };
    const Case cases[] = {{"mikqth", {"Giá", "trị"}, {"HSĐB2", "Thành", "phần"}},
                          {"miBaoCaoNoiLucThanh", {"Mô", "men", "xoắn"}, {}},
                          {"mikqtkdam", {"Ghi", "chú"}, {}},
                          {"mikqtkcottonghop", {"Ghi", "chú"}, {}}};
    constexpr double margin = 15.0 / 25.4 * 72.0; // points
    int continued = 0; // pages whose first rows continue a member, in the four reports
    for (const Case& k : cases) {
        int shown = 0;
        onModal("PreviewWindow", [&](QDialog* d) {
            ++shown;
            auto* w = static_cast<report::PreviewWindow*>(d);
            const report::PreparedReport* r = w->preview()->report();
            ASSERT_TRUE(r && r->pageCount() > 1) << k.item;
            const fs::path pdf = file.parent_path() / (std::string(k.item) + "-all.pdf");
            QString error;
            ASSERT_TRUE(report::savePdf(*r, QString::fromStdString(pdf.string()), {}, &error)) << error.toStdString();
            const std::vector<PdfPage> pages = pdfWords(pdf);
            ASSERT_EQ(static_cast<int>(pages.size()), r->pageCount()) << k.item;
            QString member; // the member whose rows the page before ended with
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const PdfPage& pg = pages[p];
                const std::string where = std::string(k.item) + " page " + std::to_string(p + 1);
                for (const PdfWord& word : pg.words) {
                    EXPECT_GE(word.box.left(), margin - 1) << where << ": " << word.text.toStdString();
                    EXPECT_LE(word.box.right(), pg.width - margin + 1) << where << ": " << word.text.toStdString();
                    EXPECT_GE(word.box.top(), margin - 1) << where << ": " << word.text.toStdString();
                    EXPECT_LE(word.box.bottom(), pg.height - margin + 1) << where << ": " << word.text.toStdString();
                }
                const QString text = pg.text();
                EXPECT_TRUE(text.contains(QStringLiteral("Đơn vị tính:"))) << where << "\n" << text.toStdString();
                // The members' rows, in the prepared page: titles (F0) and second cells (F2, never empty) from
                // the top.
                double firstTitle = 1e9, firstRow = 1e9;
                QString lastTitle;
                for (const report::TextItem& t : r->pages[p].texts) {
                    const QString& name = r->style(t.style).objectName;
                    if (name == QLatin1String("F0")) {
                        firstTitle = std::min(firstTitle, t.rect.top());
                        lastTitle = t.text;
                    } else if (name == QLatin1String("F2")) {
                        firstRow = std::min(firstRow, t.rect.top());
                    }
                }
                const bool membersTable = firstRow < 1e9 || firstTitle < 1e9;
                const QStringList& headings = membersTable ? k.lastHeading : k.otherHeadings;
                for (const QString& h : headings)
                    EXPECT_TRUE(text.contains(h)) << where << " lacks the heading " << h.toStdString();
                if (firstRow < firstTitle && !member.isEmpty()) {
                    ++continued;
                    EXPECT_TRUE(text.contains(member))
                        << where << " continues " << member.toStdString() << "\n" << text.toStdString();
                }
                if (!lastTitle.isEmpty())
                    member = lastTitle;
            }
            d->reject();
        });
        trigger(k.item);
        EXPECT_EQ(shown, 1) << k.item;
    }
    // A member's heading moves to the next page with its first row, so a report of short members may have
    // none continued; the members' forces go on across pages.
    EXPECT_GT(continued, 0) << "no member continues on a next page";
}

// ---------------------------------------------------------------------------------------------------------
// The run window on its own

class RunWindow : public ::testing::Test {
protected:
    void SetUp() override { qapp(); }
};

// A run that writes two lines, the second red, then waits until the test lets it end.
struct HeldRun {
    std::atomic<bool> release{false};
    std::function<void()> body(design::RunLogLines& log) {
        return [this, &log] {
            log.addchuoi(3, "dòng một");
            log.addchuoi(5, "dòng đỏ");
            while (!release) QThread::msleep(5);
            log.addchuoi(3, "dòng cuối");
        };
    }
};

TEST_F(RunWindow, ShowsTheLinesInOrderAndAcceptsOnlyAfterTheRun) {
    TFormTienTrinh w;
    design::RunLogLines log;
    HeldRun held;
    bool checkedDuringRun = false;
    bool stillOpenAfterRun = false;
    auto* poll = new QTimer(&w);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* nhan = w.findChild<QPushButton*>("bt_nhan");
        auto* huy = w.findChild<QPushButton*>("Bt_Huy");
        if (!checkedDuringRun && w.ListBox1()->count() == 2) {
            checkedDuringRun = true;
            EXPECT_TRUE(nhan->isHidden());
            EXPECT_FALSE(huy->isHidden());
            EXPECT_TRUE(w.dangChay());
            held.release = true;
        } else if (checkedDuringRun && !nhan->isHidden() && !stillOpenAfterRun) {
            stillOpenAfterRun = w.isVisible();
            EXPECT_TRUE(huy->isHidden());
            if (const char* dir = std::getenv("KP_GRAB_DIR")) w.grab().save(QString(dir) + "/TFormTienTrinh.png");
            nhan->click();
        }
    });
    poll->start(10);
    w.showModal("Dự án - Tiến trình tính toán...", log, held.body(log));
    EXPECT_TRUE(checkedDuringRun);
    EXPECT_TRUE(stillOpenAfterRun);
    EXPECT_EQ(w.windowTitle().toStdString(), "Dự án - Tiến trình tính toán...");
    ASSERT_EQ(w.ListBox1()->count(), 3);
    EXPECT_EQ(w.ListBox1()->item(0)->text().toStdString(), "dòng một");
    EXPECT_EQ(w.ListBox1()->item(1)->text().toStdString(), "dòng đỏ");
    EXPECT_EQ(w.ListBox1()->item(2)->text().toStdString(), "dòng cuối");
    EXPECT_EQ(w.ListBox1()->item(1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(w.ListBox1()->item(0)->foreground().color(), QColor(0, 255, 255));
    EXPECT_EQ(w.ListBox1()->currentRow(), 2);
}

TEST_F(RunWindow, ACloseDuringTheRunTakesEffectAtItsEnd) {
    TFormTienTrinh w;
    design::RunLogLines log;
    HeldRun held;
    bool asked = false;
    bool openAfterAsking = false;
    auto* poll = new QTimer(&w);
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (!asked && w.ListBox1()->count() == 2) {
            asked = true;
            w.close();
            w.findChild<QPushButton*>("Bt_Huy")->click();
            openAfterAsking = w.isVisible();
            held.release = true;
        }
    });
    poll->start(10);
    w.showModal("Dự án - Tiến trình tính toán...", log, held.body(log));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(openAfterAsking);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.dangChay());
    EXPECT_EQ(w.ListBox1()->count(), 3); // the run went to its end
    EXPECT_FALSE(w.findChild<QPushButton*>("bt_nhan")->isHidden());
}

TEST_F(RunWindow, CancelAsksTheRunToStopAndTheWindowStaysOnItsLog) {
    TFormTienTrinh w;
    design::RunLogLines log;
    solver::RunCancel cancel;
    w.setCancel(&cancel);
    // A run that waits at a boundary until it is asked to stop.
    const auto run = [&] {
        log.addchuoi(3, "bước một");
        while (!cancel.requested()) QThread::msleep(5);
        if (cancel.stopAt(solver::RunBoundary::Element)) log.addchuoi(5, "Đã hủy quá trình tính toán");
    };
    bool pressed = false, disabledWhileRunning = false, openAtTheEnd = false;
    auto* poll = new QTimer(&w);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* huy = w.findChild<QPushButton*>("Bt_Huy");
        auto* nhan = w.findChild<QPushButton*>("bt_nhan");
        if (!pressed && w.ListBox1()->count() == 1) {
            pressed = true;
            huy->click();
            disabledWhileRunning = !huy->isEnabled() && w.isVisible();
        } else if (pressed && !nhan->isHidden()) {
            poll->stop();
            openAtTheEnd = w.isVisible();
            nhan->click();
        }
    });
    poll->start(10);
    w.showModal("Dự án - Tiến trình tính toán...", log, run);
    w.setCancel(nullptr);
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_TRUE(openAtTheEnd);
    EXPECT_TRUE(w.daHuy());
    ASSERT_EQ(w.ListBox1()->count(), 2);
    EXPECT_EQ(w.ListBox1()->item(1)->text().toStdString(), "Đã hủy quá trình tính toán");
}

// A run of 50,000 lines, as one with thousands of failed members writes them (a progress row rewritten for
// each, red lines, long ones that wrap), reaches its end in the window: every line shown in its place, the
// last one selected, "&Nhận" offered. How long a line takes as the log grows is measured in
// bench/app/shell/RunWindowBench.cpp.
TEST_F(RunWindow, FiftyThousandLinesAreAllShown) {
    TFormTienTrinh w;
    design::RunLogLines log([] { return std::string("17:26:49"); });
    constexpr int kLines = 50000;
    const auto run = [&] {
        log.addchuoi(1, "  + Tổ hợp nội lực");
        const int progress = log.lineCounter();
        for (int i = 1; i < kLines - 1; ++i) {
            log.rewriteRow(progress, "  Tổ hợp phần tử " + std::to_string(i));
            if (i % 3 == 0)
                log.addchuoi(5,
                             "  Cấu kiện DS I-T" + std::to_string(i) + ": 2 mặt cắt không đủ khả năng chịu lực (P/H)");
            else if (i % 3 == 1)
                log.addchuoi(3, "  + Dòng " + std::to_string(i) +
                                    " của nhật ký tính toán, dài hơn bề rộng ban đầu của "
                                    "cửa sổ nên được xuống dòng");
            else
                log.addchuoi(1, "  + Bước " + std::to_string(i));
        }
        log.rewriteRow(progress, "  Hoàn thành tổ hợp nội lực");
        log.addchuoi(5, "Đã hủy quá trình tính toán");
    };
    int shownAtEnd = 0;
    auto* poll = new QTimer(&w);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* nhan = w.findChild<QPushButton*>("bt_nhan");
        if (nhan->isHidden())
            return;
        poll->stop();
        shownAtEnd = w.ListBox1()->count();
        nhan->click();
    });
    poll->start(20);
    w.showModal("Dự án - Tiến trình tính toán...", log, run);
    EXPECT_EQ(shownAtEnd, kLines + 1);
    ASSERT_EQ(w.ListBox1()->count(), static_cast<int>(log.rows().size()));
    for (const int r : {0, 1, 2, 3, 4, 777, 25000, kLines - 1, kLines})
        EXPECT_EQ(w.ListBox1()->item(r)->text().toStdString(), log.rows()[static_cast<std::size_t>(r)].body()) << r;
    EXPECT_EQ(w.ListBox1()->item(4)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(w.ListBox1()->item(1)->text().toStdString(), "  Hoàn thành tổ hợp nội lực");
    EXPECT_EQ(w.ListBox1()->currentRow(), log.selectedRow());
}

TEST_F(RunWindow, CanBeResizedAndTheLogFollows) {
    TFormTienTrinh w;
    design::RunLogLines log;
    const auto run = [&] {
        for (int i = 0; i < 40; ++i)
            log.addchuoi(3, "  + Dòng " + std::to_string(i) + " của nhật ký tính toán, dài hơn bề rộng ban đầu của cửa sổ");
    };
    int listWidth = 0, listHeight = 0;
    auto* poll = new QTimer(&w);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* nhan = w.findChild<QPushButton*>("bt_nhan");
        if (nhan->isHidden()) return;
        poll->stop();
        w.resize(900, 560);
        QApplication::processEvents();
        listWidth = w.ListBox1()->width();
        listHeight = w.ListBox1()->height();
        if (const char* dir = std::getenv("KP_GRAB_DIR")) w.grab().save(QString(dir) + "/TFormTienTrinh-lon.png");
        nhan->click();
    });
    poll->start(10);
    w.showModal("Dự án - Tiến trình tính toán...", log, run);
    EXPECT_EQ(listWidth, 900);
    EXPECT_GT(listHeight, 450);
}

} // namespace
} // namespace kp::test

#include "DesignRunCommandTest.moc"
