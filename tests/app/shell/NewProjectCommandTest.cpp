/*
 * Runs the new-project command against a real main window that already has a project open, and
 * checks what the window, the project and the notifier hold afterwards. The dialogs are modal, so
 * a test first registers a handler for the chooser, which registers the next handler inside
 * itself, and then calls TBnewClick, which returns once the chain of dialogs is closed. A false
 * result must leave the open project as it was, while a true one must have replaced it with one
 * called "Untitled". The tests cover cancelling, default values, an unreadable system database and
 * an existing project file used as a template.
 */
#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/input/HeThongTables.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <string>

namespace kp::test {
namespace {

using input::test::onModal;

// Starts each test with a project already open, so that a cancelled or failed command has
// something it could damage.
class NewProjectCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        file = startOnProject();
        // Messages from opening the project are dropped here, so the tests count those of the
        // command alone.
        notifier.clear();
    }
    // Path of the open project; tests compare it with TepVesk, and one also offers it as the
    // template.
    fs::path file;
};

TEST_F(NewProjectCommand, CancelInTheNewProjectDialogLeavesTheOpenProject) {
    TFormMain& w = window();
    const QString title = w.windowTitle();
    const QString panel1 = w.statusText(1);
    // The title, status panel and member count are taken before the command, because they are read
    // again from the same window afterwards.
    const std::size_t thanh = w.project().model.MangThanh.size();
    onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
        // Registered before the click below, since that click opens TFormNew and does not return
        // until it is closed.
        onModal("TFormNew", [](QDialog* d) { d->reject(); });
        k->findChild<QPushButton*>("BtnMacDinh")->click();
    });
    // The kp:: prefix is needed: inside these tests the plain name means the fixture class, not
    // the command.
    EXPECT_FALSE(kp::NewProjectCommand(w).TBnewClick());
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.statusText(1), panel1);
    EXPECT_EQ(w.project().CongTrinh.TepVesk, file.string());
    EXPECT_EQ(w.project().model.MangThanh.size(), thanh);
}

TEST_F(NewProjectCommand, OkOnTheDefaultsGivesAnUntitledFrameWithTheDefaultCases) {
    TFormMain& w = window();
    onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
        onModal("TFormNew", [](QDialog* d) {
            // Third level of the chain: OK in TFormNew opens this dialog, so its handler must be
            // waiting before that OK is clicked.
            onModal("TFormGanTDBanDau", [](QDialog* g) { g->findChild<QPushButton*>("BtnOK")->click(); });
            d->findChild<QPushButton*>("BtnOK")->click();
        });
        k->findChild<QPushButton*>("BtnMacDinh")->click();
    });
    ASSERT_TRUE(kp::NewProjectCommand(w).TBnewClick());
    EXPECT_EQ(w.project().CongTrinh.TepVesk, "Untitled");
    EXPECT_FALSE(w.project().model.MangThanh.empty());
    EXPECT_EQ(w.statusText(2).toStdString(), "Số tổ hợp:1");
    EXPECT_EQ(w.statusText(5).toStdString(), "Trường hợp tải");
    // The list must offer six load cases with TINHTAI selected, and the single combination,
    // counted as 1 in the status bar, takes that case with factor 1.00.
    ASSERT_EQ(w.CbTHTai()->count(), 6);
    EXPECT_EQ(w.CbTHTai()->currentText().toStdString(), "TINHTAI");
    EXPECT_EQ(w.project().model.DsToHop.at(0).Thanhphan, "1.00 [TINHTAI]");
    EXPECT_EQ(itemState("misave"), 1);
    EXPECT_TRUE(notifier.messages().empty());
    // The project has load cases: the combination editor is open to it (the run waits for combinations).
    EXPECT_EQ(itemState("miToHopTaiTrong"), 1);
    EXPECT_EQ(itemState("miTHTT"), 1);
    EXPECT_EQ(itemState("michaytk1"), 0);
}

