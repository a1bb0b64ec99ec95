/*
 * Checks how a cursor position is snapped to the nearest visible point of a drawing, and how a
 * circle marks the point found. The coordinates go in as the cursor and come back as the snapped
 * point, while the state keeps the marker's handle from one call to the next. The result tells
 * whether the drawing changed, not whether a point was found. The later tests read grid indices
 * from a point's extended data and combine snapping with the choice of the visible grid family.
 */
#include "app/reinforcement/BatDiemLuoi.h"
#include "app/reinforcement/NhapThep.h"

#include <gtest/gtest.h>

using namespace kp::reinforcement;

namespace {

// Looks the marker up by its current handle each time, because a move replaces the entity and
// leaves older pointers and handles stale.
cad::Entity* marker(cad::Document& doc, const TrangThaiBatDiem& st) { return doc.find(st.VongBatDiem); }

} // namespace

TEST(BatDiemLuoiThep, NearestVisiblePointWithTiesToTheLaterAndAMarkerSizedByTheExtents) {
    cad::Document doc;
    // Sets the drawing's extents to 25000 x 6000, from which the marker's radius is derived.
    doc.addLine({0, 0, 0}, {25000, 6000, 0});
    doc.addPoint({100, 100, 0});
    doc.addPoint({300, 100, 0}); // as near to (200, 100) as the first: wins
    // Only 10 from the cursor against 100 for the others, so it would win if hidden points
    // counted.
    doc.addPoint({200, 110, 0}).displayState = cad::DisplayState::Hidden;
    TrangThaiBatDiem st;
    st.DangBatDiemLuoi = true;
    double x = 200, y = 100;
    EXPECT_TRUE(BatDiemLuoiThep(doc, st, x, y, true));
    EXPECT_DOUBLE_EQ(x, 300);
    EXPECT_DOUBLE_EQ(y, 100);
    const cad::Entity* m = marker(doc, st);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->as<cad::CircleData>()->center, (cad::Point3{300, 100, 0}));
    EXPECT_DOUBLE_EQ(m->as<cad::CircleData>()->radius, 100); // max(25000 / 250, 6000 / 100)
    EXPECT_EQ(m->color, 1);
    EXPECT_EQ(m->fill.style, cad::FillStyle::Solid);
    EXPECT_EQ(m->layer, "0");

    // Moved but still nearest to the same point: nothing added or erased.
    const cad::Handle h = st.VongBatDiem;
    const int count = doc.count();
    x = 280;
    y = 90;
    // The cursor has to be set again before each call, since the last one overwrote it. (280, 90)
    // is about 22 from (300, 100), so the marker can stay and the result is false.
    EXPECT_FALSE(BatDiemLuoiThep(doc, st, x, y, true));
    EXPECT_EQ(st.VongBatDiem, h);
    EXPECT_EQ(doc.count(), count);

    // Another point: the marker moves.
    x = 90;
    y = 100;
    EXPECT_TRUE(BatDiemLuoiThep(doc, st, x, y, true));
    EXPECT_EQ(doc.find(h), nullptr);
    // The old handle is gone and the count is the same: one circle was erased and one added.
    EXPECT_EQ(doc.count(), count);
    EXPECT_EQ(marker(doc, st)->as<cad::CircleData>()->center, (cad::Point3{100, 100, 0}));

    // Snapping off: the marker goes, the point stays.
    st.DangBatDiemLuoi = false;
    x = 250;
    y = 50;
    // True although nothing was snapped, because taking the marker away changes the drawing.
    EXPECT_TRUE(BatDiemLuoiThep(doc, st, x, y, true));
    EXPECT_DOUBLE_EQ(x, 250);
    EXPECT_DOUBLE_EQ(y, 50);
    EXPECT_EQ(st.VongBatDiem, cad::kNoHandle);
    EXPECT_EQ(doc.count(), count - 1);
}

