/*
 * Checks the state and lookups of the view object that need no drawn view: its display settings,
 * the menu marks it sends to the host, searches by name and the grid limits. The tests write
 * records straight into the project tables, and the object reads them there when it is called, so
 * no loading step lies between. The grid limits differ: LimitKhongGian computes and stores them,
 * so it must run after the axes and storeys are set.
 */
#include "ViewFixture.h"

namespace kp::test {
namespace {

using ViewObject = ViewFixture;

TEST_F(ViewObject, CreateSetsTheDisplayDefaults) {
    // Nothing has been called on the object since the fixture made it, so these are the values it
    // has on creation.
    const TDoHoa& d = *doHoa;
    EXPECT_TRUE(d.Chon);
    EXPECT_TRUE(d.ViewKyHieukientruc);
    EXPECT_FALSE(d.Viewtruckientruc);
    EXPECT_TRUE(d.HienThiDoHoaSan);
    EXPECT_TRUE(d.ToMauSan);
    EXPECT_TRUE(d.HienThiCotTrenMBKC);
    EXPECT_EQ(d.Bdnow, 5);
    EXPECT_EQ(d.HienThiSoDo2D, eTheHienSoDo::eTaiTrong);
    EXPECT_EQ(d.HienThiSoDo3D, eTheHienSoDo::eTaiTrong);
    EXPECT_EQ(d.CheDoDoHoaTam, eKieuDoHoaTam::eCheDoFill);
    EXPECT_EQ(d.CheDoVe, eCheDoBanVe::eSoDoKC);
    EXPECT_EQ(d.Mouse_Act, eMouseAction::eMNone);
    EXPECT_FALSE(d.DaReadySel);
    EXPECT_EQ(d.HienThi(), eKieuHienThi::eNone);
    // HS is the project's own record and not a copy, so a unit factor changed on either side is
    // seen by both.
    EXPECT_EQ(&d.HS, &project.HS);
}

TEST_F(ViewObject, EnumerationOrdinalsFollowTheStoredOrder) {
    // The label mode is kept in the project as a plain number, as the next test shows. An
    // enumerator inserted in the middle would change the meaning of stored values, and the ordinal
    // of a late one reveals that.
    EXPECT_EQ(static_cast<int>(eKieuHienThi::eTenNhom), 8);
    EXPECT_EQ(static_cast<int>(eKieuHienThiTam::eTaiTam), 3);
    EXPECT_EQ(static_cast<int>(eKieuDoHoaTam::eCheDoTrongSuot), 2);
    EXPECT_EQ(static_cast<int>(eMouseAction::eMZoomPan), 4);
    EXPECT_EQ(static_cast<int>(eTheHienSoDo::ePhanLuc), 4);
    EXPECT_EQ(static_cast<int>(eKieuNhomPT::eNhomMongBang), 3);
    EXPECT_EQ(static_cast<int>(eCheDoBanVe::eBVCot), 7);
}

TEST_F(ViewObject, LabelModeIsTheProjectsStoredValue) {
    doHoa->setHienThi(eKieuHienThi::eTenNut);
    // The setter and the getter both go through Beside.HienThi, so a value written there directly
    // is seen at once: 3 is eTenNut and 6 is eDTThep.
    EXPECT_EQ(project.Beside.HienThi, 3);
    project.Beside.HienThi = 6;
    EXPECT_EQ(doHoa->HienThi(), eKieuHienThi::eDTThep);
}

struct CheckCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    eMouseAction mode;
    int chonPhanTu;
    // expected marks of miTrangThaiChuotBt, michonthanh, michonnut, miChonTamTheoCuaSo1; -1: left alone
    int marks[4];
};

class CheckMarks : public ViewFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckMarks, FollowMouseModeAndSelectionKind) {
    const CheckCase& c = GetParam();
    doHoa->Mouse_Act = c.mode;
    doHoa->Chonphantu = c.chonPhanTu;
    doHoa->TrangThaiChonPhanTu();
    const char* items[4] = {"miTrangThaiChuotBt", "michonthanh", "michonnut", "miChonTamTheoCuaSo1"};
    for (int i = 0; i < 4; ++i) {
        // Each case has its own host. An item missing from the map was not touched by the call,
        // which is how -1 is told from an explicit 0.
        const auto it = host.checkedItems.find(items[i]);
        if (c.marks[i] < 0) {
            EXPECT_EQ(it, host.checkedItems.end()) << items[i];
        } else {
            ASSERT_NE(it, host.checkedItems.end()) << items[i];
            EXPECT_EQ(it->second, c.marks[i] == 1) << items[i];
        }
    }
}

