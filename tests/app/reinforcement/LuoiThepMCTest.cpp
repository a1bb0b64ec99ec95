/*
 * Exercises the picture of a column section with its grid of bar positions. VeLuoiThep fills both
 * the document and the LuoiThepMC record, and the two must stay paired, since the record holds the
 * handle of the cursor marker (tCI) in that document. DiChuotMC then snaps the marker to a grid
 * point, and BamChuotMC turns a click there into a choice of position and shows its circles. The
 * tests move the cursor before they click.
 */
#include "app/reinforcement/LuoiThepMC.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kp::reinforcement;

namespace {

int countOn(const cad::Document& doc, cad::EntityKind kind, const std::string& layer) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).kind() == kind && doc.item(i).layer == layer) ++n;
    return n;
}

struct Section {
    cad::Document doc;
    LuoiThepMC mc;
    // EXPECT is used because the fatal ASSERT macros of GoogleTest cannot stand in a constructor.
    Section(int nB = 5) { EXPECT_TRUE(VeLuoiThep(doc, mc, 300, 500, nB, 3, 25, 16)); }
};

} // namespace

TEST(VeLuoiThep, GridPositionsAndLayersOfTheDefaultSection) {
    Section s;
    // The clear width is 300 - 2 * 25 - 16 = 234; 234 / 4 = 58.5 becomes a step of 58, so the
    // outer columns land on 116 and not 117.
    EXPECT_EQ(s.mc.LuoiB, (std::vector<double>{-116, -58, 0, 58, 116}));
    EXPECT_EQ(s.mc.LuoiH, (std::vector<double>{-217, -145, -73, 0, 73, 145, 217}));
    // Three layers of five at the bottom and at the top, plus the two side points of the middle
    // row: 15 + 2 + 15 = 32.
    ASSERT_EQ(s.mc.ThepMC.size(), 32u);
    std::vector<int> bottom;
    for (int k = 0; k < 5; ++k) {
        const TThepMC& p = s.mc.ThepMC[static_cast<size_t>(k)];
        EXPECT_EQ(p.LopThep, 1);
        EXPECT_EQ(p.ViTriLop, 0);
        bottom.push_back(p.ViTriThanh);
    }
    // ViTriThanh counts from the nearer side, so mirrored points share a number.
    EXPECT_EQ(bottom, (std::vector<int>{1, 2, 3, 2, 1}));
    EXPECT_EQ(s.mc.ThepMC[5].LopThep, 2);
    EXPECT_EQ(s.mc.ThepMC[10].LopThep, 3);
    for (int k : {15, 16}) {
        const TThepMC& p = s.mc.ThepMC[static_cast<size_t>(k)];
        EXPECT_EQ(p.ViTriLop, 2);
        EXPECT_EQ(p.LopThep, 0);
        EXPECT_EQ(p.ViTriThanh, 1);
        EXPECT_DOUBLE_EQ(p.Y, 0);
    }
    EXPECT_DOUBLE_EQ(s.mc.ThepMC[16].X, 116);
    // Above the middle row the layers run backwards, 3 down to 1, because LopThep counts from the
    // nearer face.
    EXPECT_EQ(s.mc.ThepMC[17].LopThep, 3);
    EXPECT_EQ(s.mc.ThepMC[17].ViTriLop, 1);
    EXPECT_EQ(s.mc.ThepMC[31].LopThep, 1);

    const struct {
        const char* name;
        int colour;
        bool hidden;
    } layers[] = {{"Bien", 3, false}, {"Luoi", 8, false}, {"Thep", 1, false}, {"VoThep", 7, false}, {"VoThepAn", 7, true}};
    for (const auto& l : layers) {
        const cad::Layer* layer = s.doc.findLayer(l.name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->color, l.colour);
        EXPECT_TRUE(layer->locked);
        EXPECT_EQ(layer->hidden, l.hidden);
    }
    // Points cover the whole 5 x 7 grid, three more than the 32 positions: the inner points of the
    // middle row have none.
    EXPECT_EQ(countOn(s.doc, cad::EntityKind::Point, "Thep"), 35);
    EXPECT_EQ(countOn(s.doc, cad::EntityKind::Line, "Luoi"), 12);
    EXPECT_EQ(countOn(s.doc, cad::EntityKind::Polyline, "Bien"), 5);
    EXPECT_EQ(countOn(s.doc, cad::EntityKind::Circle, "VoThepAn"), 32);

    // A second drawing replaces the first.
    const int count = s.doc.count();
    EXPECT_TRUE(VeLuoiThep(s.doc, s.mc, 300, 500, 5, 3, 25, 16));
    EXPECT_EQ(s.doc.count(), count);
    EXPECT_EQ(s.mc.ThepMC.size(), 32u);

    // Grid numbers that cannot make a grid change nothing.
    EXPECT_FALSE(VeLuoiThep(s.doc, s.mc, 300, 500, 1, 3, 25, 16));
    EXPECT_FALSE(VeLuoiThep(s.doc, s.mc, 300, 500, 5, 0, 25, 16));
    EXPECT_EQ(s.mc.ThepMC.size(), 32u);
    EXPECT_EQ(s.doc.count(), count);
}

