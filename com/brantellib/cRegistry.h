#pragma once
// Registry access: one object points at a root, a key path below it and a value name, and reads, writes,
// deletes and lists there. The registry's keys live in the program's settings file: each root is a top
// group ("HKEY_CURRENT_USER", ...), the key path's parts (separated by "\") are groups below it, and each
// value is stored with its type beside it ("REG_DWORD:4", "REG_SZ:text", "REG_BINARY:0a0b"). Key and value
// names are found without regard to case, as in the registry; the default value (empty name) is stored
// as "@". A key exists while it holds a value or a key.
//
// Failures that the methods raise are left in Err() (their result is then false, or nothing is written):
// 26001 (a key or value that cannot be deleted or opened for deleting, a binary write of something that
// is not bytes), -2147194455 (a value that cannot be written), -2147194454 (a key that cannot be listed);
// the source is "Brantellib.cRegistry". Reads report a missing key or value by their result.

#include "com/brantellib/ErrRecord.h"
#include "com/brantellib/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brantellib {

enum ERegistryClassConstants : std::int32_t {
    HKEY_CLASSES_ROOT = -2147483647 - 1,
    HKEY_CURRENT_USER = -2147483647,
    HKEY_LOCAL_MACHINE = -2147483646,
    HKEY_USERS = -2147483645,
};

enum ERegistryValueTypes : std::int32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_LITTLE_ENDIAN = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
    REG_RESOURCE_LIST = 8,
    REG_FULL_RESOURCE_DESCRIPTOR = 9,
    REG_RESOURCE_REQUIREMENTS_LIST = 10,
};

inline constexpr std::int32_t ErrRegistryDelete = 26001;
inline constexpr std::int32_t ErrRegistrySet = -2147194455;       // 0x800469A9
inline constexpr std::int32_t ErrRegistryEnumerate = -2147194454; // 0x800469AA
inline constexpr const char* RegistrySource = "Brantellib.cRegistry";

namespace detail {
struct RegistryMaker; // the library's own maker of cRegistry objects
}

class cRegistry {
public:
    // True when SectionKey exists under ClassKey (an empty SectionKey is the root, which always exists).
    bool KeyExists();
    // Deletes SectionKey (a key that holds other keys is not deleted). False with Err() on failure.
    bool DeleteKey();
    // Deletes the value ValueKey of SectionKey. False with Err() on failure.
    bool DeleteValue();

    // Reads ValueKey: a text for REG_SZ and REG_MULTI_SZ (its parts separated by NUL characters), the
    // expanded text for REG_EXPAND_SZ ("%NAME%" replaced by the environment variable NAME when set), the
    // signed 32-bit number for REG_DWORD, the same with its four bytes reversed for REG_DWORD_BIG_ENDIAN,
    // and the stored bytes for every other type. Sets ValueType to the stored type. A missing key or
    // value gives Default and leaves ValueType.
    Variant Value();
    // Writes `v` as ValueKey by ValueType: a text for REG_SZ and REG_EXPAND_SZ (REG_EXPAND_SZ when it holds
    // "%" and another "%" at least two characters after it, else REG_SZ; the empty text as one blank),
    // bytes for REG_BINARY, a whole number (from -2^31 to 2^32 - 1, or a text or number that is one) for
    // REG_DWORD and REG_DWORD_BIG_ENDIAN, both stored as REG_DWORD. Anything else stores nothing and
    // leaves its failure in Err().
    void Value(const Variant& v);

    // Lists the value names (subkey names) of SectionKey in the order they were stored: `names[1]` to
    // `names[count]` (element 0 is unused, as the old interface counted from 1). A missing key lists
    // nothing. True unless the listing failed (then Err()).
    bool EnumerateValues(std::vector<std::string>& sKeyNames, std::int32_t& iKeyCount);
    bool EnumerateSections(std::vector<std::string>& sSect, std::int32_t& iSectCount);

    std::int32_t ValueType() const { return m_valueType; }
    void ValueType(std::int32_t t) { m_valueType = t; }
    void ClassKey(std::int32_t k) { m_classKey = k; }
    const std::string& SectionKey() const { return m_sectionKey; }
    void SectionKey(const std::string& s) { m_sectionKey = s; }
    const std::string& ValueKey() const { return m_valueKey; }
    void ValueKey(const std::string& s) { m_valueKey = s; }
    const Variant& Default() const { return m_default; }
    void Default(const Variant& v) { m_default = v; }

    const ErrRecord& Err() const { return m_err; }

private:
    friend struct detail::RegistryMaker;
    cRegistry() = default;

    void fail(std::int32_t number, const std::string& description, const std::string& source = RegistrySource);
    std::string setFailure(const Variant& v) const;

    std::int32_t m_classKey = 0;
    std::string m_sectionKey;
    std::string m_valueKey;
    Variant m_lastWritten;
    Variant m_default;
    std::int32_t m_valueType = REG_NONE;
    ErrRecord m_err;
};

} // namespace brantellib
