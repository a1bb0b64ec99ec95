#pragma once
// The foundation lists of a project. The definition dialogs edit the working copies (suffix 2); the
// project reader and writer use only the project lists.

#include "shared/foundation/TCoc.h"
#include "shared/foundation/TKieuThepDai.h"
#include "shared/foundation/TMangMongDon_Coc.h"
#include "shared/foundation/TMongBang.h"
#include "shared/foundation/TMongDon_Coc.h"
#include "shared/foundation/TNenDat.h"
#include "shared/foundation/TXuyenTC.h"
#include "shared/foundation/TXuyenTinh.h"

#include <vector>

namespace kp {

struct FoundationLists {
    std::vector<TMongDon_Coc> DsMongDon_Coc, DsMongDon_Coc2; // footing types
    std::vector<TMangMongDon_Coc> DsMangMongDon_Coc;         // placed footings
    std::vector<TCoc> DsCoc;                                 // pile types
    std::vector<TKieuThepDai> DsKieuThepDai;                 // pile-cap reinforcement types
    std::vector<TMongBang> DsMongBang;                       // strip-footing types
    std::vector<TNenDat> DsNenDat, DsNenDat2;                // soil profiles
    std::vector<TXuyenTinh> DsXuyenTinh, DsXuyenTinh2;       // CPT soundings
    std::vector<TXuyenTC> DsXuyenTC, DsXuyenTC2;             // SPT soundings

    bool operator==(const FoundationLists&) const = default;
};

} // namespace kp
