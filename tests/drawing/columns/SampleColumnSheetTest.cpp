// The column sheet of the sample building after a real design run, made by the plan export's column mode:
// the column data built from the design results, arranged, numbered and drawn.

#include "../DesignedSample.h"
#include "../TextOverlaps.h"
#include "KpBuildPaths.h"

#include "drawing/Norvikcad.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kp::drawing {
namespace {

TEST(SampleColumnSheet, TheColumnModeNumbersEveryBarAndDrawsOneCaptionPerStack) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                         model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250,
                                         d.tables.groups.DsNhomDam));
    cad::Document doc;
    KArrDamLT dam;
    KDuLieuCot cot;
    ASSERT_TRUE(norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot));
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
    EXPECT_EQ(cot, state.DuLieuCotVe);

    // Every bar and stirrup of every drawn section carries a mark.
    const int m = oneBasedCount(cot.mtcot);
    ASSERT_GT(m, 0);
    int bars = 0;
    for (int c = 1; c <= m; ++c)
        for (int g = 1; g < static_cast<int>(cot.mtcot[static_cast<size_t>(c)].MCthep.size()); ++g) {
            const KmcThepCot& s = cot.mtcot[static_cast<size_t>(c)].MCthep[static_cast<size_t>(g)];
            for (int i = 1; i <= oneBasedCount(s.Thep); ++i, ++bars) EXPECT_GT(s.Thep[static_cast<size_t>(i)].shi, 0);
            for (int i = 1; i <= oneBasedCount(s.Thepdai); ++i) EXPECT_GT(s.Thepdai[static_cast<size_t>(i)].shi, 0);
        }
    EXPECT_GT(bars, 0);

    // The sheet: 3000 + 2000·m wide, one caption per stack labelled 1 ... m, the foot level first.
    double W = 0;
    std::vector<std::string> labels;
    const cad::TextData* lowestLevel = nullptr;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.layer == "Dimension" && e.color == 2)
            if (const auto* l = e.as<cad::LineData>()) W = std::max({W, l->start.x, l->end.x});
        const auto* t = e.as<cad::TextData>();
        if (!t) continue;
        if (e.layer == "TextID") labels.push_back(e.label);
        if (e.layer == "Text" && t->position.x == 640 && (!lowestLevel || t->position.y < lowestLevel->position.y))
            lowestLevel = t;
    }
    EXPECT_EQ(W, 3000 + 2000.0 * m);
    std::vector<std::string> expected;
    for (int c = 1; c <= m; ++c) expected.push_back(std::to_string(c));
    EXPECT_EQ(labels, expected);
    ASSERT_NE(lowestLevel, nullptr);
    EXPECT_EQ(lowestLevel->text, "%%p0.000");

    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_sample_column_sheet_" + std::to_string(::getpid()) + ".dxf"))
            .string();
    ASSERT_TRUE(cad::saveDxf(doc, path).ok);
    const auto r = kp::test::readDxfBack(path);
    std::filesystem::remove(path);
    ASSERT_EQ(r.at("#status"), "0") << r.at("#output");
    EXPECT_EQ(r.at("audit.errors"), "0") << r.at("#output");
    EXPECT_EQ(r.at("count.TextID.TEXT"), std::to_string(m));
    const KCOT& first = cot.mtcot[1];
    EXPECT_EQ(r.at("1.text"), first.tencot + " (S.lượng: " + std::to_string(first.sl) + ")");
    EXPECT_EQ(r.at("#output").find("nan"), std::string::npos);
    EXPECT_EQ(r.at("#output").find("inf"), std::string::npos);
}

// No two texts of the sample's column sheet cover each other (the document's text extents): captions,
// sizes, bar summaries, callouts, level marks, axis bubbles and dimensions.
TEST(SampleColumnSheet, NoTwoTextsOfTheSheetOverlap) {
    const testing::DesignedSample& d = testing::designedSample();
    ASSERT_TRUE(d.ok);
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    LibraryState state;
    norvikcad::StartDtDrawDll(state);
    ASSERT_TRUE(norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                         model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250,
                                         d.tables.groups.DsNhomDam));
    cad::Document doc;
    KArrDamLT dam;
    KDuLieuCot cot;
    ASSERT_TRUE(norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot));
    const std::vector<std::string> overlaps = testing::overlappingTexts(doc);
    for (std::size_t i = 0; i < overlaps.size() && i < 20; ++i) ADD_FAILURE() << overlaps[i];
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps";
}

} // namespace
} // namespace kp::drawing
