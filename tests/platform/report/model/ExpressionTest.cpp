/*
 * Checks how report values turn into printed text. A table of cases runs formatValue over numbers,
 * plain text and null, with digit patterns such as #,##0.00 as well as printf formats. The memo
 * test passes whole texts with bracketed expressions through compileText and evaluates them
 * against Ctx, which answers field, variable and page-number lookups with fixed values.
 */
#include "platform/report/model/Expression.h"
#include "platform/report/model/NumberFormat.h"

#include <gtest/gtest.h>

#include <QHash>

namespace report {
namespace {

struct FormatCase {
    const char* label;
    QVariant value;
    const char* format;
    const char* expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, FormatsWithoutLocale) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected)) << c.label;
}

// The rows fix the edge cases: -0.001 rounds to zero and loses its sign, #.## drops the leading
// zero of 0.5 and gives .5, a value that is already text ignores the format, and null gives an
// empty string.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTable,
    ::testing::Values(FormatCase{"thousands", 1234.5678, "#,##0.00", "1,234.57"},
                      FormatCase{"printf3", 1234.5678, "%.3f", "1234.568"},
                      FormatCase{"printf2", 2.0, "%.2f", "2.00"},
                      FormatCase{"oneDecimal", 0.5, "0.0", "0.5"},
                      FormatCase{"negativeThree", -3.14159, "0.000", "-3.142"},
                      FormatCase{"whole", 7, "0", "7"},
                      FormatCase{"millions", -1234567.891, "#,##0.00", "-1,234,567.89"},
                      FormatCase{"negativeZero", -0.001, "0.00", "0.00"},
                      FormatCase{"optionalDecimals", 0.5, "#.##", ".5"},
                      FormatCase{"noFormat", 0.1, "", "0.1"},
                      FormatCase{"textStaysText", QVariant(QStringLiteral("12.5 m")), "0.00", "12.5 m"},
                      FormatCase{"nullIsEmpty", QVariant(), "0.00", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A context with fixed variables, one data set and page numbers.
class Ctx : public ExpressionContext {
public:
    QHash<QString, QString> vars;
    QVariant field(const QString& ds, const QString& f) override {
        // Other data sets and fields give an invalid QVariant, which is the null case.
        return ds == QLatin1String("DetailRP") && f == QLatin1String("F3") ? QVariant(12.345) : QVariant();
    }
    QVariant variable(const QString& name) override {
        // An undeclared name gives null, so [NotDeclared] prints as nothing instead of failing.
        if (!vars.contains(name))
            return {};
        // A variable holds an expression, not a finished value: "4" yields a number that Page# can
        // be added to (2 + 4 = 6), and text needs its own single quotes. Passing this same context
        // lets a variable refer to fields, page numbers and other variables.
        return parseExpression(vars.value(name))->evaluate(*this);
    }
    int pageNumber() override { return 2; }
    int totalPages() override { return 9; }
};

TEST(Expression, MemoTextsEvaluate) {
    Ctx ctx;
    ctx.vars.insert(QStringLiteral("PageNumber"), QStringLiteral("4"));
    ctx.vars.insert(QStringLiteral("TenCongTrinh"), QStringLiteral("'CÔNG TRÌNH: NHÀ KHO ''A'''"));
    // The format applies to the bracketed value and leaves the text around it alone: 12.345 with
    // 0.0 gives "M = 12.3 kNm". Brackets that do not hold a readable expression stay as written,
    // doubled quotes inside a literal stand for one, and 10 - 4 + 1 is 7 because it groups from
    // the left.
    const struct {
        const char* text;
        const char* format;
        const char* expected;
    } cases[] = {
        {"Trang [Page# + PageNumber]", "", "Trang 6"},
        {"[Page#]/[TotalPages#]", "", "2/9"},
        {"[TenCongTrinh]", "", "CÔNG TRÌNH: NHÀ KHO 'A'"},
        {"['CÔNG TRÌNH: NHÀ KHO ''A''']", "", "CÔNG TRÌNH: NHÀ KHO 'A'"},
        {"M = [DetailRP.\"F3\"] kNm", "0.0", "M = 12.3 kNm"},
        {"['Tầng ' + 3]", "", "Tầng 3"},
        {"[10 - 4 + 1]", "", "7"},
        {"[a b] and [unclosed", "", "[a b] and [unclosed"},
        {"[NotDeclared]", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compileText(QString::fromUtf8(c.text)).evaluate(ctx, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected))
            << c.text;
    // A text must say whether it needs the total, which is known only after the last page is laid
    // out; the current page number does not count as such a need.
    EXPECT_TRUE(compileText(QStringLiteral("[TotalPages#]")).usesTotalPages());
    EXPECT_FALSE(compileText(QStringLiteral("Trang [Page#]")).usesTotalPages());
}

} // namespace
} // namespace report
