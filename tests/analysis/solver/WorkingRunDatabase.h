#pragma once
// A working database copied from the project template into a private temporary folder (removed with
// it), and a run pointed at it with its project file in the same folder.

#include "KpBuildPaths.h"
#include "analysis/solver/RunContext.h"
#include "analysis/solver/RunContextLog.h"
#include "shared/db/Connection.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kp::solver::test {

struct WorkingDatabase {
    WorkingDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-run-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        path = (dir / "work.mdb").string();
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
        conn = db::Connection::open(path);
    }
    ~WorkingDatabase() {
        conn.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    WorkingDatabase(const WorkingDatabase&) = delete;
    WorkingDatabase& operator=(const WorkingDatabase&) = delete;

    // Points `run` at this database and at the project file frame.tzk beside it; its lines go to `log`
    // (none when null).
    void prepare(RunContext& run, RunLog* log) const {
        run.log = log;
        run.TepCSDLChay = path;
        run.TepCongTrinhChay = (dir / "frame.tzk").string();
    }

    std::filesystem::path dir;
    std::string path;
    std::unique_ptr<db::Connection> conn;
};

} // namespace kp::solver::test
