#pragma once
// What the shell's command areas ask of the main window: the open project and the state kept beside it, the
// views, the window's items and dialogs, the file chooser and the project life cycle's services. A command
// area works over this interface only, so it builds and runs against a small stand-in as well as against the
// main window (TFormMain), which implements it.

#include "app/input/DialogConventions.h"

#include <functional>
#include <map>
#include <string>

class QAction;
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
}

class ModelViews;
class ProjectReaderHooks;
class ViewHost;
struct ProjectTables;
struct RememberedDialogValues;
struct ShellSettings;
struct ThongSoThanhMoi;

// The handlers of the menu and toolbar items by objectName; each command area adds its own.
using CommandHandlers = std::map<std::string, std::function<void()>>;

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
    // The detail window's document with its view, where the drawing library draws.
    virtual cad::DrawingTarget banVe() = 0;
    // The drawing library's progress window (owned by the window, made at its first use; never null).
    virtual ui::Progress* tienTrinhVe() = 0;

    // --- the window's items and dialogs
    // The item of that objectName (menu item, toolbar item, submenu); null when none.
    virtual QAction* item(const std::string& name) const = 0;
    // The parent of the command areas' dialogs.
    virtual QWidget* dialogParent() = 0;
    // The opener of help topics that the dialogs' "&Trợ giúp" buttons use.
    virtual input::HelpOpener helpOpener() = 0;
    // The program's one storey dialog ("Xem theo tầng"), kept between uses so that it shows the last choices.
    virtual input::TFormXemtheotang& xemTheoTangDialog() = 0;
    // The path chosen in the open or save dialog; empty when the user cancelled.
    virtual std::string chooseFile(const FileDialogRequest& request) = 0;

    // --- the project life cycle's services
    // Saves the project (the save-as dialog first when it has no file yet); true when the file was written.
    virtual bool tbGhiTepClick() = 0;
    // The hooks the project reader calls while it reads (its view steps and the progress window).
    virtual ProjectReaderHooks* readerHooks() = 0;
    // The recent-file items built again from the recent-file list.
    virtual void refreshRecentFiles() = 0;
};

} // namespace kp