TEST_F(NewProjectCommand, ASystemDatabaseThatCannotBeOpenedIsToldOnceByNameAndTheOpenProjectStays) {
    TFormMain& w = window();
    {
        // The inner block closes the stream, so all 4096 bytes are on disk before the command
        // tries to open the file.
        std::ofstream junk(dir() / "junk.mdb", std::ios::binary);
        junk << std::string(4096, 'x');
    }
    const struct {
        const char* file;
        const char* cause;
    } cases[] = {{"none.mdb", "Tệp không tồn tại"}, {"junk.mdb", "file is not a database"}};
    // Kept so that the window gets its own database path back after the loop has pointed it at the
    // two bad files.
    const std::string heThong = w.HeThong().Files.TepHeThong;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string tep = (dir() / c.file).string();
        w.HeThong().Files.TepHeThong = tep;
        // Taken after the path is swapped, so the comparison at the end of the pass covers what
        // the command itself changed.
        const OpenProjectState before = openProjectState();
        notifier.clear();
        onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
            // The libraries are read before the sections are chosen: the failure comes first.
            onModal("TFormNew", [](QDialog* d) { d->findChild<QPushButton*>("BtnOK")->click(); });
            k->findChild<QPushButton*>("BtnMacDinh")->click();
        });
        EXPECT_FALSE(kp::NewProjectCommand(w).TBnewClick());
        // The notifier is cleared on every pass, so one message here means one per failure, not
        // one for the whole loop.
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].text, "Có lỗi khi mở tệp hệ thống: " + tep + "\r" + c.cause +
                                                   "\rVui lòng kiểm tra lại hoặc cài lại chương trình");
        expectOpenProjectUnchanged(before);
    }
    w.HeThong().Files.TepHeThong = heThong;
}


TEST_F(NewProjectCommand, CancelInTheChooserLeavesTheOpenProject) {
    TFormMain& w = window();
    const QString title = w.windowTitle();
    const std::size_t thanh = w.project().model.MangThanh.size();
    // The chooser is left at once, so no handler for TFormNew is registered.
    onModal("TFormChonKieuTaoMoi", [](QDialog* k) { k->findChild<QPushButton*>("BtnThoat")->click(); });
    EXPECT_FALSE(kp::NewProjectCommand(w).TBnewClick());
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.project().CongTrinh.TepVesk, file.string());
    EXPECT_EQ(w.project().model.MangThanh.size(), thanh);
}

TEST_F(NewProjectCommand, FromAProjectFileTakesItsCasesAndLeavesSaveAsForTheFirstSave) {
    TFormMain& w = window();
    const std::string before = readBytes(file);
    // Sets the answer to the file request before the command runs; the request itself is checked
    // below by its title.
    nextFile = file.string();
    onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
        onModal("TFormNew", [](QDialog* d) {
            onModal("TFormGanTDBanDau", [](QDialog* g) { g->findChild<QPushButton*>("BtnOK")->click(); });
            d->findChild<QPushButton*>("BtnOK")->click();
        });
        k->findChild<QPushButton*>("BtnTuTepZRM")->click();
    });
    // The message list is tested for emptiness first, because calling front() on an empty list is
    // undefined.
    ASSERT_TRUE(kp::NewProjectCommand(w).TBnewClick()) << (notifier.messages().empty() ? "" : notifier.messages().front().text);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().title, "Lựa chọn file cần lấy thông số");
    EXPECT_EQ(w.project().CongTrinh.TepVesk, "Untitled");
    const ProjectTables mau = shellProject();
    // The expected cases come from the template project, not from the six defaults of the test
    // above.
    ASSERT_EQ(w.CbTHTai()->count(), static_cast<int>(mau.model.DsTruongHopTai.size()));
    EXPECT_EQ(w.CbTHTai()->itemText(0).toStdString(), mau.model.DsTruongHopTai[0].Tentai);
    EXPECT_EQ(w.project().model.DsToHop.size(), mau.model.DsToHop.size());
    for (const char* item : {"tbGhiTep", "TBGhiTenKhac", "TBThayDoiThongTinCongTrinh", "miChinhSuaThongTinCongTrinh"}) {
        EXPECT_EQ(itemState(item), 0) << item;
    }
    EXPECT_EQ(itemState("misave"), 1);
    // The chosen file is only read.
    EXPECT_EQ(readBytes(file), before);
}

