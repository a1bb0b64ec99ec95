#include "platform/files/OldTemporaries.h"
#include "platform/files/StagedFile.h"
#include "tests/platform/files/WriteAttacks.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

namespace {

using namespace files::test;

// The plainest writer of the shared helper: `bytes` as the file `target`.
bool saveBytes(const std::string& target, const std::string& bytes, std::string& message) {
    files::StagedFile staged;
    std::string why;
    if (!staged.begin(target, why)) {
        message = "Không ghi được tệp " + target + ": " + why;
        return false;
    }
    const int fd = staged.createExclusive(why);
    bool ok = fd >= 0 && files::writeAll(fd, bytes.data(), bytes.size(), why);
    if (fd >= 0)
        ::close(fd);
    ok = ok && staged.commit(why);
    if (!ok)
        message = "Không ghi được tệp " + target + ": " + why;
    return ok;
}

TEST(StagedFile, BadTargetsAreRefusedBeforeAnyWriteWithTheReason) {
    expectBadTargetsRefused("kq.dat", [](const std::string& t, std::string& m) { return saveBytes(t, "mới", m); });
}

TEST(StagedFile, LinksAndPipesAtTemporaryNamesAreNeitherFollowedNorWaitedOn) {
    expectLinksAndPipesIgnored("kq.dat", [](const std::string& t, std::string& m) { return saveBytes(t, "mới", m); });
}

// The id of a process that has ended (a child made and reaped here).
long endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The temporary files earlier versions' killed writes left beside a target are removed by the next write of
// that target: exactly those shapes, of ended processes, regular files. Look-alikes stay.
TEST(StagedFile, TheNextWriteRemovesTemporaryFilesOfEarlierVersions) {
    ScratchFolder folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    const std::string victim = folder / "tệp của người dùng";
    writeBytes(victim, "giữ nguyên");
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".~bảng.xlsx." + dead + ".tmp", true},
        {"bảng.xlsx.tmp" + dead, true},
        {"bảng.xlsx.tmp" + dead + "-journal", true},
        {"bảng.xlsx.tmp" + dead + "w", true},
        {"bảng.xlsx.tmp" + dead + "w-journal", true},
        {"bảng.xlsx.tmp" + dead + "w.tmp" + dead, true},
        {"bảng.xlsx.tmp" + dead + "w.tmp" + dead + "-journal", true},
        // a process that still runs
        {".~bảng.xlsx." + alive + ".tmp", false},
        {"bảng.xlsx.tmp" + alive + "w", false},
        // other shapes and other targets
        {".~bảng.xlsx." + dead + ".tmp.bak", false},
        {".~bảng.xlsx.x" + dead + ".tmp", false},
        {"bảng.xlsx.tmp", false},
        {"bảng.xlsx.tmp0" + dead, false},
        {"bảng.xlsx.tmp" + dead + "x", false},
        {"bảng.xlsx.tmp" + dead + "w.tmp1" + dead, false},
        {"bảng.xlsx.tmp" + dead + "-wal", false},
        {"bảng.xlsx-journal", false},
        {"bảng.xlsx.tmp99999999999", false},
        {".~khác.xlsx." + dead + ".tmp", false},
        {"khác.xlsx.tmp" + dead, false},
        {"abảng.xlsx.tmp" + dead, false},
    };
    for (const auto& c : cases)
        writeBytes(folder / c.name, "tạm");
    // The right shapes, but a link to the user's file and a folder: neither is removed.
    const std::string alsoDead = std::to_string(endedProcess());
    const std::string linked = folder / (".~bảng.xlsx." + alsoDead + ".tmp");
    ASSERT_EQ(::symlink(victim.c_str(), linked.c_str()), 0);
    const std::string aFolder = folder / ("bảng.xlsx.tmp" + alsoDead);
    std::filesystem::create_directory(aFolder);
    std::string message;
    ASSERT_TRUE(saveBytes(folder / "bảng.xlsx", "mới", message)) << message;
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    EXPECT_TRUE(std::filesystem::is_directory(aFolder));
    EXPECT_EQ(bytesOf(victim), "giữ nguyên");
    EXPECT_EQ(bytesOf(folder / "bảng.xlsx"), "mới");
}

// A killed write leaves the old file or the new one (each a run of one letter), and its private folder is
// removed by the next write into the folder.
TEST(StagedFile, KilledWritesLeaveTheOldOrTheNewFileAndTheNextWriteCleansUp) {
    ScratchFolder folder;
    const std::string target = folder / "kq.dat";
    const std::string a(4 << 20, 'a'), b(3 << 20, 'b');
    std::string message;
    expectKillsLeaveWholeFiles(
        target, 30, 40000,
        [&] {
            for (int i = 0;; ++i)
                saveBytes(target, i % 2 ? a : b, message);
        },
        [&](const std::string& t) {
            const std::string bytes = bytesOf(t);
            return bytes == a || bytes == b;
        },
        [&] { return saveBytes(target, a, message); });
}

// The new file takes the permissions of the file it replaces; a new file those of a file made by the user.
TEST(StagedFile, TheNewFileKeepsThePermissionsOfTheOldOne) {
    ScratchFolder folder;
    const std::string target = folder / "kq.dat";
    std::string message;
    ASSERT_TRUE(saveBytes(target, "1", message)) << message;
    fs::permissions(target, fs::perms(0640));
    ASSERT_TRUE(saveBytes(target, "2", message)) << message;
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(bytesOf(target), "2");
}

TEST(StagedFile, ReasonsAreVietnamese) {
    const struct {
        int error;
        const char* says;
    } cases[] = {{ENOSPC, "ổ đĩa đã đầy"}, {EROFS, "ổ đĩa chỉ cho đọc"}, {EACCES, "không có quyền ghi"},
                 {EISDIR, "thư mục"}, {ENXIO, "thiết bị"}, {EDQUOT, "ổ đĩa đã đầy"}};
    for (const auto& c : cases)
        EXPECT_NE(files::systemReasonVi(c.error).find(c.says), std::string::npos) << c.error;
}

} // namespace
