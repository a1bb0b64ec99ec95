/*
 * Writes schedules with GhiTepThongKe and checks the resulting SQLite file from outside the
 * writer: through Python's sqlite3 module, the SQLite C API or a comparison of raw bytes. The
 * fixture gives a test its own scratch folder, while the later target tests use the shared file
 * helpers and reach the writer through saveSchedule, which turns exceptions into a result and a
 * message. Most expectations rest on sample(), whose two members and two rows fix the ids, counts
 * and text looked for. Directory listings also matter, because a leftover temporary file counts as
 * a failure.
 */
#include "drawing/schedule/GhiTepThongKe.h"

#include "KpBuildPaths.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace kp::drawing {
namespace {

namespace fs = std::filesystem;

// The status is what pclose returns, a wait status and not a plain exit code; 0 still means the
// command ended normally with code 0. Error output is merged into the text so that a failed
// expectation can show it.
std::string run(const std::string& cmd, int& status) {
    std::string all;
    FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return all;
    }
    // A line longer than 4095 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) all += buf.data();
    status = pclose(pipe);
    return all;
}

// Runs a Python snippet on the database at `path` (bound to `db` as an sqlite3 connection).
std::string python(const std::string& path, const std::string& code) {
    // The script lands beside the database, so read.py appears in any listing of that folder taken
    // after this call.
    const fs::path script = fs::path(path).parent_path() / "read.py";
    {
        // The inner scope closes the stream, which flushes the script to disk before the
        // interpreter starts.
        std::ofstream out(script);
        out << "import sqlite3, sys\ndb = sqlite3.connect(sys.argv[1])\n" << code << "\n";
    }
    int status = 0;
    // Both paths stand in single quotes for the shell, so neither may contain a single quote
    // itself.
    const std::string out = run("/usr/bin/python3 '" + script.string() + "' '" + path + "'", status);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failure is recorded
    // and the output is still returned.
    EXPECT_EQ(status, 0) << out;
    return out;
}

// Reads in binary so that two results can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty folder named after the process id and the test, so test processes
// running side by side do not share files.
class GhiTepThongKeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kp_wxa_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since the tests
        // compare whole listings.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Removing entries needs write and search rights on the folder, so the owner's rights come
        // back first. The error_code forms keep a cleanup problem from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> filesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory iteration has no specified order; sorting makes the result comparable with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

// One member with two rows and one with none. The apostrophes in the name and in SH test how
// quotes are stored, 2500.5 tests a fraction, and M is set in the second row only, so the first
// must come back as 0.0. Changing a value here means changing the expected text in the tests.
KBangThongKe sample() {
    KBangThongKe b;
    KCauKien beam;
    beam.TenCauKien = "Dầm D'1";
    beam.SoluongCK = 2;
    KThanhThep r;
    r.KTT = 5;
    r.SoThanh = 3;
    r.SH = "1'";
    r.DK = 16;
    r.L1 = 480;
    r.L2 = 2500.5;
    r.ThepNoi = 30;
    beam.ArrThanhThep.push_back(r);
    KThanhThep s;
    s.KTT = 13;
    s.SoThanh = 20;
    s.SH = "2";
    s.DK = 6;
    s.L1 = 170;
    s.L2 = 450;
    s.M = 60;
    s.ThepNoi = 30;
    beam.ArrThanhThep.push_back(s);
    KCauKien bare;
    bare.TenCauKien = "Cột C2";
    bare.SoluongCK = 1;
    b.ArrCauKien = {beam, bare};
    return b;
}

