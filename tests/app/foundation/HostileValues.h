#pragma once
// The values a user may type into a number box of the foundation and soil dialogs, and what each box must
// do with them: refuse the value with a message naming the box (and its range where the value is a number
// past it), or take it within its range. A text that is no number is never read as 0.

#include "app/input/DialogConventions.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace kp::foundation::test {

inline constexpr const char* kHostileValues[] = {"0",     "-1",  "1e300", "1e-30", "1,5",
                                                 "1.5.5", "NaN", "inf",   "abc",   ""};

// One number box: its name as messages give it, its own message for a value at or below 0 (if any), its
// range and its refusal, and whether it takes a sign (else a negative value is refused as negative).
struct BoundedBox {
    const char* object; // objectName of the box
    const char* label;
    const char* ownAtOrBelowZero; // nullptr: none
    double lo, hi;
    bool loExcluded;
    const char* rangeRefusal;
    bool takesSign;
    bool negativeFirst = false; // a negative value is refused as negative before the box's own message
};

// What the box must answer for `typed`: the part of the refusal expected, or nothing when the value is taken
// (then `taken` holds it).
inline std::optional<std::string> expectedRefusal(const BoundedBox& b, const std::string& typed, double& taken) {
    double v = 0;
    if (!input::readNumber(QString::fromStdString(typed), v)) return std::string(input::GiaTriNhapLoi);
    const bool negative = v < 0 && !b.takesSign;
    if (negative && b.negativeFirst) return std::string(b.label) + " không được âm";
    if (b.ownAtOrBelowZero && v <= 0) return std::string(b.ownAtOrBelowZero);
    if (negative) return std::string(b.label) + " không được âm";
    if ((b.loExcluded ? !(v > b.lo) : !(v >= b.lo)) || !(v <= b.hi)) return std::string(b.rangeRefusal);
    taken = v;
    return std::nullopt;
}

// Whether `rec` holds one message, which names the refusal `refusal` and, given one, the box's `label`.
inline ::testing::AssertionResult namesRefusal(const ui::RecordingNotifier& rec, const std::string& refusal,
                                               const char* label = nullptr) {
    if (rec.messages().size() != 1)
        return ::testing::AssertionFailure() << rec.messages().size() << " messages, not one";
    const std::string& text = rec.messages()[0].text;
    if (text.find(refusal) == std::string::npos) return ::testing::AssertionFailure() << "\"" << text << "\" without \"" << refusal << "\"";
    if (label && text.find(label) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << text << "\" without the box's name \"" << label << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace kp::foundation::test
