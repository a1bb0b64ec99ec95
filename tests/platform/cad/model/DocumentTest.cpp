/*
 * Exercises the drawing container through its public calls: named tables, figures with handles,
 * selection sets, filters, picking, extents and the current state copied onto new figures. A test
 * builds its own Document, changes it step by step and checks both the values and the addresses
 * that come back, since callers hold references and handles across later edits. Handles, positions
 * and set members must agree after an erase, a copy or a transfer, so many checks look at the same
 * figure by more than one route. The order of steps matters: layer, colour and styles are set
 * before the figure that is meant to take them.
 */
#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/NameCompare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cad {
namespace {

constexpr double kTol = 1e-9; // drawing units

TEST(CadDocument, LayersAreGetOrCreateWithoutRegardToCase) {
    Document doc;
    Layer& dim = doc.addLayer("Dim");
    dim.color = 8;
    // Comparing addresses shows that the second call hands back the stored layer itself. A copy
    // with equal fields would pass a comparison of names and still lose later changes to the
    // colour.
    EXPECT_EQ(&doc.addLayer("DIM"), &dim);
    EXPECT_EQ(doc.findLayer("dim"), &dim);
    // The name is UTF-8 with letters outside ASCII, so a fold limited to A-Z would miss the next
    // lookup. The spelling of the first add is the one that is kept.
    EXPECT_EQ(doc.addLayer("Đường").name, "Đường");
    EXPECT_EQ(doc.findLayer("đƯỜNG")->name, "Đường");
    EXPECT_EQ(doc.layerCount(), 3); // "0", "Dim", "Đường"

    doc.setActiveLayer("Text"); // unknown: created
    ASSERT_NE(doc.findLayer("TEXT"), nullptr);
    Entity& t = doc.addText("A", {}, 1.0);
    EXPECT_EQ(t.layer, "Text");
    // Moving a figure to an unknown layer creates that layer too. The count of 5 below is "0",
    // "Dim", "Đường", "Text" and "tenthanh".
    doc.setLayer(t, "tenthanh");
    EXPECT_EQ(doc.layerOf(t).name, "tenthanh");
    EXPECT_EQ(doc.layerCount(), 5);

    // References stay valid while more tables entries are added.
    Layer& kept = doc.addLayer("Kept");
    Block& block = doc.addBlock("B1");
    // Two hundred more entries in both tables would make a plain growing array move its elements,
    // and `kept` and `block` would then dangle. The blocks added here run from "B2" to "B201".
    for (int i = 0; i < 200; ++i) {
        doc.addLayer("L" + std::to_string(i));
        doc.addBlock("B" + std::to_string(i + 2));
    }
    // Taking a block from the middle of the table must not shift the others either: `block` is
    // compared by address below.
    doc.eraseBlock("B7");
    kept.color = 3;
    EXPECT_EQ(doc.findLayer("kept")->color, 3);
    EXPECT_EQ(&block, doc.findBlock("b1"));
}

TEST(CadDocument, StylesAndBlocksAreGetOrCreate) {
    Document doc;
    DimStyle& dim = doc.addDimStyle("Dim");
    const double h = 200.0;
    dim.setSetting(14, 1.0);
    // The number picks the field and the variant must hold the type that field takes: 1 is a
    // string and lands in arrowBlock, 2 is the arrow size (200 / 8 = 25) and 4 the text height
    // (200 / 2 = 100).
    ASSERT_TRUE(dim.setSetting(1, std::string("GachCheo")));
    dim.setSetting(2, h / 8);
    dim.setSetting(3, std::string("DTThuong"));
    dim.setSetting(4, h / 2);
    // An unknown number and a value of the wrong type are both refused with false. The refused
    // string for setting 2 must leave the size at 25, which is checked after it.
    EXPECT_FALSE(dim.setSetting(17, 1.0));
    EXPECT_FALSE(dim.setSetting(2, std::string("x")));
    EXPECT_EQ(&doc.addDimStyle("DIM"), &dim);
    EXPECT_DOUBLE_EQ(doc.findDimStyle("dim")->arrowSize, 25.0);
    EXPECT_DOUBLE_EQ(dim.textHeight, 100.0);
    EXPECT_EQ(dim.arrowBlock, "GachCheo");

    // Set up twice: the block keeps three figures.
    for (int run = 0; run < 2; ++run) {
        // On the second run this call finds the block of the first run with its three lines in it.
        // Erasing and adding again gives an empty one; without that step the block would end with
        // six lines. The reference is taken after the erase because the erased block's reference
        // is no longer valid.
        doc.addBlock("GachCheo", {});
        doc.eraseBlock("GachCheo");
        Block& b = doc.addBlock("GachCheo", {});
        // Figures put into a block take the document's colour and layer at the moment they are
        // added, so both are set first. Putting the colour back to 0 afterwards leaves the lines
        // at 8.
        doc.currentColor = 8;
        doc.setActiveLayer("Dim");
        doc.addToBlock(b, LineData{{-1, -1, 0}, {1, 1, 0}});
        doc.addToBlock(b, LineData{{1.5, 0, 0}, {-1.5, 0, 0}});
        doc.addToBlock(b, LineData{{0, 1.5, 0}, {0, -1.5, 0}});
        doc.currentColor = 0;
    }
    ASSERT_EQ(doc.blocks().size(), 1u);
    EXPECT_EQ(doc.findBlock("gachcheo")->count(), 3);
    EXPECT_EQ(doc.findBlock("GachCheo")->entities[0].color, 8);
    EXPECT_EQ(doc.findBlock("GachCheo")->entities[0].layer, "Dim");
}

TEST(CadDocument, EntitiesHaveStableHandlesAndOrder) {
    Document doc;
    Entity& a = doc.addLine({0, 0, 0}, {1, 0, 0});
    const Handle ha = a.handle;
    Entity& b = doc.addCircle({0, 0, 0}, 1);
    for (int i = 0; i < 100; ++i) doc.addPoint({double(i), 0, 0});
    EXPECT_EQ(a.handle, ha); // still valid after many adds
    // One line, one circle and 100 points.
    EXPECT_EQ(doc.count(), 102);
    EXPECT_EQ(doc.item(1).kindName(), "VDCIRCLE");
    EXPECT_EQ(doc.last()->kindName(), "VDPOINT");
    const Handle hb = b.handle; // `b` is gone once erased
    EXPECT_TRUE(doc.erase(hb));
    EXPECT_FALSE(doc.erase(hb));
    // Positions close up after an erase: the circle stood at 1, and the first point has moved
    // there. Handles do not shift, so `ha` still finds the same object.
    EXPECT_EQ(doc.item(1).kindName(), "VDPOINT");
    EXPECT_EQ(doc.find(ha), &a);
    const Handle next = doc.addLine({}, {1, 1, 0}).handle;
    EXPECT_GT(next, ha);
    doc.eraseAll();
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(doc.last(), nullptr);
}

// A big document (more figures than are let go in the order of their memory) erased whole, or copied and let go
// with its copy, leaves nothing behind: no figure, no member of a selection set, and the next figure takes the
// next handle. Its figures hold texts and point lists of their own, taken from the heap, and were added in an
// order scattered through memory (every other one of a first pass erased and added again).
TEST(CadDocument, ABigDocumentErasedOrLetGoLeavesNothing) {
    Document doc;
    std::vector<Handle> texts;
    for (int i = 0; i < 12000; ++i) {
        Entity& t = doc.addText("chữ dài hơn mười lăm ký tự số " + std::to_string(i), {double(i), 0, 0}, 2.5);
        t.label = "nhãn dài hơn mười lăm ký tự " + std::to_string(i);
        // Text and polyline alternate, so texts take the even positions and polylines the odd
        // ones, 24000 figures in all.
        doc.addPolyline({{0, 0, 0}, {double(i), 1, 0}, {2, 0, 0}});
        // Half of the texts, 6000 handles, go into a set that must survive the first erase and be
        // emptied by the second.
        if (i % 2 == 0) texts.push_back(t.handle);
    }
    SelectionSet& chon = doc.selectionSet("Chon");
    chon.assign(texts);
    std::vector<Handle> odd;
    // The odd positions are the 12000 polylines. Erasing them leaves holes between the texts, and
    // the lines added next may be placed in those holes while standing last in drawing order.
    for (int i = 1; i < doc.count(); i += 2) odd.push_back(doc.item(i).handle);
    SelectionSet& bo = doc.selectionSet("Bo");
    bo.assign(odd);
    ASSERT_EQ(doc.eraseEntities(bo), 12000);
    for (int i = 0; i < 12000; ++i) doc.addLine({0, double(i), 0}, {1, double(i), 0});
    ASSERT_EQ(doc.count(), 24000);
    {
        const Document copy = doc; // let go at the end of the block
        EXPECT_EQ(copy.count(), 24000);
    }
    // Read before the erase, since the last figure is gone afterwards. The point added later must
    // get a higher handle, so erasing everything does not restart the numbering.
    const Handle last = doc.last()->handle;
    doc.eraseAll();
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(doc.last(), nullptr);
    EXPECT_EQ(chon.count(), 0);
    EXPECT_GT(doc.addPoint({}).handle, last);
    EXPECT_EQ(doc.count(), 1);
}

// Figures taken out of one document and given to another keep their data and their order, take handles of
// the document they join and its name of their layer (a layer it lacks is added); the one they left is empty.
TEST(CadDocument, FiguresTakenOutJoinAnotherDocumentAsTheyAre) {
    Document from;
    from.addLayer("Text");
    Entity& line = from.addLine({0, 0, 0}, {2, 0, 0});
    from.setLayer(line, "Text");
    from.addPolyline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}).color = 3;
    from.setLayer(from.addCircle({5, 5, 0}, 2), "Thep");
    from.selectionSet("Chon").add(line.handle);

    Document to;
    // The same layer under another spelling. The adopted line must end up with this document's
    // "TEXT" and not bring a second layer "Text" along.
    to.addLayer("TEXT");
    // A figure already present puts the adopted ones at positions 1 to 3 and obliges them to take
    // handles above `first`.
    const Handle first = to.addPoint({}).handle;
    // Ownership passes through the unique_ptr: the source gives its figures up as a whole, and
    // adopt takes them over one at a time in their old order.
    for (std::unique_ptr<Entity>& e : from.takeEntities()) to.adopt(std::move(e));

    EXPECT_EQ(from.count(), 0);
    // The lookup creates a missing set, so this shows that no member is left, not that the set
    // itself was kept.
    EXPECT_EQ(from.selectionSet("Chon").count(), 0);
    ASSERT_EQ(to.count(), 4);
    EXPECT_EQ(to.item(1).layer, "TEXT");
    EXPECT_EQ(to.item(1).kindName(), "VDLINE");
    ASSERT_NE(to.item(2).as<PolylineData>(), nullptr);
    EXPECT_EQ(to.item(2).as<PolylineData>()->vertices.size(), 3u);
    EXPECT_EQ(to.item(2).color, 3);
    EXPECT_EQ(to.item(3).layer, "Thep");
    EXPECT_NE(to.findLayer("thep"), nullptr);
    // The rising handles show that the order survived, and the lookup shows that adopted figures
    // are reachable by their new handle as well as by position.
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(to.item(i).handle, to.item(i - 1).handle);
        EXPECT_EQ(to.find(to.item(i).handle), &to.item(i));
    }
    EXPECT_GT(to.item(1).handle, first);
    EXPECT_GT(to.addPoint({}).handle, to.item(3).handle);
}

