#pragma once
// The naming of one line of beams along X or Y that the beam naming and the tie-beam naming share.

#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// Names the members with direction class `Parallel` (1 along X, 2 along Y) whose start node lies on the
// line and level of member IDThanh's start node, chain by chain. Beams (giang false): TenTD
// L + "-" + n + "-T" + storey and parent L + "-T" + storey + "-" + k, L = "DS " + axis or "DS Y"/"DS X" +
// axis part. Tie beams (giang true): "DG" in place of "DS" and no storey part. New parents get single beam
// groups (CaoDo the level of the member's end node) and are appended to `DSTenMoi`.
void nameBeamLine(Model& model, GroupLists& groups, int IDThanh, double HSmm, int Parallel, bool giang,
                  std::vector<std::string>& DSTenMoi);

} // namespace kp
