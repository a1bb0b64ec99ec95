#include "DisplayFixture.h"

#include "app/input/display/DisplayRegion.h"
#include "app/input/display/TFormVungChon.h"
#include "app/view/ViewControl.h"

#include <functional>

namespace kp::input::test {
namespace {

// The sample frame with an extra X axis at 3 m and nodes on it (members 19 and 20 from the top corners to
// them), and two slab panels: the top storey's (nodes 9 to 12) and one at the first storey whose first
// corner is at z = 3.5 m.
class Region : public DisplayFixture {
protected:
    Region() {
        Model& m = model();
        m.MangTrucX.insert(m.MangTrucX.begin() + 1, kp::test::truc(3, false, "1a"));
        m.MangNut.push_back(nut(13, 3, 0, 7));
        m.MangNut.push_back(nut(14, 3, 5, 7));
        m.MangThanh.push_back(thanh(19, 9, 13, 1));
        m.MangThanh.push_back(thanh(20, 13, 10, 1));
        TShell s1, s2;
        s1.Ten = 1;
        s1.DinhSan = {9, 10, 12, 11};
        s2.Ten = 2;
        s2.DinhSan = {5, 6, 8, 7};
        m.MangTam = {s1, s2};
    }
    std::string marks() const {
        std::string s;
        for (const TGraphLine& t : project.model.MangThanh) s += t.Show;
        s += '|';
        for (const TShell& t : project.model.MangTam) s += t.Show;
        return s;
    }
    std::string nodeMarks() const {
        std::string s;
        for (const T3DPoint& p : project.model.MangNut) s += p.show;
        return s;
    }
    std::string apply(const VungChonNhap& n, bool nodes = true) {
        VungChon v;
        EXPECT_EQ(TinhVungChon(model(), 1000, n, v), LoiVungChon::KhongLoi);
        DanhDauVungChon(model(), v.Limit, 1000, nodes);
        return marks();
    }
};

TEST_F(Region, SwappedBoundsAndStoreysGiveTheSameRegion) {
    const std::string a = apply({"0", "3", "0", "5", 2, 1, false});
    VungChon v;
    ASSERT_EQ(TinhVungChon(model(), 1000, {"3", "0", "5", "0", 1, 2, false}, v), LoiVungChon::KhongLoi);
    EXPECT_EQ(v.Limit.Xmin, 0);
    EXPECT_EQ(v.Limit.Xmax, 3000);
    EXPECT_EQ(v.Limit.Zmin, 3500);
    EXPECT_EQ(v.Limit.Zmax, 7000);
    EXPECT_EQ(v.LowX, 0);
    EXPECT_EQ(v.HiX, 1);
    EXPECT_EQ(v.LowZ, 1);
    EXPECT_EQ(v.HiZ, 2);
    EXPECT_EQ(apply({"3", "0", "5", "0", 1, 2, false}), a);
    // X from 0 to 3 m, storeys 3.5 to 7 m: the upper columns on axis 1 (members 5, 7), the beams along Y on
    // it (11, 15) and member 19, which ends at X = 3; member 20 has one end at X = 6 and is hidden, the
    // braces one end at z = 0; no slab lies within.
    EXPECT_EQ(a, "KKKKCKCKKKCKKKCKKKCK|KK");
}

TEST_F(Region, SlabsAreJudgedByTheLevelOfTheirFirstCorner) {
    EXPECT_EQ(apply({"0", "6", "0", "5", 2, 2, false}).substr(21), "CK");
    EXPECT_EQ(apply({"0", "6", "0", "5", 1, 1, false}).substr(21), "KC");
    EXPECT_EQ(nodeMarks(), "KKKKCCCCKKKKKK");
}

TEST_F(Region, TheWholeGridStillLimitsTheStoreys) {
    VungChon v;
    ASSERT_EQ(TinhVungChon(model(), 1000, {"0", "3", "0", "5", 0, 0, true}, v), LoiVungChon::KhongLoi);
    EXPECT_EQ(v.Limit.Xmax, 6000); // main axes only
    EXPECT_EQ(v.Limit.Zmax, 0);
    DanhDauVungChon(model(), v.Limit, 1000, true);
    EXPECT_EQ(nodeMarks(), "CCCCKKKKKKKKKK");
    EXPECT_EQ(marks(), "KKKKKKKKKKKKKKKKKKKK|KK");
}

TEST_F(Region, ATextThatIsNoNumberIsRefusedAndNothingIsComputed) {
    VungChon v;
    v.Limit.Xmax = 123;
    EXPECT_EQ(TinhVungChon(model(), 1000, {"0", "abc", "0", "5", 0, 2, false}, v), LoiVungChon::MaxX);
    EXPECT_EQ(TinhVungChon(model(), 1000, {"", "3", "0", "5", 0, 2, false}, v), LoiVungChon::MinX);
    EXPECT_EQ(TinhVungChon(model(), 1000, {"0", "3", "0", "5.5.", 0, 2, false}, v), LoiVungChon::MaxY);
    EXPECT_EQ(TinhVungChon(model(), 1000, {"0", "3", "0", "5", 0, 7, false}, v), LoiVungChon::Tang);
    EXPECT_EQ(v.Limit.Xmax, 123);
}

// The texts are read as every number box reads them: "1,5" is 1.5; NaN, inf, "1.5.5" and a distance beyond
// 1,000 m either side of zero (in the unit shown) are none, and the preview waits for a number.
TEST_F(Region, TheBoundsAreReadAsTheNumberBoxesReadThem) {
    VungChon v;
    ASSERT_EQ(TinhVungChon(model(), 1000, {"0", "1,5", "0", "5", 0, 2, false}, v), LoiVungChon::KhongLoi);
    EXPECT_EQ(v.Limit.Xmax, 1500);
    ASSERT_EQ(TinhVungChon(model(), 1, {"-1000000", "1000000", "0", "5000", 0, 2, false}, v), LoiVungChon::KhongLoi);
    EXPECT_EQ(v.Limit.Xmin, -1000000);
    for (const char* x : {"NaN", "nan", "inf", "-inf", "1.5.5", "1e300", "1000.001", "1e309", "abc", " "}) {
        SCOPED_TRACE(x);
        v.Limit.Xmax = 123;
        EXPECT_EQ(TinhVungChon(model(), 1000, {"0", x, "0", "5", 0, 2, false}, v), LoiVungChon::MaxX);
        EXPECT_EQ(v.Limit.Xmax, 123);
    }
    EXPECT_EQ(TinhVungChon(model(), 1, {"0", "3000", "-1000001", "5", 0, 2, false}, v), LoiVungChon::MinY);
}

TEST_F(Region, ATypedValueBetweenAxesTakesTheAxesWithinIt) {
    VungChon v;
    ASSERT_EQ(TinhVungChon(model(), 1000, {"1", "4", "-1", "5", 0, 2, false}, v), LoiVungChon::KhongLoi);
    EXPECT_EQ(v.LowX, 1); // the axis at 3 m: the first not below 1 m
    EXPECT_EQ(v.HiX, 1);
    EXPECT_EQ(v.LowY, 0);
    EXPECT_EQ(v.HiY, 1);
}


// The region dialog on the same model, drawn in both views.
class RegionDialog : public Region {
protected:
    RegionDialog() {
        doHoa->LimitKhongGian();
        doHoa->Cp = {"XY", 1, 1, 2};
    }
    static QComboBox* box(QDialog& d, const char* n) { return child<QComboBox>(&d, n); }
    int previewMembers(TFormVungChon& d) { return count(d.VDView().document(), "Thanh"); }
    int shownMembers() const {
        int n = 0;
        for (const TGraphLine& t : project.model.MangThanh) n += t.Show != 'K';
        return n;
    }
};

TEST_F(RegionDialog, OpensOnTheExtentsAndPreviewsExactlyTheMembersMarkedShown) {
    TFormVungChon d(*doHoa, nho.DLFormVungChon);
    EXPECT_EQ(d.windowTitle(), "Giới hạn vùng chọn");
    EXPECT_EQ(box(d, "CboMinX")->currentText(), "0");
    EXPECT_EQ(box(d, "CboMaxX")->currentText(), "6");
    EXPECT_EQ(box(d, "CboMaxY")->currentText(), "5");
    EXPECT_EQ(box(d, "CboTangTren")->currentIndex(), 2);
    EXPECT_EQ(box(d, "CboTangDuoi")->currentIndex(), 0);
    EXPECT_EQ(previewMembers(d), 20);
    box(d, "CboMaxX")->setEditText("3");
    EXPECT_EQ(shownMembers(), 9); // columns 1, 3, 5, 7, beams 11, 15 and 19, braces 17, 18
    EXPECT_EQ(previewMembers(d), shownMembers());
    EXPECT_EQ(doHoa->HiXgrid, 1);
}

TEST_F(RegionDialog, CancelAfterPreviewsPutsEverythingBack) {
    const Limittype limit = doHoa->Limit;
    const CurrentPlane cp = doHoa->Cp;
    const int hiX = doHoa->HiXgrid, hiZ = doHoa->HiZgrid;
    {
        TFormVungChon d(*doHoa, nho.DLFormVungChon);
        box(d, "CboMinX")->setEditText("3");
        box(d, "CboTangDuoi")->setCurrentIndex(1);
        EXPECT_EQ(doHoa->Cp.CposX, 1);
        EXPECT_EQ(doHoa->LowZGrid, 1);
        click(&d, "BitBtn1");
    }
    EXPECT_EQ(doHoa->Limit.Xmin, limit.Xmin);
    EXPECT_EQ(doHoa->Limit.Zmin, limit.Zmin);
    EXPECT_EQ(doHoa->Cp.CposX, cp.CposX);
    EXPECT_EQ(doHoa->Cp.CposY, cp.CposY);
    EXPECT_EQ(doHoa->Cp.CposZ, cp.CposZ);
    EXPECT_EQ(doHoa->HiXgrid, hiX);
    EXPECT_EQ(doHoa->HiZgrid, hiZ);
    EXPECT_EQ(doHoa->LowZGrid, 0);
    EXPECT_EQ(shownMembers(), 20);
    EXPECT_FALSE(nho.DLFormVungChon.DaCoGioiHan);
}

TEST_F(RegionDialog, ATextThatIsNoNumberIsRefusedBeforeAnythingChanges) {
    TFormVungChon d(*doHoa, nho.DLFormVungChon);
    box(d, "CboMaxY")->setEditText("abc"); // pasted: the key filter does not see it
    const std::string before = marks();
    const Limittype limit = doHoa->Limit;
    click(&d, "Cmddongy");
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages().back().text, std::string(GiaTriNhapLoi) + "\rÔ nhập: Giá trị lớn nhất theo trục Y");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(doHoa->Limit.Ymax, limit.Ymax);
    box(d, "CboMinY")->setEditText("");
    click(&d, "Cmddongy");
    EXPECT_EQ(notes.count("Hãy nhập giá trị nhỏ nhất theo trục Y"), 1);
}

// Each bound over the values a slip gives: refused on OK naming its box (the axis included) and its range,
// or the value's fault, nothing changed; "1,5" is taken as 1.5.
TEST_F(RegionDialog, EveryBoundIsRefusedOutsideTheRangeNamingItsBox) {
    const std::string loi = std::string(GiaTriNhapLoi) + "\rÔ nhập: ";
    const struct {
        const char* box;
        const char* typed;
        std::string message; // empty: taken
    } cases[] = {
        {"CboMaxX", "1e300", "Giá trị lớn nhất theo trục X phải từ -1000 đến 1000 m"},
        {"CboMinY", "-1e300", "Giá trị nhỏ nhất theo trục Y phải từ -1000 đến 1000 m"},
        {"CboMinX", "999999999", "Giá trị nhỏ nhất theo trục X phải từ -1000 đến 1000 m"},
        {"CboMaxX", "NaN", loi + "Giá trị lớn nhất theo trục X"},
        {"CboMaxY", "inf", loi + "Giá trị lớn nhất theo trục Y"},
        {"CboMaxX", "1.5.5", loi + "Giá trị lớn nhất theo trục X"},
        {"CboMaxX", "abc", loi + "Giá trị lớn nhất theo trục X"},
        {"CboMaxX", "1,5", ""},
        {"CboMaxX", "1e-30", ""},
        {"CboMinX", "-1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        notes.clear();
        TFormVungChon d(*doHoa, nho.DLFormVungChon);
        box(d, c.box)->setEditText(QString::fromUtf8(c.typed));
        const std::string before = marks();
        const Limittype limit = doHoa->Limit;
        click(&d, "Cmddongy");
        if (c.message.empty()) {
            EXPECT_TRUE(notes.messages().empty()) << notes.messages().back().text;
            EXPECT_EQ(d.result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(notes.messages().size(), 1u);
        EXPECT_EQ(notes.messages().back().text, c.message);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(marks(), before);
        EXPECT_EQ(doHoa->Limit.Xmax, limit.Xmax);
        EXPECT_EQ(doHoa->Limit.Ymin, limit.Ymin);
    }
}

TEST_F(RegionDialog, ConfirmMarksNodesAndIsRememberedForTheNextOpening) {
    {
        TFormVungChon d(*doHoa, nho.DLFormVungChon);
        box(d, "CboMaxX")->setEditText("3.0");
        box(d, "CboTangDuoi")->setCurrentIndex(2);
        box(d, "CboTangTren")->setCurrentIndex(1); // above "Tầng dưới": the same storeys swapped
        click(&d, "Cmddongy");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(nodeMarks(), "KKKKCKCKCKCKCC");
    EXPECT_EQ(doHoa->Cp.CposZ, 2); // the storey worked on lies in the region: it stays
    EXPECT_TRUE(nho.DLFormVungChon.DaCoGioiHan);
    EXPECT_EQ(nho.DLFormVungChon.MaxX, "3");
    // The views are rebuilt over the whole model's extents.
    EXPECT_EQ(doHoa->Limit.Xmax, 6000);
    EXPECT_EQ(count(doc3D(), "Thanh"), shownMembers());

    TFormVungChon again(*doHoa, nho.DLFormVungChon);
    EXPECT_EQ(box(again, "CboMaxX")->currentText(), "3");
    EXPECT_EQ(box(again, "CboTangTren")->currentIndex(), 1);
    EXPECT_EQ(box(again, "CboTangDuoi")->currentIndex(), 2);
}

// The working plane stays where the user had it when the region shows it, else it moves into the region; the
// 3D view is fitted to the region even while the 2D view is the active one.
TEST_F(RegionDialog, TheWorkingPlaneStaysWhenTheRegionShowsItAndBothViewsAreFitted) {
    struct Case {
        const char* what;
        CurrentPlane before;
        const char* maxX;
        int top, bottom;
        bool wholeGrid;
        int x, y, z; // the plane's positions afterwards
    };
    const std::vector<Case> cases = {
        {"all within", {"XY", 1, 1, 2}, "3", 2, 1, false, 1, 1, 2},
        {"the axis outside", {"XY", 2, 1, 2}, "3", 2, 1, false, 0, 1, 2},
        {"the storey below", {"XY", 1, 1, 0}, "6", 2, 1, false, 1, 1, 1},
        {"the storey above", {"XY", 1, 0, 2}, "6", 1, 0, false, 1, 0, 0},
        {"the whole grid", {"YZ", 2, 1, 1}, "3", 2, 0, true, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nho.DLFormVungChon = {};
        for (T3DPoint& p : model().MangNut) p.show = 'C';
        doHoa->LimitKhongGian();
        doHoa->Cp = c.before;
        manHinh = 2; // the 2D view was the last one used
        vd3D.zoom("S", 10);
        {
            TFormVungChon d(*doHoa, nho.DLFormVungChon);
            box(d, "CboMaxX")->setEditText(c.maxX);
            box(d, "CboTangTren")->setCurrentIndex(c.top);
            box(d, "CboTangDuoi")->setCurrentIndex(c.bottom);
            child<QCheckBox>(&d, "ChkToanBoLuoiNhip")->setChecked(c.wholeGrid);
            click(&d, "Cmddongy");
            ASSERT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_EQ(doHoa->Cp.Plane, c.before.Plane);
        EXPECT_EQ(doHoa->Cp.CposX, c.x);
        EXPECT_EQ(doHoa->Cp.CposY, c.y);
        EXPECT_EQ(doHoa->Cp.CposZ, c.z);
        EXPECT_EQ(manHinh, 2);
        const cad::Viewport fitted = vd3D.viewport();
        vd3D.zoom("E");
        EXPECT_NEAR(fitted.scale(), vd3D.viewport().scale(), 1e-9 * vd3D.viewport().scale());
        EXPECT_NEAR(fitted.target().x, vd3D.viewport().target().x, 1e-6);
        EXPECT_NEAR(fitted.target().y, vd3D.viewport().target().y, 1e-6);
        EXPECT_NEAR(fitted.target().z, vd3D.viewport().target().z, 1e-6);
    }
}

// With a region, selections take only what the views show: X from 0 to 3 m hides the nodes and members on
// the axis at 6 m.
TEST_F(RegionDialog, SelectionsTakeOnlyWhatTheRegionShows) {
    {
        TFormVungChon d(*doHoa, nho.DLFormVungChon);
        box(d, "CboMaxX")->setEditText("3");
        click(&d, "Cmddongy");
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    for (TGraphLine& t : model().MangThanh) t.TD = t.Parallel == 3 ? "C30" : "D30";
    DisplayContext ctx = context();
    struct Case {
        const char* what;
        std::function<void()> select;
        std::vector<int> members, nodes;
    };
    const std::vector<Case> cases = {
        {"the nodes of the top storey", [&] { ChonNutTheoMatPhangDong(*doHoa, TrangMatPhang::Tang, 1, true); },
         {}, {9, 11, 13, 14}},
        {"the nodes of axis A", [&] { ChonNutTheoMatPhangDong(*doHoa, TrangMatPhang::Y, 1, true); }, {}, {1, 5, 9, 13}},
        {"the columns by section",
         [&] {
             ChuanBiChon(*doHoa, 0);
             doHoa->Chon = true;
             doHoa->SelectFramesBySection("C30");
         },
         {1, 3, 5, 7},
         {}},
        {"all members",
         [&] {
             ChuanBiChon(*doHoa, 0);
             doHoa->ChonToanBo();
         },
         {1, 3, 5, 7, 11, 15, 17, 18, 19},
         {}},
        {"all nodes",
         [&] {
             ChuanBiChon(*doHoa, 1);
             doHoa->ChonToanBo();
         },
         {},
         {1, 3, 5, 7, 9, 11, 13, 14}},
        {"the members along Y",
         [&] {
             ChuanBiChon(*doHoa, 0);
             doHoa->VDDeSelect(2);
         },
         {11, 15},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doHoa->Huychon(true);
        c.select();
        EXPECT_EQ(selectedMembers(), c.members);
        EXPECT_EQ(selectedNodes(), c.nodes);
    }
}

TEST_F(RegionDialog, ARememberedStoreyBeyondTheListFallsBackToTheLowestAndTheTop) {
    nho.DLFormVungChon = {true, 0, 1, 0, 1, 4, 5, false, "0", "6", "0", "5"};
    TFormVungChon d(*doHoa, nho.DLFormVungChon);
    EXPECT_EQ(box(d, "CboTangTren")->currentIndex(), 2);
    EXPECT_EQ(box(d, "CboTangDuoi")->currentIndex(), 0);
}

} // namespace
} // namespace kp::input::test
