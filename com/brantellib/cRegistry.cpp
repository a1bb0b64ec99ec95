/*
 * Carries out registry-style reads, writes, deletes and listings on a settings store. Each
 * operation clears the error record, resolves root and key path to a group with keyGroup, matches
 * the value name with findName where one is needed, and then calls the settings functions with the
 * spelling found. Names cross that border through escapeName and unescapeName, values as
 * "TYPE:data" texts. The value type is shared state: a successful read replaces it and the next
 * write encodes by it, so ValueType must be set first unless the type just read is wanted. A new
 * object holds REG_NONE, which a write refuses.
 */
#include "com/brantellib/cRegistry.h"
#include "com/brantellib/RegistryFactory.h"

#include "platform/settings/SettingsFile.h"

#include <QString>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace brantellib {

namespace detail {
// The constructor is private and only this struct is a friend, so std::make_unique could not call
// it.
std::unique_ptr<cRegistry> RegistryMaker::make() { return std::unique_ptr<cRegistry>(new cRegistry()); }
} // namespace detail

namespace {

struct TypeName {
    std::int32_t type;
    const char* name;
};

// These names are part of the stored format: renaming one makes entries already saved under it
// read back as plain text. REG_DWORD_LITTLE_ENDIAN has no row because it equals REG_DWORD.
constexpr TypeName TypeNames[] = {
    {REG_NONE, "REG_NONE"},
    {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},
    {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},
    {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_RESOURCE_LIST, "REG_RESOURCE_LIST"},
    {REG_FULL_RESOURCE_DESCRIPTOR, "REG_FULL_RESOURCE_DESCRIPTOR"},
    {REG_RESOURCE_REQUIREMENTS_LIST, "REG_RESOURCE_REQUIREMENTS_LIST"},
};

// Any other class key, including the initial 0, has no root, so reads then give the default and
// writes and deletes fail.
std::optional<std::string> rootName(std::int32_t classKey) {
    switch (classKey) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: return std::nullopt;
    }
}

// A key or value name as a settings name: "/" and "\" separate groups there and "%" escapes them; the
// default value's empty name is "@".
std::string escapeName(const std::string& name, bool value) {
    if (value && name.empty()) return "@";
    std::string out;
    for (char c : name) {
        switch (c) {
        case '%': out += "%25"; break;
        case '/': out += "%2F"; break;
        case '\\': out += "%5C"; break;
        // Only value names escape "@": a value really called "@" becomes "%40" and cannot collide
        // with the default value's entry. Key names keep it.
        case '@':
            if (value) {
                out += "%40";
                break;
            }
            [[fallthrough]];
        default: out += c;
        }
    }
    return out;
}

