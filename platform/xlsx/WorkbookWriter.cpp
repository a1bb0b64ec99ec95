// Workbook::save: the workbook as an .xlsx package (SpreadsheetML parts in a zip archive). The sheet XML is
// produced in spans of rows side by side on worker threads, each span formatted straight into the memory the
// compressor reads and deflated every few megabytes (ZipArchive), so a sheet of millions of cells is never
// held in memory as a whole.
#include "Workbook.h"
#include "platform/files/StagedFile.h"
#include "ZipArchive.h"

#include "platform/threads/ThreadCount.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace xlsx {
namespace {

constexpr double CmPerInch = 2.54;
constexpr std::size_t MaxTextChars = 32767;  // characters of one cell, a limit of the format's readers
constexpr std::size_t MaxFooterChars = 255;  // characters of a header or footer
// A sheet's rows are written in pieces of about this much XML (by the rows' bound, see writeSpan), and the
// XML is handed to the compressor when this much is written.
constexpr std::uint64_t PieceBytes = 4 << 20;
// Limits of the format's readers, which refuse a file with larger (or negative, or not-a-number) values.
constexpr double MaxRowHeight = 409;   // points
constexpr double MaxColumnWidth = 255; // characters
constexpr double MinFontSize = 1, MaxFontSize = 409;

const char* const MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

void putInt(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The shortest text that reads back as the same double. A whole number of more than 15 digits is written
// with an exponent, so that no reader takes it for an exact integer.
// Writes at `p` (room for 32 characters) and returns the end.
char* putDouble(char* p, double v) {
    auto r = std::to_chars(p, p + 32, v);
    if (r.ptr - p > 16 && !std::memchr(p, '.', static_cast<std::size_t>(r.ptr - p)) &&
        !std::memchr(p, 'e', static_cast<std::size_t>(r.ptr - p)))
        r = std::to_chars(p, p + 32, v, std::chars_format::scientific);
    return r.ptr;
}

void putDouble(std::string& out, double v) {
    char buf[32];
    out.append(buf, putDouble(buf, v));
}

// Appends the characters of a literal.
template <std::size_t N>
char* put(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + (N - 1);
}

// Writes the `n` bytes at `s` at `p` and returns the end: a cell's short runs (a column's letters, a row's
// number, a short text) copied by a few fixed-size moves within the run's bytes instead of a call each.
inline char* putRun(char* p, const char* s, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(p, &a, 8);
        std::memcpy(p + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(p, &a, 4);
        std::memcpy(p + n - 4, &b, 4);
    } else if (n < 4) {
        for (std::size_t i = 0; i < n; ++i)
            p[i] = s[i];
    } else {
        std::memcpy(p, s, n);
    }
    return p + n;
}

// Bytes of escaped text at most for each byte of the text ("&quot;" for '"' in an attribute).
constexpr std::size_t EscapeGrowth = 6;

// Writes UTF-8 text escaped for XML content or (with `attribute`) a double-quoted attribute at `out`, which
// has room for EscapeGrowth bytes for each byte of the text, and returns the end. Characters that XML 1.0
// does not allow (control characters other than tab, line feed and carriage return; U+FFFE, U+FFFF) are
// dropped; bytes that are not UTF-8 become U+FFFD. `chars` receives the number of characters kept.
char* putEscaped(char* out, std::string_view s, bool attribute, std::size_t& chars) {
    chars = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    const auto text = [&out](const char* t, std::size_t n) {
        std::memcpy(out, t, n);
        out += n;
    };
    while (p < end) {
        // A run that needs no change is copied at once.
        const auto* run = p;
        while (p < end && *p >= 0x20 && *p < 0x80 && *p != '&' && *p != '<' && *p != '>' && *p != '"')
            ++p;
        if (p > run) {
            text(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            chars += static_cast<std::size_t>(p - run);
            if (p == end)
                break;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            switch (c) {
            case '&': out = put(out, "&amp;"); break;
            case '<': out = put(out, "&lt;"); break;
            case '>': out = put(out, "&gt;"); break;
            case '"': out = attribute ? put(out, "&quot;") : put(out, "\""); break;
            case '\t': out = attribute ? put(out, "&#9;") : put(out, "\t"); break;
            case '\n': out = attribute ? put(out, "&#10;") : put(out, "\n"); break;
            case '\r': out = put(out, "&#13;"); break; // a raw carriage return would be read as a line feed
            default: continue;                        // other control characters are not allowed
            }
            ++chars;
            continue;
        }
        // A UTF-8 sequence: checked for its length, continuation bytes, overlong forms, surrogates and range.
        int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t cp = n == 4 ? c & 0x07 : n == 3 ? c & 0x0F : c & 0x1F;
        bool valid = n > 0 && end - p >= n && c <= 0xF4;
        for (int i = 1; valid && i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (valid)
            valid = !(n == 2 && cp < 0x80) && !(n == 3 && cp < 0x800) && !(n == 4 && cp < 0x10000) &&
                    !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
        if (!valid) {
            out = put(out, "\xEF\xBF\xBD");
            ++p;
            ++chars;
            continue;
        }
        if (cp != 0xFFFE && cp != 0xFFFF) {
            text(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
            ++chars;
        }
        p += n;
    }
    return out;
}

// Appends `s` escaped as putEscaped writes it; returns the number of characters kept.
std::size_t putEscaped(std::string& out, std::string_view s, bool attribute = false) {
    const std::size_t at = out.size();
    out.resize(at + EscapeGrowth * s.size());
    std::size_t chars = 0;
    const char* end = putEscaped(out.data() + at, s, attribute, chars);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return chars;
}

std::string escaped(std::string_view s, bool attribute = true) {
    std::string out;
    putEscaped(out, s, attribute);
    return out;
}

// Characters of UTF-8 text (bytes that do not start a character are not counted).
std::size_t characters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Column letters of every column, made once.
const std::string& columnName(int col) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v(MaxCols);
        for (int c = 0; c < MaxCols; ++c) {
            std::string s;
            for (int n = c + 1; n > 0; n = (n - 1) / 26)
                s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
            v[c] = s;
        }
        return v;
    }();
    return names[col];
}

void putRef(std::string& out, int row, int col) {
    out += columnName(col);
    putInt(out, row + 1);
}

std::string ref(int row, int col) {
    std::string s;
    putRef(s, row, col);
    return s;
}

// ---- styles ----

const char* borderStyle(Border b) {
    switch (b) {
    case Border::None: return nullptr;
    case Border::Thin: return "thin";
    case Border::Hair: return "hair";
    case Border::Medium: return "medium";
    case Border::Double: return "double";
    }
    return nullptr;
}

std::string argb(std::uint32_t c) {
    static const char* hex = "0123456789ABCDEF";
    std::string s = "FF";
    for (int shift = 20; shift >= 0; shift -= 4)
        s += hex[(c >> shift) & 0xF];
    return s;
}

// Format codes that readers know by number.
int builtinNumberFormat(const std::string& code) {
    static const std::map<std::string, int> builtin = {
        {"General", 0},      {"0", 1},         {"0.00", 2},        {"#,##0", 3},       {"#,##0.00", 4},
        {"0%", 9},           {"0.00%", 10},    {"0.00E+00", 11},   {"# ?/?", 12},      {"# ?\?/?\?", 13},
        {"mm:ss", 45},       {"[h]:mm:ss", 46}, {"mmss.0", 47},    {"##0.0E+0", 48},   {"@", 49}};
    auto it = builtin.find(code);
    return it == builtin.end() ? -1 : it->second;
}

// Finds or appends `item`, returning its index.
int intern(std::vector<std::string>& list, std::map<std::string, int>& index, const std::string& item) {
    auto [it, added] = index.emplace(item, static_cast<int>(list.size()));
    if (added)
        list.push_back(item);
    return it->second;
}

struct Styles {
    std::string xml;
    std::vector<int> xfOf; // workbook format index -> cell style (xf) index
};

Styles buildStyles(const Workbook& wb) {
    std::vector<std::string> fonts{"<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"};
    std::vector<std::string> fills{"<fill><patternFill patternType=\"none\"/></fill>",
                                   "<fill><patternFill patternType=\"gray125\"/></fill>"};
    std::vector<std::string> borders{"<border><left/><right/><top/><bottom/><diagonal/></border>"};
    std::vector<std::string> numFmts;
    std::vector<std::string> xfs{"<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"};
    std::map<std::string, int> fontIx, fillIx, borderIx, numFmtIx, xfIx;
    fontIx[fonts[0]] = 0;
    fillIx[fills[0]] = 0;
    fillIx[fills[1]] = 1;
    borderIx[borders[0]] = 0;
    xfIx[xfs[0]] = -1; // the default style is never shared with a registered format

    Styles st;
    for (int i = 0; i < wb.formatCount(); ++i) {
        const CellFormat& f = wb.format(i);
        std::string font = "<font>";
        if (f.bold)
            font += "<b/>";
        if (f.italic)
            font += "<i/>";
        font += "<sz val=\"";
        putDouble(font, std::isfinite(f.fontSize) ? std::clamp(f.fontSize, MinFontSize, MaxFontSize) : 11.0);
        font += "\"/>";
        // Black text is stored as the automatic colour, which readers draw black (and which the workbooks
        // written so far hold).
        if (f.fontColor != Automatic && (f.fontColor & 0xFFFFFF) != 0)
            font += "<color rgb=\"" + argb(f.fontColor) + "\"/>";
        font += "<name val=\"" + escaped(f.fontName) + "\"/><family val=\"2\"/></font>";
        const int fontId = intern(fonts, fontIx, font);

        int fillId = 0;
        if (f.fill != Automatic)
            fillId = intern(fills, fillIx,
                            "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(f.fill) +
                                "\"/><bgColor indexed=\"64\"/></patternFill></fill>");

        std::string border = "<border>";
        for (auto [side, b] : {std::pair{"left", f.left}, {"right", f.right}, {"top", f.top}, {"bottom", f.bottom}}) {
            if (const char* style = borderStyle(b))
                border += std::string("<") + side + " style=\"" + style + "\"><color auto=\"1\"/></" + side + ">";
            else
                border += std::string("<") + side + "/>";
        }
        border += "<diagonal/></border>";
        const int borderId = intern(borders, borderIx, border);

        int numFmtId = 0;
        if (!f.numberFormat.empty()) {
            numFmtId = builtinNumberFormat(f.numberFormat);
            if (numFmtId < 0)
                numFmtId = 164 + intern(numFmts, numFmtIx, f.numberFormat);
        }

        std::string align;
        if (f.hAlign != HAlign::General)
            align += std::string(" horizontal=\"") +
                     (f.hAlign == HAlign::Left ? "left" : f.hAlign == HAlign::Center ? "center" : "right") + "\"";
        if (f.vAlign != VAlign::Bottom)
            align += std::string(" vertical=\"") + (f.vAlign == VAlign::Center ? "center" : "top") + "\"";
        if (f.wrap)
            align += " wrapText=\"1\"";

        std::string xf = "<xf numFmtId=\"" + std::to_string(numFmtId) + "\" fontId=\"" + std::to_string(fontId) +
                         "\" fillId=\"" + std::to_string(fillId) + "\" borderId=\"" + std::to_string(borderId) +
                         "\" xfId=\"0\"";
        if (numFmtId)
            xf += " applyNumberFormat=\"1\"";
        xf += " applyFont=\"1\"";
        if (fillId)
            xf += " applyFill=\"1\"";
        if (borderId)
            xf += " applyBorder=\"1\"";
        if (align.empty())
            xf += "/>";
        else
            xf += " applyAlignment=\"1\"><alignment" + align + "/></xf>";
        st.xfOf.push_back(intern(xfs, xfIx, xf));
    }

    std::string& x = st.xml;
    x = XmlHead;
    x += "<styleSheet xmlns=\"";
    x += MainNs;
    x += "\">";
    if (!numFmts.empty()) {
        x += "<numFmts count=\"" + std::to_string(numFmts.size()) + "\">";
        for (std::size_t i = 0; i < numFmts.size(); ++i)
            x += "<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"" + escaped(numFmts[i]) + "\"/>";
        x += "</numFmts>";
    }
    auto list = [&](const char* tag, const std::vector<std::string>& items) {
        x += std::string("<") + tag + " count=\"" + std::to_string(items.size()) + "\">";
        for (const std::string& s : items)
            x += s;
        x += std::string("</") + tag + ">";
    };
    list("fonts", fonts);
    list("fills", fills);
    list("borders", borders);
    x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    list("cellXfs", xfs);
    x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
         "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return st;
}

// ---- sheets ----

// The height a row is written with; nullopt for none (a height that is not a number or negative).
std::optional<double> rowHeight(double points) {
    if (!std::isfinite(points) || points < 0)
        return std::nullopt;
    return std::min(points, MaxRowHeight);
}

// A merged range whose top-left cell has a format: every cell of the range that the sheet leaves without
// value or format is written blank with that format, so that the range's borders and fill are drawn whole.
struct FilledRange {
    int firstRow, lastRow, firstCol, lastCol, xf;
};

// The rows of a sheet that may write something, in order: rows with cells or a height, and the rows of
// the filled ranges.
struct SheetIndex {
    const Worksheet* sheet = nullptr;
    const std::vector<int>* xfOf = nullptr;
    // Lists of megabytes for a very large sheet, in whole huge pages (ScratchAllocator).
    template <class T>
    using List = std::vector<T, ScratchAllocator<T>>;
    List<int> rows;                      // rows with cells or a height, ascending
    List<std::pair<int, int>> intervals; // row spans of filled ranges, ascending, disjoint
    List<FilledRange> ranges;            // by first row

    int xf(int format) const {
        return format >= 0 && format < static_cast<int>(xfOf->size()) ? (*xfOf)[format] : 0;
    }
};

// Walks the rows of a SheetIndex, keeping the filled ranges over the current row. Copyable: a copy taken
// between rows resumes the walk from there.
class RowWalker {
public:
    explicit RowWalker(const SheetIndex& ix) : m_ix(&ix) {}
    // A walker placed before row `row`: its first next() goes to the first row from `row` on, with the
    // filled ranges over it.
    RowWalker(const SheetIndex& ix, int row) : m_ix(&ix), m_row(row - 1) {}

    bool next() {
        const SheetIndex& ix = *m_ix;
        const long long after = static_cast<long long>(m_row) + 1;
        long long best = MaxRows;
        while (m_iRow < ix.rows.size() && ix.rows[m_iRow] < after)
            ++m_iRow;
        if (m_iRow < ix.rows.size())
            best = ix.rows[m_iRow];
        while (m_iInterval < ix.intervals.size() && ix.intervals[m_iInterval].second < after)
            ++m_iInterval;
        if (m_iInterval < ix.intervals.size())
            best = std::min(best, std::max(after, static_cast<long long>(ix.intervals[m_iInterval].first)));
        if (best >= MaxRows)
            return false;
        m_row = static_cast<int>(best);
        bool changed = false;
        const auto before = m_open.size();
        std::erase_if(m_open, [&](const FilledRange& r) { return r.lastRow < m_row; });
        changed = m_open.size() != before;
        for (; m_iRange < ix.ranges.size() && ix.ranges[m_iRange].firstRow <= m_row; ++m_iRange) {
            if (ix.ranges[m_iRange].lastRow >= m_row) {
                m_open.push_back(ix.ranges[m_iRange]);
                changed = true;
            }
        }
        if (changed)
            std::sort(m_open.begin(), m_open.end(),
                      [](const FilledRange& a, const FilledRange& b) { return a.firstCol < b.firstCol; });
        return true;
    }
    int row() const { return m_row; }

    // Calls visit(col, cell, xf) for every cell the current row writes, in column order; `cell` is nullptr
    // for the blank of a filled range. A cell is written when it has a value (a number or a non-empty text)
    // or a format; a cell with neither leaves the range's blank, or nothing.
    template <class Visit>
    void forEachCell(Visit&& visit) const {
        const CellRow* cells = m_ix->sheet->row(m_row);
        const int n = cells ? cells->size() : 0;
        auto range = m_open.begin();
        int blankCol = range != m_open.end() ? range->firstCol : MaxCols;
        auto nextBlank = [&] {
            if (++blankCol > range->lastCol && ++range != m_open.end())
                blankCol = range->firstCol;
            if (range == m_open.end())
                blankCol = MaxCols;
        };
        for (int col = 0; col < n; ++col) {
            while (blankCol < col) {
                visit(blankCol, nullptr, range->xf);
                nextBlank();
            }
            const Cell* c = cells->at(col);
            const bool blankHere = blankCol == col;
            if (c) {
                const int xf = m_ix->xf(c->format());
                if (xf > 0 || c->isNumber() || (c->isText() && !c->text().empty())) {
                    visit(col, c, xf);
                    if (blankHere)
                        nextBlank();
                    continue;
                }
            }
            if (blankHere) {
                visit(col, nullptr, range->xf);
                nextBlank();
            }
        }
        while (blankCol < MaxCols) {
            visit(blankCol, nullptr, range->xf);
            nextBlank();
        }
    }

private:
    const SheetIndex* m_ix;
    std::size_t m_iRow = 0, m_iInterval = 0, m_iRange = 0;
    int m_row = -1;
    std::vector<FilledRange> m_open;
};

// A sheet as it is written: the rows that may write something, the spans of rows written side by side (each
// starting a piece of rows, see writeSpan), the used area and an upper bound of its XML.
struct SheetPlan {
    SheetIndex index;
    std::vector<std::pair<int, int>> spans;        // first row and the row past each span
    std::vector<std::size_t> spanRows;              // where each span's rows start in index.rows, and the end
    std::string dimension;
    std::uint64_t bound = 0;
};

// Whether a cell is written: it has a value (a number or a non-empty text) or a format. In a filled range a
// cell that is not written leaves the range's blank.
bool written(const SheetIndex& ix, const Cell& c) {
    return ix.xf(c.format()) > 0 || c.isNumber() || (c.isText() && !c.text().empty());
}

// Sorts the filled ranges by first row, keeping the order of ranges of one row, as std::stable_sort does.
// A sheet's ranges mostly come row after row, a few a little out of place (a member's ranges merged after
// those below them): each is moved back to its place one step at a time, which costs a pass over the list
// where a merge sort would take several passes and a buffer of megabytes. Ranges far out of place go to the
// merge sort: within a budget of moves, or after it, the result is the same (each step keeps equal rows in
// their order).
template <class Ranges>
void sortByFirstRow(Ranges& ranges) {
    const auto byFirstRow = [](const FilledRange& a, const FilledRange& b) { return a.firstRow < b.firstRow; };
    const std::size_t n = ranges.size();
    std::size_t moves = 0;
    const std::size_t budget = 8 * n;
    for (std::size_t i = 1; i < n; ++i) {
        if (!byFirstRow(ranges[i], ranges[i - 1]))
            continue;
        const FilledRange r = ranges[i];
        std::size_t j = i;
        for (; j > 0 && byFirstRow(r, ranges[j - 1]) && moves < budget; --j, ++moves)
            ranges[j] = ranges[j - 1];
        ranges[j] = r;
        if (moves >= budget) {
            std::stable_sort(ranges.begin(), ranges.end(), byFirstRow);
            return;
        }
    }
}

// The rows of a sheet that may write something (with cells or a height) and the spans of them.
void indexRows(SheetPlan& plan) {
    SheetIndex& ix = plan.index;
    const Worksheet& s = *ix.sheet;
    const int last = s.rows().last();
    // Room for every row up to the last at once: a big sheet's lists would otherwise be copied as they grow.
    ix.rows.reserve(static_cast<std::size_t>(last + 1) + s.rowHeights().size());
    // Each row looked up where it lies (a big sheet has a million of them; stepping the sheet's row range
    // looks for each twice).
    for (int row = 0; row <= last; ++row)
        if (const CellRow* cells = s.row(row); cells && cells->count() > 0)
            ix.rows.push_back(row);
    // Both lists ascend: merged, not sorted.
    const auto withCells = static_cast<std::ptrdiff_t>(ix.rows.size());
    for (const auto& [row, height] : s.rowHeights())
        if (row >= 0 && row < MaxRows && rowHeight(height))
            ix.rows.push_back(row);
    std::inplace_merge(ix.rows.begin(), ix.rows.begin() + withCells, ix.rows.end());
    ix.rows.erase(std::unique(ix.rows.begin(), ix.rows.end()), ix.rows.end());
    // The spans: one for every 16K rows that may write something, at most 16.
    const std::size_t rows = ix.rows.size();
    const std::size_t count = std::clamp<std::size_t>(rows >> 14, 1, 16);
    plan.spans.assign(count, {0, MaxRows});
    plan.spanRows.assign(count + 1, rows);
    plan.spanRows[0] = 0;
    for (std::size_t k = 1; k < count; ++k) {
        plan.spanRows[k] = k * rows / count;
        plan.spans[k].first = ix.rows[plan.spanRows[k]];
        plan.spans[k - 1].second = plan.spans[k].first;
    }
}

// The filled ranges of a sheet by first row, and the spans of rows they cover. Reads what indexRows reads
// and writes none of what it writes: the two go side by side.
void indexRanges(SheetPlan& plan) {
    SheetIndex& ix = plan.index;
    const Worksheet& s = *ix.sheet;
    ix.ranges.reserve(s.merges().size());
    for (const MergedRange& m : s.merges()) {
        const Cell* first = s.cell(m.firstRow, m.firstCol);
        const int xf = first ? ix.xf(first->format()) : 0;
        if (xf > 0)
            ix.ranges.push_back({m.firstRow, m.lastRow, m.firstCol, m.lastCol, xf});
    }
    sortByFirstRow(ix.ranges);
    for (const FilledRange& r : ix.ranges) {
        if (!ix.intervals.empty() && r.firstRow <= ix.intervals.back().second + 1)
            ix.intervals.back().second = std::max(ix.intervals.back().second, r.lastRow);
        else
            ix.intervals.emplace_back(r.firstRow, r.lastRow);
    }
}

// The used area and the XML's bound of some rows of a sheet, or of the whole sheet.
struct Extent {
    int minRow = MaxRows, maxRow = -1, minCol = MaxCols, maxCol = -1;
    std::uint64_t bound = 0;
    void add(const Extent& o) {
        minRow = std::min(minRow, o.minRow);
        maxRow = std::max(maxRow, o.maxRow);
        minCol = std::min(minCol, o.minCol);
        maxCol = std::max(maxCol, o.maxCol);
        bound += o.bound;
    }
};

// The used area of the rows of span `span` by their written cells, and their bound: a row's and a cell's XML
// counted as writeSpan's pieces count them, for every cell held (one pass over the cells; a big sheet's
// spans are gone over side by side).
Extent spanExtent(const SheetPlan& plan, std::size_t span) {
    const SheetIndex& ix = plan.index;
    const Worksheet& s = *ix.sheet;
    Extent e;
    for (std::size_t i = plan.spanRows[span]; i < plan.spanRows[span + 1]; ++i) {
        const int row = ix.rows[i];
        e.bound += 64;
        const CellRow* cells = s.row(row);
        const int n = cells ? cells->size() : 0;
        int first = -1, last = -1;
        for (int col = 0; col < n; ++col) {
            const Cell* c = cells->at(col);
            if (!c)
                continue;
            e.bound += c->isText() ? 6 * c->text().size() + 96 : 64;
            if (written(ix, *c)) {
                if (first < 0)
                    first = col;
                last = col;
            }
        }
        if (first >= 0) {
            e.minRow = std::min(e.minRow, row);
            e.maxRow = std::max(e.maxRow, row);
            e.minCol = std::min(e.minCol, first);
            e.maxCol = std::max(e.maxCol, last);
        }
    }
    return e;
}

// The sheet's used area and bound from its spans' (`rows`): the written cells of the rows, and every cell of
// the filled ranges (each is written, with its value or as the range's blank). The bound counts every row and
// cell held and every row and cell of the filled ranges, so it is never below the XML written.
void finishPlan(SheetPlan& plan, Extent rows) {
    const SheetIndex& ix = plan.index;
    const Worksheet& s = *ix.sheet;
    for (const auto& [first, last] : ix.intervals)
        rows.bound += 64 * static_cast<std::uint64_t>(last - first + 1);
    for (const FilledRange& r : ix.ranges) {
        Extent range;
        range.minRow = r.firstRow;
        range.maxRow = r.lastRow;
        range.minCol = r.firstCol;
        range.maxCol = r.lastCol;
        range.bound = 64 * static_cast<std::uint64_t>(r.lastRow - r.firstRow + 1) *
                      static_cast<std::uint64_t>(r.lastCol - r.firstCol + 1);
        rows.add(range);
    }
    plan.dimension = rows.maxRow < 0 ? "A1"
                                     : ref(rows.minRow, rows.minCol) +
                                           (rows.maxRow == rows.minRow && rows.maxCol == rows.minCol
                                                ? ""
                                                : ":" + ref(rows.maxRow, rows.maxCol));
    plan.bound = rows.bound + 64 * s.merges().size() + 128 * s.columnWidths().size() + 8 * s.page().footer.size() +
                 4096;
}

// Whether the sheet is printed scaled to a number of pages (its printer settings stored).
bool fitsToPages(const PageSetup& p) {
    return p.stored && (p.fitPagesWide > 0 || p.fitPagesTall > 0);
}

std::string sheetHead(const SheetPlan& plan, bool selected) {
    const Worksheet& s = *plan.index.sheet;
    std::string x = XmlHead;
    x += "<worksheet xmlns=\"";
    x += MainNs;
    x += "\" xmlns:r=\"";
    x += RelNs;
    x += "\">";
    if (fitsToPages(s.page()))
        x += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    x += "<dimension ref=\"" + plan.dimension + "\"/><sheetViews><sheetView";
    if (s.hideGridlines())
        x += " showGridLines=\"0\"";
    if (selected)
        x += " tabSelected=\"1\"";
    x += " workbookViewId=\"0\"";
    auto [fr, fc] = s.frozen();
    fr = std::clamp(fr, 0, MaxRows - 1);
    fc = std::clamp(fc, 0, MaxCols - 1);
    if (fr > 0 || fc > 0) {
        x += "><pane";
        if (fc > 0)
            x += " xSplit=\"" + std::to_string(fc) + "\"";
        if (fr > 0)
            x += " ySplit=\"" + std::to_string(fr) + "\"";
        const char* pane = fr > 0 && fc > 0 ? "bottomRight" : fr > 0 ? "bottomLeft" : "topRight";
        x += " topLeftCell=\"" + ref(fr, fc) + "\" activePane=\"" + pane + "\" state=\"frozen\"/>";
        if (fr > 0 && fc > 0)
            x += "<selection pane=\"topRight\" activeCell=\"" + ref(0, fc) + "\" sqref=\"" + ref(0, fc) +
                 "\"/><selection pane=\"bottomLeft\" activeCell=\"" + ref(fr, 0) + "\" sqref=\"" + ref(fr, 0) +
                 "\"/>";
        x += std::string("<selection pane=\"") + pane + "\"/></sheetView></sheetViews>";
    } else {
        x += "/></sheetViews>";
    }
    x += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    bool cols = false;
    for (const auto& [col, chars] : s.columnWidths()) {
        if (col < 0 || col >= MaxCols)
            continue;
        if (!cols)
            x += "<cols>";
        cols = true;
        // The file holds the width with the cell padding, in 1/256 of a character of the default font
        // (7 pixels a digit, 5 pixels of padding), as readers expect.
        double width = std::isfinite(chars) ? std::min(chars, MaxColumnWidth) : 0;
        if (width > 0 && width < 1)
            width = static_cast<int>(static_cast<int>(width * 12 + 0.5) / 7.0 * 256.0) / 256.0;
        else if (width >= 1)
            width = static_cast<int>((static_cast<int>(width * 7 + 0.5) + 5) / 7.0 * 256.0) / 256.0;
        else
            width = 0;
        width = std::min(width, MaxColumnWidth);
        x += "<col min=\"" + std::to_string(col + 1) + "\" max=\"" + std::to_string(col + 1) + "\" width=\"";
        putDouble(x, width);
        x += "\" customWidth=\"1\"/>";
    }
    if (cols)
        x += "</cols>";
    x += "<sheetData>";
    return x;
}

// Writes the reference of a cell at `p` (room for 24 characters) and returns the end.
char* putRef(char* p, int row, int col) {
    const std::string& letters = columnName(col);
    std::memcpy(p, letters.data(), letters.size());
    return std::to_chars(p + letters.size(), p + 24, static_cast<long long>(row) + 1).ptr;
}

// The sheet's merged ranges ("</sheetData>" first), formatted straight into `out`'s memory and handed on every
// PieceBytes as the rows are: a big sheet has hundreds of thousands of ranges, whose XML gathered in a string
// of its own (megabytes of fresh memory) and then copied into the stream would grow the stream past its usual
// room. False when the archive is abandoned meanwhile.
bool writeMerges(const Worksheet& s, ZipStream& out) {
    constexpr std::size_t EntryRoom = 80; // one range's XML at most, or the head or end of the list
    constexpr std::size_t RoomStep = 1 << 16;
    auto [p, limit] = out.room(RoomStep);
    p = put(p, "</sheetData>");
    if (s.merges().empty()) {
        out.commit(p);
        return true;
    }
    p = put(p, "<mergeCells count=\"");
    p = std::to_chars(p, limit, s.merges().size()).ptr;
    p = put(p, "\">");
    for (const MergedRange& m : s.merges()) {
        if (static_cast<std::size_t>(limit - p) < EntryRoom) {
            // The stream is handed on once it holds PieceBytes, so that its room (taken for a piece of rows
            // and a step more) always holds the next step.
            out.commit(p);
            if (out.size() >= PieceBytes && !out.flush())
                return false;
            std::tie(p, limit) = out.room(RoomStep);
        }
        p = put(p, "<mergeCell ref=\"");
        p = putRef(p, m.firstRow, m.firstCol);
        *p++ = ':';
        p = putRef(p, m.lastRow, m.lastCol);
        p = put(p, "\"/>");
    }
    if (static_cast<std::size_t>(limit - p) < EntryRoom) {
        out.commit(p);
        std::tie(p, limit) = out.room(RoomStep);
    }
    p = put(p, "</mergeCells>");
    out.commit(p);
    return true;
}

// What follows the merged ranges in the sheet's XML: margins, page set-up and footer.
std::string sheetEnd(const Worksheet& s) {
    std::string x;
    const PageSetup& p = s.page();
    auto margin = [&](const char* name, double inches) {
        x += std::string(" ") + name + "=\"";
        putDouble(x, std::isfinite(inches) && inches >= 0 ? inches : 0);
        x += "\"";
    };
    x += "<pageMargins";
    if (p.stored) {
        margin("left", p.left / CmPerInch);
        margin("right", p.right / CmPerInch);
        margin("top", p.top / CmPerInch);
        margin("bottom", p.bottom / CmPerInch);
    } else {
        x += " left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\"";
    }
    x += " header=\"0.3\" footer=\"0.3\"/>";
    if (p.stored) {
        x += "<pageSetup";
        if (p.paper == Paper::A4)
            x += " paperSize=\"9\"";
        else if (p.paper == Paper::Letter)
            x += " paperSize=\"1\"";
        if (fitsToPages(p)) {
            x += " fitToWidth=\"" + std::to_string(std::max(p.fitPagesWide, 0)) + "\"";
            x += " fitToHeight=\"" + std::to_string(std::max(p.fitPagesTall, 0)) + "\"";
        }
        x += p.landscape ? " orientation=\"landscape\"/>" : " orientation=\"portrait\"/>";
        // Readers refuse a longer footer; it is left out.
        if (!p.footer.empty() && characters(p.footer) <= MaxFooterChars) {
            x += "<headerFooter><oddFooter>";
            putEscaped(x, p.footer);
            x += "</oddFooter></headerFooter>";
        }
    }
    x += "</worksheet>";
    return x;
}

// The style attribute (` s="12"`) of every cell style number below Count, made once: the cells of a big sheet
// name a few dozen styles millions of times, each formatted anew otherwise.
struct StyleAttributes {
    static constexpr int Count = 4096;
    struct Text {
        char bytes[16]; // copied whole: the attribute and room to spare
        std::uint8_t size;
    };
    Text texts[Count];
    StyleAttributes() {
        for (int xf = 0; xf < Count; ++xf) {
            Text& t = texts[xf];
            std::memset(t.bytes, 0, sizeof t.bytes);
            char* p = put(t.bytes, " s=\"");
            p = std::to_chars(p, t.bytes + sizeof t.bytes, xf).ptr;
            *p++ = '"';
            t.size = static_cast<std::uint8_t>(p - t.bytes);
        }
    }
};

const StyleAttributes& styleAttributes() {
    static const StyleAttributes attributes;
    return attributes;
}

// Whether a byte is white space as the C library's isspace sees it in the "C" locale (and for the ASCII
// bytes in every locale), without a call into the locale's tables.
inline bool whiteSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// The texts of the numbers a piece of a sheet wrote last, by the numbers' bits. Finding a number's shortest
// text is the dearest part of writing a cell, and a big sheet repeats most of its numbers (the results
// workbook's combination sheet: 22,000 distinct among 1.9 million, found here 97 times in a hundred).
class NumberTexts {
public:
    // Writes the text putDouble writes for `v` at `p` (room for 32 characters) and returns the end.
    char* put(char* p, double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Entry& e = m_entries[(bits * 0x9E3779B97F4A7C15ull) >> (64 - Bits)];
        if (e.length == 0 || e.bits != bits) {
            e.length = static_cast<std::uint32_t>(putDouble(e.text, v) - e.text);
            e.bits = bits;
        }
        std::memcpy(p, e.text, sizeof e.text);
        return p + e.length;
    }

private:
    static constexpr int Bits = 10;
    struct Entry {
        std::uint64_t bits = 0;
        std::uint32_t length = 0; // 0: empty
        char text[32] = {};
    };
    Entry m_entries[1 << Bits];
};

// The rows of one span of a sheet, written into `out` and handed on every few megabytes. A row that follows
// the previous one written, and a cell that follows the previous one of its row (or stands in column A as
// the row's first), are written without their references: readers place them next (ECMA-376's row and cell
// references are optional), and a big sheet's XML is a quarter smaller for it. The span is written in pieces
// of rows, and the first row of a piece carries its number: a piece ends after the row where its rows' bound
// (64 bytes a row and a cell, a text's six times its bytes and 32 more) reaches PieceBytes, and at the span's
// end.
bool writeSpan(const SheetPlan& plan, std::size_t span, ZipStream& out, std::string& error) {
    const auto [firstRow, end] = plan.spans[span];
    RowWalker w(plan.index, firstRow);
    const auto& heights = plan.index.sheet->rowHeights();
    bool failed = false;
    int previousRow = -2; // the last row written
    std::uint64_t pieceBound = 0;
    const auto numbers = std::make_unique<NumberTexts>();
    const StyleAttributes& styles = styleAttributes();
    // Rows are formatted straight into the stream's memory, in room asked for ahead of each row and cell.
    constexpr std::size_t CellRoom = 256;   // a cell's XML but its text, with the row's end; a row's head
    constexpr std::size_t PlainText = 4096; // texts up to this size are copied as they stand when plain
    constexpr std::size_t RoomStep = 1 << 16;
    char* p = nullptr;
    char* limit = nullptr;
    // The stream's memory taken once for a whole hand-on (rather than grown to it by doubling).
    std::tie(p, limit) = out.room(PieceBytes + RoomStep);
    const auto ensure = [&](std::size_t n) {
        if (static_cast<std::size_t>(limit - p) < n) {
            out.commit(p);
            std::tie(p, limit) = out.room(std::max(n, RoomStep));
        }
    };
    while (true) {
        const bool newPiece = pieceBound >= PieceBytes;
        if (!w.next() || w.row() >= end)
            break;
        if (newPiece) {
            previousRow = -2;
            pieceBound = 0;
        }
        const int row = w.row();
        std::uint64_t rowBound = 64;
        ensure(CellRoom);
        char* const rowStart = p;
        if (row == previousRow + 1) {
            p = put(p, "<row");
        } else {
            p = put(p, "<row r=\"");
            p = std::to_chars(p, p + 16, row + 1).ptr;
            *p++ = '"';
        }
        auto found = heights.find(row);
        const std::optional<double> h = found == heights.end() ? std::nullopt : rowHeight(found->second);
        if (h) {
            p = put(p, " ht=\"");
            p = putDouble(p, *h);
            p = put(p, "\" customHeight=\"1\"");
        }
        *p++ = '>';
        bool anyCell = false;
        // The row number as text, the same in every cell reference of the row: made for the first cell that
        // carries a reference (most rows have none).
        char rowText[16];
        std::size_t rowTextSize = 0;
        int nextCol = 0; // where a cell without a reference is placed
        // Made part of forEachCell's loop (the compiler would call it once a cell, saving and restoring its
        // registers each time: a sixth of a cell's instructions).
        w.forEachCell([&](int col, const Cell* c, int xf) __attribute__((always_inline)) {
            const bool number = c && c->isNumber();
            const std::string_view t = c && c->isText() ? c->text() : std::string_view();
            rowBound += c && c->isText() ? 6 * t.size() + 96 : 64;
            // A text copied as it stands: short, and nothing in it to escape or drop.
            const bool plain = !t.empty() && t.size() <= PlainText && std::all_of(t.begin(), t.end(), [](char ch) {
                                   const auto u = static_cast<unsigned char>(ch);
                                   return u >= 0x20 && u < 0x80 && u != '&' && u != '<' && u != '>' && u != '"';
                               });
            ensure(CellRoom + (plain ? t.size() : 0));
            anyCell = true;
            p = put(p, "<c");
            if (col != nextCol) {
                if (rowTextSize == 0)
                    rowTextSize = static_cast<std::size_t>(std::to_chars(rowText, rowText + 16, row + 1).ptr - rowText);
                p = put(p, " r=\"");
                const std::string& letters = columnName(col);
                p = putRun(p, letters.data(), letters.size());
                p = putRun(p, rowText, std::min(rowTextSize, sizeof rowText)); // bounded for the compiler
                *p++ = '"';
            }
            nextCol = col + 1;
            if (xf > 0 && xf < StyleAttributes::Count) {
                const StyleAttributes::Text& a = styles.texts[xf];
                std::memcpy(p, a.bytes, sizeof a.bytes);
                p += a.size;
            } else if (xf > 0) {
                p = put(p, " s=\"");
                p = std::to_chars(p, p + 16, xf).ptr;
                *p++ = '"';
            }
            if (number) {
                if (std::isfinite(c->number())) {
                    p = put(p, "><v>");
                    p = numbers->put(p, c->number());
                    p = put(p, "</v></c>");
                } else {
                    // Not a number the format can hold: the error value readers show for such a result.
                    p = put(p, " t=\"e\"><v>#NUM!</v></c>");
                }
                return;
            }
            if (t.empty()) {
                p = put(p, "/>");
                return;
            }
            const bool spaced = whiteSpace(t.front()) || whiteSpace(t.back());
            p = spaced ? put(p, " t=\"inlineStr\"><is><t xml:space=\"preserve\">") : put(p, " t=\"inlineStr\"><is><t>");
            if (plain) {
                p = putRun(p, t.data(), t.size());
            } else {
                ensure(EscapeGrowth * t.size() + CellRoom);
                std::size_t chars = 0;
                p = putEscaped(p, t, false, chars);
                if (chars > MaxTextChars && !failed) {
                    failed = true;
                    error = "ô " + ref(row, col) + " của bảng \"" + plan.index.sheet->name() +
                            "\" có chữ dài hơn 32767 ký tự";
                }
            }
            p = put(p, "</t></is></c>");
        });
        pieceBound += rowBound;
        if (failed)
            return false;
        if (!anyCell) {
            // Nothing was asked room for since the row began: its head is still where it was written.
            if (!h) {
                p = rowStart;
                continue;
            }
            p[-1] = '/';
            *p++ = '>';
        } else {
            p = put(p, "</row>");
        }
        previousRow = row;
        out.commit(p);
        if (out.size() >= PieceBytes) {
            if (!out.flush())
                return false;
            std::tie(p, limit) = out.room(RoomStep);
        }
    }
    out.commit(p);
    return true;
}

std::string nowW3c() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    ::gmtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &t);
    return buf;
}

} // namespace

