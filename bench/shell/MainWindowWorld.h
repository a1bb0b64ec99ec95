#pragma once
// The main window of the shell benchmarks in a world of its own: settings, data and temporary folders
// under a fresh temporary folder, the built templates and system database, messages kept quiet. The
// window and the folder go with it.

#include "KpBuildPaths.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/TFormMain.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/Notifier.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace kp::bench {

class MainWindowWorld {
public:
    // `name`: the start of the temporary folder's name.
    explicit MainWindowWorld(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        std::filesystem::create_directories(dir / "config");
        std::filesystem::create_directories(dir / "tmp");
        settings::setConfigFolder((dir / "config").string());
    }
    ~MainWindowWorld() {
        window.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    MainWindowWorld(const MainWindowWorld&) = delete;
    MainWindowWorld& operator=(const MainWindowWorld&) = delete;

    // Makes the main window, sized and shown as at the program's start.
    TFormMain& openWindow(int width, int height) {
        ShellOptions o;
        o.systemPaths.AppPath = KP_BINARY_DIR;
        o.systemPaths.installedSystemDatabase = (templates() / "HeThong.mdb").string();
        o.systemPaths.userDataFolder = (dir / "data").string();
        o.templateFolder = templates().string();
        o.tempRoot = (dir / "tmp").string();
        window = std::make_unique<TFormMain>(o);
        window->resize(width, height);
        window->show();
        window->FormShow({});
        return *window;
    }

    static std::filesystem::path templates() { return std::filesystem::path(KP_BINARY_DIR) / "Templates"; }

    std::filesystem::path dir;
    std::unique_ptr<TFormMain> window;

private:
    ui::SilentNotifier m_quiet;
    ui::ScopedNotifier m_scope{m_quiet};
};

} // namespace kp::bench
