/*
 * Checks the drawing set-up of the 2D and 3D documents and the layer locks that decide what can be
 * picked. InitGraPhic fills both layer tables first; LockCacLayer then turns the current Mouse_Act
 * and Chonphantu into locks on those layers, and picking follows the locks. Both fields must
 * therefore be set before LockCacLayer is called, and it must be called again after either
 * changes. KhoiTaoLayer and KhoiTaoDimStyle are also tested directly, and the last test covers the
 * erasing of the 3D grid.
 */
#include "ViewFixture.h"

#include "platform/cad/model/Pick.h"
#include "platform/cad/render/Palette.h"

#include <cmath>

namespace kp::test {
namespace {

using Layers = ViewFixture;

// One expected row of a layer table. The document is part of the row because a name can differ
// between the two: "Nut" is locked in 3D but open in 2D.
struct LayerExpect {
    bool in3D;
    const char* name;
    int color;
    bool locked;
    int lineType;
};

// Contrast of a colour against black, as the usual readability rule measures it (1 to 21).
double contrastOnBlack(const QColor& c) {
    // Channels are made linear before they are weighted, with a straight piece near black and a
    // power curve above it, so the sum is a relative luminance from 0 to 1.
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    // Black has luminance 0, which leaves 0.05 as the divisor. White gives 1.05 / 0.05 = 21, and
    // the limit of 4.5 used below is met from a luminance of 0.175 upwards.
    return (l + 0.05) / 0.05;
}

// Every layer that carries labels reads on the views' black background (contrast 4.5 or more).
TEST_F(Layers, EveryLabelLayerReadsOnTheBlackBackground) {
    ASSERT_EQ(doHoa->InitGraPhic(), kViewOk);
    const char* labels2D[] = {"TenTam",     "TenNut",       "aTextTenMong", "aTextTenNhom", "aTextNhomDD",
                              "aTextKieuMong", "aTextNenDat", "TextKT",      "Tenthanh",     "TenNhomDam",
                              "TenNhomDamDD", "ThepDam",     "ThepCot",     "Thep",         "Dimension",
                              "1TEXT",       "1TEXTNOILUC",  "Text"};
    const char* labels3D[] = {"TextKT", "Dimension", "1TEXTNOILUC"};
    for (bool in3D : {false, true}) {
        const cad::Document& d = in3D ? doc3D() : doc2D();
        // The two arrays differ in length, so both are copied into vectors to give the conditional
        // one type without losing the count. The range-for keeps the temporary vector alive for
        // the whole loop.
        for (const char* name : in3D ? std::vector<const char*>(std::begin(labels3D), std::end(labels3D))
                                     : std::vector<const char*>(std::begin(labels2D), std::end(labels2D))) {
            const cad::Layer* l = d.findLayer(name);
            // Stops the test at a layer that is not in the document, since the next check reads
            // through the pointer.
            ASSERT_NE(l, nullptr) << name;
            EXPECT_GE(contrastOnBlack(cad::aciColor(l->color)), 4.5) << name << " colour " << l->color;
        }
    }
    // The representatives' group names stand apart from the other group names.
    EXPECT_NE(doc2D().findLayer("TenNhomDamDD")->color, doc2D().findLayer("TenNhomDam")->color);
}

// A sample of rows is compared in full, while the layer counts further down catch a layer added or
// lost outside the sample. The start state of the view object and of both views is checked along
// with the tables.
TEST_F(Layers, InitGraPhicMakesTheLayerTableInBothDocuments) {
    ASSERT_EQ(doHoa->InitGraPhic(), kViewOk);
    for (const LayerExpect& e : {LayerExpect{true, "Thanh", 1, false, 0}, LayerExpect{true, "Nut", 5, true, 0},
                                 LayerExpect{true, "1THT", 2, true, 0}, LayerExpect{true, "Tam", 9, true, 0},
                                 LayerExpect{false, "Nut", 5, false, 0}, LayerExpect{false, "Cot", 5, false, 0},
                                 LayerExpect{false, "1TEXT", 21, true, 0}, LayerExpect{false, "Hidden", 9, true, 103},
                                 LayerExpect{false, "Axis", 8, true, 100}, LayerExpect{false, "Temp", 3, true, 0},
                                 LayerExpect{true, "Temp", 3, true, 0}, LayerExpect{true, "TextKT", 4, true, 0},
                                 LayerExpect{false, "Tenthanh", 2, true, 0}}) {
        const cad::Layer* l = (e.in3D ? doc3D() : doc2D()).findLayer(e.name);
        ASSERT_NE(l, nullptr) << e.name;
        EXPECT_EQ(l->color, e.color) << e.name;
        EXPECT_EQ(l->locked, e.locked) << e.name;
        EXPECT_EQ(l->lineType, e.lineType) << e.name;
    }
    // 14 layers of the 3D document and 35 of the 2D one, besides "0" and the block's "Dim".
    EXPECT_EQ(doc3D().layerCount(), 16);
    EXPECT_EQ(doc2D().layerCount(), 37);
    // "An" exists in both documents but is hidden in the 2D one alone, so the flag has to be set
    // per document.
    EXPECT_TRUE(doc2D().findLayer("An")->hidden);
    EXPECT_FALSE(doc3D().findLayer("An")->hidden);
    EXPECT_EQ(doc3D().findLayer("Tenthanh"), nullptr);
    for (cad::Document* d : {&doc2D(), &doc3D()}) {
        ASSERT_NE(d->findTextStyle("DTHoa"), nullptr);
        EXPECT_EQ(d->findTextStyle("DTThuong")->font, "Arial");
    }
    EXPECT_EQ(doHoa->HienThi(), eKieuHienThi::eTenThanh);
    EXPECT_EQ(doHoa->HienThiTam, eKieuHienThiTam::eTenTam);
    EXPECT_EQ(doHoa->Cp.Plane, "XZ");
    EXPECT_TRUE(doHoa->DaReadySel);
    EXPECT_EQ(manHinh, 1);
    EXPECT_EQ(vd3D.gripColor, 5);
    EXPECT_EQ(vd2D.gripSize, 2);
    EXPECT_FALSE(vd3D.viewport().isPlanView());
}

// Running the set-up again must find what is already there. The layer counts stay at 16 and 37,
// and the block keeps its 3 entities, where appending them again would give 6.
TEST_F(Layers, SecondInitGraPhicDuplicatesNothing) {
    doHoa->InitGraPhic();
    doHoa->InitGraPhic();
    EXPECT_EQ(doc3D().layerCount(), 16);
    EXPECT_EQ(doc2D().layerCount(), 37);
    // The block is drawn with a different pen in each document, 8 in 2D and 61 in 3D, so its
    // content cannot be shared between them unchanged.
    for (auto [doc, pen] : {std::pair{&doc2D(), 8}, std::pair{&doc3D(), 61}}) {
        const cad::Block* b = doc->findBlock("GachCheo");
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->count(), 3);
        EXPECT_EQ(b->entities[0].color, pen);
        EXPECT_EQ(b->entities[0].layer, "Dim");
        EXPECT_EQ(b->entities[1].as<cad::LineData>()->start, (cad::Point3{1.5, 0, 0}));
        // The pen belongs to the block's entities; the document's current colour must be back at 0
        // once the set-up is done.
        EXPECT_EQ(doc->currentColor, 0);
    }
}

// The sizes are fractions of the height passed in. For 200 the arrow is a quarter (50), the text
// half (100), the gap a twentieth (10) and the extension a fifth (40). The scale stays at 1, so
// these are the sizes as drawn.
TEST_F(Layers, DimStyleFollowsTheTextHeight) {
    TDoHoa::KhoiTaoDimStyle(doc2D(), 200);
    const cad::DimStyle* s = doc2D().findDimStyle("DIM");
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->arrowSize, 50);
    EXPECT_DOUBLE_EQ(s->textHeight, 100);
    EXPECT_EQ(s->arrowBlock, "GachCheo");
    EXPECT_EQ(s->textStyle, "DTHoa");
    EXPECT_DOUBLE_EQ(s->textGap, 10);
    EXPECT_EQ(s->lineColor, 8);
    EXPECT_DOUBLE_EQ(s->extensionBeyond, 40);
    EXPECT_DOUBLE_EQ(s->scale, 1.0);
}

