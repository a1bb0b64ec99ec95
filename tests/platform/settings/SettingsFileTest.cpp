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
    for (const auto& c : cases) ASSERT_TRUE(settings::writeText(c.key, c.value)) << c.key;
    for (const auto& c : cases) EXPECT_EQ(settings::readText(c.key).value_or("<none>"), c.value) << c.key;

    std::ifstream in(settings::filePath());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("LastDirOpen"), std::string::npos) << "the file is written at once";

    EXPECT_TRUE(settings::removeKey("Print"));
    EXPECT_FALSE(settings::readText("Print/Margin").has_value());
    EXPECT_TRUE(settings::readText("Archive/Password").has_value());
}

} // namespace
