/*
 * Drives the recent-files list against real files in a temporary folder and reads its saved state
 * back as raw settings text. Paths go in through AddFile and come out by one-based position,
 * newest first, so each expected list is written top down. Saving and loading pass through a
 * registry object positioned on a key, whose values end up as text entries of the form type:value.
 * Files must exist on disk before they are added, since the list ignores paths it cannot find.
 */
#include "com/brantellib/RegistryFactory.h"
#include "com/brantellib/cBrantellib.h"
#include "com/brantellib/cMRUFileList.h"

#include "Fixture.h"

#include <filesystem>

namespace brantellib::test {
namespace {

struct RecentFiles : LibraryFixture {
    std::string touch(const std::string& name) {
        const std::string p = tmp.file(name);
        std::ofstream(p) << "x";
        return p;
    }
    // Positions run from 1 to FileCount inclusive; the result is zero-based, so entry 1 of the
    // list is out[0].
    std::vector<std::string> entries(cMRUFileList& l) {
        std::vector<std::string> out;
        for (std::int32_t i = 1; i <= l.FileCount(); ++i) out.push_back(l.File(i));
        return out;
    }
    std::unique_ptr<cRegistry> key() {
        auto r = detail::makeRegistry();
        r->ClassKey(HKEY_CURRENT_USER);
        r->SectionKey("Software\\KelvanePro\\Recent");
        return r;
    }
};

TEST_F(RecentFiles, NewPathsEnterAtTheTopAndKnownOnesMoveThere) {
    const std::string a = touch("A.tzk"), b = touch("B.tzk"), c = touch("C.tzk"), d = touch("D.tzk");
    cMRUFileList l;
    l.AddFile(a); // capacity 0: nothing happens
    EXPECT_EQ(l.FileCount(), 0);
    EXPECT_FALSE(l.Err());
    l.MaxFileCount(3);
    // The list grows as a, then b a, then c b a; adding a again moves it up instead of repeating
    // it, giving a c b.
    for (const auto& p : {a, b, c, a}) l.AddFile(p);
    EXPECT_EQ(entries(l), (std::vector<std::string>{a, c, b}));
    // The list is full at three, so d pushes out the last entry, b.
    l.AddFile(d);
    EXPECT_EQ(entries(l), (std::vector<std::string>{d, a, c}));
    // Neither a path without a file nor a folder is accepted, and the order stays as it was.
    l.AddFile(tmp.file("missing.tzk"));
    l.AddFile(tmp.path());
    EXPECT_EQ(entries(l), (std::vector<std::string>{d, a, c}));

    const std::string other = tmp.file("c.TZK"); // the same file to a case-blind eye
    // The rename comes first because AddFile takes only paths that exist.
    std::filesystem::rename(c, other);
    l.AddFile(other);
    EXPECT_EQ(entries(l), (std::vector<std::string>{other, d, a}));

    // Asking past the end gives an empty text and leaves error 9 in Err, so Err is read right
    // after the call.
    EXPECT_EQ(l.File(4), "");
    EXPECT_EQ(l.Err().Number, 9);
    EXPECT_TRUE(l.FileExists(1));
}

TEST_F(RecentFiles, LongPathsAreShortenedFromASlashNearTheEnd) {
    // Relative paths (from the test's folder) give files whose names have exactly the lengths wanted.
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back at the end of the test.
    std::filesystem::current_path(tmp.path());
    struct Case {
        std::string path;
        std::string caption;
    } cases[] = {
        {"short/path.tzk", "&1)  short/path.tzk"},
        // 40 characters, "/" at 4, 19 and 30: 19 and 30 are within 32 of the end, 4 is not.
        {"abc/efghijklmnopqr/tuvwxyz012/456789.tzk", "&1)  .../tuvwxyz012/456789.tzk"},
        // The only "/" is far from the end: the part from it.
        {"ab/cdefghijklmnopqrstuvwxyz0123456789.tz", "&1)  .../cdefghijklmnopqrstuvwxyz0123456789.tz"},
        // Longer than 32 without "/": whole.
        {"abcdefghijklmnopqrstuvwxyz0123456789.tzk", "&1)  abcdefghijklmnopqrstuvwxyz0123456789.tzk"},
    };
    for (const Case& c : cases) {
        // A bare name has an empty parent path; the current folder stands in for it.
        std::filesystem::create_directories(std::filesystem::path(c.path).parent_path().empty()
                                                ? std::filesystem::path(".")
                                                : std::filesystem::path(c.path).parent_path());
        std::ofstream(c.path) << "x";
        cMRUFileList l;
        l.MaxFileCount(2);
        l.AddFile(c.path);
        EXPECT_EQ(l.MenuCaption(1), c.caption);
    }
    std::filesystem::current_path(before);
}

TEST_F(RecentFiles, SaveAndLoadKeepTheFilesThatStillExist) {
    const std::string a = touch("A.tzk"), b = touch("B.tzk"), c = touch("C.tzk");
    cMRUFileList saved;
    saved.MaxFileCount(3);
    // Added in reverse, so the list reads a, b, c and File2 holds b.
    for (const auto& p : {c, b, a}) saved.AddFile(p);
    auto r = key();
    ASSERT_TRUE(saved.Save(*r));
    // MaxCount is stored one above the capacity: 3 is written as 4, and Load then takes 4 as the
    // capacity. Count is the number of entries.
    EXPECT_EQ(settings::readText("HKEY_CURRENT_USER/Software/KelvanePro/Recent/MaxCount").value_or(""), "REG_DWORD:4");
    EXPECT_EQ(settings::readText("HKEY_CURRENT_USER/Software/KelvanePro/Recent/Count").value_or(""), "REG_DWORD:3");
    EXPECT_EQ(settings::readText("HKEY_CURRENT_USER/Software/KelvanePro/Recent/File2").value_or(""), "REG_SZ:" + b);

    // Removed between Save and Load, so b is dropped and c closes up to position 2.
    std::filesystem::remove(b);
    cMRUFileList loaded;
    ASSERT_TRUE(loaded.Load(*r));
    EXPECT_EQ(loaded.MaxFileCount(), 4);
    EXPECT_EQ(entries(loaded), (std::vector<std::string>{a, c}));

    auto missing = detail::makeRegistry();
    missing->ClassKey(HKEY_CURRENT_USER);
    missing->SectionKey("Software\\Nobody");
    cMRUFileList empty;
    EXPECT_TRUE(empty.Load(*missing));
    EXPECT_EQ(empty.FileCount(), 1);
}

TEST_F(RecentFiles, OneTextValueUnderTheProgramsSection) {
    // The list is given no key of its own here; FSaveRegKey and FLoadRegKey work under the section
    // set on the library object.
    CreateBrantellib()->APP_KEY("Software\\KelvanePro");
    cMRUFileList l;
    l.FSaveRegKey("LastDir", std::string("/home/kỹ sư"));
    EXPECT_FALSE(l.Err());
    EXPECT_EQ(l.FLoadRegKey("LastDir"), "/home/kỹ sư");
    EXPECT_EQ(settings::readText("HKEY_CURRENT_USER/Software/KelvanePro/LastDir").value_or(""), "REG_SZ:/home/kỹ sư");
}

} // namespace
} // namespace brantellib::test
