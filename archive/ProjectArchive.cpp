#include "ProjectArchive.h"

#include "EntryProgress.h"
#include "Norvikcsdl.h"
#include "platform/files/LockedFolder.h"
#include "platform/files/ReplaceTarget.h"
#include "platform/files/StagedFile.h"
#include "platform/jet/JetHeader.h"
#include "platform/jet/JetChildProcess.h"
#include "platform/ui/Termination.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace norvikcsdl {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t ChunkSize = 64 * 1024;

// The reason of a save stopped by a termination signal (or the user, where the progress can be cancelled).
constexpr const char* StoppedReason = "đã dừng theo yêu cầu";

struct ZipDiscard {
    void operator()(zip_t* z) const {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* f) const {
        if (f)
            zip_fclose(f);
    }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

// An open file descriptor, closed on destruction.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (a late write error shows up here).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Puts `text` into the caller's failure message unless an earlier failure already did; returns false.
bool fail(const ArchiveOptions& options, const std::string& text) {
    if (options.failure && options.failure->empty())
        *options.failure = text;
    return false;
}

std::string inQuotes(const std::string& name) {
    return "\"" + name + "\"";
}

bool statPath(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return statPath(path, st) && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// ---- writing -------------------------------------------------------------------------------------------

struct WriteProgressState {
    EntryProgress* progress;
    const std::string* entryName;
};

void onWriteProgress(zip_t*, double fraction, void* state) {
    auto* s = static_cast<WriteProgressState*>(state);
    try {
        s->progress->report(*s->entryName, fraction * 100.0);
    } catch (...) {
        // A failing progress display must not break the save.
    }
}

// The reason of a failed libzip call in words: the system's own when the library gives one (a full disk,
// a read-only disk ...).
std::string zipReason(zip_error_t* error) {
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return files::systemReasonVi(zip_error_code_system(error));
    if (zip_error_code_zip(error) == ZIP_ER_MEMORY)
        return files::systemReasonVi(ENOMEM);
    return std::string("lỗi của thư viện nén (") + zip_error_strerror(error) + ")";
}

std::string zipReason(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string reason = zipReason(&error);
    zip_error_fini(&error);
    return reason;
}

// Writes the archive of `workFile` at `archivePath` (an empty file made for it); the reason in words when it
// fails, empty when it is written.
std::string createArchive(const std::string& archivePath, const std::string& workFile, const std::string& entryName,
                          const ArchiveOptions& options) {
    int error = 0;
    ZipPtr archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return zipReason(error);
    const auto failed = [&] { return zipReason(zip_get_error(archive.get())); };

    zip_error_t sourceError;
    zip_error_init(&sourceError);
    zip_source_t* source = zip_source_file_create(workFile.c_str(), 0, -1, &sourceError);
    if (!source) {
        std::string reason = "không đọc được cơ sở dữ liệu làm việc: " + zipReason(&sourceError);
        zip_error_fini(&sourceError);
        return reason;
    }
    zip_error_fini(&sourceError);
    const zip_int64_t index = zip_file_add(archive.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return failed();
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, 1) != 0)
        return failed();
    if (zip_file_set_encryption(archive.get(), entry, ZIP_EM_TRAD_PKWARE, options.password.c_str()) != 0)
        return failed();

    std::optional<EntryProgress> progress;
    WriteProgressState state{nullptr, &entryName};
    if (options.progress) {
        progress.emplace(*options.progress, CaptionWriting);
        state.progress = &*progress;
        zip_register_progress_callback_with_state(archive.get(), 0.001, onWriteProgress, nullptr, &state);
    }
    // Asked as the entry is compressed: a termination signal stops the save, the project file as it was.
    zip_register_cancel_callback_with_state(
        archive.get(),
        [](zip_t*, void* ud) -> int { return ui::stopRequested(static_cast<const ui::Progress*>(ud)) ? 1 : 0; },
        nullptr, options.progress);
    if (zip_close(archive.get()) != 0) {
        if (ui::stopRequested(options.progress))
            return StoppedReason;
        return failed(); // the archive is discarded by ZipPtr; libzip removes its own temporary file
    }
    archive.release();
    return {};
}

// True when `archivePath` is a sound archive holding exactly the entry `entryName` whose content, read
// back with the password and checked against its CRC, equals the content of `workFile`.
bool archiveHolds(const std::string& archivePath, const std::string& workFile, const std::string& entryName,
                  const std::string& password) {
    int error = 0;
    ZipPtr archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive || zip_get_num_entries(archive.get(), 0) != 1)
        return false;
    const char* stored = zip_get_name(archive.get(), 0, ZIP_FL_ENC_GUESS);
    if (!stored || entryName != stored)
        return false;
    ZipFilePtr entry(zip_fopen_index_encrypted(archive.get(), 0, 0, password.c_str()));
    if (!entry)
        return false;
    Descriptor source(::open(workFile.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        return false;

    std::vector<char> fromArchive(ChunkSize);
    std::vector<char> fromFile(ChunkSize);
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), fromArchive.data(), ChunkSize);
        if (got < 0)
            return false;
        std::size_t filled = 0;
        while (filled < static_cast<std::size_t>(got)) {
            const ssize_t n = ::read(source.get(), fromFile.data() + filled, static_cast<std::size_t>(got) - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            filled += static_cast<std::size_t>(n);
        }
        if (std::memcmp(fromArchive.data(), fromFile.data(), filled) != 0)
            return false;
        if (got == 0) {
            char extra = 0;
            ssize_t n;
            do {
                n = ::read(source.get(), &extra, 1);
            } while (n < 0 && errno == EINTR);
            return n == 0; // the working file holds nothing beyond the entry
        }
    }
}

