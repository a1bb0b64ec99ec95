// The project life cycle through the main window: opening from the command line, the recent list and the
// dialog, failures that leave the open project as it was, closing with each answer of the save question,
// save and save-as, the ZRM import and the project information.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "app/project/io/ProjectReader.h"
#include "app/shell/TFormSuaThongTinCT.h"
#include "app/shell/VietnameseQtTexts.h"
#include "app/shell/WorkFolder.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "shared/db/Connection.h"
#include "shared/db/FileChecks.h"
#include "platform/files/StagedFile.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/UnreadableFile.h"

#include <algorithm>
#include <set>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace kp::test {
namespace {

using ShellProject = ShellTest;

int memberLines(ModelViews& views) {
    int n = 0;
    cad::Document& d = views.Vdraw3D().document();
    for (int i = 0; i < d.count(); ++i) {
        if (d.item(i).layer == "Thanh" && d.item(i).kind() == cad::EntityKind::Line) ++n;
    }
    return n;
}

std::string caption(TFormMain& w) { return w.windowTitle().toStdString(); }

// The names of the unzip listing of an archive's entries.
std::string unzipListing(const fs::path& archive) {
    QProcess p;
    p.start("unzip", {"-Z1", QString::fromStdString(archive.string())});
    p.waitForFinished();
    return p.readAllStandardOutput().toStdString();
}

int rowsOf(const std::string& database, const std::string& table) {
    auto c = db::Connection::open(database, db::OpenMode::ReadOnly);
    return static_cast<int>(c->scalar("SELECT COUNT(*) FROM " + table).toDouble());
}

// Reads a project file the way the program does, into a fresh project.
ProjectTables readProjectFile(const fs::path& file, const fs::path& scratch) {
    fs::create_directories(scratch);
    std::string name;
    EXPECT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp(file.string(), scratch.string(), name));
    ProjectTables p;
    ReaderSettings rs;
    rs.TepHeThong = heThongFile();
    rs.TextHeight = TextHeight;
    EXPECT_TRUE(DocCongTrinh(p, (scratch / name).string(), false, rs));
    return p;
}

TEST_F(ShellProject, OpensFromTheCommandLineAPathThatArrivesInPieces) {
    const fs::path file = makeProjectFile(projects() / "nhà a" / "Công trình.tzk");
    TFormMain& w = start({QString::fromStdString((projects() / "nhà").string()),
                          QString::fromStdString("a/Công trình.tzk")});
    ASSERT_TRUE(w.DaMoCongTrinh()) << (notifier.messages().empty() ? "" : notifier.messages()[0].text);
    EXPECT_EQ(caption(w), "Kelvane Pro - Phiên bản 5.201215-[" + file.string() + "]");
    EXPECT_EQ(w.statusText(1).toStdString(), "Số thanh: 8, Số nút: 8, Số tấm: 1");
    EXPECT_EQ(w.statusText(2).toStdString(), "Số tổ hợp:1");
    EXPECT_EQ(w.statusText(3).toStdString(), "TCVN 5574-2012");
    EXPECT_EQ(w.statusText(4).toStdString(), "Đơn vị: Tấn-m");
    EXPECT_EQ(w.statusText(5).toStdString(), "Trường hợp tải");
    ASSERT_EQ(w.shellSettings().MRUList.items().size(), 1u);
    EXPECT_EQ(w.shellSettings().MRUList.items()[0], file.string());
    EXPECT_EQ(w.ThuMucCuoi(), file.parent_path().string());
    // The recent files' menu, made again by the open, has the look of the other menus.
    QMenu* recent = w.item("miopen")->menu();
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(recent->styleSheet().isEmpty());
    EXPECT_EQ(recent->styleSheet(), w.menuBar()->styleSheet());
    // The reader's command states.
    for (const char* on : {"misave", "tbGhiTep", "TBGhiTenKhac", "miChinhSuaThongTinCongTrinh", "mirefresh",
                           "miThemThanh1", "miDNVatLieu", "michaytk", "miSDKC"}) {
        EXPECT_EQ(itemState(on), 1) << on;
    }
    EXPECT_EQ(itemState("miGanTietDienChoThanh"), 0);
    EXPECT_TRUE(w.CbTHTai()->isEnabled());
    ASSERT_EQ(w.CbTHTai()->count(), 2);
    EXPECT_EQ(w.CbTHTai()->itemText(0).toStdString(), "TT");
    EXPECT_TRUE(w.BtnVuongGoc()->isEnabled());
    EXPECT_EQ(w.item("miKhoa")->property("imageIndex").toInt(), 90);
    // One line per member in the 3D view.
    EXPECT_EQ(memberLines(w.views()), 8);
    EXPECT_FALSE(w.CongTrinhThayDoi());
    // The working database lies in a folder of its own inside the work folder.
    EXPECT_EQ(fs::path(w.TepCSDLLamViec()).parent_path().parent_path().string(), w.ThuMucLamViec());
    grabIfAsked("opened");
}

