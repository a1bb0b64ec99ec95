#include "ProjectArchive.h"

#include "EntryProgress.h"
#include "Norvikcsdl.h"
#include "TemporaryFile.h"
#include "platform/jet/JetHeader.h"
#include "platform/jet/JetToSqlite.h"
#include "platform/ui/Progress.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace norvikcsdl {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t ChunkSize = 64 * 1024;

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

// A private folder (mode 0700) created inside `parent`, removed with its content on destruction.
class StagingFolder {
public:
    explicit StagingFolder(const std::string& parent) {
        std::string pattern = parent + "/.tzk-open-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            m_path = buffer.data();
    }
    ~StagingFolder() {
        if (!m_path.empty()) {
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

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

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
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

// Flushes a file or a folder to disk.
bool syncToDisk(const std::string& path, bool folder) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0)));
    if (fd.get() < 0)
        return false;
    if (::fsync(fd.get()) != 0)
        return false;
    return fd.close();
}

// Permissions for the new project file: those of the file it replaces, else the usual ones for a new file.
mode_t newProjectFileMode(const std::string& projectFile) {
    struct stat st {};
    if (statPath(projectFile, st) && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

bool createArchive(const std::string& archivePath, const std::string& workFile, const std::string& entryName,
                   const ArchiveOptions& options) {
    int error = 0;
    ZipPtr archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return false;

    zip_error_t sourceError;
    zip_error_init(&sourceError);
    zip_source_t* source = zip_source_file_create(workFile.c_str(), 0, -1, &sourceError);
    zip_error_fini(&sourceError);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, 1) != 0)
        return false;
    if (zip_file_set_encryption(archive.get(), entry, ZIP_EM_TRAD_PKWARE, options.password.c_str()) != 0)
        return false;

    std::optional<EntryProgress> progress;
    WriteProgressState state{nullptr, &entryName};
    if (options.progress) {
        progress.emplace(*options.progress, CaptionWriting);
        state.progress = &*progress;
        zip_register_progress_callback_with_state(archive.get(), 0.001, onWriteProgress, nullptr, &state);
    }
    if (zip_close(archive.get()) != 0)
        return false; // the archive is discarded by ZipPtr; libzip removes its own temporary file
    archive.release();
    return true;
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

bool writeArchiveUnguarded(const std::string& workFile, const std::string& linkedProjectFile,
                           const ArchiveOptions& options) {
    if (!isRegularFile(workFile) || options.password.empty())
        return false;
    const std::string projectFile = replacedFile(linkedProjectFile);
    if (projectFile.empty() || sameFile(workFile, projectFile))
        return false;
    const std::string entryName = fs::path(workFile).filename().string();
    const std::string projectName = fs::path(projectFile).filename().string();
    if (bareEntryName(entryName).empty() || projectName.empty() || projectName == "." || projectName == "..")
        return false;
    if (isDirectory(projectFile))
        return false;

    const std::string folder = folderOf(projectFile);
    TemporaryFile temporary = TemporaryFile::create(folder + "/." + projectName + ".XXXXXX");
    if (!temporary.valid())
        return false;

    const auto fault = [&](SaveStage stage) {
        return options.injectFault && options.injectFault(stage, temporary.path());
    };
    if (fault(SaveStage::TemporaryCreated))
        return false;
    if (!createArchive(temporary.path(), workFile, entryName, options))
        return false;
    if (fault(SaveStage::ArchiveWritten))
        return false;
    if (!archiveHolds(temporary.path(), workFile, entryName, options.password))
        return false;
    if (::chmod(temporary.path().c_str(), newProjectFileMode(projectFile)) != 0)
        return false;
    if (!syncToDisk(temporary.path(), false))
        return false;
    if (fault(SaveStage::ReadyToReplace))
        return false;
    if (::rename(temporary.path().c_str(), projectFile.c_str()) != 0)
        return false;
    temporary.keep();
    syncToDisk(folder, true); // the new file is in place; flushing the folder entry makes it durable
    return true;
}

// ---- reading -------------------------------------------------------------------------------------------

bool extractEntry(zip_t* archive, zip_uint64_t index, const std::string& target, const std::string& entryName,
                  std::optional<zip_uint64_t> size, EntryProgress* progress) {
    ZipFilePtr entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return false;
    Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return false;
    if (progress)
        progress->report(entryName, 0.0);
    std::vector<char> buffer(ChunkSize);
    zip_uint64_t done = 0;
    for (;;) {
        // -1 on a read error, including a failed CRC check at the end of the entry.
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), ChunkSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!writeAll(out.get(), buffer.data(), static_cast<std::size_t>(got)))
            return false;
        done += static_cast<zip_uint64_t>(got);
        if (progress && size && *size > 0)
            progress->report(entryName, 100.0 * static_cast<double>(done) / static_cast<double>(*size));
    }
    if (size && done != *size)
        return false;
    if (!out.close())
        return false;
    if (progress)
        progress->report(entryName, 100.0);
    return true;
}

// Replaces a staged Jet database by its SQLite conversion, under the same name.
bool convertIfJet(const std::string& stagedFile, const std::string& scratchFile) {
    if (!jet::isJetFile(stagedFile))
        return true;
    std::string error;
    if (!jet::convertJetToSqlite(stagedFile, scratchFile, error))
        return false;
    return ::rename(scratchFile.c_str(), stagedFile.c_str()) == 0;
}

bool readArchiveUnguarded(const std::string& projectFile, const std::string& tempDir, std::string& workName,
                          const ArchiveOptions& options) {
    if (!isRegularFile(projectFile) || !isDirectory(tempDir))
        return false;
    int error = 0;
    ZipPtr archive(zip_open(projectFile.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return false;
    if (!options.password.empty() && zip_set_default_password(archive.get(), options.password.c_str()) != 0)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count <= 0)
        return false;

    StagingFolder staging(tempDir);
    if (!staging.valid())
        return false;
    const std::string filesFolder = staging.path() + "/files";
    if (::mkdir(filesFolder.c_str(), 0700) != 0)
        return false;

    std::optional<EntryProgress> progress;
    if (options.progress)
        progress.emplace(*options.progress, CaptionReading);

    std::vector<std::string> extracted; // bare names in the order their extraction completed
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* stored = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!stored)
            return false;
        const std::string name = bareEntryName(stored);
        if (name.empty())
            continue; // a folder entry: nothing to write
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), index, 0, &st) != 0)
            return false;
        std::optional<zip_uint64_t> size;
        if (st.valid & ZIP_STAT_SIZE)
            size = st.size;
        if (!extractEntry(archive.get(), index, filesFolder + "/" + name, name, size, progress ? &*progress : nullptr))
            return false;
        std::erase(extracted, name);
        extracted.push_back(name);
    }
    if (extracted.empty())
        return false;

    for (const std::string& name : extracted) {
        if (!convertIfJet(filesFolder + "/" + name, staging.path() + "/converted"))
            return false;
    }
    for (const std::string& name : extracted) {
        const std::string from = filesFolder + "/" + name;
        const std::string to = tempDir + "/" + name;
        if (::rename(from.c_str(), to.c_str()) != 0)
            return false;
    }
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
    try {
        return writeArchiveUnguarded(workFile, projectFile, options);
    } catch (...) {
        return false;
    }
}

bool readProjectArchive(const std::string& projectFile, const std::string& tempDir, std::string& workName,
                        const ArchiveOptions& options) {
    try {
        std::string name;
        if (!readArchiveUnguarded(projectFile, tempDir, name, options))
            return false;
        workName = std::move(name);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace norvikcsdl
