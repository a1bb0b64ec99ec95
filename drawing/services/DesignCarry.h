#pragma once
// What the design run asks of the detailing data beyond the required areas, carried from detailing data just
// built from the design results (`fresh`) into the detailing data the program keeps and stores (`stored`).
// The project stores neither: a beam span's design sections with their stirrup spacings and failures and its
// design stirrup diameter and the design strengths of its concrete and steel (KNhip: ViTriMC, UDaiMC,
// MCPhaHoai, DKDaiTK, RbTK, RsTK, and the areas the current design asks, DTThepMCTrenTK and DTThepMCDuoiTK from
// the fresh span's DTThepMCTren and DTThepMCDuoi where they ask more than the stored ones), and a column section's
// design stirrup spacing and diameter, its biaxial design and the areas the current design asks (KmcThepCot: KctdTK,
// DkDaiTK, ThietKeXien, DTThepTK, the last from the fresh section's DTThepMax where it asks more than the stored one).
// Everything else of the stored data (areas, bars, stirrups, parameters) is the engineer's and is never changed here.

#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"

#include <string>
#include <vector>

namespace kp::drawing {

// What a carry did.
struct DesignCarryResult {
    int carried = 0; // beam spans or column sections that took the design's values
    // The stored beams (TenDam_Don) or column sections ("<column> - <storey>") that the fresh data give design
    // values for but that no longer match them (another span count or span length, another storey count):
    // their stored data were built from another model, so they are left without the design's values.
    std::vector<std::string> unmatched;

    bool operator==(const DesignCarryResult&) const = default;
};

// Every stored beam takes the design values of the fresh beam of the same single-beam name (TenDam_Don,
// exactly) span by span, when both have the same number of spans and every span the same length within
// 0.5 mm; any other stored beam, or a span without design values in the fresh data, is left without them.
DesignCarryResult carryBeamDesign(const KArrDamLT& fresh, KArrDamLT& stored);

// Every section of a stored column takes the design values of the section of the same storey of the fresh
// column of the same name (tencot, exactly), when both data have the same number of storeys; any other
// stored section is left without them.
DesignCarryResult carryColumnDesign(const KDuLieuCot& fresh, KDuLieuCot& stored);

// Takes the design values out of every span or section: the arrangement then keeps to the parameters and the
// code limits.
void dropBeamDesign(KArrDamLT& beams);
void dropColumnDesign(KDuLieuCot& columns);

} // namespace kp::drawing
