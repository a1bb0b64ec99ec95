// The intake exports: the plan model built from small models made in code.

#include "drawing/Norvikcad.h"
#include "drawing/services/BeamRecognition.h"
#include "drawing/services/ModelIntake.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/services/FrameModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

using testing::FrameModel;
using testing::makeFrame;

// Passes a FrameModel to the intake with defaults for a model in metres: 1000 mm per unit and a
// text height of 250. The state is changed in place, so tests that call this twice on one state
// check what is replaced and what is carried over.
bool intake(LibraryState& s, const FrameModel& f, int storey, std::uint8_t mode, double scale = 1000,
            double text = 250) {
    return norvikcad::DocDuLieuTuZRM(s, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                                     f.sections, storey, mode, scale, text, f.groups);
}

// Uses at() so that a missing plan throws and fails the test instead of reading past the end.
const KMatBangKetCau& plan(const LibraryState& s, std::size_t i) { return s.CacMatBangKetCau.MBKC.at(i); }
const std::vector<KNutGiaoTruc>& nodesOf(const LibraryState& s, std::size_t i) {
    return plan(s, i).CacNutGiaoTruc.CacNutGiaoTruc;
}
const std::vector<KNhipDamSan>& spansOf(const LibraryState& s) { return plan(s, 0).CacNhipDam.CacNhipDamSan; }

// Two storeys (levels 0 and 3 m) and one column between them.
FrameModel oneColumn(const std::string& section, double b, double h, bool circular = false) {
    // Lengths are in metres. The 3 after the coordinates marks the member as a column; the beams
    // in these tests carry 1. The foot becomes node 1 and the head node 2, which the slab and
    // shared-node cases below rely on.
    FrameModel f;
    f.section(section, b, h, circular);
    f.storey("Tầng 1", 0);
    f.storey("Tầng 2", 3);
    f.member(1, 2, 0, 1, 2, 3, 3, section, "C1");
    return f;
}

// One row of the table: how to build the model, what to ask of the intake, and what must hold
// afterwards. An ASSERT inside check leaves only that function, so the remaining cases still run.
struct IntakeCase {
    const char* what;
    std::function<FrameModel()> model;
    int storey;
    std::uint8_t mode;
    double textHeight;
    std::function<void(const LibraryState&)> check;
};

