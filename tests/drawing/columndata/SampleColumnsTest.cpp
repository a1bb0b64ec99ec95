// The column data and arrangement of the sample building after a real design run: its columns taken in by
// storey, their required areas read from the design results, and every storey section arranged with bars that
// carry what the design asks for.

#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BarArea.h"
#include "drawing/columndata/ColumnData.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "tests/drawing/DesignedSample.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// A row is matched to a plan node by id and level together. The two texts hold areas joined by
// hyphens, which firstLast takes apart.
struct Row {
    int id;
    double zd;
    std::string fa3, fa2;
};

// The column rows of BangThep in the designed sample's working database, in table order; read once.
const std::vector<Row>& designedRows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        const testing::DesignedSample& d = testing::designedSample();
        // A failed design leaves the list empty for the whole run; SetUp asserts on that before a
        // test body uses the rows.
        if (!d.ok) return out;
        auto c = db::Connection::open(d.db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c->handle(),
                           "SELECT ID, zd, fa3cott, fa2cott FROM BangThep WHERE fa3cott IS NOT NULL ORDER BY rowid", -1,
                           &st, nullptr);
        // A statement that failed to prepare stays null, so the loop is skipped, and finalizing
        // null does nothing.
        while (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
            const auto text = [&](int i) {
                // The query filters nulls from fa3cott only, so fa2cott may still be null here and
                // becomes an empty string.
                const unsigned char* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out.push_back({sqlite3_column_int(st, 0), sqlite3_column_double(st, 1), text(2), text(3)});
        }
        sqlite3_finalize(st);
        return out;
    }();
    return rows;
}

// First and last number of a steel text, cm2, times 100.
std::pair<double, double> firstLast(const std::string& text) {
    // The text must hold at least one number, since front and back need an element, and std::stod
    // throws on a part such as "N/A". "12.5-8-10" gives 1250 and 1000, and a single "6" gives 600
    // for both.
    std::vector<double> v;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '-'))
        if (!part.empty()) v.push_back(std::stod(part) * 100);
    return {v.front(), v.back()};
}

// GoogleTest builds a new fixture for each test, so the arrangement made in one test never reaches
// the other; only the designed sample and its rows are shared.
class SampleColumns : public ::testing::Test {
protected:
    void SetUp() override {
        const testing::DesignedSample& d = testing::designedSample();
        // A fatal failure in SetUp keeps the test body from running on column data that was not
        // filled.
        ASSERT_TRUE(d.ok && !designedRows().empty()) << "the sample building could not be designed";
        const Model& m = d.tables.model;
        norvikcad::StartDtDrawDll(state);
        ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, m.MangThanh, m.MangNut, m.MangTrucX, m.MangTrucY, m.MangTang,
                                             m.DsTietDien, d.tables.HS.HSmm, 250, d.tables.groups.DsNhomDam));
        std::string message;
        ASSERT_TRUE(XuLySoLieuVeCot(state, true, d.db, message)) << message;
    }

    LibraryState state;
    ui::RecordingNotifier messages;
    // Declared after messages because it binds to it; members are destroyed in reverse, so the
    // guard goes while the notifier still exists.
    ui::ScopedNotifier guard{messages};
};

TEST_F(SampleColumns, StoreysColumnsAndTheDesignedAreas) {
    const KDuLieuCot& dl = state.DuLieuCotVe;
    ASSERT_EQ(dl.sotang, 3);
    const std::vector<std::string> names = {"Tầng 1", "Tầng 2", "Mái"};
    const std::vector<double> heights = {3900, 3600, 3600};
    // Storeys are numbered from 1 in mttang, while the expected lists start at 0.
    for (std::size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(dl.mttang[k].tentang, names[k - 1]);
        EXPECT_NEAR(dl.mttang[k].htang, heights[k - 1], 1e-6);
    }
    EXPECT_EQ(dl.socot, 12);
    // Every node of a designed column carries its member's texts times 100 (a quarter for a round column).
    int matched = 0;
    for (const auto& plan : state.CacMatBangKetCau.MBKC)
        for (const KNutGiaoTruc& n : plan.CacNutGiaoTruc.CacNutGiaoTruc) {
            const auto& rows = designedRows();
            // The level has to agree within 1 as well as the id, so that one id found at several
            // levels picks the row of this plan.
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                return r.id == n.STTGoc && std::abs(r.zd - plan.CaoDoMBKC) < 1;
            });
            // Nodes without a designed row are passed over; the count after the loops keeps the
            // test from succeeding with hardly any compared.
            if (row == rows.end()) continue;
            ++matched;
            // For a round column a text starting with "10" is expected as 1000 * 0.25 = 250; other
            // sections keep 1000.
            const double q = n.TietDienCot.KieuTietDien == 1 ? 0.25 : 1;
            const auto [b3, t3] = firstLast(row->fa3);
            EXPECT_NEAR(n.DTThepMCDuoi[0], b3 * q, 1e-9);
            EXPECT_NEAR(n.DTThepMCTren[0], t3 * q, 1e-9);
            EXPECT_EQ(n.DTThepMCDuoi[0], n.DTThepMCDuoi[1]);
            // This marker has no number to parse, so it must be handled before firstLast, and the
            // area is expected to be zero.
            if (row->fa2 == "N/A") {
                EXPECT_EQ(n.DTThepMCDuoi[2], 0);
            } else {
                const auto [b2, t2] = firstLast(row->fa2);
                EXPECT_NEAR(n.DTThepMCDuoi[2], b2 * q, 1e-9);
                EXPECT_NEAR(n.DTThepMCTren[2], t2 * q, 1e-9);
            }
        }
    EXPECT_GT(matched, 12);
    // The design run gave the columns real steel, and the sections carry it.
    double largest = 0;
    for (std::size_t c = 1; c < dl.mtcot.size(); ++c)
        for (const KmcThepCot& mc : dl.mtcot[c].MCthep) largest = std::max(largest, mc.DTThepMax[0]);
    EXPECT_GT(largest, 100);
}

