#pragma once
// Command enabling by project state: routines that switch fixed groups of the main window's menu and
// toolbar items on or off. Each flag of a routine governs a fixed set of items, named by their objectName;
// every item of the set is enabled when the flag is true and disabled when it is false. The routines keep
// no state: the enabled state lives in the items, so an item shared by several routines takes the value of
// the last call.
//
// The routines work over CommandItems, which the main window implements; the project reader's command
// step, the view engine and the dialogs call the same routines.

#include <functional>
#include <string>
#include <vector>

namespace kp {

struct ProjectTables;

class CommandItems {
public:
    virtual ~CommandItems() = default;
    // Enables or disables the item of that objectName; a name the window does not have is ignored.
    virtual void setItemEnabled(const std::string& item, bool enabled) = 0;
    // The main window's caption (two routines choose their set by it).
    virtual std::string caption() const = 0;
    // The load-case chooser CbTHTai: remove every entry; append one; show the entry at an index.
    virtual void clearLoadCases() = 0;
    virtual void addLoadCase(const std::string& name) = 0;
    virtual void setCurrentLoadCase(int index) = 0;
    // Image index of a menu or toolbar item of the menu image list (the lock items: 88 locked, 90 open).
    virtual void setItemImage(const std::string& item, int image) = 0;
};

// One item (the single-item form).
void BatTatMuc(CommandItems& w, const std::string& item, bool enabled);

void BatTatGhiTepVaThongTin(CommandItems& w, bool Enabled);
// The first two flags are not read.
void BatTatNutGhiTepVaThongTin(CommandItems& w, bool First, bool Second, bool Save, bool SaveAsAndInfo);
void BatTatMenuHienThi(CommandItems& w, bool Enabled);
// The member-selection set when the caption contains "VESK", else the node, member, slab and global set.
void BatTatMenuChon(CommandItems& w, bool Enabled);
void BatTatMenuGanThuocTinh(CommandItems& w, bool Members, bool Nodes, bool Slabs, bool AutoLoad);
void BatTatMenuSuaSoDo(CommandItems& w, bool Grid, bool MoveNode, bool MemberEdit, bool SlabDelete);
// The items a locked project keeps disabled whatever is selected: every item of BatTatMenuGanThuocTinh and
// BatTatMenuSuaSoDo, "Tiết diện" (miGanTietDien) and "Gán tiết diện giằng" (miGanTDGiang). The footing items
// are not among them: placing footings changes nothing the design run read.
std::vector<std::string> MucTatKhiKhoa();

// The step an item waits for while it is greyed, for its tool tip ("Cần hiện bản vẽ dầm trước: Bản vẽ › Bản
// vẽ dầm"); empty for an item that waits for nothing but an open project or the lock. While the lock holds,
// the items of MucTatKhiKhoa tell the lock instead, whatever else they wait for.
std::string BuocCanLamTruoc(const std::string& item);
// The step every item that acts on a project waits for while none is open.
inline constexpr const char* kCanMoCongTrinh =
    "Cần mở một công trình trước: Tệp tin › Mở tệp đã có (hoặc Tạo mới, Lấy dữ liệu từ...)";
void BatTatMenuDinhNghia(CommandItems& w, bool Definitions, bool Combinations);
// "Tiêu chuẩn thiết kế", "Khóa" and "Tính toán" always; four more items when the caption contains "VESK".
void BatTatMenuThietKe(CommandItems& w, bool Enabled, bool AssignSection, bool RunDesign);
void BatTatMenuKetQuaHaiNhom(CommandItems& w, bool Combinations, bool Others);
// Flag k sets result item k (11 flags).
void BatTatMenuKetQua(CommandItems& w, const std::vector<bool>& flags);
void BatTatThanhCongCuNhom(CommandItems& w, bool FileAndHelp, bool Editing, bool Assignment, bool RunDesign,
                           bool Results);
// Flag k sets toolbar item k (25 flags; the 20th governs four items).
void BatTatThanhCongCu(CommandItems& w, const std::vector<bool>& flags);
void BatTatMenuChonVaXem(CommandItems& w, bool Enabled);
// CbTHTai and BtnVuongGoc; false also empties CbTHTai.
void BatTatChonTruongHopTai(CommandItems& w, bool Enabled);
// "Bố trí thép" needs both Steel and GroupEdit.
void BatTatMenuDam(CommandItems& w, bool Select, bool Steel, bool GroupEdit);
void BatTatMenuCot(CommandItems& w, bool Select, bool Steel, bool GroupEdit);
// Flag k sets item k (13 flags for beams, the 6th governing two; 11 for columns).
void BatTatMenuBanVeDam(CommandItems& w, const std::vector<bool>& flags);
void BatTatMenuBanVeCot(CommandItems& w, const std::vector<bool>& flags);

// What the drawing window shows, for the items that act on the drawing on show.
struct BanVeDangHien {
    bool dam = false;         // a beam drawing, in the drawing mode
    bool cot = false;         // the column sheet, in the drawing mode
    bool damDuocChon = false; // a beam is among the selected members
    bool cotDuocChon = false; // a column is among the selected members
};
// The items of the beam and the column menus that act on the drawing on show, enabled with it: items 5
// ("Bố trí thép", which also needs a selected beam), 6 ("Tự động bố trí thép", "Xác lập thông số bản vẽ"), 7
// ("Đánh lại số hiệu thép") and 12 ("Thống kê thép") of BatTatMenuBanVeDam by the beam drawing, items 5 (with
// a selected column), 6, 7 and 10 of BatTatMenuBanVeCot by the column sheet. The other items of the two menus
// are left as they are. `batTat` enables or disables one item by its objectName (the view engine passes
// ViewHost::BatTatMuc).
void BatTatMucBanVe(const std::function<void(const std::string&, bool)>& batTat, const BanVeDangHien& banVe);
void BatTatMucBanVe(CommandItems& w, const BanVeDangHien& banVe);

void BatTatMenuMong(CommandItems& w, bool Define, bool Assign);
void BatTatMenuBanVe(CommandItems& w, bool Enabled);

// The state of a window without a project: every group off except new, open, the imports and help.
void TrangThaiKhongCoCongTrinh(CommandItems& w);

// What the view object reports for the command states after a read.
struct ViewCommandState {
    bool coDoHoa = false;   // a view object exists
    int CheDoVe = 0;        // drawing kind of the view object (6 beams, 7 columns)
    bool DamDuocChon = false; // a beam is among the selected members
    bool CotDuocChon = false; // a column is among the selected members
};

// The command states at the end of a project read: the groups for an open project, the load-case chooser
// filled with the project's load cases showing THTaiHienHanh, and the lock items and editing groups by the
// design-run flag. `CuTruocDinhNghia`: the older-layout order (the editing group before the definitions).
void CapNhatLenhSauKhiDoc(CommandItems& w, const ProjectTables& project, const ViewCommandState& view,
                          bool CuTruocDinhNghia = false);

} // namespace kp
