#pragma once
// A private copy of the built system database (Templates/HeThong.mdb of the build) in a temporary folder,
// the recording notifier, and the sqlite3 shell as the independent reader and writer of its tables.

#include "KpBuildPaths.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace kp::test {

class SystemDatabaseCopy : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("kp-reinforcement-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        std::filesystem::create_directories(m_dir);
        heThong = (m_dir / "HeThong.mdb").string();
        const std::filesystem::path built = std::filesystem::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb";
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        std::filesystem::copy_file(built, heThong);
        m_previous = ui::setNotifier(&notifier);
    }
    void TearDown() override {
        ui::setNotifier(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The output of the sqlite3 shell for `sql` on the copy ("|" between columns, a line per row).
    std::string sqlite(const std::string& sql) const {
        const std::string cmd = "sqlite3 '" + heThong + "' \"" + sql + "\" 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 512> buf{};
        while (p && fgets(buf.data(), static_cast<int>(buf.size()), p.get())) out += buf.data();
        return out;
    }

    std::string heThong;
    ui::RecordingNotifier notifier;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path m_dir;
    ui::Notifier* m_previous = nullptr;
};

} // namespace kp::test
