/*
 * Exercises the registry object against a settings store whose entries are text of the form
 * type:value. A caller positions the object by root, section and value name, sets a type, then
 * reads or writes; reading replaces the type with the one found. Failures do not throw: they stay
 * in Err, which the checks read straight after the call. Several cases look at the store directly,
 * to tell what was written from what the object gives back.
 */
#include "com/brantellib/RegistryFactory.h"
#include "com/brantellib/cRegistry.h"

#include "Fixture.h"

#include <cstdlib>

namespace brantellib::test {
namespace {

using Registry = LibraryFixture;
using Names = std::vector<std::string>;

// Leaving out value selects the unnamed value, which is enough for calls that work on the whole
// key.
std::unique_ptr<cRegistry> at(std::int32_t root, const std::string& section, const std::string& value = {}) {
    auto r = detail::makeRegistry();
    r->ClassKey(root);
    r->SectionKey(section);
    r->ValueKey(value);
    return r;
}

// Writing with one type and reading back: what comes back, the type found and the entry in the file.
TEST_F(Registry, ValuesComeBackByTheirStoredType) {
    ::setenv("KP_REGISTRY_TEST_DIR", "/srv/dữ liệu", 1);
    // The stored type can differ from the one asked for. Text with a %name% mark becomes
    // REG_EXPAND_SZ even when written as REG_SZ, and is stored unexpanded; "100%%" names no
    // variable, so it falls back to REG_SZ. Empty text is kept as one blank. The dword -1 is
    // stored as the unsigned 4294967295 and read back as -1.
    struct Case {
        const char* name;
        std::int32_t writeType;
        Variant written;
        Variant read;
        std::int32_t typeRead;
        const char* stored;
    } cases[] = {
        {"Empty text", REG_SZ, std::string(), std::string(" "), REG_SZ, "REG_SZ: "},
        {"Text", REG_SZ, std::string("Công trình 1"), std::string("Công trình 1"), REG_SZ, "REG_SZ:Công trình 1"},
        {"Expanded", REG_SZ, std::string("%KP_REGISTRY_TEST_DIR%/x"), std::string("/srv/dữ liệu/x"), REG_EXPAND_SZ,
         "REG_EXPAND_SZ:%KP_REGISTRY_TEST_DIR%/x"},
        {"Unset variable", REG_EXPAND_SZ, std::string("%KP_NOT_SET_ANYWHERE%/y"), std::string("%KP_NOT_SET_ANYWHERE%/y"),
         REG_EXPAND_SZ, "REG_EXPAND_SZ:%KP_NOT_SET_ANYWHERE%/y"},
        {"Two marks side by side", REG_EXPAND_SZ, std::string("100%%"), std::string("100%%"), REG_SZ, "REG_SZ:100%%"},
        {"Dword", REG_DWORD, std::int64_t{4}, std::int64_t{4}, REG_DWORD, "REG_DWORD:4"},
        {"Dword from text", REG_DWORD, std::string(" 12 "), std::int64_t{12}, REG_DWORD, "REG_DWORD:12"},
        {"Dword negative", REG_DWORD, std::int64_t{-1}, std::int64_t{-1}, REG_DWORD, "REG_DWORD:4294967295"},
        {"Big-endian writes plain", REG_DWORD_BIG_ENDIAN, std::int64_t{0x01020304}, std::int64_t{0x01020304}, REG_DWORD,
         "REG_DWORD:16909060"},
        {"Binary", REG_BINARY, Bytes{1, 2, 0, 254, 255}, Bytes{1, 2, 0, 254, 255}, REG_BINARY, "REG_BINARY:010200feff"},
    };
    for (const Case& c : cases) {
        auto r = at(HKEY_CURRENT_USER, "Software\\KelvanePro\\Thử", c.name);
        r->ValueType(c.writeType);
        r->Value(c.written);
        ASSERT_FALSE(r->Err()) << c.name << ": " << r->Err().Description;
        // Clearing the type shows that the one checked below comes from the read, which is why
        // Value() has to run before ValueType().
        r->ValueType(REG_NONE);
        EXPECT_EQ(r->Value(), c.read) << c.name;
        EXPECT_EQ(r->ValueType(), c.typeRead) << c.name;
        // The store joins key names with "/", where SectionKey takes backslashes.
        EXPECT_EQ(settings::readText(std::string("HKEY_CURRENT_USER/Software/KelvanePro/Thử/") + c.name).value_or("<none>"),
                  c.stored)
            << c.name;
    }
}

TEST_F(Registry, ABigEndianDwordReadsWithItsBytesReversed) {
    // The entry is planted directly because writing through Value stores a plain REG_DWORD
    // instead. The bytes 01 02 03 04 come back as 04 03 02 01.
    ASSERT_TRUE(settings::writeText("HKEY_LOCAL_MACHINE/Hw/Order", "REG_DWORD_BIG_ENDIAN:16909060")); // 0x01020304
    auto r = at(HKEY_LOCAL_MACHINE, "Hw", "Order");
    EXPECT_EQ(r->Value(), Variant(std::int64_t{0x04030201}));
    EXPECT_EQ(r->ValueType(), REG_DWORD_BIG_ENDIAN);
}

TEST_F(Registry, AMissingValueGivesTheDefaultAndLeavesTheType) {
    auto r = at(HKEY_CURRENT_USER, "Software\\KelvanePro", "Nothing");
    r->ValueType(REG_BINARY);
    // With no Default set, a missing value reads as an empty Variant, and no error is needed to
    // tell the two apart.
    EXPECT_EQ(r->Value(), Variant{});
    r->Default(std::string("mặc định"));
    EXPECT_EQ(r->Value(), Variant(std::string("mặc định")));
    EXPECT_EQ(r->ValueType(), REG_BINARY);
    // Reading does not create the key.
    EXPECT_FALSE(r->KeyExists());
}

TEST_F(Registry, ValuesThatCannotBeStoredRaiseAndStoreNothing) {
    auto r = at(HKEY_CURRENT_USER, "Software\\KelvanePro", "Bad");
    // The dword rows fail on text that is no number, on a fraction and on 2 to the 33rd, which
    // needs more than 32 bits. REG_MULTI_SZ is refused for plain text, and text given as
    // REG_BINARY is reported under a different number from the rest.
    struct Case {
        std::int32_t type;
        Variant v;
        std::int32_t number;
    } cases[] = {
        {REG_DWORD, std::string("abc"), ErrRegistrySet},
        {REG_DWORD, 1.5, ErrRegistrySet},
        {REG_DWORD, std::int64_t{1} << 33, ErrRegistrySet},
        {REG_MULTI_SZ, std::string("a"), ErrRegistrySet},
        {REG_BINARY, std::string("a"), ErrRegistryDelete},
    };
    for (const Case& c : cases) {
        r->ValueType(c.type);
        r->Value(c.v);
        EXPECT_EQ(r->Err().Number, c.number) << c.type;
    }
    // Err describes the latest failure, and the loop ended on the binary row, so the dword failure
    // is repeated before its text is checked. The number in the message is HKEY_CURRENT_USER,
    // 0x80000001, as a signed 32-bit value.
    r->ValueType(REG_DWORD);
    r->Value(std::string("abc"));
    EXPECT_EQ(r->Err().Description,
              "Failed to SET registry value Key: '-2147483647',Section: 'Software\\KelvanePro',Key: 'Bad' to value: 'abc'");
    EXPECT_EQ(r->Err().Source, "Brantellib.cRegistry");
    EXPECT_FALSE(r->KeyExists());
    EXPECT_FALSE(settings::readText("HKEY_CURRENT_USER/Software/KelvanePro/Bad"));
}

TEST_F(Registry, DeletingValuesAndKeys) {
    auto r = at(HKEY_CURRENT_USER, "Software\\KelvanePro", "Gone");
    // Nothing has been written yet, so the failure is in opening the key, not in finding the
    // value.
    r->DeleteValue();
    EXPECT_EQ(r->Err().Number, 26001);
    EXPECT_EQ(r->Err().Description, "Failed to open key '-2147483647',Section: 'Software\\KelvanePro' for delete access");

    r->ValueType(REG_SZ);
    r->Value(std::string("x"));
    // Other stays in the key, so the second delete of Gone can open the key and fails on the value
    // itself.
    r->ValueKey("Other");
    r->Value(std::string("y"));
    r->ValueKey("Gone");
    EXPECT_TRUE(r->DeleteValue());
    EXPECT_FALSE(r->DeleteValue());
    EXPECT_EQ(r->Err().Description, "Failed to delete registry Key: '-2147483647',Section: 'Software\\KelvanePro',Key: 'Gone");

    auto parent = at(HKEY_CURRENT_USER, "Software");
    EXPECT_FALSE(parent->DeleteKey()) << "a key that holds keys stays";
    EXPECT_EQ(parent->Err().Description, "Failed to delete registry Key: '-2147483647',Section: 'Software");
    // Other is still stored here: values do not keep a key from being deleted, only keys inside it
    // do.
    EXPECT_TRUE(r->DeleteKey());
    EXPECT_FALSE(r->KeyExists());
}

TEST_F(Registry, ValuesAndKeysListInStoredOrderFromOne) {
    for (const char* name : {"zeta", "Alpha", "", "mid"}) {
        auto r = at(HKEY_CURRENT_USER, "Software\\App", name);
        r->ValueType(REG_SZ);
        r->Value(std::string("v"));
    }
    // Only the backslash separates keys, so "sub/1" is a single key name and App has two children.
    for (const char* section : {"Software\\App\\Sub2", "Software\\App\\sub/1"}) {
        auto r = at(HKEY_CURRENT_USER, section, "x");
        r->ValueType(REG_DWORD);
        r->Value(std::int64_t{1});
    }
    auto r = at(HKEY_CURRENT_USER, "software\\APP"); // names are found without regard to case
    Names names;
    // Starting at -1 shows that the call itself sets the count.
    std::int32_t count = -1;
    EXPECT_TRUE(r->EnumerateValues(names, count));
    EXPECT_EQ(count, 4);
    // Element 0 is an unused blank so that names start at index 1; the list has five elements for
    // a count of four. The second blank is the unnamed value.
    EXPECT_EQ(names, (Names{"", "zeta", "Alpha", "", "mid"}));
    EXPECT_TRUE(r->EnumerateSections(names, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (Names{"", "Sub2", "sub/1"}));

    r->ValueKey("ZETA");
    r->ValueType(REG_SZ);
    r->Value(std::string("w"));
    EXPECT_TRUE(r->EnumerateValues(names, count));
    EXPECT_EQ(count, 4) << "a value written again in another case is the same value";
    EXPECT_EQ(r->Value(), Variant(std::string("w")));
}

TEST_F(Registry, WithoutClassKeyEveryOperationAnswersAsForAMissingKey) {
    auto r = detail::makeRegistry();
    r->SectionKey("Software\\App");
    r->ValueKey("v");
    r->ValueType(REG_SZ);
    EXPECT_FALSE(r->KeyExists());
    EXPECT_EQ(r->Value(), Variant{});
    r->Value(std::string("x"));
    EXPECT_EQ(r->Err().Number, 26001);
    EXPECT_FALSE(r->DeleteValue());
    EXPECT_FALSE(r->DeleteKey());
    Names names;
    std::int32_t count = -1;
    EXPECT_TRUE(r->EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(r->EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
    // The refused write left no key at the top of the store either.
    EXPECT_EQ(settings::childGroups(""), Names{});
}

} // namespace
} // namespace brantellib::test