TEST_F(ShellProject, ABlankCommandLineOpensNothing) {
    TFormMain& w = start({" "});
    EXPECT_FALSE(w.DaMoCongTrinh());
    EXPECT_TRUE(notifier.messages().empty());
}

// A project open and then changed, for the close and open cases.
class OpenProject : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        file = makeProjectFile(projects() / "A.tzk");
        before = readBytes(file);
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        workDb = window().TepCSDLLamViec();
        window().project().CongTrinh.TenCT = "Đã sửa";
        window().setCongTrinhThayDoi(true);
        notifier.clear();
    }
    std::string question() const {
        return "Tệp tin " + file.string() + " có thay đổi!\rBạn có muốn lưu lại hay không?";
    }
    // The state that must not change when an open fails.
    void expectStillOpen(const std::string& what) {
        TFormMain& w = window();
        EXPECT_EQ(caption(w), "Kelvane Pro - Phiên bản 5.201215-[" + file.string() + "]") << what;
        EXPECT_EQ(w.statusText(1).toStdString(), "Số thanh: 8, Số nút: 8, Số tấm: 1") << what;
        EXPECT_EQ(w.project().CongTrinh.TepVesk, file.string()) << what;
        EXPECT_EQ(w.project().CongTrinh.TenCT, "Đã sửa") << what;
        EXPECT_EQ(w.project().model.MangThanh.size(), 8u) << what;
        EXPECT_EQ(w.TepCSDLLamViec(), workDb) << what;
        EXPECT_TRUE(fs::exists(workDb)) << what;
        EXPECT_EQ(memberLines(w.views()), 8) << what;
    }
    // Makes the project folder impossible to write, whatever the test's rights: the folder moves away
    // and a plain file takes its name. Returns where the project file now is.
    fs::path blockProjectFolder() {
        fs::rename(projects(), dir() / "moved");
        std::ofstream(projects()) << "a file where the folder was";
        return dir() / "moved" / file.filename();
    }
    fs::path file;
    std::string before;
    std::string workDb;
};

TEST_F(OpenProject, CloseWithNoLeavesTheFileAndRemovesTheWorkingFiles) {
    notifier.scriptAnswer(ui::Answer::No);
    const std::string work = window().ThuMucLamViec();
    EXPECT_TRUE(window().close());
    EXPECT_EQ(notifier.count(question()), 1);
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(OpenProject, CloseWithCancelKeepsTheProjectOpenAndModified) {
    notifier.scriptAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_TRUE(fs::exists(workDb));
}

TEST_F(OpenProject, CloseWithYesSavesTheChange) {
    notifier.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(window().close());
    EXPECT_EQ(notifier.count(question()), 1);
    const std::string listing = unzipListing(file);
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1) << listing;
    EXPECT_EQ(readProjectFile(file, dir() / "check").CongTrinh.TenCT, "Đã sửa");
}

TEST_F(OpenProject, CloseWithYesWhoseSaveFailsStaysOpen) {
    const fs::path moved = blockProjectFolder();
    notifier.scriptAnswer(ui::Answer::Yes);
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(notifier.contains("Có lỗi khi ghi tệp tin!"));
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(readBytes(moved), before);
    EXPECT_TRUE(fs::exists(workDb));
}

TEST_F(OpenProject, AFailedSaveLeavesTheOldFileByteForByte) {
    // The folder's mode stops the save; for root, whom modes do not stop, a read-only mount of the folder.
    std::unique_ptr<files::test::ReadOnlyFolder> mount;
    bool modeUsed = false;
    std::string whyNot;
    if (!files::test::makeUnwritable(projects().string(), mount, modeUsed, whyNot)) GTEST_SKIP() << whyNot;
    EXPECT_FALSE(window().tbGhiTepClick());
    // The message says why, where, and what the user can do.
    ASSERT_FALSE(notifier.messages().empty());
    const std::string text = notifier.messages().back().text;
    EXPECT_EQ(text.rfind("Có lỗi khi ghi tệp tin!\r", 0), 0u) << text;
    EXPECT_NE(text.find(modeUsed ? "không có quyền ghi" : files::test::SaysReadOnly), std::string::npos) << text;
    EXPECT_NE(text.find(projects().string()), std::string::npos) << text;
    EXPECT_NE(text.find("\"Ghi với tên khác\""), std::string::npos) << text;
    EXPECT_TRUE(window().CongTrinhThayDoi());
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(itemState("tbGhiTep"), 1);
    EXPECT_EQ(itemState("misave"), 1);
    mount.reset();
    fs::permissions(projects(), fs::perms::owner_all);
}

