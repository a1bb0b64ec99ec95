#pragma once
// What the foundation and soil commands of the main window do to the open project once their dialog was
// confirmed, one call per step and without a window: the renames carried into the references, the
// prerequisites of the pile-cap list, footings placed at the selected foundation nodes, the soil profile,
// sounding or calculation inputs given to the selected placements and the tie-beam section given to the
// selected tie beams. The shell runs the dialogs, then these steps, then its view updates.

#include "app/foundation/FoundationList.h"
#include "app/input/RememberedDialogValues.h"
#include "app/project/io/ProjectTables.h"

#include <string>

namespace kp::foundation {

// After a confirmed list of kind `loai`: every entry whose name differs from its old name (ignoring case)
// gives its new name to the references that still hold the old one (ignoring case): placements' KieuMong
// for isolated-footing and pile-cap types (of that kind only), the pile caps' LoaiCoc for pile types, their
// KieuThepDai for cap-reinforcement types, the placements' NenDatM, XuyenTinhM, XuyenTCM for soil profiles
// and soundings; soil profiles and soundings then take their name as their old name. Strip footings and
// tie-beam sections carry nothing here (members take renamed sections when the list commits). True when
// an entry was renamed.
bool DoiTenThamChieu(ProjectTables& p, LoaiDanhSach loai);

// The refusal of the pile-cap list: "Chưa có dữ liệu cọc và kiểu thép đài" without pile types and
// cap-reinforcement types, "Chưa có dữ liệu cọc" without pile types, "Chưa có dữ liệu kiểu thép đài"
// without cap-reinforcement types; empty when the list may open.
std::string KiemTraMongCoc(const ProjectTables& p);

struct KetQuaDatMong {
    int moi = 0;    // placements added
    int doiKieu = 0; // existing placements that took the type
};

// Places footing type `chiSoKieu` of DsMongDon_Coc at every selected node, in array order, that lies
// within one millimetre (1/HSmm) of the first storey's level. A placement within one millimetre in plan
// takes the type's name (the first such placement in array order); otherwise a placement is appended
// ("M-" + node name, group "@CHUADATTEN", shown) and named from the axes. Isolated footings deselect
// their nodes. Nothing happens when the index is not a type of the asked kind (`mongDon` true: isolated
// footing, false: pile cap) or the project has no storey.
KetQuaDatMong DatMongTaiNutChon(ProjectTables& p, int chiSoKieu, bool mongDon, double HSmm);

// Every selected placement takes the name of entry `chiSo` of the soil profiles (NenDat), CPT soundings
// (XuyenTinh) or SPT soundings (XuyenTC) in NenDatM, XuyenTinhM or XuyenTCM. Nothing for an index outside
// the list or another kind of list. Returns the number of placements changed; their selection stays.
int GanChoMongChon(ProjectTables& p, LoaiDanhSach loai, int chiSo);

// Every selected placement takes the calculation inputs of `ts` and loses its selection. Returns the
// number of placements changed.
int GanThongSoTinhMong(ProjectTables& p, const TDLFormTSTinhMong& ts);

// Every selected member whose two end nodes lie within 0.001 of the first storey's level takes the name
// of section `chiSo` (a tie-beam section) of DsTietDien; other selected members keep theirs. Returns the
// number of members changed; nothing for an index that is not a tie-beam section.
int GanTietDienGiangChon(ProjectTables& p, int chiSo);

} // namespace kp::foundation
