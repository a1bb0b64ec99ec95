// Continuous-beam recognition on small plans built in code.

#include "drawing/services/BeamRecognition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kp::drawing {
namespace {

KNhipDamSan span(double x1, double y1, double x2, double y2, const std::string& name = "D1",
                 std::vector<double> top = {1, 2, 3}) {
    // The top areas 1, 2, 3 and bottom areas 10, 20, 30 are deliberately unsymmetrical: joining
    // and reversing spans shows in the resulting order.
    KNhipDamSan n;
    n.Tendam = name;
    n.Tendam_don = name + "m";
    n.DiemDau = {x1, y1, 0};
    n.DiemCuoi = {x2, y2, 0};
    n.TietDien.Rong = 220;
    n.TietDien.Cao = 500;
    // Half of the width 220, so the axis runs through the middle of the beam.
    n.TietDien.LechTrucDam = 110;
    n.DTThepMCTren = top;
    n.DTThepMCDuoi = {10, 20, 30};
    return n;
}

KNutGiaoTruc column(double x, double y, const std::string& name = "C", double B = 300, double H = 300) {
    KNutGiaoTruc n;
    n.X = x;
    n.Y = y;
    // The default name is not empty, so a column made without a name argument does cut a beam;
    // pass "" for one that must not.
    n.TenCot = name;
    n.TietDienCot.B = B;
    n.TietDienCot.H = H;
    // H is the side along X and B the side along Y, hence H / 2 goes with X. A case that sets H to
    // 0 gets LechTrucX 0 and must set it by hand.
    n.TietDienCot.LechTrucX = H / 2;
    n.TietDienCot.LechTrucY = B / 2;
    return n;
}

KMatBangKetCau planOf(double level, std::vector<KNhipDamSan> spans, std::vector<KNutGiaoTruc> nodes) {
    // All plans get the same name, so cases with several plans tell them apart by position in the
    // list.
    KMatBangKetCau p;
    p.TenMBKC = "T";
    p.CaoDoMBKC = level;
    p.CacNhipDam.CacNhipDamSan = std::move(spans);
    p.CacNutGiaoTruc.CacNutGiaoTruc = std::move(nodes);
    return p;
}

// The invariants every recognised record keeps.
void expectInvariants(const KArrDamLT& beams) {
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const Kdamlt& d = beams[i];
        SCOPED_TRACE("beam " + std::to_string(i));
        // The number equals the position in the list; bearings refer to a beam by it through
        // IDdam.
        EXPECT_EQ(d.SttDam, static_cast<int>(i));
        EXPECT_GE(d.sonhip, 1);
        EXPECT_EQ(d.Nhip.size(), static_cast<std::size_t>(d.sonhip));
        // Supports enclose the spans: n spans have n + 1 supports, the two ends included.
        EXPECT_EQ(d.sogoi, d.sonhip + 1);
        EXPECT_EQ(d.Goi.size(), static_cast<std::size_t>(d.sogoi));
        // Asserted, not expected, because the next line reads element 0. A failure leaves this
        // helper, and the caller then goes on to its own check.
        ASSERT_EQ(d.DLVe.size(), 1u);
        EXPECT_EQ(d.DLVe[0].TenDam, d.Ten);
        EXPECT_EQ(d.LopBVDam, 25);
        EXPECT_EQ(d.sld, 1);
        // Recognition fills geometry and required areas; the reinforcement counts and lists start
        // empty.
        EXPECT_EQ(d.sthepDuoi + d.sthepTren + d.sothepCT + d.sthepdai + d.smcthep, 0);
        EXPECT_TRUE(d.ThepDuoi.empty() && d.ThepTren.empty() && d.ThepCT.empty() && d.ThDai.empty());
        double last = 0;
        for (std::size_t t = 0; t < d.Nhip.size(); ++t) {
            EXPECT_EQ(d.Nhip[t].STTNhip, static_cast<int>(t));
            // vtNhip is the position of a span's far end as a share of the beam's length, so it
            // may not fall from one span to the next.
            EXPECT_GE(d.Nhip[t].vtNhip, last);
            // Catches a division by a beam length of zero.
            EXPECT_TRUE(std::isfinite(d.Nhip[t].vtNhip));
            last = d.Nhip[t].vtNhip;
            EXPECT_EQ(d.Nhip[t].LoaiTietDien.LechTKT, 0);
            // A span merged from several plan spans still names just one of them.
            EXPECT_EQ(d.Nhip[t].STTGoc.size(), 1u);
        }
        for (const Kgoi& g : d.Goi) {
            EXPECT_EQ(g.cgt, 0);
            EXPECT_EQ(g.cgd, 0);
        }
    }
}