// The file a save replaces: the project file itself, or the file a symbolic link at that name points to,
// so that the link survives the save. Empty when a link cannot be followed.
std::string replacedFile(const std::string& projectFile) {
    std::error_code ec;
    if (!fs::is_symlink(projectFile, ec))
        return projectFile;
    const fs::path target = fs::canonical(projectFile, ec);
    return ec ? std::string() : target.string();
}

// True when both names lead to one and the same file.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return statPath(a, sa) && statPath(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Permissions for the new project file: those of the file it replaces; else those the system gives a new
// file made with mode 0666 (`fresh` is such a file, so the process umask is never touched).
mode_t newProjectFileMode(const std::string& projectFile, int fresh) {
    struct stat st {};
    if (statPath(projectFile, st) && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    if (::fstat(fresh, &st) == 0)
        return st.st_mode & 07777;
    return 0644;
}

bool writeArchiveUnguarded(const std::string& workFile, const std::string& linkedProjectFile,
                           const ArchiveOptions& options) {
    if (options.password.empty())
        return fail(options, "Chưa có mật khẩu của tệp dự án");
    if (!isRegularFile(workFile))
        return fail(options, "Không tìm thấy cơ sở dữ liệu làm việc " + workFile);
    const std::string projectFile = replacedFile(linkedProjectFile);
    if (projectFile.empty())
        return fail(options, "Không theo được liên kết " + linkedProjectFile);
    if (sameFile(workFile, projectFile))
        return fail(options, "Tệp dự án " + projectFile + " trùng với cơ sở dữ liệu làm việc");
    const std::string entryName = fs::path(workFile).filename().string();
    const std::string projectName = fs::path(projectFile).filename().string();
    if (bareEntryName(entryName).empty() || projectName.empty() || projectName == "." || projectName == "..")
        return fail(options, "Tên tệp không dùng được: " + projectFile);
    if (isDirectory(projectFile))
        return fail(options, "Đã có một thư mục tên " + projectFile);
    // A device, socket or pipe at the path is never replaced by the rename that ends the save.
    if (const std::string why = files::notReplaceableVi(projectFile); !why.empty())
        return fail(options, "Không ghi được tệp dự án " + projectFile + ": " + why);

    // The archive is built in a private folder beside the project file (StagedFile.h: the final rename stays
    // on one file system, nothing planted beside the project is followed); libzip's own temporary file lands
    // there too. The folder's lock tells later saves that it is in use; what killed saves left (their
    // folders, whose lock nobody holds) is removed, and nothing else beside the project is touched.
    const std::string writeFailed = "Không ghi được tệp dự án " + projectFile;
    files::StagedFile staged;
    std::string why;
    if (!staged.begin(projectFile, why))
        return fail(options, writeFailed + ": " + why);
    const std::string archivePath = staged.path();
    mode_t mode = 0;
    {
        Descriptor fresh(staged.createExclusive(why));
        if (fresh.get() < 0)
            return fail(options, writeFailed + ": " + why);
        mode = newProjectFileMode(projectFile, fresh.get());
    }

    const auto fault = [&](SaveStage stage) { return options.injectFault && options.injectFault(stage, archivePath); };
    if (fault(SaveStage::TemporaryCreated))
        return fail(options, writeFailed);
    if (const std::string reason = createArchive(archivePath, workFile, entryName, options); !reason.empty())
        return fail(options, writeFailed + ": " + reason);
    if (fault(SaveStage::ArchiveWritten))
        return fail(options, writeFailed);
    if (!archiveHolds(archivePath, workFile, entryName, options.password))
        return fail(options, writeFailed + ": tệp ghi ra đọc lại không đúng");
    {
        Descriptor written(::open(archivePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (written.get() < 0 || ::fchmod(written.get(), mode) != 0)
            return fail(options, writeFailed + ": " + files::systemReasonVi(errno));
    }
    if (fault(SaveStage::ReadyToReplace))
        return fail(options, writeFailed);
    // Flushed to disk, the path checked again at the last moment and renamed over it, the folder flushed.
    if (!staged.commit(why))
        return fail(options, writeFailed + ": " + why);
    return true;
}

// ---- reading -------------------------------------------------------------------------------------------

struct ExtractBudget {
    std::uint64_t limit = 0; // the most bytes the open may write
    std::uint64_t used = 0;
};

// Space free for this user on the file system of `folder`; the largest value when it cannot be told.
std::uint64_t freeSpace(const std::string& folder) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
}

std::string zipFileError(zip_file_t* file) {
    const char* text = zip_error_strerror(zip_file_get_error(file));
    return text ? text : "lỗi không rõ";
}

bool extractEntry(zip_t* archive, zip_uint64_t index, const std::string& target, const std::string& entryName,
                  std::optional<zip_uint64_t> size, ExtractBudget& budget, EntryProgress* progress,
                  const std::string& projectFile, const ArchiveOptions& options) {
    const std::string entry = "Mục " + inQuotes(entryName) + " của tệp " + projectFile;
    ZipFilePtr file(zip_fopen_index(archive, index, 0));
    if (!file) {
        const char* text = zip_error_strerror(zip_get_error(archive));
        return fail(options, entry + " không đọc được (sai mật khẩu hoặc tệp hỏng): " + (text ? text : ""));
    }
    Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return fail(options, "Không tạo được tệp tạm để giải nén " + inQuotes(entryName) + ": " + files::systemReasonVi(errno));
    if (progress)
        progress->report(entryName, 0.0);
    std::vector<char> buffer(ChunkSize);
    zip_uint64_t done = 0;
    for (;;) {
        // -1 on a read error, including a failed CRC check at the end of the entry.
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), ChunkSize);
        if (got < 0)
            return fail(options, entry + " bị hỏng hoặc sai mật khẩu: " + zipFileError(file.get()));
        if (got == 0)
            break;
        if (ui::stopRequested(options.progress))
            return fail(options, "Đã dừng mở tệp " + projectFile + " theo yêu cầu");
        done += static_cast<zip_uint64_t>(got);
        // Checked before the bytes are written: inflation stops at the first chunk past a limit.
        if (size && done > *size)
            return fail(options, entry + " giải nén ra nhiều hơn " + std::to_string(*size) +
                                     " byte ghi trong tệp; tệp bị hỏng hoặc được làm giả");
        if (budget.used + done > budget.limit)
            return fail(options, entry + " giải nén ra quá " + std::to_string(budget.limit - budget.used) +
                                     " byte, vượt giới hạn giải nén");
        if (!writeAll(out.get(), buffer.data(), static_cast<std::size_t>(got)))
            return fail(options, "Không ghi được " + inQuotes(entryName) + " vào thư mục làm việc: " + files::systemReasonVi(errno));
        if (progress && size && *size > 0)
            progress->report(entryName, 100.0 * static_cast<double>(done) / static_cast<double>(*size));
    }
    if (size && done != *size)
        return fail(options, entry + " ngắn hơn " + std::to_string(*size) + " byte ghi trong tệp");
    if (!out.close())
        return fail(options, "Không ghi được " + inQuotes(entryName) + " vào thư mục làm việc: " + files::systemReasonVi(errno));
    budget.used += done;
    if (progress)
        progress->report(entryName, 100.0);
    return true;
}

