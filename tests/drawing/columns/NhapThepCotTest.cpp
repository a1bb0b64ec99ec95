/*
 * Checks the column editor's view and the splice sketch through the entities they leave in a
 * document. Tests that call NhapThepCot start from editorData, adjust it where needed, draw into a
 * new Ve and then query entities by kind, layer or text. The argument after the data picks the
 * view, 1 for steel areas and 0 for sections, and the next one is the column, counted from 1. The
 * splice test needs no column data, since VeNoiThepCot takes its whole setup as arguments.
 */
#include "ColumnFixtures.h"

#include "drawing/columns/NhapThepCot.h"
#include "drawing/columns/NoiThepCot.h"

#include <gtest/gtest.h>

namespace kp::drawing::test {
namespace {

// One column stack over three storey groups: a layered section, none (the column is absent), a perimeter one.
KDuLieuCot editorData() {
    KmcThepCot layered = matCat(400, 600, 2, 2, 1);
    themThep(layered, 1, 1, 20, 1);
    themThep(layered, 1, 2, 20, 1);
    themThep(layered, 2, 1, 16, 2);
    themThep(layered, 2, 2, 16, 2);
    // Areas are in hundredths of the unit the view writes, so 1200 is expected as "12" and 800 as
    // "8".
    layered.DTThepMax = {1200, 800, 600, 600};
    KDuLieuCot data = duLieu(layered, 100, 20, 1);
    data.KieuNoiThep = 1;
    // Slot 0 stays unused, so groups 1 to 3 need four entries.
    data.mttang.resize(4);
    for (int g = 1; g <= 3; ++g) {
        data.mttang[static_cast<size_t>(g)].sltang = 1;
        data.mttang[static_cast<size_t>(g)].htang = 3300;
    }
    data.sotang = 3;
    KmcThepCot perimeter = matCat(500, 500, 2, 2, 2);
    perimeter.DTThepMax = {1000, 1000, 500, 700};
    // Growing to four leaves slot 2 default-constructed, which is what makes the column absent in
    // group 2.
    data.mtcot[1].MCthep.resize(4);
    data.mtcot[1].MCthep[3] = perimeter;
    data.mtcot[1].sl = 2;
    return data;
}

std::vector<const cad::Entity*> areaTexts(const Ve& v) {
    std::vector<const cad::Entity*> out;
    // The Steel layer is what separates area values from captions. The pointers refer to entities
    // in the document of v, so v must outlive the result.
    for (const cad::Entity* e : v.all(cad::EntityKind::Text, "Steel")) out.push_back(e);
    return out;
}

TEST(ColumnEditorDrawing, AColumnOutsideTheDataLeavesTheDocumentAsItWas) {
    const KDuLieuCot data = editorData();
    Ve v;
    // This one line is the baseline: a count of 1 afterwards shows that neither call added to the
    // document or cleared it.
    v.doc.addLine({0, 0, 0}, {1, 1, 0});
    NhapThepCot(v.doc, data, 0, 0, v.notifier);
    NhapThepCot(v.doc, data, 1, 2, v.notifier);
    EXPECT_EQ(v.doc.count(), 1);
}

TEST(ColumnEditorDrawing, AreaViewWritesOneTaggedTextPerFaceOrTheirSum) {
    const KDuLieuCot data = editorData();
    const KDuLieuCot before = data;
    Ve v;
    NhapThepCot(v.doc, data, 1, 1, v.notifier);
    EXPECT_EQ(data, before);
    const auto texts = areaTexts(v);
    // Four faces of group 1 plus one sum for group 3. Stopping here on a mismatch keeps values[i]
    // below within its five entries.
    ASSERT_EQ(texts.size(), 5u);
    const std::vector<std::string> values{"12", "8", "6", "6", "32"};
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto* t = texts[i]->as<cad::TextData>();
        EXPECT_EQ(t->text, values[i]);
        EXPECT_EQ(texts[i]->color, 7);
        EXPECT_DOUBLE_EQ(t->height, 180);
        // Face 0 is both the top face and the tag of a sum, so the fifth text expects face 0 with
        // group 3. Its "32" is (1000 + 1000 + 500 + 700) / 100.
        const int face = i < 4 ? static_cast<int>(i) : 0;
        const int group = i < 4 ? 1 : 3;
        ASSERT_NE(texts[i]->xdata.find("STT canh"), nullptr);
        EXPECT_EQ(texts[i]->xdata.find("STT canh")->code, cad::XDataCode::Int32);
        EXPECT_EQ(texts[i]->xdata.find("STT canh")->asInt(), face);
        EXPECT_EQ(texts[i]->xdata.find("STT tang DH")->asInt(), group);
    }
    // The layered section's faces: top above, bottom below, left and right turned.
    EXPECT_DOUBLE_EQ(texts[0]->as<cad::TextData>()->position.y, 1450 + 700);
    EXPECT_DOUBLE_EQ(texts[2]->as<cad::TextData>()->position.x, 1325);
    EXPECT_EQ(v.all(cad::EntityKind::Rect, "Bao").size(), 2u);
    // The absent storey group gets no cell.
    EXPECT_EQ(v.texts("BxH= 400x600").size(), 1u);
    EXPECT_EQ(v.texts("BxH= 500x500").size(), 1u);
    EXPECT_EQ(v.texts("Cốt thép:").size(), 2u);
    EXPECT_EQ(v.texts("2%%c20+2%%c16").size(), 1u);
    EXPECT_EQ(v.texts("C1 (S.lượng: 2)").size(), 1u);
}

TEST(ColumnEditorDrawing, RoundSectionInTheAreaViewIsACircleWithItsTotal) {
    KDuLieuCot data = editorData();
    KmcThepCot round = matCat(400, 0, 0, 0, 2);
    round.DTThepMax = {300, 300, 300, 300};
    data.mtcot[1].MCthep[3] = round;
    Ve v;
    NhapThepCot(v.doc, data, 1, 1, v.notifier);
    const auto circles = v.all(cad::EntityKind::Circle, "Bao");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0]->as<cad::CircleData>()->radius, 500);
    // 4 x 300 = 1200 also reads "12", the same as the layered top face.
    EXPECT_EQ(v.texts("12").size(), 2u); // the layered top face and the round total
    // Named by its one diameter, as the sheet names it.
    EXPECT_EQ(v.texts("D= 400").size(), 1u);
    EXPECT_TRUE(v.texts("BxH= 400x0").empty());
}

