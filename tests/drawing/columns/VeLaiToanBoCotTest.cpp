#include "ColumnFixtures.h"
#include "KpBuildPaths.h"

#include "drawing/Norvikcad.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/columns/VeLaiToanBoCot.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/services/FrameModel.h"
#include "tests/drawing/services/FrameSteelTable.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace kp::drawing::test {
namespace {

// Four perimeter bars of 20 on the top row and the left of the middle row, two of 16, then two more of 20:
// summarised "6%%c20+2%%c16".
KmcThepCot chuNhat(double b, double h) {
    KmcThepCot m = matCat(b, h, 3, 3, 2);
    for (int c = 1; c <= 3; ++c) themThep(m, 1, c, 20, 1);
    themThep(m, 2, 1, 20, 1);
    themThep(m, 2, 3, 16, 2);
    themThep(m, 3, 1, 16, 2);
    themThep(m, 3, 2, 20, 1);
    themThep(m, 3, 3, 20, 1);
    themDai(m, 0, {{3, 1}, {1, 1}, {1, 3}, {3, 3}}, 8, 200, 3);
    return m;
}

KmcThepCot tron(double d) {
    KmcThepCot m = matCat(d, 0, 0, 0, 2);
    for (int i = 1; i <= 8; ++i) themThep(m, i, 0, 18, 4);
    return m;
}

// `m` stacks over `n` storey groups of one 3300 storey each, every cell a 400 x 600 section.
KDuLieuCot luoi(int m, int n, int kieuNoi) {
    KDuLieuCot data;
    data.CaoChu = 100;
    data.DkThep = 20;
    data.TiLeMC = 1;
    data.KieuNoiThep = kieuNoi;
    data.mttang.resize(static_cast<size_t>(n) + 1);
    for (int g = 1; g <= n; ++g) {
        data.mttang[static_cast<size_t>(g)].sltang = 1;
        data.mttang[static_cast<size_t>(g)].htang = 3300;
    }
    data.mtcot.resize(static_cast<size_t>(m) + 1);
    for (int c = 1; c <= m; ++c) {
        KCOT& cot = data.mtcot[static_cast<size_t>(c)];
        cot.tencot = "C" + std::to_string(c);
        cot.sl = 1;
        cot.MCthep.resize(static_cast<size_t>(n) + 1);
        for (int g = 1; g <= n; ++g) cot.MCthep[static_cast<size_t>(g)] = chuNhat(400, 600);
    }
    data.sotang = n;
    data.socot = m;
    return data;
}

// Two stacks over three storey groups: a basement group "Hầm" of two storeys from -6000, then 3600, then an
// unnamed top storey of 3300. C1 (two columns) has a section everywhere; C2 is round at the bottom and stops
// below the top group.
KDuLieuCot haiCot() {
    KDuLieuCot data = luoi(2, 3, 1);
    data.CaoDoChanCot = -6000;
    data.mttang[1] = {"Hầm", 2, 3000};
    data.mttang[2] = {"", 1, 3600};
    data.mttang[3] = {"", 1, 3300};
    data.mtcot[1].sl = 2;
    data.mtcot[1].tentkt1 = "A";
    data.mtcot[1].tentkt2 = "1";
    data.mtcot[2].MCthep[1] = tron(400);
    data.mtcot[2].MCthep[3].bmc = 0;
    return data;
}

struct Sheet : Ve {
    LibraryState state;
    ui::RecordingProgress progress;

    explicit Sheet(const KDuLieuCot& data) { VeLaiToanBoCot(state, doc, data, progress, notifier); }