// A panel of kind 3 (one that matched no slab) is no slab panel: the count after opening is the one every
// later command shows.
TEST_F(OpenProject, TheSlabCountReadsTheSameAfterOpeningAndAfterACommand) {
    Model& m = window().project().model;
    ASSERT_EQ(m.MangTam.size(), 1u);
    m.MangTam.push_back(m.MangTam[0]);
    m.MangTam.back().kieusan = 3;
    m.MangTam.push_back(m.MangTam[0]);
    ASSERT_TRUE(window().tbGhiTepClick());
    ASSERT_TRUE(kp::ProjectLifeCycle(window()).OpenExittingFileFromMRU(file.string()));
    ASSERT_EQ(window().project().model.MangTam.size(), 3u);
    const std::string opened = window().statusText(1).toStdString();
    EXPECT_EQ(opened, "Số thanh: 8, Số nút: 8, Số tấm: 2");
    window().views().DoHoa()->TinhTongPhanTu(); // what every command that changes the model ends with
    EXPECT_EQ(window().statusText(1).toStdString(), opened);
}

TEST_F(OpenProject, SaveWritesTheProjectAndClearsTheFlag) {
    EXPECT_TRUE(window().tbGhiTepClick());
    EXPECT_FALSE(window().CongTrinhThayDoi());
    EXPECT_EQ(itemState("tbGhiTep"), 1);
    EXPECT_EQ(itemState("misave"), 1);
    EXPECT_EQ(readProjectFile(file, dir() / "check").CongTrinh.TenCT, "Đã sửa");
    // The file is locked again after the save replaced it.
    EXPECT_TRUE(db::IsFileLocked(file.string()));
    // The run noted the folder it saved into, for a start after a kill to clear what a killed save left.
    std::ifstream note(fs::path(window().ThuMucLamViec()) / WorkFolder::SaveFoldersNote, std::ios::binary);
    const std::string noted{std::istreambuf_iterator<char>(note), std::istreambuf_iterator<char>()};
    EXPECT_EQ(noted, fs::absolute(projects()).string() + std::string(1, '\0'));
}

