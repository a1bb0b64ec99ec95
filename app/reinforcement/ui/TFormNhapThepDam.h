#pragma once
// The beam reinforcement editor window "Nhập thép cho dầm": beam group by beam group, the bars of the
// continuous beams of one storey are shown on a schematic elevation (`VDVe`) beside a section view with the
// grid of bar positions (`VDMC`). The window edits a working copy of the storey's detailing records;
// "Đồ&ng ý" writes it back (bar marks renumbered when "Tự động đánh lại số hiệu" is ticked), "&Hủy bỏ" leaves
// the storey's records as they were.
//
// The commands that enter, update, move and delete bars and the automatic set-up act through the hooks of
// `LenhNhapThep`; the window owns the state they share (working copy, drawn beam, picked bar, drawing and
// snapping state) and offers the conversions between that state and its entry controls.

#include "app/reinforcement/BatDiemLuoi.h"
#include "app/reinforcement/BoTriThepDam.h"
#include "app/reinforcement/LuoiThepMC.h"
#include "app/reinforcement/NhapThep.h"
#include "app/reinforcement/SuaThepDam.h"
#include "app/reinforcement/ThepNhapThep.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace cad {
class CadView;
} // namespace cad

namespace kp::reinforcement {

class TFormNhapThepDam;

// The editing commands of the window, filled in by the code that implements them; an empty hook does nothing.
struct LenhNhapThep {
    std::function<void(TFormNhapThepDam&)> NhapMoi;       // "Nhập mới" / "Thêm thép"
    std::function<void(TFormNhapThepDam&)> CapNhat;       // "Cập nhật"
    std::function<void(TFormNhapThepDam&)> DichThepLen;   // "Dịch thép lên"
    std::function<void(TFormNhapThepDam&)> DichThepXuong; // "Dịch thép xuống"
    std::function<void(TFormNhapThepDam&)> XoaThep;       // "Xóa thép" / "Xóa"
    std::function<void(TFormNhapThepDam&)> XoaToanBoThep; // "Xóa toàn bộ thép"
    std::function<void(TFormNhapThepDam&)> ThietLap;      // "Thiết lập thông số tự động"
    // A press of a mouse button on the elevation (model coordinates), after the window's own handling.
    std::function<void(TFormNhapThepDam&, Qt::MouseButton, double X, double Y)> VDVeMouseDown;
    // A key pressed in the elevation.
    std::function<void(TFormNhapThepDam&, int key)> VDVeKeyDown;
};

class TFormNhapThepDam : public QDialog {
    Q_OBJECT
public:
    // `MangThanh` the model's members (their selection and groups choose the list), `DsNhomDam` the project's
    // beam groups (their `HienThi` is set when the window is shown), `DamTang` the current storey's detailing
    // records (written on OK only), `CaoChu` the project's text height (250 when it is 0 at the first choice).
    TFormNhapThepDam(const std::vector<TGraphLine>& MangThanh, std::vector<TNhomDam>& DsNhomDam, KArrDamLT& DamTang,
                     double& CaoChu, QWidget* parent = nullptr);
    ~TFormNhapThepDam() override;

    // --- the state the editing commands share
    KArrDamLT& Damlt() { return m_damlt; }
    int IDDamVe() const { return m_idDamVe; }
    int IndexCu() const { return m_indexCu; }
    int HeLuoiNhip() const { return m_heLuoiNhip; }
    // The record drawn in the elevation; null when none is.
    Kdamlt* damVe();
    TrangThaiNhapThep& trangThai() { return m_tt; }
    TrangThaiBatDiem& batDiem() { return m_batDiem; }
    LuoiThepMC& luoiMC() { return m_mc; }
    LenhNhapThep& lenh() { return m_lenh; }
    // What the elevation has picked and which input runs.
    TrangThaiChonThep& chon() { return m_chon; }
    // The main line of the bar picked in the elevation (kNoHandle: none); picking one enables "Xóa thép" and
    // "Cập nhật" on the toolbar, the popup menu and the buttons.
    cad::Handle ThepDangChon() const { return m_chon.ThepDangChon; }
    void setThepDangChon(cad::Handle line);

    cad::CadView* VDVe() const { return m_vdVe; }
    cad::CadView* VDMC() const { return m_vdMC; }

    // --- the entry controls
    // The bar controls as values, and back: values, captions, the pressed shape, the enabled states named in
    // `BatTat` (controls and actions by objectName; names the window does not have are passed over), the
    // control to focus and the elevation's pointer.
    DieuKhienThep DocDieuKhien() const;
    void GhiDieuKhien(const DieuKhienThep& dk);
    // Everything an editing operation works on, over the window's state and `dk`.
    BoiCanhSuaThep boiCanh(DieuKhienThep& dk);
    // Puts the values of a bar read from the elevation into the controls; a side bar switches the bend controls
    // off and presses the straight shape. The shape code is not pressed here (the caller chooses).
    void HienGiaTriThanhThep(const GiaTriThanhThep& g);
    // The entry values as the controls hold them (shape from the pressed button, 1 to 5).
    ThongSoThanhThep DocThongSoThanhThep() const;
    // The pressed shape button as its code: 1 straight, 2 hook at the start, 3 at the end, 4 at both, 5 bent up.
    int DangThanhThep() const;
    void chonDangThanhThep(int code);

