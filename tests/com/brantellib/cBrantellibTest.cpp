/*
 * Checks the object made by CreateBrantellib: number texts, file queries, message boxes, stored
 * settings and database helpers. Tests on the shared fixture start from a fresh library state,
 * write below a temporary folder and have their message boxes recorded in rec instead of shown.
 * They compare return values first and then the recorded boxes, so an empty list shows that a
 * failure was reported by the return value or Err() alone. The database tests run on real files,
 * copied or unpacked into the temporary folder, because they drop tables and compact.
 */
#include "KpBuildPaths.h"
#include "com/brantellib/Brantellib.h"
#include "com/brantellib/LibraryState.h"

#include "archive/Norvikcsdl.h"
#include "platform/text/Tcvn3.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include "Fixture.h"

#include <csignal>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brantellib::test {
namespace {

namespace fs = std::filesystem;
using Helpers = LibraryFixture;

// Keeps the items in the order they were added and counts the clears, so a test can tell a list
// that was emptied once before filling from one that was appended to.
struct RecordingCombo : ComboTarget {
    void Clear() override {
        items.clear();
        ++clears;
    }
    void AddItem(const std::string& item) override { items.push_back(item); }
    std::vector<std::string> items;
    int clears = 0;
};

TEST(NumberTexts, CDblKReadsTheLeadingNumberWhateverTheLocale) {
    auto b = CreateBrantellib();
    // A comma counts as a decimal point and reading stops at a second separator, so "12,5" gives
    // 12.5 but "1.234,5" gives 1.234. Spaces inside the number are skipped, an exponent without
    // digits is ignored ("1e" gives 1), and text without a leading number gives 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"", 0},        {"   ", 0},     {"12,5", 12.5}, {"1.234,5", 1.234}, {"1 . 5", 1.5},
                 {"1,5", 1.5},   {"-2.5e2", -250}, {"abc", 0},  {" +7x", 7},       {"1e", 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(b->CDblK(c.text), c.value) << c.text;
    // The value is beyond the range of a double. The call does not throw; the overflow is left as
    // error 6 in Err() for the caller to look up.
    b->CDblK("1e999");
    EXPECT_EQ(b->Err().Number, 6);
}

TEST_F(Helpers, StrTRoundsTiesToEvenAndReportsWhatIsNotANumber) {
    auto b = CreateBrantellib();
    // 1.25 and 0.125 are exact in binary, so they are true ties: 1.25 goes to the even digit 2,
    // not to 1.3, and 0.125 to 0.12. A value such as 1.15 has no exact binary form and would not
    // test the rule.
    EXPECT_EQ(b->StrT(1.25, 1), "1.2");
    EXPECT_EQ(b->StrT(std::string(" 0.125 "), 2), "0.12");
    // The number of decimals is an upper limit, not a width: 7 with one decimal stays "7" and is
    // not padded to "7.0".
    EXPECT_EQ(b->StrT(std::int64_t{7}, 1), "7");
    EXPECT_EQ(b->StrT(2.5), "2.5");
    EXPECT_EQ(b->StrT(std::string("  ")), "");
    // With 0 decimals, text that is not a number comes back trimmed and without a box. With 2
    // decimals the same word gives an empty result and one warning.
    EXPECT_EQ(b->StrT(std::string(" chữ "), 0), "chữ");
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(b->StrT(std::string("chữ"), 2), "");
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].caption, "Cảnh báo !");
    EXPECT_NE(rec.messages()[0].text.find("Kiểu không hợp lệ."), std::string::npos);
    EXPECT_NE(rec.messages()[0].text.find("Vị trí lỗi         : Dòng : 0. Module : Brantellib.Str."), std::string::npos);
}

