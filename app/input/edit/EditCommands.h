#pragma once
// The model-editing commands of the main window, one call each: each shows its dialog modally, has the
// model changed by the dialog's step (or writes the dialog's values into the selection), then brings the
// grid, the direction classes, the names and both views up to date and marks the project modified. Each
// returns true when the dialog ended with OK. Cancel changes nothing.
//
// Views: with `views` null (or no view object) the model is still changed and nothing is drawn.

#include "app/input/RememberedDialogValues.h"
#include "app/project/io/ProjectTables.h"
#include "shared/settings/THeThong.h"

#include <string>

class QWidget;

namespace kp {
class ModelViews;
}

namespace kp::input {

struct EditContext {
    ProjectTables& project;
    RememberedDialogValues& nho;
    TSnap& snap;                 // the system settings' snaps
    ModelViews* views = nullptr; // the model views; null: nothing is drawn
    QWidget* parent = nullptr;
};

// Millimetres per project length unit: the view object's factor, else the project's length unit.
double HSmmCuaDuAn(const ProjectTables& project);

bool LenhThemTang(EditContext& c);       // "Thêm tầng"
bool LenhXoaTang(EditContext& c);        // "Xóa tầng"
bool LenhChiaCatThanh(EditContext& c);   // "Chia cắt thanh"
bool LenhDichChuyenNut(EditContext& c);  // "Dịch chuyển nút"
bool LenhSaoChepThanh(EditContext& c);   // "Sao chép thanh"
bool LenhLuaChonBatDiem(EditContext& c); // "Lựa chọn bắt điểm": the snaps; marks the project modified
bool LenhLienKetCung(EditContext& c);    // "Liên kết cứng"
bool LenhLienKetDanHoi(EditContext& c);  // "Liên kết đàn hồi"
bool LenhSoMatCat(EditContext& c);       // "Số mặt cắt"
bool LenhTrucDiaPhuong(EditContext& c);  // "Trục tọa độ địa phương"

// "Thêm tấm": the choices of TFormChonVaGanTKTam; with "Toàn bộ" the panels of the storey of the working
// plane are made and given the kind and section at once. The point and window modes need a pick in the 2D
// view, which the caller does with the returned choices (mode 0 a point, 1 a window).
struct LuaChonThemTam {
    bool ok = false;
    int cheDo = 2;
    int kieuSan = 1;
    std::string tietDien;
};
LuaChonThemTam LenhThemTam(EditContext& c);

} // namespace kp::input
