/*
 * Keeps a workbook's ordered sheets and named formats, and splits sheets that hold too many rows.
 * Every lookup of a sheet goes through indexOf, so adding, removing and moving agree on which
 * names are equal. continueLongSheets measures a sheet, picks a break that spares merged ranges,
 * names a new sheet and moves the rows past the break there, repeating on the new sheet until the
 * rest fits. It has to run before write, which refuses a sheet with rows past the format's last
 * one.
 */
#include "Workbook.h"

#include <QString>

#include <algorithm>

namespace xlsx {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The names spreadsheet programs accept: they report a file whose sheet name begins or ends with an
// apostrophe as damaged, and a control character cannot be written in the file at all.
bool validSheetName(const std::string& name) {
    // The empty test comes first because front() and back() need a character. The length is
    // counted in UTF-16 units, so a character outside the basic plane counts as two.
    if (name.empty() || QString::fromUtf8(name).size() > 31 || name.front() == '\'' || name.back() == '\'')
        return false;
    // Without the cast, the bytes of non-ASCII letters would be negative where char is signed, and
    // their names refused as holding control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    return name.find_first_of(":\\/?*[]") == std::string::npos;
}

// The first row past everything the sheet holds: cells, row heights and merged ranges.
long long rowExtent(const Worksheet& s) {
    long long end = s.rows().last() + 1LL;
    if (!s.rowHeights().empty())
        end = std::max(end, s.rowHeights().rbegin()->first + 1LL);
    for (const MergedRange& m : s.merges())
        end = std::max(end, m.lastRow + 1LL);
    return end;
}

// The first row of the next sheet: `limit`, moved up while a merged range runs across it, unless that
// leaves fewer rows than `least` (the range is then cut).
int breakRow(const Worksheet& s, int limit, int least) {
    int row = limit;
    // Moving the break up can put it inside a range already passed over, hence another pass. With
    // limit 100 and ranges on rows 85-92 and 90-105, in that order, the first pass stops at 90 and
    // the second at 85. The row only falls, so the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const MergedRange& m : s.merges())
            if (m.firstRow < row && m.lastRow >= row) {
                row = m.firstRow;
                moved = true;
            }
    }
    return row < least ? limit : row;
}

} // namespace

std::string continuationSheetName(const std::string& base, int n,
                                  const std::function<bool(const std::string&)>& taken) {
    const QString whole = QString::fromUtf8(base);
    for (;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // Characters of the base kept, at most, not splitting a surrogate pair.
        qsizetype keep = std::min<qsizetype>(whole.size(), 31 - suffix.size());
        for (; keep > 0; --keep) {
            // whole[keep] is the first unit dropped: if it is a low surrogate, its other half
            // would be the last one kept.
            if (keep < whole.size() && whole[keep].isLowSurrogate())
                continue;
            const std::string name = (whole.left(keep).trimmed() + suffix).toStdString();
            if (!taken(name))
                return name;
        }
    }
}

Worksheet* Workbook::addSheet(const std::string& name) {
    if (!validSheetName(name) || sheet(name))
        return nullptr;
    // The workbook owns the sheet. The list holds pointers, so the address returned stays valid
    // while other sheets are added, moved or removed.
    m_sheets.push_back(std::make_unique<Worksheet>(name));
    return m_sheets.back().get();
}

int Workbook::indexOf(const std::string& name) const {
    for (int i = 0; i < sheetCount(); ++i)
        if (sameName(m_sheets[i]->name(), name))
            return i;
    return -1;
}

Worksheet* Workbook::sheet(const std::string& name) {
    int i = indexOf(name);
    return i < 0 ? nullptr : m_sheets[i].get();
}

const Worksheet* Workbook::sheet(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : m_sheets[i].get();
}

bool Workbook::removeSheet(const std::string& name) {
    int i = indexOf(name);
    if (i < 0)
        return false;
    m_sheets.erase(m_sheets.begin() + i);
    return true;
}

bool Workbook::moveSheet(const std::string& name, int position) {
    int i = indexOf(name);
    if (i < 0 || position < 0)
        return false;
    auto s = std::move(m_sheets[i]);
    m_sheets.erase(m_sheets.begin() + i);
    // Clamped after the erase, so `position` counts among the remaining sheets: of three sheets,
    // position 5 becomes 2, the end.
    position = std::min(position, sheetCount());
    m_sheets.insert(m_sheets.begin() + position, std::move(s));
    return true;
}

std::vector<std::string> Workbook::sheetNames() const {
    std::vector<std::string> names;
    for (const auto& s : m_sheets)
        names.push_back(s->name());
    return names;
}

std::vector<ContinuedSheet> Workbook::continueLongSheets(int rowLimit) {
    rowLimit = std::clamp(rowLimit, 1, MaxRows);
    std::vector<ContinuedSheet> split;
    for (int i = 0; i < sheetCount(); ++i) {
        Worksheet* current = m_sheets[i].get();
        if (!current->continued() || rowExtent(*current) <= rowLimit)
            continue;
        const Worksheet& base = *current;
        auto [headingFirst, headings] = base.headingRows();
        headings = std::min(headings, rowLimit - 1); // a continuation holds at least one row of the table
        ContinuedSheet c{base.name(), {}};
        while (rowExtent(*current) > rowLimit) {
            // Rows the sheet must keep: everything through its headings and one row more. Headings
            // on rows 2-4 give 6. On a continuation this makes each cut move past the headings
            // copied, so the rest shrinks every round.
            const int least = std::clamp(headingFirst + headings + 1, 1, rowLimit);
            const int cut = breakRow(*current, rowLimit, least);
            const std::string name = continuationSheetName(base.name(), static_cast<int>(c.continuations.size()) + 2,
                                                           [this](const std::string& n) { return sheet(n) != nullptr; });
            auto next = std::make_unique<Worksheet>(name);
            next->setContinued(0, headings);
            for (const auto& [col, width] : base.columnWidths())
                next->setColumnWidth(col, width);
            next->page() = base.page();
            next->setHideGridlines(base.hideGridlines());
            if (auto [rows, cols] = base.frozen(); rows > 0 || cols > 0)
                next->freeze(rows > 0 ? headings : 0, cols);
            next->copyRows(*current, headingFirst, headings, 0);
            // With a limit of 10, two heading rows at the top and no merged ranges, 25 rows become
            // sheets of 10, 10 and 9.
            current->moveRowsFrom(cut, *next, headings);
            // Advancing `i` keeps the outer loop from visiting the new sheet again. `base` stays
            // valid, since inserting moves the pointers and not the sheets.
            m_sheets.insert(m_sheets.begin() + ++i, std::move(next));
            current = m_sheets[i].get();
            headingFirst = 0;
            c.continuations.push_back(name);
        }
        split.push_back(std::move(c));
    }
    return split;
}

int Workbook::addFormat(const std::string& name, const CellFormat& format) {
    int i = formatIndex(name);
    if (i >= 0) {
        // Cells refer to formats by index, so replacing one in place restyles the cells that
        // already use it.
        m_formats[i].second = format;
        return i;
    }
    m_formats.emplace_back(name, format);
    return formatCount() - 1;
}

int Workbook::formatIndex(const std::string& name) const {
    for (int i = 0; i < formatCount(); ++i)
        if (m_formats[i].first == name)
            return i;
    return -1;
}

} // namespace xlsx