    std::vector<const cad::Entity*> lines(const std::string& layer, int colour) const {
        std::vector<const cad::Entity*> out;
        for (const cad::Entity* e : all(cad::EntityKind::Line, layer))
            if (e->color == colour) out.push_back(e);
        return out;
    }
    std::vector<const cad::DimensionData*> dims(const std::string& text) const {
        std::vector<const cad::DimensionData*> out;
        for (const cad::Entity* e : all(cad::EntityKind::Dimension))
            if (e->as<cad::DimensionData>()->textOverride == text) out.push_back(e->as<cad::DimensionData>());
        return out;
    }
    std::vector<std::string> textsOn(const std::string& layer, double x) const {
        std::vector<std::pair<double, std::string>> found;
        for (const cad::Entity* e : all(cad::EntityKind::Text, layer)) {
            const auto* t = e->as<cad::TextData>();
            if (t->position.x == x) found.emplace_back(t->position.y, t->text);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (const auto& [y, text] : found) out.push_back(text);
        return out;
    }
};

TEST(ColumnSheet, TableSizeFollowsTheStacksAndStoreyGroups) {
    struct Case {
        int m, n, kieuNoi;
        double W, T;
        size_t cells, starters, htang, fortyD;
    };
    const Case cases[] = {
        {0, 3, 1, 3000, 6350, 0, 2, 0, 0},    // no stack: the four fixed columns only
        {2, 0, 1, 7000, 350, 0, 2, 0, 0},     // no storey: the header row with the starter bars above it
        {2, 0, 2, 7000, 350, 0, 2, 1, 0},     // ... and the "Htang" dimension of a row that is not there
        {1, 1, 2, 5000, 2350, 1, 2, 1, 0},    // one row, staggered: starters and "Htang" only
        {2, 3, 2, 7000, 6350, 6, 2, 1, 4},    // two staggered rows below the top one
        {3, 2, 3, 9000, 4350, 6, 0, 0, 0},    // no splice sketch for another kind
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("m " + std::to_string(k.m) + " n " + std::to_string(k.n) + " kind " + std::to_string(k.kieuNoi));
        const Sheet s(luoi(k.m, k.n, k.kieuNoi));
        double W = 0, T = 0;
        for (const cad::Entity* e : s.lines("Dimension", 2)) {
            const auto* l = e->as<cad::LineData>();
            W = std::max({W, l->start.x, l->end.x});
            T = std::max({T, l->start.y, l->end.y});
        }
        EXPECT_EQ(W, k.W);
        EXPECT_EQ(T, k.T);
        // Vertical lines at 0, 500, 1000, 2000, 3000 and one per stack.
        size_t verticals = 0;
        for (const cad::Entity* e : s.lines("Dimension", 2))
            verticals += e->as<cad::LineData>()->start.x == e->as<cad::LineData>()->end.x;
        EXPECT_EQ(verticals, static_cast<size_t>(5 + k.m));
        EXPECT_EQ(s.lines("Dimension", 1).size(), static_cast<size_t>(k.n) + k.cells); // strips and ticks
        EXPECT_EQ(s.texts("Cốt thép:").size(), k.cells);
        EXPECT_EQ(s.all(cad::EntityKind::Text, "TextID").size(), static_cast<size_t>(k.m));
        size_t starters = 0; // from the header's top to 650 (laps) or 1300 and 1700 (staggered)
        for (const cad::Entity* e : s.all(cad::EntityKind::Line, "Steel")) {
            const auto* l = e->as<cad::LineData>();
            starters += l->start.y == 350 && (l->end.y == 650 || l->end.y == 1300 || l->end.y == 1700);
        }
        EXPECT_EQ(starters, k.starters);
        const auto htang = s.dims("Htang");
        ASSERT_EQ(htang.size(), k.htang);
        if (k.htang == 1) {
            EXPECT_EQ(htang[0]->p1.y, 2000.0 * k.n - 1650);
            EXPECT_EQ(htang[0]->p2.y, 2000.0 * k.n + 350);
        }
        EXPECT_EQ(s.dims("40d").size(), k.fortyD);
        // The column's width, its text beside the dimension.
        EXPECT_EQ(s.texts("Bcot").size(), k.n >= 1 ? 1u : 0u);
    }
}

TEST(ColumnSheet, HeaderStoreyLabelsAndLevels) {
    const Sheet s(haiCot());
    for (const char* caption : {"Tầng", "Cao độ", "Hình dáng", "Thép chịu lực"}) {
        const auto t = s.texts(caption);
        ASSERT_EQ(t.size(), 1u) << caption;
        EXPECT_EQ(t[0]->position.y, 100);
        EXPECT_EQ(t[0]->style, "DTHoa");
        EXPECT_DOUBLE_EQ(t[0]->widthFactor, 0.8);
    }
    // One caption per stack on "TextID", labelled with the stack's index for the detail-drawing window.
    const auto captions = s.all(cad::EntityKind::Text, "TextID");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->as<cad::TextData>()->text, "C1 (S.lượng: 2)");
    EXPECT_EQ(captions[0]->label, "1");
    EXPECT_EQ(captions[0]->as<cad::TextData>()->position.x, 4100);
    EXPECT_EQ(captions[1]->as<cad::TextData>()->text, "C2 (S.lượng: 1)");
    EXPECT_EQ(captions[1]->label, "2");
    EXPECT_EQ(captions[1]->color, 4);

