// "Phần mềm SAP/ETABS" from the main window: the dialog, the import as a new unsaved project beside the
// source, and the open project left as it was by a cancel or a failing import.

#include "ShellFixture.h"

#include "../input/DialogTestSupport.h"

#include "../project/import/SapEtabsSource.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace kp::test {
namespace {

using input::test::onModal;

// Each test starts with a project already open and an empty notifier, then runs the command
// directly on the main window.
class SapEtabsCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startOnProject();
        // Anything reported while starting would otherwise be counted by the tests that expect
        // exactly one message.
        notifier.clear();
    }
    // Fills the dialog, chooses `source` and accepts.
    void answerDialog(const fs::path& source) {
        // Call this before the command: it only registers the handler, which runs once the dialog
        // is up. By then this function has returned, so `source` is captured by copy.
        onModal("TFormLayDLTuSAP_ETABS", [this, source](QDialog* d) {
            for (const char* e : {"TxtChuDT", "TxtDDXD", "TxtNguoitinh", "TxtNguoikiem"})
                d->findChild<QLineEdit*>(e)->setText("x");
            // Set before the click, because the file request raised by the button takes its answer
            // from here.
            nextFile = source.string();
            d->findChild<QPushButton*>("BtnOpentepnoiluc")->click();
            d->findChild<QPushButton*>("BtnDongy")->click();
        });
    }
    // Files below the work folder whose name is `name`.
    int inWorkFolder(const std::string& name) {
        int n = 0;
        // Searches at every depth and counts folders as well as files. The iterator throws if
        // "tmp" does not exist.
        for (const auto& e : fs::recursive_directory_iterator(dir() / "tmp"))
            if (e.path().filename() == name) ++n;
        return n;
    }
};

TEST_F(SapEtabsCommand, ImportsTheExportAsAnUnsavedProject) {
    TFormMain& w = window();
    const fs::path src = projects() / "frame.mdb";
    vietKhungSap(src);
    // Taken before the command runs, so the comparison at the end shows that the import did not
    // write to the source.
    const std::string before = readBytes(src);
    answerDialog(src);
    ASSERT_TRUE(kp::SapEtabsCommand(w).tbLayDLtuSAPETABSClick());
    // ASSERT rather than EXPECT, since the next line indexes the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Chọn tệp kết quả nội lực SAP/ETABS(*.mdb, *.accdb)");

    const ProjectTables& p = w.project();
    // The project path is the source path with its extension replaced: frame.mdb gives frame.tzk
    // in the same folder.
    EXPECT_EQ(p.CongTrinh.TepVesk, (projects() / "frame.tzk").string());
    EXPECT_EQ(p.CongTrinh.TenCT, "Công trình xây dựng A");
    EXPECT_EQ(p.CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(p.model.MangThanh.size(), 17u);
    for (const TGraphLine& t : p.model.MangThanh) EXPECT_FALSE(t.TenTD.empty()) << t.Ten;
    EXPECT_NE(w.windowTitle().toStdString().find("-[" + (projects() / "frame.tzk").string() + "]"), std::string::npos);
    EXPECT_EQ(w.statusText(1).toStdString(), "Số thanh: 17, Số nút: 12, Số tấm: 0");
    EXPECT_EQ(w.statusText(3).toStdString(), "TCVN 5574-2012");
    EXPECT_EQ(w.statusText(4).toStdString(), "Đơn vị: Tấn-m");
    EXPECT_EQ(w.CbTHTai()->count(), 3);
    // The project counts as changed straight after the import, since nothing has been saved yet.
    EXPECT_TRUE(w.CongTrinhThayDoi());
    EXPECT_TRUE(w.DaMoCongTrinh());
    // The open project keeps one cache in the work folder, while the intermediate nguon.sqlite
    // must be gone.
    EXPECT_EQ(inWorkFolder("frame_cache_mem"), 1);
    EXPECT_EQ(inWorkFolder("nguon.sqlite"), 0);
    EXPECT_FALSE(fs::exists(projects() / "frame.tzk")); // written by the first save only
    EXPECT_EQ(readBytes(src), before);
    // One warning names the load rows left out.
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("4 dòng tải trọng không được nhập"), std::string::npos);
    grabIfAsked("sap-import");
}