// Replaces a staged Jet database by its SQLite conversion, under the same name. The conversion runs in a
// child process under the converter limits, and may write no more than what is left of the budget.
bool convertIfJet(const std::string& stagedFile, const std::string& scratchFile, const std::string& entryName,
                  const ExtractBudget& budget, const ArchiveOptions& options) {
    if (!jet::isJetFile(stagedFile))
        return true;
    std::string error;
    jet::ConverterLimits limits = options.jetLimits;
    limits.outputBytes = std::min(limits.outputBytes, budget.limit - std::min(budget.limit, budget.used));
    if (!jet::convertJetInChildProcess(stagedFile, scratchFile, limits, error))
        return fail(options, "Không chuyển đổi được cơ sở dữ liệu Access " + inQuotes(entryName) + ": " + error);
    if (::rename(scratchFile.c_str(), stagedFile.c_str()) != 0)
        return fail(options, "Không chuyển đổi được cơ sở dữ liệu Access " + inQuotes(entryName) + ": " +
                                 files::systemReasonVi(errno));
    return true;
}

// Moves the extracted files into `tempDir`, all or none: a file they replace is first moved aside into
// `asideFolder`, and on any failure everything moved so far goes back where it was.
bool moveIntoPlace(const std::vector<std::string>& names, const std::string& fromFolder,
                   const std::string& asideFolder, const std::string& tempDir, const ArchiveOptions& options) {
    for (const std::string& name : names) {
        struct stat st {};
        const std::string to = tempDir + "/" + name;
        if (::lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return fail(options, "Thư mục làm việc " + tempDir + " có một thư mục tên " + inQuotes(name) +
                                     ", trùng tên với một tệp trong tệp dự án");
    }
    struct Moved {
        std::string name;
        bool asideDone = false;
        bool inDone = false;
    };
    std::vector<Moved> moved;
    const auto rollBack = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            const std::string to = tempDir + "/" + it->name;
            if (it->inDone)
                ::rename(to.c_str(), (fromFolder + "/" + it->name).c_str());
            if (it->asideDone)
                ::rename((asideFolder + "/" + it->name).c_str(), to.c_str());
        }
    };
    for (const std::string& name : names) {
        const std::string from = fromFolder + "/" + name;
        const std::string to = tempDir + "/" + name;
        const std::string aside = asideFolder + "/" + name;
        moved.push_back({name});
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) {
            if (::rename(to.c_str(), aside.c_str()) != 0) {
                const int error = errno;
                rollBack();
                return fail(options, "Không thay được tệp " + to + ": " + files::systemReasonVi(error));
            }
            moved.back().asideDone = true;
        }
        if ((options.injectOpenFault && options.injectOpenFault(name)) || ::rename(from.c_str(), to.c_str()) != 0) {
            const int error = errno;
            rollBack();
            return fail(options, "Không chuyển được " + inQuotes(name) + " vào thư mục làm việc " + tempDir + ": " +
                                     files::systemReasonVi(error));
        }
        moved.back().inDone = true;
    }
    return true;
}

