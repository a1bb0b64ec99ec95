// "Xuất bản vẽ sang CAD" from the main window: the active window's drawing written to a DXF file that an
// independent reader opens, with the save dialog, the overwrite question, the refusal of a file held open and
// a failed write told to the user.

#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace kp::test {
namespace {

constexpr const char* kTieuDe = "MẶT BẰNG KẾT CẤU CAO ĐỘ +3.900";
constexpr const char* kThanhCong = "Xuất bản vẽ thành công!";
constexpr const char* kLoi = "Có lỗi khi xuất bản vẽ sang Autocad! Vui lòng thử lại.";

// Reads in binary so the bytes compare exactly. A file that cannot be opened yields an empty
// string, not an error.
std::string noiDung(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SetUp opens a project and fills the detail drawing, and run() then exports it through the real
// menu item, so the tests check the command together with the window's wiring.
class DrawingExport : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        projectFile = startOnProject();
        // A small drawing in the detail window: a Vietnamese title and two lines on a layer of their own.
        cad::Document& doc = drawing();
        doc.addLayer("KHUNG");
        // Has to come before the entities are added: they take the active layer, and the read-back
        // expects the title on KHUNG.
        doc.setActiveLayer("KHUNG");
        // The label is the key for the read-back: "tieude" comes back as "tieude.text" and
        // "tieude.layer".
        doc.addText(kTieuDe, {0, 0, 0}, 250).label = "tieude";
        doc.addLine({0, -500, 0}, {6000, -500, 0}).label = "l1";
        doc.addLine({0, -800, 0}, {6000, -800, 0}).label = "l2";
        // The drawing mode shows the detail window; it becomes the active one.
        window().setDangCheDoBanVe(true);
        window().SapLaiCuaSo(true, false, false, true);
        window().KichHoatCuaSo("TFrmBanVe");
        // Lets pending window events run, so the activation has settled before a test asks which
        // window is active.
        QApplication::processEvents();
    }
    cad::Document& drawing() { return window().views().VDBanVe().document(); }
    QAction* item() { return window().item("midxftocad1"); }
    // Runs the command with `file` as the user's choice (empty: Cancel).
    void run(const fs::path& file) {
        nextFile = file.string();
        requests.clear();
        notifier.clear();
        // QAction::trigger() does nothing on a disabled action, so the item is enabled first.
        // Later isEnabled() checks then show that the command did not leave it disabled.
        item()->setEnabled(true);
        item()->trigger();
        QApplication::processEvents();
    }

    // Its stem names the file the save dialog proposes: "NhaA.vesk" would give "NhaA.DXF".
    fs::path projectFile;
};

TEST_F(DrawingExport, TheDetailDrawingIsWrittenAndReadBackWithItsTexts) {
    ASSERT_TRUE(window().LaCuaSoHoatDong("TFrmBanVe"));
    // Differs from the folder of the chosen file, so the check on ThuMucCuoi() below can only pass
    // if the export updated it.
    window().shellSettings().ThuMucCuoi = dir().string();
    // Has no extension, so the command must add one: "ban ve" becomes "ban ve.DXF".
    const fs::path chosen = projects() / "ban ve";
    run(chosen);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].title, "Xuất kết quả sang tệp tin AutoCAD");
    EXPECT_EQ(requests[0].filter, "Tệp tin AutoCAD(*.dxf)");
    EXPECT_EQ(requests[0].folder, (dir() / (projectFile.stem().string() + ".DXF")).string());
    const fs::path written = projects() / "ban ve.DXF";
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(notifier.count(kThanhCong), 1);
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_EQ(window().ThuMucCuoi(), projects().string());

    const auto values = readDxfBack(written.string());
    // Asserted before the entity keys are read, because at() throws when a failed reader has left
    // a key out.
    ASSERT_EQ(values.at("#status"), "0") << values.at("#output");
    EXPECT_EQ(values.at("audit.errors"), "0") << values.at("#output");
    EXPECT_EQ(values.at("tieude.text"), kTieuDe);
    EXPECT_EQ(values.at("tieude.layer"), "KHUNG");
    EXPECT_EQ(values.at("l1.type"), "LINE");
    EXPECT_EQ(values.at("l2.end"), "6000,-800,0");
    // The document keeps its text as it was.
    int texts = 0;
    for (int i = 0; i < drawing().count(); ++i)
        if (drawing().item(i).label == "tieude") ++texts;
    EXPECT_EQ(texts, 1);
}