// The lists are read side by side as name, lock and colour. With 3 names and 2 colours nothing is
// added, not even the two complete rows, so the count stays at the 1 layer a new document has.
// Empty lists agree in length and add nothing either; two full rows bring the count to 3.
TEST_F(Layers, KhoiTaoLayerNeedsListsOfOneLength) {
    cad::Document d;
    TDoHoa::KhoiTaoLayer(d, {"A", "B", "C"}, {true, false, true}, {1, 2});
    EXPECT_EQ(d.layerCount(), 1);
    TDoHoa::KhoiTaoLayer(d, {}, {}, {});
    EXPECT_EQ(d.layerCount(), 1);
    TDoHoa::KhoiTaoLayer(d, {"A", "B"}, {true, false}, {3, 4});
    ASSERT_EQ(d.layerCount(), 3);
    EXPECT_TRUE(d.findLayer("A")->locked);
    EXPECT_EQ(d.findLayer("B")->color, 4);
}

// One mouse mode and element code with the layers that must be open afterwards. The lists are
// compared as vectors, so their names must stand in the order of the document's own table:
// "AddMembers" has the same two layers in opposite order for 2D and 3D.
struct LockCase {
    const char* name;
    eMouseAction mode;
    int chonPhanTu;
    std::vector<std::string> open2D; // empty with `unchanged`: the locks stay as they were
    std::vector<std::string> open3D;
    bool unchanged;
};