TEST(ModelIntake, PlansFromSmallModels) {
    const IntakeCase cases[] = {
        {"a centred 300 x 600 column: LechTrucX H/2, LechTrucY from CanMatDam 0.05 at scale 1000",
         [] {
             FrameModel f = oneColumn("C30x60", 0.3, 0.6);
             // At scale 1000 this is 50 mm. The expected LechTrucY of 250 equals B less that
             // amount, 300 - 50, while LechTrucX is half of H, 600 / 2.
             f.members[0].CanMatDam = 0.05;
             return f;
         },
         0, 1, 250,
         [](const LibraryState& s) {
             // The size is asserted first because the next line takes element 0.
             ASSERT_EQ(nodesOf(s, 0).size(), 1u);
             const KNutGiaoTruc& n = nodesOf(s, 0)[0];
             EXPECT_EQ(n.TenCot, "C1");
             EXPECT_EQ(n.X, 1000);
             EXPECT_EQ(n.Y, 2000);
             EXPECT_EQ(n.KieuBoTri, 2); // around the perimeter
             EXPECT_EQ(n.STTGoc, 0); // numbered by position in plan 0
             EXPECT_EQ(n.TietDienCot.KieuTietDien, 0);
             EXPECT_DOUBLE_EQ(n.TietDienCot.B, 300);
             EXPECT_DOUBLE_EQ(n.TietDienCot.H, 600);
             EXPECT_DOUBLE_EQ(n.TietDienCot.LechTrucX, 300);
             EXPECT_DOUBLE_EQ(n.TietDienCot.LechTrucY, 250);
             EXPECT_EQ(nodesOf(s, 1).at(0).STTGoc, 1); // numbered by member in plan 1
         }},
        {"alignment codes -1 and -3 of a column",
         [] {
             // These negative values act as codes, not as lengths to scale: -3 puts the whole H,
             // 600, into LechTrucX and -1 the whole B, 300, into LechTrucY.
             FrameModel f = oneColumn("C30x60", 0.3, 0.6);
             f.members[0].LechTKTB = -3;
             f.members[0].CanMatDam = -1;
             return f;
         },
         0, 1, 250,
         [](const LibraryState& s) {
             EXPECT_DOUBLE_EQ(nodesOf(s, 0).at(0).TietDienCot.LechTrucX, 600);
             EXPECT_DOUBLE_EQ(nodesOf(s, 0).at(0).TietDienCot.LechTrucY, 300);
         }},
        {"a circular column made from a 0.3 x 0.3 one with the diameter 0.4: the diameter as B, H 0, centred",
         [] { return oneColumn("T40", 0.3, 0.4, true); }, 0, 1, 250,
         [](const LibraryState& s) {
             // For a round section the diameter comes from the second size, 0.4 * 1000 = 400, and
             // not from the 0.3. The offset is half of it, 200.
             const KTietDienCotSan& t = nodesOf(s, 0).at(0).TietDienCot;
             EXPECT_EQ(t.KieuTietDien, 1);
             EXPECT_DOUBLE_EQ(t.B, 400);
             EXPECT_EQ(t.H, 0);
             EXPECT_DOUBLE_EQ(t.LechTrucX, 200);
             EXPECT_EQ(t.GocXoay, 0);
         }},
        {"a centred beam of width 220 and its span fields",
         [] {
             FrameModel f;
             f.section("D22x50", 0.22, 0.5);
             f.storey("Tầng 1", 3);
             f.axis(f.yAxes, "A", 0);
             // member() returns the index of the new entry, which lets the next line change a
             // field the call doesn't take. The beam lies along y = 0, on axis A, and TrucChinh is
             // expected to be true for it.
             const std::size_t m = f.member(0, 0, 3, 6, 0, 3, 1, "D22x50", "D1", "DM1");
             f.members[m].CanMatDam = -0.02;
             return f;
         },
         0, 1, 250,
         [](const LibraryState& s) {
             ASSERT_EQ(spansOf(s).size(), 1u);
             const KNhipDamSan& n = spansOf(s)[0];
             // The offset is half the width, 220 / 2, even though CanMatDam is set. That value is
             // only scaled and kept, -0.02 * 1000 = -20.
             EXPECT_DOUBLE_EQ(n.TietDien.LechTrucDam, 110);
             EXPECT_DOUBLE_EQ(n.TietDien.Rong, 220);
             EXPECT_DOUBLE_EQ(n.TietDien.Cao, 500);
             EXPECT_DOUBLE_EQ(n.TietDien.CanMatDam, -20);
             EXPECT_EQ(n.Tendam, "D1");
             EXPECT_EQ(n.Tendam_don, "DM1");
             // The number counts members from 1, so it is one more than the index in f.members.
             EXPECT_EQ(n.STTGoc, 1);
             EXPECT_TRUE(n.TrucChinh);
             EXPECT_EQ(n.DiemCuoi.X, 6000);
             // Mode 1 leaves the area lists empty; the mode 3 case below expects three zeros in
             // each.
             EXPECT_TRUE(n.DTThepMCTren.empty());
             EXPECT_EQ(s.CacMatBangKetCau.MBKC.size(), 1u); // the last storey gives one plan
         }},
        {"text height 187.5 rounds to 188", [] { return oneColumn("C30x30", 0.3, 0.3); }, 0, 1, 187.5,
         [](const LibraryState& s) {
             EXPECT_EQ(s.CacMatBangKetCau.CaoChu_MBKC, 188);
             EXPECT_TRUE(s.CacMatBangKetCau.GhepCotIsTD);
             EXPECT_EQ(s.CacMatBangKetCau.CLThepTuyetDoiCot, 10.0);
         }},
        {"text height 186.5 rounds to 186", [] { return oneColumn("C30x30", 0.3, 0.3); }, 0, 1, 186.5,
         [](const LibraryState& s) { EXPECT_EQ(s.CacMatBangKetCau.CaoChu_MBKC, 186); }},
        {"the last storey gives one plan from the columns ending there", [] { return oneColumn("C30x30", 0.3, 0.3); },
         1, 1, 250,
         [](const LibraryState& s) {
             // Storey 1 is the top of this model. Nothing stands on it, so its one node comes from
             // the column whose head reaches the level, 3 m scaled to 3000.
             ASSERT_EQ(s.CacMatBangKetCau.MBKC.size(), 1u);
             EXPECT_EQ(plan(s, 0).TenMBKC, "Tầng 2");
             EXPECT_DOUBLE_EQ(plan(s, 0).CaoDoMBKC, 3000);
             EXPECT_EQ(nodesOf(s, 0).size(), 1u);
         }},
        {"a lower storey gives two plans; plan 1 has the same name and level and only nodes",
         [] { return oneColumn("C30x30", 0.3, 0.3); }, 0, 1, 250,
         [](const LibraryState& s) {
             // Storey 0 has a storey above it, which is what makes the second plan appear.
             ASSERT_EQ(s.CacMatBangKetCau.MBKC.size(), 2u);
             EXPECT_EQ(plan(s, 1).TenMBKC, "Tầng 1");
             EXPECT_EQ(plan(s, 1).CaoDoMBKC, 0);
             EXPECT_EQ(nodesOf(s, 1).size(), 1u);
         }},
        {"a column running through the level without a node there stands on it",
         [] {
             FrameModel f;
             f.section("C30x30", 0.3, 0.3);
             // Levels 0, 3 and 6 with a single member from 0 to 6: the requested level, 3, falls
             // in the middle of the column, where the model has no node.
             for (double z : {0.0, 3.0, 6.0})
                 f.storey("T", z);
             f.member(0, 0, 0, 0, 0, 6, 3, "C30x30", "C1");
             return f;
         },
         1, 1, 250, [](const LibraryState& s) { EXPECT_EQ(nodesOf(s, 0).size(), 1u); }},
        {"two columns ending at one point give one node (pass 2)",
         [] {
             FrameModel f = oneColumn("C30x30", 0.3, 0.3);
             // The feet share a point and the heads lie 0.0004 m, or 0.4 mm, apart. That counts as
             // one place, and the column that comes first in the member list gives the node its
             // name.
             f.member(1, 2, 0, 1.0004, 2, 3, 3, "C30x30", "C2");
             return f;
         },
         1, 1, 250,
         [](const LibraryState& s) {
             ASSERT_EQ(nodesOf(s, 0).size(), 1u);
             EXPECT_EQ(nodesOf(s, 0)[0].TenCot, "C1");
         }},
        {"two columns standing on one point give two nodes (pass 1)",
         [] {
             FrameModel f = oneColumn("C30x30", 0.3, 0.3);
             // This shorter form takes node numbers, not coordinates: the second column joins
             // nodes 1 and 2, just as C1 does. At its foot level both are kept, in contrast to the
             // heads in the case above.
             f.member(1, 2, 3, "C30x30", "C2");
             return f;
         },
         0, 1, 250, [](const LibraryState& s) { EXPECT_EQ(nodesOf(s, 0).size(), 2u); }},
        {"mode 3: spans carry three zero areas top and bottom", [] { return makeFrame(1, 1, 1, 6, 5, 3); }, 1, 3, 250,
         [](const LibraryState& s) {
             // One bay each way has four beams, one on each side.
             ASSERT_EQ(spansOf(s).size(), 4u);
             for (const KNhipDamSan& n : spansOf(s)) {
                 EXPECT_EQ(n.DTThepMCTren, std::vector<double>(3, 0.0));
                 EXPECT_EQ(n.DTThepMCDuoi, std::vector<double>(3, 0.0));
             }
         }},
        {"main axes only, scaled; the secondary ones apart",
         [] {
             FrameModel f = oneColumn("C30x30", 0.3, 0.3);
             f.axis(f.xAxes, "1", 0);
             // The false marks the axis as secondary, which keeps it out of CacTKTPhuongX. That is
             // why "2" is expected at index 1.
             f.axis(f.xAxes, "1'", 1.5, false);
             f.axis(f.xAxes, "2", 6);
             return f;
         },
         0, 1, 250,
         [](const LibraryState& s) {
             const auto& x = s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX;
             ASSERT_EQ(x.size(), 2u);
             EXPECT_EQ(x[1].TenTKT, "2");
             EXPECT_EQ(x[1].ToaDo, 6000);
             EXPECT_TRUE(s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY.empty());
             // The secondary axis is kept apart, scaled, for the names of the beam supports on it.
             EXPECT_EQ(s.CacMatBangKetCau.CacTrucKienTruc.CacTrucPhuPhuongX,
                       (std::vector<KTrucKienTruc>{{"1'", 1500}}));
             EXPECT_TRUE(s.CacMatBangKetCau.CacTrucKienTruc.CacTrucPhuPhuongY.empty());
         }},
        {"slab data of the shells at the level: centres already in millimetres, sections scaled",
         [] {
             FrameModel f = oneColumn("C30x30", 0.3, 0.3);
             TTietDienSan ts;
             ts.TenTietDien = "S10";
             ts.ChieuDay = 0.1;
             ts.DoLechSan = -0.05;
             f.slabSections.push_back(ts);
             TShell sh;
             // Node 1 is the foot of the column, at the level of storey 0. Node 2, used for the
             // third shell, is its head at 3 m.
             sh.DinhSan = {1};
             sh.kieusan = 1;
             sh.TamShell = {2500, 2000, 0};
             sh.TD = "S10";
             f.shells = {sh, sh, sh};
             f.shells[1].TD = "S99"; // no such slab section: skipped
             f.shells[2].DinhSan = {2}; // corner above the level: not this plan's
             return f;
         },
         0, 1, 250,
         [](const LibraryState& s) {
             ASSERT_EQ(plan(s, 0).ArrSanVesk.size(), 1u);
             const KSanVesk& e = plan(s, 0).ArrSanVesk[0];
             // The centre must stay at 2500: scaling it like the section would give 2500000. The
             // thickness and the offset are in metres and do get scaled, 0.1 to 100 and -0.05 to
             // -50.
             EXPECT_EQ(e.TamSan.X, 2500);
             EXPECT_EQ(e.TamSan.Y, 2000);
             EXPECT_DOUBLE_EQ(e.ChieuDay, 100);
             EXPECT_DOUBLE_EQ(e.DoLechTruc, -50);
             EXPECT_EQ(e.KieuSan, 1);
             EXPECT_FALSE(e.DaGan);
         }},
    };
    for (const IntakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh state, so no plan or bearing from an earlier row can affect it.
        LibraryState s;
        const FrameModel f = c.model();
        EXPECT_TRUE(intake(s, f, c.storey, c.mode, 1000, c.textHeight));
        c.check(s);
    }
}

