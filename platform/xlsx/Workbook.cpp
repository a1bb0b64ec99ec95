#include "Workbook.h"

#include <QString>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace xlsx {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

bool validSheetName(const std::string& name) {
    if (name.empty() || QString::fromUtf8(name).size() > 31)
        return false;
    return name.find_first_of(":\\/?*[]") == std::string::npos;
}

lxw_color_t colour(std::uint32_t c) { return static_cast<lxw_color_t>(c & 0xFFFFFF); }

uint8_t border(Border b) {
    switch (b) {
    case Border::None: return LXW_BORDER_NONE;
    case Border::Thin: return LXW_BORDER_THIN;
    case Border::Hair: return LXW_BORDER_HAIR;
    case Border::Medium: return LXW_BORDER_MEDIUM;
    case Border::Double: return LXW_BORDER_DOUBLE;
    }
    return LXW_BORDER_NONE;
}

lxw_format* makeFormat(lxw_workbook* wb, const CellFormat& f) {
    lxw_format* x = workbook_add_format(wb);
    format_set_font_name(x, f.fontName.c_str());
    format_set_font_size(x, f.fontSize);
    if (f.bold)
        format_set_bold(x);
    if (f.italic)
        format_set_italic(x);
    if (f.fontColor != Automatic)
        format_set_font_color(x, colour(f.fontColor));
    switch (f.hAlign) {
    case HAlign::General: break;
    case HAlign::Left: format_set_align(x, LXW_ALIGN_LEFT); break;
    case HAlign::Center: format_set_align(x, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(x, LXW_ALIGN_RIGHT); break;
    }
    switch (f.vAlign) {
    case VAlign::Bottom: break;
    case VAlign::Center: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
    case VAlign::Top: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
    }
    if (f.wrap)
        format_set_text_wrap(x);
    format_set_left(x, border(f.left));
    format_set_right(x, border(f.right));
    format_set_top(x, border(f.top));
    format_set_bottom(x, border(f.bottom));
    if (f.fill != Automatic) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, colour(f.fill));
    }
    if (!f.numberFormat.empty())
        format_set_num_format(x, f.numberFormat.c_str());
    return x;
}

constexpr double CmPerInch = 2.54;

