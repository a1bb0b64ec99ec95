#include "platform/files/FreshFile.h"
#include "platform/files/OldTemporaries.h"
#include "platform/files/StagedFile.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/UnreadableFile.h"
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
        {".bảng.xlsx." + dead + "-0.tmp", true},
        {".bảng.xlsx." + dead + "-17.tmp", true},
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
        {".bảng.xlsx." + alive + "-0.tmp", false},
        {".bảng.xlsx." + dead + "-.tmp", false},
        {".bảng.xlsx." + dead + ".tmp", false},
        {".bảng.xlsx." + dead + "-0.tmp.old", false},
        {".bảng.xlsx.backup", false},
        {".bảng.xlsx.x" + dead + "-0.tmp", false},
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
    } cases[] = {{ENOSPC, "ổ đĩa đã đầy"},          {EROFS, "ổ đĩa chỉ cho đọc"},  {EACCES, "không có quyền ghi"},
                 {EISDIR, "thư mục"},              {ENXIO, "đường ống (pipe)"},  {EDQUOT, "ổ đĩa đã đầy"},
                 {ENOENT, "thư mục không tồn tại"}, {ELOOP, "liên kết (symlink)"}, {EEXIST, "liên kết (symlink)"}};
    for (const auto& c : cases)
        EXPECT_NE(files::systemReasonVi(c.error).find(c.says), std::string::npos) << c.error;
    // A read refused names the right to read, never the right to write.
    EXPECT_EQ(files::readReasonVi(EACCES), "không có quyền đọc");
    EXPECT_EQ(files::readReasonVi(EPERM), "không có quyền đọc");
    EXPECT_EQ(files::readReasonVi(ENOENT), "không tìm thấy tệp");
    EXPECT_EQ(files::readReasonVi(EIO), files::systemReasonVi(EIO));
}

// Why a chosen file cannot be read, before any reader looks into it: missing, a folder, a pipe (without
// waiting on it), no right to read; a readable file has no reason.
TEST(UnreadableReason, NamesTheCause) {
    ScratchFolder folder;
    const std::string file = folder / "dự án.tzk";
    writeBytes(file, "nội dung");
    const std::string pipe = folder / "ống";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(files::unreadableReasonVi(file), "");
    EXPECT_EQ(files::unreadableReasonVi(folder / "không có.tzk"), "không tìm thấy tệp");
    EXPECT_EQ(files::unreadableReasonVi(folder.path()), files::systemReasonVi(EISDIR));
    EXPECT_TRUE(withinSeconds(20, [&] { return files::unreadableReasonVi(pipe) == files::systemReasonVi(ENODEV); }));
    // The rest runs on this thread: for root the rights over modes are dropped on it alone.
    KP_UNREADABLE_OR_SKIP(locked, file);
    EXPECT_EQ(files::unreadableReasonVi(file), "không có quyền đọc");
    // A staged copy of it names the right to read.
    std::string why;
    EXPECT_FALSE(files::copyFileStaged(file, folder / "bản sao.tzk", why));
    EXPECT_NE(why.find("không đọc được tệp " + file + ": không có quyền đọc"), std::string::npos) << why;
}

// A file inside a folder the user may not enter is refused for that folder, named, whatever the file's own
// mode; the deepest closed folder is the one named. As root the folder is closed by dropping the rights that
// pass over modes (UnreadableFile.h).
TEST(UnreadableReason, NamesTheFolderTheUserMayNotEnter) {
    ScratchFolder folder;
    const std::string outer = folder / "ngoài";
    const std::string inner = outer + "/trong";
    ASSERT_EQ(::mkdir(outer.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(inner.c_str(), 0755), 0);
    const std::string file = inner + "/dự án.tzk";
    writeBytes(file, "nội dung");
    EXPECT_EQ(files::closedFolderOnPath(file), "");
    KP_UNREADABLE_OR_SKIP(closed, inner);
    EXPECT_EQ(files::closedFolderOnPath(file), inner);
    EXPECT_EQ(files::unreadableReasonVi(file), "không có quyền vào thư mục " + inner);
    EXPECT_EQ(files::unreadableReasonVi(inner + "/không có.tzk"), "không có quyền vào thư mục " + inner);
}

// The staged copy of a file the user keeps (an older project imported as a project file, a run's results
// copied beside a project saved under a new name).
bool copyBytes(const std::string& source, const std::string& target, std::string& message) {
    std::string why;
    if (files::copyFileStaged(source, target, why))
        return true;
    message = "Không chép được tệp " + source + " thành " + target + ": " + why;
    return false;
}

TEST(StagedCopy, CopiesTheFileWholeAndKeepsThePermissionsOfTheOldOne) {
    ScratchFolder folder;
    const std::string source = folder / "cũ.zrm";
    const std::string content(300000, 'z');
    writeBytes(source, content);
    const std::string target = folder / "cũ.tzk";
    std::string message;
    ASSERT_TRUE(copyBytes(source, target, message)) << message;
    EXPECT_EQ(bytesOf(target), content);
    fs::permissions(target, fs::perms(0640));
    writeBytes(source, "mới");
    ASSERT_TRUE(copyBytes(source, target, message)) << message;
    EXPECT_EQ(bytesOf(target), "mới");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"cũ.zrm", "cũ.tzk"}));
}