TEST(ModelIntake, StripFootingPlanReplacesTheFloorSpans) {
    // Two bays by one give six columns and seven beams, four along X and three along Y.
    const FrameModel f = makeFrame(2, 1, 1, 6, 5, 3);
    LibraryState s;
    ASSERT_TRUE(intake(s, f, 0, 1));
    // The same state is used for all three calls, so the floor spans are really there when the
    // strip-footing plan replaces them.
    ASSERT_TRUE(intake(s, f, 1, 1));
    ASSERT_EQ(spansOf(s).size(), 7u);
    // Mode 2 turns the beams of the storey into strips. The floor list has to end up empty, or the
    // plan would hold the same beams in both lists.
    ASSERT_TRUE(intake(s, f, 1, 2, 1000));
    EXPECT_TRUE(spansOf(s).empty());
    const auto& strips = plan(s, 0).CacNhipDamMbang.CacNhipDamMBMBang;
    ASSERT_EQ(strips.size(), 7u);
    for (const KNhipDamMBMBang& n : strips) {
        EXPECT_TRUE(n.TietDien.TietDienChuT);
        EXPECT_EQ(n.TietDien.Rong, 300);
        EXPECT_EQ(n.TietDien.Cao, 600);
        EXPECT_EQ(n.TietDien.LechTrucDam, 150);
        EXPECT_EQ(n.TietDien.RongCanhTrai, 300);
        EXPECT_EQ(n.TietDien.RongCanhPhai, 300);
        EXPECT_EQ(n.TietDien.DayMepTrongTrai, 300);
        EXPECT_EQ(n.TietDien.DayMepNgoaiPhai, 200);
    }
    EXPECT_EQ(strips[0].STTGoc, 7); // after the six columns
    EXPECT_EQ(strips[0].Tendam, "DX1-1");
}