TEST_F(DrawingExport, ANameEndingInTheExtensionInAnyCaseIsKept) {
    for (const char* name : {"x.dxf", "Y.DXF", "z.Dxf"}) {
        SCOPED_TRACE(name);
        run(projects() / name);
        EXPECT_TRUE(fs::exists(projects() / name));
        // An extension added regardless would show up here as "x.dxf.DXF".
        EXPECT_FALSE(fs::exists(projects() / (std::string(name) + ".DXF")));
        EXPECT_EQ(notifier.count(kThanhCong), 1);
    }
}

TEST_F(DrawingExport, CancelWritesNothingAndEnablesTheItemAgain) {
    const auto before = fs::directory_iterator(projects());
    const auto count = std::distance(fs::begin(before), fs::end(before));
    run({});
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_TRUE(item()->isEnabled());
    // A new iterator is needed because a directory iterator is single-pass and counting used up
    // the first one.
    const auto after = fs::directory_iterator(projects());
    EXPECT_EQ(std::distance(fs::begin(after), fs::end(after)), count);
}

TEST_F(DrawingExport, AnExistingFileIsOverwrittenOnlyOnYesAndNeverWhileHeldOpen) {
    const fs::path target = projects() / "cu.dxf";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the command runs.
    std::ofstream(target, std::ios::binary) << "old drawing";
    const std::string question = "Tệp " + target.string() + " đã tồn tại\rBạn có muốn ghi đè hay không?";

    // The item is triggered directly in this test, since run() would clear the notifier after the
    // answer was scripted.
    notifier.scriptAnswer(ui::Answer::No);
    nextFile = target.string();
    item()->trigger();
    EXPECT_EQ(notifier.count(question), 1);
    EXPECT_EQ(noiDung(target), "old drawing");
    EXPECT_EQ(notifier.count(kThanhCong), 0);
    EXPECT_TRUE(item()->isEnabled());

    // Another program holds the file open with a lock: refused, the file as it was.
    {
        const int fd = ::open(target.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        // A flock lock belongs to the open file description, so a second open conflicts with it
        // even within this process. Closing fd releases it.
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        notifier.clear();
        // Yes is scripted so that a refusal can only come from the lock, not from the user's
        // answer.
        notifier.scriptAnswer(ui::Answer::Yes);
        nextFile = target.string();
        item()->trigger();
        ::close(fd);
    }
    EXPECT_EQ(notifier.count("Tệp " + target.string() + " đang mở không thể ghi đè được"), 1);
    EXPECT_EQ(noiDung(target), "old drawing");
    EXPECT_TRUE(item()->isEnabled());

    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes);
    nextFile = target.string();
    item()->trigger();
    EXPECT_EQ(notifier.count(kThanhCong), 1);
    // Reading the title back proves that "old drawing" was really replaced.
    EXPECT_EQ(readDxfBack(target.string()).at("tieude.text"), kTieuDe);
}

TEST_F(DrawingExport, AFailedWriteIsToldAndLeavesNoFile) {
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const fs::path target = projects() / "missing" / "b.dxf";
    run(target);
    ASSERT_EQ(notifier.messages().size(), 1u);
    const ui::RecordedMessage& m = notifier.messages()[0];
    EXPECT_EQ(m.kind, ui::MessageKind::Error);
    EXPECT_EQ(m.caption, "Thông báo");
    // rfind with position 0 is a prefix test: it returns 0 only when the text starts with kLoi.
    EXPECT_EQ(m.text.rfind(kLoi, 0), 0u) << m.text;
    EXPECT_GT(m.text.size(), std::string(kLoi).size()) << "the message names what failed";
    EXPECT_FALSE(fs::exists(projects() / "missing"));
    EXPECT_TRUE(item()->isEnabled());
}

TEST_F(DrawingExport, WithoutAnActiveWindowNothingIsWrittenButTheFolderIsRemembered) {
    window().findChild<QMdiArea*>()->setActiveSubWindow(nullptr);
    QApplication::processEvents();
    // The folder must exist, otherwise the absent file could be due to a failed write rather than
    // to the lack of an active window.
    fs::create_directories(projects() / "khac");
    run(projects() / "khac" / "c.dxf");
    EXPECT_FALSE(fs::exists(projects() / "khac" / "c.dxf"));
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(window().ThuMucCuoi(), (projects() / "khac").string());
}

} // namespace
} // namespace kp::test
