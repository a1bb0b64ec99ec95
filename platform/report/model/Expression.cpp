/*
 * Splits memo text into literal runs and bracketed expressions once, and computes the values later
 * against a context. compileText passes the inside of each bracket pair to parseExpression, and
 * whatever the parser rejects goes back into the literal text. Parsed terms hold names, not
 * values: fields, variables and page numbers are fetched from the ExpressionContext on each
 * evaluate call, so one compiled text can serve many rows. The parser moves a single cursor
 * through the source, and its helpers leave that cursor just past what they accepted.
 */
#include "platform/report/model/Expression.h"

#include "platform/report/model/NumberFormat.h"

namespace report {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Holds the source by reference, so the string must outlive the parser. One instance parses one
// expression, because the cursor is not reset.
class Parser {
public:
    explicit Parser(const QString& s) : m_s(s) {}

    std::shared_ptr<const Expression> parse() {
        auto e = std::make_shared<Expression>();
        bool negate = false;
        for (;;) {
            skipSpace();
            Term t;
            if (!term(t))
                return nullptr;
            // The sign belongs to the term that follows it. A leading minus is rejected, since
            // term() has no case for it, so [-5] stays literal text.
            t.negate = negate;
            e->terms.push_back(std::move(t));
            skipSpace();
            if (m_i >= m_s.size())
                break;
            if (m_s[m_i] == QLatin1Char('+'))
                negate = false;
            else if (m_s[m_i] == QLatin1Char('-'))
                negate = true;
            else
                return nullptr;
            ++m_i;
        }
        return e;
    }

private:
    void skipSpace() {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }

    // Enters on the opening quote and leaves just after the closing one. A doubled quote yields a
    // single one: 'A''B' gives A'B. False means the source ended inside the quotes, which rejects
    // the whole expression.
    bool quoted(QChar q, QString& out) {
        ++m_i; // opening quote
        while (m_i < m_s.size()) {
            if (m_s[m_i] == q) {
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == q) {
                    out += q;
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return true;
            }
            out += m_s[m_i++];
        }
        return false;
    }

    bool term(Term& t) {
        if (m_i >= m_s.size())
            return false;
        const QChar c = m_s[m_i];
        if (c == QLatin1Char('\'')) {
            t.kind = Term::Kind::Text;
            return quoted(c, t.text);
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            qsizetype j = m_i;
            while (j < m_s.size() && (m_s[j].isDigit() || m_s[j] == QLatin1Char('.')))
                ++j;
            bool ok = false;
            t.kind = Term::Kind::Number;
            t.number = m_s.mid(m_i, j - m_i).toDouble(&ok);
            m_i = j;
            return ok;
        }
        if (!isNameChar(c))
            return false;
        qsizetype j = m_i;
        while (j < m_s.size() && isNameChar(m_s[j]))
            ++j;
        const QString name = m_s.mid(m_i, j - m_i);
        m_i = j;
        // The # must follow the name directly. Without it, Page is an ordinary variable name; with
        // it, a name other than the two below rejects the expression.
        if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('#')) {
            ++m_i;
            if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
                t.kind = Term::Kind::Page;
            else if (name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0)
                t.kind = Term::Kind::TotalPages;
            else
                return false;
            return true;
        }
        if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('.')) {
            ++m_i;
            t.kind = Term::Kind::Field;
            t.text = name;
            if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('"'))
                return quoted(QLatin1Char('"'), t.field);
            qsizetype k = m_i;
            while (k < m_s.size() && isNameChar(m_s[k]))
                ++k;
            t.field = m_s.mid(m_i, k - m_i);
            m_i = k;
            return !t.field.isEmpty();
        }
        t.kind = Term::Kind::Variable;
        t.text = name;
        return true;
    }

    const QString& m_s;
    qsizetype m_i = 0;
};

QString asText(const QVariant& v) { return formatValue(v, {}); }

} // namespace

