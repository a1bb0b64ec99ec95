/*
 * Finds plan figures by extended-data name so a redraw can erase them, and sets layer, colour and
 * tag on the new ones.
 */
#include "drawing/services/PlanFigures.h"

#include <stdexcept>

namespace kp::drawing {

int eraseTagged(cad::Document& doc, const std::vector<std::string>& tags) {
    cad::SelectionFilter filter;
    filter.xdataNames = tags;
    cad::SelectionSet& set = doc.selectionSet("FILTER1");
    doc.fill(set, filter);
    return doc.eraseEntities(set);
}

cad::Entity& placeFigure(cad::Document& doc, cad::Entity& e, const std::string& layer, int colour) {
    doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

// An entry's name is what eraseTagged filters on; its value plays no part there.
void tagFigure(cad::Entity& e, const std::string& name, const std::string& value) { e.xdata.add(name, value); }

cad::TextData& textOf(cad::Entity& e) {
    cad::TextData* t = e.as<cad::TextData>();
    // Throwing here keeps a null pointer from being dereferenced for the returned reference.
    if (!t) throw std::logic_error("a plan figure expected to be a text is not one");
    return *t;
}

} // namespace kp::drawing
