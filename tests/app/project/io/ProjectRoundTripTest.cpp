#include "app/project/DesignFingerprint.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "shared/Version.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

class ProjectRoundTrip : public test::DbTest {
protected:
    std::string freshWorkDb(const std::string& name = "work_cache_mem") {
        const std::string p = path(name);
        std::filesystem::copy_file(test::templateFile(), p);
        return p;
    }
    ReaderSettings readerSettings() const { return ReaderSettings{test::heThongFile(), test::TextHeight}; }
};

TEST_F(ProjectRoundTrip, EveryKindOfRecordComesBackAsWritten) {
    const std::string db = freshWorkDb();
    ProjectTables written = test::mauCongTrinh();
    written.CongTrinhThayDoi = true;
    ASSERT_TRUE(GhiCongTrinh(written, db, WriterSettings{}));
    EXPECT_FALSE(written.CongTrinhThayDoi);
    EXPECT_EQ(written.CongTrinh.PhienBan, PhienBan);

    ProjectTables read;
    ASSERT_TRUE(DocCongTrinh(read, db, false, readerSettings()));
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
    EXPECT_FALSE(read.CongTrinhThayDoi);
    test::expectSameProject(written, read);
    // The sample was already in the writer's form: the save changed nothing in memory.
    test::expectSameProject(test::mauCongTrinh(), read);
}

TEST_F(ProjectRoundTrip, SavingTwiceGivesTheSameProject) {
    const std::string db = freshWorkDb();
    ProjectTables p = test::mauCongTrinh();
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    ProjectTables read;
    ASSERT_TRUE(DocCongTrinh(read, db, false, readerSettings()));
    test::expectSameProject(p, read);
}

// The fingerprint a design run keeps with its results, taken after the save that precedes the run, is saved
// with the project and read back; the project read back gives the same fingerprint, though the file
// renumbers panels by position.
TEST_F(ProjectRoundTrip, TheRunsFingerprintComesBackAndMatchesTheProjectReadBack) {
    const std::string db = freshWorkDb();
    ProjectTables p = test::mauCongTrinh();
    ASSERT_FALSE(p.model.MangNut.empty());
    p.model.MangNut.front().x += 0.1 / 3;
    for (TShell& s : p.model.MangTam) s.Ten += 10;
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    p.designFingerprint = takeDesignFingerprint(p);
    ASSERT_FALSE(p.designFingerprint.empty());
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    ProjectTables read;
    ASSERT_TRUE(DocCongTrinh(read, db, false, readerSettings()));
    EXPECT_EQ(read.designFingerprint, p.designFingerprint);
    EXPECT_EQ(designFingerprintChanges(read.designFingerprint, read), std::vector<std::string>{});
}

} // namespace
} // namespace kp