// A document put aside and assigned back is the drawing it was: its figures under their handles, its layers,
// its selection sets and the handle the next figure takes; what was drawn meanwhile is gone.
TEST(CadDocument, ACopyAssignedBackIsTheDrawingItWas) {
    Document doc;
    doc.setActiveLayer("Thep");
    doc.currentColor = 3;
    doc.addLine({0, 0, 0}, {1, 0, 0});
    doc.addText("D20", {1, 1, 0}, 2.0).label = "mark";
    doc.selectionSet("Chon").add(doc.item(1).handle);
    // Adding and erasing a point uses up a handle without leaving a figure. The next handle
    // therefore can't be worked out from the last figure, and a copy has to carry the counter
    // itself.
    doc.erase(doc.addPoint({}).handle);
    const Document kept = doc;
    // The point is added to a temporary copy, so the handle is learned without moving the counter
    // of `doc` or `kept`.
    const Handle nextBefore = Document(kept).addPoint({}).handle;

    doc.eraseAll();
    doc.setActiveLayer("Khac");
    doc.addCircle({}, 5);
    doc = kept;

    ASSERT_EQ(doc.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doc.item(i).handle, kept.item(i).handle);
        EXPECT_EQ(doc.item(i).kind(), kept.item(i).kind());
        EXPECT_EQ(doc.item(i).layer, "Thep");
        EXPECT_NE(&doc.item(i), &kept.item(i)); // figures of its own
    }
    EXPECT_EQ(doc.item(1).label, "mark");
    EXPECT_EQ(doc.activeLayer(), "Thep");
    EXPECT_EQ(doc.currentColor, 3);
    ASSERT_NE(doc.findSelectionSet("chon"), nullptr);
    EXPECT_TRUE(doc.findSelectionSet("chon")->contains(doc.item(1).handle));
    EXPECT_EQ(doc.addPoint({}).handle, nextBefore);
    // The point just added went to `doc` alone; the copy put aside still has its two figures.
    EXPECT_EQ(kept.count(), 2);
}

