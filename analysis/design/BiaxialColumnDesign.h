#pragma once
// Biaxial column design driver: a rectangular section gets one total steel area per station for both
// moments together and one stirrup spacing for the resultant shear √(Q2² + Q3²) on the square of side
// √(b·h). A compressed kind (N ≤ 0) is designed by the biaxial compression formula of the code with |N|,
// M2 and M3; a kind in tension (N > 0) is designed in each direction by the symmetric tension formula
// (axis 2: width h, depth b, M2; axis 3: width b, depth h, M3) and takes both pairs of faces,
// 2·A(axis 2) + 2·A(axis 3), which carries the tension twice over; the stirrups take N with its sign.
// The governing candidate is chosen as in ColumnDesignSelection.h. A round section goes through
// ThietKeCotTron (RoundColumnDesign.h).
//
// Rows: Bangkqthepcotlechtamxien per rectangular station, Bangkqthepcottron per round station. Steel
// texts of a rectangle: both fa3cott and fa2cott hold a quarter of the total area (cm², 2 decimals) at
// station 1 and at station n, joined by "-".

#include "analysis/design/MemberDesignRecords.h"

namespace kp::design {

// `thietKe` must hold vtmc[1..smc_bc]; cothepmc and nltu are sized and filled here.
MemberDesignRows ThietKeCotLechTamXien(const MemberDesignInput& in, KThietKeThanh& thietKe, SteelTexts& texts);

MemberDesignRows ThietKeCotLechTamXien356(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts);
MemberDesignRows ThietKeCotLechTamXien5574(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts);

} // namespace kp::design
