// Stored beam drawing data against the model's beams: what is named as changed, which beams keep their stored
// bars on a rebuild; and the supports the beam recognition finds at inclined columns.

#include "drawing/beams/DoiChieuSoLieuDam.h"
#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/beams/VeLaiDam.h"
#include "drawing/services/BeamRecognition.h"
#include "drawing/services/ModelIntake.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"
#include "tests/drawing/services/FrameModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// A continuous beam named `ten` with spans of `lengths` (mm), section 220 x 500, supports on the axes `axes`
// 300 wide, starting at (0, 0).
Kdamlt beam(const std::string& ten, const std::vector<double>& lengths, const std::vector<std::string>& axes) {
    Kdamlt d;
    d.Ten = d.TenDam_Don = ten;
    for (double l : lengths) {
        KNhip n;
        n.ChieuDaiNhip = l;
        n.LoaiTietDien.Rong = 220;
        n.LoaiTietDien.Cao = 500;
        d.Nhip.push_back(n);
    }
    d.sonhip = static_cast<int>(d.Nhip.size());
    for (const std::string& a : axes) {
        Kgoi g;
        g.TKT = a;
        g.bgt = g.bgd = 300;
        g.dxgt = g.dxgd = 150;
        d.Goi.push_back(g);
    }
    d.sogoi = static_cast<int>(d.Goi.size());
    return d;
}

KArrDamLT storey() {
    return {beam("DS B-T1", {6000, 6000, 6000}, {"1", "2", "3", "4"}), beam("DS A-T1", {6000}, {"1", "2"})};
}

struct ChangeCase {
    const char* name;
    std::function<void(KArrDamLT&)> change; // made to the model's beams
    std::vector<std::string> expected;      // the sentences naming the changes
    std::vector<int> kept;                  // per model beam: the stored beam kept, -1 rebuilt
};

