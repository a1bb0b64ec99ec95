#pragma once
// Round column station (ThietKeCotTron), used by every column driver for a section that is not a
// rectangle. For each extreme kind 1..10 of station i: M = √(M3² + M2²), the long-term moment likewise,
// Q = √(Q3² + Q2²); a compressed kind (N ≤ 0) is designed by the round-column formula of the code with |N|;
// a kind in tension cannot be designed as a round section (no formula exists) and counts as failed
// ("P/H"); the stirrups are designed for Q with N and its sign. The governing candidate is chosen as in
// ColumnDesignSelection.h.
//
// Writes the station's result into thietKe.cothepmc[i] / nltu[i] and returns its Bangkqthepcottron row;
// `failed` is set when the station's note is "P/H". The direction-3 steel text gets the total area at
// station 1 and, joined by "-", at station n; the direction-2 text is left as the caller set it.

#include "analysis/design/MemberDesignRecords.h"

namespace kp::design {

ColumnTotalRow ThietKeCotTron(const MemberDesignInput& in, KThietKeThanh& thietKe, int i, SteelTexts& texts,
                              bool& failed);

} // namespace kp::design
