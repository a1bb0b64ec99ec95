/*
 * Checks that template JSON becomes a Template with the right pages, bands, objects and variables,
 * and that bad input is refused with a typed ReportError. Good input comes from fixture files
 * through loadTemplate or from short texts through parseTemplate, whose second argument is the
 * file name used in error messages. requireObjects then runs on a template that has already been
 * read. The nesting tests generate their JSON with templateWith and fannedVariables, because the
 * chains they need are too long to write out.
 */
#include "platform/report/model/TemplateReader.h"

#include "../ReportTestSupport.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using test::fixture;

// Two fixtures are needed to cover both units: the first uses report units, the second twips, and
// the second also brings a hidden band and a dotted line.
TEST(TemplateReader, ReadsPagesBandsObjectsAndVariables) {
    const Template t = loadTemplate(fixture("master_detail.json"));
    EXPECT_EQ(t.unit, Unit::ReportUnit);
    const Page* p = t.findPage(QStringLiteral("Page1"));
    // ASSERT stops the test here, because the lines below dereference the pointer; the same holds
    // for the band and the object further down.
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->paperWidth, 210);
    EXPECT_DOUBLE_EQ(p->leftMargin, 10);
    const Band* d = t.findBand(QStringLiteral("detaildata")); // names without regard to case
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, BandKind::DetailData);
    // The link to the master is kept as a name, not as a pointer.
    EXPECT_EQ(d->master, QStringLiteral("MasterData"));
    const ReportObject* f3 = t.findObject(QStringLiteral("F3"));
    ASSERT_NE(f3, nullptr);
    // The text stays in its source form, brackets and quotes included; reading a template does not
    // evaluate it.
    EXPECT_EQ(f3->text, QStringLiteral("[DetailRP.\"F3\"]"));
    EXPECT_EQ(f3->displayFormat, QStringLiteral("0.00"));
    // One side shown and another not proves that the sides of a frame are read separately.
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

// Band D leaves keepWithNext out, so its result is the default, false.
TEST(TemplateReader, ABandKeptWithTheNextIsMarkedAndOthersAreNot) {
    const Template t = parseTemplate(
        R"({"kelvaneReport": 1, "pages": [{"name": "Page1", "bands": [
            {"name": "M", "kind": "masterData", "dataSet": "A", "keepWithNext": true},
            {"name": "D", "kind": "detailData", "dataSet": "B", "master": "M"}]}]})",
        QStringLiteral("x.json"));
    EXPECT_TRUE(t.findBand(QStringLiteral("M"))->keepWithNext);
    EXPECT_FALSE(t.findBand(QStringLiteral("D"))->keepWithNext);
}

// No paper size is given, so the page starts from A4 upright, 210 by 297, and landscape swaps the
// two into 297 by 210.
TEST(TemplateReader, LandscapeTurnsThePaper) {
    const Template t = parseTemplate(
        R"({"kelvaneReport": 1, "pages": [{"name": "Page1", "orientation": "landscape"}]})", QStringLiteral("x.json"));
    EXPECT_DOUBLE_EQ(t.pages[0].paperWidth, 297);
    EXPECT_DOUBLE_EQ(t.pages[0].paperHeight, 210);
}

// Goes through the three kinds of failure in turn: a file that is not there, content that cannot
// be accepted, and a readable template that lacks a required name. Callers can tell them apart by
// kind(), and the message has to name the culprit.
TEST(TemplateReader, FailuresAreTypedAndNameWhatIsMissing) {
    try {
        loadTemplate(fixture("no_such_template.json"));
        // Reached only when nothing was thrown; FAIL returns from the test, as the later parts
        // rest on the same error handling.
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
        // The error carries the name of the template part at fault apart from the message, so code
        // can use it without searching the text.
        EXPECT_EQ(e.object(), "B");
        EXPECT_NE(std::string(e.what()).find("nosuchkind"), std::string::npos);
    }
    // Each text is paired with a piece of the message it must cause. The last one shows that a
    // misspelt key such as widht is refused and named, not silently ignored.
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
            // Non-fatal, unlike FAIL above, so that the remaining texts are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.kind(), ReportError::Kind::Malformed) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }

    const Template t = loadTemplate(fixture("master_detail.json"));
    // One list may mix an object, a page, a variable and a band; the lookup is by name across
    // these kinds.
    EXPECT_NO_THROW(requireObjects(t, {QStringLiteral("TxtPagenumber"), QStringLiteral("Page1"),
                                       QStringLiteral("PageNumber"), QStringLiteral("DetailData")}));
    try {
        // The first name is present and the second is not, so the error must name PicLogo and not
        // just the head of the list.
        requireObjects(t, {QStringLiteral("TxtTieuDeBang"), QStringLiteral("PicLogo")});
        FAIL() << "a missing object passed";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportError::Kind::MissingObject);
        EXPECT_EQ(e.object(), "PicLogo");
        EXPECT_NE(e.file().find("master_detail.json"), std::string::npos);
    }
}