class StoredBeams : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StoredBeams, NameWhatChangedAndKeepOnlyTheUnchangedBeams) {
    const ChangeCase& c = GetParam();
    const KArrDamLT luu = storey();
    KArrDamLT moi = storey();
    c.change(moi);
    const DoiChieuDam kq = DoiChieuSoLieuDam(luu, moi);
    EXPECT_EQ(kq.thayDoi, c.expected);
    EXPECT_EQ(kq.giuLai, c.kept);
    EXPECT_EQ(kq.khop(), c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StoredBeams,
    ::testing::Values(
        ChangeCase{"Nothing", [](KArrDamLT&) {}, {}, {0, 1}},
        // A node moved 300 mm along the beam: a new axis at it, the spans on either side changed.
        ChangeCase{"NodeMoved",
                   [](KArrDamLT& m) {
                       m[0] = beam("DS B-T1", {6300, 5700, 6000}, {"1", "3", "4", "5"});
                   },
                   {"dầm DS B-T1: nhịp 6000/6000/6000 nay là 6300/5700/6000; gối trên trục 1-2-3-4 nay là 1-3-4-5"},
                   {-1, 1}},
        // Two spans where the middle column has gone.
        ChangeCase{"SupportGone",
                   [](KArrDamLT& m) {
                       m[0] = beam("DS B-T1", {12000, 6000}, {"1", "3", "4"});
                   },
                   {"dầm DS B-T1: nhịp 6000/6000/6000 nay là 12000/6000; gối trên trục 1-2-3-4 nay là 1-3-4"},
                   {-1, 1}},
        ChangeCase{"SupportWider",
                   [](KArrDamLT& m) { m[1].Goi[1].bgd = 400; },
                   {"dầm DS A-T1: gối 2 rộng 300 nay là 400"},
                   {0, -1}},
        ChangeCase{"SectionDeeper",
                   [](KArrDamLT& m) { m[0].Nhip[1].LoaiTietDien.Cao = 600; },
                   {"dầm DS B-T1: tiết diện nhịp 2 220x500 nay là 220x600"},
                   {-1, 1}},
        ChangeCase{
            "MovedOnThePlan", [](KArrDamLT& m) { m[1].yd = 300; }, {"dầm DS A-T1: đổi vị trí trên mặt bằng"}, {0, -1}},
        // Half a millimetre is the same length.
        ChangeCase{"WithinHalfAMillimetre", [](KArrDamLT& m) { m[0].Nhip[0].ChieuDaiNhip = 6000.4; }, {}, {0, 1}},
        ChangeCase{"BeamGoneAndBeamNew",
                   [](KArrDamLT& m) {
                       m[1] = beam("DS C-T1", {6000}, {"1", "2"});
                   },
                   {"dầm DS C-T1 chưa có trong số liệu vẽ", "dầm DS A-T1 không còn trong sơ đồ"},
                   {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredBeams, ARebuildKeepsTheBarsOfTheUnchangedBeamsAndRebuildsTheOthers) {
    KArrDamLT luu = storey();
    KThepDC handBar;
    handBar.DK = 25;
    handBar.ST = 3;
    for (Kdamlt& d : luu)
        d.ThepTren = {handBar};
    KArrDamLT moi = storey();
    moi[0] = beam("DS B-T1", {6300, 5700, 6000}, {"1", "3", "4", "5"});
    const DoiChieuDam kq = DoiChieuSoLieuDam(luu, moi);
    LibraryState state;
    const KArrDamLT ghep = GhepSoLieuDam(state, luu, moi, kq, false);
    ASSERT_EQ(ghep.size(), 2u);
    // The changed beam has the model's spans and none of the stored bars; the other beam is the stored one.
    EXPECT_EQ(ghep[0].Nhip.size(), 3u);
    EXPECT_EQ(ghep[0].Nhip[0].ChieuDaiNhip, 6300);
    EXPECT_TRUE(ghep[0].ThepTren.empty());
    EXPECT_GT(ghep[0].ThongSoThietKe.DKThepMax, 0); // the design defaults of a rebuild
    EXPECT_EQ(ghep[1], luu[1]);
}

// The arranged rebuild reports what it could not do for the rebuilt beams only, and nothing of an earlier run.
TEST(StoredBeams, AnArrangedRebuildReportsItsOwnBeamsOnly) {
    const KArrDamLT luu = storey();
    KArrDamLT moi = storey();
    moi[0] = beam("DS B-T1", {6300, 5700, 6000}, {"1", "3", "4", "5"});
    LibraryState state;
    state.LoiBoTriThep = true;
    state.ThongBaoBoTriDam = {"Dầm DS X-T9: thiếu 100 mm²"};
    GhepSoLieuDam(state, luu, moi, DoiChieuSoLieuDam(luu, moi), true);
    // The fixture's beams carry no design areas; the rebuilt one is named, the kept one is not.
    EXPECT_EQ(state.ThongBaoBoTriDam, std::vector<std::string>{"Dầm DS B-T1: Dầm chưa có diện tích thép thiết kế!"});
}

TEST(StoredBeams, TheQuestionNamesTheChangesAndTheLostSteel) {
    DoiChieuDam kq;
    for (int i = 1; i <= 7; ++i)
        kq.thayDoi.push_back("dầm D" + std::to_string(i) + " không còn trong sơ đồ");
    const std::string q = CauHoiDamThayDoi(kq, 5);
    EXPECT_EQ(q.rfind("Số liệu vẽ dầm đã lưu của tầng này không còn khớp với sơ đồ kết cấu:", 0), 0u);
    EXPECT_NE(q.find("\r- dầm D5 không còn trong sơ đồ"), std::string::npos);
    EXPECT_EQ(q.find("dầm D6"), std::string::npos);
    EXPECT_NE(q.find("\r- và 2 dầm khác"), std::string::npos);
    EXPECT_NE(q.find("Thép bố trí bằng tay của các dầm này sẽ bị mất."), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------------
// Supports at inclined columns

struct SupportCase {
    const char* name;
    std::function<void(testing::FrameModel&, int middleNode)> middle; // what stands at the beam's middle node
    std::vector<double> spans;                                        // mm
};

class MiddleSupport : public ::testing::TestWithParam<SupportCase> {};

// A beam along axis A at level 3 m from x 0 to 12 m over columns at both ends, its middle node at x 6.3 m
// (the node of axis 2 moved 300 mm); the case puts a member at that node. Required top steel 1282 mm2 over the
// middle support (12.82 cm2), 300 mm2 elsewhere.
TEST_P(MiddleSupport, SpansAndTopBarsAreThoseOfASupportedBeam) {
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scoped(notifier);
    testing::FrameModel f;
    f.section("D22x50", 0.22, 0.5);
    f.section("C30x30", 0.3, 0.3);
    f.storey("Tầng 1", 0);
    f.storey("Tầng 2", 3);
    f.storey("Tầng 3", 6);
    f.axis(f.xAxes, "1", 0);
    f.axis(f.xAxes, "2", 6);
    f.axis(f.xAxes, "3", 12);
    f.axis(f.yAxes, "A", 0);
    const int a = f.node(0, 0, 3), b = f.node(6.3, 0, 3), d = f.node(12, 0, 3);
    f.member(a, b, 1, "D22x50", "", "DS A-T1");
    f.member(b, d, 1, "D22x50", "", "DS A-T1");
    f.member(f.node(0, 0, 0), a, 3, "C30x30", "C 1A");
    f.member(f.node(12, 0, 0), d, 3, "C30x30", "C 3A");
    GetParam().middle(f, b);

    LibraryState s;
    ASSERT_TRUE(docDuLieuTuZRM(s, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys, f.sections,
                               1, 1, 1000, 250, f.groups));
    NhanDangDamLienTuc(s);
    ASSERT_EQ(s.DamLTVe.size(), 1u);
    Kdamlt& dam = s.DamLTVe[0];
    ASSERT_EQ(dam.Nhip.size(), GetParam().spans.size());
    for (std::size_t i = 0; i < dam.Nhip.size(); ++i)
        EXPECT_NEAR(dam.Nhip[i].ChieuDaiNhip, GetParam().spans[i], 0.5);
    if (dam.Nhip.size() != 2)
        return;
    EXPECT_NEAR(dam.Goi[1].bgd, 300, 0.5); // the width of the column's section

    dam.Nhip[0].DTThepMCTren = {300, 300, 1282};
    dam.Nhip[1].DTThepMCTren = {1282, 300, 300};
    for (KNhip& n : dam.Nhip)
        n.DTThepMCDuoi = {200, 600, 200};
    KhoiTaoThietKeMacDinh(dam);
    TuDongBoTriThepDam(s, dam);
    EXPECT_GE(barsCarriedAt(dam.ThepTren, 1, dam.Nhip[0].ChieuDaiNhip), 1282);
    EXPECT_GE(barsCarriedAt(dam.ThepTren, 2, 0), 1282);
}

INSTANTIATE_TEST_SUITE_P(
    Members, MiddleSupport,
    ::testing::Values(
        SupportCase{"VerticalColumn",
                    [](testing::FrameModel& f, int b) { f.member(f.node(6.3, 0, 0), b, 3, "C30x30", "C 2A"); },
                    {6300, 5700}},
        // The column's foot stayed on axis 2 when its top moved: it reaches the beam's level at the beam's node.
        SupportCase{"ColumnBelowInclined",
                    [](testing::FrameModel& f, int b) { f.member(f.node(6, 0, 0), b, 0, "C30x30", "C 2A"); },
                    {6300, 5700}},
        // Drawn from its top down: the lower end is still the one below.
        SupportCase{"ColumnBelowInclinedDrawnDownwards",
                    [](testing::FrameModel& f, int b) { f.member(b, f.node(6, 0, 0), 0, "C30x30", "C 2A"); },
                    {6300, 5700}},
        // Only the column above stands on the node, inclined.
        SupportCase{"ColumnAboveInclined",
                    [](testing::FrameModel& f, int b) { f.member(b, f.node(6, 0.2, 6), 0, "C30x30", "C 2A"); },
                    {6300, 5700}},
        // A sloping beam (rising 1 m over 5 m) bears nothing: the beam runs through as one span.
        SupportCase{"SlopingBeamIsNoSupport",
                    [](testing::FrameModel& f, int b) { f.member(b, f.node(6.3, 5, 4), 0, "D22x50", "", "DX 1"); },
                    {12000}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kp::drawing
