// The project file: written here and read by unzip and Python's zipfile, written by zip and read here,
// bad and hostile archives, and saves that fail part-way.

#include "KpBuildPaths.h"
#include "archive/ProjectArchive.h"
#include "TestFiles.h"
#include "../platform/jet/JetMutants.h"
#include "archive/ArchivePassword.h"
#include "archive/Norvikcsdl.h"
#include "platform/files/LockedFolder.h"
#include "platform/files/StagedFile.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/UnreadableFile.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

using namespace norvikcsdl;
using testfiles::listFolder;
using testfiles::readFile;
using testfiles::runTool;
using testfiles::writeFile;

namespace {

// Saves project files as password-protected ZIP archives and opens them again, checking each
// direction against outside tools: unzip and a Python script read what was saved here, while zip
// and other scripts write what is opened here. The fixture gives each test its own config, work
// and projects folders, and most tests end by comparing folder listings and file bytes to show
// that nothing was lost or left behind. Faults are brought in through the hooks in ArchiveOptions,
// by killing forked children, and by limits on file size, disk space and permissions. A failed
// save must keep the old project file, and a failed open must keep the open project's working
// database and the caller's workName.
const std::string Python = "/usr/bin/python3";
const std::string Unzip = "/usr/bin/unzip";
const std::string Zip = "/usr/bin/zip";
// The scripts are found through the source folder set at build time, so the tests do not depend on
// the current directory.
const std::string ReadArchive = std::string(KP_SOURCE_DIR) + "/tests/archive/read_archive.py";
const std::string MakePlainZip = std::string(KP_SOURCE_DIR) + "/tests/archive/make_plain_zip.py";
const std::string MakeHostileZip = std::string(KP_SOURCE_DIR) + "/tests/archive/make_hostile_zip.py";

// One output line of read_archive.py, that is, one archive entry. sameContent tells whether the
// entry matches the file passed for comparison, and level1Size is the size against which the
// compressed size is checked.
struct EntryFacts {
    std::string name;
    int method = -1;
    int flags = 0;
    long long compressed = 0;
    long long size = 0;
    bool sameContent = false;
    long long level1Size = 0;
    bool zip64 = false;
};

// Reads the archive with Python's zipfile; empty when it cannot be read with the password.
std::vector<EntryFacts> inspect(const std::string& archive, const std::string& password,
                                const std::string& expectedContentFile) {
    std::string out;
    // A non-zero exit gives an empty list, which lets the tests state "this password does not open
    // it" as inspect(...).empty().
    if (runTool({Python, ReadArchive, archive, password, expectedContentFile}, &out) != 0)
        return {};
    std::vector<EntryFacts> entries;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        EntryFacts e;
        std::string same, zip64;
        // The name is read up to the tab because it may contain spaces; the remaining fields hold
        // none and are split on white space.
        std::getline(fields, e.name, '\t');
        fields >> e.method >> e.flags >> e.compressed >> e.size >> same >> e.level1Size >> zip64;
        e.sameContent = same == "same";
        e.zip64 = zip64 == "zip64";
        entries.push_back(e);
    }
    return entries;
}

// The folder layout and the password shared by the tests. The project files go to a folder of
// their own, so a listing of "projects" shows at once whether a save left a temporary behind.
class ProjectArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_EQ(::mkdir((folder / "config").c_str(), 0700), 0);
        // Settings are redirected into the scratch folder, so a password stored by a test neither
        // reads nor changes the user's own configuration, and each test starts without one.
        settings::setConfigFolder(folder / "config");
        ASSERT_EQ(::mkdir((folder / "work").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((folder / "projects").c_str(), 0700), 0);
    }

    std::string work(const std::string& name) const { return folder / ("work/" + name); }
    std::string project(const std::string& name) const { return folder / ("projects/" + name); }

    // A folder to extract into, holding a working database "DataCache" of an open project.
    std::string openProjectFolder() {
        // The result of mkdir is not checked, so a test may call this again in a loop: the folder
        // then exists already, and DataCache gets its original text back.
        const std::string dir = folder / "open";
        ::mkdir(dir.c_str(), 0700);
        writeFile(dir + "/DataCache", "working database of the open project");
        return dir;
    }

    // Opens `projectFile` into `dir` with `options` (password filled in); returns the failure message, or
    // "" when the open succeeded.
    std::string openFailure(const std::string& projectFile, const std::string& dir, ArchiveOptions options = {}) {
        std::string failure;
        // A marker value: a failed open must leave the caller's workName as it was, which is
        // checked below before the message is returned.
        std::string workName = "kept";
        // The options are a copy, so filling in the password and the message pointer does not
        // touch the caller's. Both fields are overwritten here, and a caller's own values for them
        // have no effect.
        options.password = password;
        options.failure = &failure;
        if (readProjectArchive(projectFile, dir, workName, options)) {
            EXPECT_TRUE(failure.empty()) << failure;
            return {};
        }
        EXPECT_FALSE(failure.empty());
        EXPECT_EQ(workName, "kept");
        return failure;
    }

    testfiles::ScratchFolder folder;
    // The tools get this password on their command line, while the functions without options take
    // theirs from the settings, which fall back to the same default in a fresh config folder.
    const std::string password = DefaultArchivePassword;
};

// Holds the largest file size this process may write at `bytes` while it lives: a write past it fails
// with EFBIG instead of filling the disk (SIGXFSZ is ignored meanwhile).
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // The default action of SIGXFSZ ends the process, which would take the whole test run with
        // it. With the signal ignored, the write returns an error that the code under test can
        // report.
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
        // process could not raise it again in the destructor.
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    // The limit goes back first and the handler second, so there is no moment in which the cap
    // applies while the signal has its old action.
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

