#pragma once
// Named extended data of an entity: an ordered list of (name, DXF group code, value). The group code says
// the value's type: 1000 text, 1040 real, 1070 16-bit integer, 1071 32-bit integer. Names are matched
// exactly, as the drawings tag and search them.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace cad {

enum class XDataCode : int { String = 1000, Real = 1040, Int16 = 1070, Int32 = 1071 };

struct XDataItem {
    std::string name;
    XDataCode code = XDataCode::String;
    std::variant<std::string, double, std::int32_t> value;

    // The value as text, real or integer whatever its stored type (text that is not a number reads as 0).
    std::string asString() const;
    double asReal() const;
    std::int32_t asInt() const;
};

class XDataList {
public:
    int count() const { return static_cast<int>(m_items.size()); }
    const XDataItem& item(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void clear() { m_items.clear(); }
    bool empty() const { return m_items.empty(); }
    // Room for `n` entries, for a list filled right after.
    void reserve(int n) { m_items.reserve(static_cast<size_t>(n)); }

    // Appends an entry. Integer codes keep the value in their range (1070 clamps to 16 bits).
    void add(const std::string& name, const std::string& value) { m_items.push_back({name, XDataCode::String, value}); }
    void addReal(const std::string& name, double value) { m_items.push_back({name, XDataCode::Real, value}); }
    void addInt16(const std::string& name, int value);
    void addInt32(const std::string& name, std::int32_t value) { m_items.push_back({name, XDataCode::Int32, value}); }
    // Appends with the code given as its number (1000, 1040, 1070 or 1071); another code gives false.
    bool add(const std::string& name, int code, const std::variant<std::string, double, std::int32_t>& value);

    // The first entry of that name, or null when there is none.
    const XDataItem* find(const std::string& name) const;
    XDataItem* find(const std::string& name);
    bool remove(const std::string& name);

    const std::vector<XDataItem>& items() const { return m_items; }

private:
    std::vector<XDataItem> m_items;
};

} // namespace cad