// A project file of TCVN 5574-91 taken as the template of a new project: by TCVN 5574-2012 its concrete
// materials take the equivalent classes with the strength table's values (the grade 300 included), a grade
// without an equivalent is named and kept; by its own code every value stays as the file has it.
TEST_F(NewProjectCommand, FromAProjectFileOfTheOtherCodeTheMaterialsTakeTheNewCodesStrengths) {
    ProjectTables mau = shellProject();
    mau.CongTrinh.TCTK.Dam = mau.CongTrinh.TCTK.Cot = "TCVN 5574-91";
    // A copy, not a reference: the list is cleared on the next line. It also serves as the
    // fallback result of cua below.
    TVatLieu bt = mau.model.DsVatLieu.at(0);
    mau.model.DsVatLieu.clear();
    // Spelling out the first pair fixes the element type, which lets the other entries be plain
    // braces.
    for (const auto& [ten, mac] : {std::pair{"BTB20", "250"}, {"BT300", "300"}, {"BT700", "700"}}) {
        bt.TenVatLieu = ten;
        bt.LoaiVatLieu = mac;
        bt.Rn = 999, bt.Rk = 77, bt.E = 2.5e6, bt.Anpha = 0; // none of them a table value
        mau.model.DsVatLieu.push_back(bt);
    }
    const fs::path tep = makeProjectFile(file.parent_path() / "mau91.vesk", mau);
    // Both passes read the same template file, so finding 999 again in the second shows that
    // converting in the first did not write back to it.
    for (const int maTc : {1, 0}) {
        SCOPED_TRACE(maTc == 1 ? "TCVN 5574-2012" : "TCVN 5574-91");
        TFormMain& w = window();
        nextFile = tep.string();
        notifier.clear();
        onModal("TFormChonKieuTaoMoi", [maTc](QDialog* k) {
            onModal("TFormNew", [maTc](QDialog* d) {
                onModal("TFormGanTDBanDau", [](QDialog* g) { g->findChild<QPushButton*>("BtnOK")->click(); });
                // maTc completes the button's name: 1 checks RadioTc1 and 0 checks RadioTc0.
                d->findChild<QRadioButton*>(QString("RadioTc%1").arg(maTc))->setChecked(true);
                d->findChild<QPushButton*>("BtnOK")->click();
            });
            k->findChild<QPushButton*>("BtnTuTepZRM")->click();
        });
        ASSERT_TRUE(kp::NewProjectCommand(w).TBnewClick());
        const std::vector<TVatLieu>& vl = w.project().model.DsVatLieu;
        auto cua = [&](const std::string& ten) -> const TVatLieu& {
            const auto it = std::find_if(vl.begin(), vl.end(), [&](const TVatLieu& v) { return v.TenVatLieu == ten; });
            // A missing material fails the test here, and returning bt avoids dereferencing end(),
            // so the remaining checks can still run.
            EXPECT_NE(it, vl.end()) << ten;
            return it == vl.end() ? bt : *it;
        };
        if (maTc == 0) {
            for (const TVatLieu& v : mau.model.DsVatLieu) {
                EXPECT_EQ(cua(v.TenVatLieu).LoaiVatLieu, v.LoaiVatLieu);
                EXPECT_FLOAT_EQ(static_cast<float>(cua(v.TenVatLieu).Rn), 999);
            }
            continue;
        }
        // The expected values are read straight from the system database, under the name TCVN
        // 356-2005 although this pass chose TCVN 5574-2012.
        std::vector<input::MacBeTong> bang;
        ASSERT_TRUE(input::docMacBeTong(w.HeThong().Files.TepHeThong, "TCVN 356-2005", bang));
        for (const auto& [ten, cap] : {std::pair{"BTB20", "B20"}, {"BT300", "B22.5"}}) {
            const TVatLieu& v = cua(ten);
            const auto hang = std::find_if(bang.begin(), bang.end(), [&](const input::MacBeTong& r) {
                // Spacing, decimal comma and letter case are levelled just to find the row:
                // "B22,5" and "B 22.5" both match "B22.5". The material itself must carry the
                // table's exact spelling.
                return QString::fromStdString(r.Mac).remove(' ').replace(',', '.').toLower() ==
                       QString(cap).toLower();
            });
            ASSERT_NE(hang, bang.end()) << cap;
            EXPECT_EQ(v.LoaiVatLieu, hang->Mac) << ten;
            EXPECT_FLOAT_EQ(static_cast<float>(v.Rn), static_cast<float>(hang->Rn)) << ten;
            EXPECT_FLOAT_EQ(static_cast<float>(v.Rk), static_cast<float>(hang->Rk)) << ten;
            EXPECT_FLOAT_EQ(static_cast<float>(v.E), static_cast<float>(hang->E)) << ten;
            EXPECT_FLOAT_EQ(static_cast<float>(v.Anpha), static_cast<float>(hang->Anpha)) << ten;
            // The template had 0 here, so this rules out a match in which the table row is 0 as
            // well.
            EXPECT_GT(v.Anpha, 0) << ten;
        }
        // 999 was planted in the template, so seeing it again proves that the grade without an
        // equivalent kept its own value.
        EXPECT_FLOAT_EQ(static_cast<float>(cua("BT700").Rn), 999);
        // Searches every message for the material's line, so the test does not depend on message
        // order or on the rest of the wording.
        const bool named = std::any_of(notifier.messages().begin(), notifier.messages().end(), [](const auto& m) {
            return m.text.find("- BT700 (mác") != std::string::npos;
        });
        EXPECT_TRUE(named) << (notifier.messages().empty() ? "" : notifier.messages().back().text);
    }
}

} // namespace
} // namespace kp::test
