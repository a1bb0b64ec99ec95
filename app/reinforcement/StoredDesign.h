#pragma once
// The design's demand of the project's beam and column detailing data, taken again from the design results
// of the working database whenever the detailing data are read: when the project is opened, before the
// drawing commands draw the stored data and before the arrangement commands arrange them. The project stores
// the required areas but not what the design asks beyond them (the stirrups of every design section, the
// failed sections, the biaxial design of a column; drawing/services/DesignCarry.h), so the data read back
// take them here from the same tables the first drawing reads, beam by beam and section by section where
// the stored data still match the model. Design results that no longer match the model (members added,
// moved or re-sectioned since the run) give none of it: the arrangement then keeps to its parameters and the
// code limits, and says so first.

#include "app/project/DesignResultsCheck.h"
#include "app/project/io/ProjectTables.h"
#include "drawing/services/LibraryState.h"

#include <string>
#include <vector>

namespace kp {

// How the design results stand for the detailing data taken.
enum class DesignStanding {
    None,    // no design run has given results of that kind: nothing to take
    Current, // taken where the stored data match the model
    Changed, // the results no longer match the model: nothing taken
    Unread,  // the project has results of that kind but they cannot be read: nothing taken
};

// What taking the design's demand did.
struct StoredDesign {
    DesignStanding standing = DesignStanding::None;
    int carried = 0;                    // beam spans or column sections that took the design's values
    std::vector<std::string> unmatched; // beams (single-beam names) or sections ("<column> - <storey>") whose
                                        // stored data no longer match the model: none taken for them
    std::string reason;                 // for Changed and Unread: the sentence that says why (the results
                                        // check's, designResultsWarning, or what failed in reading them)
};

// The beams of storey `tang` of project.DuLieuDamLT (nothing for a storey without beam data) take the design's
// demand of the working database `workDb`, their groups' representatives the demand of their groups
// (drawing/Norvikcad.h, reloadBeamDesign), when checkDesignResults finds the beam results current; else
// (None, Changed, Unread) they have none of it. `check`: the check already made for these results (none: it
// is made here).
StoredDesign takeBeamDesign(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb, int tang,
                            const DesignResultsCheck* check = nullptr);

// The same for every column stack of project.DuLieuCot with the column results.
StoredDesign takeColumnDesign(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb,
                              const DesignResultsCheck* check = nullptr);

// After the project has been read: every storey with beam data and the column data take the design's demand,
// each kind of results checked once. Nothing is shown; the arrangement commands say what stands in the way
// when they arrange.
void takeDesignOnOpen(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb);

// What an arrangement of the beams (`dam`) or the columns tells the user before it arranges, given what
// taking the design's demand did; `chon` are the names being arranged (single-beam names, column names):
// only their unmatched data are named. Empty when all is as the design asks.
std::string thongBaoTruocBoTri(const StoredDesign& r, bool dam, const std::vector<std::string>& chon);

} // namespace kp
