// Beam outlines and opening hatches on plans built in code: corners, joints, free ends, changes of width, slab
// sides, direction, the face points written back, and one set of figures however often drawn.

#include "drawing/services/DuongBaoDam.h"
#include "tests/drawing/services/PlanFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp::drawing {
namespace {

using namespace plantest;

std::vector<const cad::Entity*> outlines(const cad::Document& doc) {
    std::vector<const cad::Entity*> out;
    for (const cad::Entity* e : tagged(doc, "Duong bao dam"))
        if (e->kind() == cad::EntityKind::Line) out.push_back(e);
    return out;
}

// Outline lines across the beam at x = `x` (vertical lines there).
int linesAcrossAt(const cad::Document& doc, double x) {
    int n = 0;
    for (const cad::Entity* e : outlines(doc)) {
        const cad::LineData* l = e->as<cad::LineData>();
        n += std::fabs(l->start.x - x) < 1e-6 && std::fabs(l->end.x - x) < 1e-6;
    }
    return n;
}

bool hasLine(const cad::Document& doc, double x1, double y1, double x2, double y2) {
    const auto all = outlines(doc);
    return std::any_of(all.begin(), all.end(), [&](const cad::Entity* e) { return joins(*e, x1, y1, x2, y2); });
}

cad::Document drawn(LibraryState& s) {
    cad::Document doc;
    VeDuongBaoDam(s, doc, plan(s).CacNhipDam.CacNhipDamSan);
    return doc;
}

TEST(BaDiemThangHang, TwiceTheAreaBelowAThousandth) {
    EXPECT_TRUE(BaDiemThangHang(0, 0, 1000, 0, 2000, 0));
    EXPECT_TRUE(BaDiemThangHang(0, 0, 1000, 0, 2000, 0.0000009));
    EXPECT_FALSE(BaDiemThangHang(0, 0, 1000, 0, 2000, 0.000001)); // area 0.001: not below
    EXPECT_TRUE(VuongGocTaiDiem({0, 5}, {0, 0}, {7, 0}));
    EXPECT_TRUE(VuongGocTaiDiem({0, 0}, {0, 0}, {7, 3})); // a leg of zero length
    EXPECT_FALSE(VuongGocTaiDiem({1, 5}, {0, 0}, {7, 0}));
}

TEST(DiemTrenPhanGiac, AlongTheBisectorOrNone) {
    KToaDoDiem P{-1, -1, 5};
    bool degenerate = true;
    DiemTrenPhanGiac({0, 4000}, {0, 0}, {1000, 0}, P, degenerate, 800);
    EXPECT_FALSE(degenerate);
    EXPECT_NEAR(P.X, 800 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(P.Y, 800 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(P.L, 0);
    const KToaDoDiem before = P;
    DiemTrenPhanGiac({-1000, 0}, {0, 0}, {3000, 0}, P, degenerate, 800); // a straight corner
    EXPECT_TRUE(degenerate);
    EXPECT_EQ(P, before);
    DiemTrenPhanGiac({0, 0}, {0, 0}, {0, 0}, P, degenerate, 800);
    EXPECT_TRUE(degenerate);
}

TEST(VeDuongBaoDam, LCornerCutsTheInnerFacesAndMeetsTheOuterOnes) {
    LibraryState s = stateWith({span(0, 0, 6000, 0, 300, 1), span(0, 0, 0, 5000, 300, 2)});
    const cad::Document doc = drawn(s);
    // Four faces and the caps at the two far ends.
    EXPECT_EQ(outlines(doc).size(), 6u);
    EXPECT_TRUE(hasLine(doc, 150, 150, 6000, 150));    // inner face of the beam along x
    EXPECT_TRUE(hasLine(doc, 150, 150, 150, 5000));    // inner face of the beam along y
    EXPECT_TRUE(hasLine(doc, -150, -150, 6000, -150)); // outer faces meeting at the outer corner
    EXPECT_TRUE(hasLine(doc, -150, -150, -150, 5000));
    EXPECT_TRUE(hasLine(doc, 6000, 150, 6000, -150)); // caps at the free ends only
    EXPECT_TRUE(hasLine(doc, -150, 5000, 150, 5000));
    EXPECT_EQ(linesAcrossAt(doc, 0), 0);

    // The face points written back: left faces first by the offset rule (+y for x, -x for y).
    const KNhipDamSan& x = plan(s).CacNhipDam.CacNhipDamSan[0];
    EXPECT_EQ(x.DiemDauBaoTrai, (KToaDoDiem{150, 150, 0}));
    EXPECT_EQ(x.DiemCuoiBaoTrai, (KToaDoDiem{6000, 150, 0}));
    EXPECT_EQ(x.DiemDauBaoPhai, (KToaDoDiem{-150, -150, 0}));
    EXPECT_EQ(x.DiemCuoiBaoPhai, (KToaDoDiem{6000, -150, 0}));
    const KNhipDamSan& y = plan(s).CacNhipDam.CacNhipDamSan[1];
    EXPECT_EQ(y.DiemDauBaoTrai, (KToaDoDiem{-150, -150, 0}));
    EXPECT_EQ(y.DiemDauBaoPhai, (KToaDoDiem{150, 150, 0}));
}

// A grid of 30 x 30 bays (1,860 spans): the passes that set each face against every other ask whether to stop
// every few dozen faces, so that a stop is seen within a small part of the plan's work; told to stop, the
// outlines end there, drawing nothing.
TEST(VeDuongBaoDam, AsksWhetherToStopThroughItsPassesAndDrawsNothingWhenTold) {
    std::vector<KNhipDamSan> spans;
    for (int j = 0; j <= 30; ++j)
        for (int i = 0; i < 30; ++i) {
            spans.push_back(span(6000.0 * i, 5000.0 * j, 6000.0 * (i + 1), 5000.0 * j, 300, 1));
            spans.push_back(span(5000.0 * j * 1.2, 5000.0 * i, 5000.0 * j * 1.2, 5000.0 * (i + 1), 300, 2));
        }
    const LibraryState start = stateWith(spans);
    const std::size_t faces = 2 * spans.size();
    LibraryState s = start;
    cad::Document whole;
    long long asked = 0;
    VeDuongBaoDam(s, whole, plan(s).CacNhipDam.CacNhipDamSan, [&asked] {
        ++asked;
        return false;
    });
    EXPECT_GE(outlines(whole).size(), faces);
    // Two passes over every face at least, asked every 64 faces or more often.
    EXPECT_GE(asked, static_cast<long long>(2 * faces / 64));
    for (const long long stopAt : {1LL, asked / 2, asked}) {
        SCOPED_TRACE(stopAt);
        LibraryState t = start;
        cad::Document doc;
        long long n = 0;
        VeDuongBaoDam(t, doc, plan(t).CacNhipDam.CacNhipDamSan, [&n, stopAt] { return ++n >= stopAt; });
        EXPECT_EQ(n, stopAt) << "nothing asked after the stop";
        EXPECT_EQ(doc.count(), 0);
    }
}

TEST(VeDuongBaoDam, TJointLeavesAGapInTheNearFaceOnly) {
    LibraryState s = stateWith(
        {span(0, 0, 3000, 0, 300, 1), span(3000, 0, 6000, 0, 300, 1), span(3000, 0, 3000, 5000, 300, 2)});
    const cad::Document doc = drawn(s);
    EXPECT_EQ(outlines(doc).size(), 9u); // six faces, three caps
    EXPECT_TRUE(hasLine(doc, 0, 150, 2850, 150));     // near face cut at the stem's faces
    EXPECT_TRUE(hasLine(doc, 3150, 150, 6000, 150));
    EXPECT_TRUE(hasLine(doc, 0, -150, 3000, -150));   // far face runs through
    EXPECT_TRUE(hasLine(doc, 3000, -150, 6000, -150));
    EXPECT_TRUE(hasLine(doc, 2850, 150, 2850, 5000)); // the stem stops at the near face
    EXPECT_TRUE(hasLine(doc, 3150, 150, 3150, 5000));
    EXPECT_TRUE(hasLine(doc, 0, 150, 0, -150));
    EXPECT_TRUE(hasLine(doc, 6000, 150, 6000, -150));
    EXPECT_TRUE(hasLine(doc, 2850, 5000, 3150, 5000));
}

TEST(VeDuongBaoDam, FreeEndsGetOneCapEachUnlessTheSpanHasNoWidth) {
    LibraryState s = stateWith({span(0, 0, 4000, 0, 200, 5)});
    cad::Document doc = drawn(s);
    ASSERT_EQ(outlines(doc).size(), 4u);
    EXPECT_EQ(linesAcrossAt(doc, 0), 1);
    EXPECT_EQ(linesAcrossAt(doc, 4000), 1);
    const cad::Entity& cap = *outlines(doc)[2];
    EXPECT_TRUE(joins(cap, 0, 100, 0, -100));
    EXPECT_EQ(cap.xdata.find("Chieu day san")->asReal(), 0);
    EXPECT_EQ(cap.xdata.find("Canh phia")->asInt(), 0);
    EXPECT_EQ(cap.label, "5");

    LibraryState zero = stateWith({span(0, 0, 4000, 0, 0, 5)});
    EXPECT_EQ(outlines(drawn(zero)).size(), 2u);
}

TEST(VeDuongBaoDam, CollinearSpansCloseOnlyAChangeOfWidth) {
    LibraryState same = stateWith({span(0, 0, 3000, 0, 300, 1), span(3000, 0, 6000, 0, 300, 2)});
    cad::Document doc = drawn(same);
    EXPECT_EQ(outlines(doc).size(), 6u);
    EXPECT_EQ(linesAcrossAt(doc, 3000), 0);

    LibraryState step = stateWith({span(0, 0, 3000, 0, 400, 1), span(3000, 0, 6000, 0, 200, 2)});
    doc = drawn(step);
    // Every loose face end at x = 3000 joined to every later face end there: lines that overlap and together
    // close the full width of the wider span.
    EXPECT_EQ(linesAcrossAt(doc, 3000), 6);
    double low = 1e9, high = -1e9;
    for (const cad::Entity* e : outlines(doc)) {
        const cad::LineData* l = e->as<cad::LineData>();
        if (l->start.x != 3000 || l->end.x != 3000) continue;
        low = std::min({low, l->start.y, l->end.y});
        high = std::max({high, l->start.y, l->end.y});
    }
    EXPECT_EQ(low, -200);
    EXPECT_EQ(high, 200);
    EXPECT_TRUE(hasLine(doc, 3000, 200, 3000, 100));
    EXPECT_TRUE(hasLine(doc, 3000, 100, 3000, -100));
}

TEST(VeDuongBaoDam, ASlabOnTheLeftHidesTheLeftFace) {
    KNhipDamSan n = span(0, 0, 4000, 0, 300, 9);
    n.TietDien.DaySanTrai = 120;
    n.TietDien.LechSanTrai = 0;
    n.TietDien.DaySanPhai = 120;
    n.TietDien.LechSanPhai = 50; // a slab above the beam's top leaves the face visible
    LibraryState s = stateWith({n});
    const cad::Document doc = drawn(s);
    const auto all = outlines(doc);
    ASSERT_EQ(all.size(), 4u);
    const cad::Entity& left = *all[0];
    const cad::Entity& right = *all[1];
    EXPECT_TRUE(joins(left, 0, 150, 4000, 150));
    EXPECT_EQ(left.lineType, 120);
    EXPECT_EQ(right.lineType, 0);
    EXPECT_EQ(all[2]->lineType, 0);
    // The entries in order: tag, face side, slab thickness, member number as text.
    ASSERT_EQ(left.xdata.count(), 4);
    EXPECT_EQ(left.xdata.item(0).name, "Duong bao dam");
    EXPECT_EQ(left.xdata.item(0).asString(), "Duong bao dam");
    EXPECT_EQ(left.xdata.item(1).name, "Canh phia");
    EXPECT_EQ(left.xdata.item(1).code, cad::XDataCode::Int16);
    EXPECT_EQ(right.xdata.item(1).asInt(), 1);
    EXPECT_EQ(left.xdata.item(2).name, "Chieu day san");
    EXPECT_EQ(left.xdata.item(2).code, cad::XDataCode::Real);
    EXPECT_EQ(left.xdata.item(2).asReal(), 120);
    EXPECT_EQ(left.xdata.item(3).name, "SttGoc");
    EXPECT_EQ(left.xdata.item(3).code, cad::XDataCode::String);
    EXPECT_EQ(left.xdata.item(3).asString(), "9");
    EXPECT_EQ(left.layer, "Bao");
    EXPECT_EQ(left.color, 0);
    EXPECT_EQ(left.label, "9");
}

TEST(VeDuongBaoDam, ASpanDrawnTheOtherWayHasItsFacesOnTheOtherSide) {
    // The axis on the left face: the beam lies to one side of it.
    KNhipDamSan forward = span(0, 3000, 3000, 0, 300, 1); // upper left to lower right
    forward.TietDien.LechTrucDam = 0;
    KNhipDamSan backward = span(3000, 0, 0, 3000, 300, 1); // c < 0, s > 0
    backward.TietDien.LechTrucDam = 0;
    const double d = 300 / std::sqrt(2.0);
    LibraryState a = stateWith({forward});
    drawn(a);
    const KNhipDamSan& f = plan(a).CacNhipDam.CacNhipDamSan[0];
    EXPECT_NEAR(f.DiemDauBaoPhai.X, -d, 1e-9);
    EXPECT_NEAR(f.DiemDauBaoPhai.Y, 3000 - d, 1e-9);
    LibraryState b = stateWith({backward});
    drawn(b);
    const KNhipDamSan& r = plan(b).CacNhipDam.CacNhipDamSan[0];
    EXPECT_NEAR(r.DiemDauBaoPhai.X, 3000 + d, 1e-9);
    EXPECT_NEAR(r.DiemDauBaoPhai.Y, d, 1e-9);
    EXPECT_EQ(r.DiemDauBaoTrai, (KToaDoDiem{3000, 0, 0}));
}

// A square bay of four beams 200 wide around the opening (0, 0) - (4000, 4000).
LibraryState openingBay() {
    LibraryState s = stateWith({span(0, 0, 4000, 0, 200, 1), span(4000, 0, 4000, 4000, 200, 2),
                                span(4000, 4000, 0, 4000, 200, 3), span(0, 4000, 0, 0, 200, 4)});
    KOSan o;
    o.CacDinhOSan = {{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}};
    o.CacDamBao = {0, 1, 2, 3};
    o.KieuSan = 2;
    KOSan slab = o;
    slab.KieuSan = 1;
    plan(s).CacOSan.CacOSan = {slab, o};
    return s;
}

TEST(VeGachSanRong, HatchesTheOpeningFromTheInnerFacePoints) {
    LibraryState s = openingBay();
    cad::Document doc;
    for (int run = 0; run < 2; ++run) { // twice: one set of lines and one hatch
        VeDuongBaoDam(s, doc, plan(s).CacNhipDam.CacNhipDamSan);
        VeGachSanRong(s, doc);
    }
    EXPECT_EQ(outlines(doc).size(), 8u);
    const auto hatches = figures(doc, cad::EntityKind::Polyline);
    ASSERT_EQ(hatches.size(), 1u);
    const cad::Entity& h = *hatches[0];
    const cad::PolylineData& p = *h.as<cad::PolylineData>();
    ASSERT_EQ(p.vertices.size(), 5u);
    EXPECT_TRUE(near(p.vertices[0], 100, 100));
    EXPECT_TRUE(near(p.vertices[1], 3900, 100));
    EXPECT_TRUE(near(p.vertices[2], 3900, 3900));
    EXPECT_NEAR(cad::distance2D(p.vertices[3], p.vertices[1]), 800, 1e-9); // on the bisector of corner 1
    EXPECT_NEAR(p.vertices[3].x, 3900 - 800 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(p.vertices[3].y, 100 + 800 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(p.vertices[4], p.vertices[0]);
    EXPECT_TRUE(p.closed);
    EXPECT_EQ(h.layer, "Bao");
    EXPECT_EQ(h.color, 0);
    EXPECT_EQ(h.fill.style, cad::FillStyle::Pattern);
    EXPECT_EQ(h.fill.pattern, "ANSI31");
    EXPECT_EQ(h.fill.scale, 50.0);
    EXPECT_EQ(h.fill.color, 9);
    ASSERT_EQ(h.xdata.count(), 1);
    EXPECT_EQ(h.xdata.item(0).asString(), "Duong bao dam");
}

TEST(VeGachSanRong, NoHatchForASlabOrAnOpeningOfOneSpan) {
    LibraryState s = openingBay();
    plan(s).CacOSan.CacOSan[1].CacDamBao = {0};
    cad::Document doc;
    VeDuongBaoDam(s, doc, plan(s).CacNhipDam.CacNhipDamSan);
    VeGachSanRong(s, doc);
    EXPECT_TRUE(figures(doc, cad::EntityKind::Polyline).empty());
}

} // namespace
} // namespace kp::drawing