TEST(ModelIntake, BeamGroupsToDraw) {
    // Builds a group of two beams named after it, the first being its representative: "G3" holds
    // "G3a" and "G3b" and is represented by "G3a".
    auto group = [](const char* name, bool kieuNhom, bool daNhom) {
        TNhomDam g;
        g.Ten = name;
        g.KieuNhom = kieuNhom;
        g.DaNhom = daNhom;
        g.HienThi = true;
        g.DanhSachDam = {std::string(name) + "a", std::string(name) + "b"};
        g.DaiDien = std::string(name) + "a";
        return g;
    };
    LibraryState s;
    // The four groups cover the four combinations of the two flags. Only G2, with KieuNhom false
    // and DaNhom true, is left out, and the others keep their order.
    const std::vector<TNhomDam> groups = {group("G1", true, false), group("G2", false, true), group("G3", false, false),
                                          group("G4", true, true)};
    ASSERT_TRUE(norvikcad::DocLaiNhomDamTuZRM(s, {}, 0, 1000, groups));
    ASSERT_EQ(s.NhomDamBV.size(), 3u);
    EXPECT_EQ(s.NhomDamBV[0].Ten, "G1");
    EXPECT_EQ(s.NhomDamBV[1].Ten, "G3");
    EXPECT_EQ(s.NhomDamBV[2].Ten, "G4");
    EXPECT_EQ(s.NhomDamBV[1].DanhSachDam, (std::vector<std::string>{"G3a", "G3b"}));
    EXPECT_EQ(s.NhomDamBV[1].DaiDien, "G3a");
    EXPECT_TRUE(s.NhomDamBV[1].HienThi);
    // A second call replaces the list and doesn't add to it, so one group that is left out gives
    // an empty result.
    ASSERT_TRUE(norvikcad::DocLaiNhomDamTuZRM(s, {}, 0, 1000, {group("G2", false, true)}));
    EXPECT_TRUE(s.NhomDamBV.empty());
}

