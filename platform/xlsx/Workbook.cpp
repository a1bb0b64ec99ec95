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
    if (name.empty() || QString::fromUtf8(name).size() > 31 || name.front() == '\'' || name.back() == '\'')
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    return name.find_first_of(":\\/?*[]") == std::string::npos;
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

} // namespace xlsx