TEST_F(ProjectArchiveTest, BareEntryNamesDropFoldersDotsAndRoots) {
    // Both slash and backslash separate folders, and what follows the last one is the name:
    // "C:\\Work\\Du an" gives "Du an". A name that ends in a separator, or whose last part is "."
    // or "..", gives an empty string, meaning there is no file to extract.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DataCache", "DataCache"},
        {"a/b/DataCache", "DataCache"},
        {"..\\..\\x_cache_mem", "x_cache_mem"},
        {"../../etc/evil", "evil"},
        {"/abs/DataCache", "DataCache"},
        {"C:\\Work\\Du an", "Du an"},
        {"folder/", ""},
        {"..", ""},
        {"a/..", ""},
        {".", ""},
        {"", ""},
        {"Công trình_cache_mem", "Công trình_cache_mem"},
    };
    for (const auto& [stored, bare] : cases)
        EXPECT_EQ(bareEntryName(stored), bare) << stored;
}

TEST_F(ProjectArchiveTest, SavedProjectOpensWithUnzipAndPythonAsOneEncryptedFastDeflateEntry) {
    const std::string db = work("DataCache");
    writeFile(db, testfiles::sampleDatabaseBytes(300000));
    const std::string tzk = project("Nha 5 tang.tzk");
    ASSERT_TRUE(GhiVaProtectFile(db, tzk));

    std::string extracted;
    // With -p unzip writes the entry's bytes to standard output, so the captured text is the file
    // content itself and can be compared directly.
    ASSERT_EQ(runTool({Unzip, "-P", password, "-p", tzk, "DataCache"}, &extracted), 0);
    EXPECT_EQ(extracted, readFile(db));
    std::string ignored;
    EXPECT_NE(runTool({Unzip, "-P", "wrong-pass", "-p", tzk, "DataCache"}, &ignored), 0);

    const auto entries = inspect(tzk, password, db);
    ASSERT_EQ(entries.size(), 1u);
    const EntryFacts& e = entries[0];
    EXPECT_EQ(e.name, "DataCache");
    EXPECT_TRUE(e.sameContent);
    EXPECT_EQ(e.method, 8);                     // Deflate
    EXPECT_EQ(e.flags & 0x1, 0x1);              // encrypted
    EXPECT_EQ(e.flags & 0x40, 0);               // traditional encryption, not strong encryption
    // Bits 1 and 2 hold the option. An entry that is encrypted and "fast" has 0x5 in its low bits:
    // 0x5 & 0x1 is 1, and (0x5 >> 1) & 0x3 is 2.
    EXPECT_EQ((e.flags >> 1) & 0x3, 0x2);       // "fast" compression option bits
    EXPECT_EQ(e.compressed, e.level1Size + 12); // level-1 Deflate stream plus the 12-byte encryption header
    EXPECT_FALSE(e.zip64);
    EXPECT_TRUE(inspect(tzk, "wrong-pass", db).empty());
}

TEST_F(ProjectArchiveTest, VietnameseNameIsStoredAsUtf8AndComesBackUnchanged) {
    // The name has letters outside ASCII and a space, so it tests the name encoding of the archive
    // as well as the path handling on extraction.
    const std::string name = "Công trình Đà Nẵng_cache_mem";
    const std::string db = work(name);
    writeFile(db, testfiles::sampleDatabaseBytes(5000));
    const std::string tzk = project("Công trình.tzk");
    ASSERT_TRUE(GhiVaProtectFile(db, tzk));

    const auto entries = inspect(tzk, password, db);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, name);
    EXPECT_EQ(entries[0].flags & 0x800, 0x800); // UTF-8 name flag

    const std::string dir = openProjectFolder();
    // The marker differs from the stored name, so the check below proves that a successful open
    // sets workName from the archive.
    std::string workName = "unchanged";
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, name);
    EXPECT_EQ(readFile(dir + "/" + name), readFile(db));
}

TEST_F(ProjectArchiveTest, ArchiveWrittenByZipWithThePasswordOpensHere) {
    const std::string db = work("Du an_cache_mem");
    writeFile(db, testfiles::sampleDatabaseBytes(70000, 3));
    const std::string tzk = project("from-zip.tzk");
    // With -j zip stores just the file name, without the scratch folder's path, so the entry looks
    // like one saved by GhiVaProtectFile.
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", password, tzk, db}), 0);

    const std::string dir = openProjectFolder();
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "Du an_cache_mem");
    EXPECT_EQ(readFile(dir + "/Du an_cache_mem"), readFile(db));
    // The entry has another name than the open project's database, so the two files must end up
    // side by side, the old one untouched.
    EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project");
    EXPECT_EQ(listFolder(dir), (std::set<std::string>{"DataCache", "Du an_cache_mem"})); // no staging left
}

TEST_F(ProjectArchiveTest, ExtractionReplacesAFileOfTheSameName) {
    const std::string db = work("DataCache");
    writeFile(db, "new content");
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(db, tzk));
    // The folder already holds a DataCache with other text, so the new content below can only have
    // come from the archive.
    const std::string dir = openProjectFolder();
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "DataCache");
    EXPECT_EQ(readFile(dir + "/DataCache"), "new content");
}

