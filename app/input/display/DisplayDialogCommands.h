#pragma once
// The main window's commands of the display and selection dialogs, the system settings and the about box:
// each opens its dialog modally and, on OK, applies the choice through the functions of DisplaySettings and
// SelectionChoices. The main window hands them its project, view object and remembered values.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "app/input/display/SelectionChoices.h"
#include "app/view/TDoHoaTypes.h"

#include <optional>

class QWidget;

namespace kp {
struct ProjectTables;
struct THeThong;
class TDoHoa;
} // namespace kp

namespace kp::input {

class TFormXemtheotang;
enum class KieuBanVe : int;

struct DisplayContext {
    ProjectTables& project;
    TDoHoa& doHoa;
    RememberedDialogValues& nho;
    HelpOpener help;
    QWidget* parent = nullptr;
};

// Said when "Giá trị tải trọng" is chosen while the 2D view does not show the loads.
inline constexpr const char* kGiaTriTaiTrongCanSoDoTai =
    "Giá trị tải trọng chỉ hiện khi sơ đồ thể hiện tải trọng: hãy bấm nút \"Tải trọng\" trên thanh công cụ.";

// "Xác lập thông số hiển thị": true when the settings were confirmed (the views are redrawn). Choosing
// "Giá trị tải trọng" while the 2D view does not show the loads says how to show them.
bool XacLapHienThi(DisplayContext& c);
// "Chọn theo tên thanh" (`thanh`) and "Chọn theo tên nút".
bool ChonTheoTenPhanTu(DisplayContext& c, bool thanh);
// "Chọn theo tiết diện" of members, of slabs, and "Chọn theo kiểu sàn".
bool ChonTheoTietDienPhanTu(DisplayContext& c, KieuChonTD kieu);
// "Chọn theo thiết kế".
bool ChonTheoKieuThietKe(DisplayContext& c);
// "Chọn theo mặt phẳng": the dialog selects; then the count, both views redrawn and the count in the status
// bar as "Số phần tử đã chọn: " and the number.
bool ChonNutTheoMatPhangLenh(DisplayContext& c);

// "Chọn các thanh xiên (braces)": the selection is cleared, picking switches to members, and the dialog
// selects the inclined members ticked in it.
void ChonThanhXienLenh(DisplayContext& c);
// "Xem theo khung": on OK the working plane becomes the frame of the chosen axis ("YZ" through an X axis,
// "XZ" through a Y axis), the 3D view's plane frame and the 2D view are rebuilt and adding slabs is off.
bool XemTheoKhung(DisplayContext& c);

// "Xem theo tầng" with the program's one storey dialog `dlg`: nothing when it is cancelled (nullopt).
// Otherwise the working plane becomes the plan of the chosen storey ("XY" at its index) and the mode chosen
// is returned. The structural scheme is shown here (out of the drawing mode, the 2D view rebuilt, adding
// slabs allowed, the items that act on a drawing disabled); the drawings are made by the caller, which then
// runs SauKieuBanVe when it has drawn.
std::optional<KieuBanVe> XemTheoTang(DisplayContext& c, TFormXemtheotang& dlg);
// Enters the drawing mode: when it is off, it is set and the windows are arranged with the drawing window
// shown ("Hiển thị đầy đủ").
void VaoCheDoBanVe(DisplayContext& c);
// The 2D view rebuilt on the working plane in drawing state `cheDo`: the view's running command cancelled,
// the plane outlined in the 3D view.
void VeLaiMatPhang2D(DisplayContext& c, eCheDoBanVe cheDo);
// The steps after every kind of the storey view: the project marked modified, the items that act on the
// drawing on show by the drawing mode and the view object's drawing (BatTatMucBanVe), the selection
// counted; in the drawing mode shown slabs are hidden and a view showing loads goes back to the scheme.
void SauKieuBanVe(DisplayContext& c);
// "Sơ đồ kết cấu": back to the structural scheme on the current working plane, without the dialog.
void VeSoDoKetCau(DisplayContext& c);

// "Xem theo vùng" / "Giới hạn vùng chọn": the dialog limits the views to its box and rebuilds them on OK.
bool XemTheoVung(DisplayContext& c);

// "Thiết lập hệ thống": true when the settings were stored (`heThong` then holds them).
bool ThietLapHeThong(THeThong& heThong, QWidget* parent);

// "Giới thiệu chương trình"; `phienBan` is LayPhienBanDayDu.
void GioiThieuChuongTrinh(QWidget* parent, const std::string& phienBan);

} // namespace kp::input