StagedWorkbook::StagedWorkbook() = default;
StagedWorkbook::~StagedWorkbook() = default;

bool StagedWorkbook::commit(std::string* error, bool flush) {
    std::string why = "không có tệp tạm để ghi";
    const bool ok = m_file && m_file->commit(why, flush);
    m_file.reset();
    if (!ok && error)
        *error = why;
    return ok;
}

bool Workbook::save(const std::string& path, std::string* error) const {
    StagedWorkbook staged;
    return write(path, staged, error) && staged.commit(error);
}

bool Workbook::write(const std::string& path, StagedWorkbook& out, std::string* error,
                     const std::function<bool()>& stop) const {
    namespace fs = std::filesystem;
    out.m_file.reset();
    auto failed = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_sheets.empty())
        return failed("bảng tính không có trang nào");
    // Rows past the format's last row (a continued sheet not split by continueLongSheets) would be lost.
    for (const auto& s : m_sheets) {
        const bool past = s->rows().last() >= MaxRows ||
                          (!s->rowHeights().empty() && s->rowHeights().rbegin()->first >= MaxRows) ||
                          std::any_of(s->merges().begin(), s->merges().end(),
                                      [](const MergedRange& m) { return m.lastRow >= MaxRows; });
        if (past)
            return failed("bảng \"" + s->name() + "\" có dòng vượt quá số dòng của tệp Excel");
    }
    // An existing file: a read-only one is left as the user set it (renaming over it needs only the
    // folder's permission), and the new file takes its permissions.
    // A disk mounted read-only is said to be so: the file on it is not what keeps it from being written.
    std::error_code statError;
    const fs::file_status existing = fs::status(path, statError);
    const bool replacing = !statError && fs::is_regular_file(existing);
    if (replacing) {
        const bool writable = ::access(path.c_str(), W_OK) == 0;
        if (!writable && errno == EROFS)
            return failed("không ghi được tệp " + path + ": " + files::systemReasonVi(EROFS));
        if (!writable || (existing.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                                     fs::perms::others_write)) == fs::perms::none)
            return failed("tệp " + path + " chỉ cho đọc");
    }
    // The workbook is written to a new file of a private folder beside the target and renamed over it when
    // whole (StagedFile.h): a folder, device, socket or pipe at the path is refused before anything is
    // written, and what a killed write left in the folder is removed.
    auto file = std::make_unique<files::StagedFile>();
    if (std::string why; !file->begin(path, why))
        return failed(why);
    const std::string temp = file->path();

    const int count = sheetCount();
    int active = m_active.empty() ? 0 : indexOf(m_active);
    if (active < 0)
        active = 0;

    const Styles styles = buildStyles(*this);
    // Sheets are planned side by side on a few threads (each plan reads its own sheet only).
    std::vector<SheetPlan> plans(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        plans[i].index.sheet = m_sheets[i].get();
        plans[i].index.xfOf = &styles.xfOf;
    }
    // Runs task(0) .. task(n - 1) on a few threads; false with the reason of the first failure.
    auto inParallel = [](int n, const std::function<void(int)>& task, std::string& why) {
        std::atomic<int> next{0};
        std::mutex errorLock;
        std::exception_ptr error; // the first failure, told once every thread has ended
        auto run = [&] {
            try {
                for (int i; (i = next.fetch_add(1)) < n;)
                    task(i);
            } catch (...) {
                const std::lock_guard lock(errorLock);
                if (!error)
                    error = std::current_exception();
            }
        };
        std::vector<std::thread> threads;
        try {
            for (int t = 1; t < std::min(n, kp::automaticThreads()); ++t)
                threads.emplace_back(run);
        } catch (const std::system_error&) {
            // fewer threads: the rest is done here
        }
        run();
        for (std::thread& t : threads)
            t.join();
        if (!error)
            return true;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
            why = "lỗi không xác định";
        }
        return false;
    };
    std::string planFailure;
    // Each sheet's rows and its filled ranges are two tasks: the largest sheet's pair set the planning's pace.
    bool planned = inParallel(
        2 * count, [&](int t) { t % 2 == 0 ? indexRows(plans[t / 2]) : indexRanges(plans[t / 2]); }, planFailure);
    std::vector<std::pair<int, std::size_t>> spanTasks; // (sheet, span)
    std::vector<std::vector<Extent>> extents(static_cast<std::size_t>(count));
    for (int i = 0; planned && i < count; ++i) {
        extents[i].resize(plans[i].spans.size());
        for (std::size_t k = 0; k < plans[i].spans.size(); ++k)
            spanTasks.emplace_back(i, k);
    }
    planned = planned && inParallel(
                             static_cast<int>(spanTasks.size()),
                             [&](int t) {
                                 const auto [i, k] = spanTasks[static_cast<std::size_t>(t)];
                                 extents[i][k] = spanExtent(plans[i], k);
                             },
                             planFailure);
    if (!planned)
        return failed("không lập được bố cục các trang của bảng tính: " + planFailure);
    const char* const stopped = "đã dừng ghi bảng tính";
    // Once `stop` has answered true, the pieces still to come end without asking it again.
    std::atomic<bool> stopAnswered{false};
    const auto stopHere = [&] {
        if (stopAnswered || (stop && stop()))
            stopAnswered = true;
        return stopAnswered.load();
    };
    if (stopHere())
        return failed(stopped);
    for (int i = 0; i < count; ++i) {
        Extent rows;
        for (const Extent& e : extents[i])
            rows.add(e);
        finishPlan(plans[i], rows);
    }

    std::string types = std::string(XmlHead) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" "
                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/docProps/app.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
                        "<Override PartName=\"/docProps/core.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (int i = 1; i <= count; ++i)
        types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    types += "</Types>";

    const std::string rels =
        std::string(XmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
        "Target=\"docProps/app.xml\"/></Relationships>";

    std::string app = std::string(XmlHead) +
                      "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
                      "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
                      "<Application>KelvanePro</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
                      "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>"
                      "</vt:variant><vt:variant><vt:i4>" +
                      std::to_string(count) +
                      "</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"" +
                      std::to_string(count) + "\" baseType=\"lpstr\">";
    for (const auto& s : m_sheets)
        app += "<vt:lpstr>" + escaped(s->name(), false) + "</vt:lpstr>";
    app += "</vt:vector></TitlesOfParts><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
           "<HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion></Properties>";

    const std::string now = nowW3c();
    const std::string core =
        std::string(XmlHead) +
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
        now + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + now +
        "</dcterms:modified></cp:coreProperties>";

    std::string book = std::string(XmlHead) + "<workbook xmlns=\"" + MainNs + "\" xmlns:r=\"" + RelNs +
                       "\"><fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
                       "<workbookPr defaultThemeVersion=\"124226\"/><bookViews><workbookView xWindow=\"240\" "
                       "yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"";
    if (active > 0)
        book += " activeTab=\"" + std::to_string(active) + "\"";
    book += "/></bookViews><sheets>";
    for (int i = 0; i < count; ++i)
        book += "<sheet name=\"" + escaped(m_sheets[i]->name()) + "\" sheetId=\"" + std::to_string(i + 1) +
                "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
    book += "</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";

    std::string bookRels = std::string(XmlHead) +
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 1; i <= count; ++i)
        bookRels += "<Relationship Id=\"rId" + std::to_string(i) +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                    "Target=\"worksheets/sheet" +
                    std::to_string(i) + ".xml\"/>";
    bookRels += "<Relationship Id=\"rId" + std::to_string(count + 1) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                "Target=\"styles.xml\"/></Relationships>";

    std::vector<ZipPart> parts;
    auto whole = [&](std::string name, const std::string& bytes) {
        ZipPart p;
        p.name = std::move(name);
        p.sizeBound = bytes.size();
        p.produce = [&bytes](std::size_t, std::string& out, std::string&) {
            out = bytes;
            return true;
        };
        parts.push_back(std::move(p));
    };
    whole("[Content_Types].xml", types);
    whole("_rels/.rels", rels);
    whole("docProps/app.xml", app);
    whole("docProps/core.xml", core);
    whole("xl/workbook.xml", book);
    whole("xl/_rels/workbook.xml.rels", bookRels);
    whole("xl/styles.xml", styles.xml);
    for (int i = 0; i < count; ++i) {
        const SheetPlan& plan = plans[i];
        ZipPart p;
        p.name = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        p.pieces = plan.spans.size();
        p.sizeBound = plan.bound;
        const bool selected = i == active;
        p.stream = [&plan, selected, &stopHere, stopped](std::size_t span, ZipStream& out, std::string& why) {
            if (stopHere()) {
                why = stopped;
                return false;
            }
            if (span == 0)
                out.append(sheetHead(plan, selected));
            if (!writeSpan(plan, span, out, why))
                return false;
            if (span + 1 == plan.spans.size()) {
                if (!writeMerges(*plan.index.sheet, out))
                    return false;
                out.append(sheetEnd(*plan.index.sheet));
            }
            return true;
        };
        parts.push_back(std::move(p));
    }

    std::string why;
    if (!writeZip(temp, parts, ZipOptions{}, &why))
        return failed(why);
    out.m_file = std::move(file);
    return true;
}

} // namespace xlsx