TEST_F(ProjectArchiveTest, UnreadableProjectFilesFailAndLeaveTheOpenProjectAlone) {
    const std::string db = work("DataCache");
    writeFile(db, testfiles::sampleDatabaseBytes(20000));
    const std::string wrongPassword = project("wrong.tzk");
    // The archive is well formed and differs from a good one in its password alone, so the failure
    // has to come from decrypting the entry.
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", "another-password", wrongPassword, db}), 0);
    const std::string empty = project("empty.tzk");
    writeFile(empty, "");
    const std::string text = project("text.tzk");
    writeFile(text, "This is not an archive at all, only a line of text.\n");
    const std::string damaged = project("damaged.tzk");
    ASSERT_TRUE(GhiVaProtectFile(db, damaged));
    std::string bytes = readFile(damaged);
    for (std::size_t i = 200; i < 260; ++i) // inside the compressed data of the entry
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    writeFile(damaged, bytes);
    const std::string onlyFolder = project("folder-only.tzk");
    // The script takes entries as name=content. "dir/" has no bare name, so this archive holds
    // nothing that could become the working database.
    ASSERT_EQ(runTool({Python, MakePlainZip, onlyFolder, "dir/="}), 0);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing file", project("missing.tzk")},
        {"wrong password", wrongPassword},
        {"empty file", empty},
        {"not a ZIP archive", text},
        {"damaged entry", damaged},
        {"only a folder entry", onlyFolder},
        {"a folder", folder / "projects"},
    };
    const std::string dir = openProjectFolder();
    // The same folder serves all the cases without being rebuilt. Each case must therefore leave
    // it intact, or the later ones fail as well.
    for (const auto& [what, path] : cases) {
        std::string workName = "kept";
        ui::RecordingProgress progress;
        EXPECT_FALSE(MoVaChuyenSangFileTemp(path, dir, workName, progress)) << what;
        EXPECT_EQ(workName, "kept") << what;
        // The listing also shows that no partly extracted file or staging folder stays behind,
        // even for the entry that fails in the middle of its data.
        EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"}) << what;
        EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project") << what;
    }
}

TEST_F(ProjectArchiveTest, OpeningIntoAMissingFolderFails) {
    const std::string db = work("DataCache");
    writeFile(db, "x");
    ASSERT_TRUE(GhiVaProtectFile(db, project("p.tzk")));
    std::string workName = "kept";
    EXPECT_FALSE(MoVaChuyenSangFileTemp(project("p.tzk"), folder / "no-such-folder", workName));
    EXPECT_EQ(workName, "kept");
}

TEST_F(ProjectArchiveTest, TwoEntriesAreBothExtractedAndTheLastNamesTheWorkingDatabase) {
    writeFile(work("First"), "first entry");
    writeFile(work("Second"), "second entry");
    const std::string tzk = project("two.tzk");
    // zip stores the entries in the order of its arguments, so "Second" is the last one and gives
    // workName its value.
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", password, tzk, work("First"), work("Second")}), 0);

    const std::string dir = openProjectFolder();
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "Second");
    EXPECT_EQ(readFile(dir + "/First"), "first entry");
    EXPECT_EQ(readFile(dir + "/Second"), "second entry");
}

TEST_F(ProjectArchiveTest, EntriesWithFoldersDotsAndRootsLandInTheTargetFolderOnly) {
    const std::string tzk = project("hostile.tzk");
    // The names cover a relative folder, climbing with either separator, and an absolute path.
    // Each is cut to its last part, so "../../Data2" becomes Data2 inside the target folder.
    ASSERT_EQ(runTool({Python, MakePlainZip, tzk, "sub/dir/Data1=one", "../../Data2=two", "/abs/Data3=three",
                       "..\\..\\Data4=four", "empty-folder/="}),
              0);
    const std::string dir = openProjectFolder();
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    // The folder entry comes after Data4 in the archive but yields no file, so it must not replace
    // the name of the last real entry.
    EXPECT_EQ(workName, "Data4");
    EXPECT_EQ(listFolder(dir), (std::set<std::string>{"DataCache", "Data1", "Data2", "Data3", "Data4"}));
    EXPECT_EQ(readFile(dir + "/Data2"), "two");
    // Had an entry's folders been followed, "sub" or a stray data file would appear in one of
    // these listings.
    EXPECT_EQ(listFolder(folder.path()), (std::set<std::string>{"config", "open", "projects", "work"}));
    EXPECT_EQ(listFolder(folder / "projects"), std::set<std::string>{"hostile.tzk"});
}

TEST_F(ProjectArchiveTest, SavingOverAProjectReplacesItWhole) {
    writeFile(work("Old"), "old database");
    writeFile(work("New"), "new database");
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("Old"), tzk));
    ::chmod(tzk.c_str(), 0640);
    ASSERT_TRUE(GhiVaProtectFile(work("New"), tzk));

    const auto entries = inspect(tzk, password, work("New"));
    // A single entry shows that the second save built a new archive; adding to the old one would
    // have left both "Old" and "New" in it.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "New");
    EXPECT_TRUE(entries[0].sameContent);
    struct stat st {};
    ASSERT_EQ(::stat(tzk.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the replaced file's permissions are kept
    EXPECT_EQ(listFolder(folder / "projects"), std::set<std::string>{"p.tzk"});
}

TEST_F(ProjectArchiveTest, SavingThroughALinkKeepsTheLinkAndNeverOverwritesTheSource) {
    writeFile(work("DataCache"), "database");
    const std::string real = project("real.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), real));
    const std::string link = project("link.tzk");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    writeFile(work("DataCache"), "changed database");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), link));
    struct stat st {};
    // lstat looks at the link itself. stat would follow it and report a plain file whether or not
    // the link had been replaced.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // Reading through the real path proves that the new content went to the link's target. The
    // source was changed after the first save, so the old archive would not match.
    EXPECT_EQ(inspect(real, password, work("DataCache")).at(0).sameContent, true);

    EXPECT_FALSE(GhiVaProtectFile(work("DataCache"), work("DataCache"))); // the source is not its own target
    EXPECT_EQ(readFile(work("DataCache")), "changed database");
}