TEST_F(SampleColumns, ArrangedBarsCarryWhatTheDesignAsks) {
    KDuLieuCot& dl = state.DuLieuCotVe;
    // The arrangement works on the same object that dl refers to, so the checks below read its
    // result directly.
    norvikcad::TuDongBoTriThepCot(state, dl, "ALL");
    EXPECT_FALSE(state.LoiBoTriThep);
    // The streamed text is evaluated only when the expectation fails, which is when front() has a
    // message to return.
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
    int arranged = 0;
    for (std::size_t c = 1; c < dl.mtcot.size(); ++c) {
        const KCOT& col = dl.mtcot[c];
        const KThongSoTKCot& p = col.ThongSoThietKe;
        for (std::size_t k = 1; k < col.MCthep.size(); ++k) {
            const KmcThepCot& mc = col.MCthep[k];
            SCOPED_TRACE(col.tencot + " " + dl.mttang[k].tentang);
            if (mc.bmc <= 1) continue;
            ++arranged;
            ASSERT_GT(mc.sthep, 0);
            // Entry 0 of both lists is a blank placeholder, so the counts are one less than the
            // sizes and the loops below start at 1.
            EXPECT_EQ(mc.sthep, static_cast<int>(mc.Thep.size()) - 1);
            EXPECT_EQ(mc.sltd, static_cast<int>(mc.Thepdai.size()) - 1);
            EXPECT_EQ(mc.Thep[0], KThep{});
            EXPECT_EQ(mc.Thepdai[0], KThepDai{});
            const auto v = mc.DTThepMax;
            // A height under 1 marks a round section with bmc as its diameter. The factor 4 undoes
            // the quarter taken per node. The minimum is a percentage of the circle's area:
            // diameter 400 at 1 percent needs 3.14159 * 160000 / 400, about 1257.
            if (mc.hmc < 1) {
                double total = 0;
                for (std::size_t i = 1; i < mc.Thep.size(); ++i) total += barArea(mc.Thep[i].dk);
                EXPECT_GE(total, 4 * v[0] * p.HeSoTangThep);
                EXPECT_GE(total, 3.14159 * p.HamLuongThep * mc.bmc * mc.bmc / 400);
            } else if (mc.kbt == 2) {
                // Each face, its corner bars counted half.
                const auto face = [&](auto onFace) {
                    double a = 0;
                    for (std::size_t i = 1; i < mc.Thep.size(); ++i) {
                        const KThep& b = mc.Thep[i];
                        if (!onFace(b)) continue;
                        // A corner bar lies on two faces, so half of its area goes to each and the
                        // four faces together count it once.
                        const bool corner = (b.idh == 1 || b.idh == mc.slth) && (b.idc == 1 || b.idc == mc.sltb);
                        a += barArea(b.dk) * (corner ? 0.5 : 1);
                    }
                    return a;
                };
                // The minimum is a quarter of the section's percentage, one share per face: 400 by
                // 600 at 1 percent gives 2400 in all and 600 here.
                const double need = std::max(std::max(v[0], v[2]) * p.HeSoTangThep,
                                             p.HamLuongThep * mc.bmc * mc.hmc / 400);
                // TiLeThepP2 splits the steel between the two pairs of faces. At 0.5 each face
                // needs exactly `need`; at 0.6 this face needs 1.2 times it and the idh face 0.8,
                // which still adds up to four shares.
                EXPECT_GE(face([](const KThep& b) { return b.idc == 1; }) + 1e-9, need * 2 * p.TiLeThepP2);
                EXPECT_GE(face([](const KThep& b) { return b.idh == 1; }) + 1e-9, need * 2 * (1 - p.TiLeThepP2));
            } else {
                // Only rows before the middle count, as the steel of one side. With slth 5, rows 1
                // and 2 pass and row 3 does not, because 6 < 6 is false. The minimum is therefore
                // half the percentage, hence the division by 200.
                double a = 0;
                for (std::size_t i = 1; i < mc.Thep.size(); ++i)
                    if (2 * mc.Thep[i].idh < mc.slth + 1) a += barArea(mc.Thep[i].dk);
                EXPECT_GE(a, std::max(v[0], v[1]) * p.HeSoTangThep);
                EXPECT_GE(a, p.HamLuongThep * mc.bmc * mc.hmc / 200);
            }
        }
    }
    // Sections with bmc of 1 or less are skipped above, so this makes sure enough real ones were
    // checked.
    EXPECT_GT(arranged, 12);
}

} // namespace
} // namespace kp::drawing
