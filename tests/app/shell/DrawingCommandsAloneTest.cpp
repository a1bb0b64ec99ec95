// The drawing commands over a stand-in for the main window: a drawing with nothing to show tells the user what
// is missing and leaves the sheet on show as it was, a beam or column drawing without a project file draws
// nothing until the save gives one, and the DXF export asks the window's file chooser and writes the active
// window's drawing.

#include "FakeShellHost.h"
#include "KpBuildPaths.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/shell/DrawingCommands.h"
#include "app/view/TDoHoa.h"
#include "platform/ui/Notifier.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kp::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKhongCoDamTang =
    "Tầng này không có dầm nào để thể hiện. Hãy chọn một tầng có dầm trong hộp thoại Xem theo tầng.";
constexpr const char* kKhongCoCotNao =
    "Công trình không có cột nào để thể hiện. Hãy thêm cột vào sơ đồ kết cấu (Sửa sơ đồ) rồi chạy Thiết kế cấu kiện.";
constexpr const char* kKhongCoCauKien = "Tầng này không có dầm hay cột nào để thể hiện mặt bằng kết cấu. Hãy chọn "
                                        "một tầng có cấu kiện trong hộp thoại Xem theo tầng.";

// A project of two storeys (0 and 3.6 m) with no members, saved as "NhaA.vesk", with a working database made
// from the built template.
class DrawingCommandsAlone : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = ui::setNotifier(&notifier);
        for (double z : {0.0, 3.6}) {
            KTang t;
            t.ToaDo = z;
            t.TrucChinh = true;
            t.HienThi = true;
            w.project().model.MangTang.push_back(t);
        }
        w.project().CongTrinh.TepVesk = (folder() / "NhaA.vesk").string();
        w.host.tepCSDL = (folder() / "TempZRM.mdb").string();
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", w.host.tepCSDL);
    }
    void TearDown() override { ui::setNotifier(m_previous); }

    bool draw(input::KieuBanVe kieu, int tang) {
        input::DisplayContext c{w.project(), *w.views().DoHoa(), w.DuLieuForm(), {}, nullptr};
        return DrawingCommands(w).veTheoTang(c, kieu, tang, {});
    }
    fs::path folder() const { return dir.path().toStdString(); }

    QApplication& app = shellAloneApp(); // before the views of the stand-in
    QTemporaryDir dir;
    ui::RecordingNotifier notifier;
    FakeShellHost w;

private:
    ui::Notifier* m_previous = nullptr;
};

TEST_F(DrawingCommandsAlone, ADrawingWithNothingToShowTellsWhatIsMissingAndLeavesTheSheetOnShow) {
    const struct {
        input::KieuBanVe kieu;
        const char* message;
    } cases[] = {
        {input::KieuBanVe::Dam, kKhongCoDamTang},
        {input::KieuBanVe::Cot, kKhongCoCotNao},
        {input::KieuBanVe::MatBangKC, kKhongCoCauKien},
    };
    // A structural plan of the storey at 0 m is on show.
    cad::Document& doc = w.views().VDBanVe().document();
    doc.addLine({0, 0, 0}, {6000, 0, 0});
    w.host.cheDoBanVe = true;
    w.views().DoHoa()->CheDoVe = eCheDoBanVe::eMBKC;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        notifier.clear();
        w.host.enabledItems.clear();
        EXPECT_FALSE(draw(c.kieu, 1));
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().front().text, c.message);
        EXPECT_TRUE(w.host.DangCheDoBanVe());
        EXPECT_EQ(w.views().DoHoa()->CheDoVe, eCheDoBanVe::eMBKC);
        EXPECT_EQ(doc.count(), 1);
        EXPECT_TRUE(w.host.enabledItems.empty());
    }
    EXPECT_EQ(w.TangBanVeDam(), -1);
    EXPECT_TRUE(w.project().DuLieuDamLT.empty());
    EXPECT_EQ(w.saves, 0); // the project has its file
}

TEST_F(DrawingCommandsAlone, ABeamOrColumnDrawingWithoutAProjectFileWaitsForTheSave) {
    for (const input::KieuBanVe kieu : {input::KieuBanVe::Dam, input::KieuBanVe::Cot}) {
        SCOPED_TRACE(static_cast<int>(kieu));
        w.project().CongTrinh.TepVesk.clear();
        w.saves = 0;
        notifier.clear();
        // The save is refused: nothing is drawn or said.
        w.onSave = nullptr;
        EXPECT_FALSE(draw(kieu, 0));
        EXPECT_EQ(w.saves, 1);
        EXPECT_TRUE(notifier.messages().empty());
        // The save gives the project a file: the drawing goes on, to find the project has nothing to draw.
        w.onSave = [this] {
            w.project().CongTrinh.TepVesk = (folder() / "NhaB.vesk").string();
            return true;
        };
        EXPECT_FALSE(draw(kieu, 0));
        EXPECT_EQ(w.saves, 2);
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().front().text,
                  kieu == input::KieuBanVe::Dam ? kKhongCoDamTang : kKhongCoCotNao);
        EXPECT_FALSE(w.host.DangCheDoBanVe());
    }
}

TEST_F(DrawingCommandsAlone, TheExportAsksTheWindowForTheFileAndWritesTheActiveDrawing) {
    cad::Document& doc = w.views().VDBanVe().document();
    doc.addLine({0, 0, 0}, {6000, 0, 0});
    w.shellSettings().ThuMucCuoi = folder().string();
    w.activeWindow = 3; // the detail drawing
    w.nextFile = (folder() / "out" / "mat bang").string();
    fs::create_directories(folder() / "out");

    DrawingCommands(w).midxftocad1Click();
    ASSERT_EQ(w.fileRequests.size(), 1u);
    const FileDialogRequest& r = w.fileRequests.front();
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Xuất kết quả sang tệp tin AutoCAD");
    EXPECT_EQ(r.folder, (folder() / "NhaA.DXF").string());
    EXPECT_EQ(r.filter, "Tệp tin AutoCAD(*.dxf)");
    const fs::path written = folder() / "out" / "mat bang.DXF";
    std::ifstream in(written, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("LINE"), std::string::npos);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages().front().text, "Xuất bản vẽ thành công!");
    EXPECT_EQ(w.shellSettings().ThuMucCuoi, (folder() / "out").string());
    EXPECT_TRUE(w.item("midxftocad1")->isEnabled());
    EXPECT_EQ(w.host.commands.front(), "CancelCmdNew");

    // Without an active drawing window nothing is written or said.
    notifier.clear();
    w.activeWindow = 0;
    w.nextFile = (folder() / "out" / "khac").string();
    DrawingCommands(w).midxftocad1Click();
    EXPECT_FALSE(fs::exists(folder() / "out" / "khac.DXF"));
    EXPECT_TRUE(notifier.messages().empty());
}

} // namespace
} // namespace kp::test