// Folds the terms from left to right. Once an operand is not a number, the result is text and
// stays text: 1+2+'a' gives 3a, but 'a'+1+2 gives a12. Null is not a number and joins as empty
// text, so null+2+3 gives 23.
QVariant Expression::evaluate(ExpressionContext& ctx) const {
    QVariant acc;
    bool first = true;
    for (const Term& t : terms) {
        QVariant v;
        switch (t.kind) {
        case Term::Kind::Number: v = t.number; break;
        case Term::Kind::Text: v = t.text; break;
        case Term::Kind::Variable: v = ctx.variable(t.text); break;
        case Term::Kind::Field: v = ctx.field(t.text, t.field); break;
        case Term::Kind::Page: v = ctx.pageNumber(); break;
        case Term::Kind::TotalPages: v = ctx.totalPages(); break;
        }
        if (first) {
            acc = (t.negate && isNumber(v)) ? QVariant(-v.toDouble()) : v;
            first = false;
        } else if (isNumber(acc) && isNumber(v)) {
            const double a = acc.toDouble(), b = v.toDouble();
            acc = t.negate ? a - b : a + b;
        } else {
            acc = asText(acc) + asText(v);
        }
    }
    return acc;
}

// Sees only terms written in this expression; a variable is not followed into its own expression.
bool Expression::usesTotalPages() const {
    for (const Term& t : terms)
        if (t.kind == Term::Kind::TotalPages)
            return true;
    return false;
}

bool Expression::usesPage() const {
    for (const Term& t : terms)
        if (t.kind == Term::Kind::Page || t.kind == Term::Kind::TotalPages)
            return true;
    return false;
}

bool CompiledText::hasExpressions() const {
    for (const Part& p : parts)
        if (p.expression)
            return true;
    return false;
}

bool CompiledText::usesTotalPages() const {
    for (const Part& p : parts)
        if (p.expression && p.expression->usesTotalPages())
            return true;
    return false;
}

QString CompiledText::evaluate(ExpressionContext& ctx, const QString& displayFormat) const {
    if (parts.size() == 1 && !parts[0].expression)
        return parts[0].literal;
    QString out;
    // The display format is applied to each expression's result separately. A result that became
    // text passes through formatValue unformatted.
    for (const Part& p : parts)
        out += p.expression ? formatValue(p.expression->evaluate(ctx), displayFormat) : p.literal;
    return out;
}

std::shared_ptr<const Expression> parseExpression(const QString& source) { return Parser(source).parse(); }

CompiledText compileText(const QString& text) {
    CompiledText c;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // Find the closing bracket outside quotes.
        qsizetype j = i + 1;
        // A ] inside quotes does not end the bracket. A doubled quote needs no case here, as it
        // closes and reopens at once. A quote left open runs to the end of the text, so the
        // bracket counts as unclosed.
        QChar quote;
        while (j < text.size()) {
            const QChar ch = text[j];
            if (!quote.isNull()) {
                if (ch == quote)
                    quote = QChar();
            } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
                quote = ch;
            else if (ch == QLatin1Char(']'))
                break;
            ++j;
        }
        std::shared_ptr<const Expression> e;
        if (j < text.size())
            e = parseExpression(text.mid(i + 1, j - i - 1));
        if (!e) {
            // Only the [ itself becomes literal and scanning resumes right after it, so an inner
            // bracket still gets its turn: in [[a] the first [ is printed and [a] becomes an
            // expression.
            literal += text[i++];
            continue;
        }
        if (!literal.isEmpty())
            c.parts.push_back({literal, nullptr});
        literal.clear();
        c.parts.push_back({{}, std::move(e)});
        i = j + 1;
    }
    // An empty text still yields one empty literal part, so the returned parts are never empty.
    if (!literal.isEmpty() || c.parts.empty())
        c.parts.push_back({literal, nullptr});
    return c;
}

} // namespace report