    // A named group repeats its name on each storey; the unnamed top storey is the roof.
    EXPECT_EQ(s.textsOn("Text", 250), (std::vector<std::string>{"Tầng", "Hầm", "Hầm", "3", "Mái"}));
    const auto ham = s.texts("Hầm");
    EXPECT_EQ(ham[0]->position.y, 1200 + 200 - 200);
    EXPECT_EQ(ham[1]->position.y, 1200 + 400 - 200);

    // Foot marks then head marks at x 610 + 30, from the foot level -6000.
    EXPECT_EQ(s.textsOn("Text", 640), (std::vector<std::string>{"-6.000", "-3.000", "-3.000", "%%p0.000",
                                                                 "%%p0.000", "+3.600", "+3.600", "+6.900"}));
}

TEST(ColumnSheet, AGroupWithoutStoreysHasMarksWithoutTexts) {
    KDuLieuCot data = luoi(1, 2, 0);
    data.mttang[1].sltang = 0;
    const Sheet s(data);
    EXPECT_EQ(s.textsOn("Text", 250), (std::vector<std::string>{"Tầng", "Mái"}));
    EXPECT_EQ(s.textsOn("Text", 640), (std::vector<std::string>{"%%p0.000", "+3.300"}));
    bool foot = false, head = false;
    for (const cad::Entity* e : s.lines("Dimension", 0)) {
        const auto* l = e->as<cad::LineData>();
        if (l->start.x != 610 || l->end.x != 610) continue;
        foot |= l->start.y == 350 && l->end.y == 450;
        head |= l->start.y == 2350 - 165 && l->end.y == 2350;
    }
    EXPECT_TRUE(foot);
    EXPECT_TRUE(head);
}

TEST(ColumnSheet, CellsHoldSizeSummaryAndSectionAndStayEmptyWithoutASection) {
    const Sheet s(haiCot());
    EXPECT_EQ(s.texts("BxH= 400x600").size(), 4u);
    const auto round = s.texts("D= 400");
    ASSERT_EQ(round.size(), 1u);
    EXPECT_EQ(round[0]->position.x, 4000 + 1350);
    EXPECT_EQ(round[0]->position.y, 350 + 50);
    EXPECT_EQ(round[0]->height, 80);
    // C2 has no section in the top group: five cells.
    EXPECT_EQ(s.texts("Cốt thép:").size(), 5u);
    const auto summary = s.texts("6%%c20+2%%c16");
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0]->position.x, 2000 + 2210);
    EXPECT_EQ(summary[0]->hAlign, cad::TextHAlign::Left);
    const auto roundSummary = s.texts("8%%c18");
    EXPECT_TRUE(std::any_of(roundSummary.begin(), roundSummary.end(),
                            [](const cad::TextData* t) { return t->position.x == 4000 + 2210; }));
    // Nothing of C2 is drawn above y 4350 + 200 (its top cell), only its column line.
    for (int i = 0; i < s.doc.count(); ++i) {
        const cad::Entity& e = s.doc.item(i);
        if (e.layer == "Dimension" && e.kind() == cad::EntityKind::Line) continue;
        const cad::Extents x = s.doc.extentsOf(e);
        if (x.isEmpty() || x.min.x < 5000 + 400) continue;
        EXPECT_LT(x.max.y, 4350) << "entity " << i << " on " << e.layer;
    }
    // The sections stand at their cells' centres: the round one of C2 in the lowest row.
    const auto circles = s.all(cad::EntityKind::Circle, "Bao");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->as<cad::CircleData>()->center.x, 6000);
    EXPECT_EQ(circles[0]->as<cad::CircleData>()->center.y, 1500);
}

