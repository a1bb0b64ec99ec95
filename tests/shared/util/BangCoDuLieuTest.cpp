/*
 * Checks that BangCoDuLieu answers true for a table with at least one row, and false without a
 * message when the table or the file cannot be used.
 */
#include "shared/util/BangCoDuLieu.h"

#include "shared/db/Connection.h"
#include "shared/db/TMyConnection.h"
#include "platform/ui/RecordingNotifier.h"

#include "../db/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(BangCoDuLieu, AnswersWhetherATableHasRows) {
    TempFolder tmp;
    const std::string f = tmp.file("w.mdb");
    {
        // Closed at the end of this block, so the function under test opens the file on its own.
        auto c = db::Connection::open(f, db::OpenMode::Create);
        c->execute("CREATE TABLE Joints (ID INTEGER)");
        c->execute("CREATE TABLE Frames (ID INTEGER)");
        c->execute("INSERT INTO Joints VALUES (1)");
    }
    const std::string junk = tmp.file("junk.mdb");
    std::ofstream(junk) << std::string(1000, 'j');

    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope(rec);
    // Table names match regardless of case. A text that is more than a table name answers false,
    // and its second statement must not run, which the later check on Joints confirms.
    struct {
        std::string file;
        const char* table;
        bool answer;
    } cases[] = {
        {f, "Joints", true}, {f, "joints", true},          {f, "Frames", false},
        {f, "KhongCo", false}, {f, "Joints; DROP TABLE Joints", false}, {tmp.file("none.mdb"), "Joints", false},
        {junk, "Joints", false},
    };
    for (const auto& c : cases) EXPECT_EQ(kp::BangCoDuLieu(c.file, c.table), c.answer) << c.file << " " << c.table;
    EXPECT_TRUE(rec.messages().empty()) << "failures are not shown";
    EXPECT_TRUE(kp::BangCoDuLieu(f, "Joints")) << "the table is still there";
    db::TMyConnection cn;
    EXPECT_FALSE(cn.connection()->isOpen());
}

} // namespace