bool readArchiveUnguarded(const std::string& projectFile, const std::string& tempDir, std::string& workName,
                          const ArchiveOptions& options) {
    // What stands in the way is named before the content is judged: a missing file, a folder or a device
    // of that name, a file or a folder on its path the user may not read or enter, an empty file.
    struct stat st {};
    if (!statPath(projectFile, st) && errno == ENOENT)
        return fail(options, "Không tìm thấy tệp dự án " + projectFile);
    if (const std::string why = files::unreadableReasonVi(projectFile); !why.empty())
        return fail(options, "Không đọc được tệp dự án " + projectFile + ": " + why);
    if (!statPath(projectFile, st) || !S_ISREG(st.st_mode))
        return fail(options, "Không tìm thấy tệp dự án " + projectFile);
    if (st.st_size == 0)
        return fail(options, "Tệp " + projectFile + " rỗng (0 byte): không phải tệp dự án");
    if (!isDirectory(tempDir))
        return fail(options, "Không tìm thấy thư mục làm việc " + tempDir);
    int error = 0;
    errno = 0;
    ZipPtr archive(zip_open(projectFile.c_str(), ZIP_RDONLY, &error));
    const int openError = errno;
    if (!archive) {
        if ((error == ZIP_ER_OPEN || error == ZIP_ER_READ) && openError != 0)
            return fail(options, "Không đọc được tệp dự án " + projectFile + ": " + files::readReasonVi(openError));
        if (error == ZIP_ER_MEMORY)
            return fail(options, "Không đọc được tệp dự án " + projectFile + ": " + files::systemReasonVi(ENOMEM));
        return fail(options, "Tệp " + projectFile + " không phải tệp dự án hoặc đã bị hỏng");
    }
    if (!options.password.empty() && zip_set_default_password(archive.get(), options.password.c_str()) != 0)
        return fail(options, "Không đặt được mật khẩu của tệp dự án");
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count <= 0)
        return fail(options, "Tệp dự án " + projectFile + " không chứa tệp nào");
    if (static_cast<std::uint64_t>(count) > MaxArchiveEntries)
        return fail(options, "Tệp dự án " + projectFile + " có " + std::to_string(count) + " mục, nhiều hơn " +
                                 std::to_string(MaxArchiveEntries) + " mục cho phép");

    ExtractBudget budget;
    const std::uint64_t space = freeSpace(tempDir);
    budget.limit = std::min(options.extractLimit, space > FreeSpaceMargin ? space - FreeSpaceMargin : 0);
    const std::string limitText = std::to_string(budget.limit) + " byte" +
                                  (budget.limit < options.extractLimit ? " (chỗ trống còn lại trên đĩa)" : "");

    // Every entry's name and declared size, checked before anything is extracted.
    struct Entry {
        zip_uint64_t index;
        std::string name;
        std::optional<zip_uint64_t> size;
    };
    std::vector<Entry> entries;
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* stored = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!stored)
            return fail(options, "Tệp " + projectFile + " có mục không đọc được tên");
        std::string name = bareEntryName(stored);
        if (name.empty())
            continue; // a folder entry: nothing to write
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), index, 0, &st) != 0)
            return fail(options, "Tệp " + projectFile + " có mục " + inQuotes(name) + " không đọc được");
        std::optional<zip_uint64_t> size;
        if (st.valid & ZIP_STAT_SIZE) {
            size = st.size;
            if (st.size > budget.limit)
                return fail(options, "Mục " + inQuotes(name) + " của tệp " + projectFile + " có kích thước " +
                                         std::to_string(st.size) + " byte, vượt giới hạn giải nén " + limitText);
            declared += st.size;
            if (declared > budget.limit)
                return fail(options, "Các mục của tệp " + projectFile + " có tổng kích thước hơn " +
                                         std::to_string(declared) + " byte, vượt giới hạn giải nén " + limitText);
        }
        entries.push_back({index, std::move(name), size});
    }
    if (entries.empty())
        return fail(options, "Tệp dự án " + projectFile + " không chứa tệp nào");

    // Locked for as long as the open runs: what a killed open leaves is removed by the next open into this
    // folder (and by the program's start), never the staging folder of an open under way.
    files::removeAbandonedFolders(tempDir, ".tzk-open-");
    files::LockedFolder staging(tempDir + "/.tzk-open-XXXXXX");
    if (!staging.valid())
        return fail(options, "Không tạo được thư mục tạm trong " + tempDir + ": " + files::systemReasonVi(errno));
    const std::string filesFolder = staging.path() + "/files";
    const std::string asideFolder = staging.path() + "/aside";
    if (::mkdir(filesFolder.c_str(), 0700) != 0 || ::mkdir(asideFolder.c_str(), 0700) != 0)
        return fail(options, "Không tạo được thư mục tạm trong " + tempDir + ": " + files::systemReasonVi(errno));

    std::optional<EntryProgress> progress;
    if (options.progress)
        progress.emplace(*options.progress, CaptionReading);

    std::vector<std::string> extracted; // bare names in the order their extraction completed
    for (const Entry& e : entries) {
        if (!extractEntry(archive.get(), e.index, filesFolder + "/" + e.name, e.name, e.size, budget,
                          progress ? &*progress : nullptr, projectFile, options))
            return false;
        std::erase(extracted, e.name);
        extracted.push_back(e.name);
    }
    archive.reset();

    for (const std::string& name : extracted) {
        if (!convertIfJet(filesFolder + "/" + name, staging.path() + "/converted", name, budget, options))
            return false;
    }
    if (!moveIntoPlace(extracted, filesFolder, asideFolder, tempDir, options))
        return false;
    workName = extracted.back();
    return true;
}

} // namespace

