#pragma once
// The texts of a CAD document as the tests look them up.

#include "platform/cad/model/Document.h"

#include <string>

namespace kp::test {

// How many texts of `doc` read exactly `text`.
inline int textCount(const cad::Document& doc, const std::string& text) {
    int n = 0;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text == text) ++n;
    return n;
}
inline bool hasText(const cad::Document& doc, const std::string& text) { return textCount(doc, text) > 0; }

} // namespace kp::test