TEST_F(ProjectArchiveTest, FailedSavesLeaveThePreviousProjectFileByteForByte) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(50000, 1));
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));
    const std::string before = readFile(tzk);
    // The source now differs from what the project file holds, so a save that got through by
    // mistake would change the bytes compared below.
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(60000, 2));

    // Builds an injector that returns true at one stage, which makes the save fail there, and
    // false at the other stages, which lets it go on.
    const auto failAt = [](SaveStage failing) {
        return [failing](SaveStage stage, const std::string&) { return stage == failing; };
    };
    // Unlike failAt, this hook reports no failure. It cuts the temporary file behind the save's
    // back, so the save must notice by itself that the archive is bad before it replaces the
    // project file.
    const auto damageTemporary = [](SaveStage stage, const std::string& temporary) {
        if (stage == SaveStage::ArchiveWritten) {
            std::string bytes = readFile(temporary);
            bytes.resize(bytes.size() / 2); // a short write: the archive is cut in the middle
            writeFile(temporary, bytes);
        }
        return false;
    };
    struct Case {
        std::string what;
        std::string workFile;
        std::string projectFile;
        SaveFaultInjector fault;
    };
    const std::vector<Case> cases = {
        {"working database missing", work("Missing"), tzk, {}},
        {"working database is a folder", folder / "work", tzk, {}},
        {"failure after the temporary file is made", work("DataCache"), tzk, failAt(SaveStage::TemporaryCreated)},
        {"failure after the archive is written", work("DataCache"), tzk, failAt(SaveStage::ArchiveWritten)},
        {"failure just before the rename", work("DataCache"), tzk, failAt(SaveStage::ReadyToReplace)},
        {"temporary archive cut short", work("DataCache"), tzk, damageTemporary},
    };
    for (const Case& c : cases) {
        ArchiveOptions options;
        // The options go straight to writeProjectArchive, since the fault hook has no place in
        // GhiVaProtectFile. The password must then be set by hand.
        options.password = password;
        options.injectFault = c.fault;
        EXPECT_FALSE(writeProjectArchive(c.workFile, c.projectFile, options)) << c.what;
        EXPECT_EQ(readFile(tzk), before) << c.what;
        EXPECT_EQ(listFolder(folder / "projects"), std::set<std::string>{"p.tzk"}) << c.what;
    }
}

TEST_F(ProjectArchiveTest, SaveIntoAMissingFolderOrOverAFolderFails) {
    writeFile(work("DataCache"), "db");
    EXPECT_FALSE(GhiVaProtectFile(work("DataCache"), folder / "no-such-folder/p.tzk"));
    const std::string target = project("p.tzk");
    // A folder now has the project's name. The save must neither replace it nor write into it,
    // which the two listings below check from outside and inside.
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    EXPECT_FALSE(GhiVaProtectFile(work("DataCache"), target));
    EXPECT_EQ(listFolder(folder / "projects"), std::set<std::string>{"p.tzk"});
    EXPECT_TRUE(listFolder(target).empty());
}

// A named pipe (or a link to one) where the project file should be is never replaced: the save fails with
// its message naming the path, and the pipe stays a pipe with nothing left beside it.
TEST_F(ProjectArchiveTest, SaveOverANamedPipeFailsAndLeavesIt) {
    writeFile(work("DataCache"), "db");
    const std::string pipe = project("p.tzk");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = project("lienket.tzk");
    ASSERT_EQ(::symlink(pipe.c_str(), link.c_str()), 0);
    // Both targets must give a message naming the pipe's own path. For the link this shows that it
    // was resolved before the target was judged.
    for (const std::string& target : {pipe, link}) {
        std::string failure;
        ArchiveOptions options;
        options.password = password;
        options.failure = &failure;
        EXPECT_FALSE(writeProjectArchive(work("DataCache"), target, options)) << target;
        EXPECT_NE(failure.find("Không ghi được tệp dự án"), std::string::npos) << failure;
        EXPECT_NE(failure.find(pipe + " là một đường ống (pipe), không phải tệp"), std::string::npos) << failure;
        struct stat st {};
        // Both names are examined after each attempt, again with lstat, so a link replaced by a
        // plain file would be noticed as well as a replaced pipe.
        ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
    }
    EXPECT_EQ(listFolder(folder / "projects"), (std::set<std::string>{"p.tzk", "lienket.tzk"}));
}

TEST_F(ProjectArchiveTest, ProgressShowsEachEntryUpToCompletion) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(400000));
    const std::string tzk = project("p.tzk");
    // Saving and opening are recorded separately and then held to the same rules, since the two
    // are expected to report progress in the same form.
    ui::RecordingProgress saving;
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk, saving));
    ui::RecordingProgress opening;
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, openProjectFolder(), workName, opening));

    using Kind = ui::ProgressEvent::Kind;
    for (const auto* recorded : {&saving, &opening}) {
        const auto& events = recorded->events();
        // Four is the smallest complete sequence: Begin with its caption and the maximum 100, Text
        // with the entry name, one Step that reaches 100, and End.
        ASSERT_GE(events.size(), 4u);
        EXPECT_EQ(events.front().kind, Kind::Begin);
        EXPECT_EQ(events.front().value, 100);
        EXPECT_EQ(events[1].kind, Kind::Text);
        EXPECT_EQ(events[1].text, "DataCache");
        EXPECT_EQ(events.back().kind, Kind::End);
        const auto& last = events[events.size() - 2];
        EXPECT_EQ(last.kind, Kind::Step);
        EXPECT_EQ(last.value, 100);
        // Steps must rise strictly, so a repeated value fails too. Starting from -1 lets the first
        // step be 0.
        long long previous = -1;
        for (const auto& e : events) {
            if (e.kind == Kind::Step) {
                EXPECT_GT(e.value, previous);
                previous = e.value;
            }
        }
    }
    EXPECT_EQ(saving.events().front().text, CaptionWriting);
    EXPECT_EQ(opening.events().front().text, CaptionReading);
}

TEST_F(ProjectArchiveTest, FailedOpenOfANonArchiveShowsNoProgress) {
    writeFile(project("text.tzk"), "plain text");
    ui::RecordingProgress progress;
    std::string workName;
    EXPECT_FALSE(MoVaChuyenSangFileTemp(project("text.tzk"), openProjectFolder(), workName, progress));
    // Not even a Begin event is allowed: the file has to be recognised as an archive before any
    // progress is shown.
    EXPECT_TRUE(progress.events().empty());
}

