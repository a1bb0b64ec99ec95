// The project file: written here and read by unzip and Python's zipfile, written by zip and read here,
// bad and hostile archives, and saves that fail part-way.

#include "archive/ProjectArchive.h"
#include "TestFiles.h"
#include "archive/ArchivePassword.h"
#include "archive/Norvikcsdl.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

using namespace norvikcsdl;
using testfiles::listFolder;
using testfiles::readFile;
using testfiles::runTool;
using testfiles::writeFile;

namespace {

const std::string Python = "/usr/bin/python3";
const std::string Unzip = "/usr/bin/unzip";
const std::string Zip = "/usr/bin/zip";
const std::string ReadArchive = std::string(KP_SOURCE_DIR) + "/tests/archive/read_archive.py";
const std::string MakePlainZip = std::string(KP_SOURCE_DIR) + "/tests/archive/make_plain_zip.py";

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
    if (runTool({Python, ReadArchive, archive, password, expectedContentFile}, &out) != 0)
        return {};
    std::vector<EntryFacts> entries;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        EntryFacts e;
        std::string same, zip64;
        std::getline(fields, e.name, '\t');
        fields >> e.method >> e.flags >> e.compressed >> e.size >> same >> e.level1Size >> zip64;
        e.sameContent = same == "same";
        e.zip64 = zip64 == "zip64";
        entries.push_back(e);
    }
    return entries;
}

class ProjectArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_EQ(::mkdir((folder / "config").c_str(), 0700), 0);
        settings::setConfigFolder(folder / "config");
        ASSERT_EQ(::mkdir((folder / "work").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((folder / "projects").c_str(), 0700), 0);
    }

    std::string work(const std::string& name) const { return folder / ("work/" + name); }
    std::string project(const std::string& name) const { return folder / ("projects/" + name); }

    // A folder to extract into, holding a working database "DataCache" of an open project.
    std::string openProjectFolder() {
        const std::string dir = folder / "open";
        ::mkdir(dir.c_str(), 0700);
        writeFile(dir + "/DataCache", "working database of the open project");
        return dir;
    }

    testfiles::ScratchFolder folder;
    const std::string password = DefaultArchivePassword;
};

TEST_F(ProjectArchiveTest, BareEntryNamesDropFoldersDotsAndRoots) {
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
    EXPECT_EQ((e.flags >> 1) & 0x3, 0x2);       // "fast" compression option bits
    EXPECT_EQ(e.compressed, e.level1Size + 12); // level-1 Deflate stream plus the 12-byte encryption header
    EXPECT_FALSE(e.zip64);
    EXPECT_TRUE(inspect(tzk, "wrong-pass", db).empty());
}

TEST_F(ProjectArchiveTest, VietnameseNameIsStoredAsUtf8AndComesBackUnchanged) {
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
    std::string workName = "unchanged";
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, name);
    EXPECT_EQ(readFile(dir + "/" + name), readFile(db));
}

TEST_F(ProjectArchiveTest, ArchiveWrittenByZipWithThePasswordOpensHere) {
    const std::string db = work("Du an_cache_mem");
    writeFile(db, testfiles::sampleDatabaseBytes(70000, 3));
    const std::string tzk = project("from-zip.tzk");
    ASSERT_EQ(runTool({Zip, "-q", "-j", "-P", password, tzk, db}), 0);

    const std::string dir = openProjectFolder();
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "Du an_cache_mem");
    EXPECT_EQ(readFile(dir + "/Du an_cache_mem"), readFile(db));
    EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project");
    EXPECT_EQ(listFolder(dir), (std::set<std::string>{"DataCache", "Du an_cache_mem"})); // no staging left
}

TEST_F(ProjectArchiveTest, ExtractionReplacesAFileOfTheSameName) {
    const std::string db = work("DataCache");
    writeFile(db, "new content");
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(db, tzk));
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
    for (const auto& [what, path] : cases) {
        std::string workName = "kept";
        ui::RecordingProgress progress;
        EXPECT_FALSE(MoVaChuyenSangFileTemp(path, dir, workName, progress)) << what;
        EXPECT_EQ(workName, "kept") << what;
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
    ASSERT_EQ(runTool({Python, MakePlainZip, tzk, "sub/dir/Data1=one", "../../Data2=two", "/abs/Data3=three",
                       "..\\..\\Data4=four", "empty-folder/="}),
              0);
    const std::string dir = openProjectFolder();
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "Data4");
    EXPECT_EQ(listFolder(dir), (std::set<std::string>{"DataCache", "Data1", "Data2", "Data3", "Data4"}));
    EXPECT_EQ(readFile(dir + "/Data2"), "two");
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
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(inspect(real, password, work("DataCache")).at(0).sameContent, true);

    EXPECT_FALSE(GhiVaProtectFile(work("DataCache"), work("DataCache"))); // the source is not its own target
    EXPECT_EQ(readFile(work("DataCache")), "changed database");
}

TEST_F(ProjectArchiveTest, FailedSavesLeaveThePreviousProjectFileByteForByte) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(50000, 1));
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));
    const std::string before = readFile(tzk);
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(60000, 2));

    const auto failAt = [](SaveStage failing) {
        return [failing](SaveStage stage, const std::string&) { return stage == failing; };
    };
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
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    EXPECT_FALSE(GhiVaProtectFile(work("DataCache"), target));
    EXPECT_EQ(listFolder(folder / "projects"), std::set<std::string>{"p.tzk"});
    EXPECT_TRUE(listFolder(target).empty());
}

TEST_F(ProjectArchiveTest, ProgressShowsEachEntryUpToCompletion) {
    writeFile(work("DataCache"), testfiles::sampleDatabaseBytes(400000));
    const std::string tzk = project("p.tzk");
    ui::RecordingProgress saving;
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk, saving));
    ui::RecordingProgress opening;
    std::string workName;
    ASSERT_TRUE(MoVaChuyenSangFileTemp(tzk, openProjectFolder(), workName, opening));

    using Kind = ui::ProgressEvent::Kind;
    for (const auto* recorded : {&saving, &opening}) {
        const auto& events = recorded->events();
        ASSERT_GE(events.size(), 4u);
        EXPECT_EQ(events.front().kind, Kind::Begin);
        EXPECT_EQ(events.front().value, 100);
        EXPECT_EQ(events[1].kind, Kind::Text);
        EXPECT_EQ(events[1].text, "DataCache");
        EXPECT_EQ(events.back().kind, Kind::End);
        const auto& last = events[events.size() - 2];
        EXPECT_EQ(last.kind, Kind::Step);
        EXPECT_EQ(last.value, 100);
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
    EXPECT_TRUE(progress.events().empty());
}

TEST_F(ProjectArchiveTest, PasswordComesFromTheSettingWithTheBuiltInDefault) {
    EXPECT_EQ(archivePassword(), DefaultArchivePassword);
    ASSERT_TRUE(settings::writeText(ArchivePasswordKey, "mật khẩu khác"));
    EXPECT_EQ(archivePassword(), "mật khẩu khác");

    writeFile(work("DataCache"), "db");
    const std::string tzk = project("p.tzk");
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));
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
    ASSERT_TRUE(GhiVaProtectFile(work("DataCache"), tzk));

    const std::string dir = openProjectFolder();
    std::string workName = "kept";
    EXPECT_FALSE(MoVaChuyenSangFileTemp(tzk, dir, workName));
    EXPECT_EQ(workName, "kept");
    EXPECT_EQ(listFolder(dir), std::set<std::string>{"DataCache"});
    EXPECT_EQ(readFile(dir + "/DataCache"), "working database of the open project");
}

} // namespace
