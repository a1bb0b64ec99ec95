// "Thống kê thép" of the column menu from the main window: the chosen columns' rebar schedule written to a
// ".wxa" file (then opened on request) or inserted as a table into the detail drawing.

#include "ShellFixture.h"

#include "app/reports/ResultWorkbook.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "tests/app/reinforcement/ColumnRecords.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <optional>

namespace kp::test {
namespace {

TNhomCot column(const std::string& name) {
    TNhomCot n;
    n.Ten = name;
    return n;
}

int scheduleEntities(const cad::Document& doc) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i) n += doc.item(i).xdata.find("ID BangTK") != nullptr;
    return n;
}

class ColumnScheduleCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        projectFile = startOnProject();
        TFormMain& w = window();
        // Two storey groups, two column stacks with a perimeter of eight bars on a 3 x 3 grid and a closed stirrup.
        w.project().DuLieuCot = haiCotChuVi({Ktang{"", 0, 900}, Ktang{"T1", 1, 3600}, Ktang{"T2", 1, 3300}}, 18);
        norvikcad::TuDongDanhSoThepCot(w.drawingState(), w.project().DuLieuCot, 1, 0);
        w.project().groups.DsNhomCot = {column("C1"), column("C2")};
        w.setUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
        // A stand-in desktop: an application for the schedule (whatever type its name and content give it)
        // and a file manager, unless a test takes them away.
        before = reports::setDesktopApplicationQuery(
            [this](const std::string& type) { return type == "inode/directory" ? folderApp : scheduleApp; });
    }
    void TearDown() override {
        reports::setDesktopApplicationQuery(std::move(before));
        ShellTest::TearDown();
    }
    // Triggers the item (or `from`, an item that reaches the same command); when the dialog shows, `answer`
    // acts on it.
    void run(const std::function<void(QDialog&)>& answer, QAction* from = nullptr) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != "TFormChonCotXuatThongKe") return;
            shown = true;
            answer(*d);
        });
        QAction* a = window().item("miThongKeThepCot");
        a->setEnabled(true); // the drawing state switches it; the command itself is tried here
        (from ? from : a)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown) << "the column choice dialog did not show";
    }
    static void confirm(QDialog& d, const char* output) {
        d.findChild<QRadioButton*>(output)->setChecked(true);
        d.findChild<QPushButton*>("Bt_DongY")->click();
    }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }

    fs::path projectFile;
    std::vector<std::string> opened;
    std::optional<std::string> scheduleApp = "wexa.desktop";
    std::optional<std::string> folderApp = "org.gnome.Nautilus.desktop";
    reports::DesktopApplicationQuery before;
};

