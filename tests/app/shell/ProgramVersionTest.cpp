// Version texts and the built-in project template.

#include "KpBuildPaths.h"
#include "app/shell/ProgramVersion.h"

#include "../project/ProjectDbFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kp {
namespace {

namespace fs = std::filesystem;

// One row of the table below: a version text as input and the display form expected for it.
struct VersionCase {
    const char* text;
    const char* shown;
};

class DisplayVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DisplayVersion, MajorMinorAndReleaseWithLeadingZerosBelowTen) {
    EXPECT_EQ(LayPhienBanHienThi(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayVersion,
                         ::testing::Values(VersionCase{"5.20.1215.0", "5.201215"}, VersionCase{"5.2.3.0", "5.0203"},
                                           VersionCase{"5.20.15.0", "5.2015"}, VersionCase{"5.10.10.0", "5.1010"},
                                           VersionCase{"5.9.9.0", "5.0909"}, VersionCase{"", ""},
                                           VersionCase{"5.x", ""}));

// Called without an argument, the display form is that of the program's own version, so both
// literals change together with it. A path that does not exist comes back unchanged.
TEST(ProgramVersion, TheProgramsOwnVersion) {
    EXPECT_EQ(LayPhienBanDayDu(), "5.20.1215.0");
    EXPECT_EQ(LayPhienBanHienThi(), "5.201215");
    EXPECT_EQ(LayDuongDanNgan("/no/such/path"), "/no/such/path");
}

class TemplateResource : public ::testing::Test {
protected:
    // The template folder must be set before a resource is written out; TearDown leaves it set and
    // removes only the temporary folder.
    void SetUp() override {
        setThuMucTaiNguyen((fs::path(KP_BINARY_DIR) / "Templates").string());
        m_dir = test::makeTempDir();
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_F(TemplateResource, ReplacesAReadOnlyFileWithAWritableCopy) {
    const fs::path target = m_dir / "work.mdb";
    // The temporary stream closes at the end of this statement, so the old content is on file
    // before write permission is taken away.
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    LuuTaiNguyenRaTep("TempZRM", "DTA", target.string());
    const auto size = fs::file_size(target);
    EXPECT_EQ(size, fs::file_size(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb"));
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
    std::ifstream in(target, std::ios::binary);
    // The SQLite header string is 16 bytes with its closing NUL; 15 leaves that out of the
    // comparison.
    std::string head(15, '\0');
    in.read(head.data(), 15);
    EXPECT_EQ(head, "SQLite format 3");
}

TEST_F(TemplateResource, AnUnknownResourceRaises) {
    const fs::path target = m_dir / "x.mdb";
    EXPECT_THROW(LuuTaiNguyenRaTep("Khac", "DTA", target.string()), std::runtime_error);
    // A known name is not enough: the type must match too.
    EXPECT_THROW(LuuTaiNguyenRaTep("TempZRM", "BIN", target.string()), std::runtime_error);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(TemplateResource, AnUnwritableTargetRaisesAndLeavesNothing) {
    // The parent is a regular file, so opening the target fails whatever the user's permissions,
    // even for root.
    const fs::path target = m_dir / "not-a-folder" / "x.mdb";
    std::ofstream(m_dir / "not-a-folder") << "file";
    EXPECT_THROW(LuuTaiNguyenRaTep("TempZRM", "DTA", target.string()), std::runtime_error);
}

} // namespace
} // namespace kp