std::string bareEntryName(std::string_view storedName) {
    const std::size_t slash = storedName.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? storedName : storedName.substr(slash + 1);
    if (last.empty() || last == "." || last == "..")
        return {};
    return std::string(last);
}

bool writeProjectArchive(const std::string& workFile, const std::string& projectFile, const ArchiveOptions& options) {
    if (options.failure)
        options.failure->clear();
    try {
        return writeArchiveUnguarded(workFile, projectFile, options);
    } catch (const std::exception& e) {
        return fail(options, "Không ghi được tệp dự án " + projectFile + ": " + e.what());
    } catch (...) {
        return fail(options, "Không ghi được tệp dự án " + projectFile);
    }
}

bool readProjectArchive(const std::string& projectFile, const std::string& tempDir, std::string& workName,
                        const ArchiveOptions& options) {
    if (options.failure)
        options.failure->clear();
    try {
        std::string name;
        if (!readArchiveUnguarded(projectFile, tempDir, name, options))
            return fail(options, "Không mở được tệp dự án " + projectFile);
        workName = std::move(name);
        return true;
    } catch (const std::exception& e) {
        return fail(options, "Không mở được tệp dự án " + projectFile + ": " + e.what());
    } catch (...) {
        return fail(options, "Không mở được tệp dự án " + projectFile);
    }
}

} // namespace norvikcsdl
