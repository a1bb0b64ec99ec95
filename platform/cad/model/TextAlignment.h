#pragma once
// Placement of a text about its insertion point, and the numeric placement codes the drawings pass.
//
// The drawings give two codes per text. Vertical: 24 baseline at the point, 8 bottom at the point (the text
// stands above it), 0 top at the point (the text hangs below it), 100 (and 103) middle at the point.
// Horizontal: 0 starts at the point, 2 ends at the point, 6 centred on the point (100 is read as centred).
// The two sets differ except for 0, so a pair is recognised in either order.

#include <utility>

namespace cad {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Baseline, Bottom, Middle, Top };

// Unknown codes give Baseline and Left.
TextVAlign textVAlignFromCode(int code);
TextHAlign textHAlignFromCode(int code);
int codeFromTextVAlign(TextVAlign v);
int codeFromTextHAlign(TextHAlign h);

// A pair of codes in either order ((24, 6) and (6, 24) give the same placement); when neither code tells its
// set apart (for example (0, 0)), the first is taken as vertical.
std::pair<TextVAlign, TextHAlign> textAlignmentFromCodes(int first, int second);

} // namespace cad
