// The host hand-over hooks: the line drawn into the host's document, and the point taken after the question.

#include "drawing/Norvikcad.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs two host hooks without a user: one test examines the single line left in a new document,
// the other plays table rows of question answers and points and compares the recorded messages.
// The point source returns its preset answer and counts the requests, so a row can show whether
// picking was reached; a request for a second point fails the test.
struct ScriptedPoints final : cad::PointInput {
    std::optional<cad::Point3> answer;
    int asked = 0;
    std::optional<cad::Point3> getPoint(const std::string&) override {
        ++asked;
        return answer;
    }
    std::optional<cad::Point3> getSecondPoint(cad::Point3, const std::string&) override {
        ADD_FAILURE() << "no second point is asked for";
        return std::nullopt;
    }
};

TEST(VeKhung, AddsOneLineAndNothingElse) {
    cad::Document doc;
    // Read before the call, so a layer switch made by the hook would show in the comparison below.
    const std::string layer = doc.activeLayer();
    norvikcad::VeKhung(doc);
    ASSERT_EQ(doc.count(), 1);
    const cad::Entity& e = doc.item(0);
    const auto* l = e.as<cad::LineData>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->start, (cad::Point3{0, 0, 0}));
    EXPECT_EQ(l->end, (cad::Point3{100, 100, 0}));
    EXPECT_EQ(e.layer, layer);
    EXPECT_TRUE(e.xdata.empty());
}

TEST(GetPoind, QuestionThenThePointOrItsAbsenceTold) {
    // The two refusing rows still hold a point, so zero requests shows that the answer stopped the
    // picking. The point (12.5, 40, 0) expects "40": the message carries y alone, without trailing
    // zeros.
    const struct {
        const char* name;
        ui::Answer answer;
        std::optional<cad::Point3> point;
        int asked;
        std::vector<std::string> warnings;
    } cases[] = {
        {"cancel", ui::Answer::Cancel, cad::Point3{1, 2, 3}, 0, {}},
        {"closed", ui::Answer::No, cad::Point3{1, 2, 3}, 0, {}},
        {"no point", ui::Answer::Ok, std::nullopt, 1, {"Chưa chọn được điểm"}},
        {"a point", ui::Answer::Ok, cad::Point3{12.5, 40, 0}, 1, {"Chọn được điểm: 40"}},
        {"a fraction", ui::Answer::Ok, cad::Point3{0, -0.125, 0}, 1, {"Chọn được điểm: -0.125"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RecordingNotifier notes;
        notes.scriptAnswer(c.answer);
        ScriptedPoints points;
        points.answer = c.point;
        norvikcad::GetPoind(notes, points);
        EXPECT_EQ(points.asked, c.asked);
        // Guards the index below; a failure here ends the whole test, later rows included.
        ASSERT_GE(notes.messages().size(), 1u);
        const ui::RecordedMessage& q = notes.messages()[0];
        EXPECT_TRUE(q.question);
        EXPECT_EQ(q.caption, "frmTest");
        EXPECT_EQ(q.text, "TestGetentitis");
        std::vector<std::string> warnings;
        // Starts past the question at index 0.
        for (std::size_t i = 1; i < notes.messages().size(); ++i) {
            EXPECT_EQ(notes.messages()[i].kind, ui::MessageKind::Warning);
            warnings.push_back(notes.messages()[i].text);
        }
        EXPECT_EQ(warnings, c.warnings);
    }
}

} // namespace
