#pragma once
// Column design driver by direction: a rectangular section is designed separately for bending about
// local axis 2 (width h, depth b, M2) and about local axis 3 (width b, depth h, M3) with symmetric steel,
// by the tension formula of the code when N > 0 and by the compression formula otherwise (N = 0 counts as
// compression), and its stirrups for Q2 (with M3) and for Q3 (with M2). A round section goes through
// ThietKeCotTron (RoundColumnDesign.h).
//
// Per rectangular station: ten candidates (kinds 1..10); starting spacing for Q2 from kind 2 when
// |Q2| of kind 2 ≥ that of kind 1, else kind 1; for Q3 from kind 8 when |Q3| of kind 8 ≥ that of kind 7,
// else kind 7; starting areas from kind 6 when |N| of kind 6 ≥ that of kind 5, else kind 5; then the
// sweep of ColumnDesignSelection.h for each direction and each spacing. The station note is the worse of
// the two direction notes ("C.T" < "Đạt" < "X" < "P/H"); a "P/H" station counts as failed.
//
// Rows: Bangkqthepcotp2, Bangkqthepcotp3 and Bangkqthepcottonghop per rectangular station (areas of one
// face; the summary doubles them), Bangkqthepcottron per round station. Steel texts: the face areas of
// axis 3 (fa3cott) and axis 2 (fa2cott) at station 1 and station n joined by "-"; for a round section
// fa3cott holds the total areas and fa2cott is left as the caller set it.

#include "analysis/design/MemberDesignRecords.h"

namespace kp::design {

// `thietKe` must hold vtmc[1..smc_bc]; cothepmc and nltu are sized and filled here.
MemberDesignRows ThietKeCot(const MemberDesignInput& in, KThietKeThanh& thietKe, SteelTexts& texts);

MemberDesignRows ThietKeCot356(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts);
MemberDesignRows ThietKeCot5574(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts);

} // namespace kp::design
