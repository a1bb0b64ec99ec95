#pragma once
// State flags of the project: which steps of the work have been done. The first eleven are stored in
// ProjInfors; the others live in memory only and start false.

namespace kp {

struct TFlags {
    bool KQTK_Dam = false;     // beam design results exist          (Flgcokqtk_dam)
    bool KQTK_Cot = false;     // column design results exist        (Flgcokqtk_cot)
    bool SLLTK = false;        // design data exist                  (FlgCoSLTK)
    bool FlgDaganTK = false;   // design types assigned              (FlgDaganTK)
    bool FlgDaChayTK = false;  // design run done                    (FlgDaChayTK)
    bool SLCK = false;         // member data exist                  (FlgCoSLCK)
    bool FlgDaGanSLCK = false; // member data assigned               (FlgDaGanSLCK)
    bool SLTH = false;         // combination data exist             (FlgCoSLTH)
    bool FlgDaChayTH = false;  // combination run done               (FlgDaChayTH)
    bool BCTH = false;         // combination report exists          (FlgCoBCTH)
    bool FlgDaBoTriThep = false; // reinforcement arranged           (FlgDaBoTriThep)

    // In memory only.
    bool FlagDachaythietke = false;      // design run done
    bool FlagDacosolieutohop = false;    // combination data exist
    bool FlagDaGansolieuthietke = false; // design data assigned
    bool Suadam = false;                 // beams edited
    bool Suacot = false;                 // columns edited
    bool SuaTKdam = false;               // beam design data edited
    bool SuaTKcot = false;               // column design data edited
    bool Gantk = false;                  // design data assigned
    bool DaCoSLVeDam = false;            // beam drawing data exist
    bool DaCoSLVeCot = false;            // column drawing data exist

    bool operator==(const TFlags&) const = default;
};

} // namespace kp
