#pragma once
// The model views of the program: the 2D view window, the 3D view window and the detail-drawing window, and
// the view object of the open project bound to them. The program makes one ModelViews that lives as long
// as it does; the main window places the three windows in its document area (a test puts them side by side
// in a plain window). A fresh view object is made for every project opened, created or imported.
//
// The project reader's view steps (ProjectReaderHooks::initGraphics and buildViews) arrive here through the
// main window's hooks object, or through ModelViewHooks where there is no main window.

#include "app/project/io/ProjectReaderHooks.h"
#include "app/view/CadWindow.h"
#include "app/view/TDoHoa.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace kp {

class LoadGraphics;
class ViewHost;

class ModelViews {
public:
    // The windows are made at once, without a parent unless `parent` is given; the caller places them and
    // may reparent them. They are deleted with the ModelViews unless their parent has deleted them first.
    // `project` and `host` must outlive the ModelViews.
    ModelViews(ProjectTables& project, ViewHost& host, QWidget* parent = nullptr);
    ~ModelViews();
    ModelViews(const ModelViews&) = delete;
    ModelViews& operator=(const ModelViews&) = delete;

    ProjectTables& project() { return m_project; }
    ViewHost& host() { return m_host; }
    TForm2D& form2D() { return *m_form2D; }
    TForm3D& form3D() { return *m_form3D; }
    TFrmBanVe& formBanVe() { return *m_formBanVe; }
    ViewControl& Vdraw2D();
    ViewControl& Vdraw3D();
    ViewControl& VDBanVe();

    // Which view last took mouse input: 0 none, 1 the 3D view, 2 the 2D view.
    int ManHinhHoatDong = 0;
    // Point highlighting in the program's CAD views is active (the sounding and pile views set it).
    bool ChoPhepBatDiem = false;

    // The view object of the open project; null before the first project and after close().
    TDoHoa* DoHoa() { return m_doHoa.get(); }
    // Makes a fresh view object bound to the windows, replacing the current one, and returns it.
    TDoHoa& KhoiTaoDoHoa();
    // Frees the view object (the project is closed); the windows show the captions of no project.
    void close();

    // The load and result graphics (not owned; null: those calls draw nothing). Kept across view objects.
    void setLoadGraphics(LoadGraphics* load);

    // The project reader's view steps. initGraphics makes a fresh view object and sets up both documents
    // (InitGraPhic); buildViews builds the views of the project just read: zoom to extents, the 3D view,
    // the element counts, normal mouse mode and the selection-mode check marks.
    void initGraphics();
    void buildViews();

    // Window captions while no project is drawn.
    static constexpr const char* kCaption2D = "Hiển thị không gian 2D";
    static constexpr const char* kCaption3D = "Hiển thị không gian 3D";

private:
    ProjectTables& m_project;
    ViewHost& m_host;
    LoadGraphics* m_load = nullptr;
    // The windows may be reparented by whoever places them; whichever of the two ends first deletes them.
    QPointer<TForm2D> m_form2D;
    QPointer<TForm3D> m_form3D;
    QPointer<TFrmBanVe> m_formBanVe;
    std::unique_ptr<TDoHoa> m_doHoa;
};

// Reader hooks that run the view steps on a ModelViews: for tests and tools without a main window. The main
// window's own hooks object forwards to ModelViews the same way.
class ModelViewHooks : public ProjectReaderHooks {
public:
    explicit ModelViewHooks(ModelViews& views) : m_views(views) {}
    void initGraphics(ProjectTables&) override { m_views.initGraphics(); }
    void buildViews(ProjectTables&) override { m_views.buildViews(); }

private:
    ModelViews& m_views;
};

} // namespace kp