bool writeSheet(lxw_workbook* wb, const Worksheet& s, const std::vector<lxw_format*>& formats, std::string* error) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, s.name().c_str());
    if (!ws) {
        if (error)
            *error = "cannot add sheet " + s.name();
        return false;
    }
    auto fmt = [&](int i) -> lxw_format* { return i >= 0 && i < static_cast<int>(formats.size()) ? formats[i] : nullptr; };

    for (const auto& [col, width] : s.columnWidths())
        worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr);

    // The writer keeps one row in memory and writes it out when a later row is reached, so everything of a
    // row is written before the next: its height, the blanks that fill merged ranges, then its cells.
    // A merged range fills each of its cells with the format of its top-left cell; the cells written
    // afterwards replace those blanks (a cell without value and format leaves the blank). The range itself
    // is recorded on its last row.
    std::vector<int> rowList;
    rowList.reserve(s.rows().size() + s.rowHeights().size());
    for (const auto& [row, cells] : s.rows())
        if (cells.count() > 0)
            rowList.push_back(row);
    for (const auto& [row, height] : s.rowHeights())
        rowList.push_back(row);
    std::vector<const MergedRange*> merges;
    merges.reserve(s.merges().size());
    for (const MergedRange& m : s.merges()) {
        merges.push_back(&m);
        for (int r = m.firstRow; r <= m.lastRow; ++r)
            rowList.push_back(r);
    }
    std::sort(rowList.begin(), rowList.end());
    rowList.erase(std::unique(rowList.begin(), rowList.end()), rowList.end());
    std::stable_sort(merges.begin(), merges.end(),
                     [](const MergedRange* a, const MergedRange* b) { return a->firstRow < b->firstRow; });

    const auto& heights = s.rowHeights();
    const auto& rows = s.rows();
    std::size_t nextMerge = 0;
    std::vector<std::pair<const MergedRange*, lxw_format*>> open; // merged ranges over the current row
    auto failed = [&](lxw_error e) {
        if (error)
            *error = std::string("cannot write a cell of sheet ") + s.name() + ": " + lxw_strerror(e);
        return false;
    };
    for (const int row : rowList) {
        if (auto h = heights.find(row); h != heights.end())
            worksheet_set_row(ws, static_cast<lxw_row_t>(row), h->second, nullptr);
        std::erase_if(open, [&](const auto& m) { return m.first->lastRow < row; });
        for (; nextMerge < merges.size() && merges[nextMerge]->firstRow <= row; ++nextMerge) {
            const MergedRange* m = merges[nextMerge];
            const Cell* first = s.cell(m->firstRow, m->firstCol);
            open.emplace_back(m, first ? fmt(first->format) : nullptr);
        }
        auto it = rows.find(row);
        const CellRow* cells = it == rows.end() ? nullptr : &it->second;
        // A blank is not written where a cell of the row replaces it anyway (one that has a value or a
        // format; a cell with neither leaves the blank).
        auto replaced = [&](int col) {
            const Cell* c = cells ? cells->at(col) : nullptr;
            if (!c)
                return false;
            if (fmt(c->format) || std::holds_alternative<double>(c->value))
                return true;
            const std::string* t = std::get_if<std::string>(&c->value);
            return t && !t->empty();
        };
        const bool rangeEnds =
            std::any_of(open.begin(), open.end(), [&](const auto& m) { return m.first->lastRow == row; });
        // The blanks come first: they move the writer onto this row, so that recording a range that ends
        // here cannot reach back into the row before, whose cells are already final. On such a row one
        // blank is written even where a cell replaces it.
        bool moved = false;
        for (const auto& [m, f] : open)
            if (f)
                for (int col = m->firstCol; col <= m->lastCol; ++col)
                    if (!replaced(col) || (rangeEnds && !moved)) {
                        worksheet_write_blank(ws, row, col, f);
                        moved = true;
                    }
        for (const auto& [m, f] : open)
            if (row == m->lastRow)
                worksheet_merge_range(ws, m->firstRow, m->firstCol, m->lastRow, m->lastCol, "", f);
        if (!cells)
            continue;
        for (int col = 0; col < cells->size(); ++col) {
            const Cell* c = cells->at(col);
            if (!c)
                continue;
            lxw_format* f = fmt(c->format);
            lxw_error e = LXW_NO_ERROR;
            if (const double* d = std::get_if<double>(&c->value))
                e = worksheet_write_number(ws, row, col, *d, f);
            else if (const std::string* t = std::get_if<std::string>(&c->value))
                e = t->empty() ? worksheet_write_blank(ws, row, col, f) : worksheet_write_string(ws, row, col, t->c_str(), f);
            else
                e = worksheet_write_blank(ws, row, col, f);
            if (e != LXW_NO_ERROR)
                return failed(e);
        }
    }
    auto [fr, fc] = s.frozen();
    if (fr > 0 || fc > 0)
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(fr), static_cast<lxw_col_t>(fc));
    if (s.hideGridlines())
        worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);

    const PageSetup& p = s.page();
    if (p.stored) {
        if (p.paper == Paper::A4)
            worksheet_set_paper(ws, 9);
        else if (p.paper == Paper::Letter)
            worksheet_set_paper(ws, 1);
        if (p.landscape)
            worksheet_set_landscape(ws);
        else
            worksheet_set_portrait(ws);
        worksheet_set_margins(ws, p.left / CmPerInch, p.right / CmPerInch, p.top / CmPerInch, p.bottom / CmPerInch);
        if (!p.footer.empty())
            worksheet_set_footer(ws, p.footer.c_str());
    }
    return true;
}

} // namespace

Worksheet* Workbook::addSheet(const std::string& name) {
    if (!validSheetName(name) || sheet(name))
        return nullptr;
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

int Workbook::addFormat(const std::string& name, const CellFormat& format) {
    int i = formatIndex(name);
    if (i >= 0) {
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

bool Workbook::save(const std::string& path, std::string* error) const {
    namespace fs = std::filesystem;
    if (m_sheets.empty()) {
        if (error)
            *error = "the workbook has no sheet";
        return false;
    }
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / (".~" + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp")).string();

    lxw_workbook_options options{};
    // Rows are written in order (writeSheet), so the writer need not hold the sheets in memory.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(temp.c_str(), &options);
    if (!wb) {
        if (error)
            *error = "cannot create " + temp;
        return false;
    }
    std::vector<lxw_format*> formats;
    formats.reserve(m_formats.size());
    for (const auto& [name, f] : m_formats)
        formats.push_back(makeFormat(wb, f));

    bool ok = true;
    for (const auto& s : m_sheets) {
        if (!writeSheet(wb, *s, formats, error)) {
            ok = false;
            break;
        }
    }
    if (ok && !m_active.empty()) {
        int i = indexOf(m_active);
        if (i >= 0)
            worksheet_activate(workbook_get_worksheet_by_name(wb, m_sheets[i]->name().c_str()));
    }
    lxw_error closed = workbook_close(wb);
    if (ok && closed != LXW_NO_ERROR) {
        if (error)
            *error = std::string("cannot write the workbook: ") + lxw_strerror(closed);
        ok = false;
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        if (ec) {
            if (error)
                *error = "cannot replace " + path + ": " + ec.message();
            ok = false;
        }
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}

} // namespace xlsx
