#pragma once
// Common set-up of the library's tests: a recording notifier, the settings file and the user's data
// folder in a temporary folder, and the test thread's library state as a new thread has it.

#include "com/brantellib/LibraryState.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"

#include "../../shared/db/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace brantellib::test {

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LibraryFixture : ::testing::Test {
    LibraryFixture() {
        settings::setConfigFolder(tmp.file("config"));
        ::setenv("XDG_DATA_HOME", tmp.file("data").c_str(), 1);
        detail::state() = detail::LibraryState{};
    }
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
    TempFolder tmp;
};

} // namespace brantellib::test