TEST(ColumnSheet, TheCallersDataStaysAndTheDrawnCopyBecomesCurrent) {
    const KDuLieuCot data = haiCot();
    const KDuLieuCot before = data;
    Sheet s(data);
    EXPECT_EQ(data, before);
    KDuLieuCot expected = before;
    for (int c = 1; c <= 2; ++c) {
        KCOT& cot = expected.mtcot[static_cast<size_t>(c)];
        cot.KcDimX = 400;
        cot.KcDimY = 300;
        cot.DaiGC = 400;
        cot.CaoGC = 180;
        cot.GocNghieng = 60;
        // The positions the sheet drew are kept in the current data (a missing section draws nothing).
        for (size_t g = 1; g < cot.MCthep.size(); ++g)
            if (cot.MCthep[g].bmc >= 1) DatThepVaoLuoi(cot.MCthep[g], expected.DkThep, expected.TiLeMC);
    }
    EXPECT_EQ(s.state.DuLieuCotVe, expected);

    // The progress: the caption, one step per stack after the first position, then the end.
    const auto& ev = s.progress.events();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].kind, ui::ProgressEvent::Kind::Begin);
    EXPECT_EQ(ev[0].text, "Đang tiến hành vẽ cột...");
    EXPECT_EQ(ev[0].value, 2);
    EXPECT_EQ(ev[1].value, 1);
    EXPECT_EQ(ev[2].value, 1);
    EXPECT_EQ(ev[3].value, 2);
    EXPECT_EQ(ev[4].kind, ui::ProgressEvent::Kind::End);
}

// A heading in the state stands 250 over the table, in red, left at x 0; without one there is none.
TEST(ColumnSheet, TheStatesHeadingStandsOverTheTable) {
    const std::string heading = "BẢN VẼ CỘT CHỈ CÓ THÉP CẤU TẠO - CHƯA CÓ KẾT QUẢ THIẾT KẾ";
    Ve v;
    LibraryState state;
    state.GhiChuBanVeCot = heading;
    ui::RecordingProgress progress;
    const KDuLieuCot data = luoi(2, 3, 1);
    VeLaiToanBoCot(state, v.doc, data, progress, v.notifier);
    const auto found = v.texts(heading);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->position.x, 0);
    EXPECT_EQ(found[0]->position.y, 350 + 2000.0 * 3 + 250);
    const Sheet without(data);
    EXPECT_TRUE(without.texts(heading).empty());
}

TEST(ColumnSheet, ElevationSketchRunsThroughEveryRow) {
    const Sheet s(luoi(0, 3, 0));
    const auto breaks = s.all(cad::EntityKind::Polyline, "NetCat");
    ASSERT_EQ(breaks.size(), 6u);
    // The two marks of the lowest row stand at the beam soffit 1650 above its floor, from 50 below to 400 above.
    const cad::Extents first = s.doc.extentsOf(*breaks[0]);
    EXPECT_DOUBLE_EQ(first.min.y, 350 + 1650 - 50);
    EXPECT_DOUBLE_EQ(first.max.y, 350 + 1650 + 400);
    EXPECT_EQ(s.all(cad::EntityKind::Line, "Hidden").size(), 3u * 5 + 2);
    EXPECT_EQ(s.all(cad::EntityKind::Line, "Bao").size(), 2u * 6 + 5);
    // The column's axis, and the middle line of every splice row.
    EXPECT_EQ(s.all(cad::EntityKind::Line, "Axis").size(), 1u + 3);
    // The row lines leave the sketch's column open.
    for (const cad::Entity* e : s.lines("Dimension", 2)) {
        const auto* l = e->as<cad::LineData>();
        if (l->start.y == l->end.y && l->start.y > 350 && l->start.y < 6350) {
            EXPECT_TRUE(l->end.x <= 1000 || l->start.x >= 2000);
        }
    }
    // The column's width: its text "Bcot", wider than the column, stands beside the dimension, clear of the
    // column's faces and axis.
    const auto bcot = s.dims(" ");
    ASSERT_EQ(bcot.size(), 1u);
    EXPECT_EQ(bcot[0]->p1.x, 1375);
    EXPECT_EQ(bcot[0]->p2.x, 1625);
    EXPECT_EQ(bcot[0]->location.y, 1100);
    const auto text = s.all(cad::EntityKind::Text, "Dimension");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->as<cad::TextData>()->text, "Bcot");
    EXPECT_GT(s.doc.extentsOf(*text[0]).min.x, 1625);
}

