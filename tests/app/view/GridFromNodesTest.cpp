/*
 * Checks how the lists of axes and storeys grow from node coordinates and how their entries are
 * then flagged and named. The tests fill MangNut, MangTrucX, MangTrucY and MangTang by hand, run a
 * doHoa command and read the same lists back. TinhLaiHeLuoi adds plain entries, TuSinhHeLuoiQZD
 * adds main ones and names the storeys, and NapToaDoluoi sets main flags and names according to a
 * mode number. HSmm has to be right before a call, since the matching distance is one millimetre
 * expressed in model units.
 */
#include "ViewFixture.h"

#include "platform/ui/RecordingNotifier.h"

namespace kp::test {
namespace {

class GridFromNodes : public ViewFixture {
protected:
    // HSmm is the number of millimetres in a model unit; tests whose coordinates are in metres
    // replace it with 1000 before the first command.
    GridFromNodes() { project.HS.HSmm = 1; } // "MM"
    // Keeps the order of the list, so one comparison checks both the coordinates and the sorting.
    std::vector<double> toaDo(const std::vector<KTrucKT>& a) {
        std::vector<double> v;
        for (const KTrucKT& t : a) v.push_back(t.ToaDo);
        return v;
    }
    std::vector<std::string> ten(const std::vector<KTrucKT>& a) {
        std::vector<std::string> v;
        for (const KTrucKT& t : a) v.push_back(t.TenKT);
        return v;
    }
};

// A node within a millimetre of an axis adds nothing; one exactly a millimetre away adds an axis.
TEST_F(GridFromNodes, CoverageIsStrictlyWithinOneMillimetre) {
    struct Case {
        double x;
        size_t axes;
    };
    // With the axis at 3000 the distances are 0.5, exactly 1 and 0.8, so only 3001 gets an axis of
    // its own.
    for (const Case c : {Case{3000.5, 1}, Case{3001, 2}, Case{2999.2, 1}}) {
        model().MangTrucX = {truc(3000)};
        // An ID of 4 on the only axis shows that the new one takes the highest ID plus one, 5, and
        // not the number of axes.
        model().MangTrucX[0].ID = 4;
        model().MangTrucY = {truc(0)};
        model().MangTang = {tang(0)};
        model().MangNut = {nut(1, c.x, 0, 0)};
        doHoa->TinhLaiHeLuoi(-1);
        ASSERT_EQ(model().MangTrucX.size(), c.axes) << c.x;
        if (c.axes == 2) {
            const KTrucKT& t = model().MangTrucX[1];
            EXPECT_EQ(t.ID, 5);
            EXPECT_EQ(t.ToaDo, 3001);
            EXPECT_TRUE(t.HienThi);
            EXPECT_FALSE(t.TrucChinh);
            EXPECT_TRUE(t.TraiDuoi);
            EXPECT_EQ(t.Mau, 8);
            EXPECT_EQ(t.TenKT, "");
        }
    }
}

// IDs follow the order of the nodes and positions follow the coordinate: x 0, 6, 3 receive IDs 1,
// 2, 3, and sorting then leaves 1, 3, 2. All three nodes share y 0 and z 0, which give one entry
// each.
TEST_F(GridFromNodes, NewEntriesTakeTheNextIdAndAreSortedByCoordinate) {
    model().MangNut = {nut(1, 0, 0, 0), nut(2, 6, 0, 0), nut(3, 3, 0, 0)};
    project.HS.HSmm = 1000;
    doHoa->TinhLaiHeLuoi(-1);
    ASSERT_EQ(model().MangTrucX.size(), 3u);
    EXPECT_EQ(toaDo(model().MangTrucX), (std::vector<double>{0, 3, 6}));
    EXPECT_EQ(model().MangTrucX[0].ID, 1);
    EXPECT_EQ(model().MangTrucX[1].ID, 3);
    EXPECT_EQ(model().MangTrucX[2].ID, 2);
    ASSERT_EQ(model().MangTrucY.size(), 1u);
    ASSERT_EQ(model().MangTang.size(), 1u);
    EXPECT_TRUE(model().MangTang[0].HienThi);
    EXPECT_FALSE(model().MangTang[0].TrucChinh);
}

// One new node left of every axis: the view keeps showing the same axis.
TEST_F(GridFromNodes, OneNodeFormKeepsThePlaneOnItsAxes) {
    project.HS.HSmm = 1000;
    model().MangTrucX = {truc(0), truc(6)};
    model().MangTrucX[0].ID = 1;
    model().MangTrucX[1].ID = 2;
    model().MangTrucY = {truc(0)};
    model().MangTang = {tang(0), tang(3)};
    model().MangTang[0].ID = 1;
    model().MangTang[1].ID = 2;
    model().MangNut = {nut(1, 0, 0, 0), nut(2, -2, 0, 3)};
    // The view stands on the X axis at index 0 (x 0) and on the storey at index 1 (z 3).
    doHoa->Cp = {"YZ", 0, 0, 1};
    // The argument is an index into MangNut, so 1 means the node at x -2. Its axis is sorted in at
    // index 0 and pushes x 0 to index 1, which is why CposX must move from 0 to 1. Storey 3
    // already exists, so CposZ stays.
    doHoa->TinhLaiHeLuoi(1);
    ASSERT_EQ(model().MangTrucX.size(), 3u);
    EXPECT_EQ(model().MangTrucX[0].ToaDo, -2);
    EXPECT_EQ(doHoa->Cp.CposX, 1);
    EXPECT_EQ(doHoa->Cp.CposZ, 1);
    // the all-nodes form leaves the indices as numbers
    model().MangNut.push_back(nut(3, -4, 0, 0));
    // The axes become -4, -2, 0, 6 while CposX stays 1, so the same index now means the axis at -2
    // instead of 0.
    doHoa->TinhLaiHeLuoi(-1);
    EXPECT_EQ(model().MangTrucX[0].ToaDo, -4);
    EXPECT_EQ(doHoa->Cp.CposX, 1);
}

// Storey names follow the sorted level and not the node order: the nodes come as 3.5, 0, 7, yet 0
// becomes "Base" and 3.5 the first numbered storey.
TEST_F(GridFromNodes, ImportedGridIsMainAndStoreysAreRenamedByLevel) {
    project.HS.HSmm = 1000;
    model().MangNut = {nut(1, 0, 0, 3.5), nut(2, 0, 0, 0), nut(3, 0, 0, 7)};
    doHoa->TuSinhHeLuoiQZD(-1);
    ASSERT_EQ(model().MangTang.size(), 3u);
    EXPECT_EQ(model().MangTang[0].TenTang, "Base");
    EXPECT_EQ(model().MangTang[1].TenTang, "Tầng 1");
    EXPECT_EQ(model().MangTang[1].ToaDo, 3.5);
    EXPECT_EQ(model().MangTang[2].TenTang, "Tầng 2");
    EXPECT_TRUE(model().MangTang[2].TrucChinh);
    EXPECT_TRUE(model().MangTrucX[0].TrucChinh);
}

// Member 1 is the only column and stands at x 3001, exactly one millimetre from the axis at 3000,
// which still counts here although the same distance adds a new axis in TinhLaiHeLuoi. Member 2 is
// a beam, so its ends at 0 and 6000 make no axis main, and the axis at 6000 loses its name.
TEST_F(GridFromNodes, ColumnModeMakesTheAxisUnderAColumnMainInclusively) {
    model().MangTrucX = {truc(0, false, "x"), truc(3000, false, "y", false), truc(6000, true, "z", false)};
    model().MangTrucY = {truc(0, false)};
    model().MangTang = {tang(0), tang(3000)};
    model().MangNut = {nut(1, 3001, 0, 0), nut(2, 3001, 0, 3000), nut(3, 0, 0, 0), nut(4, 6000, 0, 0)};
    model().MangThanh = {thanh(1, 1, 2, 3), thanh(2, 3, 4, 1)};
    EXPECT_EQ(doHoa->NapToaDoluoi(2, true), kViewOk);
    EXPECT_EQ(ten(model().MangTrucX), (std::vector<std::string>{"", "1", ""}));
    EXPECT_FALSE(model().MangTrucX[0].TrucChinh);
    EXPECT_TRUE(model().MangTrucX[1].TrucChinh);
    EXPECT_TRUE(model().MangTrucX[1].HienThi);
    EXPECT_FALSE(model().MangTrucX[2].HienThi); // a secondary axis keeps its visibility
    EXPECT_EQ(model().MangTrucY[0].TenKT, "A");
}

// Names of the main axes by the naming settings: a table of start labels, directions and main flags.
TEST_F(GridFromNodes, NamesFollowTheLabelRule) {
    struct Case {
        std::string batDau;
        bool tangDan;
        std::vector<bool> chinh;
        std::vector<std::string> ten;
    };
    // The start label only chooses digits or letters; counting does not begin at it, so "12" gives
    // 1, 2, 3 and "C" or an empty label gives A, B. The direction reverses digits but not letters.
    // Counting down starts from the number of all axes, main or not: with four axes of which the
    // second is secondary the names are 4, none, 3, 2, and 1 is not reached.
    const std::vector<Case> cases = {
        {"1", true, {true, true, true, true}, {"1", "2", "3", "4"}},
        {"12", true, {true, true, true}, {"1", "2", "3"}},
        {"C", true, {true, true, true}, {"A", "B", "C"}},
        {"C", false, {true, true, true}, {"A", "B", "C"}},
        {"", true, {true, true}, {"A", "B"}},
        {"1", false, {true, true, true, true}, {"4", "3", "2", "1"}},
        {"1", false, {true, false, true, true}, {"4", "", "3", "2"}},
    };
    for (const Case& c : cases) {
        model().MangTrucX.clear();
        // Every axis starts as "old", so an axis that should end up unnamed must really have its
        // name cleared.
        for (size_t i = 0; i < c.chinh.size(); ++i) model().MangTrucX.push_back(truc(1000.0 * i, c.chinh[i], "old"));
        model().MangTrucY = {truc(0)};
        model().MangTang = {tang(0), tang(3000)};
        host.tenTruc.TenTrucXBatDau = c.batDau;
        host.tenTruc.TrucXTangDan = c.tangDan;
        EXPECT_EQ(doHoa->NapToaDoluoi(3, true), kViewOk); // a mode that keeps the flags
        EXPECT_EQ(ten(model().MangTrucX), c.ten) << c.batDau << c.tangDan;
    }
}

// A round has 25 letters, A to Y, and the suffix counts completed rounds: index 24 is Y, 25 is A1,
// 49 is Y1 and 50 is A2. The 51 axes are just enough to reach the second wrap.
TEST_F(GridFromNodes, LettersSkipZ) {
    for (int i = 0; i < 51; ++i) model().MangTrucY.push_back(truc(1000.0 * i));
    model().MangTrucX = {truc(0)};
    model().MangTang = {tang(0), tang(3000)};
    doHoa->NapToaDoluoi(1, true);
    EXPECT_EQ(model().MangTrucY[24].TenKT, "Y");
    EXPECT_EQ(model().MangTrucY[25].TenKT, "A1");
    EXPECT_EQ(model().MangTrucY[49].TenKT, "Y1");
    EXPECT_EQ(model().MangTrucY[50].TenKT, "A2");
}

TEST_F(GridFromNodes, ModesWithoutColumnsAndModeZero) {
    model().MangTrucX = {truc(0, true, "1"), truc(6000, true, "2")};
    model().MangTrucY = {truc(0, true, "A"), truc(5000, false, "", false)};
    model().MangTang = {tang(0), tang(3000)};
    // mode 0: neither flags nor names change
    EXPECT_EQ(doHoa->NapToaDoluoi(0, true), kViewOk);
    EXPECT_EQ(ten(model().MangTrucX), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(model().MangTrucY[1].TrucChinh);
    // mode 1: every axis main and shown
    EXPECT_EQ(doHoa->NapToaDoluoi(1, false), kViewOk);
    EXPECT_TRUE(model().MangTrucY[1].TrucChinh);
    EXPECT_TRUE(model().MangTrucY[1].HienThi);
    // The second argument was false, so the axis became main without being given a name.
    EXPECT_EQ(model().MangTrucY[1].TenKT, "");
    // mode 2 without columns: no main axis and no name; no extent in x or y but the storeys give one
    EXPECT_EQ(doHoa->NapToaDoluoi(2, true), kViewOk);
    EXPECT_EQ(ten(model().MangTrucX), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(model().MangTrucX[1].TrucChinh);
}

TEST_F(GridFromNodes, NoExtentWarnsErasesBothDocumentsAndFails) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    // One line in each document beforehand, so that a count of 0 afterwards proves the erasing.
    doc2D().addLine({0, 0, 0}, {1, 0, 0});
    doc3D().addLine({0, 0, 0}, {1, 0, 0});
    // A single entry per direction, all at 0, leaves no extent along x, y or z; two storeys at
    // different levels would already be enough.
    model().MangTrucX = {truc(0, false)};
    model().MangTrucY = {truc(0, false)};
    model().MangTang = {tang(0, false)};
    EXPECT_EQ(doHoa->NapToaDoluoi(0, true), kViewFailed);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Tệp Kelvane không đủ dữ liệu");
    EXPECT_EQ(rec.messages()[0].caption, "Thông báo");
    EXPECT_EQ(doc2D().count(), 0);
    EXPECT_EQ(doc3D().count(), 0);
}

// An unknown length unit (HSmm 0) gives no tolerance: nothing is added, flagged or renamed.
TEST_F(GridFromNodes, UnknownUnitChangesNothing) {
    project.HS.HSmm = 0;
    model().MangTrucX = {truc(0, false, "q")};
    model().MangTrucY = {truc(0)};
    model().MangTang = {tang(0)};
    // The node lies 5 units off the only entry in each direction, so with HSmm at 1 it would add
    // one to all three lists.
    model().MangNut = {nut(1, 5, 5, 5)};
    doHoa->TinhLaiHeLuoi(-1);
    doHoa->TuSinhHeLuoiQZD(-1);
    EXPECT_EQ(model().MangTrucX.size(), 1u);
    EXPECT_EQ(model().MangTang[0].TenTang, "");
    EXPECT_EQ(doHoa->NapToaDoluoi(1, true), kViewFailed);
    EXPECT_FALSE(model().MangTrucX[0].TrucChinh);
    EXPECT_EQ(model().MangTrucX[0].TenKT, "q");
}

} // namespace
} // namespace kp::test