TEST(BatDiemLuoiThep, NoVisiblePointOrAnErasedMarkerChangesNothing) {
    cad::Document doc;
    doc.addPoint({10, 10, 0}).displayState = cad::DisplayState::Hidden;
    TrangThaiBatDiem st;
    st.DangBatDiemLuoi = true;
    st.VongBatDiem = 999; // erased with a redraw
    double x = 1, y = 2;
    EXPECT_FALSE(BatDiemLuoiThep(doc, st, x, y, true));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_EQ(doc.count(), 1);
    // A handle that no longer leads to an entity is dropped, yet the result stays false as the
    // drawing itself is untouched.
    EXPECT_EQ(st.VongBatDiem, cad::kNoHandle);
}

TEST(BatDiemLuoiThepMC, GivesTheGridRowAndColumnOfTheSnappedPoint) {
    cad::Document doc;
    cad::Entity& a = doc.addPoint({0, 0, 0});
    a.xdata.addInt32("idh", 2);
    a.xdata.addInt32("idc", 3);
    cad::Entity& b = doc.addPoint({100, 0, 0});
    b.xdata.add("idh", std::string("x"));
    TrangThaiBatDiem st;
    st.DangBatDiemLuoi = true;
    double x = 10, y = 0;
    int idh = -1, idc = -1;
    BatDiemLuoiThepMC(doc, st, x, y, idh, idc, false);
    EXPECT_EQ(idh, 2);
    EXPECT_EQ(idc, 3);
    EXPECT_EQ(st.VongBatDiem, cad::kNoHandle); // no marker asked for
    x = 90;
    BatDiemLuoiThepMC(doc, st, x, y, idh, idc, false);
    // The snap itself does not depend on the indices: the point is taken even though it carries no
    // usable ones.
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_EQ(idh, 2); // not a number: unchanged
    EXPECT_EQ(idc, 3); // missing: unchanged
}

TEST(HienHeLuoiNhip, SnappingFindsOnlyTheShownFamilyAndTheBoundaries) {
    kp::Kdamlt d;
    d.Nhip.resize(1);
    d.Nhip[0].ChieuDaiNhip = 6000;
    d.Goi.resize(2);
    cad::Document doc;
    TrangThaiNhapThep tt;
    KhoiTaoBanVeNhapThep(doc, 40, 300);
    VeDamNhapThep(doc, tt, d, 7, 0, 0, 5, tt.CaoDoHopLy, {1200, 600}, {}, {});
    const double y = tt.CaoDoHopLy.Y[7];
    // Cursor near x = 1000 (a 1/6 line only): the nearest target of each shown family.
    const struct {
        int he;
        const char* family;
        double snapped;
    } cases[] = {{0, kLuoiDoc16, 1000}, {1, kLuoiDoc14, 1500}, {2, kLuoiDoc13, 2000}};
    for (const auto& c : cases) {
        HienHeLuoiNhip(doc, c.he);
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (e.kind() != cad::EntityKind::Point || e.displayState == cad::DisplayState::Hidden) continue;
            // Points without extended data are the span boundaries, which stay visible whichever
            // family is shown.
            EXPECT_TRUE(e.xdata.empty() || e.xdata.find(c.family) != nullptr) << c.family;
        }
        TrangThaiBatDiem st;
        st.DangBatDiemLuoi = true;
        // On the 6000 span the sixths give 1000, the quarters 1500 and the thirds 2000. Each is
        // nearer to 1100 than the boundary at 0, which is 1100 away; the thirds win by 900 to
        // 1100.
        double x = 1100, yy = y;
        BatDiemLuoiThep(doc, st, x, yy, false);
        EXPECT_DOUBLE_EQ(x, c.snapped) << c.family;
    }
    // Only the boundaries: with every family hidden the cursor goes to a span end.
    for (int i = 0; i < doc.count(); ++i)
        if (!doc.item(i).xdata.empty() && doc.item(i).kind() == cad::EntityKind::Point)
            doc.item(i).displayState = cad::DisplayState::Hidden;
    TrangThaiBatDiem st;
    st.DangBatDiemLuoi = true;
    double x = 1100, yy = y;
    BatDiemLuoiThep(doc, st, x, yy, false);
    // The boundary at 0 is 1100 away and the one at 6000 is 4900 away.
    EXPECT_DOUBLE_EQ(x, 0);
}
