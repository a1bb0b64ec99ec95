// Every test program runs with configuration and runtime folders of its own, made before main() under the
// temporary folder and removed when the program ends: what the program and Qt keep per user (the file
// dialogs' history QtProject.conf, dconf's user database, the hand-over socket "TzkApp") never reaches the
// user's own folders, and nothing stays behind. A program started by a test inherits them.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class PrivateTestFolders {
public:
    PrivateTestFolders() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kp-test-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) return; // mode 0700
        m_path = name.data();
        m_owner = ::getpid();
        for (const auto& [variable, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                               std::pair{"XDG_RUNTIME_DIR", "runtime"}}) {
            const std::string path = m_path + "/" + folder;
            if (::mkdir(path.c_str(), 0700) == 0) ::setenv(variable, path.c_str(), 1);
        }
    }
    ~PrivateTestFolders() {
        // A child made by fork() that ends through exit() leaves the folders to the program that made them.
        if (m_path.empty() || ::getpid() != m_owner) return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    PrivateTestFolders(const PrivateTestFolders&) = delete;
    PrivateTestFolders& operator=(const PrivateTestFolders&) = delete;

private:
    std::string m_path;
    pid_t m_owner = 0;
};

const PrivateTestFolders folders;

} // namespace