struct FilterCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    SelectionFilter filter;
    // Expected labels in drawing order; the comparison fails on a different order as well as on a
    // different choice.
    std::vector<std::string> labels;
};

class CadSelectionFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CadSelectionFilter, SelectsByKindLayerAndXData) {
    Document doc;
    const auto tag = [](Entity& e, const char* label) { e.label = label; };
    doc.setActiveLayer("Thanh");
    tag(doc.addLine({0, 0, 0}, {1, 0, 0}), "line-thanh");
    doc.setActiveLayer("Tenthanh");
    tag(doc.addText("1", {}, 1), "text-tenthanh");
    tag(doc.addLine({0, 1, 0}, {1, 1, 0}), "line-tenthanh");
    doc.setActiveLayer("Nut");
    Entity& r = doc.addRect({0, 0, 0}, 1, 1);
    tag(r, "rect-nut");
    r.xdata.addInt32("TenNut", 7);
    const FilterCase& c = GetParam();
    // The set starts with "line-thanh" in it. In a case such as KindCaseInsensitive, which expects
    // the text alone, a fill that added to the old contents would show that label too.
    SelectionSet& set = doc.selectionSet("FILTER1");
    set.add(doc.item(0).handle); // filling replaces the old contents
    doc.fill(set, c.filter);
    std::vector<std::string> got;
    for (int i = 0; i < set.count(); ++i) got.push_back(doc.find(set.item(i))->label);
    EXPECT_EQ(got, c.labels);
}