class LockTable : public ViewFixture, public ::testing::WithParamInterface<LockCase> {};

// Names of the open layers in table order. Nothing is sorted, so a change in the order in which
// layers are created shows up in the expected lists too.
std::vector<std::string> unlocked(const cad::Document& d) {
    std::vector<std::string> out;
    for (const cad::Layer& l : d.layers())
        if (!l.locked) out.push_back(l.name);
    return out;
}

// Both documents are checked after a single LockCacLayer call, because the same mode can open
// different layers in each: selecting members opens "Cot" and "Thanh" in 2D but "Thanh" alone in
// 3D.
TEST_P(LockTable, UnlocksThePickableLayersOfEachDocument) {
    const LockCase& c = GetParam();
    doHoa->InitGraPhic();
    // Taken after InitGraPhic, which sets the starting locks, and before LockCacLayer, so an
    // unchanged case is compared with the table as it was set up.
    const auto before2D = unlocked(doc2D()), before3D = unlocked(doc3D());
    doHoa->Mouse_Act = c.mode;
    doHoa->Chonphantu = c.chonPhanTu;
    doHoa->LockCacLayer();
    if (c.unchanged) {
        EXPECT_EQ(unlocked(doc2D()), before2D);
        EXPECT_EQ(unlocked(doc3D()), before3D);
    } else {
        EXPECT_EQ(unlocked(doc2D()), c.open2D);
        EXPECT_EQ(unlocked(doc3D()), c.open3D);
    }
}

