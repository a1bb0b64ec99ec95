// The plan model from a sibling result database assembled from the sample building's real design run: the
// level lines and the four steel result tables as the run wrote them into the working database, the member
// tables written here from the model's members and nodes.

#include "KpBuildPaths.h"
#include "drawing/Norvikcad.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "tests/drawing/DesignedSample.h"
#include "tests/drawing/SampleBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// Builds a result database, has the library read it into plans, then queries the same file again
// to get the expected values. The steel tables are copied from the design run, while the member
// tables are filled by hand, so their section sizes are known constants. Spans are matched to rows
// by position and columns by member ID. The database must be complete before the library opens it.
TEST(SampleFileVesk, PlansFromTheRunsResultTables) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& m = d.tables.model;
    const std::string path = (d.dir / "sibling.db").string();
    // A file left by an earlier run would already hold these tables, and CREATE TABLE fails on a
    // name that exists.
    std::filesystem::remove(path);
    {
        auto c = db::Connection::open(path, db::OpenMode::Create);
        c->execute("ATTACH DATABASE ? AS run", {d.db});
        for (const char* t : {"GridLines", "Bangkqthepdam", "Bangkqthepcottron", "Bangkqthepcotlechtamxien",
                              "Bangkqthepcottonghop"})
            c->execute(std::string("CREATE TABLE ") + t + " AS SELECT * FROM run." + t);
        // The copies now stand in the new file itself, so the later reads don't need the run's
        // database.
        c->execute("DETACH DATABASE run");
        // ShellPro gets no rows: the library finds the table but no slab in it.
        c->execute("CREATE TABLE Bangslv (ID INTEGER, Xd REAL, Yd REAL, zd REAL, Xc REAL, Yc REAL, Zc REAL, "
                   "t2 REAL, t3 REAL, kieutk TEXT);"
                   "CREATE TABLE bangslvcot (xd REAL, yd REAL);"
                   "CREATE TABLE ShellPro (Xc REAL, Yc REAL, zc REAL, DaySan REAL)");
        std::map<int, const T3DPoint*> nodes;
        for (const T3DPoint& n : m.MangNut) nodes[n.Ten] = &n;
        for (const TGraphLine& g : m.MangThanh) {
            const T3DPoint* a = nodes.at(g.StartPoint);
            const T3DPoint* b = nodes.at(g.StopPoint);
            // Parallel 3 marks a column; members of any other direction are written as beams, 0.5
            // deep instead of 0.3.
            const bool cot = g.Parallel == 3;
            c->execute("INSERT INTO Bangslv VALUES (?, ?, ?, ?, ?, ?, ?, 0.3, ?, ?)",
                       {g.Ten, a->x, a->y, a->z, b->x, b->y, b->z, cot ? 0.3 : 0.5, cot ? "COT" : "DAM"});
            // One row per column member, so a column line rising through three storeys puts the
            // same point in three times.
            if (cot) c->execute("INSERT INTO bangslvcot VALUES (?, ?)", {a->x, a->y});
        }
    }
    ui::RecordingNotifier notes;
    ui::ScopedNotifier guard(notes);
    LibraryState s;
    ASSERT_TRUE(norvikcad::DocDuLieuFileVesk(s, path, 1000)) << (notes.messages().empty() ? "" : notes.messages()[0].text);
    EXPECT_TRUE(notes.messages().empty());

    auto c = db::Connection::open(path, db::OpenMode::ReadOnly);
    db::DataSet levels;
    levels.open(*c, "SELECT GridCoord FROM GridLines WHERE GridDir = 'Z' ORDER BY GridCoord");
    const auto& plans = s.CacMatBangKetCau.MBKC;
    ASSERT_EQ(plans.size(), static_cast<std::size_t>(levels.recordCount()));
    const KMatBangKetCau* at39 = nullptr;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        // Walks from the first row to row i again for each plan, pairing plan i with the i-th
        // level in ascending order.
        levels.first();
        for (std::size_t k = 0; k < i; ++k) levels.next();
        EXPECT_DOUBLE_EQ(plans[i].CaoDoMBKC, levels.number("GridCoord"));
        if (i > 0) {
            EXPECT_LT(plans[i - 1].CaoDoMBKC, plans[i].CaoDoMBKC);
        }
        // Levels stay in model units here, 3.9 and not 3900, although the section widths below
        // come out in millimetres.
        if (std::fabs(plans[i].CaoDoMBKC - 3.9) < 1e-9) at39 = &plans[i];
    }
    ASSERT_NE(at39, nullptr);
    const auto& spans = at39->CacNhipDam.CacNhipDamSan;
    EXPECT_EQ(spans.size(), 17u);
    int withAreas = 0;
    db::DataSet rows;
    db::DataSet members;
    // Both ends must lie at 3.9, which leaves out beams of other storeys. Rowid order is the order
    // of insertion above, and the spans are expected in that same order.
    members.open(*c, "SELECT ID FROM Bangslv WHERE kieutk = 'DAM' AND abs(zd - 3.9) <= 0.001 AND abs(Zc - 3.9) <= 0.001 "
                     "ORDER BY rowid");
    ASSERT_EQ(members.recordCount(), static_cast<int>(spans.size()));
    for (std::size_t j = 0; j < spans.size(); ++j, members.next()) {
        rows.open(*c, "SELECT Fat, Fad FROM Bangkqthepdam WHERE ID = ? ORDER BY Station", {members.integer("ID")});
        std::vector<double> top, bottom;
        for (rows.first(); !rows.eof(); rows.next()) {
            // The vectors are compared exactly, without tolerance, so the factor of 100 has to be
            // applied in the same way as in the library.
            top.push_back(rows.number("Fat") * 100);
            bottom.push_back(rows.number("Fad") * 100);
        }
        EXPECT_EQ(spans[j].DTThepMCTren, top) << j;
        EXPECT_EQ(spans[j].DTThepMCDuoi, bottom) << j;
        // Two empty lists would also compare equal; this count proves that each of the 17 spans
        // really has steel areas.
        withAreas += !top.empty();
        // 300 is the 0.3 written to t2 above times 1000, not the 220 of the model's own beam
        // section.
        EXPECT_DOUBLE_EQ(spans[j].TietDien.Rong, 300);
    }
    EXPECT_EQ(withAreas, 17);
    // Columns from the two-direction table (the run designed no column for biaxial bending).
    const auto& nodes = at39->CacNutGiaoTruc.CacNutGiaoTruc;
    ASSERT_FALSE(nodes.empty());
    for (const KNutGiaoTruc& n : nodes) {
        EXPECT_EQ(n.KieuBoTri, 1);
        rows.open(*c, "SELECT Fa3, Fa2 FROM Bangkqthepcottonghop WHERE ID = ? ORDER BY Station", {n.STTGoc});
        ASSERT_GT(rows.recordCount(), 0) << n.STTGoc;
        // The lower section takes the first station and half of each area: Fa3 = 8 would give 8 x
        // 100 / 2 = 400. Fa3 goes to index 0 and Fa2 to index 2.
        EXPECT_DOUBLE_EQ(n.DTThepMCDuoi[0], rows.number("Fa3") * 100 / 2);
        EXPECT_DOUBLE_EQ(n.DTThepMCDuoi[2], rows.number("Fa2") * 100 / 2);
        // The upper section comes from the last station, at indexes 1 and 3; with a single station
        // there is no separate upper row to compare.
        if (rows.recordCount() > 1) {
            rows.last();
            EXPECT_DOUBLE_EQ(n.DTThepMCTren[1], rows.number("Fa3") * 100 / 2);
            EXPECT_DOUBLE_EQ(n.DTThepMCTren[3], rows.number("Fa2") * 100 / 2);
        }
    }
}

} // namespace
} // namespace kp::drawing