TEST(StagedCopy, BadTargetsAreRefusedAndLinksAndPipesAtTemporaryNamesIgnored) {
    ScratchFolder sources;
    const std::string source = sources / "nguồn.zrm";
    writeBytes(source, "dự án cũ");
    expectBadTargetsRefused("kq.tzk", [&](const std::string& t, std::string& m) { return copyBytes(source, t, m); });
    expectLinksAndPipesIgnored("kq.tzk", [&](const std::string& t, std::string& m) { return copyBytes(source, t, m); });
}

// A source that is a named pipe or a folder is refused at once, without waiting on it; the target stays.
TEST(StagedCopy, ASourceThatIsNoRegularFileIsRefusedWithoutWaiting) {
    ScratchFolder folder;
    const std::string pipe = folder / "ống.zrm";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string target = folder / "kq.tzk";
    writeBytes(target, "của người dùng");
    for (const std::string& source : {pipe, folder.path()}) {
        std::string message;
        EXPECT_FALSE(withinSeconds(20, [&] { return copyBytes(source, target, message); })) << source;
        EXPECT_NE(message.find("không phải là tệp thông thường"), std::string::npos) << message;
        EXPECT_EQ(bytesOf(target), "của người dùng");
    }
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"ống.zrm", "kq.tzk"}));
}

// A copy onto a disk with less room than the copy needs (more than any fixed threshold would call full)
// and onto a read-only disk names the reason; the old file stays.
TEST(StagedCopy, AFullOrReadOnlyDiskIsNamed) {
    ScratchFolder folder;
    const std::string source = folder / "lớn.zrm";
    writeBytes(source, std::string(1 << 20, 'x'));
    KP_MOUNT_OR_SKIP(disk, folder / "disk", 2048);
    const std::string target = *disk / "kq.tzk";
    writeBytes(target, "cũ");
    disk->fill(300 * 1024);
    std::string message;
    EXPECT_FALSE(copyBytes(source, target, message));
    EXPECT_NE(message.find(std::string(": ") + SaysFull), std::string::npos) << message;
    EXPECT_EQ(bytesOf(target), "cũ");
    KP_READ_ONLY_OR_SKIP(disk);
    message.clear();
    EXPECT_FALSE(copyBytes(source, target, message));
    EXPECT_NE(message.find(SaysReadOnly), std::string::npos) << message;
    EXPECT_EQ(bytesOf(target), "cũ");
    EXPECT_EQ(namesIn(disk->path()), (std::set<std::string>{".filler", "kq.tzk"}));
}

// A file a writer makes under its own name: what stands there (a leftover, a link to a user's file, a
// named pipe) is removed and the file made anew; the stream opens that very file. A folder is refused.
TEST(FreshFile, ReplacesLinksAndPipesAndRefusesFolders) {
    ScratchFolder folder;
    const std::string victim = folder / "tệp của người dùng";
    writeBytes(victim, "giữ nguyên");
    const std::vector<std::function<void(const std::string&)>> plant = {
        [&](const std::string& at) { writeBytes(at, "của lần chạy bị dừng"); },
        [&](const std::string& at) { ASSERT_EQ(::symlink(victim.c_str(), at.c_str()), 0); },
        [&](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
    };
    const std::string target = folder / "Nhà A~chay.dl1";
    for (const auto& make : plant) {
        fs::remove(target);
        make(target);
        {
            const files::FreshFile fresh(target);
            ASSERT_TRUE(fresh.ok()) << fresh.why();
            std::ofstream out(fresh.streamPath(), std::ios::binary | std::ios::trunc);
            ASSERT_TRUE(out);
            out << "mới";
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(bytesOf(target), "mới");
        EXPECT_EQ(bytesOf(victim), "giữ nguyên");
    }
    fs::remove(target);
    fs::create_directory(target);
    const files::FreshFile refused(target);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.why().find("thư mục"), std::string::npos) << refused.why();
    EXPECT_TRUE(fs::is_directory(target));
}

} // namespace