// The view commands the exports give, in order.
struct RecordingView final : cad::ViewCommands {
    std::vector<std::string> calls;
    bool zoom(std::string_view mode, double) override {
        calls.emplace_back(mode);
        return true;
    }
    void zoomWindow(cad::Point3, cad::Point3) override { calls.emplace_back("W"); }
    void redraw() override { calls.emplace_back("redraw"); }
};

TEST(ColumnExports, TheSheetAndTheEditorDrawingSetUpTheDocumentAndEndAtItsExtents) {
    const KDuLieuCot data = haiCot();
    LibraryState state;
    cad::Document doc;
    doc.addLine({0, 0, 0}, {1, 1, 0});
    RecordingView view;
    const cad::DrawingTarget target(doc, &view);
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);

    ASSERT_TRUE(norvikcad::VeLaiToanBoCot(state, target, data));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"E"}));
    // The earlier figure is gone; the detail layers and the dimension style for text height 200 are there.
    for (int i = 0; i < doc.count(); ++i) EXPECT_NE(doc.item(i).layer, "0");
    for (const char* layer : {"Axis", "Dimension", "Bao", "NetCat", "Text", "Hidden", "Hatch", "TKT", "TextID", "Steel"})
        EXPECT_NE(doc.findLayer(layer), nullptr) << layer;
    ASSERT_NE(doc.findDimStyle("Dim"), nullptr);
    EXPECT_DOUBLE_EQ(doc.findDimStyle("Dim")->textHeight, 100);
    EXPECT_EQ(state.DuLieuCotVe.mtcot[1].KcDimX, 400);

    // The editor drawing: a stack outside the list changes nothing and does not zoom.
    const int sheet = doc.count();
    view.calls.clear();
    EXPECT_TRUE(norvikcad::NhapThepCot(state, target, data, 0, 3));
    EXPECT_EQ(doc.count(), sheet);
    EXPECT_TRUE(view.calls.empty());
    LibraryState before = state;
    EXPECT_TRUE(norvikcad::NhapThepCot(state, target, data, 1, 2));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"E"}));
    EXPECT_EQ(state, before);
    int areas = 0;
    for (int i = 0; i < doc.count(); ++i) areas += doc.item(i).xdata.find("STT canh") != nullptr;
    EXPECT_EQ(areas, 2); // C2's round and rectangular sections, one total each
    EXPECT_TRUE(messages.messages().empty());

    // Without a view the same calls draw alike.
    cad::Document alone;
    EXPECT_TRUE(norvikcad::VeLaiToanBoCot(state, cad::DrawingTarget(alone), data));
    EXPECT_EQ(alone.count(), sheet);
}

