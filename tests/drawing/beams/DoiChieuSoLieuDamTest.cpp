// Stored beam drawing data against the model's beams: what is named as changed, which beams keep their stored
// bars on a rebuild; the supports the beam recognition finds at inclined columns; and the axis names of
// supports standing on secondary axes.

#include "drawing/beams/DoiChieuSoLieuDam.h"
#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/beams/KhungDam.h"
#include "drawing/beams/VeLaiDam.h"
#include "drawing/services/BeamRecognition.h"
#include "drawing/services/ModelIntake.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"
#include "tests/drawing/services/FrameModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

// Data stored before supports on secondary axes were named have no name there: the same geometry still
// matches, whatever the model names the support now; a stored name that differs does not.
TEST(StoredBeams, AStoredSupportWithoutAxisNameMatchesTheNameTheModelGivesNow) {
    KArrDamLT luu = storey();
    luu[0].Goi[1].TKT.clear();
    KArrDamLT moi = storey();
    moi[0].Goi[1].TKT = "1'";
    EXPECT_TRUE(DoiChieuSoLieuDam(luu, moi).khop());
    EXPECT_EQ(DoiChieuSoLieuDam(luu, moi).giuLai, (std::vector<int>{0, 1}));
    EXPECT_FALSE(DoiChieuSoLieuDam(storey(), moi).khop());
}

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

// ---------------------------------------------------------------------------------------------------------
// Supports on secondary axes

// The secondary axis a split or a move adds at `at` (metres) between the main axes of `list`, and the support
// names expected there.
struct SecondaryCase {
    const char* name;
    bool alongX;               // the beam runs along axis A (x 0 to 12 m); otherwise along axis 1 (y 0 to 10 m)
    double at;                 // metres along the beam: the middle column and the secondary axis
    const char* axis;          // the secondary axis's name
    std::optional<double> on;  // the beam itself lies on a secondary axis at this cross coordinate
};

// Axes 1, 2, 3 at x 0, 6, 12 m and A, B, C at y 0, 5, 10 m, all main; a beam of two spans over three columns,
// the middle one at `at` where the case's secondary axis stands.
testing::FrameModel secondaryModel(const SecondaryCase& c, bool withSecondary) {
    testing::FrameModel f;
    f.section("D22x50", 0.22, 0.5);
    f.section("C30x30", 0.3, 0.3);
    f.storey("Tầng 1", 0);
    f.storey("Tầng 2", 3);
    for (int i = 0; i < 3; ++i) {
        f.axis(f.xAxes, std::to_string(i + 1), 6.0 * i);
        f.axis(f.yAxes, std::string(1, static_cast<char>('A' + i)), 5.0 * i);
    }
    const double cross = c.on.value_or(0);
    auto point = [&](double along) { return c.alongX ? std::pair{along, cross} : std::pair{cross, along}; };
    if (withSecondary) {
        // The secondary axes follow the main axis before them in the model's lists, as an edit inserts them.
        auto insert = [](std::vector<KTrucKT>& list, const char* name, double v) {
            KTrucKT a;
            a.TenKT = name;
            a.ToaDo = v;
            auto at = list.begin();
            while (at != list.end() && at->ToaDo < v) ++at;
            list.insert(at, a);
        };
        insert(c.alongX ? f.xAxes : f.yAxes, c.axis, c.at);
        if (c.on) insert(c.alongX ? f.yAxes : f.xAxes, c.alongX ? "A'" : "1'", *c.on);
    }
    std::vector<int> top;
    const double end = c.alongX ? 12 : 10;
    for (double along : {0.0, c.at, end}) {
        const auto [x, y] = point(along);
        top.push_back(f.node(x, y, 3));
        f.member(f.node(x, y, 0), top.back(), 3, "C30x30", "C");
    }
    f.member(top[0], top[1], c.alongX ? 1 : 2, "D22x50", "", "DS");
    f.member(top[1], top[2], c.alongX ? 1 : 2, "D22x50", "", "DS");
    return f;
}

