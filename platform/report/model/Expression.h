#pragma once
// The small expression language of memo texts.
//
// A memo text is literal text with [...] parts. Inside the brackets: a variable name; a data set's field
// DataSet."Field"; the page number Page# and the page count TotalPages#; whole and decimal numbers;
// literals in single quotes with a doubled quote inside ('NHÀ KHO ''A'''); terms joined by + (numbers add,
// anything else joins as text) and - (numbers only). A bracket that does not close is printed as text.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace report {

// What an expression reads while it is evaluated.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant field(const QString& dataSet, const QString& field) = 0;
    virtual QVariant variable(const QString& name) = 0;
    virtual int pageNumber() = 0;
    virtual int totalPages() = 0;
};

struct Term {
    enum class Kind { Number, Text, Variable, Field, Page, TotalPages };
    Kind kind = Kind::Text;
    double number = 0;
    QString text;  // literal text, variable name or data-set name
    QString field; // field name
    bool negate = false; // joined by '-'
};

// One [...] part: its terms in order.
struct Expression {
    std::vector<Term> terms;
    QVariant evaluate(ExpressionContext& ctx) const;
    bool usesTotalPages() const;
    bool usesPage() const;
};

// A memo text split into literal runs and expressions, in order.
struct CompiledText {
    struct Part {
        QString literal;                 // used when `expression` is null
        std::shared_ptr<const Expression> expression;
    };
    std::vector<Part> parts;
    bool hasExpressions() const;
    bool usesTotalPages() const;
    // The text with each expression's value, numbers formatted by `displayFormat` (NumberFormat.h).
    QString evaluate(ExpressionContext& ctx, const QString& displayFormat) const;
};

// Splits a memo text. Never fails: what does not parse as an expression stays literal text.
CompiledText compileText(const QString& text);

// Parses what stands inside one pair of brackets; null when it is not an expression.
std::shared_ptr<const Expression> parseExpression(const QString& source);

} // namespace report