TEST_F(SapEtabsCommand, AnAccessExportIsConvertedOnce) {
    // Kept outside "tmp" and under another name, so it cannot affect the work folder count below.
    const fs::path khung = dir() / "khung.sqlite";
    vietKhungSap(khung);
    // Must outlive the command, so that runs() covers both the choice in the dialog and the
    // import.
    const CountingConverter converter(dir(), khung);
    const fs::path src = projects() / "frame.mdb";
    vietDauAccess(src);

    answerDialog(src);
    ASSERT_TRUE(kp::SapEtabsCommand(window()).tbLayDLtuSAPETABSClick());
    EXPECT_EQ(window().project().model.MangThanh.size(), 17u);
    // Chosen in the dialog and imported: one conversion.
    EXPECT_EQ(converter.runs(), 1);
    EXPECT_EQ(inWorkFolder("nguon.sqlite"), 0);
}

TEST_F(SapEtabsCommand, CancelAtTheSaveQuestionChangesNothing) {
    TFormMain& w = window();
    // The changed flag is what brings up the save question. It is set before the snapshot so that
    // the snapshot includes it.
    w.setCongTrinhThayDoi(true);
    const OpenProjectState s = openProjectState();
    notifier.scriptAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(kp::SapEtabsCommand(w).tbLayDLtuSAPETABSClick());
    expectOpenProjectUnchanged(s);
    // No file was requested, so the command stopped before the import dialog could ask for one.
    EXPECT_TRUE(requests.empty());
}

TEST_F(SapEtabsCommand, ACancelledDialogOrAFailingImportLeavesTheOpenProject) {
    TFormMain& w = window();
    // One snapshot serves both halves, so the second comparison would also show anything left by
    // the cancelled dialog.
    const OpenProjectState s = openProjectState();
    onModal("TFormLayDLTuSAP_ETABS", [](QDialog* d) { d->findChild<QPushButton*>("BtnHuybo")->click(); });
    EXPECT_FALSE(kp::SapEtabsCommand(w).tbLayDLtuSAPETABSClick());
    expectOpenProjectUnchanged(s);

    const fs::path src = projects() / "frame.mdb";
    vietKhungSap(src);
    {
        // The inner scope closes the connection before the import opens the same file.
        auto c = db::Connection::open(src.string());
        c->execute("DROP TABLE \"Joint Coordinates\"");
    }
    answerDialog(src);
    EXPECT_FALSE(kp::SapEtabsCommand(w).tbLayDLtuSAPETABSClick());
    expectOpenProjectUnchanged(s);
    EXPECT_EQ(notifier.count("Không tìm thấy bảng Joint Coordinates,hãy kiểm tra tệp mdb đã xuất từ SAP"), 1);
    EXPECT_EQ(inWorkFolder("frame_cache_mem"), 0);
}

// Impossible numbers in the export: the import is refused with a message naming the table, row and
// column, and the open project stays as it was.
TEST_F(SapEtabsCommand, ImpossibleNumbersLeaveTheOpenProject) {
    TFormMain& w = window();
    const OpenProjectState s = openProjectState();
    struct Case {
        const char* name;
        // 1e999 is beyond the range of a double, so SQLite stores infinity, which the message
        // shows as "Inf".
        const char* sql;
        const char* message;
    } cases[] = {
        {"infinite coordinate", "UPDATE \"Joint Coordinates\" SET GlobalZ = 1e999 WHERE Joint = '5'",
         "bảng Joint Coordinates, dòng 5 (Joint \"5\"), cột GlobalZ: giá trị \"Inf\" không hợp lệ"},
        {"position -5", "UPDATE \"Frame Loads - Distributed\" SET RelDistA = -5 WHERE rowid = 2",
         "bảng Frame Loads - Distributed, dòng 2, cột RelDistA: giá trị \"-5\" không hợp lệ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path src = projects() / "frame.mdb";
        // Each case needs a fresh frame without the previous case's edit. On the first pass there
        // is no file, and remove just returns false.
        fs::remove(src);
        vietKhungSap(src);
        {
            auto db = db::Connection::open(src.string());
            db->execute(c.sql);
        }
        // Without this the second case would find two messages, its own and the first one's.
        notifier.clear();
        answerDialog(src);
        EXPECT_FALSE(kp::SapEtabsCommand(w).tbLayDLtuSAPETABSClick());
        // Compared with the state from before the loop, so changes cannot build up unnoticed from
        // case to case.
        expectOpenProjectUnchanged(s);
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_NE(notifier.messages()[0].text.find(c.message), std::string::npos) << notifier.messages()[0].text;
        EXPECT_EQ(inWorkFolder("frame_cache_mem"), 0);
    }
}

} // namespace
} // namespace kp::test