TEST_F(GhiTepThongKeTest, WritesTheThreeTablesWithKeysAndValues) {
    const std::string path = (dir / "bang.wxa").string();
    bool done = false;
    GhiTepThongKe({sample()}, path, done);
    EXPECT_TRUE(done);
    // Checked before python() runs, because that call adds read.py to the folder.
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"bang.wxa"});
    const std::string out = python(path, R"PY(
for t in ("BangThongKe", "BangCauKien", "BangThanhThep"):
    print(t, ",".join(r[1] for r in db.execute("pragma table_info(%s)" % t)))
print("indexes", ",".join(sorted(r[0] for r in db.execute("select name from sqlite_master where type='index'"))))
print("tables", [tuple(r) for r in db.execute("select * from BangThongKe")])
for r in db.execute("select IDCaukien, TenCauKien, SoluongCK, YThepCuoi, IDThongKe from BangCauKien order by 1"):
    print("member", r)
for r in db.execute("select IDThanhThep, IDCauKien, KTT, SoThanh, SH, DK, L1, L2, LDC, ThepNoi, M, LoaiThep, typeof(L2), typeof(ThepNoi) from BangThanhThep order by 1"):
    print("row", r)
)PY");
    // The newline at the end of the expected text makes the column list exact: an extra column
    // after YCKBatDau would break the match.
    EXPECT_NE(out.find("BangThongKe IDThongKe,YCKBatDau\n"), std::string::npos) << out;
    EXPECT_NE(out.find("BangCauKien IDCaukien,TenCauKien,SoluongCK,YThepCuoi,IDThongKe\n"), std::string::npos);
    EXPECT_NE(out.find("BangThanhThep IDThanhThep,KTT,SoThanh,SH,DK,L1,L2,L3,L4,L5,R,IDCauKien,IdBangThep,LDC,M,"
                       "ThepNoi,D1,D2,b,h,d,LoaiThep,L6,L7\n"),
              std::string::npos);
    // Python sorts by character code, so capitals come before small letters and IDThongKe precedes
    // IdBangThep. Any further index would change this line.
    EXPECT_NE(out.find("indexes IDCauKien,IDThongKe,IdBangThep\n"), std::string::npos) << out;
    EXPECT_NE(out.find("tables [(1, 200.0)]\n"), std::string::npos) << out;
    // An apostrophe is stored as three at signs, so D'1 reads back as D@@@1.
    EXPECT_NE(out.find("member (1, 'Dầm D@@@1', 2, 0.0, 1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("member (2, 'Cột C2', 1, 0.0, 1)\n"), std::string::npos) << out;
    // Whole lengths must be stored as real numbers, hence 480.0 and the typeof columns, while LDC
    // is expected as the integer 0.
    EXPECT_NE(out.find("row (1, 1, 5, 3, '1@@@', 16, 480.0, 2500.5, 0, 30.0, 0.0, 'Thep bt', 'real', 'real')\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("row (2, 1, 13, 20, '2', 6, 170.0, 450.0, 0, 30.0, 60.0, 'Thep bt', 'real', 'real')\n"),
              std::string::npos)
        << out;
    // Row ids run 1, 2 over the whole table, so a row written for the second member would print as
    // row (3.
    EXPECT_EQ(out.find("row (3"), std::string::npos) << "the member without rows has none";
}

// Lengths the conversion from metres leaves a hair off (3.4 m x 1000 = 3400.0000000000005) are written as
// the schedule drawing writes them, every length field of a row alike; a length with a true fraction keeps it.
TEST_F(GhiTepThongKeTest, LengthsAreWrittenAsTheDrawingWritesThem) {
    KBangThongKe b;
    KCauKien c;
    c.TenCauKien = "C1";
    c.SoluongCK = 1;
    KThanhThep r;
    r.KTT = 8;
    r.SoThanh = 4;
    r.SH = "1";
    r.DK = 20;
    // Pointers let one loop give all fourteen fields the same value.
    double* fields[] = {&r.L1, &r.L2, &r.L3, &r.L4, &r.L5, &r.L6, &r.L7, &r.M, &r.R, &r.D1, &r.D2, &r.b, &r.h, &r.d};
    // Doubles near 3400 lie about 4.5e-13 apart, so adding 9e-13 lands two steps above 3400.
    // Python would print that difference, which is why the exact text 3400.0 below proves the
    // value was cleaned before storing.
    for (double* f : fields)
        *f = 3.4 * 1000 + 2 * 0.00000000000045;
    // Must follow the loop, which would otherwise overwrite the fraction.
    r.L1 = 2500.5;
    c.ArrThanhThep.push_back(r);
    b.ArrCauKien = {c};
    const std::string path = (dir / "bang.wxa").string();
    bool done = false;
    GhiTepThongKe({b}, path, done);
    // Stops here on failure, because Python's connect would create a missing database and the
    // query error would hide the real cause.
    ASSERT_TRUE(done);
    const std::string out = python(path, R"PY(
for r in db.execute("select L1, L2, L3, L4, L5, L6, L7, M, R, D1, D2, b, h, d from BangThanhThep"):
    print("row", r)
)PY");
    EXPECT_NE(out.find("row (2500.5, 3400.0, 3400.0, 3400.0, 3400.0, 3400.0, 3400.0, 3400.0, 3400.0, 3400.0, 3400.0, "
                       "3400.0, 3400.0, 3400.0)\n"),
              std::string::npos)
        << out;
}

TEST_F(GhiTepThongKeTest, ReplacesAnEarlierFileOrLeavesItWhenWritingFails) {
    const std::string path = (dir / "bang.wxa").string();
    bool done = false;
    KBangThongKe big = sample();
    // The larger schedule has 3 members and sample() has 2, so reading 2 after both writes shows
    // replacement; appending would give 5.
    big.ArrCauKien.push_back(big.ArrCauKien[0]);
    GhiTepThongKe({big}, path, done);
    GhiTepThongKe({sample()}, path, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(python(path, "print(db.execute('select count(*) from BangCauKien').fetchone()[0])"), "2\n");

    // A folder in place of the file: failure, the folder untouched, no temporary file.
    const fs::path folder = dir / "folder.wxa";
    fs::create_directories(folder / "inside");
    // Starts as true so that the check below proves the writer resets it even when it throws.
    done = true;
    EXPECT_THROW(GhiTepThongKe({big}, folder.string(), done), std::runtime_error);
    EXPECT_FALSE(done);
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    fs::remove_all(folder);
    // Here read.py is expected, left by the python() call above.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"bang.wxa", "read.py"}));

    // A folder that cannot be written (by its mode, or for root a read-only mount): failure, the earlier file
    // unchanged, no temporary file.
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    const std::string kept = (locked / "bang.wxa").string();
    fs::copy_file(path, kept);
    // Taken before the folder is locked, as the reference for the comparison after the failed
    // write.
    const std::string before = readFile(kept);
    std::unique_ptr<files::test::ReadOnlyFolder> mount;
    bool modeUsed = false;
    std::string whyNot;
    if (!files::test::makeUnwritable(locked.string(), mount, modeUsed, whyNot)) GTEST_SKIP() << whyNot;
    done = true;
    EXPECT_THROW(GhiTepThongKe({big}, kept, done), std::runtime_error);
    EXPECT_FALSE(done);
    // The mount has to go before the permissions are restored, since a mode cannot be changed on a
    // read-only file system.
    mount.reset();
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(readFile(kept), before);
    EXPECT_EQ(filesIn(locked), std::vector<std::string>{"bang.wxa"});
}

TEST_F(GhiTepThongKeTest, EmptyNameWritesNothing) {
    bool done = true;
    // An empty path is refused quietly: the flag turns false, and an exception here would fail the
    // test.
    GhiTepThongKe({sample()}, "", done);
    EXPECT_FALSE(done);
    EXPECT_TRUE(filesIn(dir).empty());
}

TEST_F(GhiTepThongKeTest, OnlyTheScheduleTemplateIsAResource) {
    const std::string path = (dir / "t.wxa").string();
    // The refusal must come before the target is created, as the next check shows.
    EXPECT_THROW(GhiTaiNguyenRaFile("TempZRM", "DTA", path), std::runtime_error);
    EXPECT_FALSE(fs::exists(path));
    GhiTaiNguyenRaFile("MYTEMPT_MDB", "TMP", path);
    EXPECT_EQ(python(path, "print(db.execute('select count(*) from BangThanhThep').fetchone()[0])"), "0\n");
    // The same script runs through the sqlite3 shell.
    int status = 0;
    // With -bail the shell stops at the first SQL error and returns a failing status, so 0 means
    // the whole script ran. The cd keeps shell.db in the scratch folder, where TearDown removes
    // it.
    const std::string shell = run("cd '" + dir.string() + "' && sqlite3 -bail shell.db \".read '" +
                                      std::string(KP_SOURCE_DIR) + "/data/templates/wexa.sql'\"",
                                  status);
    EXPECT_EQ(status, 0) << shell;
}

// The schedule as a writer of a file the user keeps: a target that is not a regular file (or a read-only
// folder) is refused with the reason, links and pipes at the names a temporary file could have are left
// alone, and a write killed at any moment leaves the old or the new schedule, a whole database, with
// nothing left beside it after the next write.
bool saveSchedule(const std::vector<KBangThongKe>& bang, const std::string& path, std::string& message) {
    bool done = false;
    try {
        GhiTepThongKe(bang, path, done);
    } catch (const std::exception& e) {
        // The message is set only when an exception arrives; after a success or a quiet refusal it
        // keeps its earlier text, so callers clear it before reusing it.
        message = e.what();
        return false;
    }
    return done;
}

// The number of members the schedule at `path` holds, or -1 when it is not a whole database.
long long membersIn(const std::string& path) {
    sqlite3* db = nullptr;
    long long count = -1;
    // Opening read-only makes a missing file an error instead of creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The integrity check returns a single row reading ok for a sound database, and anything
        // else leaves the count at -1.
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok") {
            // The first statement is released before its pointer is reused for the count.
            sqlite3_finalize(st);
            st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM BangCauKien", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                count = sqlite3_column_int64(st, 0);
        }
        // Finalizing a null statement does nothing, so this serves the failed paths too.
        sqlite3_finalize(st);
    }
    // SQLite usually hands back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    return count;
}

TEST(GhiTepThongKeTargets, BadTargetsAreRefusedWithTheReason) {
    files::test::expectBadTargetsRefused("bảng.wxa", [](const std::string& path, std::string& message) {
        return saveSchedule({sample()}, path, message);
    });
}

TEST(GhiTepThongKeTargets, LinksAndPipesAtTemporaryNamesAreIgnored) {
    files::test::expectLinksAndPipesIgnored("bảng.wxa", [](const std::string& path, std::string& message) {
        return saveSchedule({sample()}, path, message);
    });
}

TEST(GhiTepThongKeTargets, KilledWritesLeaveAWholeSchedule) {
    KBangThongKe big = sample();
    for (int i = 0; i < 4000; ++i)
        big.ArrCauKien.push_back(big.ArrCauKien[0]);
    // 2 + 4000 = 4002 members, far from the 2 of sample(), so the count tells which of the two
    // schedules survived.
    const long long bigCount = static_cast<long long>(big.ArrCauKien.size());
    files::test::ScratchFolder folder;
    const std::string target = folder / "bảng.wxa";
    std::string message;
    files::test::expectKillsLeaveWholeFiles(
        target, 30, 80000,
        [&] {
            // Never returns by itself and relies on being killed. Even turns write the large
            // schedule and odd turns the small one, so each write replaces a file of the other
            // size.
            for (int i = 0;; ++i)
                saveSchedule({i % 2 ? sample() : big}, target, message);
        },
        [&](const std::string& t) {
            // A damaged or missing database gives -1 and a partial one some other count, so both
            // are rejected.
            const long long n = membersIn(t);
            return n == 2 || n == bigCount;
        },
        [&] { return saveSchedule({sample()}, target, message); });
}

} // namespace
// A schedule on a disk with 200 KB free, less than it needs, and on a read-only disk: the message names the
// reason in Vietnamese (not the database engine's English), and the old file stays.
TEST(GhiTepThongKeTargets, AFullOrReadOnlyDiskIsNamedInVietnamese) {
    KBangThongKe big = sample();
    for (int i = 0; i < 6000; ++i)
        big.ArrCauKien.push_back(big.ArrCauKien[0]);
    files::test::ScratchFolder folder;
    std::string message;
    // First written where there is room, to learn the size of the finished file.
    ASSERT_TRUE(saveSchedule({big}, folder / "đo.wxa", message)) << message;
    const auto size = fs::file_size(folder / "đo.wxa");
    // 400 KB is twice the space left later, so the write is certain to run out of room.
    ASSERT_GT(size, 400u * 1024) << "a schedule larger than the room left";
    // The disk gets the file's size in KB plus 1024, for example 1624 for a file of 600 KB; fill
    // then takes the space away.
    KP_MOUNT_OR_SKIP(disk, folder / "disk", size / 1024 + 1024);
    const std::string target = *disk / "bảng.wxa";
    // The old content is plain bytes and no database, which is enough to show that a failed write
    // leaves the target alone. It must be written before the disk is filled.
    files::test::writeBytes(target, "cũ");
    disk->fill(200 * 1024);
    message.clear();
    EXPECT_FALSE(saveSchedule({big}, target, message));
    // The whole message is compared, so any added engine text would fail the test.
    EXPECT_EQ(message, "Không ghi được tệp " + target + ": " + files::test::SaysFull);
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
    // Comes last because the earlier steps still need to write to this disk.
    KP_READ_ONLY_OR_SKIP(disk);
    message.clear();
    EXPECT_FALSE(saveSchedule({big}, target, message));
    EXPECT_NE(message.find(files::test::SaysReadOnly), std::string::npos) << message;
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
}

} // namespace kp::drawing