// Sections too large for the sheet's 2000 cells at its settings (text 100, dots 40, scale 2): a round column
// of 600 with alternating marks beside a 500 x 900 one with many bars on every face and inner stirrups, with
// the staggered splice. Their stack's cells and their storey groups' rows grow to hold them: nothing of a
// section reaches a table line or the next cell (no bubble crosses a line of the table), and every text of the
// sheet stands a fifth of its height clear of the outlines, the steel and the other texts.
TEST(ColumnSheet, CellsGrowToHoldLargeSectionsWithTheirCallouts) {
    KDuLieuCot data = luoi(2, 2, 2);
    data.CaoChu = 100;
    data.DkThep = 40;
    data.TiLeMC = 2;
    for (int g = 1; g <= 2; ++g) {
        KmcThepCot round = matCat(600, 0, 0, 0, 2);
        for (int i = 1; i <= 10; ++i) themThep(round, i, 0, 20, i % 2 == 1 ? 1 : 2);
        themDai(round, 2, {}, 8, 150, 3);
        round.TKTY = "A";
        round.TKTX = "1,2";
        data.mtcot[1].MCthep[static_cast<size_t>(g)] = round;
        KmcThepCot tall = chuViDay(500, 900, 5, 7, true);
        tall.TKTY = "B";
        tall.TKTX = "3";
        data.mtcot[2].MCthep[static_cast<size_t>(g)] = tall;
    }
    const Sheet s(data);
    EXPECT_TRUE(s.notifier.messages().empty());
    double W = 0, T = 0;
    std::vector<const cad::LineData*> table;
    for (int colour : {1, 2})
        for (const cad::Entity* e : s.lines("Dimension", colour)) {
            const auto* l = e->as<cad::LineData>();
            W = std::max({W, l->start.x, l->end.x});
            T = std::max({T, l->start.y, l->end.y});
            table.push_back(l);
        }
    EXPECT_GT(W, 3000 + 2000.0 * 2);
    EXPECT_GT(T, 350 + 2000.0 * 2);
    for (const cad::CircleData* b : s.bubbles())
        for (const cad::LineData* l : table) {
            cad::Extents box;
            box.add({b->center.x - b->radius, b->center.y - b->radius, 0});
            box.add({b->center.x + b->radius, b->center.y + b->radius, 0});
            EXPECT_FALSE(kp::testing::detail::segmentMeetsBox(l->start, l->end, box) &&
                         std::hypot(b->center.x - std::clamp(b->center.x, std::min(l->start.x, l->end.x),
                                                             std::max(l->start.x, l->end.x)),
                                    b->center.y - std::clamp(b->center.y, std::min(l->start.y, l->end.y),
                                                             std::max(l->start.y, l->end.y))) < b->radius)
                << "bubble at (" << b->center.x << ", " << b->center.y << ")";
        }
    for (const std::string& c : kp::testing::crowdedDetailTexts(s.doc)) ADD_FAILURE() << c;
}

TEST(ColumnSheet, TwoStacksOverThreeGroupsReadBackFromDxf) {
    Sheet s(haiCot());
    // Label the probed texts so that the reader names them.
    for (int i = 0; i < s.doc.count(); ++i) {
        cad::Entity& e = s.doc.item(i);
        const auto* t = e.as<cad::TextData>();
        if (!t || !e.label.empty()) continue;
        if (t->text == "6%%c20+2%%c16" && t->position.x == 4210 && t->position.y == 350 + 50) e.label = "summary";
        if (t->text == "Thép chịu lực") e.label = "caption";
        if (t->text == "Mái") e.label = "roof";
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_column_sheet_" + std::to_string(::getpid()) + ".dxf")).string();
    ASSERT_TRUE(cad::saveDxf(s.doc, path).ok);
    const auto r = kp::test::readDxfBack(path);
    std::filesystem::remove(path);
    ASSERT_EQ(r.at("#status"), "0") << r.at("#output");
    EXPECT_EQ(r.at("audit.errors"), "0") << r.at("#output");
    EXPECT_EQ(r.at("1.text"), "C1 (S.lượng: 2)");
    EXPECT_EQ(r.at("1.layer"), "TextID");
    EXPECT_EQ(r.at("2.text"), "C2 (S.lượng: 1)");
    EXPECT_EQ(r.at("summary.text"), "6%%c20+2%%c16");
    EXPECT_EQ(r.at("caption.text"), "Thép chịu lực");
    EXPECT_EQ(r.at("roof.text"), "Mái");
    for (const char* layer : {"Dimension", "Text", "TextID", "Axis", "Bao", "Hidden", "NetCat", "Steel"})
        EXPECT_TRUE(r.count(std::string("layer.") + layer + ".color")) << layer;
    EXPECT_EQ(r.at("count.NetCat.LWPOLYLINE"), "6");
    EXPECT_EQ(r.at("count.TextID.TEXT"), "2");
    EXPECT_EQ(r.at("dimstyle.Dim.dimtxt"), "100.0");
    EXPECT_EQ(r.at("#output").find("nan"), std::string::npos);
    EXPECT_EQ(r.at("#output").find("inf"), std::string::npos);
}


// The column sheet of a storey of a 20 x 20 bay, 10-storey building (441 column stacks of 10 sections, every
// column arranged from its design demand) is drawn to its end: each callout's search looks at its neighbours
// only, whatever the sheet holds.
TEST(ColumnSheet, TheSheetOfATwentyByTwentyBayBuildingIsDrawnToItsEnd) {
    const testing::FrameModel f = testing::makeFrame(20, 20, 10, 6.0, 5.0, 3.3);
    char folder[] = "/tmp/kp-large-column-sheet-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string db = std::string(folder) + "/work.mdb";
    testing::writeSteelTable(db, f);
    ui::SilentNotifier silent; // sections that cannot be arranged are listed in a message
    const ui::ScopedNotifier scoped(silent);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000,
                                         250, f.groups));
    cad::Document doc;
    KArrDamLT beams;
    KDuLieuCot columns;
    const bool drawn = norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 5, 5, 0, db, beams, columns);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(columns.socot, 21 * 21);
    int captions = 0;
    for (int i = 0; i < doc.count(); ++i) captions += doc.item(i).layer == "TextID";
    EXPECT_EQ(captions, 21 * 21);
}