TEST_F(ProjectArchiveTest, PasswordComesFromTheSettingWithTheBuiltInDefault) {
    EXPECT_EQ(archivePassword(), DefaultArchivePassword);
    ASSERT_TRUE(settings::writeText(ArchivePasswordKey, "mật khẩu khác"));
    EXPECT_EQ(archivePassword(), "mật khẩu khác");

    writeFile(work("DataCache"), "db");
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));
    // Read back with the new password, the archive shows that a save takes the setting at the time
    // it runs; the next check shows that the default no longer opens it.
    EXPECT_EQ(inspect(tzk, "mật khẩu khác", work("DataCache")).size(), 1u);
    EXPECT_TRUE(inspect(tzk, password, work("DataCache")).empty());

    ASSERT_TRUE(settings::writeText(ArchivePasswordKey, ""));
    EXPECT_EQ(archivePassword(), DefaultArchivePassword);
    ASSERT_TRUE(settings::removeKey(ArchivePasswordKey));
}

TEST_F(ProjectArchiveTest, AJetDatabaseThatCannotBeConvertedFailsTheOpen) {
    // A file with the header of a Jet database but no readable pages behind it.
    std::string fake("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    fake += std::string(4096, '\0');
    writeFile(work("DataCache"), fake);
    const std::string tzk = project("jet.tzk");
    // The save accepts the file as it is. Conversion is a matter for the open, and that is where
    // the failure must appear.
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));

    const std::string dir = openProjectFolder();
    std::string workName = "kept";
    EXPECT_FALSE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "kept");
    EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"});
    EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project");
}

TEST_F(ProjectArchiveTest, AFailedOpenLeavesTheWorkFolderExactlyAsItWas) {
    writeFile(work("DataCache"), "database from the archive");
    writeFile(work("Folder"), "a file named like a folder of the work folder");
    writeFile(work("Extra"), "another entry");
    const std::string clash = project("clash.tzk");
    // DataCache comes before Folder in the archive. An open that moved it into place first must
    // put the old DataCache back once Folder turns out to be blocked.
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", password, clash, work("DataCache"), work("Folder")}), 0);
    const std::string three = project("three.tzk");
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", password, three, work("DataCache"), work("Extra"), work("Folder")}), 0);

    struct Case {
        std::string what;
        std::string projectFile;
        OpenFaultInjector fault;
        std::string message;
    };
    // The first case fails through a real clash with a folder and needs no hook. The other two use
    // a hook that returns true for one entry's name, so that one or two earlier moves have to be
    // undone.
    const std::vector<Case> cases = {
        {"an entry named like a folder of the work folder", clash, {}, "\"Folder\""},
        {"the second move fails", three, [](const std::string& name) { return name == "Extra"; }, "\"Extra\""},
        {"the last move fails", three, [](const std::string& name) { return name == "Folder"; }, "\"Folder\""},
    };
    for (const Case& c : cases) {
        const std::string dir = folder / "open";
        // Each case starts from a fresh folder, because only the clash case has the subfolder and
        // an earlier case must not affect the next.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        writeFile(dir + "/DataCache", "working database of the open project");
        if (c.projectFile == clash) {
            ASSERT_EQ(::mkdir((dir + "/Folder").c_str(), 0700), 0);
            writeFile(dir + "/Folder/inside", "kept");
        }
        const std::set<std::string> before = listFolder(dir);
        ArchiveOptions options;
        options.injectOpenFault = c.fault;
        const std::string failure = openFailure(c.projectFile, dir, options);
        // The message must name the entry that could not be moved, in quotes, not just say that
        // the open failed.
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.what << ": " << failure;
        EXPECT_EQ(listFolder(dir), before) << c.what;
        EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project") << c.what;
        if (c.projectFile == clash) {
            // The listing shows only that the folder is there; this shows that its content was not
            // emptied or replaced.
            EXPECT_EQ(readFile(dir + "/Folder/inside"), "kept");
        }
    }
}

TEST_F(ProjectArchiveTest, ExtractionStopsAtTheDeclaredSizeAndTheLimit) {
    // Each archive is small; what it would inflate to is not. A cap on the file size this process may
    // write shows that extraction stops early instead of writing all of it and comparing at the end.
    const auto zeros = [&](const std::string& name, const std::string& entry, long long bytes,
                           long long declared = -1) {
        // The declared size is passed on only when one is given. Without it the script gets no
        // size to misstate, and the entry serves as a merely large one.
        std::vector<std::string> args{Python, MakeHostileZip, "zeros", project(name), entry, std::to_string(bytes)};
        if (declared >= 0)
            args.push_back(std::to_string(declared));
        EXPECT_EQ(runTool(args), 0);
        return project(name);
    };
    // The entry inflates to 64 << 20 = 67108864 bytes but declares 1000. Extraction has to stop by
    // what it has been told to expect, not by the end of the data.
    const std::string lying = zeros("lying.tzk", "DataCache", 64 << 20, 1000);
    const std::string large = zeros("large.tzk", "DataCache", 24 << 20);
    const std::string many = project("many.tzk");
    ASSERT_EQ(runTool({Python, MakeHostileZip, "many", many, "1001"}), 0);
    // Each half is 600000 bytes and fits under the 1048576 limit used below, but together they
    // make 1200000. The limit must therefore be applied to the sum, not to each entry alone.
    writeFile(work("Half1"), std::string(600000, 'a'));
    writeFile(work("Half2"), std::string(600000, 'b'));
    const std::string twoHalves = project("halves.tzk");
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", password, twoHalves, work("Half1"), work("Half2")}), 0);

    struct Case {
        std::string what;
        std::string projectFile;
        std::uint64_t limit;
        std::vector<std::string> mentions;
    };
    // The mentions tie each refusal to its own reason. A failure caused by the file size cap would
    // not contain these numbers and so would not pass for the right one.
    const std::vector<Case> cases = {
        {"an entry inflating past its declared size", lying, DefaultExtractLimit, {"\"DataCache\"", "1000 byte"}},
        {"an entry over the limit", large, 1 << 20, {"\"DataCache\"", std::to_string(24 << 20), "1048576"}},
        {"entries together over the limit", twoHalves, 1 << 20, {"1200000", "1048576"}},
        {"too many entries", many, DefaultExtractLimit, {"1001"}},
    };
    for (const Case& c : cases) {
        const std::string dir = openProjectFolder();
        ArchiveOptions options;
        options.extractLimit = c.limit;
        std::string failure;
        {
            // The cap is 4194304 bytes, above the limit of 1048576 and far below the 64 and 24 MiB
            // entries. It lives in a block of its own so that the checks afterwards run without
            // it.
            FileSizeCap cap(4 << 20);
            failure = openFailure(c.projectFile, dir, options);
        }
        for (const std::string& m : c.mentions)
            EXPECT_NE(failure.find(m), std::string::npos) << c.what << ": " << failure;
        EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"}) << c.what;
        EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project") << c.what;
    }

    // Under the limit the same entry opens.
    ArchiveOptions roomy;
    // The 24 MiB entry that was refused at 1 MiB opens under the default limit, so it was the
    // limit and not the archive that stopped it. No cap is in force here.
    EXPECT_EQ(openFailure(large, openProjectFolder(), roomy), "");
}

