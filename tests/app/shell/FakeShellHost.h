#pragma once
// A stand-in for the main window under the shell's command areas: a project in memory, the model views over a
// recording view host, recording items, the drawing library's state, recording progresses, an ortho button,
// and a file chooser, save and printer that answer as the test says. No main window or menus are made; the
// work folder and the document area (a QMdiArea of its own, not shown) are made at their first use.

#include "app/input/RememberedDialogValues.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/DocumentArea.h"
#include "app/shell/ShellHost.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/WorkFolder.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/results/ResultGraphics.h"
#include "app/view/ViewControl.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/RecordingNotifier.h"

#include "../project/RecordingCommandItems.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kp::test {

// The application the stand-in's views need, made at the first call (or the one already running).
inline QApplication& shellAloneApp() {
    static int argc = 1;
    static char name[] = "shell_alone";
    static char* argv[] = {name, nullptr};
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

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
    THeThong& HeThong() override { return m_heThong; }
    bool DaMoCongTrinh() const override { return projectOpen; }
    void setDaMoCongTrinh(bool on) override { projectOpen = on; }
    std::string TepCSDLLamViec() const override { return host.tepCSDL; }
    void setTepCSDLLamViec(const std::string& path) override { host.tepCSDL = path; }
    WorkFolder& workFolder() override {
        if (!m_workFolder) m_workFolder = std::make_unique<WorkFolder>();
        return *m_workFolder;
    }
    TCongtrinh& congTrinhNhap() override { return m_congTrinhNhap; }
    const ShellOptions& options() const override { return shellOptions; }
    const std::string& PhienBanChuongTrinh() const override { return programVersion; }
    const std::string& TieuDeChuongTrinh() const override { return programTitle; }
    const std::string& TieuDeCuaSoChinh() const override { return windowTitle; }
    bool DangThemThanh() const override { return m_area && m_area->DangThemThanh(); }
    int TangBanVeDam() const override { return m_tangBanVeDam; }
    void setTangBanVeDam(int tang) override { m_tangBanVeDam = tang; }

    ModelViews& views() override { return m_views; }
    ViewHost& viewHost() override { return host; }
    int cuaSoDangChon() const override { return activeWindow; }
    DocumentArea& documentArea() override {
        if (!m_area) m_area = std::make_unique<DocumentArea>(*this, m_mdiArea);
        return *m_area;
    }
    // The detail window's document, without its view.
    cad::DrawingTarget banVe() override { return cad::DrawingTarget(m_views.VDBanVe().document()); }
    ui::Progress* tienTrinhVe() override { return drawingProgress ? drawingProgress : &progress; }
    ui::Progress& baoCao() override { return report; }
    ResultGraphics& ketQua() override { return results; }
    void setBieuDo(const std::string& tenTruongHop, const std::string& tenNoiLuc) override {
        host.tenTHBieuDo = tenTruongHop;
        host.tenNoiLucBieuDo = tenNoiLuc;
    }

    // An item made at its first request, so a command's own item can be seen disabled and enabled again.
    QAction* item(const std::string& name) const override {
        std::unique_ptr<QAction>& a = m_items[name];
        if (!a) a = std::make_unique<QAction>(QString::fromStdString(name));
        return a.get();
    }
    QPushButton* BtnVuongGoc() const override { return &m_btnVuongGoc; }
    CommandItems& commandItems() override { return items; }
    QWidget* dialogParent() override { return nullptr; }
    input::HelpOpener helpOpener() override { return {}; }
    input::TFormXemtheotang& xemTheoTangDialog() override {
        if (!m_xemTheoTang) m_xemTheoTang = std::make_unique<input::TFormXemtheotang>(m_duLieuForm.DLFormXemtheotang);
        return *m_xemTheoTang;
    }
    input::TfrmSuaLuoiNhip& suaLuoiNhip() override {
        if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>();
        return *m_suaLuoiNhip;
    }
    bool laySua1LuoiChoSan() override { return std::exchange(oneAxisPrepared, false); }
    foundation::TFormBoTriCoc* formBoTriCoc() override { return nullptr; }
    // Counts the request and answers `printerChosen` (false: Cancel).
    bool choosePrinter(QPrinter&) override {
        ++printerRequests;
        return printerChosen;
    }
    // Records the file or address and answers `openerWorks`.
    bool moBangUngDung(const std::string& url) override {
        opened.push_back(url);
        return openerWorks;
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
    void resetWindowForNewProject() override { ++windowResets; }
    void setProjectCaption() override { caption = windowTitle + "-[" + m_project.CongTrinh.TepVesk + "]"; }
    void lockProjectFile() override { locked = true; }
    void unlockProjectFile() override { locked = false; }

    RecordingViewHost host;
    RecordingCommandItems items;
    ui::RecordingProgress progress;
    ui::Progress* drawingProgress = nullptr; // set: the drawing progress in place of `progress`
    ui::RecordingProgress report;
    ShellOptions shellOptions;
    ResultGraphics results;
    std::string programVersion = "5.201215";
    std::string programTitle = "Kelvane Pro";
    std::string windowTitle = "Kelvane Pro";
    std::string caption; // the window's caption as setProjectCaption last made it
    bool projectOpen = false;
    bool oneAxisPrepared = false;
    bool printerChosen = false;
    int printerRequests = 0;
    bool openerWorks = true;
    std::vector<std::string> opened;
    int windowResets = 0;
    bool locked = false;
    int activeWindow = 0;
    std::string nextFile;
    std::vector<FileDialogRequest> fileRequests;
    std::function<bool()> onSave;
    int saves = 0;
    int recentFileRefreshes = 0;

private:
    // Made before the views, so that the views' windows go before the area that holds them.
    QMdiArea m_mdiArea;
    std::unique_ptr<DocumentArea> m_area;
    mutable QPushButton m_btnVuongGoc{QString::fromUtf8("Vuông góc: Tắt")};
    ProjectTables m_project;
    THeThong m_heThong;
    TCongtrinh m_congTrinhNhap;
    std::unique_ptr<WorkFolder> m_workFolder;
    std::unique_ptr<input::TfrmSuaLuoiNhip> m_suaLuoiNhip;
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