// A sheet cancelled on its progress while it draws its columns stops at the next column: false with no message
// of its own (those of the arrangement before the sheet stay), the column data not handed back, and nothing of
// the sections on the sheet (they are put on it once all are drawn).
TEST(ColumnSheet, ACancelStopsTheSheetAtItsNextColumn) {
    // Cancelled once the sheet's stage has reached its third column.
    class CancelAtColumn final : public ui::Progress {
    public:
        void begin(const std::string& caption, long long) override { m_sheet = caption == "Đang tiến hành vẽ cột..."; }
        void step(long long position) override {
            if (m_sheet && position >= 3)
                m_cancel = true;
        }
        void text(const std::string&) override {}
        void end() override {}
        bool cancelled() const override { return m_cancel; }

    private:
        bool m_sheet = false;
        bool m_cancel = false;
    };
    const testing::FrameModel f = testing::makeFrame(3, 3, 3, 6.0, 5.0, 3.3);
    char folder[] = "/tmp/kp-cancelled-column-sheet-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string db = std::string(folder) + "/work.mdb";
    testing::writeSteelTable(db, f);
    ui::RecordingNotifier notifier;
    const ui::ScopedNotifier scoped(notifier);
    const auto sheet = [&](ui::Progress* progress, cad::Document& doc, KDuLieuCot& columns) {
        LibraryState state;
        norvikcad::StartDtDrawDll(state);
        EXPECT_TRUE(norvikcad::DocSLCotTuZRM(state, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000,
                                             250, f.groups));
        KArrDamLT beams;
        return norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 1, 5, 0, db, beams, columns, progress);
    };
    cad::Document whole;
    KDuLieuCot all;
    ASSERT_TRUE(sheet(nullptr, whole, all));
    ASSERT_EQ(all.socot, 16);
    const std::size_t arrangementMessages = notifier.messages().size();

    notifier.clear();
    CancelAtColumn cancel;
    cad::Document doc;
    KDuLieuCot columns;
    EXPECT_FALSE(sheet(&cancel, doc, columns));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(notifier.messages().size(), arrangementMessages);
    EXPECT_EQ(columns.socot, 0) << "the data of a cancelled sheet is not handed back";
    EXPECT_EQ(doc.count(), 0) << "the sections are put on the sheet once all are drawn";
    EXPECT_GT(whole.count(), 0);
}

} // namespace
} // namespace kp::drawing::test