// The lists of a filter are kinds, layers and xdata names. An empty list sets no condition,
// entries within a list are alternatives, and the lists must hold together. In
// SeveralKindsAndLayers the text has a listed kind but lies on "Tenthanh", and "line-thanh" has a
// listed layer but the wrong kind, which leaves the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, CadSelectionFilter,
    ::testing::Values(
        FilterCase{"Everything", {}, {"line-thanh", "text-tenthanh", "line-tenthanh", "rect-nut"}},
        FilterCase{"KindOnly", {{"VDLINE"}, {}, {}}, {"line-thanh", "line-tenthanh"}},
        FilterCase{"KindCaseInsensitive", {{"vdtext"}, {}, {}}, {"text-tenthanh"}},
        FilterCase{"LayerCaseInsensitive", {{}, {"TenThanh"}, {}}, {"text-tenthanh", "line-tenthanh"}},
        FilterCase{"KindAndLayer", {{"VDLINE"}, {"TENTHANH"}, {}}, {"line-tenthanh"}},
        FilterCase{"SeveralKindsAndLayers", {{"VDRECT", "VDTEXT"}, {"Nut", "Thanh"}, {}}, {"rect-nut"}},
        FilterCase{"XDataName", {{}, {}, {"TenNut"}}, {"rect-nut"}},
        FilterCase{"NoMatch", {{"VDCIRCLE"}, {}, {}}, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST(CadDocument, SelectionSetsAreNamedAndFollowErasure) {
    Document doc;
    SelectionSet& s = doc.selectionSet("ThanhInfo");
    EXPECT_EQ(&doc.selectionSet("THANHINFO"), &s);
    const Handle a = doc.addLine({0, 0, 0}, {10, 0, 0}).handle;
    const Handle b = doc.addLine({0, 5, 0}, {10, 20, 0}).handle;
    doc.addCircle({100, 100, 0}, 1);
    EXPECT_TRUE(s.add(a));
    EXPECT_FALSE(s.add(a));
    s.add(b);
    // Measures the members of the set alone: the circle reaches y = 101, yet the top is 20, the
    // end of the second line.
    const Extents e = doc.extents(s);
    EXPECT_NEAR(e.min.y, 0.0, kTol);
    EXPECT_NEAR(e.max.y, 20.0, kTol);
    // Erasing a figure also takes its handle out of the set, so the set erase below reports 1 and
    // not 2. The circle remains.
    doc.erase(a);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(doc.eraseEntities(s), 1);
    EXPECT_EQ(doc.count(), 1);
    EXPECT_EQ(s.count(), 0);
}

TEST(CadDocument, ErasingASetKeepsTheOthersInOrderAndUpdatesOtherSets) {
    Document doc;
    std::vector<Handle> h;
    for (int i = 0; i < 6; ++i) h.push_back(doc.addPoint({double(i), 0, 0}).handle);
    SelectionSet& gone = doc.selectionSet("FILTER1");
    SelectionSet& other = doc.selectionSet("NUT");
    // Handles are given out of drawing order, and h[1] sits in both sets. Figures 0, 3 and 5 must
    // stay in order, and `other` must lose h[1] and keep the order of the rest.
    gone.assign({h[4], h[1], h[2]});
    other.assign({h[0], h[1], h[5]});
    EXPECT_EQ(doc.eraseEntities(gone), 3);
    ASSERT_EQ(doc.count(), 3);
    EXPECT_EQ(doc.item(0).handle, h[0]);
    EXPECT_EQ(doc.item(1).handle, h[3]);
    EXPECT_EQ(doc.item(2).handle, h[5]);
    // This figure moved from position 3 to 1, so the lookup by handle has to follow the move.
    EXPECT_EQ(doc.find(h[3])->handle, h[3]);
    EXPECT_EQ(gone.count(), 0);
    EXPECT_EQ(other.handles(), (std::vector<Handle>{h[0], h[5]}));
}

TEST(CadDocument, PickSkipsLockedHiddenAndPrefersLastAdded) {
    Document doc;
    doc.setActiveLayer("Thanh");
    const Handle under = doc.addLine({0, 0, 0}, {10, 0, 0}).handle;
    const Handle over = doc.addLine({0, 0, 0}, {10, 0, 0}).handle;
    doc.setActiveLayer("Nut");
    const Handle locked = doc.addLine({0, 0, 0}, {10, 0, 0}).handle;
    doc.findLayer("Nut")->locked = true;

    // The three lines coincide and the point lies 0.05 off them, within the reach of 0.1. The line
    // on "Nut" was added last but its layer is locked, so the pick falls to the one before it.
    EXPECT_EQ(doc.entityAt({5, 0.05, 0}, 0.1)->handle, over);
    doc.find(over)->displayState = DisplayState::Hidden;
    EXPECT_EQ(doc.entityAt({5, 0.05, 0}, 0.1)->handle, under);
    doc.findLayer("Nut")->locked = false;
    EXPECT_EQ(doc.entityAt({5, 0.05, 0}, 0.1)->handle, locked);
    doc.findLayer("NUT")->hidden = true;
    // `over` is still hidden by its own state and the line on "Nut" now by its layer, which leaves
    // the first line.
    EXPECT_EQ(doc.entityAt({5, 0.05, 0}, 0.1)->handle, under);
    EXPECT_EQ(doc.entityAt({5, 1.0, 0}, 0.1), nullptr);

    // A filled rectangle and a text are picked anywhere inside.
    doc.setActiveLayer("Cot");
    // The height of -4 extends the rectangle down to y = -4. The point (22, -2) is its middle, 2
    // away from the edges, so the hit comes from the solid fill.
    Entity& r = doc.addRect({20, 0, 0}, 4, -4);
    r.fill.style = FillStyle::Solid;
    EXPECT_EQ(doc.entityAt({22, -2, 0}, 0.1), &r);
    Entity& t = doc.addText("ABC", {40, 0, 0}, 2.0);
    EXPECT_EQ(doc.entityAt({41, 1, 0}, 0.01), &t);
}

TEST(CadDocument, ExtentsCoverEveryKind) {
    Document doc;
    doc.addLine({-5, 0, 0}, {0, 0, 0});
    doc.addCircle({10, 10, 0}, 2);
    doc.addRect({0, 0, 0}, 3, -7); // negative height extends down
    Entity& t = doc.addText("AB", {20, 0, 0}, 1.0);
    t.as<TextData>()->hAlign = TextHAlign::Right;
    const Extents e = doc.extents();
    // The line gives the left edge, the rectangle the bottom at -7, the text's point the right
    // edge, and the circle the top at 10 + 2.
    EXPECT_NEAR(e.min.x, -5, kTol);
    EXPECT_NEAR(e.min.y, -7, kTol);
    EXPECT_NEAR(e.max.x, 20, kTol); // a right-aligned text ends at its point
    EXPECT_NEAR(e.max.y, 12, kTol);
}

// Arcs reach exactly as far as they turn: the quarter points they pass bound them, their ends otherwise
// (a sweep across the angle 0 included); a circle's extents are its centre and radius.
TEST(CadDocument, ArcExtentsFollowTheTurnExactly) {
    struct Case {
        double a0, a1; // degrees
        double minX, minY, maxX, maxY;
    };
    const double s = std::sqrt(0.5);
    // From 40 to 50 no quarter point is passed, so the ends bound the arc. From 45 to 135 it
    // passes 90 and the top is 1. From 100 to 80 it turns 340 degrees through 180, 270 and 0 but
    // not 90, so the top is the height of its ends, sin 80.
    const Case cases[] = {
        {40, 50, std::cos(50 * kPi / 180), std::sin(40 * kPi / 180), std::cos(40 * kPi / 180), std::sin(50 * kPi / 180)},
        {45, 135, -s, s, s, 1},
        {315, 45, s, -s, 1, s},   // across the angle 0
        {100, 80, -1, -1, 1, std::sin(80 * kPi / 180)}, // all but the top
    };
    for (const Case& c : cases) {
        Document doc;
        doc.addArc({0, 0, 0}, 1, c.a0 * kPi / 180, c.a1 * kPi / 180);
        const Extents e = doc.extents();
        EXPECT_NEAR(e.min.x, c.minX, 1e-12) << c.a0 << " " << c.a1;
        EXPECT_NEAR(e.min.y, c.minY, 1e-12) << c.a0 << " " << c.a1;
        EXPECT_NEAR(e.max.x, c.maxX, 1e-12) << c.a0 << " " << c.a1;
        EXPECT_NEAR(e.max.y, c.maxY, 1e-12) << c.a0 << " " << c.a1;
    }
    Document doc;
    // A negative radius counts by its size: the left edge is 3 - 1.5 and the top -4 + 1.5. These
    // numbers are exact in binary, so they are compared without a tolerance.
    doc.addCircle({3, -4, 2}, -1.5);
    const Extents e = doc.extents();
    EXPECT_EQ(e.min.x, 1.5);
    EXPECT_EQ(e.max.y, -2.5);
    EXPECT_EQ(e.min.z, 2);
}

TEST(CadDocument, TextAlignmentCodesInEitherOrder) {
    struct Case {
        int a, b;
        TextVAlign v;
        TextHAlign h;
    };
    // A code speaks for one direction: 24, 8 and 100 set the vertical alignment, 6, 2 and 103 the
    // horizontal. That is why the pair may come in either order. A direction without a code falls
    // back to top or left, as {0, 0} shows.
    const Case cases[] = {
        {24, 6, TextVAlign::Baseline, TextHAlign::Center}, {6, 24, TextVAlign::Baseline, TextHAlign::Center},
        {8, 2, TextVAlign::Bottom, TextHAlign::Right},     {100, 0, TextVAlign::Middle, TextHAlign::Left},
        {0, 0, TextVAlign::Top, TextHAlign::Left},         {100, 6, TextVAlign::Middle, TextHAlign::Center},
        {103, 100, TextVAlign::Middle, TextHAlign::Center}, {24, 0, TextVAlign::Baseline, TextHAlign::Left},
    };
    for (const Case& c : cases) {
        const auto [v, h] = textAlignmentFromCodes(c.a, c.b);
        EXPECT_EQ(v, c.v) << c.a << "," << c.b;
        EXPECT_EQ(h, c.h) << c.a << "," << c.b;
    }
}

TEST(CadDocument, StateAppliesToNewFigures) {
    Document doc;
    doc.setActiveLayer("Dimension");
    doc.currentColor = 3;
    doc.setCurrentTextStyle("DTHoa");
    doc.setCurrentDimStyle("Dim");
    Entity& t = doc.addText("x", {}, 1);
    Entity& d = doc.addAlignedDimension({0, 0, 0}, {10, 0, 0}, {10, 5, 0});
    EXPECT_EQ(t.layer, "Dimension");
    EXPECT_EQ(t.color, 3);
    EXPECT_EQ(t.as<TextData>()->style, "DTHoa");
    EXPECT_EQ(d.as<DimensionData>()->style, "Dim");
    // Naming an unknown style as the current one adds it to the table.
    ASSERT_NE(doc.findTextStyle("dthoa"), nullptr);
    doc.snapMode = SnapNode + SnapMidpoint + SnapPerpendicular + SnapIntersection;
    // The flags can be summed because they share no bit: 1043 is 1024 + 16 + 2 + 1.
    EXPECT_EQ(doc.snapMode, 1043);
}

TEST(CadNames, FoldVietnameseAndAscii) {
    EXPECT_TRUE(sameName("TenThanh", "Tenthanh"));
    EXPECT_TRUE(sameName("ĐẦM", "đầm"));
    // Folding joins upper and lower case but keeps D and Đ apart, as they are different letters.
    EXPECT_FALSE(sameName("Dam", "Đam"));
}

} // namespace
} // namespace cad
