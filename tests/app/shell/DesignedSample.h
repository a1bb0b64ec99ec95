#pragma once
// The designed sample building for the main window's tests: the sample is designed once per test program
// through the design command and its run window and saved; every test then opens a copy of that file.

#include "ShellFixture.h"

#include "../input/DialogTestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <string>

#include <unistd.h>

namespace kp::test {

// The design command of `w` with its options confirmed; the run window is accepted once the run has ended.
inline bool runDesignThroughWindow(TFormMain& w) {
    input::test::onModal(
        "TFrmLuaChonTinh",
        [](QDialog* d) {
            input::test::onModal(
                "TFormTienTrinh",
                [](QDialog* r) {
                    auto* poll = new QTimer;
                    QObject::connect(poll, &QTimer::timeout, [poll, r] {
                        auto* nhan = r->findChild<QPushButton*>("bt_nhan");
                        if (nhan->isHidden()) return;
                        poll->stop();
                        poll->deleteLater();
                        nhan->click();
                    });
                    poll->start(20);
                },
                60000);
            input::test::click(d, "Bt_DongY");
        },
        10000);
    return DesignRunCommands(w).michaytk1Click();
}

// The designed sample's project file, made by the first test that needs it; removed when the program ends.
struct DesignedSampleFile {
    fs::path path;
    ~DesignedSampleFile() {
        std::error_code ec;
        if (!path.empty()) fs::remove(path, ec);
    }
    static DesignedSampleFile& instance() {
        static DesignedSampleFile f;
        return f;
    }
};

// The window started on a copy of the designed sample building ("NhaMau.tzk" in the projects folder).
class DesignedSampleTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DesignedSampleFile& kept = DesignedSampleFile::instance();
        if (kept.path.empty()) {
            ASSERT_NO_FATAL_FAILURE(file = copySampleBuilding());
            start({QString::fromStdString(file.string())});
            ASSERT_TRUE(window().DaMoCongTrinh());
            ASSERT_TRUE(runDesignThroughWindow(window()));
            ASSERT_TRUE(window().tbGhiTepClick());
            const fs::path copy =
                fs::temp_directory_path() / ("kp-designed-sample-" + std::to_string(::getpid()) + ".tzk");
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
            kept.path = copy;
        } else {
            file = projects() / "NhaMau.tzk";
            fs::copy_file(kept.path, file);
            start({QString::fromStdString(file.string())});
            ASSERT_TRUE(window().DaMoCongTrinh());
        }
        const ProjectTables& p = window().project();
        ASSERT_TRUE(p.CongTrinh.Flag.KQTK_Dam && p.CongTrinh.Flag.KQTK_Cot) << "the sample is not designed";
        notifier.clear();
    }

    fs::path file;
};

} // namespace kp::test
