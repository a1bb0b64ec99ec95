#pragma once
// The program's version and the layout version stored in every project database it writes.

namespace kp {

// Version text shown to the user and passed to the analysis run.
inline constexpr const char* VersionText = "5.20.1215.0";

// Layout version written to ProjInfors.PhienBan. Readers choose the table layout by it. It is a constant, never parsed from VersionText, so that two-digit version parts
// cannot make two versions collide.
inline constexpr int PhienBan = 52;

// The version text, for callers across the library boundary.
const char* versionText();

} // namespace kp
