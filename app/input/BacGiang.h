#pragma once
// The steps of a tie-beam section as the section records keep them: the heights (Hbac) and the lengths
// (BBac) of the steps, each a text of numbers joined with "@" in step order ("0.1@0.15").

#include <string>
#include <vector>

namespace kp {

// `sizes` in the program's number form joined with "@"; empty for no step.
std::string noiBac(const std::vector<double>& sizes);

// The parts of a joined text in order, each written again in the program's number form ("0.10" gives
// "0.1"); a part that is no number is kept as it is, for the dialog to refuse.
std::vector<std::string> tachBac(const std::string& joined);

} // namespace kp