// The plans come from a function because recognition also writes bearings into them: each case
// starts from fresh ones, and `check` receives them after the run.
struct RecognitionCase {
    const char* what;
    std::function<KCacMatBangKetCau()> plans;
    std::function<void(const KArrDamLT&, const KCacMatBangKetCau&)> check;
};

TEST(BeamRecognition, SmallPlans) {
    const RecognitionCase cases[] = {
        {"two collinear spans without a column between: one span of their summed length",
         [] {
             KCacMatBangKetCau m;
             m.MBKC = {planOf(3000, {span(0, 0, 3000, 0), span(3000, 0, 6000, 0)},
                              {column(0, 0, "C1"), column(6000, 0, "C2")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].sonhip, 1);
             // Lengths between successive chain points with a closing 0, so there is one entry
             // more than there are plan spans.
             EXPECT_EQ(b[0].doan, (std::vector<double>{3000, 3000, 0}));
             EXPECT_EQ(b[0].Nhip[0].ChieuDaiNhip, 6000);
             // The areas of the merged plan spans are put one after the other, three values per
             // plan span.
             EXPECT_EQ(b[0].Nhip[0].DTThepMCTren, (std::vector<double>{1, 2, 3, 1, 2, 3}));
             // Of the plan spans 0 and 1 merged here, the last one gives the index.
             EXPECT_EQ(b[0].Nhip[0].STTGoc, std::vector<int>{1});
             // Far end at 6000 of 6000. In the next case the column at 3000 ends the first span at
             // 3000 / 6000 = 0.5.
             EXPECT_EQ(b[0].Nhip[0].vtNhip, 1);
             EXPECT_EQ(b[0].Ten, "D1");
             EXPECT_EQ(b[0].TenDam_Don, "D1m");
             EXPECT_EQ(b[0].CaoDoDam, "3000");
             EXPECT_EQ(b[0].Goi[0].TenGoiDuoi, "C1");
             EXPECT_EQ(b[0].Goi[1].TenGoiDuoi, "C2");
             EXPECT_EQ(b[0].Goi[0].lg, 0);
         }},
        {"the same spans with a named column between: two spans, an interior support",
         [] {
             KCacMatBangKetCau m;
             m.MBKC = {planOf(0, {span(0, 0, 3000, 0), span(3000, 0, 6000, 0)},
                              {column(0, 0), column(3000, 0, "C2"), column(6000, 0)})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             ASSERT_EQ(b[0].sonhip, 2);
             // lg is 1 at the support between two spans and 0 at both ends of the beam.
             EXPECT_EQ(b[0].Goi[1].lg, 1);
             EXPECT_EQ(b[0].Goi[1].TenGoiDuoi, "C2");
             EXPECT_EQ(b[0].Goi[0].lg, 0);
             EXPECT_EQ(b[0].Goi[2].lg, 0);
             EXPECT_DOUBLE_EQ(b[0].Nhip[0].vtNhip, 0.5);
             EXPECT_EQ(b[0].Nhip[1].STTGoc, std::vector<int>{1});
         }},
        {"a column without a name or without width between does not cut the beam",
         [] {
             KCacMatBangKetCau m;
             // The node at 3000 has a size but no name, the node at 6000 a name but B = 0. Either
             // lack is enough, so the three plan spans stay one span.
             m.MBKC = {planOf(0, {span(0, 0, 3000, 0), span(3000, 0, 6000, 0), span(6000, 0, 9000, 0)},
                              {column(3000, 0, ""), column(6000, 0, "C3", 0, 300)})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].sonhip, 1);
         }},
        {"two spans at right angles record each other at their ends",
         [] {
             KCacMatBangKetCau m;
             KNhipDamSan x = span(0, 0, 6000, 0, "DX");
             // Set to 0 on both beams so that the expected dx below comes from the half width of
             // the crossing beam alone.
             x.TietDien.LechTrucDam = 0;
             x.TietDien.CanMatDam = -20;
             KNhipDamSan y = span(6000, 0, 6000, 5000, "DY");
             y.TietDien.LechTrucDam = 0;
             y.TietDien.Rong = 300;
             y.TietDien.Cao = 600;
             m.MBKC = {planOf(0, {x, y}, {})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 2u);
             ASSERT_EQ(b[0].Nhip[0].damphu.size(), 1u);
             const KDamPhu& onX = b[0].Nhip[0].damphu[0];
             EXPECT_EQ(onX.bdp, 300);
             EXPECT_EQ(onX.hdp, 600);
             // DY meets DX at 6000 from its start, and half of DY's width 300 is added.
             EXPECT_DOUBLE_EQ(onX.dx, 6000 + 150); // along X: sigma +1
             ASSERT_EQ(b[1].Nhip[0].damphu.size(), 1u);
             const KDamPhu& onY = b[1].Nhip[0].damphu[0];
             EXPECT_EQ(onY.bdp, 220);
             // DX was given CanMatDam -20 and DY none; the record of DX on DY carries the -20.
             EXPECT_EQ(onY.dy, -20);
             // DX crosses at the start of DY, distance 0, and half of its width 220 is subtracted.
             EXPECT_DOUBLE_EQ(onY.dx, 0 - 110); // vertical beam: sigma -1
         }},
        {"a span whose slope differs by 0.01 starts a new beam",
         [] {
             KCacMatBangKetCau m;
             // Slopes 0 and 10 / 1000 = 0.01: the limit itself already separates. The next case
             // has 0.00999 and chains.
             m.MBKC = {planOf(0, {span(0, 0, 1000, 0), span(1000, 0, 2000, 10)}, {})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) { EXPECT_EQ(b.size(), 2u); }},
        {"a slope within 0.01 chains",
         [] {
             KCacMatBangKetCau m;
             m.MBKC = {planOf(0, {span(0, 0, 1000, 0), span(1000, 0, 2000, 9.99)}, {})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) { EXPECT_EQ(b.size(), 1u); }},
        {"two spans each within 1 of vertical always chain",
         [] {
             KCacMatBangKetCau m;
             // The slopes are 6000 and -6000, far apart as numbers. The chain holds because both
             // spans move just 0.5 in X, which counts as vertical.
             m.MBKC = {planOf(0, {span(0, 0, 0.5, 3000), span(0.5, 3000, 0, 6000)}, {})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].doan.size(), 3u);
         }},
        {"a seed in the middle of its chain: chain point 0 is the far end on its start side",
         [] {
             KCacMatBangKetCau m;
             // The seed runs from 6000 to 3000. Plan span 2 extends it on the start side to 9000
             // and plan span 1 on the end side to 0, so the chain points are 9000, 6000, 3000, 0.
             // The column at 3000 cuts it into 9000-3000 and 3000-0.
             m.MBKC = {planOf(0, {span(6000, 0, 3000, 0, "MID"), span(0, 0, 3000, 0), span(9000, 0, 6000, 0)},
                              {column(3000, 0, "C")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             // The beam is named after its seed, not after the span at its start.
             EXPECT_EQ(b[0].Ten, "MID");
             EXPECT_EQ(b[0].DLVe[0].Xd, 9000);
             EXPECT_EQ(b[0].DLVe[0].Xc, 0);
             ASSERT_EQ(b[0].sonhip, 2);
             EXPECT_EQ(b[0].Nhip[0].ChieuDaiNhip, 6000);
             // Span 0 takes its section from its last plan span, the seed (index 0).
             EXPECT_EQ(b[0].Nhip[0].STTGoc, std::vector<int>{0});
             EXPECT_EQ(b[0].Nhip[1].STTGoc, std::vector<int>{1});
         }},
        {"a span drawn against the beam gives its areas reversed",
         [] {
             KCacMatBangKetCau m;
             // The beam runs from 0 to 6000 while the second span is drawn from 6000 to 3000, so
             // its 4, 5, 6 must read 6, 5, 4 along the beam.
             m.MBKC = {planOf(0, {span(0, 0, 3000, 0), span(6000, 0, 3000, 0, "D1", {4, 5, 6})}, {})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].Nhip[0].DTThepMCTren, (std::vector<double>{1, 2, 3, 6, 5, 4}));
             EXPECT_EQ(b[0].Nhip[0].DTThepMCDuoi, (std::vector<double>{10, 20, 30, 30, 20, 10}));
         }},
        {"the top storey: no upper column anywhere, a DK beam gets kd 0",
         [] {
             KCacMatBangKetCau m;
             // Both beams lie on the last plan of the list and differ in name: DK1 gets kd 0, D2
             // keeps 1. The next case has a DK1 that is not on the last plan and gets 1.
             m.MBKC = {planOf(0, {span(0, 0, 6000, 0, "DK1"), span(0, 0, 0, 5000, "D2")},
                              {column(0, 0, "C1"), column(6000, 0, "C2")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 2u);
             EXPECT_EQ(b[0].kd, 0);
             EXPECT_EQ(b[1].kd, 1);
             for (const Kgoi& g : b[0].Goi) {
                 EXPECT_TRUE(g.TenGoiTren.empty());
                 // Without an upper column its width stays 0, while the lower one is filled from
                 // the plan's own nodes.
                 EXPECT_EQ(g.bgt, 0);
                 EXPECT_EQ(g.bgd, 300);
                 EXPECT_EQ(g.dxgd, 150);
             }
         }},
        {"upper columns come from the plan of the next level rank",
         [] {
             KCacMatBangKetCau m;
             KNutGiaoTruc up = column(6000, 0, "CT", 400, 500);
             up.TietDienCot.KieuTietDien = 0;
             // Both plans have level 3000, so a search for a greater level would find nothing.
             // Equal levels still take successive ranks, and the second plan serves as the storey
             // above.
             m.MBKC = {planOf(3000, {span(0, 0, 6000, 0, "DK1")}, {column(0, 0, "C1"), column(6000, 0, "C2")}),
                       planOf(3000, {}, {up})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].kd, 1); // not on the last plan of the list
             // The upper plan has no node at (0, 0); a support without a matching node above keeps
             // an empty name.
             EXPECT_TRUE(b[0].Goi[0].TenGoiTren.empty());
             EXPECT_EQ(b[0].Goi[1].TenGoiTren, "CT");
             EXPECT_EQ(b[0].Goi[1].bgt, 500); // along X: the side H
             EXPECT_EQ(b[0].Goi[1].dxgt, 250);
         }},
        {"the width rule: H 0 gives B in both directions; a rectangle gives H along X and B along Y",
         [] {
             KCacMatBangKetCau m;
             KNutGiaoTruc round = column(0, 0, "CR", 400, 0);
             round.TietDienCot.KieuTietDien = 1;
             // `column` derived 0 from H = 0, so the offset is set to the half width here.
             round.TietDienCot.LechTrucX = 200;
             // D3 starts at the node where D1 ends, so the same 300 x 600 column is read once
             // along X and once along Y.
             m.MBKC = {planOf(0, {span(0, 0, 6000, 0), span(0, 0, 0, 5000, "D2"), span(6000, 0, 6000, 5000, "D3")},
                              {round, column(6000, 0, "CQ", 300, 600), column(0, 5000, "C"), column(6000, 5000, "C")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 3u);
             EXPECT_EQ(b[0].Goi[0].bgd, 400);
             EXPECT_EQ(b[0].Goi[0].dxgd, 200);
             EXPECT_EQ(b[0].Goi[0].KCotDuoi, 1);
             EXPECT_EQ(b[1].Goi[0].bgd, 400);
             EXPECT_EQ(b[0].Goi[1].bgd, 600); // rectangle along X: H, LechTrucX
             EXPECT_EQ(b[0].Goi[1].dxgd, 300);
             EXPECT_EQ(b[2].Goi[0].bgd, 300); // along Y: B, LechTrucY
             EXPECT_EQ(b[2].Goi[0].dxgd, 150);
         }},
        {"more than ten spans meeting at one point: the collinear one still chains",
         [] {
             std::vector<KNhipDamSan> spans = {span(-3000, 0, 0, 0, "D")};
             for (int k = 1; k <= 11; ++k) {
                 // Spokes at steps of about 15 degrees, from 15 to 165. None is in line with
                 // another or with the X axis, so each stays a beam of its own.
                 const double a = k * 3.14159 / 12;
                 spans.push_back(span(0, 0, 3000 * std::cos(a), 3000 * std::sin(a), "R" + std::to_string(k)));
             }
             // Listed last on purpose: a search that stopped after ten neighbours would not reach
             // it. 13 plan spans with one pair joined give 12 beams.
             spans.push_back(span(0, 0, 3000, 0, "D"));
             KCacMatBangKetCau m;
             m.MBKC = {planOf(0, spans, {})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau&) {
             ASSERT_EQ(b.size(), 12u);
             EXPECT_EQ(b[0].doan.size(), 3u);
             EXPECT_EQ(b[0].Nhip[0].ChieuDaiNhip, 6000);
         }},
        {"a bearing beyond every vtNhip records the last span",
         [] {
             KCacMatBangKetCau m;
             // The node 0.03 past the far end still lies on the beam's line (0.0909 < 0.1): its ratio 1.01.
             m.MBKC = {planOf(0, {span(0, 0, 1.5, 0), span(1.5, 0, 3, 0)},
                              {column(0, 0, "C0"), column(1.5, 0, "C1"), column(3.03, 0, "C2")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau& m) {
             ASSERT_EQ(b.size(), 1u);
             ASSERT_EQ(b[0].sonhip, 2);
             const auto& nodes = m.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
             ASSERT_EQ(nodes[2].MangGoiAo.size(), 1u);
             // The spans end at 0.5 and 1, both below the ratio 1.01, so no span contains the node
             // and the last index, 1, is taken.
             EXPECT_EQ(nodes[2].MangGoiAo[0].vtNhip, 1);
             // The node at 1.5 has ratio 0.5, exactly the end of span 0: a node on the boundary
             // belongs to the span that ends there.
             EXPECT_EQ(nodes[1].MangGoiAo.at(0).vtNhip, 0);
         }},
        {"a beam whose end points coincide: vtNhip and the bearing's span 0, nothing divided by zero",
         [] {
             KCacMatBangKetCau m;
             m.MBKC = {planOf(0, {span(0, 0, 0, 0)}, {column(0, 0, "C")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau& m) {
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].Nhip[0].vtNhip, 0);
             // The node still gets its bearing although the beam has no length.
             ASSERT_EQ(m.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc[0].MangGoiAo.size(), 1u);
             EXPECT_EQ(m.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc[0].MangGoiAo[0].vtNhip, 0);
         }},
        {"axis names at the supports and bearings on every column node passed",
         [] {
             KCacMatBangKetCau m;
             m.CacTrucKienTruc.CacTKTPhuongX = {{"1", 0}, {"2", 6000}};
             m.CacTrucKienTruc.CacTKTPhuongY = {{"A", 0}, {"B", 5000}};
             // The corner node lies on axis 1 and on axis A. DX runs along X and takes its names
             // from the X list, DY from the Y list.
             m.MBKC = {planOf(0, {span(0, 0, 6000, 0, "DX"), span(0, 0, 0, 5000, "DY")},
                              {column(0, 0, "C"), column(6000, 0, "C"), column(0, 5000, "C")})};
             return m;
         },
         [](const KArrDamLT& b, const KCacMatBangKetCau& m) {
             ASSERT_EQ(b.size(), 2u);
             EXPECT_EQ(b[0].Goi[0].TKT, "1");
             EXPECT_EQ(b[0].Goi[1].TKT, "2");
             EXPECT_EQ(b[1].Goi[0].TKT, "A");
             EXPECT_EQ(b[1].Goi[1].TKT, "B");
             const auto& nodes = m.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
             // Both beams pass the corner, so it holds two bearings in beam order; the node at
             // (6000, 0) is passed by DX alone.
             ASSERT_EQ(nodes[0].MangGoiAo.size(), 2u);
             EXPECT_EQ(nodes[0].MangGoiAo[1].IDdam, 1);
             EXPECT_EQ(nodes[0].MangGoiAo[1].DiemCuoi.Y, 5000);
             EXPECT_EQ(nodes[1].MangGoiAo.size(), 1u);
         }},
    };
    for (const RecognitionCase& c : cases) {
        SCOPED_TRACE(c.what);
        KCacMatBangKetCau m = c.plans();
        KArrDamLT beams;
        NhanDangDamLienTuc(m, beams);
        // The common rules are checked first, so that a case need only state what is particular to
        // it.
        expectInvariants(beams);
        c.check(beams, m);
    }
}

TEST(BeamRecognition, AFreeEndMarkedAsSecondaryAfterTheFirstRun) {
    KCacMatBangKetCau m;
    // The column without a name at the start makes this a free end that can become secondary; the
    // named C2 at the other end is the counterpart.
    m.MBKC = {planOf(0, {span(0, 0, 6000, 0)}, {column(0, 0, ""), column(6000, 0, "C2")})};
    KArrDamLT beams;
    NhanDangDamLienTuc(m, beams);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0].Goi[0].DinhDangGoi, 0);
    // On the first run the unnamed column still gives its width, since nothing is marked yet.
    EXPECT_EQ(beams[0].Goi[0].bgd, 300);
    // A reference into the plan, so the checks after the second run see what that run did to the
    // same list.
    auto& bearings = m.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc[0].MangGoiAo;
    ASSERT_EQ(bearings.size(), 1u);
    // Set between the runs, as a later step would do. The bearing in the plan carries the mark
    // over, since the beams are recognised anew.
    bearings[0].DamPhu = true;
    NhanDangDamLienTuc(m, beams);
    ASSERT_EQ(bearings.size(), 1u); // updated, not added
    EXPECT_TRUE(bearings[0].DamPhu);
    const Kgoi& g = beams[0].Goi[0];
    EXPECT_EQ(g.DinhDangGoi, 1);
    // A secondary end rests on no column, so its widths and offsets are cleared, including the 300
    // of the first run.
    EXPECT_EQ(g.bgt + g.bgd + g.cgt + g.cgd, 0);
    EXPECT_EQ(beams[0].Goi[1].DinhDangGoi, 0); // the end at a named column stays
    EXPECT_EQ(beams[0].Goi[1].bgd, 300);
}

TEST(BeamRecognition, PlansWithoutSpansGiveNoBeams) {
    KCacMatBangKetCau m;
    // Two blank records to begin with: the result must replace what the list held, even when there
    // is no plan at all.
    KArrDamLT beams(2);
    NhanDangDamLienTuc(m, beams);
    EXPECT_TRUE(beams.empty());
    // A plan with a column but no spans takes a different way in than an empty list and must end
    // the same.
    m.MBKC = {planOf(0, {}, {column(0, 0)})};
    NhanDangDamLienTuc(m, beams);
    EXPECT_TRUE(beams.empty());
}

} // namespace
} // namespace kp::drawing