// Outside the selection mode the kind has no effect: 1 and 6 both give just the normal mouse mark.
// Inside it, 0, 10 and 12 mark members, 1 marks nodes and 6 slabs, while 8 clears the first mark
// and leaves the other three.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckMarks,
    ::testing::Values(CheckCase{"Normal", eMouseAction::eMNone, 1, {1, 0, 0, 0}},
                      CheckCase{"AddMembers", eMouseAction::eMaddFra, 6, {1, 0, 0, 0}},
                      CheckCase{"Members", eMouseAction::eMSelFra, 0, {0, 1, 0, 0}},
                      CheckCase{"Beams", eMouseAction::eMSelFra, 10, {0, 1, 0, 0}},
                      CheckCase{"Columns", eMouseAction::eMSelFra, 12, {0, 1, 0, 0}},
                      CheckCase{"Nodes", eMouseAction::eMSelFra, 1, {0, 0, 1, 0}},
                      CheckCase{"Slabs", eMouseAction::eMSelFra, 6, {0, 0, 0, 1}},
                      CheckCase{"FootingsChangeOnlyTheFirst", eMouseAction::eMSelFra, 8, {0, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewObject, SectionLookupsIgnoreCaseAndTakeTheFirst) {
    TTietDien a, b;
    // The two names differ only in letter case. A lookup that ignores case matches both and takes
    // index 0; the exact one can reach index 1.
    a.TenTietDien = "D22x50";
    a.Chieurong = 0.22;
    a.Chieucao = 0.5;
    a.LoaiTietDien = 1;
    b.TenTietDien = "d22X50";
    b.Chieurong = 0.3;
    model().DsTietDien = {a, b};
    EXPECT_EQ(doHoa->LayIDTietDien("D22X50"), 0);
    EXPECT_EQ(doHoa->LayIDTietDien("d22X50"), 0);
    EXPECT_EQ(doHoa->LayLoaiTD("d22x50"), 1);
    EXPECT_EQ(doHoa->LayLoaiTD("none"), -1);
    // the exact lookup of the drawing code keeps letter case
    EXPECT_EQ(doHoa->LayTTTietDien("D22X50"), -1);
    EXPECT_EQ(doHoa->LayTTTietDien("d22X50"), 1);

    // Values no section could have, so an unknown name is seen to leave both arguments unwritten.
    double w = -1, h = -2;
    doHoa->LayChieuRongChieuCao("missing", w, h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -2);
    // The first is round: its one diameter, the height's field, both ways (the width's 0.22 is not read).
    doHoa->LayChieuRongChieuCao("D22X50", w, h);
    // Sizes are stored in metres and returned times HSmm: 0.5 x 1000 = 500.
    EXPECT_DOUBLE_EQ(w, 500);
    EXPECT_DOUBLE_EQ(h, 500);
    // With type 0 the same record is read by both fields: 0.22 gives 220 and 0.5 gives 500.
    model().DsTietDien[0].LoaiTietDien = 0;
    doHoa->LayChieuRongChieuCao("D22X50", w, h);
    EXPECT_DOUBLE_EQ(w, 220);
    EXPECT_DOUBLE_EQ(h, 500);
}

TEST_F(ViewObject, MemberNameByTextNameIgnoresCase) {
    model().MangThanh = {thanh(7, 1, 2), thanh(9, 2, 3)};
    model().MangThanh[0].TenTD = "D1";
    model().MangThanh[1].TenTD = "d1";
    // Both members match, so the number of the first comes back as text. An empty string means
    // that no member has the name.
    EXPECT_EQ(doHoa->LayTenThanhInteger("d1"), "7");
    EXPECT_EQ(doHoa->LayTenThanhInteger("C1"), "");
    model().DsKieuThietKe.resize(2);
    model().DsKieuThietKe[1].TenTK = "Dầm";
    // The comparison must fold accented Vietnamese letters too; lowering ASCII letters alone would
    // not match these two.
    EXPECT_EQ(doHoa->LayIDThietKe("DẦM"), 1);
}

TEST_F(ViewObject, GridExtentsComeFromMainAxesOnly) {
    model().MangTrucX = {truc(0, false), truc(3.6, true), truc(7.2, false)};
    model().MangTrucY = {truc(0), truc(5), truc(6, false)};
    doHoa->LimitKhongGian();
    // The index is that of the last axis, main or not, so three axes give 2. Only the limits skip
    // secondary axes: the one at 3.6 m is both ends in X, and the one at 6 m does not extend Y
    // past 5000.
    EXPECT_EQ(doHoa->HiXgrid, 2);
    EXPECT_EQ(doHoa->HiYgrid, 2);
    EXPECT_DOUBLE_EQ(doHoa->Limit.Xmin, 3600);
    EXPECT_DOUBLE_EQ(doHoa->Limit.Xmax, 3600);
    EXPECT_DOUBLE_EQ(doHoa->Limit.Ymin, 0);
    EXPECT_DOUBLE_EQ(doHoa->Limit.Ymax, 5000);
    // no storeys
    EXPECT_EQ(doHoa->HiZgrid, 0);
    EXPECT_EQ(doHoa->Limit.Zmin, 0);
    EXPECT_EQ(doHoa->Limit.Zmax, 0);
}

TEST_F(ViewObject, GridIndicesAreNotLimitedToAByte) {
    for (int i = 0; i < 300; ++i) model().MangTang.push_back(tang(3.0 * i));
    doHoa->LimitKhongGian();
    // 299 does not fit in a byte and would wrap to 43. The top storey stands at 299 x 3 m = 897 m.
    EXPECT_EQ(doHoa->HiZgrid, 299);
    EXPECT_DOUBLE_EQ(doHoa->Limit.Zmax, 897000);
}

} // namespace
} // namespace kp::test
