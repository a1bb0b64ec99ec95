#pragma once
// The main window: the menus, toolbars and status bar, the document area with the model views, and the
// window's part of the life cycle of the one open project (the caption, the lock on the project file, the
// project information, closing); the rest of the life cycle is ProjectLifeCycle's (CommandAreas.h).
//
// The window implements the named items of the command states (CommandItems), what the view engine asks of
// it (ViewHost) and what the shell's command areas ask of it (ShellHost).

#include "app/input/RememberedDialogValues.h"
#include "app/project/CommandState.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/DocumentArea.h"
#include "app/shell/ShellHost.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/WorkFolder.h"
#include "app/view/ViewHost.h"
#include "drawing/services/LibraryState.h"
#include "shared/settings/THeThong.h"

#include <QMainWindow>

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class QAction;
class QByteArray;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QPrinter;
class QToolBar;

namespace cad {
class CadView;
class DrawingTarget;
}

namespace kp {

namespace foundation {
enum class LoaiDanhSach;
class TFormBoTriCoc;
}

namespace input {
struct DefinitionContext;
struct LoadContext;
class TfrmSuaLuoiNhip;
class TFormXemtheotang;
}

class HandOverServer;
class ModelViews;
class ResultGraphics;
class Tformbaocao;
class Tfrmtientrinh;
class UpdateCheck;
class TFormSuaThongTinCT;

// Returns the chosen path, or an empty text when the user cancelled.
using FileChooser = std::function<std::string(const FileDialogRequest&)>;
// The print dialog the window asks for: the user's printer and settings put into the printer; false when the
// user cancelled.
using PrinterChooser = std::function<bool(QPrinter&)>;

class TFormMain : public QMainWindow, public CommandItems, public ViewHost, public ShellHost {
    Q_OBJECT
public:
    // Creation: system settings, snap defaults, dialog defaults, work folder, captions, status bar,
    // settings file, working-database path, library start routines.
    explicit TFormMain(const ShellOptions& options = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Showing: the no-project state, the check of the system settings and the command line (the
    // arguments after the program name). False when the program must end (the window has been closed).
    bool FormShow(const QStringList& arguments);

    // --- the window's part of the project life cycle (the rest is ProjectLifeCycle's)
    // Opens the command line's text unless it is empty or blank.
    void MoTepTheoTen(const std::string& text);
    // Saves the project (ProjectLifeCycle); true when the project file was written.
    bool tbGhiTepClick() override;
    void TBThayDoiThongTinCongTrinhClick();
    void mn_ThoatClick();
    void pmToolbarPopup();

    // --- the drawing commands (DrawingCommands)
    // "Xuất bản vẽ sang CAD": the active child window's drawing written to a DXF file chosen by the user; an
    // existing file is overwritten only on Yes and never while another program holds it; the outcome is told.
    void midxftocad1Click();
    // "Thể hiện bản vẽ móng": the dialog's choice of the foundation plan of the working plane's storey and the
    // footing details (beside the plan when it was just drawn).
    void miTheHienBVMongClick();

    // How the print commands ask for the printer (tests answer instead of the print dialog).
    void setPrinterChooser(PrinterChooser chooser) { m_choosePrinter = std::move(chooser); }

    // --- the shell's services (the commands are ShellCommands')
    // The help opener that the dialogs' "&Trợ giúp" buttons use: ShellCommands' help.
    input::HelpOpener helpOpener() override;
    // The hand-over messages of another program (HandOver.h): a project to open (the result 1 once the
    // open has finished, 0 for another identifier or a payload too short), and coming to the front.
    std::uint32_t NhanTepTuPhienBanKhac(std::uint32_t dwData, const QByteArray& payload);
    void DuaCuaSoLenTruoc();
    HandOverServer* handOver() const { return m_handOver; }
    UpdateCheck& updateCheck() { return *m_updateCheck; }
    // How files and addresses are opened with the desktop's applications (tests record them instead).
    void setUrlOpener(std::function<bool(const std::string&)> opener) { m_openUrl = std::move(opener); }

    // --- state
    ProjectTables& project() override { return m_project; }
    // The drawing library's state for the program's run, handed to every export of norvikcad.
    kp::drawing::LibraryState& drawingState() override { return m_drawingState; }
    RememberedDialogValues& DuLieuForm() override { return m_duLieuForm; }
    // The program's one pile layout window (made with the window, kept until the program ends): the
    // pile-cap list's add and edit dialog opens it (foundation::hopThoaiMuc).
    foundation::TFormBoTriCoc* formBoTriCoc() override { return m_formBoTriCoc; }
    THeThong& HeThong() override { return m_heThong; }
    ModelViews& views() override { return *m_views; }
    ResultGraphics& ketQua() override { return *m_ketQua; }
    void setBieuDo(const std::string& tenTruongHop, const std::string& tenNoiLuc) override {
        m_tenTHBieuDo = tenTruongHop;
        m_tenNoiLucBieuDo = tenNoiLuc;
    }
    ThongSoThanhMoi& thongSoThanhMoi() override { return m_thongSoThanhMoi; }
    ShellSettings& shellSettings() override { return m_settings; }
    const std::string& ThuMucLamViec() const { return m_workFolder.path(); }
    const std::string& ThuMucCuoi() const { return m_settings.ThuMucCuoi; }
    const std::string& TieuDeCuaSoChinh() const override { return m_tieuDeCuaSoChinh; }
    const std::string& TieuDeChuongTrinh() const override { return m_tieuDeChuongTrinh; }
    const std::string& PhienBanChuongTrinh() const override { return m_phienBanChuongTrinh; }
    bool DaMoCongTrinh() const override { return m_daMoCongTrinh; }
    void setDaMoCongTrinh(bool on) override;
    bool CongTrinhThayDoi() const { return m_project.CongTrinhThayDoi; }
    // The storey whose beam drawing is on show (an index into DuLieuDamLT); -1 while none is, which is the
    // state at start and after a project has been opened, made or closed.
    int TangBanVeDam() const override { return m_tangBanVeDam; }
    void setTangBanVeDam(int tang) override { m_tangBanVeDam = tang; }
    void setCongTrinhThayDoi(bool on) { m_project.CongTrinhThayDoi = on; }
    QString statusText(int panel) const;
    // The item of that objectName (menu item, toolbar item, submenu); null when none.
    QAction* item(const std::string& name) const override;
    // Every menu and toolbar item by its objectName.
    const std::map<std::string, QAction*>& items() const { return m_items; }
    QComboBox* CbTHTai() const { return m_cbTHTai; }
    QPushButton* BtnVuongGoc() const override { return m_btnVuongGoc; }
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // --- ShellHost (the rest of it)
    ViewHost& viewHost() override { return *this; }
    CommandItems& commandItems() override { return *this; }
    QWidget* dialogParent() override { return this; }
    input::TFormXemtheotang& xemTheoTangDialog() override;
    void setTepCSDLLamViec(const std::string& path) override { m_tepCSDLLamViec = path; }
    WorkFolder& workFolder() override { return m_workFolder; }
    TCongtrinh& congTrinhNhap() override { return m_congTrinhNhap; }
    const ShellOptions& options() const override { return m_options; }
    bool DangThemThanh() const override { return m_area && m_area->DangThemThanh(); }
    // The child windows, their arrangement and the add-member mode (made with the window).
    DocumentArea& documentArea() override { return *m_area; }
    int cuaSoDangChon() const override { return m_area ? m_area->cuaSoDangChon() : 0; }
    ui::Progress& baoCao() override;
    input::TfrmSuaLuoiNhip& suaLuoiNhip() override;
    bool laySua1LuoiChoSan() override;
    bool choosePrinter(QPrinter& printer) override;
    bool moBangUngDung(const std::string& url) override;
    void resetWindowForNewProject() override;
    void setProjectCaption() override;
    void lockProjectFile() override;
    void unlockProjectFile() override;

    // --- CommandItems
    void setItemEnabled(const std::string& item, bool enabled) override;
    std::string caption() const override;
    void clearLoadCases() override;
    void addLoadCase(const std::string& name) override;
    void setCurrentLoadCase(int index) override;
    void setItemImage(const std::string& item, int image) override;

    // --- ViewHost
    void setStatusText(int panel, const std::string& text) override;
    void BatTatMuc(const std::string& item, bool enabled) override;
    void setItemChecked(const std::string& item, bool checked) override;
    void BatTatMenuSuaSoDo(bool Grid, bool MoveNode, bool MemberEdit, bool SlabDelete) override;
    void BatTatMenuGanThuocTinh(bool Members, bool Nodes, bool Slabs, bool AutoLoad) override;
    void BatTatMenuDam(bool Select, bool Steel, bool GroupEdit) override;
    void BatTatMenuCot(bool Select, bool Steel, bool GroupEdit) override;
    bool CongTrinhDaKhoa() const override { return m_project.DaChayThietKe; }
    void ketQuaDangHienTheoKetLuan() override;
    bool DangCheDoBanVe() const override { return m_dangCheDoBanVe; }
    void setDangCheDoBanVe(bool on) override { m_dangCheDoBanVe = on; }
    int KieuBanVeChon() const override { return m_duLieuForm.DLFormXemtheotang.KieuBanVeChon; }
    void setKieuBanVeChon(int kind) override { m_duLieuForm.DLFormXemtheotang.KieuBanVeChon = kind; }
    // The progress of a view's long job (the DXF export) on the report window.
    void MoTienTrinh(const std::string& caption, const std::string& label) override;
    void DatTienTrinh(int percent) override;
    void DongTienTrinh() override;
    int THTaiHienHanh() const override { return m_project.Beside.THTaiHienHanh; }
    double TyLeTaiTapTrung() const override { return m_tyLeTaiTapTrung; }
    double TyLeTaiPhanBo() const override { return m_tyLeTaiPhanBo; }
    std::string TenTHBieuDo() const override { return m_tenTHBieuDo; }
    std::string TenNoiLucBieuDo() const override { return m_tenNoiLucBieuDo; }
    bool NhinTuTren2D() const override { return m_nhinTuTren2D; }
    void setNhinTuTren2D(bool on) override { m_nhinTuTren2D = on; }
    std::string TepCSDLLamViec() const override { return m_tepCSDLLamViec; }
    // The document area's work (DocumentArea); nothing before the area is made. The flags in the view engine's
    // order.
    void SapLaiCuaSo(bool MacDinh, bool Resize2D, bool Resize3D, bool ResizeBanVe) override {
        if (m_area) m_area->SapLaiCuaSo(MacDinh, Resize2D, Resize3D, ResizeBanVe);
    }
    void CancelCmdNew() override {
        if (m_area) m_area->CancelCmdNew();
    }
    void KichHoatCuaSo(const std::string& window) override {
        if (m_area) m_area->KichHoatCuaSo(window);
    }
    bool LaCuaSoHoatDong(const std::string& window) const override {
        return m_area && m_area->LaCuaSoHoatDong(window);
    }
    void ChayLenh(const std::string& handler) override;
    void ChuanBiSuaLuoiNhip(bool Sua1luoi, int IDLuoiSua, bool SuaLuoiX) override;
    void SuaLuoiTangTaiTang(int IDTang) override;
    ThongSoThanhMoi thongSoThanhMoi() const override { return m_thongSoThanhMoi; }
    CaiDatTenTruc caiDatTenTruc() const override { return m_duLieuForm.TenTruc; }
    // The member windows opened by a pick (ResultCommands).
    void ThongTinThanh(int IDThanh) override;
    void NoiLucQ2M3(int phantuqr) override;
    void NoiLucKhac(int phantuqr) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    // Sets the tool tip of an item that waits for an earlier step (BuocCanLamTruoc) to its state.
    void hienBuocCanLamTruoc(const std::string& name, QAction* a);
    class Hooks;

    // Building the window.
    void buildCommands();
    void addBaseLetterShortcuts();
    void buildStatusBar();
    void buildViews();
    void buildToolbarPopup();
    void connectCommands();
    void notYetAvailable();
    // The handlers of the menu and toolbar items by objectName; each area of commands adds its own, in the
    // file named beside it.
    void addFileCommands(CommandHandlers& h); // TFormMain.cpp
    // The update check's timer runs from here on; the hand-over listens once the window is complete.
    void startShellServices();
    // The detail window's document with its view, where the library draws.
    cad::DrawingTarget banVe() override;
    // The drawing library's progress window.
    ui::Progress* tienTrinhVe() override;
    ProjectReaderHooks* readerHooks() override;
    void refreshRecentFiles() override;
    void applyTheme(const std::string& theme);

    std::string chooseFile(const FileDialogRequest& request) override;
    // FormClose: the working files removed, the settings written, the view object released.
    void FormClose();

    ShellOptions m_options;
    ProjectTables m_project;
    kp::drawing::LibraryState m_drawingState; // the drawing library's state between its calls
    TCongtrinh m_congTrinhNhap; // CongTrinhNhap: the SAP/ETABS import object, kept for the whole run
    RememberedDialogValues m_duLieuForm;
    THeThong m_heThong;
    ShellSettings m_settings;
    WorkFolder m_workFolder;
    ThongSoThanhMoi m_thongSoThanhMoi;
    std::string m_tepCSDLLamViec;
    std::string m_phienBanChuongTrinh;
    std::string m_tieuDeChuongTrinh;
    std::string m_tieuDeCuaSoChinh;
    std::string m_tenTHBieuDo;
    std::string m_tenNoiLucBieuDo;
    bool m_daMoCongTrinh = false;
    bool m_dangCheDoBanVe = false;
    bool m_nhinTuTren2D = true;
    bool m_closing = false;
    bool m_closed = false;
    double m_tyLeTaiTapTrung = 1.0;
    double m_tyLeTaiPhanBo = 1.0;
    int m_lockFd = -1;
    int m_tangBanVeDam = -1; // TangBanVeDam

    // Why the user has no home folder to keep data and settings in (HOME not set or missing); empty when
    // there is one. Without one the program writes nothing there and ends at its start.
    std::string m_khongCoThuMucNha;
    std::map<std::string, QAction*> m_items;
    // The items a window without a project keeps enabled (new, open, the imports, help); the others wait for
    // a project while none is open. Taken when the window first shows.
    std::set<std::string> m_khongCanCongTrinh;
    std::map<std::string, QMenu*> m_menus;
    std::map<std::string, QToolBar*> m_toolbars;
    QMenu* m_pmToolbar = nullptr;
    QAction* m_mruPlace = nullptr;
    std::vector<QAction*> m_mruActions;
    QLabel* m_panels[9] = {};
    QComboBox* m_cbTHTai = nullptr;
    QPushButton* m_btnVuongGoc = nullptr;
    // The load and result graphics installed on the views; owned here, outlives m_views.
    std::shared_ptr<ResultGraphics> m_ketQua;
    std::unique_ptr<ModelViews> m_views;
    std::unique_ptr<DocumentArea> m_area; // over m_views, inside the window's central QMdiArea
    std::unique_ptr<input::TfrmSuaLuoiNhip> m_suaLuoiNhip; // the program's one span grid editor
    bool m_sua1LuoiChoSan = false; // a pick on an axis label prepared the editor for the command it runs next
    input::TFormXemtheotang* m_xemTheoTang = nullptr;      // the program's one storey dialog (a child)
    std::unique_ptr<Hooks> m_hooks;
    Tformbaocao* m_formBaoCao = nullptr;
    Tfrmtientrinh* m_tienTrinhVe = nullptr; // the drawing library's progress window, made at its first use
    TFormSuaThongTinCT* m_formSuaThongTinCT = nullptr;
    foundation::TFormBoTriCoc* m_formBoTriCoc = nullptr; // a child, so that its layout outlives each use
    FileChooser m_chooseFile;
    PrinterChooser m_choosePrinter; // empty: the print dialog
    HandOverServer* m_handOver = nullptr;
    UpdateCheck* m_updateCheck = nullptr;
    std::function<bool(const std::string&)> m_openUrl;
};

} // namespace kp