TEST_F(Helpers, FilesFoldersAndNames) {
    auto b = CreateBrantellib();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the five bytes are on disk before the queries below.
    std::ofstream(tmp.file("a b.txt")) << "12345";
    EXPECT_TRUE(b->FileExits(tmp.file("a b.txt")));
    EXPECT_FALSE(b->FileExits(tmp.path()));
    EXPECT_FALSE(b->FileExits(""));
    EXPECT_TRUE(b->FolderExits(tmp.path()));
    EXPECT_FALSE(b->FolderExits(tmp.file("a b.txt")));
    EXPECT_EQ(b->GetFileName(std::string("/srv/dự án/NhaMau.tzk")), "NhaMau.tzk");
    // The name is what follows the last separator; a bare file name has no separator and gives
    // empty text, not the name itself.
    EXPECT_EQ(b->GetFileName(std::string("NhaMau.tzk")), "");
    const auto info = b->GetFileInfor(tmp.file("a b.txt"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name, "a b.txt");
    EXPECT_EQ(info->Size, 5);
    EXPECT_FALSE(b->GetFileInfor(tmp.file("none")));
    EXPECT_FALSE(b->GetFileInfor(tmp.path()));
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Helpers, IsFileOpenSeesALockHeldByAChildProcess) {
    auto b = CreateBrantellib();
    const std::string file = tmp.file("held.tzk");
    std::ofstream(file) << "x";
    EXPECT_FALSE(b->IsFileOpen(file));
    EXPECT_FALSE(b->IsFileOpen(tmp.file("missing")));
    // The child writes one byte only after flock has returned, and the parent blocks in read until
    // it arrives. Without this the parent could ask about the file before the lock exists.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "1", 1);
        // The child must not leave this block, or it would go on to run the remaining tests as a
        // second copy of the program. It holds the lock until it is killed.
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_TRUE(b->IsFileOpen(file));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The kernel drops the lock when the child's descriptor is closed at its death. The waitpid
    // above makes sure that has happened before this check.
    EXPECT_FALSE(b->IsFileOpen(file));
}

TEST_F(Helpers, UniMsgBoxShowsAConvertedCopyOfTheTitleEveryTime) {
    auto b = CreateBrantellib();
    detail::state().captionFontFlag = true;
    detail::state().messageFontFlag = true;
    const std::string title = text::utf8ToTcvn3("Thông báo lỗi");
    const std::string prompt = text::utf8ToTcvn3("Đã lưu công trình.");
    EXPECT_EQ(b->UniMsgBox(prompt, vbExclamation, title), vbOK);
    // The second identical call matters: had the first one converted the title in place, this one
    // would convert text that is already Unicode.
    EXPECT_EQ(b->UniMsgBox(prompt, vbExclamation, title), vbOK);
    EXPECT_EQ(title, text::utf8ToTcvn3("Thông báo lỗi")) << "the caller's text is not changed";
    EXPECT_EQ(b->UniMsgBox(prompt), vbOK);
    ASSERT_EQ(rec.messages().size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rec.messages()[i].kind, ui::MessageKind::Warning);
        EXPECT_EQ(rec.messages()[i].caption, "Thông báo lỗi");
        EXPECT_EQ(rec.messages()[i].text, "Đã lưu công trình.");
    }
    // Without a style and a title the box falls back to the information kind and the caption
    // "Thông báo".
    EXPECT_EQ(rec.messages()[2].caption, "Thông báo");
    EXPECT_EQ(rec.messages()[2].kind, ui::MessageKind::Information);

    // The answer as the style's button code.
    struct Case {
        std::int32_t style;
        ui::Answer answer;
        std::int32_t code;
    } cases[] = {{vbYesNo + vbQuestion, ui::Answer::No, vbNo},
                 {vbYesNoCancel, ui::Answer::Yes, vbYes},
                 {vbOKCancel, ui::Answer::Cancel, vbCancel},
                 {vbAbortRetryIgnore + vbCritical, ui::Answer::Ignore, vbIgnore},
                 {vbRetryCancel, ui::Answer::Retry, vbRetry}};
    // The style adds a button set and an icon, in Visual Basic's numbering 4 + 32 for vbYesNo +
    // vbQuestion. The scripted answer is returned as the code of the button, whatever icon was
    // added.
    for (const Case& c : cases) {
        rec.scriptAnswer(c.answer);
        EXPECT_EQ(b->UniMsgBox(prompt, c.style, title), c.code) << c.style;
    }

    // With 8-bit desktop fonts the bytes are shown as they are, each as the character of its code.
    detail::state().captionFontFlag = false;
    // Drops the boxes recorded so far, so that index 0 below is the next box.
    rec.clear();
    // Byte B6 is "ả" in TCVN3 but "¶" as a plain character code, so the caption shows whether a
    // conversion took place.
    b->UniMsgBox(prompt, vbInformation, std::string("C\xB6nh"));
    EXPECT_EQ(rec.messages()[0].caption, "C¶nh");
    // ab2Uni converts even while captionFontFlag is off.
    EXPECT_EQ(b->ab2Uni(title), "Thông báo lỗi");
}

