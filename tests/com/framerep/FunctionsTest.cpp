/*
 * Exercises the helpers that open, close and swap result databases, drop tables, convert TCVN3
 * text and turn length units into centimetres, using real files in a temporary folder. The fixture
 * redirects the settings and data folders, resets the library state and records every message, so
 * a test can also prove that nothing was shown. Database tests start from a copy of a template,
 * which they may alter freely. The text and unit tests need none of this and run without the
 * fixture.
 */
#include "KpBuildPaths.h"
#include "com/brantellib/LibraryState.h"
#include "com/framerep/Framerep.h"

#include "platform/settings/SettingsFile.h"
#include "platform/text/Tcvn3.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include "../../shared/db/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Helpers : ::testing::Test {
    // Members are built before this body runs, so tmp already exists when its paths are handed
    // out.
    Helpers() {
        settings::setConfigFolder(tmp.file("config"));
        ::setenv("XDG_DATA_HOME", tmp.file("data").c_str(), 1);
        // This state is shared by the whole process; a fresh value keeps one test from seeing what
        // another left.
        brantellib::detail::state() = brantellib::detail::LibraryState{};
    }
    // copy_file throws when the target exists, so a test must use each name once.
    std::string copyOfTemplate(const std::string& name) {
        const std::string to = tmp.file(name);
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", to);
        return to;
    }
    ui::RecordingNotifier rec;
    // Declared after rec and therefore destroyed before it, so the recorder outlives its
    // installation.
    ui::ScopedNotifier guard{rec};
    TempFolder tmp;
};

TEST_F(Helpers, MoKetNoiKeepsTheSameFileAndReopensAnother) {
    const std::string a = copyOfTemplate("KetQua.mdb");
    // This path starts with the whole of the first one, so a comparison by containment would take
    // the two files for the same.
    const std::string longer = copyOfTemplate("KetQua.mdb.cu");
    std::unique_ptr<db::Connection> cn;
    ASSERT_TRUE(framerep::MoKetNoi(cn, a, "not used"));
    db::Connection* first = cn.get();
    std::string otherCase = a;
    // The last ten characters are exactly KetQua.mdb; the folder part keeps its case.
    std::transform(otherCase.end() - 10, otherCase.end(), otherCase.end() - 10, [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(framerep::MoKetNoi(cn, otherCase));
    EXPECT_EQ(cn.get(), first) << "kept, not reopened";

    ASSERT_TRUE(framerep::MoKetNoi(cn, longer));
    EXPECT_EQ(cn->fileName(), longer);
    ASSERT_TRUE(framerep::MoKetNoi(cn, a)) << "the open path contains the requested one: another file";
    EXPECT_EQ(cn->fileName(), a);

    EXPECT_FALSE(framerep::MoKetNoi(cn, tmp.file("none.mdb")));
    // A Jet header on a file that is no Jet database: refused, never opened as SQLite, nothing shown.
    const std::string fake = tmp.file("fake.mdb");
    std::string header(2048, '\0');
    // The length is given because the literal starts with a zero byte and would otherwise end at
    // once.
    header.replace(0, 4, std::string("\x00\x01\x00\x00", 4));
    header.replace(4, 15, "Standard Jet DB");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // open.
    std::ofstream(fake, std::ios::binary) << header;
    EXPECT_FALSE(framerep::MoKetNoi(cn, fake));
    EXPECT_TRUE(rec.messages().empty());

    // False closes but keeps the object, true also releases it, and a null pointer answers false.
    EXPECT_TRUE(framerep::DongKetNoi(cn, false));
    ASSERT_TRUE(cn);
    EXPECT_FALSE(cn->isOpen());
    EXPECT_TRUE(framerep::DongKetNoi(cn, true));
    EXPECT_FALSE(cn);
    EXPECT_FALSE(framerep::DongKetNoi(cn, true));
}

TEST_F(Helpers, DropTableDropsTablesNotViews) {
    std::unique_ptr<db::Connection> cn;
    ASSERT_TRUE(framerep::MoKetNoi(cn, copyOfTemplate("KetQua.mdb")));
    cn->execute("CREATE TABLE BangInTemp (Frame TEXT)");
    EXPECT_TRUE(framerep::DropTable(*cn, "Bangslv"));
    // The drop answered true, yet the name is still in the schema.
    EXPECT_TRUE(cn->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'Bangslv'").toInt() == 1);
    EXPECT_TRUE(framerep::DropTable(*cn, "bangintemp"));
    EXPECT_FALSE(cn->storedTableName("BangInTemp"));
    EXPECT_TRUE(framerep::DropTable(*cn, "NoSuchTable"));

    std::unique_ptr<db::DataSet> rs = std::make_unique<db::DataSet>();
    rs->open(*cn, "SELECT * FROM BangLoadCases");
    framerep::DongBanGhi(rs, false);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->isOpen());
    framerep::DongBanGhi(rs, true);
    EXPECT_FALSE(rs);
    EXPECT_TRUE(rec.messages().empty());
}

TEST(TextHelpers, TheLetterTableConvertsTheVietnameseLetters) {
    EXPECT_EQ(framerep::ChuyenTCVN3SangUnicode("B\xB8o c\xB8o"), "Báo cáo");
    EXPECT_EQ(framerep::ChuyenTCVN3SangUnicode("B\xB8o c\xB8o", false), "B¸o c¸o");
    // Every letter of the table agrees with the codec; the capitals with tone marks (not in the table)
    // stay as the character of their code.
    int letters = 0;
    for (int b = 0xA1; b <= 0xFE; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string viaTable = framerep::ChuyenTCVN3SangUnicode(byte);
        const std::string viaCodec = text::tcvn3ToUtf8(byte);
        // A byte counts as a letter when the table changes it.
        if (viaTable != framerep::ChuyenTCVN3SangUnicode(byte, false)) {
            ++letters;
            EXPECT_EQ(viaTable, viaCodec) << std::hex << b;
            EXPECT_EQ(framerep::ChuyenUnicodeSangTCVN3(viaTable), byte) << std::hex << b;
        }
    }
    EXPECT_EQ(letters, 67 + 7 - 1) << "ý (0xFD) is U+00FD: the one letter whose code does not change";
    EXPECT_EQ(framerep::ChuyenUnicodeSangTCVN3("Báo cáo thép dầm"), text::utf8ToTcvn3("Báo cáo thép dầm"));
}

TEST(TextHelpers, LengthUnitsAndSeparators) {
    struct Case {
        const char* unit;
        double factor;
    } cases[] = {{"M", 100}, {"m", 100}, {"cm", 1}, {"MM", 0.1}, {"km", 0}, {"", 0}, {" m", 0}};
    // Case is ignored but blanks are not trimmed: MM gives 0.1, while a blank before m gives 0, as
    // an unknown unit does.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(framerep::HeSoDonViDai(c.unit), c.factor) << c.unit;
    EXPECT_NE(framerep::KhoiPhucDauSo(), 0);
}

TEST_F(Helpers, FileExistsAnswersForFilesOnly) {
    std::ofstream(tmp.file("a.mdb")) << "x";
    EXPECT_TRUE(framerep::FileExists(tmp.file("a.mdb")));
    EXPECT_FALSE(framerep::FileExists(tmp.file("b.mdb")));
    EXPECT_FALSE(framerep::FileExists(tmp.path()));
    EXPECT_TRUE(rec.messages().empty());
}

} // namespace
