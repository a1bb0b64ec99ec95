#pragma once
// The main window in a private world: settings, system database copy and temporary folder under a
// temporary folder of the test, the built templates, a recording notifier answering the questions, and
// project files made from the template with the project writer and the archive.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectWriter.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/TFormMain.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "archive/Norvikcsdl.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"

#include "StandInDesktopQuery.h"

#include "../project/io/SampleProject.h"
#include "tests/platform/cad/model/DocumentTexts.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kp::test {

namespace fs = std::filesystem;

inline QApplication& qapp() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of a PDF as pdftotext gives it, pages separated by form feeds.
inline std::string pdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                                     QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_C).toStdString();
}

// A project the tests open: the sample project with units "Ton" and "m" on the code "TCVN 356-2005".
inline ProjectTables shellProject() {
    ProjectTables p = mauCongTrinh();
    p.CongTrinh.DVMoiLuc = p.CongTrinh.DVGocLuc = "Ton";
    p.CongTrinh.DVMoiDai = p.CongTrinh.DVGocDai = "m";
    return p;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        qapp();
        m_dir = makeTempDir();
        fs::create_directories(m_dir / "config");
        fs::create_directories(m_dir / "tmp");
        fs::create_directories(m_dir / "projects");
        settings::setConfigFolder((m_dir / "config").string());
        m_previous = ui::setNotifier(&notifier);
    }
    void TearDown() override {
        m_window.reset();
        ui::setNotifier(m_previous);
        std::error_code ec;
        fs::permissions(m_dir / "projects", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    ShellOptions options(bool withSystemDatabase = true) const {
        ShellOptions o;
        o.systemPaths.AppPath = KP_BINARY_DIR;
        o.systemPaths.installedSystemDatabase =
            withSystemDatabase ? heThongFile() : (m_dir / "missing" / "HeThong.mdb").string();
        o.systemPaths.userDataFolder = (m_dir / "data").string();
        o.systemPaths.homeFolder = m_dir.string();
        o.templateFolder = (fs::path(KP_BINARY_DIR) / "Templates").string();
        o.tempRoot = (m_dir / "tmp").string();
        return o;
    }

    // Makes the main window and shows it with the given command line.
    TFormMain& start(const QStringList& arguments = {}, bool withSystemDatabase = true) {
        m_window = std::make_unique<TFormMain>(options(withSystemDatabase));
        m_window->setFileChooser([this](const FileDialogRequest& r) {
            requests.push_back(r);
            std::string answer = nextFile;
            nextFile.clear();
            return answer;
        });
        // The desktop's opener is a recorder: no test starts an application of the host machine.
        m_window->setUrlOpener([this](const std::string& url) {
            desktopOpened.push_back(url);
            return true;
        });
        m_window->show();
        m_started = m_window->FormShow(arguments);
        return *m_window;
    }

    // Starts the window on "A.tzk", a project file made from the shell project, and returns its path; the
    // test stops when the project did not open.
    fs::path startOnProject() {
        const fs::path file = makeProjectFile(projects() / "A.tzk");
        start({QString::fromStdString(file.string())});
        [this] { ASSERT_TRUE(window().DaMoCongTrinh()) << "the project did not open"; }();
        return file;
    }

    // Copies the generated sample building's project file into the projects folder and returns the copy.
    fs::path copySampleBuilding() {
        const fs::path sample = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
        const fs::path file = projects() / "NhaMau.tzk";
        [&] {
            ASSERT_TRUE(fs::exists(sample)) << sample;
            fs::copy_file(sample, file);
        }();
        return file;
    }

    // Starts the window on a copy of the generated sample building; the test stops when it did not open.
    void startOnSampleBuilding() {
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh()) << "the sample building did not open";
    }

    // Writes `p` as a project file at `file` through the writer and the archive.
    fs::path makeProjectFile(const fs::path& file, ProjectTables p = shellProject()) {
        fs::create_directories(file.parent_path());
        const fs::path db = m_dir / ("source-" + file.filename().string() + ".mdb");
        fs::copy_file(templateFile(), db, fs::copy_options::overwrite_existing);
        ui::RecordingNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        EXPECT_TRUE(GhiCongTrinh(p, db.string(), WriterSettings{nullptr, templateFile()}));
        EXPECT_TRUE(norvikcsdl::GhiVaProtectFile(db.string(), file.string()));
        fs::remove(db);
        return file;
    }

    // Saves a picture of the window as <KP_GRAB_DIR>/<name>.png when that variable is set (to look at it).
    void grabIfAsked(const char* name) {
        if (const char* d = std::getenv("KP_GRAB_DIR")) {
            m_window->resize(1400, 900);
            QApplication::processEvents();
            m_window->grab().save(QString::fromStdString((fs::path(d) / (std::string(name) + ".png")).string()));
        }
    }

    // Saves a picture of the detail window, shown to its extents, as <KP_GRAB_DIR>/<name>.png when that
    // variable is set (the window is hidden until the drawing mode shows it).
    void grabDetailIfAsked(const char* name) {
        const char* dir = std::getenv("KP_GRAB_DIR");
        if (!dir) return;
        QWidget& banVe = window().views().formBanVe();
        banVe.show();
        banVe.resize(1200, 800);
        window().views().VDBanVe().zoom("E");
        QApplication::processEvents();
        banVe.grab().save(QString::fromStdString((fs::path(dir) / (std::string(name) + ".png")).string()));
    }

    // What a failed or cancelled command must leave of the open project as it was: caption, counts and
    // units panels, project and working database files, problem type, members, nodes, combinations, load
    // case list and the unsaved-changes flag.
    struct OpenProjectState {
        QString title, panel1, panel4;
        std::string tepVesk, workingDb, kieuBaiToan;
        std::size_t thanh, nut, toHop;
        int soTHTai;
        bool thayDoi;
    };
    OpenProjectState openProjectState() {
        TFormMain& w = window();
        const ProjectTables& p = w.project();
        return {w.windowTitle(),     w.statusText(1),         w.statusText(4),           p.CongTrinh.TepVesk,
                w.TepCSDLLamViec(),  p.CongTrinh.KieuBaiToan, p.model.MangThanh.size(), p.model.MangNut.size(),
                p.model.DsToHop.size(), w.CbTHTai()->count(), p.CongTrinhThayDoi};
    }
    void expectOpenProjectUnchanged(const OpenProjectState& s) {
        TFormMain& w = window();
        const ProjectTables& p = w.project();
        EXPECT_EQ(w.windowTitle(), s.title);
        EXPECT_EQ(w.statusText(1), s.panel1);
        EXPECT_EQ(w.statusText(4), s.panel4);
        EXPECT_EQ(p.CongTrinh.TepVesk, s.tepVesk);
        EXPECT_EQ(w.TepCSDLLamViec(), s.workingDb);
        EXPECT_EQ(p.CongTrinh.KieuBaiToan, s.kieuBaiToan);
        EXPECT_EQ(p.model.MangThanh.size(), s.thanh);
        EXPECT_EQ(p.model.MangNut.size(), s.nut);
        EXPECT_EQ(p.model.DsToHop.size(), s.toHop);
        EXPECT_EQ(w.CbTHTai()->count(), s.soTHTai);
        EXPECT_EQ(p.CongTrinhThayDoi, s.thayDoi);
        EXPECT_TRUE(w.DaMoCongTrinh());
    }

    fs::path projects() const { return m_dir / "projects"; }
    fs::path dir() const { return m_dir; }
    TFormMain& window() { return *m_window; }
    void closeWindow() { m_window->close(); }
    void destroyWindow() { m_window.reset(); }
    bool started() const { return m_started; }

    // 1 enabled, 0 disabled, -1 no such item.
    int itemState(const std::string& name) const {
        QAction* a = m_window->item(name);
        return a ? (a->isEnabled() ? 1 : 0) : -1;
    }

    ui::RecordingNotifier notifier;
    std::string nextFile; // the answer of the next file dialog
    std::vector<FileDialogRequest> requests;
    // The desktop every test meets, whatever the host machine has installed: a spreadsheet program and a
    // file manager named, no application for other types; a test that reaches the desktop sets the answers
    // it needs. What the window asked the desktop to open, unless the test gives the window its own opener.
    StandInDesktopQuery desktop;
    std::vector<std::string> desktopOpened;

private:
    fs::path m_dir;
    std::unique_ptr<TFormMain> m_window;
    ui::Notifier* m_previous = nullptr;
    bool m_started = false;
};

// The window started on "A.tzk" with nothing changed yet.
class OpenProjectTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startOnProject();
        window().setCongTrinhThayDoi(false);
    }
    Model& model() { return window().project().model; }
    // Triggers a menu item (enabled first when `enable`), which must not answer "not available".
    void trigger(const char* item, bool enable = false) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        if (enable)
            a->setEnabled(true);
        a->trigger();
        EXPECT_FALSE(notifier.contains("Chức năng này chưa có")) << item;
    }
};

} // namespace kp::test
