/*
 * Keeps the entries of a named list and converts their values between text, real and integer. The
 * variant holds what is stored and the code says which type it stands for; the numbered add brings
 * the two into agreement by converting the value before storing it. Names may repeat, and lookup
 * and removal both take the first match in list order.
 */
#include "platform/cad/model/XData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cad {

std::string XDataItem::asString() const {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    char buf[64];
    if (const auto* d = std::get_if<double>(&value)) {
        // Writes the shortest digits that read back as the same double: 2.0 gives "2", 0.1 gives
        // "0.1".
        auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    auto r = std::to_chars(buf, buf + sizeof buf, std::get<std::int32_t>(value));
    return std::string(buf, r.ptr);
}

double XDataItem::asReal() const {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    const auto& s = std::get<std::string>(value);
    double v = 0.0;
    // Reads the leading number only, so "12.5 mm" gives 12.5; v stays 0 when nothing parses.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::int32_t XDataItem::asInt() const {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    if (const auto* d = std::get_if<double>(&value)) return static_cast<std::int32_t>(std::lround(*d));
    const auto& s = std::get<std::string>(value);
    std::int32_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

void XDataList::addInt16(const std::string& name, int value) {
    m_items.push_back({name, XDataCode::Int16, static_cast<std::int32_t>(std::clamp(value, -32768, 32767))});
}

bool XDataList::add(const std::string& name, int code, const std::variant<std::string, double, std::int32_t>& value) {
    XDataItem item{name, XDataCode::String, value};
    switch (code) {
    case 1000: item.code = XDataCode::String; item.value = item.asString(); break;
    case 1040: item.code = XDataCode::Real; item.value = item.asReal(); break;
    // addInt16 clamps and appends by itself (40000 is stored as 32767), so this returns before the
    // push below would add a second entry.
    case 1070: addInt16(name, item.asInt()); return true;
    case 1071: item.code = XDataCode::Int32; item.value = item.asInt(); break;
    default: return false;
    }
    m_items.push_back(std::move(item));
    return true;
}

const XDataItem* XDataList::find(const std::string& name) const {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const XDataItem& i) { return i.name == name; });
    // The pointer is into the vector: a later add, remove or clear may leave it dangling.
    return it == m_items.end() ? nullptr : &*it;
}

XDataItem* XDataList::find(const std::string& name) {
    return const_cast<XDataItem*>(static_cast<const XDataList*>(this)->find(name));
}

bool XDataList::remove(const std::string& name) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const XDataItem& i) { return i.name == name; });
    if (it == m_items.end()) return false;
    m_items.erase(it);
    return true;
}

} // namespace cad
