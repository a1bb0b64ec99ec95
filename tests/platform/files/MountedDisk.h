#pragma once
// Disks a writer meets full or read-only: a small memory file system (tmpfs) mounted on a new folder, filled
// up to a given free space, or mounted read-only over files put there first. Mounting needs the right to
// mount (root in most containers has it); where it is refused, the test says so and is skipped. The mount
// goes when the object ends, with its folder.
//
// Header only; each writer's tests give their own write and check that its message names the reason.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace files::test {

// What a message says of a full disk and of a read-only one (the words of systemReasonVi).
inline constexpr const char* SaysFull = "ổ đĩa đã đầy";
inline constexpr const char* SaysReadOnly = "ổ đĩa chỉ cho đọc";

class MountedDisk {
public:
    // Mounts a tmpfs of `kib` KiB on the new folder `folder`; `whyNot` tells why when it cannot be.
    static std::unique_ptr<MountedDisk> mount(const std::string& folder, std::size_t kib, std::string& whyNot) {
        std::error_code ec;
        if (!std::filesystem::create_directory(folder, ec)) {
            whyNot = "no folder " + folder;
            return nullptr;
        }
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            whyNot = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
            ::rmdir(folder.c_str());
            return nullptr;
        }
        return std::unique_ptr<MountedDisk>(new MountedDisk(folder));
    }

    ~MountedDisk() {
        ::umount2(m_path.c_str(), MNT_DETACH);
        ::rmdir(m_path.c_str());
    }
    MountedDisk(const MountedDisk&) = delete;
    MountedDisk& operator=(const MountedDisk&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Bytes free for a new file.
    unsigned long long freeBytes() const {
        struct statvfs disk {};
        if (::statvfs(m_path.c_str(), &disk) != 0)
            return 0;
        return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
    }

    // Writes a filler file until `leaveBytes` (rounded to the disk's blocks) are free.
    void fill(unsigned long long leaveBytes) {
        const int fd = ::open((m_path + "/.filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        while (freeBytes() > leaveBytes) {
            const unsigned long long over = freeBytes() - leaveBytes;
            const std::size_t n = static_cast<std::size_t>(std::min<unsigned long long>(over, block.size()));
            if (::write(fd, block.data(), n) <= 0)
                break;
        }
        ::close(fd);
    }

    // Mounts the disk again read-only: what is on it stays, nothing can be written.
    bool makeReadOnly(std::string& whyNot) {
        if (::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
            whyNot = std::string("the tmpfs cannot be made read-only: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

private:
    explicit MountedDisk(std::string path) : m_path(std::move(path)) {}
    std::string m_path;
};

// A folder made read-only for every user, root included, for whom folder modes stop nothing: the folder is
// mounted over itself (a bind mount) and that mount made read-only. What is in it stays readable; the
// mount goes when the object ends.
class ReadOnlyFolder {
public:
    // Null with `whyNot` set when the mounts are refused (no right to mount).
    static std::unique_ptr<ReadOnlyFolder> bind(const std::string& folder, std::string& whyNot) {
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            whyNot = "no bind mount of " + folder + ": " + std::strerror(errno);
            return nullptr;
        }
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            whyNot = "the bind mount of " + folder + " cannot be made read-only: " + std::strerror(errno);
            ::umount2(folder.c_str(), MNT_DETACH);
            return nullptr;
        }
        return std::unique_ptr<ReadOnlyFolder>(new ReadOnlyFolder(folder));
    }
    ~ReadOnlyFolder() { ::umount2(m_path.c_str(), MNT_DETACH); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    explicit ReadOnlyFolder(std::string path) : m_path(std::move(path)) {}
    std::string m_path;
};

// Makes `folder` impossible to write: its mode (read and enter only) where modes hold, else (root) a
// read-only bind mount, held in `mount`. False with `whyNot` when neither can be had. `modeUsed` tells which.
inline bool makeUnwritable(const std::string& folder, std::unique_ptr<ReadOnlyFolder>& mount, bool& modeUsed,
                           std::string& whyNot) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    modeUsed = ::access(folder.c_str(), W_OK) != 0;
    if (modeUsed)
        return true;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    mount = ReadOnlyFolder::bind(folder, whyNot);
    if (!mount)
        whyNot = "running with rights that ignore folder modes (root), and " + whyNot;
    return mount != nullptr;
}

} // namespace files::test

// Mounts a `kib` KiB tmpfs at `folder` into `disk`, or skips the test with the reason.
#define KP_MOUNT_OR_SKIP(disk, folder, kib)                                                                           \
    std::string disk##WhyNot;                                                                                          \
    const std::unique_ptr<files::test::MountedDisk> disk = files::test::MountedDisk::mount(folder, kib, disk##WhyNot); \
    if (!disk)                                                                                                         \
    GTEST_SKIP() << disk##WhyNot

// Mounts `disk` read-only again, or skips the test with the reason.
#define KP_READ_ONLY_OR_SKIP(disk)                                                                                     \
    if (std::string whyNot; !disk->makeReadOnly(whyNot))                                                               \
    GTEST_SKIP() << whyNot