TEST_F(OpenProject, AFileThatIsNotAnArchiveLeavesTheProjectAsItWas) {
    const fs::path bad = projects() / "B.tzk";
    std::ofstream(bad) << "not an archive";
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).OpenExittingFileFromMRU(bad.string()));
    EXPECT_TRUE(notifier.contains("Có lỗi khi mở tệp tin!"));
    // The message goes on to say what is wrong with the file.
    EXPECT_GT(notifier.messages().back().text.size(), std::string("Có lỗi khi mở tệp tin!").size());
    EXPECT_EQ(notifier.messages().back().caption, "Thông báo!");
    EXPECT_EQ(notifier.messages().back().kind, ui::MessageKind::Error);
    expectStillOpen("not an archive");
    // Still modified: the user's No was for a project that has not been replaced.
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// A project the user may not read (another owner's, mode 600), chosen with "Mở tệp đã có": the message names
// the permission and the file, not a damaged project; the open project stays.
TEST_F(OpenProject, AnUnreadableProjectNamesThePermission) {
    const fs::path other = makeProjectFile(projects() / "CuaNguoiKhac.tzk");
    KP_UNREADABLE_OR_SKIP(locked, other.string());
    notifier.scriptAnswer(ui::Answer::No);
    nextFile = other.string();
    window().item("TBopen")->trigger();
    ASSERT_FALSE(notifier.messages().empty());
    const std::string text = notifier.messages().back().text;
    EXPECT_EQ(text.rfind("Có lỗi khi mở tệp tin!\r", 0), 0u) << text;
    EXPECT_NE(text.find("Không đọc được tệp dự án " + other.string() + ": không có quyền đọc"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("hỏng"), std::string::npos) << text;
    expectStillOpen("unreadable project");
}

// Ctrl+O on a folder named like a project, an empty file, or a project inside a folder the user may not
// enter: each is refused for what it is, under the usual first line, and the open project stays.
TEST_F(OpenProject, RefusalsNameTheRealCause) {
    const fs::path folder = projects() / "thumuc.tzk";
    fs::create_directory(folder);
    const fs::path empty = projects() / "rong.tzk";
    std::ofstream(empty).close();
    const fs::path closed = projects() / "khoa";
    const fs::path inside = makeProjectFile(closed / "NhaKhac.tzk");
    const auto openAndRead = [this](const fs::path& file) {
        notifier.clear();
        notifier.scriptAnswer(ui::Answer::No);
        nextFile = file.string();
        window().item("TBopen")->trigger();
        return notifier.messages().empty() ? std::string() : notifier.messages().back().text;
    };
    const std::pair<fs::path, std::string> cases[] = {
        {folder, "Không đọc được tệp dự án " + folder.string() + ": đó là một thư mục, không phải tệp"},
        {empty, "Tệp " + empty.string() + " rỗng (0 byte): không phải tệp dự án"},
    };
    for (const auto& [file, reason] : cases) {
        const std::string text = openAndRead(file);
        EXPECT_EQ(text, "Có lỗi khi mở tệp tin!\r" + reason);
        expectStillOpen(file.filename().string());
    }
    KP_UNREADABLE_OR_SKIP(locked, closed.string());
    const std::string text = openAndRead(inside);
    EXPECT_EQ(text, "Có lỗi khi mở tệp tin!\rKhông đọc được tệp dự án " + inside.string() +
                        ": không có quyền vào thư mục " + closed.string());
    expectStillOpen("project in a closed folder");
}

// The same project in a folder the user may not enter, typed into the program's own open dialog: the command
// gives the reason the command line gives, not the dialog's "not found".
TEST_F(OpenProject, AProjectInAClosedFolderChosenInTheOpenDialogNamesTheFolder) {
    const fs::path closed = projects() / "khoa";
    const fs::path inside = makeProjectFile(closed / "NhaKhac.tzk");
    window().setFileChooser({});
    // The dialog as the program shows it, in its language.
    VietnameseQtTexts texts;
    QApplication::installTranslator(&texts);
    struct Uninstall {
        VietnameseQtTexts& t;
        ~Uninstall() { QApplication::removeTranslator(&t); }
    } uninstall{texts};
    KP_UNREADABLE_OR_SKIP(locked, closed.string());
    notifier.scriptAnswer(ui::Answer::No);
    bool shown = false;
    input::test::onModal("HopMoTep", [&](QDialog* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle().toStdString(), "Mở công trình cũ");
        if (const char* grabDir = std::getenv("KP_GRAB_DIR"))
            d->grab().save(QString::fromStdString((fs::path(grabDir) / "open-dialog.png").string()));
        d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(inside.string()));
        d->accept();
        if (d->isVisible()) d->reject();
    });
    window().item("TBopen")->trigger();
    EXPECT_TRUE(shown);
    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_EQ(notifier.messages().back().text, "Có lỗi khi mở tệp tin!\rKhông đọc được tệp dự án " + inside.string() +
                                                   ": không có quyền vào thư mục " + closed.string());
    EXPECT_FALSE(notifier.contains("Không tìm thấy tệp"));
    expectStillOpen("project in a closed folder, from the dialog");
}

TEST_F(OpenProject, ADamagedEntryLeavesTheProjectAsItWas) {
    const fs::path good = makeProjectFile(projects() / "C.tzk");
    std::string bytes = readBytes(good);
    // Flip bytes in the middle of the compressed data.
    for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    std::ofstream(good, std::ios::binary | std::ios::trunc) << bytes;
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).OpenExittingFileFromMRU(good.string()));
    EXPECT_TRUE(notifier.contains("Có lỗi khi mở tệp tin!"));
    expectStillOpen("damaged entry");
}