// "MS Sans serif" and "MS Sans Serif" differ in the case of one letter and get opposite answers,
// so the comparison must not fold case. An empty face name counts as Unicode.
TEST(FontFlags, MarkersOfTheEightBitFontsAreFoundCaseSensitively) {
    struct Case {
        const char* face;
        bool unicode;
    } cases[] = {{"Morvek Sans", false}, {".VnTime", false},    {"Vk Sans serif", false},
                 {"MS Sans serif", false}, {"MS Sans Serif", true}, {"DejaVu Sans", true}, {"", true}};
    for (const Case& c : cases) EXPECT_EQ(detail::fontShowsUnicode(c.face), c.unicode) << c.face;
}

TEST_F(Helpers, RegionalSettingsOfTheCLocale) {
    const char* before = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("LC_ALL", "C.UTF-8", 1);
    const auto s = CreateBrantellib()->GetRegionnalSettings();
    // The variable is restored before the first assertion, since a failing ASSERT leaves the
    // function at once and later tests would run with the changed locale.
    if (before) ::setenv("LC_ALL", saved.c_str(), 1); else ::unsetenv("LC_ALL");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sDecChr, ".");
    EXPECT_EQ(s->sSepChr, "");
    EXPECT_EQ(s->sLisChr, ",");
    // The fixture has reset the library state and APP_KEY was not called, so the key is empty.
    EXPECT_EQ(s->sApp_Key, "");
}

TEST_F(Helpers, ReadRegAndWriteRegUseTheProgramsSection) {
    auto b = CreateBrantellib();
    b->APP_KEY("Software\\KelvanePro");
    EXPECT_EQ(b->WriteReg("Count", std::int64_t{3}, REG_DWORD), 0);
    EXPECT_EQ(b->WriteReg("Path", std::string("%HOME%/x")), 0);
    // Writing text that is no number as REG_DWORD still returns 0; the trouble only shows on
    // reading, which gives an empty Variant.
    EXPECT_EQ(b->WriteReg("Bad", std::string("abc"), REG_DWORD), 0);
    EXPECT_EQ(b->ReadReg("Count"), Variant(std::int64_t{3}));
    EXPECT_EQ(b->ReadReg("Path"), Variant(std::string(std::getenv("HOME")) + "/x"));
    EXPECT_EQ(b->ReadReg("Bad"), Variant{});
    // The variable is expanded on reading, not on writing: the file keeps %HOME% behind a type
    // prefix. The backslash of the program's key becomes a slash in the settings path.
    EXPECT_EQ(settings::readText("HKEY_CURRENT_USER/Software/KelvanePro/Path").value_or(""), "REG_EXPAND_SZ:%HOME%/x");
    EXPECT_TRUE(rec.messages().empty());
}

