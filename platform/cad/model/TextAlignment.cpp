/*
 * Translates between numeric placement codes and the two alignment enums, first putting a pair
 * that arrives horizontal first into order.
 */
#include "platform/cad/model/TextAlignment.h"

namespace cad {

TextVAlign textVAlignFromCode(int code) {
    switch (code) {
    case 8: return TextVAlign::Bottom;
    case 0: return TextVAlign::Top;
    case 100:
    case 103: return TextVAlign::Middle;
    default: return TextVAlign::Baseline;
    }
}

TextHAlign textHAlignFromCode(int code) {
    switch (code) {
    case 2: return TextHAlign::Right;
    case 6:
    case 100: return TextHAlign::Center;
    default: return TextHAlign::Left;
    }
}

// Gives one code per alignment, so aliases do not survive a round trip: 103 reads as Middle and
// comes back as 100.
int codeFromTextVAlign(TextVAlign v) {
    switch (v) {
    case TextVAlign::Bottom: return 8;
    case TextVAlign::Top: return 0;
    case TextVAlign::Middle: return 100;
    case TextVAlign::Baseline: break;
    }
    return 24;
}

int codeFromTextHAlign(TextHAlign h) {
    switch (h) {
    case TextHAlign::Right: return 2;
    case TextHAlign::Center: return 6;
    case TextHAlign::Left: break;
    }
    return 0;
}

std::pair<TextVAlign, TextHAlign> textAlignmentFromCodes(int first, int second) {
    const auto onlyHorizontal = [](int c) { return c == 2 || c == 6; };
    const auto onlyVertical = [](int c) { return c == 24 || c == 8 || c == 103; };
    // Only a code that belongs to one set can cause a swap; 0 and 100 are valid in both and decide
    // nothing. (6, 24) becomes (24, 6), while (0, 0) stays.
    if (onlyHorizontal(first) || onlyVertical(second)) std::swap(first, second);
    return {textVAlignFromCode(first), textHAlignFromCode(second)};
}

} // namespace cad
