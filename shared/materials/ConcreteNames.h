#pragma once
// Concrete names of the two design codes: a strength class of "TCVN 356-2005" (shown as "TCVN 5574-2012";
// "B20") and a grade of "TCVN 5574-91" ("250").

#include <string>

namespace kp {

// Kind 1 turns a strength class into the equivalent grade, kind 2 a grade into the equivalent class.
// Keys are compared exactly (letter case included); kind 1 also takes "B12,5", the spelling of the system
// database's strength tables, as "B12.5" (kind 2 of "150" still gives "B12.5"). a name the table does not know, and any other kind,
// give the name unchanged. Where a key occurs twice in a direction the later row wins: kind 2 of "150"
// is "B12.5" and of "700" is "B55"; kind 1 of "B45" to "B60" is "600".
std::string DoiMacCapDoBeTong(int Kind, const std::string& Name);

} // namespace kp