TEST(ColumnEditorDrawing, SectionViewDrawsAtTheScaleOfItsOwnData) {
    KDuLieuCot data = editorData();
    data.TiLeMC = 2;
    Ve v;
    NhapThepCot(v.doc, data, 0, 1, v.notifier);
    const auto outlines = v.all(cad::EntityKind::Polyline, "Bao");
    ASSERT_EQ(outlines.size(), 2u);
    double minX = 1e300;
    double maxX = -1e300;
    // Taking the extent over all vertices keeps the check independent of where the outline starts.
    for (const cad::Point3& p : outlines[0]->as<cad::PolylineData>()->vertices) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_DOUBLE_EQ(maxX - minX, 400 * 2);
    EXPECT_DOUBLE_EQ((maxX + minX) / 2, 2000);
    EXPECT_TRUE(areaTexts(v).empty());
    // The level column: three storeys from level 0.
    EXPECT_EQ(v.texts("%%p0.000").size(), 1u);
    // Three groups of one 3300 storey give 9900 mm, so group 2 adds its height although the column
    // is absent there.
    EXPECT_EQ(v.texts("+9.900").size(), 1u);
}

TEST(ColumnEditorDrawing, SpliceSketchShiftsTheBarsAndOmitsTheDimensions) {
    Ve v;
    VeNoiThepCot(v.doc, 1, 2, -1500, false);
    EXPECT_TRUE(v.all(cad::EntityKind::Dimension).empty());
    // A flag over all steel lines avoids relying on drawing order.
    bool pairAt745 = false;
    for (const cad::Entity* e : v.all(cad::EntityKind::Line, "Steel"))
        if (e->as<cad::LineData>()->start.x == 745 && e->as<cad::LineData>()->end.y == 350 + 2300) pairAt745 = true; // 300 into the row above
    EXPECT_TRUE(pairAt745);

    // Staggered splice without storey groups: the starter bars and the storey-height dimension.
    Ve empty;
    VeNoiThepCot(empty.doc, 2, 0, 0, true);
    const auto dims = empty.all(cad::EntityKind::Dimension, "Dimension");
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->as<cad::DimensionData>()->textOverride, "Htang");
    // The ends lie 2000 apart, the sketch's own storey height, while the override shows "Htang" in
    // place of that measure.
    EXPECT_DOUBLE_EQ(dims[0]->as<cad::DimensionData>()->p1.y, -1650);
    EXPECT_DOUBLE_EQ(dims[0]->as<cad::DimensionData>()->p2.y, 350);
    EXPECT_EQ(empty.all(cad::EntityKind::Line, "Steel").size(), 2u);
}

} // namespace
} // namespace kp::drawing::test