// A template with `variables` (name: expression) and bands (each {"name", "kind", "dataSet", "master"}).
QByteArray templateWith(const std::vector<std::pair<QString, QString>>& variables, const QString& bands = {}) {
    // The text is put together without escaping, so names and expressions given here must not
    // contain double quotes or backslashes; text literals use single quotes, as in 'x' + A.
    QString vars;
    for (const auto& [name, expression] : variables)
        vars += QStringLiteral("%1\"%2\": \"%3\"").arg(vars.isEmpty() ? QString() : QStringLiteral(", "), name, expression);
    // Both values go into one arg call, which replaces %1 and %2 in a single pass. Chained calls
    // would also replace a %2 that happened to occur inside the variables.
    return QStringLiteral(R"({"kelvaneReport": 1, "variables": {%1}, "pages": [{"name": "P", "bands": [%2]}]})")
        .arg(vars, bands)
        .toUtf8();
}

// Variables naming each other `fanOut` times a level, `levels` deep: V1 names V2 ..., the last is 1.
std::vector<std::pair<QString, QString>> fannedVariables(int levels, int fanOut) {
    // With 3 levels and a fan-out of 2 the result is V1 = "V2 + V2", V2 = "V3 + V3" and V3 = "1 +
    // 1".
    std::vector<std::pair<QString, QString>> out;
    for (int i = 1; i <= levels; ++i) {
        QStringList terms;
        for (int k = 0; k < fanOut; ++k)
            terms << (i == levels ? QStringLiteral("1") : QStringLiteral("V%1").arg(i + 1));
        out.emplace_back(QStringLiteral("V%1").arg(i), terms.join(QStringLiteral(" + ")));
    }
    return out;
}

// Variables and detail bands nest at most 16 levels; deeper chains and circles are refused when the template
// is read, naming what is wrong, however long the chain (no deep recursion over it).
TEST(TemplateReader, NestingBeyondItsBoundIsRefused) {
    // Sixteen levels are still allowed. With ten references a level there are 10^15 paths from V1
    // down to V16, so this line would not finish if the check followed every path instead of
    // settling each variable once.
    EXPECT_NO_THROW(parseTemplate(templateWith(fannedVariables(16, 10)), QStringLiteral("ok.json")));
    // B0 is a master band and does not count as a detail level, so B1 to B16 make exactly the
    // sixteen allowed.
    QString details = QStringLiteral(R"({"name": "B0", "kind": "masterData", "dataSet": "S"})");
    for (int i = 1; i <= 16; ++i)
        details += QStringLiteral(R"(, {"name": "B%1", "kind": "detailData", "dataSet": "S", "master": "B%2"})").arg(i).arg(i - 1);
    EXPECT_NO_THROW(parseTemplate(templateWith({}, details), QStringLiteral("ok.json")));

    // A chain of 100,000 variables, each naming the next. A check that recursed once per level
    // could exhaust the stack before it reached the bound.
    std::vector<std::pair<QString, QString>> longChain;
    for (int i = 1; i <= 100000; ++i)
        longChain.emplace_back(QStringLiteral("V%1").arg(i), i == 100000 ? QStringLiteral("1") : QStringLiteral("V%1").arg(i + 1));
    // Each row goes just past the bound or closes a circle. The expression "1 + a" of variable A
    // counts as naming itself because names are matched without regard to case. The band row adds
    // B17 to the sixteen levels accepted above, so a single extra level is what makes the
    // difference.
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } bad[] = {
        {"17 levels of variables", templateWith(fannedVariables(17, 2)), "variables nest more than 16 levels"},
        {"100,000 levels of variables", templateWith(longChain), "variables nest more than 16 levels"},
        {"a variable naming itself", templateWith({{"A", "1 + a"}}), "refers to itself"},
        {"variables in a circle", templateWith({{"A", "B"}, {"B", "C"}, {"C", "'x' + A"}}), "refers to itself"},
        {"17 levels of detail bands",
         templateWith({}, details + QStringLiteral(R"(, {"name": "B17", "kind": "detailData", "dataSet": "S", "master": "B16"})")),
         "detail bands nest more than 16 levels"},
        {"detail bands in a circle",
         templateWith({}, QStringLiteral(R"({"name": "D1", "kind": "detailData", "dataSet": "S", "master": "D2"},
                                            {"name": "D2", "kind": "detailData", "dataSet": "S", "master": "D1"})")),
         "form a circle"},
    };
    for (const auto& c : bad) {
        try {
            parseTemplate(c.text, QStringLiteral("bad.json"));
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.kind(), ReportError::Kind::Malformed) << c.what;
            // The wording is checked as well as the kind, because a chain that is too deep and a
            // circle are both Malformed and only the message separates them.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

} // namespace
} // namespace report