std::string unescapeName(const std::string& stored, bool value) {
    if (value && stored == "@") return {};
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Two characters must follow the "%", so "50%" stays as it is. The codes match in upper
        // case only; "%2f" is kept literally.
        if (stored[i] == '%' && i + 2 < stored.size()) {
            const std::string code = stored.substr(i + 1, 2);
            const char c = code == "25" ? '%' : code == "2F" ? '/' : code == "5C" ? '\\' : code == "40" ? '@' : 0;
            if (c != 0) {
                out += c;
                // With the loop's own step this passes the whole code, so a decoded "%" is not
                // read again: "%252F" gives "%2F", not "/".
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

bool sameName(const std::string& a, const std::string& b) {
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The stored spelling among `stored` (settings names) of `name`, found without regard to case.
std::optional<std::string> findName(const std::vector<std::string>& stored, const std::string& name, bool value) {
    // The comparison uses the decoded name but the stored form is returned, since that is what the
    // settings calls need. The first match wins.
    for (const std::string& s : stored)
        if (sameName(unescapeName(s, value), name)) return s;
    return std::nullopt;
}

// Empty parts are dropped, so leading, trailing and doubled backslashes do not matter; an empty
// section gives no parts and means the root itself.
std::vector<std::string> sectionParts(const std::string& section) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : section) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The settings group of the key, following the stored spelling of each part. Without `create`, none when
// the root is not one of the four or a part does not exist; with it, the missing parts as given.
std::optional<std::string> keyGroup(std::int32_t classKey, const std::string& section, bool create) {
    const std::optional<std::string> root = rootName(classKey);
    if (!root) return std::nullopt;
    std::string group = *root;
    // Each part is looked up among the children of the group built so far. With "Software" stored
    // and `create` set, "software\App/1" under HKEY_CURRENT_USER gives
    // "HKEY_CURRENT_USER/Software/App%2F1". This only composes the name; the write that follows is
    // what stores something there.
    for (const std::string& part : sectionParts(section)) {
        if (const auto stored = findName(settings::childGroups(group), part, false))
            group += "/" + *stored;
        else if (create)
            group += "/" + escapeName(part, false);
        else
            return std::nullopt;
    }
    return group;
}

struct StoredValue {
    std::int32_t type = REG_SZ;
    std::string data;
};

// "TYPE:data"; an entry without a known type (written by hand) is a text.
StoredValue parseStored(const std::string& raw) {
    // Only the first colon separates, so "REG_SZ:C:\x" gives the text "C:\x". A bare "C:\x" has
    // the unknown type "C" and is kept whole.
    const auto colon = raw.find(':');
    if (colon != std::string::npos) {
        const std::string name = raw.substr(0, colon);
        for (const TypeName& t : TypeNames)
            if (name == t.name) return {t.type, raw.substr(colon + 1)};
    }
    return {REG_SZ, raw};
}

const char* typeName(std::int32_t type) {
    for (const TypeName& t : TypeNames)
        if (t.type == type) return t.name;
    return "REG_NONE";
}

std::string hexBytes(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t c : b) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Characters that are not hex digits are skipped, so "0a 0b" reads as two bytes; an odd last digit
// is dropped.
Bytes bytesFromHex(const std::string& s) {
    Bytes out;
    std::string digits;
    for (char c : s)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
    return out;
}

std::optional<std::uint32_t> parseDword(const std::string& s) {
    std::int64_t v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    // std::from_chars does not accept a leading "+", so it is stepped over here.
    if (b != e && *b == '+') ++b;
    const auto r = std::from_chars(b, e, v);
    // The whole text must be consumed: "12abc" and the empty text are refused.
    if (r.ec != std::errc() || r.ptr != e || b == e) return std::nullopt;
    // Parsing in 64 bits lets this test see values that would wrap in 32. Signed and unsigned
    // ranges are both accepted, so "-1" and "4294967295" give the same bits.
    if (v < INT32_MIN || v > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// For example 0x12345678 becomes 0x78563412.
std::uint32_t ReverseDwordBytes(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// Replaces each "%NAME%" by the environment variable NAME when it is set; other "%" stay as they are.
std::string ExpandEnvironmentText(const std::string& t) {
    std::string out;
    std::size_t i = 0;
    while (i < t.size()) {
        const auto open = t.find('%', i);
        if (open == std::string::npos) {
            out += t.substr(i);
            break;
        }
        out += t.substr(i, open - i);
        const auto close = t.find('%', open + 1);
        if (close == std::string::npos) {
            out += t.substr(open);
            break;
        }
        const std::string name = t.substr(open + 1, close - open - 1);
        // An empty name ("%%") is never looked up; it takes the branch for unset variables.
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            out += value;
            i = close + 1;
        } else {
            // The closing "%" is left out of the copy because the next round starts on it. In "50%
            // of %HOME%" the name " of " is unset, so "% of " is copied and "%HOME%" is then
            // expanded.
            out += t.substr(open, close - open);
            i = close; // the second "%" may open a reference of its own
        }
    }
    return out;
}

// A "%" followed by another "%" at least two characters further on marks a text to expand on reading.
bool namesVariable(const std::string& t) {
    // Starting at first + 2 demands at least one character between the signs: "%%" and "100%" do
    // not count, "%A%" does. The variable need not exist, so "5% or 6%" counts too.
    const auto first = t.find('%');
    return first != std::string::npos && t.find('%', first + 2) != std::string::npos;
}

// The 32-bit pattern of a whole number from -2^31 to 2^32 - 1, given as a number or as its decimal text.
std::optional<std::uint32_t> wholeNumber(const Variant& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        if (*i < INT32_MIN || *i > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
        return static_cast<std::uint32_t>(*i);
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // The range is tested before the cast, because converting a double that does not fit the
        // integer type is undefined. The negated form also refuses NaN, and the last comparison
        // refuses fractions such as 2.5.
        if (!(*d >= INT32_MIN && *d <= static_cast<double>(UINT32_MAX)) || *d != static_cast<double>(static_cast<std::int64_t>(*d)))
            return std::nullopt;
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(*d));
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        const auto b = s->find_first_not_of(' ');
        if (b == std::string::npos) return std::nullopt;
        // Surrounding blanks are cut because parseDword refuses them: " 42 " gives 42.
        return parseDword(s->substr(b, s->find_last_not_of(' ') - b + 1));
    }
    return std::nullopt;
}

} // namespace

void cRegistry::fail(std::int32_t number, const std::string& description, const std::string& source) {
    m_err = {number, description, source};
}

std::string cRegistry::setFailure(const Variant& v) const {
    return "Failed to SET registry value Key: '" + std::to_string(m_classKey) + "',Section: '" + m_sectionKey +
           "',Key: '" + m_valueKey + "' to value: '" + toText(v) + "'";
}

bool cRegistry::KeyExists() {
    m_err = {};
    return keyGroup(m_classKey, m_sectionKey, false).has_value();
}

bool cRegistry::DeleteKey() {
    m_err = {};
    const std::string failure =
        "Failed to delete registry Key: '" + std::to_string(m_classKey) + "',Section: '" + m_sectionKey;
    // The order of the tests below matters: the group is checked before it is dereferenced, and
    // the removal comes last so that it runs only when nothing forbids it.
    const auto group = keyGroup(m_classKey, m_sectionKey, false);
    // The root itself and a key that holds keys are not deleted, as in the registry.
    if (!group || sectionParts(m_sectionKey).empty() || !settings::childGroups(*group).empty() ||
        !settings::removeKey(*group)) {
        fail(ErrRegistryDelete, failure);
        return false;
    }
    return true;
}

bool cRegistry::DeleteValue() {
    m_err = {};
    const auto group = keyGroup(m_classKey, m_sectionKey, false);
    if (!group) {
        fail(ErrRegistryDelete, "Failed to open key '" + std::to_string(m_classKey) + "',Section: '" + m_sectionKey +
                                    "' for delete access");
        return false;
    }
    // A missing value is a failure here, whereas Value() answers it with the default.
    const auto stored = findName(settings::childKeys(*group), m_valueKey, true);
    if (!stored || !settings::removeKey(*group + "/" + *stored)) {
        fail(ErrRegistryDelete, "Failed to delete registry Key: '" + std::to_string(m_classKey) + "',Section: '" +
                                    m_sectionKey + "',Key: '" + m_valueKey);
        return false;
    }
    return true;
}

Variant cRegistry::Value() {
    m_err = {};
    const auto group = keyGroup(m_classKey, m_sectionKey, false);
    if (!group) return m_default;
    const auto stored = findName(settings::childKeys(*group), m_valueKey, true);
    if (!stored) return m_default;
    const std::optional<std::string> raw = settings::readText(*group + "/" + *stored);
    if (!raw) return m_default;
    const StoredValue value = parseStored(*raw);
    // Set only once an entry has been read, so the early returns above leave the earlier type in
    // place.
    m_valueType = value.type;
    switch (value.type) {
    case REG_SZ:
    case REG_MULTI_SZ: return value.data;
    case REG_EXPAND_SZ: return ExpandEnvironmentText(value.data);
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        // Data that is not a valid number reads as 0, not as the default.
        const std::uint32_t bits = parseDword(value.data).value_or(0);
        const std::uint32_t v = value.type == REG_DWORD_BIG_ENDIAN ? ReverseDwordBytes(bits) : bits;
        // The bits are read as signed before widening, so a stored 4294967295 comes back as -1.
        return static_cast<std::int64_t>(static_cast<std::int32_t>(v));
    }
    default: return bytesFromHex(value.data);
    }
}

void cRegistry::Value(const Variant& v) {
    m_err = {};
    // With `create` set, only an unknown class key gives no group.
    const auto group = keyGroup(m_classKey, m_sectionKey, true);
    if (!group) {
        fail(ErrRegistryDelete, setFailure(v));
        return;
    }
    std::string entry;
    switch (m_valueType) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::string t = toText(v);
        // The text decides between the two types, whichever was set. m_valueType is not updated,
        // so it may differ from the stored type until the next read.
        const std::int32_t type = namesVariable(t) ? REG_EXPAND_SZ : REG_SZ;
        // An empty text therefore reads back as one blank, not as empty.
        if (t.empty()) t = " ";
        entry = std::string(typeName(type)) + ":" + t;
        break;
    }
    case REG_BINARY: {
        const auto* bytes = std::get_if<Bytes>(&v);
        if (!bytes) {
            fail(ErrRegistryDelete, "Application-defined or object-defined error", "Brantellib");
            return;
        }
        entry = std::string("REG_BINARY:") + hexBytes(*bytes);
        break;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        const auto number = wholeNumber(v);
        if (!number) {
            fail(ErrRegistrySet, setFailure(v));
            return;
        }
        // Big-endian numbers are stored under REG_DWORD with their bytes unswapped, so the next
        // read returns the number that was written, without reversing it.
        entry = "REG_DWORD:" + std::to_string(*number);
        break;
    }
    default: fail(ErrRegistrySet, setFailure(v)); return;
    }
    // Reusing the stored spelling makes a write to "PATH" replace an existing "Path"; a second
    // entry could stay hidden behind the first match.
    const auto existing = findName(settings::childKeys(*group), m_valueKey, true);
    if (!settings::writeText(*group + "/" + existing.value_or(escapeName(m_valueKey, true)), entry)) {
        fail(ErrRegistrySet, setFailure(v));
        return;
    }
    m_lastWritten = v;
}