TEST_F(ProjectArchiveTest, OpenFailuresNameWhatIsWrong) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(20000));
    const std::string wrongPassword = project("wrong.tzk");
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", "another-password", wrongPassword, work("DataCache")}), 0);
    writeFile(project("text.tzk"), "not an archive");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {project("missing.tzk"), "Không tìm thấy tệp dự án"},
        {project("text.tzk"), "không phải tệp dự án"},
        {wrongPassword, "sai mật khẩu"},
    };
    for (const auto& [file, message] : cases) {
        const std::string failure = openFailure(file, openProjectFolder());
        EXPECT_NE(failure.find(message), std::string::npos) << failure;
        // Naming the file lets the user see which project was meant. The password must not appear
        // in the text, even when the password is what failed.
        EXPECT_NE(failure.find(file), std::string::npos) << failure;
        EXPECT_EQ(failure.find(password), std::string::npos);
    }
}

// A project the user may not read is refused for that reason, with its path, before its content is judged;
// the open project's working database stays.
TEST_F(ProjectArchiveTest, AnUnreadableProjectNamesThePermission) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(20000));
    const std::string tzk = project("NhaKhac.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));
    const std::string dir = openProjectFolder();
    // This comes after the project is saved and the target folder is ready, since both need normal
    // access. The test is skipped where the file cannot be made unreadable.
    KP_UNREADABLE_OR_SKIP(locked, tzk);
    const std::string failure = openFailure(tzk, dir);
    EXPECT_NE(failure.find("Không đọc được tệp dự án " + tzk + ": không có quyền đọc"), std::string::npos) << failure;
    // Without read access nothing is known about the content, so the message must not claim that
    // the file is no project.
    EXPECT_EQ(failure.find("không phải tệp dự án"), std::string::npos) << failure;
    EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"});
}

// A name that is no project file is refused for what it is: a folder named like a project, an empty file,
// a file inside a folder the user may not enter (as root, closed by dropping the rights over modes).
TEST_F(ProjectArchiveTest, RefusalsNameTheRealCause) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(20000));
    const std::string dir = openProjectFolder();
    const std::string folderNamedLikeAProject = project("thumuc.tzk");
    ASSERT_TRUE(std::filesystem::create_directory(folderNamedLikeAProject));
    const std::string empty = project("rong.tzk");
    writeFile(empty, "");
    const std::string closedFolder = project("khoa");
    ASSERT_TRUE(std::filesystem::create_directory(closedFolder));
    const std::string inside = closedFolder + "/NhaKhac.tzk";
    // The project is saved before its folder is closed, so the file really exists and the later
    // refusal is about access alone.
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), inside));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {folderNamedLikeAProject,
         "Không đọc được tệp dự án " + folderNamedLikeAProject + ": đó là một thư mục, không phải tệp"},
        {empty, "Tệp " + empty + " rỗng (0 byte): không phải tệp dự án"},
    };
    for (const auto& [file, message] : cases) {
        const std::string failure = openFailure(file, dir);
        EXPECT_NE(failure.find(message), std::string::npos) << failure;
        // Each of these paths exists, so a "not found" message would send the user looking for the
        // wrong problem.
        EXPECT_EQ(failure.find("Không tìm thấy"), std::string::npos) << failure;
        EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"});
    }
    // Closing the folder may skip the rest of the test, so it stands after the loop and the cases
    // that need no special rights have already been checked.
    KP_UNREADABLE_OR_SKIP(closed, closedFolder);
    const std::string failure = openFailure(inside, dir);
    // The message must name the folder that bars the way as well as the project file, since
    // changing the file's own permissions would not help.
    EXPECT_NE(failure.find("Không đọc được tệp dự án " + inside + ": không có quyền vào thư mục " + closedFolder),
              std::string::npos)
        << failure;
    EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"});
}

TEST_F(ProjectArchiveTest, NewProjectFilesGetTheModeTheUmaskGivesAndTheUmaskStays) {
    writeFile(work("DataCache"), "db");
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        // The umask belongs to the whole process. It is put back before the first ASSERT, so a
        // failed save cannot leave the changed mask to later tests.
        const mode_t previous = ::umask(mask);
        const std::string tzk = project("mode-" + std::to_string(mask) + ".tzk");
        const bool saved = GhiVaProtectFile(work("DataCache"), tzk);
        // umask sets a new mask and returns the one before it, so this one call restores the old
        // value and reveals whether the save changed it.
        const mode_t after = ::umask(previous);
        ASSERT_TRUE(saved);
        EXPECT_EQ(after, mask);
        struct stat st {};
        ASSERT_EQ(::stat(tzk.c_str(), &st), 0);
        // New files start from 0666 less the mask: 022 gives 0644, 077 gives 0600 and 002 gives
        // 0664.
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    }
}