KArrDamLT recognised(const testing::FrameModel& f) {
    LibraryState s;
    EXPECT_TRUE(docDuLieuTuZRM(s, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                               f.sections, 1, 1, 1000, 250, f.groups));
    NhanDangDamLienTuc(s);
    return s.DamLTVe;
}

std::vector<std::string> supportAxes(const Kdamlt& d) {
    std::vector<std::string> v;
    for (const Kgoi& g : d.Goi)
        v.push_back(g.TKT);
    return v;
}

class SecondaryAxisSupport : public ::testing::TestWithParam<SecondaryCase> {};

// The support on the secondary axis is named after it in the beam data, in the question asked when the stored
// data predate the edit, and in its bubble on the beam drawing; the supports on main axes keep their names.
TEST_P(SecondaryAxisSupport, IsNamedAfterTheAxisInTheDataTheQuestionAndTheDrawing) {
    const SecondaryCase& c = GetParam();
    const KArrDamLT before = recognised(secondaryModel(c, false));
    KArrDamLT after = recognised(secondaryModel(c, true));
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    const std::string first = c.alongX ? "1" : "A";
    const std::string last = c.alongX ? "3" : "C";
    EXPECT_EQ(supportAxes(before[0]), (std::vector<std::string>{first, "", last}));
    EXPECT_EQ(supportAxes(after[0]), (std::vector<std::string>{first, c.axis, last}));

    // Stored data from before the middle column moved onto the secondary axis: spans on the main axes.
    KArrDamLT stored = after;
    stored[0].Goi[1].TKT = c.alongX ? "2" : "B";
    const std::string middle = stored[0].Goi[1].TKT;
    const DoiChieuDam kq = DoiChieuSoLieuDam(stored, after);
    ASSERT_EQ(kq.thayDoi.size(), 1u);
    EXPECT_NE(kq.thayDoi[0].find("gối trên trục " + first + "-" + middle + "-" + last + " nay là " + first + "-" +
                                 c.axis + "-" + last),
              std::string::npos)
        << kq.thayDoi[0];

    cad::Document doc;
    TrangThaiVeDam st;
    after[0].HienDam = true; // as the sheet marks the beams it draws
    VeChiTietDam(doc, st, 0, after[0], 0, 0);
    std::vector<std::string> bubbles;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = std::get_if<cad::TextData>(&doc.item(i).data); t && doc.item(i).layer == "Axis")
            bubbles.push_back(t->text);
    EXPECT_EQ(bubbles, (std::vector<std::string>{first, c.axis, last}));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SecondaryAxisSupport,
    ::testing::Values(
        // A node moved or a span split along a beam of axis A, before and after axis 2.
        SecondaryCase{"SplitNearAxis1", true, 0.5, "1'", std::nullopt},
        SecondaryCase{"SplitBeforeAxis2", true, 4.0, "1'", std::nullopt},
        SecondaryCase{"MovedPastAxis2", true, 6.3, "2'", std::nullopt},
        SecondaryCase{"SplitNearAxis3", true, 11.5, "2'", std::nullopt},
        // The same along a beam of axis 1.
        SecondaryCase{"SplitAlongY", false, 2.0, "A'", std::nullopt},
        SecondaryCase{"MovedAlongYPastB", false, 7.5, "B'", std::nullopt},
        // Beams lying on a secondary axis themselves: named by the axes they cross, never by their own.
        SecondaryCase{"BeamOnSecondaryAxisAlongX", true, 6.3, "2'", 2.0},
        SecondaryCase{"BeamOnSecondaryAxisAlongY", false, 7.5, "B'", 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A beam lying on a secondary axis takes no name from that axis at a support standing on no other axis.
TEST(SecondaryAxisSupport, ABeamOnASecondaryAxisIsNotNamedAfterItAtItsSupports) {
    testing::FrameModel f = secondaryModel({"", true, 6.3, "2'", 2.0}, true);
    std::erase_if(f.xAxes, [](const KTrucKT& a) { return a.TenKT == "2'"; });
    const KArrDamLT beams = recognised(f);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(supportAxes(beams[0]), (std::vector<std::string>{"1", "", "3"}));
}

} // namespace
} // namespace kp::drawing