    // --- handlers (also reachable from tests)
    void FormShow();
    void LstDanhSachDamClick();
    // Draws the chosen beam again from the working copy (after its bars were arranged anew).
    void VeLaiDamDangChon();
    void Bt_DongYClick();
    void Bt_HuyboClick();
    void tbxemtheocuasoClick();
    void tbxemtoanmanhinhClick();
    void tbphongtoClick();
    void tbthunhoClick();
    void tbDichChuyenBanVeClick();
    void tbHeLuoiNhip13Click();
    void tbHeLuoiNhip14Click();
    void tbHeLuoiNhip16Click();
    // Redraws the section grid from the grid numbers, the cover and the diameter of the controls; false (with a
    // message naming the field) when the cover or the diameter is not a whole number, the grid drawn before
    // then stays.
    bool VeLaiLuoiThep();
    // The elevation's cursor moved / the section view's cursor moved or was clicked (model coordinates).
    void VDVeMouseMove(double X, double Y);
    void VDMCCoordMouseMove(double X, double Y);
    void VDMCLeftMouseButtonDown(double X, double Y);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the window cover the screen's free area (title bar and borders included) when it is not
    // maximised.
    void phuManHinh();
    void taoDieuKhien();
    QWidget* taoDaiNhap();
    void noiDieuKhien();
    void lenhXem();
    void chonHeLuoiNhip(int he);
    void phongVDVe();
    void phongVDMC();
    void chay(const std::function<void(TFormNhapThepDam&)>& hook);
    // Shows a diameter in `cmbDuongKinh`: its item, or as the edit text when the list has none.
    void hienDuongKinh(const QString& dk);

    const std::vector<TGraphLine>& m_mangThanh;
    std::vector<TNhomDam>& m_dsNhomDam;
    KArrDamLT& m_damTang;
    double& m_caoChu;

    KArrDamLT m_damlt;
    int m_idDamVe = -1;
    int m_indexCu = -1;
    int m_heLuoiNhip = 2;
    TrangThaiNhapThep m_tt;
    TrangThaiBatDiem m_batDiem;
    LuoiThepMC m_mc;
    LenhNhapThep m_lenh;
    TrangThaiChonThep m_chon;
    bool m_daHien = false;

    QToolBar* m_congCu = nullptr;
    QAction* tbxemtheocuaso = nullptr;
    QAction* tbxemtoanmanhinh = nullptr;
    QAction* tbphongto = nullptr;
    QAction* tbthunho = nullptr;
    QAction* tbDichChuyenBanVe = nullptr;
    QAction* miDichThepLen = nullptr;
    QAction* miDichThepXuong = nullptr;
    QAction* tbThemThep = nullptr;
    QAction* tbCapNhat = nullptr;
    QAction* tbXoaThep = nullptr;
    QAction* tbXoaToanBoThep = nullptr;
    QAction* tbHeLuoiNhip16 = nullptr;
    QAction* tbHeLuoiNhip14 = nullptr;
    QAction* tbHeLuoiNhip13 = nullptr;
    QAction* miXemMPDamBenPhai = nullptr;
    QAction* miXemMPDamBenTrai = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* PopCapNhat = nullptr;
    QAction* PopXoaThep = nullptr;

    QListWidget* LstDanhSachDam = nullptr;
    cad::CadView* m_vdVe = nullptr;
    cad::CadView* m_vdMC = nullptr;
    cad::CadView* m_vdPro2 = nullptr;
    QGroupBox* m_hienMatCat = nullptr;

    QSpinBox* TxtSoLuoiH = nullptr;
    QSpinBox* TxtSoLuoiB = nullptr;
    QSpinBox* spnSHT = nullptr;
    QComboBox* cmbDuongKinh = nullptr;
    QComboBox* cmbLoaiThep = nullptr;
    QLineEdit* TxtBaoVe = nullptr;
    QButtonGroup* m_dang = nullptr;
    QToolButton* btnKU = nullptr;
    QToolButton* btnUDT = nullptr;
    QToolButton* btnUDP = nullptr;
    QToolButton* btnU2D = nullptr;
    QToolButton* btnVB = nullptr;
    QLabel* lblGNVB = nullptr;
    QLabel* LblCDNT = nullptr;
    QLabel* LblCDNP = nullptr;
    QLineEdit* txtGNVB = nullptr;
    QLineEdit* txtCDNT = nullptr;
    QLineEdit* txtCDNP = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* cmbTTNDau = nullptr;
    QLineEdit* txtKCD = nullptr;
    QComboBox* cmbTTNCuoi = nullptr;
    QLineEdit* txtKCC = nullptr;
    QCheckBox* chkTDTN = nullptr;
    QPushButton* BtnNhapMoi = nullptr;
    QPushButton* BtnUpdate = nullptr;
    QPushButton* BtnXoa = nullptr;
    QPushButton* BtnThietLap = nullptr;
    QCheckBox* ChkTuDongDanhSoHieu = nullptr;
    QSpinBox* spnVTT = nullptr;
    QSpinBox* spnLopThep = nullptr;
    QSpinBox* spnSTT = nullptr;
    QPushButton* Bt_DongY = nullptr;
    QPushButton* Bt_Huybo = nullptr;
    QPushButton* Bt_TroGiup = nullptr;
};

} // namespace kp::reinforcement