TEST(VeLuoiThep, AnEvenNumberOfColumnsMirrorsItsPositions) {
    Section s(4);
    EXPECT_EQ(s.mc.LuoiB, (std::vector<double>{-117, -39, 39, 117})); // sB = Round(234 / 3) = 78
    EXPECT_EQ(s.mc.ThepMC.size(), 26u);
    std::vector<int> bottom;
    for (int k = 0; k < 4; ++k) bottom.push_back(s.mc.ThepMC[static_cast<size_t>(k)].ViTriThanh);
    EXPECT_EQ(bottom, (std::vector<int>{1, 2, 2, 1}));
}

TEST(SectionViewClick, ShowsEveryCircleOfThePickedPosition) {
    const struct {
        double x, y;
        int stt, lop, vtt;
    } cases[] = {{116, 217, 2, 1, 1}, {0, -217, 1, 1, 3}, {-58, 145, 2, 2, 2}};
    for (const auto& c : cases) {
        // A pick changes what is shown, so each case starts from a fresh section.
        Section s;
        // The offset of 3 and -2 makes the click depend on snapping.
        EXPECT_TRUE(DiChuotMC(s.doc, s.mc, c.x + 3, c.y - 2));
        ChonViTriMC chon;
        ASSERT_TRUE(BamChuotMC(s.doc, s.mc, c.x + 3, c.y - 2, 1, chon)) << c.x << "," << c.y;
        EXPECT_EQ(chon.spnSTT, c.stt);
        EXPECT_EQ(chon.spnLopThep, c.lop);
        EXPECT_EQ(chon.spnVTT, c.vtt);
        // Off the centre line a position has a mirror twin, so two circles appear; at x = 0 there
        // is one.
        EXPECT_EQ(countOn(s.doc, cad::EntityKind::Circle, "VoThep"), c.stt);
        int shown = 0;
        for (const TThepMC& p : s.mc.ThepMC) shown += p.HienThi ? 1 : 0;
        EXPECT_EQ(shown, c.stt);
    }
}

TEST(SectionViewClick, AMiddleRowPointWithoutPositionSelectsNothing) {
    Section s;
    DiChuotMC(s.doc, s.mc, 0, 0);
    const cad::Entity* marker = s.doc.find(s.mc.tCI);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->xdata.empty());
    ChonViTriMC chon;
    EXPECT_FALSE(BamChuotMC(s.doc, s.mc, 0, 0, 1, chon));
    EXPECT_EQ(countOn(s.doc, cad::EntityKind::Circle, "VoThep"), 0);
}

TEST(SectionViewCursor, SnapsInsideTheFrameOnly) {
    Section s;
    // The frame ends at 300 / 2 = 150, which still counts as inside.
    EXPECT_TRUE(DiChuotMC(s.doc, s.mc, 150, 0));
    const cad::Entity* marker = s.doc.find(s.mc.tCI);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->as<cad::CircleData>()->center, (cad::Point3{116, 0, 0}));
    EXPECT_EQ(marker->layer, "0");
    EXPECT_EQ(marker->xdata.find("Vi tri lop")->asInt(), 2);

    // Still nearest to the same point: nothing added or erased.
    const int count = s.doc.count();
    EXPECT_FALSE(DiChuotMC(s.doc, s.mc, 140, 5));
    EXPECT_EQ(s.doc.count(), count);

    // Leaving the frame erases the marker, and that change is reported as true.
    EXPECT_TRUE(DiChuotMC(s.doc, s.mc, 150.5, 0));
    EXPECT_EQ(s.mc.tCI, cad::kNoHandle);
    EXPECT_EQ(s.doc.count(), count - 1);
}
