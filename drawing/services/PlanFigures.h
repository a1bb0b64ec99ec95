#pragma once
// Small figure helpers of the structural plan drawings: erasing the figures of an earlier run by their
// extended-data tags, and the settings every plan figure takes right after it is added.

#include "platform/cad/model/Document.h"

#include <string>
#include <vector>

namespace kp::drawing {

// Erases every figure that carries an extended-data entry named one of `tags` (through the document's
// selection "FILTER1", which is left empty). Returns how many were erased.
int eraseTagged(cad::Document& doc, const std::vector<std::string>& tags);

// Puts the figure on `layer` with colour index `colour`.
cad::Entity& placeFigure(cad::Document& doc, cad::Entity& e, const std::string& layer, int colour);

// Attaches the text entry (code 1000) `name` = `value`.
void tagFigure(cad::Entity& e, const std::string& name, const std::string& value);

// The text figure's data; every figure these helpers are given as a text is one.
cad::TextData& textOf(cad::Entity& e);

} // namespace kp::drawing
