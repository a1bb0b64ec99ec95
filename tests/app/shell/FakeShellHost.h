#pragma once
// A stand-in for the main window under the shell's command areas: a project in memory, the model views over a
// recording view host, the drawing library's state, a recording progress, and a file chooser and save that
// answer as the test says. No main window, menus or work folder are made.

#include "app/input/RememberedDialogValues.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/ShellHost.h"
#include "app/shell/ShellSettings.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/ViewControl.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/RecordingNotifier.h"

#include <QAction>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp::test {

class FakeShellHost : public ShellHost {
public:
    // The project's units: lengths in metres drawn in millimetres; a fresh view object over the views.
    FakeShellHost() {
        m_project.HS.HSmm = 1000;
        m_project.CongTrinh.CaoChu = 0.2;
        m_views.KhoiTaoDoHoa();
    }

    ProjectTables& project() override { return m_project; }
    RememberedDialogValues& DuLieuForm() override { return m_duLieuForm; }
    ShellSettings& shellSettings() override { return m_settings; }
    drawing::LibraryState& drawingState() override { return m_drawingState; }
    ThongSoThanhMoi& thongSoThanhMoi() override { return m_thanhMoi; }
    int TangBanVeDam() const override { return m_tangBanVeDam; }
    void setTangBanVeDam(int tang) override { m_tangBanVeDam = tang; }

    ModelViews& views() override { return m_views; }
    ViewHost& viewHost() override { return host; }
    int cuaSoDangChon() const override { return activeWindow; }
    // The detail window's document, without its view.
    cad::DrawingTarget banVe() override { return cad::DrawingTarget(m_views.VDBanVe().document()); }
    ui::Progress* tienTrinhVe() override { return &progress; }

    // An item made at its first request, so a command's own item can be seen disabled and enabled again.
    QAction* item(const std::string& name) const override {
        std::unique_ptr<QAction>& a = m_items[name];
        if (!a) a = std::make_unique<QAction>(QString::fromStdString(name));
        return a.get();
    }
    QWidget* dialogParent() override { return nullptr; }
    input::HelpOpener helpOpener() override { return {}; }
    input::TFormXemtheotang& xemTheoTangDialog() override {
        if (!m_xemTheoTang) m_xemTheoTang = std::make_unique<input::TFormXemtheotang>(m_duLieuForm.DLFormXemtheotang);
        return *m_xemTheoTang;
    }
    // Records the request and answers `nextFile` (empty: Cancel).
    std::string chooseFile(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        return nextFile;
    }

    // Counts the save and answers what `onSave` does (none: the user cancelled the save).
    bool tbGhiTepClick() override {
        ++saves;
        return onSave && onSave();
    }
    ProjectReaderHooks* readerHooks() override { return nullptr; }
    void refreshRecentFiles() override { ++recentFileRefreshes; }

    RecordingViewHost host;
    ui::RecordingProgress progress;
    int activeWindow = 0;
    std::string nextFile;
    std::vector<FileDialogRequest> fileRequests;
    std::function<bool()> onSave;
    int saves = 0;
    int recentFileRefreshes = 0;

private:
    ProjectTables m_project;
    RememberedDialogValues m_duLieuForm;
    ShellSettings m_settings;
    drawing::LibraryState m_drawingState;
    ThongSoThanhMoi m_thanhMoi;
    int m_tangBanVeDam = -1;
    ModelViews m_views{m_project, host};
    mutable std::map<std::string, std::unique_ptr<QAction>> m_items;
    std::unique_ptr<input::TFormXemtheotang> m_xemTheoTang;
};

} // namespace kp::test
