#pragma once
// The group lists of a project with their working copies (suffix 2). The group dialogs edit a working
// copy and copy it back on OK; the project reader and writer use only the project lists.

#include "shared/groups/TNhomCot.h"
#include "shared/groups/TNhomDam.h"
#include "shared/groups/TNhomMongDon_Coc.h"

#include <vector>

namespace kp {

struct GroupLists {
    std::vector<TNhomDam> DsNhomDam, DsNhomDam2;
    std::vector<TNhomCot> DsNhomCot, DsNhomCot2;
    std::vector<TNhomMongDon_Coc> DsNhomMong, DsNhomMong2;

    bool operator==(const GroupLists&) const = default;
};

} // namespace kp