TEST_F(ColumnScheduleCommand, TheFileKeepsATypedUpperCaseExtensionAsksAndOpensOnYes) {
    const fs::path typed = projects() / "COT.WXA";
    nextFile = typed.string();
    notifier.scriptAnswer(ui::Answer::Yes);
    run([](QDialog& d) { confirm(d, "RadXuatWexa"); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].title, "Lưu thống kê thép cột");
    EXPECT_EQ(requests[0].filter, "Tệp dữ liệu Wexa(*.wxa)");
    EXPECT_EQ(requests[0].folder, (projectFile.parent_path() / projectFile.stem()).string());
    EXPECT_TRUE(fs::exists(typed));
    EXPECT_FALSE(fs::exists(projects() / "COT.WXA.wxa"));
    EXPECT_EQ(notifier.count("Đã xuất xong số liệu thống kê thép cột. Bạn có muốn mở tệp tin thống kê thép không?"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{typed.string()});
    EXPECT_EQ(scheduleEntities(drawing()), 0) << "the file mode draws nothing";
}

TEST_F(ColumnScheduleCommand, TheFileGetsItsExtensionAndNoOnTheQuestionOpensNothing) {
    nextFile = (projects() / "cot").string();
    notifier.scriptAnswer(ui::Answer::No);
    run([](QDialog& d) { confirm(d, "RadXuatWexa"); });
    EXPECT_TRUE(fs::exists(projects() / "cot.wxa"));
    EXPECT_TRUE(opened.empty());
}

// "Có" with no application for ".wxa" files on the desktop: the user is told so with the file's path and
// offered its folder, which "Có" opens; with no file manager either, the folder is named.
TEST_F(ColumnScheduleCommand, YesWithoutAnApplicationSaysSoAndOffersTheFolder) {
    scheduleApp = "";
    for (const bool fileManager : {true, false}) {
        SCOPED_TRACE(fileManager ? "with a file manager" : "without one");
        folderApp = fileManager ? "org.gnome.Nautilus.desktop" : "";
        const fs::path file = projects() / (fileManager ? "cot.wxa" : "cot2.wxa");
        opened.clear();
        notifier.clear();
        nextFile = file.string();
        notifier.scriptAnswer(ui::Answer::Yes);
        notifier.scriptAnswer(ui::Answer::Yes);
        run([](QDialog& d) { confirm(d, "RadXuatWexa"); });
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(notifier.count("Máy này chưa có chương trình nào mở được tệp thống kê thép Wexa (*.wxa); tệp đã "
                                 "được ghi.\r\nKhông có ứng dụng nào mở được tệp " +
                                 file.string() + "\r\nBạn có muốn mở thư mục chứa tệp không?"),
                  1);
        if (fileManager) {
            EXPECT_EQ(opened, std::vector<std::string>{projects().string()});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(notifier.count("Không mở được thư mục " + projects().string() +
                                     ": máy này chưa có chương trình quản lý tệp nào mở được thư mục."),
                      1);
        }
    }
}

// A file manager named, but the desktop's opener refuses the folder: "Có" names the folder and that reason.
TEST_F(ColumnScheduleCommand, YesOnAFolderTheOpenerRefusesNamesTheReason) {
    scheduleApp = "";
    window().setUrlOpener([this](const std::string& u) {
        opened.push_back(u);
        return false;
    });
    const fs::path file = projects() / "cot.wxa";
    nextFile = file.string();
    notifier.scriptAnswer(ui::Answer::Yes);
    notifier.scriptAnswer(ui::Answer::Yes);
    run([](QDialog& d) { confirm(d, "RadXuatWexa"); });
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(opened, std::vector<std::string>{projects().string()});
    EXPECT_EQ(notifier.count("Không mở được thư mục " + projects().string() +
                             ": trình mở tệp của máy (xdg-open) báo không mở được."),
              1);
}

TEST_F(ColumnScheduleCommand, AFailedFileIsToldAndAsksNothing) {
    nextFile = (projects() / "missing" / "cot.wxa").string();
    run([](QDialog& d) { confirm(d, "RadXuatWexa"); });
    EXPECT_FALSE(fs::exists(projects() / "missing"));
    EXPECT_EQ(notifier.count("Đã xuất xong số liệu thống kê thép cột. Bạn có muốn mở tệp tin thống kê thép không?"), 0);
    EXPECT_TRUE(notifier.contains("Không ghi được tệp"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ColumnScheduleCommand, TheDrawingModeInsertsTheTableAndShowsItsExtents) {
    ViewControl& v = window().views().VDBanVe();
    run([](QDialog& d) { confirm(d, "RadChenBV"); });
    const int tagged = scheduleEntities(drawing());
    EXPECT_GT(tagged, 0);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(notifier.messages().empty());
    // The view shows the whole drawing: both corners of its extents are on the screen.
    const cad::Extents e = v.document().extents();
    const cad::Viewport& vp = v.viewport();
    for (const cad::Point3& corner : {e.min, e.max}) {
        const cad::Point3 p = vp.toScreen(corner);
        EXPECT_GE(p.x, -1.0);
        EXPECT_LE(p.x, vp.screenWidth() + 1.0);
        EXPECT_GE(p.y, -1.0);
        EXPECT_LE(p.y, vp.screenHeight() + 1.0);
    }
    // Inserted again, the table replaces the earlier one.
    run([](QDialog& d) { confirm(d, "RadChenBV"); });
    EXPECT_EQ(scheduleEntities(drawing()), tagged);
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        QWidget& banVe = window().views().formBanVe();
        banVe.show(); // the detail window is hidden until a drawing is shown in it
        banVe.resize(1000, 700);
        window().views().VDBanVe().zoom("E");
        QApplication::processEvents();
        banVe.grab().save(QString::fromStdString((fs::path(dir) / "column-schedule-table.png").string()));
    }
}

TEST_F(ColumnScheduleCommand, TheDetailWindowsItemReachesTheSameCommand) {
    auto* item = window().views().formBanVe().findChild<QAction*>("tbTKThepCot");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Thống kê thép cột");
    item->setEnabled(true);
    run([](QDialog& d) { confirm(d, "RadChenBV"); }, item);
    EXPECT_GT(scheduleEntities(drawing()), 0);
}

TEST_F(ColumnScheduleCommand, CancelLeavesTheProjectAsItWas) {
    const OpenProjectState before = openProjectState();
    run([](QDialog& d) { d.findChild<QPushButton*>("Bt_Huybo")->click(); });
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(scheduleEntities(drawing()), 0);
    expectOpenProjectUnchanged(before);
}

} // namespace
} // namespace kp::test