// The databases: a copy of the project template, and the working database of the built sample project.
struct Databases : LibraryFixture {
    // Call it once per test: copy_file fails when the target already exists. The first path is the
    // template's copy; the second joins the "open" folder with the name that
    // MoVaChuyenSangFileTemp puts into work.
    std::vector<std::string> files() {
        std::vector<std::string> out;
        const fs::path templ = fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb";
        fs::copy_file(templ, tmp.file("TempZRM.mdb"));
        out.push_back(tmp.file("TempZRM.mdb"));
        const fs::path tzk = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
        fs::create_directories(tmp.file("open"));
        std::string work;
        EXPECT_TRUE(norvikcsdl::MoVaChuyenSangFileTemp(tzk.string(), tmp.file("open"), work));
        out.push_back((fs::path(tmp.file("open")) / work).string());
        return out;
    }
};

TEST_F(Databases, TablesAreListedFoundAndDroppedByName) {
    auto b = CreateBrantellib();
    for (const std::string& file : files()) {
        std::unique_ptr<db::Connection> cn;
        ASSERT_TRUE(b->OpenCn(cn, file)) << file;
        ASSERT_TRUE(cn && cn->isOpen());
        RecordingCombo combo;
        EXPECT_EQ(b->FillTablesToCombo(cn.get(), &combo), 0);
        EXPECT_EQ(combo.clears, 1);
        EXPECT_EQ(combo.items, cn->tableNames());
        EXPECT_NE(std::find(combo.items.begin(), combo.items.end(), "BangLoadCases"), combo.items.end());
        EXPECT_EQ(std::find(combo.items.begin(), combo.items.end(), "Bangslv"), combo.items.end()) << "a view";

        EXPECT_TRUE(b->TableExit(cn.get(), " bangloadcases "));
        EXPECT_FALSE(b->TableExit(cn.get(), "Bangslv"));
        // TableExit trims the name but DropTable does not. Dropping a table that is not found
        // still returns 0, so only a new TableExit call tells whether the table is gone.
        EXPECT_EQ(b->DropTable(cn.get(), " bangloadcases "), 0);
        EXPECT_TRUE(b->TableExit(cn.get(), "BangLoadCases")) << "not trimmed, so not found";
        EXPECT_TRUE(b->FieldExit(cn.get(), "BangLoadCases", " tenthtai "));
        EXPECT_FALSE(b->FieldExit(cn.get(), "BangLoadCases", "NoSuchField"));
        EXPECT_FALSE(b->Err());
        EXPECT_FALSE(b->FieldExit(cn.get(), "NoSuchTable", "Ten"));
        // A missing field is an ordinary false with Err() clear, while a missing table also gives
        // false but leaves error 3078. Callers that need the difference must look at Err().
        EXPECT_EQ(b->Err().Number, 3078);
        EXPECT_EQ(b->DropTable(cn.get(), "bangloadcases"), 0);
        EXPECT_FALSE(b->TableExit(cn.get(), "BangLoadCases"));
        EXPECT_TRUE(b->CloseCn(cn.get()));
        // CloseCn closes the database but the unique_ptr still owns the object, so it can be asked
        // for its state.
        EXPECT_FALSE(cn->isOpen());
    }
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Databases, OpenCnLeavesTheConnectionForAMissingFileAndReopensAnOpenOne) {
    auto b = CreateBrantellib();
    const std::vector<std::string> dbs = files();
    std::unique_ptr<db::Connection> cn;
    EXPECT_FALSE(b->OpenCn(cn, tmp.file("missing.mdb")));
    EXPECT_FALSE(cn);
    ASSERT_TRUE(b->OpenCn(cn, dbs[0]));
    db::Connection* first = cn.get();
    // A missing file is noticed before the open connection is touched: the same object stays open
    // on the first database. An existing file, below, does replace it.
    EXPECT_FALSE(b->OpenCn(cn, tmp.file("missing.mdb")));
    EXPECT_EQ(cn.get(), first);
    EXPECT_TRUE(cn->isOpen());
    ASSERT_TRUE(b->OpenCn(cn, dbs[1]));
    EXPECT_EQ(cn->fileName(), dbs[1]);
    EXPECT_TRUE(rec.messages().empty());

    std::ofstream(tmp.file("text.mdb")) << "not a database at all";
    // Unlike a missing file, which only returns false, a file of unknown format also shows one
    // box.
    EXPECT_FALSE(b->OpenCn(cn, tmp.file("text.mdb")));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.messages()[0].text.find("Không nhận dạng được kiểu tệp dữ liệu."), std::string::npos);
    EXPECT_NE(rec.messages()[0].text.find("Dòng : 104. Module : Brantellib.OpenCn"), std::string::npos);
    // A null connection or combo is accepted and gives the plain results 0 and false.
    EXPECT_EQ(b->FillTablesToCombo(nullptr, nullptr), 0);
    EXPECT_EQ(b->CloseCn(nullptr), false);
}

