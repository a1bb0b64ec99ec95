// The main window at start-up: caption, status bar, the no-project state, the missing system database,
// the settings of a first start and of closing, the work folder, and the command table's items.

#include "ShellFixture.h"

#include "app/project/CommandState.h"
#include "app/shell/CommandTable.h"
#include "app/shell/LockIndicator.h"
#include "app/view/ModelViews.h"

#include "tests/platform/files/MountedDisk.h"

#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <fstream>
#include <set>
#include <sys/stat.h>

namespace kp::test {
namespace {

using ShellStart = ShellTest;

TEST_F(ShellStart, CaptionStatusBarAndNoProjectState) {
    TFormMain& w = start();
    ASSERT_TRUE(started());
    EXPECT_EQ(w.windowTitle().toStdString(), "Kelvane Pro - Phiên bản 5.201215");
    EXPECT_EQ(w.TieuDeChuongTrinh(), "Kelvane 5.201215");
    for (int p = 0; p <= 6; ++p) EXPECT_TRUE(w.statusText(p).isEmpty()) << p;
    EXPECT_EQ(w.statusText(8), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(w.statusText(8).mid(2, 1), "/");

    for (const char* on : {"minew", "miopen", "minoidung1", "mitructuyen1", "TBnew", "TBopen", "tbLayDLtuZRM",
                           "tbLayDLtuSAPETABS", "tbLayDLtuKELVANE", "mn_Thoat"}) {
        EXPECT_EQ(itemState(on), 1) << on;
    }
    for (const char* off : {"misave", "tbGhiTep", "TBGhiTenKhac", "TBThayDoiThongTinCongTrinh",
                            "miChinhSuaThongTinCongTrinh", "mikqth", "mikqth1", "miBaoCaoNoiLucThanh", "michaytk",
                            "michaytk1", "tb_baocaoxls", "miNoilucdaihan1", "miXemtheokhung1", "miXemtheotang1",
                            "miBVDam", "miBoTriThepDam", "miThemThanh1", "miDNVatLieu", "mirefresh", "michonthanh",
                            "miKhoa", "miGanNenDat"}) {
        EXPECT_EQ(itemState(off), 0) << off;
    }
    EXPECT_FALSE(w.BtnVuongGoc()->isHidden());
    EXPECT_FALSE(w.BtnVuongGoc()->isEnabled());
    EXPECT_EQ(w.BtnVuongGoc()->text().toStdString(), "Vuông góc: Tắt");
    EXPECT_FALSE(w.CbTHTai()->isEnabled());
    // The snap defaults' check marks.
    EXPECT_TRUE(w.item("miBatDiemTheoNut")->isChecked());
    EXPECT_TRUE(w.item("miBatDiemTheoNut1")->isChecked());
    EXPECT_FALSE(w.item("miBatVuongGoc")->isChecked());
    EXPECT_EQ(w.HeThong().Snap.SnapMode, 1);
    // The 3D view is the active document; the detail drawing is hidden.
    EXPECT_EQ(w.views().form3D().windowTitle().toStdString(), "Hiển thị không gian 3D");
    EXPECT_FALSE(w.views().formBanVe().isVisible());
    EXPECT_TRUE(notifier.messages().empty());
    grabIfAsked("start");
}

TEST_F(ShellStart, MissingSystemDatabaseEndsTheProgram) {
    TFormMain& w = start({}, false);
    EXPECT_FALSE(started());
    // The missing file is named, with the target that builds it.
    const std::string mat = (dir() / "missing" / "HeThong.mdb").string();
    EXPECT_EQ(
        notifier.count("Có lỗi khi khởi tạo chương trình!\rVui lòng kiểm tra hoặc cài đặt lại chương trình\rThiếu "
                       "tệp " +
                       mat +
                       ": hãy dựng chương trình bằng scripts/run, hoặc cmake --build <thư mục "
                       "dựng> --target kp_templates."),
        1);
    EXPECT_FALSE(w.isVisible());
}

// Without a home folder the user's copy of the system database cannot be made: the start names the home
// folder that is missing and what to do, instead of asking to reinstall. The home is placed under a plain
// file, so that not even root can make it.
TEST_F(ShellStart, AMissingHomeFolderIsNamedWithWhatToDo) {
    std::ofstream(dir() / "tep") << "không phải thư mục";
    const fs::path home = dir() / "tep" / "nha";
    ShellOptions o = options();
    o.systemPaths.homeFolder = home.string();
    o.systemPaths.userDataFolder = (home / ".local" / "share" / "ZRM" / "KelvanePro").string();
    TFormMain w(o);
    EXPECT_FALSE(w.FormShow({}));
    ASSERT_EQ(notifier.messages().size(), 1u);
    const std::string text = notifier.messages()[0].text;
    EXPECT_EQ(text, "Có lỗi khi khởi tạo chương trình!\rThư mục nhà " + home.string() +
                        " của người dùng (biến HOME) không tồn tại, nên không tạo được thư mục dữ liệu " +
                        o.systemPaths.userDataFolder + ".\rHãy tạo thư mục " + home.string() +
                        " (hoặc đặt HOME chỉ tới thư mục nhà có thật) rồi mở lại chương trình.");

    // With the home there but the data folder blocked (a plain file in its place), the folder and the
    // system's reason are named.
    o.systemPaths.homeFolder = dir().string();
    o.systemPaths.userDataFolder = (dir() / "tep" / "ZRM").string();
    notifier.clear();
    TFormMain blocked(o);
    EXPECT_FALSE(blocked.FormShow({}));
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("Không tạo được thư mục dữ liệu " + o.systemPaths.userDataFolder),
              std::string::npos)
        << notifier.messages()[0].text;
    EXPECT_EQ(notifier.messages()[0].text.find("cài đặt lại"), std::string::npos);
}

// HOME not set, or naming a folder that does not exist: the start names that before anything is written,
// names the project of the command line as not opened, and writes nothing, neither at the root the data and
// settings folders would fall back to (a stand-in root here) nor a home of its own making.
TEST_F(ShellStart, WithoutAHomeFolderTheStartSaysSoAndWritesNothing) {
    const fs::path project = makeProjectFile(projects() / "A.tzk");
    const fs::path root = dir() / "goc";
    const fs::path missingHome = dir() / "nha-khong-co";
    for (const std::string& home : {std::string(), missingHome.string()}) {
        SCOPED_TRACE(home);
        notifier.clear();
        settings::setConfigFolder((root / ".config").string());
        ShellOptions o = options();
        o.systemPaths.homeFolder = home;
        o.systemPaths.userDataFolder = (root / ".local" / "share" / "ZRM" / "KelvanePro").string();
        const std::string why = whyNoHomeFolder(o.systemPaths);
        EXPECT_NE(why.find("HOME"), std::string::npos) << why;
        {
            TFormMain w(o);
            EXPECT_FALSE(w.FormShow({QString::fromStdString(project.string())}));
            EXPECT_FALSE(w.DaMoCongTrinh());
            ASSERT_EQ(notifier.messages().size(), 1u);
            EXPECT_EQ(notifier.messages()[0].text, "Có lỗi khi khởi tạo chương trình!\r" + why +
                                                       "\rChưa mở công trình " + project.string() + ".");
        }
        EXPECT_EQ(notifier.messages().size(), 1u) << "closing adds no message";
        EXPECT_FALSE(fs::exists(root));
        EXPECT_FALSE(fs::exists(missingHome));
    }
    EXPECT_EQ(whyNoHomeFolder({"", "", "", ""}).rfind("Biến HOME chưa được đặt", 0), 0u);
    // HOME as the environment gives it: not set is no home, whatever Qt takes for one.
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    EXPECT_EQ(defaultSystemPaths().homeFolder, "");
    qputenv("HOME", "/nha/ai-do");
    EXPECT_EQ(defaultSystemPaths().homeFolder, "/nha/ai-do");
    qputenv("HOME", home);
}

// Without a project every greyed item that acts on one names opening a project as the step it waits for
// ("Kết quả" items, "Ghi tệp", "In ấn", "Báo cáo excel", "Thiết kế cấu kiện"), in the menu as on the
// toolbar; the items that need no project say nothing of it. Once a project is open no item asks for one.
TEST_F(ShellStart, WithoutAProjectGreyedItemsAskForOne) {
    TFormMain& w = start();
    ASSERT_TRUE(started());
    const QString step = QString::fromUtf8(kCanMoCongTrinh);
    for (const char* name : {"mikqth", "miBaoCaoNoiLucThanh", "mikqtkdam", "tbGhiTep", "misave", "miprint",
                             "tb_baocaoxls", "michaytk", "michaytk1", "miDNVatLieu", "miKhoa"}) {
        SCOPED_TRACE(name);
        QAction* a = w.item(name);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        const QString caption = a->text().remove(QLatin1Char('&')).trimmed();
        EXPECT_EQ(a->toolTip(), caption + QStringLiteral(" – ") + step);
        EXPECT_EQ(a->statusTip(), step);
        for (QObject* o : a->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                EXPECT_TRUE(menu->toolTipsVisible());
            }
        }
    }
    for (const char* name : {"minew", "miopen", "TBnew", "TBopen", "tbLayDLtuZRM", "mn_Thoat"}) {
        EXPECT_FALSE(w.item(name)->toolTip().contains(step)) << name;
    }

