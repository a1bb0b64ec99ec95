// The combination step's transaction does not wait for the disk, nor clears the pages it frees. A program
// killed in the middle of it, after pages of the transaction have reached the database file, leaves a
// database that opens sound and holds what it held before the step, also when the step emptied a table an
// earlier run filled and its new rows took the freed pages.

#include "KpBuildPaths.h"
#include "analysis/design/ForceCombinationStep.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kp::design {
namespace {

// Every row of the table, values with their stored types.
std::string combinationRowsOf(db::Connection& c) {
    return c
        .scalar("SELECT COUNT(*) || ':' || COALESCE(group_concat(rowid || ',' || quote(ID) || ',' || quote(Frame) || "
                 "',' || quote(Load) || ',' || quote(P) || ',' || quote(XuatBC), ';'), '') FROM "
                 "(SELECT * FROM Bangkqtohop ORDER BY rowid)")
        .toString();
}

struct Rows {
    const char* name;
    int before;  // rows of Bangkqtohop before the step
    int written; // rows the step writes after emptying it
};

class StepConnection : public ::testing::TestWithParam<Rows> {};

TEST_P(StepConnection, AProgramKilledInTheStepLeavesTheDatabaseAsItWasBefore) {
    const Rows rows = GetParam();
    std::string pattern = (std::filesystem::temp_directory_path() / "kp-stepconn-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string path = (dir / "work.mdb").string();
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
    std::string before;
    {
        auto c = db::Connection::open(path);
        c->execute("INSERT INTO Bangkqtohop (ID, Frame, Load, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                   "SELECT i + 1 FROM n WHERE i < ?) SELECT i, 'F' || i, 'TH1', i * 0.25 FROM n",
                   {rows.before});
        before = combinationRowsOf(*c);
    }
    const auto sizeBefore = std::filesystem::file_size(path);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            auto c = db::Connection::open(path);
            prepareStepConnection(*c);
            // A small cache, so that pages reach the file during the transaction as they do on a big building.
            c->execute("PRAGMA cache_size = 20");
            c->begin();
            c->execute("DELETE FROM Bangkqtohop");
            c->execute("INSERT INTO Bangkqtohop (ID, Frame, Load, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM n WHERE i < ?) SELECT i, 'G' || i, 'TH2', i * 0.5 FROM n",
                       {rows.written});
            c->execute("UPDATE Frames SET Fadamt = 'x'");
            std::raise(SIGKILL);
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // The transaction had written into the file, and left its journal.
    EXPECT_GT(std::filesystem::file_size(path), sizeBefore);
    EXPECT_TRUE(std::filesystem::exists(path + "-journal"));

    {
        auto c = db::Connection::open(path);
        EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(combinationRowsOf(*c), before);
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Tables, StepConnection,
                         ::testing::Values(Rows{"Small", 300, 20000}, Rows{"FilledByAnEarlierRun", 20000, 40000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kp::design
