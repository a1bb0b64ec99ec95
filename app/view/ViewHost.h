#pragma once
// What the model view engine asks of the main window: the status bar, the enabled state and check marks of
// named menu and toolbar items, the item-group routines of the command state, and the main window's state
// that the views read. The main window implements it; tests use RecordingViewHost.
//
// Items are named by their objectName ("miBoTriThepDam", "michonthanh" ...); a name the window does not
// have is ignored. Operations added after the first set come with a default body so that every host keeps
// building.

#include "shared/model/AxisLabels.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include <string>

namespace kp {

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // --- status bar StatusBar1: panel 0 the selection count ("Sẵn sàng") and command captions, panel 1 the
    // model counts.
    virtual void setStatusText(int panel, const std::string& text) = 0;

    // --- items
    // Enables or disables one item (menu item and its toolbar twin, when there is one).
    virtual void BatTatMuc(const std::string& item, bool enabled) = 0;
    virtual void setItemChecked(const std::string& item, bool checked) = 0;
    // Grid: "Sửa lưới nhịp", "Sửa lưới tầng", "Thêm tầng", "Xóa tầng", "Thêm thanh", "Thêm tấm" and the four
    // snap items; MoveNode: "Dịch chuyển nút"; MemberEdit: "Sao chép thanh", "Gộp thanh", "Chia cắt thanh",
    // "Xóa thanh"; SlabDelete: "Xóa tấm". Both copies of the menus.
    virtual void BatTatMenuSuaSoDo(bool Grid, bool MoveNode, bool MemberEdit, bool SlabDelete) = 0;
    // Members, Nodes, Slabs: the assignment and load items of each kind; AutoLoad: the two load-gathering items.
    virtual void BatTatMenuGanThuocTinh(bool Members, bool Nodes, bool Slabs, bool AutoLoad) = 0;
    // Beam items: Select ("Chọn dầm", "Nhóm các dầm"), Steel ("Tự động bố trí thép", "Thống kê thép"),
    // GroupEdit ("Bỏ dầm khỏi nhóm", "Ghép dầm", "Căn chỉnh dầm"); "Bố trí thép" := Steel and GroupEdit.
    virtual void BatTatMenuDam(bool Select, bool Steel, bool GroupEdit) = 0;
    // Column items, the same way.
    virtual void BatTatMenuCot(bool Select, bool Steel, bool GroupEdit) = 0;

    // --- the main window's state
    // The project is locked against model editing (the design run is done, or the lock command).
    virtual bool CongTrinhDaKhoa() const = 0;
    // The main window shows a detail drawing instead of the structural scheme.
    virtual bool DangCheDoBanVe() const = 0;
    // Drawing kind of the storey-view command: 0 scheme, 1 structural plan, 3 foundations, 4 beams, 5 columns.
    virtual int KieuBanVeChon() const = 0;
    // Index into the load-case list of the case whose loads the views draw.
    virtual int THTaiHienHanh() const = 0;
    // Drawing scales of node loads and member loads.
    virtual double TyLeTaiTapTrung() const = 0;
    virtual double TyLeTaiPhanBo() const = 0;
    // Case and component names of the force diagram on show (captions of the views).
    virtual std::string TenTHBieuDo() const = 0;
    virtual std::string TenNoiLucBieuDo() const = 0;
    // The 2D view looks at its plane from the top.
    virtual bool NhinTuTren2D() const = 0;
    virtual void setNhinTuTren2D(bool on) = 0;
    // Path of the working copy of the project database; empty while there is none.
    virtual std::string TepCSDLLamViec() const = 0;

    // --- what the view windows ask of the main window
    // Rearranges the view windows; the flags name the window that was resized (all False with MacDinh).
    virtual void SapLaiCuaSo(bool /*MacDinh*/, bool /*Resize2D*/, bool /*Resize3D*/, bool /*ResizeBanVe*/) {}
    // Leaves the add-member mode when it is on.
    virtual void CancelCmdNew() {}
    // The model was changed outside a menu command (a member drawn with the mouse): the sheet on show in the
    // drawing window and the titles of the diagrams on show follow the verdict on the design results they
    // were drawn from, as after a menu command.
    virtual void ketQuaDangHienTheoKetLuan() {}
    // Runs one of the main window's menu commands, named by its handler: "misetElement1Click",
    // "miSaoChepThanhClick", "miDichChuyenClick", "miSuaLuoiNhipClick", "miSuaLuoiTangClick",
    // "miBoTriThepDamClick", "miBoTriThepCotClick", "miMBKCClick", "miBVDamClick", "miBVCotClick",
    // "miBanVeMongClick", "miTheHienBVMongClick", "miThongKeThepDamClick", "miThongKeThepCotClick",
    // "mixyplaneClick", "mixzPlaneClick", "miyzPlaneClick", "mihienthidayduClick", "miXoaThanh1Click".
    virtual void ChayLenh(const std::string& /*handler*/) {}
    // Makes the window of that objectName ("TForm2D", "TForm3D", "TFrmBanVe") the active view.
    virtual void KichHoatCuaSo(const std::string& /*window*/) {}
    // Whether that window is the active view now.
    virtual bool LaCuaSoHoatDong(const std::string& /*window*/) const { return false; }
    virtual void setKieuBanVeChon(int /*kind*/) {}
    virtual void setDangCheDoBanVe(bool /*on*/) {}
    // The program's progress window: opened (not modal) with a caption and a label, its bar set, closed.
    virtual void MoTienTrinh(const std::string& /*caption*/, const std::string& /*label*/) {}
    virtual void DatTienTrinh(int /*percent*/) {}
    virtual void DongTienTrinh() {}
    // The section and stations of the members added with the mouse (the new-member window's values).
    virtual ThongSoThanhMoi thongSoThanhMoi() const { return {}; }
    // The axis-naming settings of the run (start labels and directions).
    virtual CaiDatTenTruc caiDatTenTruc() const { return {}; }
    // The member information window for the member at index IDThanh, modal.
    virtual void ThongTinThanh(int /*IDThanh*/) {}
    // The force windows of a member (index phantuqr), modal: shear 2-2 and moment 3-3, or the other
    // components; the case and component are the view object's THT_BieuDo and Bdnow.
    virtual void NoiLucQ2M3(int /*phantuqr*/) {}
    virtual void NoiLucKhac(int /*phantuqr*/) {}
    // Prepares the span grid editor: one axis only (Sua1luoi), its index, along X or Y.
    virtual void ChuanBiSuaLuoiNhip(bool /*Sua1luoi*/, int /*IDLuoiSua*/, bool /*SuaLuoiX*/) {}
    // The storey grid editor opened on storey IDTang (a right press on its "Z" label), modal; on OK the
    // grid, the names and the views follow and the project is marked modified.
    virtual void SuaLuoiTangTaiTang(int /*IDTang*/) {}
};

} // namespace kp
