#pragma once
// What the shell's command areas ask of the main window: the open project and the state kept beside it, the
// views, the window's items and dialogs, the file chooser and the project life cycle's services. A command
// area works over this interface only, so it builds and runs against a small stand-in as well as against the
// main window (TFormMain), which implements it.

#include "app/input/DialogConventions.h"
#include "shared/settings/THeThong.h"

#include <functional>
#include <map>
#include <string>

class QAction;
class QPrinter;
class QPushButton;
class QWidget;

namespace cad {
class DrawingTarget;
}

namespace ui {
class Progress;
}

namespace kp {

namespace drawing {
struct LibraryState;
}

namespace input {
class TFormXemtheotang;
class TfrmSuaLuoiNhip;
} // namespace input

namespace foundation {
class TFormBoTriCoc;
}

class CommandItems;
class DocumentArea;
class ModelViews;
class ResultGraphics;
class WorkFolder;
struct TCongtrinh;
class ProjectReaderHooks;
class ViewHost;
struct ProjectTables;
struct RememberedDialogValues;
struct ShellSettings;
struct ThongSoThanhMoi;

// The handlers of the menu and toolbar items by objectName; each command area adds its own.
using CommandHandlers = std::map<std::string, std::function<void()>>;

// Where the window finds its system settings, its templates and its temporary folder.
struct ShellOptions {
    SystemPaths systemPaths = defaultSystemPaths();
    std::string templateFolder; // the built templates; empty: "Templates" beside the program
    std::string tempRoot;       // parent of the work folder; empty: the system's temporary folder
    std::string handOverSocket; // where other programs hand over projects; empty: no hand-over
};

// A file dialog the window asks for: open or save, its title, start folder and filter.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string folder;
    std::string filter;
};

class ShellHost {
public:
    virtual ~ShellHost() = default;

    // --- the open project and what the program keeps beside it for its run
    virtual ProjectTables& project() = 0;
    virtual RememberedDialogValues& DuLieuForm() = 0;
    virtual ShellSettings& shellSettings() = 0;
    // The drawing library's state between its calls.
    virtual drawing::LibraryState& drawingState() = 0;
    // The section and stations given to members added for this run (generated members may change them).
    virtual ThongSoThanhMoi& thongSoThanhMoi() = 0;
    // The system settings (the system database, the text height, the snaps).
    virtual THeThong& HeThong() = 0;
    // Whether a project is open (made, opened or imported) in the window.
    virtual bool DaMoCongTrinh() const = 0;
    virtual void setDaMoCongTrinh(bool on) = 0;
    // The working database of the open project (its file need not exist before the first save).
    virtual std::string TepCSDLLamViec() const = 0;
    virtual void setTepCSDLLamViec(const std::string& path) = 0;
    // The program's private work folder, where each project's working files get a folder of their own.
    virtual WorkFolder& workFolder() = 0;
    // The SAP2000/ETABS import's project object, kept for the program's run (its dialog's choices).
    virtual TCongtrinh& congTrinhNhap() = 0;
    virtual const ShellOptions& options() const = 0;
    // The program's version as the reports print it.
    virtual const std::string& PhienBanChuongTrinh() const = 0;
    // The program's title and the window's own caption (without the project's file).
    virtual const std::string& TieuDeChuongTrinh() const = 0;
    virtual const std::string& TieuDeCuaSoChinh() const = 0;
    // Whether the add-member mode is on ("Thêm thanh" ticked).
    virtual bool DangThemThanh() const = 0;
    // The storey whose beam drawing is on show (an index into DuLieuDamLT); -1 while none is.
    virtual int TangBanVeDam() const = 0;
    virtual void setTangBanVeDam(int tang) = 0;

    // --- the views
    virtual ModelViews& views() = 0;
    // What the view engine asks of the window: items, the drawing mode, the working database, the window
    // arrangement and the running command.
    virtual ViewHost& viewHost() = 0;
    // The active child window: 0 none, 1 the 3D view, 2 the 2D view, 3 the detail drawing.
    virtual int cuaSoDangChon() const = 0;
    // The document area: the views' child windows, their arrangement and the add-member mode.
    virtual DocumentArea& documentArea() = 0;
    // The detail window's document with its view, where the drawing library draws.
    virtual cad::DrawingTarget banVe() = 0;
    // The drawing library's progress window (owned by the window, made at its first use; never null).
    virtual ui::Progress* tienTrinhVe() = 0;
    // The load and result graphics installed on the views.
    virtual ResultGraphics& ketQua() = 0;
    // The names of the diagram on show (its load case, its force with the unit) that the views' titles carry.
    virtual void setBieuDo(const std::string& tenTruongHop, const std::string& tenNoiLuc) = 0;
    // The progress of the window's long jobs (reading, writing, importing a project).
    virtual ui::Progress& baoCao() = 0;

    // --- the window's items and dialogs
    // The states of the named items (enable, images, the load-case chooser).
    virtual CommandItems& commandItems() = 0;
    // The item of that objectName (menu item, toolbar item, submenu); null when none.
    virtual QAction* item(const std::string& name) const = 0;
    // The ortho button of the status bar, whose caption says whether ortho is on; never null.
    virtual QPushButton* BtnVuongGoc() const = 0;
    // The parent of the command areas' dialogs.
    virtual QWidget* dialogParent() = 0;
    // The opener of help topics that the dialogs' "&Trợ giúp" buttons use.
    virtual input::HelpOpener helpOpener() = 0;
    // The program's one storey dialog ("Xem theo tầng"), kept between uses so that it shows the last choices.
    virtual input::TFormXemtheotang& xemTheoTangDialog() = 0;
    // The program's one span grid editor, made at its first use.
    virtual input::TfrmSuaLuoiNhip& suaLuoiNhip() = 0;
    // Whether a pick on an axis label has prepared the span grid editor for one axis; asking clears it.
    virtual bool laySua1LuoiChoSan() = 0;
    // The program's one pile layout window (kept so that its layout outlives each use); null when none.
    virtual foundation::TFormBoTriCoc* formBoTriCoc() = 0;
    // The print dialog: the user's printer and settings put into `printer`; false when the user cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // Opens a file or an address with the desktop's application; false when that failed.
    virtual bool moBangUngDung(const std::string& url) = 0;
    // The path chosen in the open or save dialog; empty when the user cancelled.
    virtual std::string chooseFile(const FileDialogRequest& request) = 0;

    // --- the project life cycle's services
    // Saves the project (the save-as dialog first when it has no file yet); true when the file was written.
    virtual bool tbGhiTepClick() = 0;
    // The hooks the project reader calls while it reads (its view steps and the progress window).
    virtual ProjectReaderHooks* readerHooks() = 0;
    // The recent-file items built again from the recent-file list.
    virtual void refreshRecentFiles() = 0;
    // The window's reset for a project that replaces the open one (items, panels, views, caption).
    virtual void resetWindowForNewProject() = 0;
    // The window's caption naming the open project's file.
    virtual void setProjectCaption() = 0;
    // The open project's file held against other programs' writes while it is open, and let go.
    virtual void lockProjectFile() = 0;
    virtual void unlockProjectFile() = 0;
};

} // namespace kp