    const fs::path file = makeProjectFile(projects() / "A.tzk");
    w.MoTepTheoTen(file.string());
    ASSERT_TRUE(w.DaMoCongTrinh());
    for (const auto& [name, a] : w.items()) {
        EXPECT_FALSE(a->toolTip().contains(step)) << name;
        EXPECT_FALSE(a->statusTip().contains(step)) << name;
    }
    // An item still greyed names the step of its own.
    if (!w.item("michaytk1")->isEnabled()) {
        EXPECT_TRUE(w.item("michaytk1")->toolTip().contains(QStringLiteral("tổ hợp")));
    }
}

// On the sample, before a design run and with nothing selected, the greyed items that wait for a selection
// or for the run name that step: "Gán thông số" waits for members, nodes or slabs to be selected, "Kết quả"
// for "Tính toán", the beam and column group items for a beam or a column. Selected, they read their captions
// again; the lock names the lock instead, and unlocking gives the steps back.
TEST_F(ShellStart, OnTheSampleEveryGreyedItemNamesTheStepItWaitsFor) {
    ASSERT_NO_FATAL_FAILURE(startOnSampleBuilding());
    TFormMain& w = window();
    ASSERT_FALSE(w.project().DaChayThietKe);
    const auto caption = [](QAction* a) { return a->text().remove(QLatin1Char('&')).trimmed(); };
    const std::pair<const char*, const char*> items[] = {
        {"miGanThongSoHHNut", "Cần chọn nút trước"},      {"miGanThongSoHHThanh", "Cần chọn thanh trước"},
        {"miTaitrongnut", "Cần chọn nút trước"},          {"miTaitrongthanh", "Cần chọn thanh trước"},
        {"miGanThongSoTam", "Cần chọn tấm trước"},        {"miTaiTrongTam", "Cần chọn tấm trước"},
        {"miTuDongDonTai", "Cần chọn phần tử trước"},
        {"mikqth", "Cần chạy tính toán trước"},           {"miBaoCaoNoiLucThanh", "Cần chạy tính toán trước"},
        {"miNoilucdaihan", "Cần chạy tính toán trước"},   {"miPhanLucNut", "Cần chạy tính toán trước"},
        {"mikqtkdam", "Cần chạy tính toán trước"},        {"TBKqtkCot", "Cần chạy tính toán trước"},
        {"miXemchitietphantudam", "Cần chạy tính toán trước"},
        {"miXemchitietphantucot", "Cần chạy tính toán trước"},
        {"mn_KqThietKe", "Cần chạy tính toán trước"},     {"mnu_baoCaoTongHopXls", "Cần chạy tính toán trước"},
        {"MnuNoiLucDoHoa", "Cần chạy tính toán trước"},   {"miCanChinhDam", "Cần chọn dầm trước"},
        {"miBoDam", "Cần chọn dầm trước"},                {"miGhepDam", "Cần chọn dầm trước"},
        {"miCanChinhCot", "Cần chọn cột trước"},          {"miBoCotKhoiNhom", "Cần chọn cột trước"},
    };
    for (const auto& [name, step] : items) {
        SCOPED_TRACE(name);
        QAction* a = w.item(name);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        EXPECT_EQ(a->statusTip().toStdString(), BuocCanLamTruoc(name));
        EXPECT_EQ(a->statusTip().toStdString().rfind(step, 0), 0u) << a->statusTip().toStdString();
        EXPECT_EQ(a->toolTip(), caption(a) + QStringLiteral(" – ") + a->statusTip());
    }
    // Every greyed item of the menus and toolbars names a step: its tool tip is more than its caption.
    for (const auto& [name, a] : w.items()) {
        if (a->isEnabled() || a->isSeparator() || !a->isVisible() || caption(a).isEmpty()) continue;
        EXPECT_NE(a->toolTip(), caption(a)) << name;
    }

    // Every member selected: the member and beam/column items enable and read their captions.
    w.item("miChonToanBoThanh")->trigger();
    for (const char* name : {"miGanThongSoHHThanh", "miTaitrongthanh", "miTuDongDonTai", "miCanChinhDam", "miCanChinhCot"}) {
        SCOPED_TRACE(name);
        QAction* a = w.item(name);
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->toolTip(), caption(a));
        EXPECT_TRUE(a->statusTip().isEmpty());
    }
    // Locked: the lock is named. Unlocked: enabled again with the selection.
    w.item("miKhoa")->trigger();
    ASSERT_TRUE(w.project().DaChayThietKe);
    for (const char* name : {"miGanThongSoHHThanh", "miGanThongSoHHNut", "miGanThongSoTam"}) {
        SCOPED_TRACE(name);
        QAction* a = w.item(name);
        EXPECT_FALSE(a->isEnabled());
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(kLyDoKhoa));
    }
    notifier.scriptAnswer(ui::Answer::Yes);
    w.item("miKhoa")->trigger();
    ASSERT_FALSE(w.project().DaChayThietKe);
    EXPECT_TRUE(w.item("miGanThongSoHHThanh")->isEnabled());
    EXPECT_EQ(w.item("miGanThongSoHHNut")->statusTip().toStdString(), BuocCanLamTruoc("miGanThongSoHHNut"));
}