// A member the user has not grouped is drawn and recognised under its parent's name, else its own label,
// else its number: a column without any name still carries the beam over it as a support.
TEST(ModelIntake, UngroupedMembersKeepANameAndColumnsStaySupports) {
    struct Case {
        const char* what;
        std::string group, parent, label;
        std::string expected;
    };
    // Each row clears one more name from the front, so the expected name moves on to the next
    // source. The last one falls back to the member's number, which counts from 1.
    const Case cases[] = {
        {"grouped", "C1", "CM1", "C-A1", "C1"},
        {"parent only", "", "CM1", "C-A1", "CM1"},
        {"label only", "", "", "C-A1", "C-A1"},
        {"no name at all: its number", "", "", "", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two bays of 6 m at level 3 over three columns; the middle column (member 4) is named by the case.
        FrameModel f;
        f.section("D22x50", 0.22, 0.5);
        f.section("C30x30", 0.3, 0.3);
        f.storey("Tầng 1", 0);
        f.storey("Tầng 2", 3);
        f.axis(f.yAxes, "A", 0);
        // The three nodes are shared by number, so both beams and the middle column meet in the
        // same node b.
        const int a = f.node(0, 0, 3), b = f.node(6, 0, 3), d = f.node(12, 0, 3);
        // The group name is empty and only the parent's name "DX1" is given, so the beams go
        // through the same fallback as the column.
        f.member(a, b, 1, "D22x50", "", "DX1");
        f.member(b, d, 1, "D22x50", "", "DX1");
        f.member(0, 0, 0, 0, 0, 3, 3, "C30x30", "C0");
        // Two beams and one column come before it, which makes this member 4. No name is passed
        // here; the three lines below set each source from the case.
        const std::size_t mid = f.member(f.node(6, 0, 0), b, 3, "C30x30");
        f.members[mid].TenNhomCot = c.group;
        f.members[mid].TenCotMe = c.parent;
        f.members[mid].TenTD = c.label;
        f.member(12, 0, 0, 12, 0, 3, 3, "C30x30", "C2");
        LibraryState s;
        ASSERT_TRUE(intake(s, f, 1, 1));
        // The nodes follow the order of the columns in the member list, so index 1 is the middle
        // one.
        ASSERT_EQ(nodesOf(s, 0).size(), 3u);
        EXPECT_EQ(nodesOf(s, 0)[1].TenCot, c.expected);
        for (const KNhipDamSan& n : spansOf(s)) EXPECT_EQ(n.Tendam, "DX1"); // ungrouped beams: the parent's name
        // Recognition works on the spans and nodes the intake left in the state, so it must come
        // after it. Two spans and three supports show that the middle column was found whatever
        // its name came from.
        NhanDangDamLienTuc(s);
        ASSERT_EQ(s.DamLTVe.size(), 1u);
        EXPECT_EQ(s.DamLTVe[0].sonhip, 2);
        ASSERT_EQ(s.DamLTVe[0].Goi.size(), 3u);
        EXPECT_EQ(s.DamLTVe[0].Goi[1].TenGoiDuoi, c.expected);
    }
}

TEST(ModelIntake, FootingCopiesAreScaledAndTheProgramsArraysStay) {
    TMongDon_Coc don;
    don.KieuMongDon = true;
    don.Ten = "M1";
    don.XMong = 2;
    don.CaoMong = 0.6;
    don.HChonCoc = 0.1;
    don.BoTriCoc = {{0.5, 0.5}};
    // The second type copies the first and differs in its flag, name and piles, so the different
    // treatment of the piles below comes from the flag.
    TMongDon_Coc coc = don;
    coc.KieuMongDon = false;
    coc.Ten = "MC1";
    coc.BoTriCoc = {{0.5, -0.5}, {-0.5, 0.5}};
    TMangMongDon_Coc placed;
    placed.ToaDoX = 6;
    placed.ToaDoY = 5;
    placed.KieuMong = "MC1";
    const std::vector<TMongDon_Coc> types = {don, coc};
    const std::vector<TMangMongDon_Coc> placedList = {placed};
    // Copies taken before the call show that the caller's arrays keep their metre values while the
    // state receives the scaled ones.
    const auto typesBefore = types;
    const auto placedBefore = placedList;
    LibraryState s;
    ASSERT_TRUE(norvikcad::DocMongDon_CocTuZRM(s, types, placedList, 1000));
    EXPECT_EQ(types, typesBefore);
    EXPECT_EQ(placedList, placedBefore);
    ASSERT_EQ(s.MongDon_CocVe.size(), 2u);
    EXPECT_DOUBLE_EQ(s.MongDon_CocVe[0].XMong, 2000);
    EXPECT_DOUBLE_EQ(s.MongDon_CocVe[0].CaoMong, 600);
    EXPECT_DOUBLE_EQ(s.MongDon_CocVe[0].HChonCoc, 100);
    EXPECT_DOUBLE_EQ(s.MongDon_CocVe[0].BoTriCoc[0].XCoc, 0.5); // piles of a pile cap only
    // With KieuMongDon false the pile positions are scaled too, 0.5 * 1000 = 500.
    EXPECT_DOUBLE_EQ(s.MongDon_CocVe[1].BoTriCoc[0].XCoc, 500);
    EXPECT_DOUBLE_EQ(s.MongDon_CocVe[1].BoTriCoc[1].YCoc, 500);
    EXPECT_EQ(s.MongDon_CocVe[1].Ten, "MC1");
    ASSERT_EQ(s.MangMongDon_CocVe.size(), 1u);
    EXPECT_DOUBLE_EQ(s.MangMongDon_CocVe[0].ToaDoX, 6000);
    EXPECT_DOUBLE_EQ(s.MangMongDon_CocVe[0].ToaDoY, 5000);
    EXPECT_EQ(s.MangMongDon_CocVe[0].KieuMong, "MC1");
}

TEST(ModelIntake, ColumnPlansOfEveryStorey) {
    const FrameModel f = makeFrame(2, 1, 2, 6, 5, 3);
    LibraryState s;
    // Storey 2 is the top, so this leaves a single plan with spans. The next call has to extend
    // the list to one plan for each of the three storeys.
    ASSERT_TRUE(intake(s, f, 2, 1));
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(s, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000, 250,
                                         f.groups));
    ASSERT_EQ(s.CacMatBangKetCau.MBKC.size(), 3u);
    EXPECT_EQ(plan(s, 0).TenMBKC, "Tầng 1");
    EXPECT_EQ(nodesOf(s, 0).size(), 6u);
    EXPECT_EQ(nodesOf(s, 1).size(), 6u);
    EXPECT_TRUE(nodesOf(s, 2).empty()); // no column rises above the top
    // The first storey takes numbers 1 to 13, six columns and seven beams, so the next column is
    // 14.
    EXPECT_EQ(nodesOf(s, 1)[0].STTGoc, 14); // numbered by member: the first column of the second storey
    EXPECT_FALSE(spansOf(s).empty()); // a plan that existed keeps its spans
}

