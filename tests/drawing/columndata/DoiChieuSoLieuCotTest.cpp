// Stored column drawing data against the model's columns: what is named as changed, which columns keep their
// stored bars on a rebuild.

#include "drawing/columndata/DoiChieuSoLieuCot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// Column data of storeys `heights` (mm) with columns `names`, each 220 x 300 in every storey.
KDuLieuCot data(const std::vector<double>& heights, const std::vector<std::string>& names) {
    KDuLieuCot d;
    // Entry 0 of such a list is a filler, so the first push_back lands at index 1.
    d.mttang = oneBasedList<Ktang>();
    for (double h : heights) {
        Ktang t;
        t.htang = h;
        t.sltang = 1;
        d.mttang.push_back(t);
    }
    d.sotang = static_cast<int>(heights.size());
    d.mtcot = oneBasedList<KCOT>();
    for (const std::string& n : names) {
        KCOT c;
        c.tencot = n;
        // One entry per storey plus the unused entry 0, which the loop below leaves at its
        // defaults.
        c.MCthep.resize(heights.size() + 1);
        for (std::size_t s = 1; s < c.MCthep.size(); ++s) {
            c.MCthep[s].bmc = 220;
            c.MCthep[s].hmc = 300;
        }
        d.mtcot.push_back(c);
    }
    // Comes last because the lists must be complete by then; socot, for one, is not set by hand
    // here.
    setColumnCounts(d);
    return d;
}

// Each call returns a new, equal building, so a test can take one as the stored data and one as
// the model, and its own change is the only difference.
KDuLieuCot building() {
    return data({3900, 3600, 3600}, {"C 1A", "C 2A", "C 3A"});
}

// One change to the model with the texts and kept columns it must lead to. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct ChangeCase {
    const char* name;
    std::function<void(KDuLieuCot&)> change; // made to the model's data
    // Compared as a whole list, so wording, number and order of the texts all count.
    std::vector<std::string> expected;
    std::vector<int> kept; // per model column from 1 (entry 0 unused): the stored column kept, 0 rebuilt
};

class StoredColumns : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StoredColumns, NameWhatChangedAndKeepOnlyTheUnchangedColumns) {
    const ChangeCase& c = GetParam();
    const KDuLieuCot luu = building();
    KDuLieuCot moi = building();
    // Only the model changes. The stored data goes first into the comparison, and the texts read
    // in that direction: the stored size, then "nay là" and the model's.
    c.change(moi);
    const DoiChieuCot kq = DoiChieuSoLieuCot(luu, moi);
    EXPECT_EQ(kq.thayDoi, c.expected);
    EXPECT_EQ(kq.giuLai, c.kept);
}

// A change inside one column drops just that column, as in {0, 1, 0, 3} for the second. A changed
// storey height drops them all, since every column runs through the storeys. Renaming gives two
// texts, one for the name that is new and one for the name that is gone, and the renamed column is
// rebuilt.
INSTANTIATE_TEST_SUITE_P(Changes, StoredColumns,
                         ::testing::Values(ChangeCase{"Nothing", [](KDuLieuCot&) {}, {}, {0, 1, 2, 3}},
                                           ChangeCase{"SectionDeeper",
                                                      [](KDuLieuCot& d) { d.mtcot[2].MCthep[2].hmc = 400; },
                                                      {"cột C 2A tầng 2 tiết diện 220x300 nay là 220x400"},
                                                      {0, 1, 0, 3}},
                                           // A round section is named by its diameter, never as "400x0".
                                           ChangeCase{"SectionRound",
                                                      [](KDuLieuCot& d) {
                                                          d.mtcot[1].MCthep[1].bmc = 400;
                                                          // Depth 0 is what makes the section round; bmc is
                                                          // then the diameter.
                                                          d.mtcot[1].MCthep[1].hmc = 0;
                                                      },
                                                      {"cột C 1A tầng 1 tiết diện 220x300 nay là D400"},
                                                      {0, 0, 2, 3}},
                                           ChangeCase{"ColumnNoLongerInTheTopStorey",
                                                      [](KDuLieuCot& d) { d.mtcot[3].MCthep[3] = KmcThepCot{}; },
                                                      {"cột C 3A tầng 3 tiết diện 220x300 nay là không có"},
                                                      {0, 1, 2, 0}},
                                           ChangeCase{"StoreyLower",
                                                      [](KDuLieuCot& d) {
                                                          // Only the middle storey goes from 3600 to 3300. The
                                                          // sections stay 220 x 300, so the heights are the
                                                          // one text expected.
                                                          d = data({3900, 3300, 3600}, {"C 1A", "C 2A", "C 3A"});
                                                      },
                                                      {"chiều cao các tầng 3900/3600/3600 nay là 3900/3300/3600"},
                                                      {0, 0, 0, 0}},
                                           // The columns renamed after a new axis: one name gone, one new.
                                           ChangeCase{
                                               "Renamed",
                                               [](KDuLieuCot& d) { d.mtcot[3].tencot = "C 4A"; },
                                               {"cột C 4A chưa có trong số liệu vẽ", "cột C 3A không còn trong sơ đồ"},
                                               {0, 1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison decides which columns to keep, and GhepSoLieuCot then takes those from the stored
// data and the others from the model.
TEST(StoredColumns, ARebuildKeepsTheBarsOfTheUnchangedColumns) {
    KDuLieuCot luu = building();
    for (std::size_t i = 1; i < luu.mtcot.size(); ++i) {
        // One bar in the first storey of each stored column. The model has none, so a bar in the
        // result shows where the column came from.
        luu.mtcot[i].MCthep[1].Thep = oneBasedList<KThep>();
        KThep t;
        t.dk = 25;
        luu.mtcot[i].MCthep[1].Thep.push_back(t);
    }
    // Counted again, because the bars were added after building() had set the counts.
    setColumnCounts(luu);
    KDuLieuCot moi = building();
    // The change is in storey 2 while the bars are in storey 1: the column is rebuilt as a whole,
    // not storey by storey.
    moi.mtcot[2].MCthep[2].hmc = 400;
    // The comparison refers to columns by index, so it has to be made from the same two data sets
    // that are merged.
    const KDuLieuCot ghep = GhepSoLieuCot(luu, moi, DoiChieuSoLieuCot(luu, moi));
    ASSERT_EQ(ghep.mtcot.size(), 4u);
    EXPECT_EQ(ghep.mtcot[1], luu.mtcot[1]);
    EXPECT_EQ(ghep.mtcot[3], luu.mtcot[3]);
    EXPECT_EQ(ghep.mtcot[2].MCthep[2].hmc, 400);
    EXPECT_EQ(ghep.mtcot[2].MCthep[1].sthep, 0); // the model's column, without the stored bars
    EXPECT_EQ(ghep.socot, 3);
}

} // namespace
} // namespace kp::drawing