TEST_F(ShellStart, FirstStartSettings) {
    TFormMain& w = start();
    EXPECT_EQ(w.shellSettings().Theme, "OfficeXP");
    EXPECT_EQ(w.ThuMucCuoi(), QDir::homePath().toStdString());
    EXPECT_TRUE(w.shellSettings().MRUList.items().empty());
    // Reading writes nothing.
    EXPECT_FALSE(fs::exists(settings::filePath()));
}

TEST_F(ShellStart, ClosingWritesTheRecentListAndRemovesOlderKeys) {
    for (int k = 1; k <= 5; ++k) settings::writeText("Files/MRU" + std::to_string(k), "/old/" + std::to_string(k));
    settings::writeText("Menu/Theme", "Stripes");
    TFormMain& w = start();
    EXPECT_EQ(w.shellSettings().MRUList.items().size(), 5u);
    EXPECT_EQ(w.shellSettings().Theme, "Stripes");
    RecentFiles three;
    for (const char* p : {"/c.tzk", "/b.tzk", "/a.tzk"}) three.add(p);
    w.shellSettings().MRUList = three;
    closeWindow();
    EXPECT_EQ(settings::readText("Files/MRU1").value_or(""), "/a.tzk");
    EXPECT_EQ(settings::readText("Files/MRU3").value_or(""), "/c.tzk");
    EXPECT_FALSE(settings::readText("Files/MRU4"));
    EXPECT_FALSE(settings::readText("Files/MRU5"));
    EXPECT_EQ(settings::readText("Menu/Theme").value_or(""), "Stripes");
    EXPECT_EQ(settings::readText("LastDir/Path").value_or(""), QDir::homePath().toStdString());
}