// Project A, storey 2, then project B, storey 0: nothing of A remains in the state.
// Columns whose heads lie 9.9, 10 and 10.1 mm off their feet along X and Y, at many places, in metres,
// centimetres and millimetres: the column sheet takes the same columns in every unit, those the classifier
// and the analysis take (up to 10 mm), and leaves out the others; a round column made from a 0.3 x 0.3 one
// with the diameter 0.4 is on it at 400.
TEST(ModelIntake, TheColumnSheetTakesTheColumnsTheAnalysisTakesInEveryUnit) {
    const double offsets[] = {9.9, 10, 10.1};
    const double directions[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Holds one list of accepted member numbers per unit, metres first, for the comparison at the
    // end.
    std::vector<std::vector<int>> taken;
    for (const double mmPerUnit : {1000.0, 10.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << mmPerUnit << " mm per unit");
        // Goes through decimal text with seven places, so the numbers carry the rounding of typed
        // input. At X = 512.3456 m the difference to 512.3556 isn't exactly 0.01 in binary, so a
        // limit of 10 mm has to allow for such noise.
        auto u = [&](double mm) { // typed in the unit
            char text[64];
            std::snprintf(text, sizeof text, "%.7f", mm / mmPerUnit);
            return std::stod(text);
        };
        FrameModel f;
        f.section("C30x30", u(300), u(300));
        f.section("T40", u(300), u(400), true);
        f.storey("Tầng 1", 0);
        f.storey("Tầng 2", u(3300));
        f.storey("Tầng 3", u(6600));
        int k = 0;
        for (const double X : {0.0, 3300.0, 7200.0, 12345.0, 512345.6})
            for (const double off : offsets)
                for (const auto& d : directions) {
                    // Moves each column 3000 mm further along Y, so no two share a place. The name
                    // is formed after k has grown, so the first column stands at y = 0 and is
                    // called C1, in step with its member number. The round section goes to the 10
                    // mm offset along +X, one column for each X.
                    const double x = X, y = 3000.0 * k++;
                    // Stored as columns, all of them: the sheet decides from the nodes.
                    f.member(u(x), u(y), 0, u(x + off * d[0]), u(y + off * d[1]), u(3300), 3,
                             off == 10 && d[0] > 0 ? "T40" : "C30x30", "C" + std::to_string(k));
                }
        LibraryState s;
        ASSERT_TRUE(norvikcad::DocSLCotTuZRM(s, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, mmPerUnit,
                                             250, f.groups));
        std::vector<int> members;
        for (const KNutGiaoTruc& n : nodesOf(s, 0)) {
            members.push_back(n.STTGoc);
            // STTGoc counts from 1 and the list from 0. Going back to the source member tells
            // which section the node should have.
            const TGraphLine& m = f.members.at(static_cast<std::size_t>(n.STTGoc) - 1);
            if (m.TD == "T40") {
                EXPECT_EQ(n.TietDienCot.KieuTietDien, 1);
                EXPECT_NEAR(n.TietDienCot.B, 400, 1e-6);
            } else {
                EXPECT_NEAR(n.TietDienCot.B, 300, 1e-6);
            }
        }
        // Five X positions, two accepted offsets and four directions give 40 of the 60 columns.
        EXPECT_EQ(members.size(), 5u * 2u * 4u) << "9.9 and 10 mm are columns, 10.1 mm is not";
        taken.push_back(members);
    }
    // Compares the member numbers themselves and not just how many there are, so a column swapped
    // for another between units would show.
    EXPECT_EQ(taken[1], taken[0]);
    EXPECT_EQ(taken[2], taken[0]);
}

TEST(ModelIntake, EveryIntakeStartsFromFreshEntries) {
    // Project A has 4 by 3 = 12 nodes on a level, so index 24 below is the first node of level 2.
    FrameModel a = makeFrame(3, 2, 3, 6, 5, 3);
    TTietDienSan ts;
    ts.TenTietDien = "S10";
    ts.ChieuDay = 0.1;
    a.slabSections = {ts};
    TShell sh;
    sh.DinhSan = {a.nodes[24].Ten}; // a node of level 2
    sh.TD = "S10";
    a.shells = {sh};
    a.groups = {TNhomDam{"G", "", "", true, false, true, false, {"DX1-2"}, "DX1-2"}};
    LibraryState s;
    ASSERT_TRUE(intake(s, a, 2, 1));
    NhanDangDamLienTuc(s);
    // Project A must really have left bearings and slab data behind; otherwise the empty lists
    // expected after B would prove nothing.
    ASSERT_FALSE(nodesOf(s, 0).at(0).MangGoiAo.empty());
    ASSERT_EQ(plan(s, 0).ArrSanVesk.size(), 1u);

    // B: one bay, other names, no main axes, no groups, no slabs; its columns at A's positions.
    FrameModel b = makeFrame(1, 1, 1, 6, 5, 3.3);
    // Without main axes the intake of B has nothing to put in the axis lists, so an axis of A left
    // there would be seen.
    for (KTrucKT& x : b.xAxes) x.TrucChinh = false;
    for (KTrucKT& y : b.yAxes) y.TrucChinh = false;
    for (TGraphLine& m : b.members) {
        // The added letter tells B's columns from A's. Since they stand at the same positions, a
        // node reused from A would otherwise be hard to notice.
        if (m.Parallel == 3) m.TenNhomCot = "K" + m.TenNhomCot;
    }
    ASSERT_TRUE(intake(s, b, 0, 1));
    ASSERT_EQ(s.CacMatBangKetCau.MBKC.size(), 2u);
    EXPECT_TRUE(spansOf(s).empty()); // level 0 of B has no beams
    ASSERT_EQ(nodesOf(s, 0).size(), 4u);
    // Storey 0 gives two plans, and both must have new nodes: no bearings, four zero areas and a
    // name of B.
    for (std::size_t p : {0u, 1u}) {
        for (const KNutGiaoTruc& n : nodesOf(s, p)) {
            EXPECT_TRUE(n.MangGoiAo.empty());
            EXPECT_EQ(n.DTThepMCTren, (std::array<double, 4>{}));
            EXPECT_EQ(n.TenCot.substr(0, 1), "K");
        }
    }
    EXPECT_TRUE(plan(s, 0).ArrSanVesk.empty());
    EXPECT_TRUE(s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX.empty());
    EXPECT_TRUE(s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY.empty());
    EXPECT_TRUE(s.NhomDamBV.empty());
}

TEST(ModelIntake, TheSameStoreyTakenInAgainKeepsItsBearings) {
    const FrameModel f = makeFrame(3, 2, 2, 6, 5, 3);
    LibraryState s;
    ASSERT_TRUE(intake(s, f, 1, 1));
    NhanDangDamLienTuc(s);
    auto& first = s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
    ASSERT_EQ(first.at(5).MangGoiAo.size(), 2u);
    // These two marks change the recognised bearings, so the test would fail if the next intake
    // emptied them or rebuilt them from the model.
    first[5].MangGoiAo[1].DamPhu = true;
    first[5].MangGoiAo[0].NguoiDungThayDoi = true;
    // A copy, because the next intake may rebuild the vectors that `first` refers to. For the same
    // reason the checks below fetch the nodes again through nodesOf.
    const std::vector<KGoiAo> bearings = first[5].MangGoiAo;
    ASSERT_TRUE(intake(s, f, 1, 1));
    EXPECT_EQ(nodesOf(s, 0)[5].MangGoiAo, bearings);
    // Changing the mode to 3 for the same storey must not drop the bearings either.
    ASSERT_TRUE(intake(s, f, 1, 3));
    EXPECT_EQ(nodesOf(s, 0)[5].MangGoiAo, bearings);
}

TEST(ModelIntake, InvalidScaleOrUnknownNamesGiveFalse) {
    // Catches the messages for the length of the test, so that their number and text can be
    // checked.
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    FrameModel f = makeFrame(1, 1, 1, 6, 5, 3);
    LibraryState s;
    ASSERT_TRUE(intake(s, f, 1, 1));
    NhanDangDamLienTuc(s);
    // Taken after a full intake and recognition, so a refused call that clears or alters part of a
    // filled state is noticed.
    const LibraryState before = s;
    // Zero and a negative scale are both refused, by each of the four entry points.
    for (double scale : {0.0, -1000.0}) {
        EXPECT_FALSE(intake(s, f, 1, 1, scale));
        EXPECT_FALSE(norvikcad::DocSLCotTuZRM(s, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, scale,
                                              250, f.groups));
        EXPECT_FALSE(norvikcad::DocLaiNhomDamTuZRM(s, f.storeys, 1, scale, f.groups));
        // Even with nothing to convert, a bad scale gives false.
        EXPECT_FALSE(norvikcad::DocMongDon_CocTuZRM(s, {}, {}, scale));
    }
    // Storey 7 doesn't exist in a model of one storey height.
    EXPECT_FALSE(intake(s, f, 7, 1));
    // One comparison covers all nine refused calls. They must also have been silent, since the
    // caller learns of the refusal from the return value.
    EXPECT_EQ(s, before);
    EXPECT_TRUE(rec.messages().empty());

    // A beam of an unknown section and a column with a missing end node are skipped and named once.
    f.members[4].TD = "D99";
    f.members[1].StopPoint = 999;
    // Here false doesn't mean that nothing was done: the plan is still built from the other
    // members, three of the four beams and three of the four columns.
    EXPECT_FALSE(intake(s, f, 1, 1));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, std::string(ThongBaoBoQuaThanh) + "2, 5");
    EXPECT_EQ(spansOf(s).size(), 3u);
    EXPECT_EQ(nodesOf(s, 0).size(), 3u);
}

} // namespace
} // namespace kp::drawing