// Files and folders a user keeps beside a project stay through saves, whatever their names: among them
// every shape an earlier clean-up took for a temporary of a save (".<name>.XXXXXX", ".<name>.XXXXXX.XXXXXX")
// and a folder of the program's own shape without its lock file. What saves killed in the middle left
// (their private folders, whose lock nobody holds) is removed by the next save, older versions' included;
// the folder of a save under way stays.
TEST_F(ProjectArchiveTest, SavesRemoveWhatKilledSavesLeftAndNothingOfTheUsers) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(200000, 5));
    const std::string dir = folder / "projects";
    const std::string tzk = project("NhaMau.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));

    // Filled first and written afterwards, then used again at the end as the list of what must
    // still be there, byte for byte.
    std::map<std::string, std::string> userFiles; // path in `dir` -> bytes
    for (const std::string name : {".NhaMau.tzk.backup", ".NhaMau.tzk.Ab12Cd", ".kp-ghi-Zz99Yy.tam", ".kp-ghi-Yy88Xx"}) {
        ASSERT_EQ(::mkdir((dir + "/" + name).c_str(), 0700), 0) << name;
        userFiles[name + "/important.txt"] = "tệp quan trọng trong " + name;
    }
    // A file with the project's own name inside a folder shaped like an old temporary: neither the
    // name nor the folder may be taken as a sign that it can be removed.
    userFiles[".NhaMau.tzk.Ab12Cd/NhaMau.tzk"] = "bản sao của tôi";
    for (const std::string name : {".NhaMau.tzk.old001", "NhaMau.tzk.bak", ".NhaMau.tzk.Qw3rTy",
                                    ".NhaMau.tzk.Qw3rTy.zX9cV8", ".NhaMau.tzk.Ab12Cd.old", "NhaMau.tzk.Ab12Cd",
                                    ".kp-ghi-Ab12Cd", ".kp-ghi-Ab12Cd.tam.txt", ".kp-ghi-Ab12Cd.tamx"})
        userFiles[name] = "của người dùng: " + name;
    for (const auto& [name, bytes] : userFiles)
        writeFile(dir + "/" + name, bytes);

    // Real leftovers: saves killed at each stage, and the private folder of an earlier version's save.
    for (const SaveStage stage : {SaveStage::TemporaryCreated, SaveStage::ArchiveWritten, SaveStage::ReadyToReplace}) {
        // Flushed before the fork, so buffered output is not copied into the child and printed
        // twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ArchiveOptions options;
            options.password = password;
            // SIGKILL cannot be caught and no destructor runs, so the child leaves its folder
            // exactly as a crash at that stage would.
            options.injectFault = [stage](SaveStage at, const std::string&) {
                if (at == stage)
                    ::raise(SIGKILL);
                return false;
            };
            writeProjectArchive(work("DataCache"), tzk, options);
            // Reached only if the stage never came. _Exit ends the child without running the test
            // framework's code, and the normal exit then fails the WIFSIGNALED check in the
            // parent.
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    ASSERT_EQ(::mkdir((dir + "/.kp-ghi-Old123").c_str(), 0700), 0);
    writeFile(dir + "/.kp-ghi-Old123/.lock", "");
    writeFile(dir + "/.kp-ghi-Old123/NhaMau.tzk", "half an archive");
    std::set<std::string> leftovers;
    for (const std::string& name : listFolder(dir))
        if (files::isLockedFolderName(name, files::StagingPrefix, files::StagingSuffix) && !userFiles.count(name + "/important.txt"))
            leftovers.insert(name);
    // Three saves were killed in turn, but each later one had already cleaned up after the one
    // before it, so only the last one's folder can remain.
    EXPECT_EQ(leftovers.size(), 1u) << "each save removes what the one killed before it left";
    // A save under way holds its folder.
    const files::LockedFolder held(dir + "/" + files::StagingPrefix, files::StagingSuffix);
    ASSERT_TRUE(held.valid());

    const std::string before = readFile(tzk);
    // Two saves are made to show that the clean-up also spares the user's files when run again.
    // The data differ each time, through the seeds 6 and 7, so the file must change.
    for (int save = 0; save < 2; ++save) {
        writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(200000, 6 + save));
        ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));
    }
    EXPECT_NE(readFile(tzk), before);
    std::set<std::string> expected = {"NhaMau.tzk", std::filesystem::path(held.path()).filename().string()};
    for (const auto& [name, bytes] : userFiles) {
        // Keeps the first path part: ".NhaMau.tzk.Ab12Cd/NhaMau.tzk" gives ".NhaMau.tzk.Ab12Cd". A
        // name without a slash stays whole, and the set merges repeats.
        expected.insert(name.substr(0, name.find('/')));
        EXPECT_EQ(readFile(dir + "/" + name), bytes) << name;
    }
    EXPECT_EQ(listFolder(dir), expected);
    EXPECT_EQ(listFolder(dir + "/.NhaMau.tzk.Ab12Cd"), (std::set<std::string>{"NhaMau.tzk", "important.txt"}));
}

