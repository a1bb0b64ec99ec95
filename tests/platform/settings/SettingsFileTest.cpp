/*
 * Checks that settings are stored as text under slash-separated keys, reach the ini file at once,
 * and list in the order they were written. Each test first points the settings at a fresh
 * temporary folder, so it starts empty and leaves the user's own file alone.
 */
#include "platform/settings/SettingsFile.h"

#include "../../shared/db/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(SettingsFile, TextsRoundTripThroughTheIniFile) {
    TempFolder tmp;
    settings::setConfigFolder(tmp.path());
    EXPECT_EQ(settings::filePath(), tmp.path() + "/ZRM/KelvanePro.ini");
    EXPECT_FALSE(settings::readText("Software/ZRM/LastDirOpen").has_value());

    struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Software/ZRM/LastDirOpen", "/home/kỹ sư/Công trình, số 1"},
        {"Archive/Password", ""},
        {"Print/Margin", "1.5"},
    };
    // Everything is written before anything is read, so a write that spoiled an earlier entry
    // would show.
    for (const auto& c : cases) ASSERT_TRUE(settings::writeText(c.key, c.value)) << c.key;
    // The fallback text tells a missing key from one stored with an empty value, as
    // Archive/Password is.
    for (const auto& c : cases) EXPECT_EQ(settings::readText(c.key).value_or("<none>"), c.value) << c.key;

    std::ifstream in(settings::filePath());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("LastDirOpen"), std::string::npos) << "the file is written at once";

    // Removing a group takes the keys below it along and leaves other groups in place.
    EXPECT_TRUE(settings::removeKey("Print"));
    EXPECT_FALSE(settings::readText("Print/Margin").has_value());
    EXPECT_TRUE(settings::readText("Archive/Password").has_value());
}

} // namespace

namespace {

using Names = std::vector<std::string>;

// Keys and groups list in the order they were first written, not sorted; rewriting a key keeps its place,
// removing a group forgets its order, and the order's own entry never shows.
TEST(SettingsFile, ChildKeysAndGroupsComeInTheOrderTheyWereWritten) {
    TempFolder tmp;
    settings::setConfigFolder(tmp.path());
    // Neither the keys nor the groups are written in alphabetical order, so a sorted listing would
    // fail.
    for (const char* k : {"Root/App/zeta", "Root/App/alpha", "Root/App/Sub2/x", "Root/App/Sub1/x", "Root/App/beta"})
        ASSERT_TRUE(settings::writeText(k, "1"));
    ASSERT_TRUE(settings::writeText("Root/App/zeta", "2"));
    EXPECT_EQ(settings::childKeys("Root/App"), (Names{"zeta", "alpha", "beta"}));
    EXPECT_EQ(settings::childGroups("Root/App"), (Names{"Sub2", "Sub1"}));
    EXPECT_EQ(settings::childGroups(""), (Names{"Root"}));
    // The top level holds the group Root but no key of its own.
    EXPECT_EQ(settings::childKeys(""), Names{});
    EXPECT_EQ(settings::childKeys("Root/Missing"), Names{});

    ASSERT_TRUE(settings::removeKey("Root/App/Sub2"));
    ASSERT_TRUE(settings::writeText("Root/App/Sub2/y", "1"));
    EXPECT_EQ(settings::childGroups("Root/App"), (Names{"Sub1", "Sub2"})) << "a group made again comes last";
    ASSERT_TRUE(settings::removeKey("Root/App/zeta"));
    EXPECT_EQ(settings::childKeys("Root/App"), (Names{"alpha", "beta"}));
}

} // namespace