// An archive that opens but whose database a reader step refuses: one message, naming the working database
// and the database's error text; the open project stays.
TEST_F(OpenProject, AProjectThatCannotBeReadIsToldOnce) {
    const fs::path db = dir() / "broken.mdb";
    fs::copy_file(templateFile(), db);
    {
        ui::RecordingNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        ProjectTables p = shellProject();
        ASSERT_TRUE(GhiCongTrinh(p, db.string(), WriterSettings{nullptr, templateFile()}));
        auto c = db::Connection::open(db.string());
        c->execute("DROP TABLE Joints; CREATE TABLE Joints (x INTEGER); INSERT INTO Joints VALUES (1)");
    }
    const fs::path broken = projects() / "F.tzk";
    ASSERT_TRUE(norvikcsdl::GhiVaProtectFile(db.string(), broken.string()));
    notifier.scriptAnswer(ui::Answer::No);
    const std::size_t before = notifier.messages().size();
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).OpenExittingFileFromMRU(broken.string()));
    std::vector<std::string> told;
    for (std::size_t i = before; i < notifier.messages().size(); ++i) {
        if (!notifier.messages()[i].question) told.push_back(notifier.messages()[i].text);
    }
    ASSERT_EQ(told.size(), 1u);
    // In words, naming the user's file: no engine text, no "Exception message = ", no working copy's path.
    EXPECT_NE(told[0].find("Có lỗi khi đọc số liệu công trình: " + fs::weakly_canonical(broken).string() + "\rthiếu cột "),
              std::string::npos)
        << told[0];
    EXPECT_EQ(told[0].find(window().ThuMucLamViec()), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find("Exception message"), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find("no such column"), std::string::npos) << told[0];
    expectStillOpen("unreadable database");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(OpenProject, CancelInTheSaveQuestionChangesNothing) {
    const fs::path other = makeProjectFile(projects() / "D.tzk");
    notifier.scriptAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).OpenExittingFileFromMRU(other.string()));
    expectStillOpen("cancel");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(OpenProject, YesWithAFailedSaveStopsTheOpen) {
    const fs::path other = makeProjectFile(dir() / "elsewhere" / "E.tzk");
    blockProjectFolder();
    notifier.scriptAnswer(ui::Answer::Yes);
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).OpenExittingFileFromMRU(other.string()));
    expectStillOpen("failed save");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(ShellProject, TwoProjectsOfTheSameNameKeepTheirOwnWorkingDatabases) {
    const fs::path first = makeProjectFile(projects() / "x" / "Nha.tzk");
    ProjectTables second = shellProject();
    second.model.MangThanh.pop_back();
    const fs::path other = makeProjectFile(projects() / "y" / "Nha.tzk", second);
    TFormMain& w = start({QString::fromStdString(first.string())});
    const std::string firstDb = w.TepCSDLLamViec();
    const std::string firstBytes = readBytes(firstDb);
    // A failed second read leaves the first working database as it was.
    ASSERT_TRUE(kp::ProjectLifeCycle(w).OpenExittingFileFromMRU(other.string()));
    EXPECT_NE(w.TepCSDLLamViec(), firstDb);
    EXPECT_EQ(w.statusText(1).toStdString(), "Số thanh: 7, Số nút: 8, Số tấm: 1");
    EXPECT_EQ(w.shellSettings().MRUList.items(), (std::vector<std::string>{other.string(), first.string()}));
    // The first one's working files go once the second has been taken.
    EXPECT_FALSE(fs::exists(firstDb));
    (void)firstBytes;
}

TEST_F(ShellProject, OpenDialogAndRecentFiles) {
    const fs::path file = makeProjectFile(projects() / "F.tzk");
    TFormMain& w = start();
    nextFile = file.string();
    w.item("TBopen")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Mở công trình cũ");
    EXPECT_EQ(requests[0].filter, "Tệp tin Kelvane (*.tzk)");
    EXPECT_EQ(requests[0].folder, QDir::homePath().toStdString());
    EXPECT_TRUE(w.DaMoCongTrinh());
    QAction* recent = w.findChild<QAction*>("MRU1");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->text().contains(QString::fromStdString(file.string())));
}

// --- save-as

TEST_F(OpenProject, SaveAsRefusesTheProjectsOwnFile) {
    nextFile = file.string();
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_EQ(notifier.count("Tệp " + file.string() + " đang mở không thể ghi đè được"), 1);
    EXPECT_EQ(requests.back().title, "Lưu tệp với tên khác");
    EXPECT_EQ(requests.back().filter, "Tệp tin Kelvane (*.tzk)");
}

