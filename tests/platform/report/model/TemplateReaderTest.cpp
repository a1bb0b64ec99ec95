#include "platform/report/model/TemplateReader.h"

#include "../ReportTestSupport.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using test::fixture;

TEST(TemplateReader, ReadsPagesBandsObjectsAndVariables) {
    const Template t = loadTemplate(fixture("master_detail.json"));
    EXPECT_EQ(t.unit, Unit::ReportUnit);
    const Page* p = t.findPage(QStringLiteral("Page1"));
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->paperWidth, 210);
    EXPECT_DOUBLE_EQ(p->leftMargin, 10);
    const Band* d = t.findBand(QStringLiteral("detaildata")); // names without regard to case
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, BandKind::DetailData);
    EXPECT_EQ(d->master, QStringLiteral("MasterData"));
    const ReportObject* f3 = t.findObject(QStringLiteral("F3"));
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->text, QStringLiteral("[DetailRP.\"F3\"]"));
    EXPECT_EQ(f3->displayFormat, QStringLiteral("0.00"));
    EXPECT_TRUE(f3->frame.left.shown);
    EXPECT_FALSE(f3->frame.bottom.shown);
    EXPECT_EQ(f3->hAlign, HAlign::Right);
    ASSERT_NE(t.findVariable(QStringLiteral("PageNumber")), nullptr);

    const Template g = loadTemplate(fixture("groups_twips.json"));
    EXPECT_EQ(g.unit, Unit::Twips);
    EXPECT_TRUE(g.findBand(QStringLiteral("GHStation"))->hidden);
    EXPECT_EQ(g.findObject(QStringLiteral("Sbline"))->kind, ObjectKind::Line);
    EXPECT_EQ(g.findObject(QStringLiteral("Sbline"))->lineStyle, LineStyle::Dot);
}

TEST(TemplateReader, LandscapeTurnsThePaper) {
    const Template t = parseTemplate(
        R"({"kelvaneReport": 1, "pages": [{"name": "Page1", "orientation": "landscape"}]})", QStringLiteral("x.json"));
    EXPECT_DOUBLE_EQ(t.pages[0].paperWidth, 297);
    EXPECT_DOUBLE_EQ(t.pages[0].paperHeight, 210);
}

TEST(TemplateReader, FailuresAreTypedAndNameWhatIsMissing) {
    try {
        loadTemplate(fixture("no_such_template.json"));
        FAIL() << "a missing file loaded";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::FileMissing);
        EXPECT_NE(std::string(e.what()).find("no_such_template.json"), std::string::npos);
    }
    try {
        loadTemplate(fixture("malformed.json"));
        FAIL() << "a malformed file loaded";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::Malformed);
        EXPECT_NE(e.file().find("malformed.json"), std::string::npos);
        EXPECT_EQ(e.object(), "B");
        EXPECT_NE(std::string(e.what()).find("nosuchkind"), std::string::npos);
    }
    const struct {
        const char* text;
        const char* mentions;
    } bad[] = {
        {"not json at all", "not a template"},
        {R"({"pages": []})", "kelvaneReport"},
        {R"({"kelvaneReport": 1, "pages": []})", "no page"},
        {R"({"kelvaneReport": 1, "pages": [{"name": "P", "bands": [{"name": "D", "kind": "data"}]}]})", "data set"},
        {R"({"kelvaneReport": 1, "pages": [{"name": "P", "bands": [{"name": "D", "kind": "detailData", "dataSet": "X", "master": "M"}]}]})",
         "master band"},
        {R"({"kelvaneReport": 1, "pages": [{"name": "P", "bands": [{"name": "B", "objects": [{"name": "M", "widht": 3}]}]}]})",
         "widht"},
    };
    for (const auto& c : bad) {
        try {
            parseTemplate(c.text, QStringLiteral("bad.json"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.kind(), ReportError::Kind::Malformed) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }

    const Template t = loadTemplate(fixture("master_detail.json"));
    EXPECT_NO_THROW(requireObjects(t, {QStringLiteral("TxtPagenumber"), QStringLiteral("Page1"),
                                       QStringLiteral("PageNumber"), QStringLiteral("DetailData")}));
    try {
        requireObjects(t, {QStringLiteral("TxtTieuDeBang"), QStringLiteral("PicLogo")});
        FAIL() << "a missing object passed";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::MissingObject);
        EXPECT_EQ(e.object(), "PicLogo");
        EXPECT_NE(e.file().find("master_detail.json"), std::string::npos);
    }
}

} // namespace
} // namespace report
