#pragma once
// Everything a project database holds, in memory: the project object, the model, the groups, the
// foundations and the beam and column detailing records, with the project-wide values kept beside them.
// The program owns one instance; the project reader fills a fresh one and the program takes it only when
// the whole read succeeded.

#include "app/project/DesignFingerprint.h"
#include "app/project/ReadLayout.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/foundation/FoundationLists.h"
#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"
#include "shared/project/ProjInfors.h"
#include "shared/project/TCongtrinh.h"
#include "shared/util/HeSoChuyenDoi.h"

#include <utility>
#include <vector>

namespace kp {

struct ProjectTables {
    TCongtrinh CongTrinh;    // general information, units, layout version, flags
    ProjInforsBeside Beside; // CoSoLieuToHop, CoTruongHopTai, THTaiHienHanh, view mode
    Model model;             // geometry, definitions, loads
    GroupLists groups;       // DsNhomDam, DsNhomCot, DsNhomMong
    FoundationLists foundations;
    KArrArrDamLT DuLieuDamLT; // beam detailing, one entry per storey
    KDuLieuCot DuLieuCot;     // column detailing
    HeSoChuyenDoi HS;         // unit factors of the view object (HSmm, Length ...)
    // What the run that made the design results read (recorded when a run completes, saved and read with
    // the project); empty for results of a project saved before it was kept.
    DesignFingerprint designFingerprint;
    // The concrete materials the last switch of the design code changed, as they were before it and as it left
    // them: the switch back gives those still so their values of before. Saved and read with the project.
    std::vector<std::pair<TVatLieu, TVatLieu>> vatLieuTruocDoiTieuChuan;

    bool CongTrinhThayDoi = false; // changes not yet saved
    bool DaChayThietKe = false;    // the design run is done (locks the model)
};

} // namespace kp