// A save that cannot be written says why, in words: a disk too full for the archive (with more free space
// than any fixed threshold would call full), a read-only disk, a missing folder. The old file stays.
TEST_F(ProjectArchiveTest, FailedSavesNameTheReason) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(2000000, 9));
    // Runs one save that must fail and returns its message, so each cause below can be checked for
    // its own wording.
    const auto failure = [&](const std::string& target) {
        std::string text;
        ArchiveOptions options;
        options.password = password;
        options.failure = &text;
        EXPECT_FALSE(writeProjectArchive(work("DataCache"), target, options)) << target;
        return text;
    };
    const std::string missing = failure(folder / "không có/NhaMau.tzk");
    EXPECT_NE(missing.find("thư mục không tồn tại"), std::string::npos) << missing;

    KP_MOUNT_OR_SKIP(disk, folder / "disk", 1024);
    const std::string tzk = *disk / "NhaMau.tzk";
    // A small project is saved while there is still room, so the failed saves that follow have an
    // old file to preserve.
    writeFile(work("Small"), "small database");
    ASSERT_TRUE(GhiVaProtectFile(work("Small"), tzk));
    const std::string before = readFile(tzk);
    disk->fill(200 * 1024);
    const std::string full = failure(tzk);
    EXPECT_NE(full.find("Không ghi được tệp dự án " + tzk + ": " + files::test::SaysFull), std::string::npos) << full;
    EXPECT_EQ(readFile(tzk), before);
    // This step comes last because nothing more can be written to the disk afterwards, and because
    // it may skip the rest after the full-disk checks are done.
    KP_READ_ONLY_OR_SKIP(disk);
    const std::string readOnly = failure(tzk);
    EXPECT_NE(readOnly.find(files::test::SaysReadOnly), std::string::npos) << readOnly;
    EXPECT_EQ(readFile(tzk), before);
    EXPECT_EQ(listFolder(disk->path()), (std::set<std::string>{".filler", "NhaMau.tzk"}));
}

TEST_F(ProjectArchiveTest, SavesKilledAtAnyMomentLeaveTheOldOrTheNewFileAndTheNextSaveCleansUp) {
    const std::string tzk = project("p.tzk");
    // Index 0 belongs to A and index 1 to B. The contents differ in size and seed, so a mixture of
    // the two could match neither.
    const std::vector<std::string> contents = {testfiles::sampleDatabaseBytes(300000, 3),
                                               testfiles::sampleDatabaseBytes(310000, 4)};
    writeFile(work("A"), contents[0]);
    writeFile(work("B"), contents[1]);
    ArchiveOptions options;
    options.password = password;
    ASSERT_TRUE(writeProjectArchive(work("A"), tzk, options));

    // The fixed seed repeats the same delays in each run, though the point a save has reached when
    // it is killed still depends on the machine.
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves without end, A on even passes and B on odd ones, so the kill nearly
            // always lands inside a save or between two of them.
            for (int i = 0;; ++i)
                writeProjectArchive(work(i % 2 ? "A" : "B"), tzk, options);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        ::kill(child, SIGKILL);
        // The killed child is waited for before the archive is read, so no writer is active during
        // the check or when the next round starts.
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string dir = folder / ("open" + std::to_string(round));
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        std::string workName;
        // Every round must find a complete archive, whichever save was the last to finish, because
        // an interrupted one may not touch the project file.
        ASSERT_TRUE(readProjectArchive(tzk, dir, workName, options)) << round;
        ASSERT_TRUE(workName == "A" || workName == "B") << workName;
        EXPECT_EQ(readFile(dir + "/" + workName), contents[workName == "A" ? 0 : 1]);
        std::filesystem::remove_all(dir);
    }
    // The last round's killed save may have left its folder. One complete save afterwards must
    // clear it, so the project file alone remains.
    ASSERT_TRUE(writeProjectArchive(work("A"), tzk, options));
    EXPECT_EQ(listFolder(folder / "projects"), std::set<std::string>{"p.tzk"});
}

TEST_F(ProjectArchiveTest, AccessDatabasesConvertInAChildProcessAndADamagedOneFailsTheOpenAlone) {
    const std::string data = std::string(KP_SOURCE_DIR) + "/tests/platform/jet/data/";
    writeFile(work("DataCache"), readFile(data + "DateTestDatabase.mdb"));
    const std::string good = project("access.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), good));
    // A damaged copy that makes libmdb loop for ever in a normal build.
    writeFile(work("DataCache"), jettest::mutant(readFile(data + "ASampleDatabase.accdb"), 42));
    const std::string damaged = project("damaged.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), damaged));
    // A converter that never ends, whatever the build.
    const std::string hanging = folder / "hang.sh";
    // exec puts sleep in the place of the shell, so ending the converter process ends the sleep
    // too and leaves no child of the shell behind.
    writeFile(hanging, "#!/bin/sh\nexec sleep 600\n");
    ::chmod(hanging.c_str(), 0700);

    ArchiveOptions options;
    // A short limit keeps the test quick; the same number is looked for in the failure message
    // below.
    options.jetLimits.seconds = 3;
    const std::string dir = openProjectFolder();
    // The first pass uses the converter normally found, with the damaged database; the second puts
    // the hanging script in its place through the environment.
    for (const bool fake : {false, true}) {
        std::string failure;
        {
            // The value is copied into a string because the pointer from getenv may no longer be
            // valid once setenv has changed the variable.
            std::optional<std::string> old;
            if (const char* set = std::getenv("KP_JET_CONVERTER"))
                old = set;
            if (fake)
                ::setenv("KP_JET_CONVERTER", hanging.c_str(), 1);
            failure = openFailure(damaged, dir, options);
            if (old)
                ::setenv("KP_JET_CONVERTER", old->c_str(), 1);
            else
                ::unsetenv("KP_JET_CONVERTER");
        }
        if (!fake && failure.empty()) {
            // libmdb finished this time (sanitizer builds); the fake converter shows the limit.
            writeFile(dir + "/DataCache", "working database of the open project");
            continue;
        }
        EXPECT_NE(failure.find("Access"), std::string::npos) << failure;
        // The message must give the limit from the options, 3 seconds, which shows that the
        // conversion was stopped by time and did not fail in some other way.
        EXPECT_NE(failure.find("3 giây"), std::string::npos) << failure;
        EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"});
        EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project");
    }

    // The sound database opens into the same folder after the failures, so a stopped conversion
    // does not hinder later ones.
    EXPECT_EQ(openFailure(good, dir, options), "");
    // The archive held an Access file. The 15 characters that begin a SQLite file show that the
    // working database was replaced by the converted one.
    EXPECT_EQ(readFile(dir + "/DataCache").substr(0, 15), "SQLite format 3");
}

} // namespace