TEST_F(ShellStart, WorkFolderIsPrivateAndGoneAfterClosing) {
    TFormMain& w = start();
    const std::string work = w.ThuMucLamViec();
    ASSERT_FALSE(work.empty());
    EXPECT_EQ(fs::path(work).parent_path(), dir() / "tmp");
    EXPECT_EQ(fs::path(work).filename().string().rfind("Tmpdtkf", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(work.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(w.TepCSDLLamViec(), work + "/DataCache");
    closeWindow();
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(ShellStart, NoWorkFolderKeepsTheProjectCommandsOff) {
    // The temporary folder cannot be written: by its mode, or for root (whom modes do not stop) by a
    // read-only mount of it.
    std::unique_ptr<files::test::ReadOnlyFolder> mount;
    bool modeUsed = false;
    std::string whyNot;
    if (!files::test::makeUnwritable((dir() / "tmp").string(), mount, modeUsed, whyNot)) GTEST_SKIP() << whyNot;
    TFormMain& w = start();
    EXPECT_EQ(notifier.count("Có lỗi khi khởi tạo ứng dụng. "), 1);
    for (const char* off : {"minew", "miopen", "TBopen", "TBnew", "tbLayDLtuZRM"}) EXPECT_EQ(itemState(off), 0) << off;
    (void)w;
    mount.reset();
    fs::permissions(dir() / "tmp", fs::perms::owner_all);
}

TEST_F(ShellStart, EveryItemOfTheCommandTableExistsWithItsCaption) {
    TFormMain& w = start();
    std::set<std::string> names;
    for (const CommandEntry& e : commandTable()) {
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
        if (e.kind == CommandKind::Separator) continue;
        QAction* a = w.findChild<QAction*>(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text().toStdString(), e.caption) << e.name;
        EXPECT_EQ(a->isVisible(), *e.place != '\0') << e.name;
    }
    EXPECT_EQ(w.item("TBopen")->shortcut().toString().toStdString(), "Ctrl+O");
    EXPECT_EQ(w.item("tbLayDLtuZRM")->shortcut().toString().toStdString(), "Ctrl+Shift+D");
    EXPECT_EQ(w.item("mipan")->shortcut().toString().toStdString(), "F8");
}

TEST_F(ShellStart, ACommandOfALaterVersionSaysSo) {
    TFormMain& w = start();
    QAction* later = w.item("mislth1");
    later->setEnabled(true); // the command states switch it; here only the answer to a click matters
    later->trigger();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
    EXPECT_EQ(notifier.messages()[0].text, "Chức năng này chưa có trong phiên bản hiện tại.");
}

TEST_F(ShellStart, ToolbarPopupTicksTheCurrentTheme) {
    TFormMain& w = start();
    w.item("mnustyle2003")->trigger();
    w.pmToolbarPopup();
    EXPECT_TRUE(w.item("mnustyle2003")->isChecked());
    EXPECT_FALSE(w.item("mnuStyleXP")->isChecked());
    EXPECT_EQ(w.shellSettings().Theme, "Office2003");
}

TEST_F(ShellStart, HidingAToolbarWidensTheViews) {
    TFormMain& w = start();
    QApplication::processEvents();
    const int before = w.views().form2D().width();
    QAction* soDo = w.item("TbarSoDo");
    ASSERT_TRUE(soDo->isChecked());
    soDo->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(soDo->isChecked());
    EXPECT_FALSE(w.findChild<QToolBar*>("tbToolBarSoDo")->isVisible());
    EXPECT_GT(w.views().form2D().width(), before);
}

} // namespace
} // namespace kp::test
