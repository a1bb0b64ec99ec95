#pragma once
// Beam design driver: designs one beam element at each of its design stations with the beam bending and
// stirrup formulas of its code, fills the station records of `thietKe`, returns the Bangkqthepdam rows and
// fills the four beam steel texts of BangThep.
//
// Per station j (extreme kinds 1 "Q2ln", 2 "Q2nn", 3 "M3ln", 4 "M3nn"):
//  - bending for kinds 3 and 4 (M = M3 of the kind), stirrups for kinds 1..4 (Q = |Q2|, M = M3);
//  - the areas kept are the largest bottom and top areas of the two bending results, the spacing the
//    smallest of the four, with the M3 and Q2 of the kinds that gave them;
//  - when the bending of kind 3 or 4 fails, the station's note is "P/H" (counted as a failed station) and
//    the M3 of the failing kind is reported on its side (m3max for M3 ≥ 0, m3min below); the other kind's
//    areas stay as computed.
// Only rectangular sections are designed; any other section gives no row, the texts untouched and
// `designed` false.
//
// Steel texts (cm², 2 decimals): for an element longer than 1.5 m (its analysed length) Fadamt and Fadamd
// list the top and bottom areas of every station joined by "-", Fadamt3MC holds the first and the last top
// area around the blank gap preset in it, Fadamd3MC the bottom area of station ⌊n/2⌋ + 1; for a shorter
// element all four hold the largest area of their face.

#include "analysis/design/MemberDesignRecords.h"

namespace kp::design {

// `thietKe` must hold vtmc[1..smc_bc]; cothepmc and nltu are sized and filled here. `texts.Fadamt3MC`
// holds the preset gap on entry.
MemberDesignRows ThietKeDam(const MemberDesignInput& in, KThietKeThanh& thietKe, SteelTexts& texts);

// The driver of each code: ThietKeDam with the code set.
MemberDesignRows ThietKeDam356(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts);
MemberDesignRows ThietKeDam5574(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts);

} // namespace kp::design
