#pragma once
// Test databases: a fresh copy of the project template in a private temporary folder, or an empty
// database for hand-made table sets. Messages go to a recording notifier.

#include "KpBuildPaths.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kp::test {

inline std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kpproject-XXXXXX").string();
    char* dir = mkdtemp(pattern.data());
    if (!dir) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return dir;
}

// A system database file that cannot be opened, and the cause the failure to open it names.
struct UnopenableDatabase {
    std::string file; // name in the folder
    std::string path;
    std::string cause;
};

// In `dir`: a file `missing` that does not exist and a file junk.mdb of 4096 bytes that is not a database.
inline std::vector<UnopenableDatabase> unopenableDatabases(const std::filesystem::path& dir,
                                                           const std::string& missing = "none.mdb") {
    {
        std::ofstream junk(dir / "junk.mdb", std::ios::binary);
        junk << std::string(4096, 'x');
    }
    return {{missing, (dir / missing).string(), "Tệp không tồn tại"},
            {"junk.mdb", (dir / "junk.mdb").string(), "file is not a database"}};
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = makeTempDir(); }
    void TearDown() override {
        for (auto& c : m_open) {
            c->close();
        }
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // A working database copied from the project template.
    db::Connection& templateDb(const std::string& name = "work.mdb") {
        const std::filesystem::path tpl = std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb";
        if (!std::filesystem::exists(tpl)) {
            throw std::runtime_error("project template not built: " + tpl.string());
        }
        const std::filesystem::path p = m_dir / name;
        std::filesystem::copy_file(tpl, p);
        return openDb(p);
    }

    // An empty database for hand-made tables.
    db::Connection& emptyDb(const std::string& name) {
        const std::filesystem::path p = m_dir / name;
        m_open.push_back(db::Connection::open(p.string(), db::OpenMode::Create));
        return *m_open.back();
    }

    db::Connection& openDb(const std::filesystem::path& p) {
        m_open.push_back(db::Connection::open(p.string()));
        return *m_open.back();
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    ui::RecordingNotifier m_rec;
    ui::ScopedNotifier m_guard{m_rec};
    std::filesystem::path m_dir;
    std::vector<std::unique_ptr<db::Connection>> m_open;
};

} // namespace kp::test
