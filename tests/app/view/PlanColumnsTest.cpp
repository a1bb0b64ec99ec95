#include "PlaneFixture.h"

#include "platform/ui/RecordingNotifier.h"

#include <numbers>

namespace kp::test {
namespace {

class PlanColumns : public PlaneFixture {
protected:
    void SetUp() override {
        buildPlaneFrame();
        doHoa->LimitKhongGian();
        doHoa->InitGraPhic();
    }
    // Labels of the column sections drawn on the plan of storey k.
    std::vector<std::string> drawn(int k) {
        doc2D().eraseAll();
        doHoa->VeCot({"XY", 0, 0, k});
        std::vector<std::string> out;
        for (const cad::Entity* e : on(doc2D(), "Cot")) out.push_back(e->label);
        return out;
    }
    const cad::Entity* ofColumn(const std::string& label) {
        for (const cad::Entity* e : on(doc2D(), "Cot"))
            if (e->label == label) return e;
        return nullptr;
    }
};

using L = std::vector<std::string>;

TEST_F(PlanColumns, EachColumnOnThePlanOfItsLowerEnd) {
    EXPECT_EQ(drawn(0), (L{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(drawn(1), (L{"7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(drawn(2), (L{"7", "8", "9", "10", "11", "12"})); // the roof shows the last storey once
}

TEST_F(PlanColumns, ColumnOverTwoStoreysAndColumnOnABeam) {
    Model& m = model();
    // member 6 now runs from level 0 to level 7; member 12 goes
    m.MangThanh[5].StopPoint = tenNut(2, 1, 2);
    m.MangThanh.erase(m.MangThanh.begin() + 11);
    // a column standing on the beam of level 3.5 between x 0 and 6 at y 0
    m.MangNut.push_back(nut(50, 3, 0, 3.5));
    m.MangNut.push_back(nut(51, 3, 0, 7));
    TGraphLine c = thanh(60, 50, 51, 3);
    c.TD = "C30x50";
    m.MangThanh.push_back(c);
    EXPECT_EQ(drawn(0), (L{"1", "2", "3", "4", "5", "6", "60"}));
    EXPECT_EQ(drawn(1), (L{"6", "7", "8", "9", "10", "11", "60"}));
    EXPECT_EQ(drawn(2), (L{"6", "7", "8", "9", "10", "11", "60"}));
}

// The plan at a level shows, after the columns standing on it, one column for each further position of a
// column's top at or above it: a top within 1 mm of a position already shown, both ways, adds none. Columns of
// the last storey ending at the roof, beside those of the frame and beside one another.
TEST_F(PlanColumns, AboveTheLevelOneColumnForEachPlanPosition) {
    struct Beside {
        double x, y;
        bool shown;
    };
    const Beside cases[] = {
        {0.0005, 0, false},     // within 1 mm of column 7 along x
        {0, 0.0008, false},     // and along y
        {6.0009, 5.0009, false}, // of column 11, both ways
        {0.0005, 2.5, true},    // within 1 mm along x only
        {0.0015, 0, true},      // 1.5 mm along x
        {11.9985, 5, true},     // 1.5 mm short of column 12
        {3, 2, true},           // a position of its own
        {3.0004, 2.0004, false}, // within 1 mm of the one just shown
        {2.9991, 2, false},
        {2.9989, 2, true},
    };
    Model& m = model();
    L expected = {"7", "8", "9", "10", "11", "12"};
    int k = 0;
    for (const Beside& b : cases) {
        const int ten = 300 + k++;
        m.MangNut.push_back(nut(ten, b.x, b.y, 3.5));
        m.MangNut.push_back(nut(ten + 100, b.x, b.y, 7));
        TGraphLine c = thanh(ten, ten, ten + 100, 3);
        c.TD = "C30x50";
        m.MangThanh.push_back(c);
        if (b.shown) expected.push_back(std::to_string(ten));
    }
    EXPECT_EQ(drawn(2), expected);
}

TEST_F(PlanColumns, SectionShapeByKindAndAngle) {
    model().MangThanh[7].beta = 90;   // column 8 at (6, 0)
    model().MangThanh[8].beta = 45;   // column 9 at (12, 0)
    model().MangThanh[10].beta = 180; // column 11 at (6, 5)
    drawn(1);
    const auto* round = ofColumn("7")->as<cad::CircleData>();
    ASSERT_NE(round, nullptr);
    EXPECT_DOUBLE_EQ(round->radius, 200);
    const auto* r0 = ofColumn("10")->as<cad::RectData>(); // at (0, 5): h 500 along X, b 300 along Y
    EXPECT_EQ(std::tie(r0->corner.x, r0->corner.y, r0->width, r0->height), std::tuple(-250.0, 4850.0, 500.0, 300.0));
    const auto* r90 = ofColumn("8")->as<cad::RectData>();
    EXPECT_EQ(std::tie(r90->corner.x, r90->corner.y, r90->width, r90->height), std::tuple(5850.0, -250.0, 300.0, 500.0));
    const auto* r180 = ofColumn("11")->as<cad::RectData>();
    EXPECT_EQ(std::tie(r180->width, r180->height), std::tuple(500.0, 300.0));
    // 45 degrees: turned about the column's axis
    const auto* r45 = ofColumn("9")->as<cad::RectData>();
    ASSERT_NE(r45, nullptr);
    EXPECT_NEAR(r45->rotation, std::numbers::pi / 4, 1e-12);
    const cad::Extents x = doc2D().extentsOf(*ofColumn("9"));
    EXPECT_NEAR((x.min.x + x.max.x) / 2, 12000, 1e-6);
    EXPECT_NEAR((x.min.y + x.max.y) / 2, 0, 1e-6);
}

TEST_F(PlanColumns, ColoursFillAndUnknownSection) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    model().MangThanh[7].select = true;
    model().MangThanh[8].TD = "none";
    EXPECT_EQ(drawn(1), (L{"7", "8", "10", "11", "12"}));
    for (const cad::Entity* e : on(doc2D(), "Cot")) {
        EXPECT_EQ(e->color, e->label == "8" ? 3 : 5);
        EXPECT_EQ(e->fill.style, cad::FillStyle::Solid);
        EXPECT_EQ(e->fill.color, 3);
    }
    EXPECT_TRUE(rec.messages().empty());
}

} // namespace
} // namespace kp::test