// Code 6 opens "Tam" while selecting but is ignored in the "Normal" case, where "Thanh" is open.
// "Footings" expects an empty 3D list with `unchanged` false, which means all 3D layers locked,
// not locks left alone. Zooming, panning and a selection code without a row of its own, such as 3,
// keep the earlier locks. The names at the front become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LockTable,
    ::testing::Values(LockCase{"Normal", eMouseAction::eMNone, 6, {"Thanh"}, {"Thanh"}, false},
                      LockCase{"Members", eMouseAction::eMSelFra, 0, {"Cot", "Thanh"}, {"Thanh"}, false},
                      LockCase{"Columns", eMouseAction::eMSelFra, 12, {"Cot", "Thanh"}, {"Thanh"}, false},
                      LockCase{"Nodes", eMouseAction::eMSelFra, 1, {"Nut"}, {"Nut"}, false},
                      LockCase{"Slabs", eMouseAction::eMSelFra, 6, {"Tam"}, {"Tam"}, false},
                      LockCase{"Footings", eMouseAction::eMSelFra, 8, {"aMong"}, {}, false},
                      LockCase{"AddMembers", eMouseAction::eMaddFra, 0, {"Truc_kien_truc", "Thanh"},
                               {"Thanh", "Truc_kien_truc"}, false},
                      LockCase{"OtherSelection", eMouseAction::eMSelFra, 3, {}, {}, true},
                      LockCase{"ZoomWindow", eMouseAction::eMZoomWin, 0, {}, {}, true},
                      LockCase{"Pan", eMouseAction::eMZoomPan, 1, {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same point is picked twice in the same drawing. Nothing but the locks changes between the
// picks, so the different hits come from LockCacLayer and not from the geometry.
TEST_F(Layers, PickInThePlanFindsMembersOnlyOrNodesOnly) {
    buildFrame();
    doHoa->InitGraPhic();
    doHoa->Cp = {"XY", 0, 0, 1};
    for (int i = 0; i < static_cast<int>(model().MangThanh.size()); ++i)
        if (model().MangThanh[static_cast<size_t>(i)].Parallel != 3) doHoa->DrawOneFrame(vd2D, i, true);
    // An argument of 1 draws the nodes in the 2D document; 0 would draw them in the 3D one.
    doHoa->DrawAllJoint(1);
    // Plan entities already lie in drawing coordinates, so the projection given to the pick
    // returns the point as it is.
    const auto plan = [](const cad::Point3& p) { return p; };
    const cad::Point3 corner{0, 0, 0}; // node 5 and the ends of two beams
    doHoa->Mouse_Act = eMouseAction::eMNone;
    doHoa->LockCacLayer();
    const cad::Entity* hit = doc2D().find(cad::pickEntity(doc2D(), plan, corner, 5));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->layer, "Thanh");
    doHoa->Mouse_Act = eMouseAction::eMSelFra;
    doHoa->Chonphantu = 1;
    doHoa->LockCacLayer();
    hit = doc2D().find(cad::pickEntity(doc2D(), plan, corner, 5));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->layer, "Nut");
    // The node's number travels with its square as extra data, which is how a picked entity leads
    // back to the model.
    EXPECT_EQ(hit->xdata.find("TenNut")->asInt(), 5);
}

// Erasing goes by layer and kind together. Of five entities the line, circle and text of the grid
// go, while the rectangle on the grid's layer and the line on "Thanh" stay in their order.
TEST_F(Layers, EraseTrucKT3DRemovesOnlyTheGrid) {
    doHoa->InitGraPhic();
    doc3D().setActiveLayer("Truc_kien_truc");
    doc3D().addLine({0, 0, 0}, {1, 0, 0});
    doc3D().addCircle({0, 0, 0}, 1);
    doc3D().setActiveLayer("TextKT");
    doc3D().addText("A", {0, 0, 0}, 1);
    doc3D().setActiveLayer("Truc_kien_truc");
    doc3D().addRect({0, 0, 0}, 1, 1); // a kind the grid does not draw
    doc3D().setActiveLayer("Thanh");
    doc3D().addLine({0, 0, 0}, {1, 0, 0});
    doHoa->EraseTrucKT3D();
    ASSERT_EQ(doc3D().count(), 2);
    EXPECT_EQ(doc3D().item(0).kind(), cad::EntityKind::Rect);
    EXPECT_EQ(doc3D().item(1).layer, "Thanh");
}

} // namespace
} // namespace kp::test