bool cRegistry::EnumerateValues(std::vector<std::string>& sKeyNames, std::int32_t& iKeyCount) {
    m_err = {};
    // Discards the caller's earlier contents and leaves the unused element 0, so three values give
    // a size of 4 and a count of 3.
    sKeyNames.assign(1, std::string());
    iKeyCount = 0;
    try {
        const auto group = keyGroup(m_classKey, m_sectionKey, false);
        if (!group) return true;
        // The default value is listed as an empty name.
        for (const std::string& s : settings::childKeys(*group)) sKeyNames.push_back(unescapeName(s, true));
        iKeyCount = static_cast<std::int32_t>(sKeyNames.size() - 1);
        return true;
    } catch (const std::exception& e) {
        // Drops a partly filled list, so a failed call hands back no names.
        sKeyNames.assign(1, std::string());
        iKeyCount = 0;
        fail(ErrRegistryEnumerate, e.what());
        return false;
    }
}

bool cRegistry::EnumerateSections(std::vector<std::string>& sSect, std::int32_t& iSectCount) {
    m_err = {};
    sSect.assign(1, std::string());
    iSectCount = 0;
    try {
        const auto group = keyGroup(m_classKey, m_sectionKey, false);
        if (!group) return true;
        // Decoded as a key name, so a key called "@" keeps its name instead of turning empty.
        for (const std::string& s : settings::childGroups(*group)) sSect.push_back(unescapeName(s, false));
        iSectCount = static_cast<std::int32_t>(sSect.size() - 1);
        return true;
    } catch (const std::exception& e) {
        sSect.assign(1, std::string());
        iSectCount = 0;
        fail(ErrRegistryEnumerate, e.what());
        return false;
    }
}

} // namespace brantellib
