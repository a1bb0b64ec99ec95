#include "ViewFixture.h"

#include "shared/naming/DanhTenTuDong.h"
#include "shared/naming/Naming.h"

#include <map>
#include <string>

namespace kp::test {
namespace {

// Counts the naming runs instead of naming.
class CountingNaming : public Naming {
public:
    void DanhTenTuDong(Model&, int IDThanh, bool All, double HSmm) override {
        ++calls;
        lastId = IDThanh;
        lastAll = All;
        lastHSmm = HSmm;
    }
    int calls = 0;
    int lastId = -1;
    bool lastAll = false;
    double lastHSmm = 0;
};

class AddMembers : public ViewFixture {
protected:
    AddMembers() {
        doHoa->InitGraPhic();
        doHoa->setNaming(&naming);
        model().MangTrucX = {truc(0), truc(6), truc(12)};
        model().MangTrucY = {truc(0), truc(5)};
        model().MangTang = {tang(0), tang(3.5)};
        doHoa->Cp = {"XY", 0, 0, 0};
    }
    void nodes(std::vector<T3DPoint> n) {
        model().MangNut = std::move(n);
        for (const T3DPoint& p : model().MangNut) model().TenNutLonNhat = std::max(model().TenNutLonNhat, p.Ten);
    }
    // Member ends as (start name, stop name).
    std::pair<int, int> ends(size_t i) { return {model().MangThanh[i].StartPoint, model().MangThanh[i].StopPoint}; }
    const T3DPoint& node(int ten) { return model().MangNut[static_cast<size_t>(model().LayTTNut(ten))]; }
    CountingNaming naming;
};

TEST_F(AddMembers, EndsSnapToNodesWithinFiftyMillimetres) {
    nodes({nut(1, 0, 0, 0), nut(2, 6, 0, 0)});
    // A line that makes no member leaves the project unmodified; the first member marks it.
    doHoa->AddFra({30, 20, 0}, {40, 20, 0}, true, false);
    EXPECT_FALSE(project.CongTrinhThayDoi);
    doHoa->AddFra({30, 20, 0}, {6030, -30, 0}, true, false);
    ASSERT_EQ(model().MangThanh.size(), 1u);
    EXPECT_TRUE(project.CongTrinhThayDoi);
    EXPECT_EQ(ends(0), std::make_pair(1, 2));
    EXPECT_EQ(model().MangNut.size(), 2u);
    // exactly 50 mm off on one axis: a new node at the drawn point
    doHoa->AddFra({0, 50, 0}, {6000, 0, 0}, true, false);
    ASSERT_EQ(model().MangNut.size(), 3u);
    EXPECT_EQ(model().MangNut[2].Ten, 3);
    EXPECT_DOUBLE_EQ(model().MangNut[2].y, 0.05);
    EXPECT_EQ(model().MangNut[2].DKB, "000000");
    EXPECT_FALSE(model().MangNut[2].NutAo);
    EXPECT_EQ(ends(1), std::make_pair(3, 2)); // x of node 3 (0) below node 2's
}

TEST_F(AddMembers, StartScansFromTheLastNodeAndEndFromTheFirst) {
    nodes({nut(1, 0, 0, 0), nut(2, 0.02, 0, 0), nut(3, 6, 0, 0), nut(4, 6.02, 0, 0)});
    model().MangNut[1].NutAo = true;
    doHoa->AddFra({10, 0, 0}, {6010, 0, 0}, true, false);
    ASSERT_EQ(model().MangThanh.size(), 1u);
    EXPECT_EQ(ends(0), std::make_pair(2, 3));
    EXPECT_FALSE(model().MangNut[1].NutAo); // a virtual node taken by a member becomes real
}

// Members run from the lower to the higher end: by z, else x, else y (lines drawn in the 3D view).
TEST_F(AddMembers, OrientationFromLowToHigh) {
    struct Case {
        cad::Point3 a, b;
        cad::Point3 start;
    };
    const Case cases[] = {
        {{0, 0, 3500}, {0, 0, 0}, {0, 0, 0}},
        {{6000, 0, 3500}, {0, 0, 3500}, {0, 0, 3.5}},
        {{0, 5000, 3500}, {0, 0, 3500}, {0, 0, 3.5}},
    };
    for (const Case& c : cases) {
        model().MangNut.clear();
        model().MangThanh.clear();
        doHoa->AddFra(c.a, c.b, false, true);
        ASSERT_EQ(model().MangThanh.size(), 1u);
        const T3DPoint& s = node(model().MangThanh[0].StartPoint);
        EXPECT_EQ(s.x * 1000, c.start.x);
        EXPECT_EQ(s.y * 1000, c.start.y);
        EXPECT_EQ(s.z, c.start.z);
    }
}

TEST_F(AddMembers, ElevationYZTakesItsXFromTheAxis) {
    doHoa->Cp = {"YZ", 2, 0, 0};
    doHoa->AddFra({1000, 3500, 0}, {5000, 3500, 0}, true, false);
    ASSERT_EQ(model().MangNut.size(), 2u);
    for (const T3DPoint& p : model().MangNut) {
        EXPECT_EQ(p.x, 12);
        EXPECT_EQ(p.z, 3.5);
    }
    EXPECT_EQ(node(model().MangThanh[0].StartPoint).y, 1);
    EXPECT_EQ(node(model().MangThanh[0].StopPoint).y, 5);
    EXPECT_EQ(model().MangThanh[0].Parallel, 2);
    // drawn in both views, the new nodes in the plane view
    EXPECT_EQ(count(doc2D(), "Thanh", "VDLINE"), 1);
    EXPECT_EQ(count(doc3D(), "Thanh", "VDLINE"), 1);
    EXPECT_EQ(count(doc2D(), "Nut", "VDRECT"), 2);
    EXPECT_EQ(host.statusText(1), "Số thanh: 1, Số nút: 2, Số tấm: 0");
    EXPECT_EQ(naming.calls, 1); // the whole model once, to name the new member from the grid
    EXPECT_EQ(naming.lastId, -1);
    EXPECT_TRUE(naming.lastAll);
    EXPECT_EQ(naming.lastHSmm, 1000);
}

TEST_F(AddMembers, DuplicatesShortLinesAndOneNodeLinesAddNothing) {
    nodes({nut(1, 0, 0, 0), nut(2, 6, 0, 0)});
    doHoa->AddFra({0, 0, 0}, {6000, 0, 0}, true, false);
    doHoa->AddFra({6000, 0, 0}, {0, 0, 0}, true, false);
    EXPECT_EQ(model().MangThanh.size(), 1u);
    // under 1 mm on every axis
    doHoa->AddFra({3000, 0, 0}, {3000.5, 0.5, 0}, true, false);
    // both ends on node 1; both ends on the one node a new start would make
    doHoa->AddFra({0, 0, 0}, {40, 0, 0}, true, false);
    doHoa->AddFra({3000, 3000, 0}, {3040, 3000, 0}, true, false);
    EXPECT_EQ(model().MangThanh.size(), 1u);
    EXPECT_EQ(model().MangNut.size(), 2u);
    EXPECT_EQ(model().TenNutLonNhat, 2);
    // a line not in the 3D view's plane is drawn in 3D only
    doHoa->AddFra({0, 0, 0}, {0, 0, 3500}, false, true);
    EXPECT_EQ(count(doc3D(), "Thanh", "VDLINE"), 2);
    EXPECT_EQ(count(doc2D(), "Thanh", "VDLINE"), 1);
    EXPECT_EQ(model().MangThanh[1].Ten, 2);
    EXPECT_EQ(model().MangThanh[1].TT.size(), model().DsTruongHopTai.size());
}

TEST_F(AddMembers, DirectionClassByTenMillimetres) {
    struct Case {
        double dx;
        int parallel;
    };
    for (const Case c : {Case{0.008, 2}, Case{0.012, 0}}) {
        model().MangNut = {nut(1, 0, 0, 0), nut(2, c.dx, 6, 0.005)};
        model().MangThanh = {thanh(1, 1, 2, 9)};
        doHoa->GanParallelVaTinhTrungDiem(0, false, true);
        EXPECT_EQ(model().MangThanh[0].Parallel, c.parallel) << c.dx;
        EXPECT_DOUBLE_EQ(model().MangThanh[0].ym, 3);
    }
    // nothing without Thanh_San
    model().MangThanh[0].Parallel = 9;
    doHoa->GanParallelVaTinhTrungDiem(-1, true, false);
    EXPECT_EQ(model().MangThanh[0].Parallel, 9);
}

TEST_F(AddMembers, NewMemberDefaults) {
    host.thanhMoi.TietDienThanhMoi = "d22";
    host.thanhMoi.SoMatCatThanhMoi = 4;
    nodes({nut(1, 0, 0, 0), nut(2, 0, 0, 3.5)});
    doHoa->AddFra({0, 0, 0}, {6000, 0, 0}, true, false);
    const TGraphLine& t = model().MangThanh[0];
    EXPECT_EQ(t.TD, "d22");
    EXPECT_EQ(t.SoMC, 4);
    EXPECT_EQ(t.LechTKTB, -1); // no such section
    EXPECT_EQ(t.CanMatDam, 0);
    TTietDien d;
    d.TenTietDien = "D22";
    model().DsTietDien = {d};
    doHoa->AddFra({0, 0, 0}, {0, 0, 3500}, false, true);
    const TGraphLine& c = model().MangThanh[1];
    EXPECT_EQ(c.Parallel, 3);
    EXPECT_EQ(c.LechTKTB, -2);
    EXPECT_EQ(c.CanMatDam, -2);
}

// A brace added beside a beam split at 2 and 4 m (the pieces named after the beam, the secondary axes
// unnamed): every member there keeps its names and its group; the brace alone is named, with a group.
TEST_F(AddMembers, ABraceBesideASplitBeamRenamesNothingElse) {
    doHoa->setNaming(&automaticNaming());
    model().MangTrucX = {truc(0, true, "1"), truc(2, false), truc(4, false), truc(6, true, "2"), truc(12, true, "3")};
    model().MangTrucY = {truc(0, true, "A"), truc(5, true, "B")};
    model().MangTang = {tang(0), tang(3.9)};
    nodes({nut(1, 0, 0, 0), nut(2, 6, 0, 0), nut(3, 12, 0, 0), nut(4, 0, 0, 3.9), nut(5, 2, 0, 3.9),
           nut(6, 4, 0, 3.9), nut(7, 6, 0, 3.9), nut(8, 12, 0, 3.9)});
    struct Dat {
        int dau, cuoi, huong;
        const char *TenTD, *me;
    };
    const Dat dat[] = {{1, 4, 3, "C 1A-T1", "C 1A"},           {2, 7, 3, "C 2A-T1", "C 2A"},
                       {3, 8, 3, "C 3A-T1", "C 3A"},           {4, 5, 1, "DS A-T1-1", "DS A-T1"},
                       {5, 6, 1, "DS A-T1-1.2", "DS A-T1"},    {6, 7, 1, "DS A-T1-1.3", "DS A-T1"},
                       {7, 8, 1, "DS A-T1-2", "DS A-T1"}};
    for (const Dat& d : dat) {
        TGraphLine t = thanh(++model().DemThanh, d.dau, d.cuoi, static_cast<std::uint8_t>(d.huong));
        t.TenTD = d.TenTD;
        (d.huong == 3 ? t.TenCotMe : t.TenDamMe) = d.me;
        (d.huong == 3 ? t.TenNhomCot : t.TenNhomDam) = d.me;
        model().MangThanh.push_back(t);
        doHoa->GanParallelVaTinhTrungDiem(static_cast<int>(model().MangThanh.size()) - 1, false, true);
    }
    for (const char* me : {"C 1A", "C 2A", "C 3A"})
        project.groups.DsNhomCot.push_back({me, "", false, false, true, false, {me}, me});
    project.groups.DsNhomDam.push_back({"DS A-T1", "", "3.9", false, false, true, false, {"DS A-T1"}, "DS A-T1"});
    auto ten = [&] {
        std::map<int, std::string> r;
        for (const TGraphLine& t : model().MangThanh)
            r[t.Ten] = t.TenTD + "|" + t.TenDamMe + "|" + t.TenCotMe + "|" + t.TenNhomDam + "|" + t.TenNhomCot;
        return r;
    };
    const std::map<int, std::string> truoc = ten();
    const auto nhomCot = project.groups.DsNhomCot;

    doHoa->AddFra({0, 0, 0}, {6000, 0, 3900}, false, true); // from the foot of column 1A to the top of 2A
    ASSERT_EQ(model().MangThanh.size(), truoc.size() + 1);
    std::map<int, std::string> sau = ten();
    const TGraphLine& giang = model().MangThanh.back();
    sau.erase(giang.Ten);
    EXPECT_EQ(sau, truoc);
    EXPECT_EQ(giang.Parallel, 0);
    EXPECT_EQ(giang.TenTD, "DX 1-1");
    EXPECT_EQ(giang.TenDamMe, "DX 1");
    EXPECT_EQ(giang.TenNhomDam, "DX 1");
    // The groups: those there stay; the brace's parent has a single group of its own.
    EXPECT_EQ(project.groups.DsNhomCot, nhomCot);
    ASSERT_EQ(project.groups.DsNhomDam.size(), 2u);
    EXPECT_EQ(project.groups.DsNhomDam[0].Ten, "DS A-T1");
    EXPECT_EQ(project.groups.DsNhomDam[1].Ten, "DX 1");
    EXPECT_EQ(project.groups.DsNhomDam[1].DanhSachDam, std::vector<std::string>{"DX 1"});
    EXPECT_EQ(project.groups.DsNhomDam[1].CaoDo, "0");
}

} // namespace
} // namespace kp::test
