#pragma once
// What the main window calls for a new project and for the grid commands: the new-project dialogs with
// the generator (model step, then the view step through the program's model views), the commands "Sửa
// lưới nhịp" and "Sửa lưới tầng", and the storey editor opened by a double pick on a storey line. Each
// applies the editors' results through the model steps of app/input/grid and then redraws.
//

#include "app/input/RememberedDialogValues.h"
#include "app/input/griddialogs/TFormNew.h"
#include "app/project/io/ProjectTables.h"

#include <functional>
#include <string>
#include <memory>

class QWidget;

namespace kp {
class ModelViews;
class TDoHoa;
} // namespace kp

namespace kp::input {

class TfrmSuaLuoiNhip;

struct NewProjectContext {
    ProjectTables& project;
    RememberedDialogValues& nho;
    TfrmSuaLuoiNhip& suaLuoiNhip; // the program's one span grid editor
    ModelViews* views = nullptr;  // the program's model views; null leaves the view step out
    double TextHeight = 0;        // text height of the system settings (THeThong.KichThuoc.TextHeight), mm
    // Grid-only mode: the main window sets the command groups of a grid without members.
    std::function<void()> batTatMenuCheDoLuoi;
    QWidget* parent = nullptr;
    bool tuTepMau = false; // the libraries came from another project file (initial-section offsets as lengths)
    std::string TDTamChon{}; // set by the generation step: the slab section chosen for the slab panels
};

// The new-project command's dialog step: TFormNew, modal. On OK the project object has been replaced by
// the new one (units, code, texts) and the dialog is handed back for the generation step, with its status
// text for panel 4 (statusText()). Null when cancelled: nothing has changed.
std::unique_ptr<TFormNew> MoFormTaoMoi(NewProjectContext& c);

// The generation step, once the new project's load cases and libraries are in place. "Hệ thanh và lưới":
// TFormGanTDBanDau first (not confirmed: false, nothing generated). Empties nodes and members, runs the
// generator's model step, gives the initial sections and runs the view step. A failure is shown and gives
// false.
bool SinhSoDoCongTrinhMoi(NewProjectContext& c, TFormNew& f);

// The generator's view step: a fresh view object, its documents and extents, zoom, both views, counts,
// slab drawing and labels. Grid-only mode shows the axes in the XY plane. With `tamTuDong` (the slab
// section of "Tự động phát sinh phần tử tấm") and a slab section in the project, the slab panels of every
// storey are made from the member lines and given that section as concrete slabs; a storey whose panels
// cannot be made is reported ("Có lỗi khi mesh shell") and the next one follows.
void KhoiTaoSoDoDoHoa(ProjectTables& p, ModelViews& views, bool cheDoLuoi, const std::string* tamTuDong = nullptr);

// Runs `buocTang` for every storey index in order; a storey whose step fails (false or an exception) is
// reported with "Có lỗi khi mesh shell" and the storey's name, and the next storey follows.
void ChayTungTang(const Model& m, const std::function<bool(int)>& buocTang);

// The slab panels of every storey rebuilt from the members through the view object's panel step (a panel
// keeps its kind, section and loads where its old outline holds the new panel's centre), then drawn with
// their labels and counted; a storey that fails is reported and the next one follows. For the commands
// that moved nodes.
void MeshLaiToanBoTam(ProjectTables& p, TDoHoa& d);

// After "Sửa lưới nhịp" or "Sửa lưới tầng" moved nodes with their axes or storeys (`truoc` the model
// before): members that come to zero length and panels that must go are asked about as "Dịch chuyển nút"
// does, the kept panels follow their corners (GiuTamSauDichChuyen), and then the question "Dịch chuyển nút"
// asks too (TamAnhHuongKhiDichNut): the loaded panels the rebuild would remove or join with a region of other
// load, with their loads, and, when that or a folded panel is to be told, every storey whose slab load changes
// from `truoc` to the rebuilt model, with its load before and after in `donViLuc`, a floor off every storey
// among them as a storey named by its level; with them the members whose length and load the move changed
// (MoTaTaiThanhDoiChieuDai). With nothing else to tell, the members' load change is shown alone. False when
// refused: the caller puts the project back as before the editor.
bool GiuTamSauDichNutTheoLuoi(Model& m, const Model& truoc, double HSmm, const std::string& donViLuc);

struct GridCommandContext {
    ProjectTables& project;
    RememberedDialogValues& nho;
    TfrmSuaLuoiNhip& suaLuoiNhip;
    TDoHoa* doHoa = nullptr; // the view object of the open project; null draws nothing
    QWidget* parent = nullptr;
};

// "Sửa lưới nhịp" (also after a double pick on an axis: set suaLuoiNhip.Sua1luoi, IDLuoiSua, SuaLuoiX
// first). When nodes moved with their axes, what the panels would lose is asked first
// (GiuTamSauDichNutTheoLuoi; "Không" leaves the project as it was and gives false, as the editor's cancel)
// and the slab panels are rebuilt (MeshLaiToanBoTam). True when the editor was confirmed and the grid
// applied.
bool LenhSuaLuoiNhip(GridCommandContext& c);

// "Sửa lưới tầng"; with `sua1Luoi` the editor opens on storey row `idLuoiSua` (a double pick on a storey
// line, which then also relabels the axes when the span editor's "Đánh lại tên trục" is checked). The
// edit reaches the model the same way on both paths; when nodes moved with their storeys, what the panels
// would lose is asked first as in LenhSuaLuoiNhip. A deleted row whose level holds nodes or panels deletes
// that storey as "Xóa tầng" does (XoaTangDaBoKhoiLuoi: the levels above close the gap when nodes move with
// their storeys), named and asked first, with every floor the edit leaves at a level that is no storey (a
// storey moved without its nodes, MoTaSanNgoaiTang); "Không" leaves the project as it was. True when
// confirmed and applied.
bool LenhSuaLuoiTang(GridCommandContext& c, bool sua1Luoi = false, int idLuoiSua = -1);

} // namespace kp::input
