/*
 * Maps line-type codes to entries of one fixed table; a code that follows the layer has to be
 * resolved before the lookup.
 */
#include "platform/cad/model/LineTypes.h"

namespace cad {

const std::vector<LineTypeDef>& allLineTypes() {
    static const std::vector<LineTypeDef> types = {
        {"CONTINUOUS", "Solid line", {}},
        {"CENTER", "Center ____ _ ____ _ ____", {31.75, -6.35, 6.35, -6.35}},
        {"HIDDEN", "Hidden __ __ __ __", {6.35, -3.175}},
        {"DOT", "Dot . . . . . .", {0.0, -6.35}},
    };
    return types;
}

const LineTypeDef& lineTypeForCode(int code) {
    const auto& t = allLineTypes();
    // Entries are picked by position, so reordering the table changes what the codes draw. An
    // unresolved 999 ends in the default, continuous.
    switch (code) {
    case 100:
    case 108: return t[1];
    case 103:
    case 120: return t[2];
    case 2: return t[3];
    default: return t[0];
    }
}

bool lineTypeFollowsLayer(int entityCode) { return entityCode == -1 || entityCode == 999; }

int effectiveLineTypeCode(int entityCode, int layerCode) {
    return lineTypeFollowsLayer(entityCode) ? layerCode : entityCode;
}

} // namespace cad
