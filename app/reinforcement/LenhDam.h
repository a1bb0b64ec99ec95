#pragma once
// What the beam commands of the main window change after their dialogs' OK, without the dialogs: the
// alignment of the selected beams, the beams of the shown storey that the automatic arrangement lists and
// takes with their parameters, the beam groups and beams of the rebar schedule, and the groups the beam
// drawing settings list.

#include "app/input/RememberedDialogValues.h"
#include "app/project/io/ProjectTables.h"
#include "app/reinforcement/CanChinhCot.h"
#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/groups/TNhomDam.h"
#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// --- "Căn chỉnh dầm"
// How the selected beams sit on their axis (MepTruoc "Trùng mép trái (trên) dầm", MepSau "Trùng mép phải
// (dưới) dầm"), the typed offset with NguoiDung, and the offset of the top face, in the project's length unit.
struct CanChinhDam {
    KieuCanChinh b1 = KieuCanChinh::DungTam;
    double LechKT = 0;
    double CanMatDam = 0;

    bool operator==(const CanChinhDam&) const = default;
};

// Writes `c` into every selected member that is not a column (Parallel other than 3): CanMatDam always;
// LechTKTB the code of the choice (-2 centred, -1, -3 the faces) or the typed offset, where "Đúng tâm" and
// the second face need the member's section TD among the model's sections (letter case ignored) and
// otherwise leave LechTKTB as it was. Returns the number of members written to.
int apDungCanChinhDam(Model& model, const CanChinhDam& c);

// --- "Tự động bố trí thép" of beams
// A row of the arrangement list: the beam's single-beam name, its tick and whether it was selected in the
// model when the list was made.
struct DamBoTri {
    std::string TenDam;
    bool ChonL = false;
    bool Chon = false;

    bool operator==(const DamBoTri&) const = default;
};

// The beams of storey `tang` of `DuLieuDamLT` in array order (none for -1 or an index outside it), each
// ticked and marked selected when the first selected non-column member whose TenNhomDam equals its name
// (letter case ignored) exists.
std::vector<DamBoTri> DanhSachDamBoTri(const KArrArrDamLT& DuLieuDamLT, int tang,
                                       const std::vector<TGraphLine>& members);

// Writes the arrangement parameters of `v` into the beam: the fifteen ThongSoThietKe values and KCLopThep.
void GanThongSoBoTriDam(Kdamlt& dam, const TDLFormTuDongBoTriThepDam& v);

// For each name of `ten` in order, the index in `dams` of the first beam whose TenDam_Don equals it
// (letter case ignored); a name without a beam adds nothing.
std::vector<int> DamTheoTen(const KArrDamLT& dams, const std::vector<std::string>& ten);

// The work after the arrangement dialog's OK, without the dialog: the beams of storey `tang` of
// project.DuLieuDamLT take the design's demand from the working database `workDb` (takeBeamDesign) and what
// stands in the way of it is told first as a warning (thongBaoTruocBoTri); then the arrangement error is
// cleared once and, for each name of `chon` in order, the first beam of that single-beam name (DamTheoTen)
// gets the parameters of `v` (GanThongSoBoTriDam) and is arranged (norvikcad::TuDongBoTriThepDam). Returns the
// number of beams arranged; a storey without beam data arranges none and says nothing.
int tuDongBoTriCacDam(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb, int tang,
                      const std::vector<std::string>& chon, const TDLFormTuDongBoTriThepDam& v);

// --- "Thống kê thép" of beams
// The groups the schedule dialog lists, in order. All groups (`tatCa`): every real group and every single
// beam not taken into one. By storey: a single beam not taken into a group whose level (CaoDo) lies within
// `saiSo` of `caoDo`, and a real group whose representative single beam (the first single beam named as its
// DaiDien, letter case ignored) lies there.
std::vector<std::string> NhomDamXuatThongKe(const std::vector<TNhomDam>& groups, bool tatCa, double caoDo,
                                            double saiSo);

// One list per storey of `DuLieuDamLT`; for each name of `ten` in order, the beam the drawing shows for that
// group: a copy of its representative (the first beam in storey order whose TenDam_Don is the group's DaiDien,
// exactly, else ignoring letter case) with sld the number of the group's beams (at least 1), appended to the
// list of its storey. A name without a group record in `groups` (letter case ignored) takes the first beam of
// that group name (Ten) with its own sld, at least 1. A group whose beam is not found adds nothing.
KArrArrDamLT TaoDamXuat(const KArrArrDamLT& DuLieuDamLT, const std::vector<TNhomDam>& groups,
                        const std::vector<std::string>& ten);

// --- "Xác lập thông số bản vẽ" of beams
// A row of the drawing settings' group list.
struct NhomDamChon {
    std::string Ten;
    bool Chon = false;

    bool operator==(const NhomDamChon&) const = default;
};

// Every real group and every single beam not taken into one, in order; a real group ticked when a selected
// member's TenDamMe equals its DaiDien, a single beam when one equals its Ten (letter case ignored).
std::vector<NhomDamChon> NhomDamTheoThanhChon(const std::vector<TNhomDam>& groups,
                                              const std::vector<TGraphLine>& members);

} // namespace kp
