// A save or an open asked to stop while it is inside one big table (the members of a big building) stops
// there, not at the table's end: the save leaves the working database as it was and the project unchanged, the
// open leaves the previous project; nothing is said. The stop is a progress that says "stop" at a given
// question of a given stage (no timing).

#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include "bench/GridBuilding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace kp {
namespace {

// Counts the questions "stop?" asked while each stage's text is shown, and says stop at question `at` of the
// stage `stage` (0: never).
class StopInStage final : public ui::Progress {
public:
    StopInStage(std::string stage, int at) : m_stage(std::move(stage)), m_at(at) {}
    void begin(const std::string&, long long) override {}
    void step(long long) override {}
    void text(const std::string& t) override { m_shown = t; }
    void end() override {}
    bool cancelled() const override {
        const int n = ++m_asked[m_shown];
        return m_at > 0 && m_shown == m_stage && n >= m_at;
    }
    int asked(const std::string& stage) const {
        const auto it = m_asked.find(stage);
        return it == m_asked.end() ? 0 : it->second;
    }
    int askedAfter(const std::string& stage, const std::vector<std::string>& order) const {
        int n = 0;
        bool past = false;
        for (const std::string& s : order) {
            if (past) n += asked(s);
            past = past || s == stage;
        }
        return n;
    }

private:
    std::string m_stage;
    int m_at;
    std::string m_shown;
    mutable std::map<std::string, int> m_asked;
};

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The sample project with a generated building of 16 x 16 columns and 10 storeys in place of its model
// (7,360 members, 2,816 nodes), keeping the sample's materials and design kinds.
ProjectTables bigProject() {
    ProjectTables p = test::mauCongTrinh();
    const std::vector<TVatLieu> vatLieu = p.model.DsVatLieu;
    const std::vector<TKieuThietKe> kieu = p.model.DsKieuThietKe;
    p.model = Model{};
    constexpr bench::LuoiNha nha{16, 10, 6.0, 3.5};
    bench::themTangVaNut(p.model, nha);
    bench::themCotVaDam(p.model, nha, [](TGraphLine& t, int, int, int) { t.SoMC = 3; });
    bench::datVatLieuVaTietDien(p.model);
    p.model.DsVatLieu = vatLieu;
    p.model.DsKieuThietKe = kieu;
    for (TTietDien& td : p.model.DsTietDien) td.LoaiVatLieu = vatLieu.front().TenVatLieu;
    p.DuLieuDamLT.clear();
    p.CongTrinhThayDoi = true;
    return p;
}

class StopWithinTable : public test::SampleDbTest {};

TEST_F(StopWithinTable, ASaveStopsInsideTheMembersTableAndLeavesTheDatabaseAsItWas) {
    const std::string members = "Ghi số liệu phần tử thanh...";
    const std::vector<std::string> later{members, "Ghi số liệu tải trọng thanh...", "Ghi số liệu phần tử tấm...",
                                         "Ghi số liệu vẽ cột..."};
    // Without a stop the members' table alone asks many times: the question is asked within it.
    {
        const std::string db = path("full");
        std::filesystem::copy_file(test::templateFile(), db);
        ProjectTables p = bigProject();
        StopInStage never("", 0);
        ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{&never, {}}));
        EXPECT_GT(never.asked(members), 100);
    }
    // Stopped at the third question inside it: nothing of the save is kept, the later tables are not reached.
    const std::string db = savedSample();
    const std::string before = bytesOf(db);
    ProjectTables p = bigProject();
    const ProjectTables original = p;
    StopInStage stop(members, 3);
    EXPECT_FALSE(GhiCongTrinh(p, db, WriterSettings{&stop, {}}));
    EXPECT_EQ(stop.asked(members), 3);
    EXPECT_EQ(stop.askedAfter(members, later), 0);
    EXPECT_EQ(bytesOf(db), before);
    test::expectSameProject(original, p);
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
}

TEST_F(StopWithinTable, AnOpenStopsInsideTheMembersTableAndKeepsThePreviousProject) {
    const std::string db = path("big");
    std::filesystem::copy_file(test::templateFile(), db);
    {
        ProjectTables p = bigProject();
        ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    }
    const std::string members = "Đọc số liệu thanh...";
    const ReaderSettings base{test::heThongFile(), test::TextHeight};
    {
        ProjectTables read;
        StopInStage never("", 0);
        ReaderSettings s = base;
        s.progress = &never;
        ASSERT_TRUE(DocCongTrinh(read, db, false, s));
        ASSERT_EQ(read.model.MangThanh.size(), 7360u);
        EXPECT_GT(never.asked(members), 100);
    }
    ProjectTables previous = test::mauCongTrinh();
    const ProjectTables original = previous;
    StopInStage stop(members, 3);
    ReaderSettings s = base;
    s.progress = &stop;
    EXPECT_FALSE(DocCongTrinh(previous, db, false, s));
    EXPECT_EQ(stop.asked(members), 3);
    EXPECT_EQ(stop.askedAfter(members, {members, "Đọc số liệu tải trọng thanh...", "Đọc số liệu nút..."}), 0);
    test::expectSameProject(original, previous);
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
}

} // namespace
} // namespace kp