TEST_F(Databases, CompactDBReturnsTheCompactionsFailureAndLeavesTheFile) {
    auto b = CreateBrantellib();
    const std::string text = tmp.file("notes.mdb");
    // The text starts like an SQLite header, but the real one has a zero byte after the "3" where
    // this has a space, so a check of the visible letters alone would take it for a database.
    std::ofstream(text, std::ios::binary) << "SQLite format 3 but not really";
    const std::string before = readAll(text);
    EXPECT_NE(b->CompactDB(text), 0);
    EXPECT_EQ(readAll(text), before);
    // 53 is Visual Basic's "File not found"; the code comes back as the result and no box is
    // shown.
    EXPECT_EQ(b->CompactDB(tmp.file("missing.mdb")), 53);
    const std::vector<std::string> dbs = files();
    EXPECT_EQ(b->CompactDB(dbs[0]), 0);
    std::unique_ptr<db::Connection> cn;
    ASSERT_TRUE(b->OpenCn(cn, dbs[0]));
    // Reopening the file and finding a known table shows that the compaction kept the contents,
    // not just that it returned 0.
    EXPECT_TRUE(b->TableExit(cn.get(), "BangLoadCases"));
    EXPECT_TRUE(rec.messages().empty());
}

// The notifier the test program installs receives the boxes of both libraries.
TEST_F(Helpers, TheHostsNotifierReceivesTheBoxesOfBothLibraries) {
    CreateTrap()->Trap(5, "d", 1, "Framerep", "m");
    qpmehl::CreateClsErrHandler()->Trap(11, "d");
    CreateBrantellib()->StrT(std::string("x"), 1);
    ASSERT_EQ(rec.messages().size(), 3u);
    EXPECT_EQ(rec.messages()[0].caption, "Framerep - Mô đun bắt lỗi");
    EXPECT_EQ(rec.messages()[1].caption, "Cảnh báo !");
    EXPECT_EQ(rec.messages()[2].caption, "Cảnh báo !");
}

// Searches the source text itself, so the source tree must be present when the test runs. Each
// listed fragment is a word or phrase with its "ư" missing, such as "đợc" for "được" or "th mục"
// for "thư mục".
TEST(RestoredTexts, NoTextOfTheLibrariesLosesTheLetterU) {
    // The sources of both libraries hold every text they show or write.
    std::string all;
    // Only .cpp and .h files directly in the two folders are read; subfolders are not entered.
    for (const char* dir : {"com/qpmehl", "com/brantellib"})
        for (const auto& e : fs::directory_iterator(fs::path(KP_SOURCE_DIR) / dir))
            if (e.path().extension() == ".cpp" || e.path().extension() == ".h") all += readAll(e.path().string());
    for (const char* lost : {"đợc", "tợng", "Phơng", "trờng", "dới", "Lợng", "chơng", "trớc", "tơng", "Ngời", "đờng",
                             "th viện", "th mục"})
        EXPECT_EQ(all.find(lost), std::string::npos) << lost;
}

} // namespace
} // namespace brantellib::test