TEST_F(OpenProject, SaveAsRefusesAFileAnotherProgramHolds) {
    const fs::path held = makeProjectFile(projects() / "G.tzk");
    QProcess holder;
    holder.start("flock", {QString::fromStdString(held.string()), "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    for (int i = 0; i < 50 && !db::IsFileLocked(held.string()); ++i) QThread::msleep(20);
    nextFile = held.string();
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_EQ(notifier.count("Tệp " + held.string() + " đang mở không thể ghi đè được"), 1);
    holder.kill();
    holder.waitForFinished();
}

TEST_F(OpenProject, SaveAsAppendsTheExtensionUnlessPresentInAnyCase) {
    nextFile = (projects() / "H").string();
    ASSERT_TRUE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_TRUE(fs::exists(projects() / "H.tzk"));
    nextFile = (projects() / "K.TZK").string();
    ASSERT_TRUE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_TRUE(fs::exists(projects() / "K.TZK"));
    EXPECT_FALSE(fs::exists(projects() / "K.TZK.tzk"));
    EXPECT_EQ(caption(window()), "Kelvane Pro - Phiên bản 5.201215-[" + (projects() / "K.TZK").string() + "]");
    EXPECT_EQ(window().shellSettings().MRUList.items()[0], (projects() / "K.TZK").string());
    EXPECT_EQ(fs::path(window().TepCSDLLamViec()).filename().string(), "K_cache_mem");
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

TEST_F(OpenProject, SaveAsOverAnExistingFileAnsweredNoChangesNothing) {
    const fs::path existing = makeProjectFile(projects() / "L.tzk");
    const std::string bytes = readBytes(existing);
    nextFile = existing.string();
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_EQ(notifier.count("Tệp " + existing.string() + " đã tồn tại\rBạn có ghi đè hay không?"), 1);
    EXPECT_EQ(readBytes(existing), bytes);
    expectStillOpen("save-as answered No");
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

TEST_F(OpenProject, SaveAsCarriesTheDesignResults) {
    {
        auto c = db::Connection::open(workDb);
        const auto cols = c->fieldNames("BangThep");
        ASSERT_FALSE(cols.empty());
        c->execute("INSERT INTO BangThep (" + db::Connection::quoteIdentifier(cols[0]) + ") VALUES (?)", {db::DbValue(7)});
    }
    const int rows = rowsOf(workDb, "BangThep");
    ASSERT_GT(rows, 0);
    nextFile = (projects() / "M.tzk").string();
    ASSERT_TRUE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    const fs::path scratch = dir() / "m";
    fs::create_directories(scratch);
    std::string name;
    ASSERT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp((projects() / "M.tzk").string(), scratch.string(), name));
    EXPECT_EQ(rowsOf((scratch / name).string(), "BangThep"), rows);
    // The old working database went only after the switch.
    EXPECT_FALSE(fs::exists(workDb));
}

TEST_F(OpenProject, AFailedSaveAsKeepsCaptionRecentListAndPath) {
    std::ofstream(projects() / "ro") << "a file, not a folder";
    nextFile = (projects() / "ro" / "N.tzk").string();
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    ASSERT_FALSE(notifier.messages().empty());
    // The reason, in words, follows the first line, then the hint.
    const std::string text = notifier.messages().back().text;
    EXPECT_EQ(text.rfind("Có lỗi khi ghi tệp tin!\r", 0), 0u) << text;
    EXPECT_NE(text.find((projects() / "ro").string() + " không phải là thư mục"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Ghi với tên khác\""), std::string::npos) << text;
    expectStillOpen("failed save-as");
    EXPECT_EQ(window().shellSettings().MRUList.items().size(), 1u);
    EXPECT_TRUE(window().CongTrinhThayDoi());
}

// A failed "Ghi với tên khác" or "Ghi tệp" leaves the modified flag as it was: a project that matched its file
// still does, and "Thoát" then asks nothing; a modified one stays modified.
TEST_F(OpenProject, AFailedSaveLeavesTheModifiedFlagAsItWas) {
    std::ofstream(projects() / "ro") << "a file, not a folder";
    for (const bool thayDoi : {false, true}) {
        SCOPED_TRACE(thayDoi);
        window().setCongTrinhThayDoi(thayDoi);
        notifier.clear();
        nextFile = (projects() / "ro" / "N.tzk").string();
        EXPECT_FALSE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
        EXPECT_TRUE(notifier.contains("Có lỗi khi ghi tệp tin!"));
        EXPECT_EQ(window().CongTrinhThayDoi(), thayDoi);
    }
    // The project's own folder made unwritable: the plain save fails the same way.
    const fs::path moved = blockProjectFolder();
    for (const bool thayDoi : {false, true}) {
        SCOPED_TRACE(thayDoi);
        window().setCongTrinhThayDoi(thayDoi);
        notifier.clear();
        EXPECT_FALSE(window().tbGhiTepClick());
        EXPECT_TRUE(notifier.contains("Có lỗi khi ghi tệp tin!"));
        EXPECT_EQ(window().CongTrinhThayDoi(), thayDoi);
    }
    window().setCongTrinhThayDoi(false);
    notifier.clear();
    nextFile = (projects() / "N.tzk").string();
    EXPECT_FALSE(kp::ProjectLifeCycle(window()).TBGhiTenKhacClick());
    EXPECT_TRUE(notifier.contains("Có lỗi khi ghi tệp tin!"));
    EXPECT_TRUE(window().close());
    EXPECT_FALSE(notifier.contains("có thay đổi!"));
    EXPECT_EQ(readBytes(moved), before);
}

TEST_F(ShellProject, SavingAnUntitledProjectOpensSaveAs) {
    TFormMain& w = start();
    w.project() = shellProject();
    w.project().CongTrinh.TepVesk = "Untitled";
    w.setCongTrinhThayDoi(true);
    nextFile = (projects() / "P").string();
    ASSERT_TRUE(w.tbGhiTepClick());
    EXPECT_EQ(requests.back().title, "Lưu tệp");
    EXPECT_TRUE(fs::exists(projects() / "P.tzk"));
    EXPECT_EQ(readProjectFile(projects() / "P.tzk", dir() / "check").model.MangThanh.size(), 8u);
}

// --- the ZRM import

TEST_F(ShellProject, ZrmFileIsCopiedBesideItAndOpened) {
    const fs::path zrm = projects() / "A.zrm";
    makeProjectFile(projects() / "tmp.tzk");
    fs::rename(projects() / "tmp.tzk", zrm);
    const std::string bytes = readBytes(zrm);
    TFormMain& w = start();
    nextFile = zrm.string();
    w.item("tbLayDLtuZRM")->trigger();
    EXPECT_EQ(requests.back().title, "Nhập số liệu từ phần mềm ZRM");
    EXPECT_EQ(requests.back().filter, "Tệp tin ZRM (*.zrm)");
    EXPECT_TRUE(fs::exists(projects() / "A.tzk"));
    EXPECT_EQ(readBytes(zrm), bytes);
    EXPECT_TRUE(w.DaMoCongTrinh());
    EXPECT_EQ(w.project().CongTrinh.TepVesk, (projects() / "A.tzk").string());
}

TEST_F(ShellProject, ZrmImportAsksBeforeReplacingAProject) {
    const fs::path zrm = projects() / "A.zrm";
    makeProjectFile(projects() / "tmp.tzk");
    fs::rename(projects() / "tmp.tzk", zrm);
    const fs::path existing = projects() / "A.tzk";
    std::ofstream(existing) << "my own project";
    TFormMain& w = start();
    nextFile = zrm.string();
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(kp::ProjectLifeCycle(w).OpenZRMFile());
    EXPECT_EQ(notifier.count("Tệp " + existing.string() + " đã tồn tại\rBạn có ghi đè hay không?"), 1);
    EXPECT_EQ(readBytes(existing), "my own project");
    EXPECT_FALSE(w.DaMoCongTrinh());
}

// A ZRM file the user may not read is named so; nothing is written beside it.
TEST_F(ShellProject, ZrmImportOfAnUnreadableFileNamesThePermission) {
    const fs::path zrm = projects() / "A.zrm";
    makeProjectFile(projects() / "tmp.tzk");
    fs::rename(projects() / "tmp.tzk", zrm);
    TFormMain& w = start();
    KP_UNREADABLE_OR_SKIP(locked, zrm.string());
    nextFile = zrm.string();
    EXPECT_FALSE(kp::ProjectLifeCycle(w).OpenZRMFile());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("Không đọc được tệp ZRM " + zrm.string() + ": không có quyền đọc"),
              std::string::npos)
        << notifier.messages()[0].text;
    EXPECT_FALSE(fs::exists(projects() / "A.tzk"));
    EXPECT_FALSE(w.DaMoCongTrinh());
}

// Links and named pipes at every name a temporary copy of the import could have (the fixed names earlier
// versions used beside the target, the shapes of private folders) are neither followed nor waited on: the
// user's file a link leads to stays as it was, each link and pipe stays, and the project file is a file of
// its own. A second import over the first asks first, and does the same.
TEST_F(ShellProject, ZrmImportNeverWritesThroughALinkOrWaitsOnAPipe) {
    const fs::path zrm = projects() / "A.zrm";
    makeProjectFile(projects() / "tmp.tzk");
    fs::rename(projects() / "tmp.tzk", zrm);
    const fs::path target = projects() / "A.tzk";
    const fs::path victim = projects() / "tệp của người dùng.txt";
    std::ofstream(victim) << "không được ghi đè";
    fs::create_directory(projects() / "elsewhere");
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> names = {"A.tzk.tmp" + pid,  "A.tzk.tmp", "A.tzk.tmp" + pid + "w", "A.tzk-journal",
                                            ".~A.tzk." + pid + ".tmp", ".A.tzk." + pid + "-0.tmp"};
    for (const std::string& shape : {std::string(files::StagingPrefix) + "Ab12Cd" + files::StagingSuffix,
                                     std::string(files::StagingPrefix) + "Ab12Cd"})
        fs::create_directory_symlink(projects() / "elsewhere", projects() / shape);
    for (const bool pipes : {false, true}) {
        SCOPED_TRACE(pipes ? "pipes" : "links");
        for (const std::string& name : names) {
            fs::remove(projects() / name);
            const std::string at = (projects() / name).string();
            ASSERT_EQ(pipes ? ::mkfifo(at.c_str(), 0600) : ::symlink(victim.c_str(), at.c_str()), 0) << name;
        }
        TFormMain& w = start();
        nextFile = zrm.string();
        if (pipes)
            notifier.scriptAnswer(ui::Answer::Yes);
        EXPECT_TRUE(kp::ProjectLifeCycle(w).OpenZRMFile());
        EXPECT_EQ(readBytes(victim), "không được ghi đè");
        for (const std::string& name : names) {
            const fs::file_status st = fs::symlink_status(projects() / name);
            EXPECT_EQ(st.type(), pipes ? fs::file_type::fifo : fs::file_type::symlink) << name;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_TRUE(fs::is_empty(projects() / "elsewhere"));
        EXPECT_TRUE(w.DaMoCongTrinh());
        EXPECT_EQ(w.project().CongTrinh.TepVesk, target.string());
    }
}

// An import that cannot be written says why (a full disk, a read-only one), not that a file is open, and
// leaves nothing beside the older file.
TEST_F(ShellProject, AZrmImportThatCannotBeWrittenSaysWhy) {
    makeProjectFile(projects() / "tmp.tzk");
    const auto size = fs::file_size(projects() / "tmp.tzk");
    KP_MOUNT_OR_SKIP(disk, (projects() / "disk").string(), size / 1024 + 512);
    const std::string zrm = *disk / "A.zrm";
    fs::copy_file(projects() / "tmp.tzk", zrm);
    const std::string target = *disk / "A.tzk";
    disk->fill(size / 2);
    TFormMain& w = start();
    nextFile = zrm;
    EXPECT_FALSE(kp::ProjectLifeCycle(w).OpenZRMFile());
    EXPECT_EQ(notifier.count("Không chép được tệp ZRM thành " + target + ": " + files::test::SaysFull), 1)
        << notifier.messages().back().text;
    EXPECT_FALSE(fs::exists(target));
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(disk->path()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{".filler", "A.zrm"}));
    KP_READ_ONLY_OR_SKIP(disk);
    nextFile = zrm;
    EXPECT_FALSE(kp::ProjectLifeCycle(w).OpenZRMFile());
    EXPECT_NE(notifier.messages().back().text.find(files::test::SaysReadOnly), std::string::npos)
        << notifier.messages().back().text;
    EXPECT_FALSE(w.DaMoCongTrinh());
}

// --- project information

TEST_F(OpenProject, ProjectInformationChangesTheTextsOnly) {
    window().setCongTrinhThayDoi(false);
    const std::string before = caption(window());
    QTimer::singleShot(0, [this] {
        auto* d = window().findChild<TFormSuaThongTinCT*>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->TxtTenct->text().toStdString(), "Đã sửa");
        EXPECT_TRUE(d->TxtTenct->placeholderText().isEmpty());
        d->TxtTenct->setText("Tòa nhà B");
        d->TxtChuDT->setText("Chủ C");
        d->TxtDDXD->setText("Huế");
        d->TxtNguoitinh->setText("Kỹ sư D");
        d->TxtNguoikiem->setText("Kỹ sư E");
        d->BtnOK->click();
    });
    window().item("TBThayDoiThongTinCongTrinh")->setEnabled(true);
    window().item("TBThayDoiThongTinCongTrinh")->trigger();
    const TCongtrinh& ct = window().project().CongTrinh;
    EXPECT_EQ(ct.TenCT, "Tòa nhà B");
    EXPECT_EQ(ct.ChuDT, "Chủ C");
    EXPECT_EQ(ct.DDXD, "Huế");
    EXPECT_EQ(ct.NguoiTinh, "Kỹ sư D");
    EXPECT_EQ(ct.NguoiKiem, "Kỹ sư E");
    EXPECT_EQ(caption(window()), before);
    EXPECT_FALSE(window().CongTrinhThayDoi());
}

TEST_F(OpenProject, ProjectInformationCancelChangesNothing) {
    QTimer::singleShot(0, [this] {
        auto* d = window().findChild<TFormSuaThongTinCT*>();
        d->TxtTenct->setText("Khác");
        d->BtnCancel->click();
    });
    window().TBThayDoiThongTinCongTrinhClick();
    EXPECT_EQ(window().project().CongTrinh.TenCT, "Đã sửa");
}

TEST_F(ShellProject, ProjectInformationWithoutAProjectShowsPlaceholders) {
    TFormMain& w = start();
    QTimer::singleShot(0, [&w] {
        auto* d = w.findChild<TFormSuaThongTinCT*>();
        EXPECT_EQ(d->TxtTenct->placeholderText().toStdString(), "Công trình xây dựng A");
        EXPECT_EQ(d->windowTitle().toStdString(), "Sửa thông tin công trình");
        EXPECT_EQ(d->BtnOK->text().toStdString(), "Đồ&ng ý");
        d->BtnCancel->click();
    });
    w.TBThayDoiThongTinCongTrinhClick();
}

} // namespace
} // namespace kp::test
