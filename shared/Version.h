#pragma once
// The program's version and the layout version stored in every project database it writes.

#include <string_view>

namespace kp {

// Version text shown to the user and passed to the analysis run.
inline constexpr const char* VersionText = "5.20.1215.0";

// Layout version of a version text "major.minor...": ten times the major number plus the minor number
// read with a point after its first digit ("5.20" gives 50 + 2.0 = 52, "4.3" gives 43, "5.21" gives 52.1,
// "10.2" gives 102). For one-digit major numbers and the minor numbers used so far this is the number made
// of the first and third characters of the text, which the readers' thresholds (41, 42, 43) were set for;
// unlike those two characters it keeps two-digit parts apart ("10.2" is not "1", "5.21" is not "5.2x").
constexpr double phienBanOf(std::string_view version) {
    std::size_t i = 0;
    double major = 0;
    while (i < version.size() && version[i] >= '0' && version[i] <= '9') major = major * 10 + (version[i++] - '0');
    if (i >= version.size() || version[i] != '.') return major * 10;
    ++i;
    double minor = 0;
    double scale = 1;
    bool first = true;
    while (i < version.size() && version[i] >= '0' && version[i] <= '9') {
        const int d = version[i++] - '0';
        if (first) {
            minor = d;
            first = false;
        } else {
            scale /= 10;
            minor += d * scale;
        }
    }
    return major * 10 + minor;
}

// Layout version written to ProjInfors.PhienBan. Readers choose the table layout by it (above 43: the
// current layout). It is a constant of the program, never parsed from VersionText at run time; the
// assertion below keeps it in step with the version text.
inline constexpr int PhienBan = 52;
static_assert(phienBanOf(VersionText) == PhienBan, "PhienBan must follow the version text");

// The version text, for callers across the library boundary.
const char* versionText();

} // namespace kp
