#include "platform/files/StagedFile.h"
#include "tests/platform/files/WriteAttacks.h"

#include <gtest/gtest.h>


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
