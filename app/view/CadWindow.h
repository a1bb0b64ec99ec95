#pragma once
// A window that hosts one CAD view filling its client area, with the view engine's control over it. The
// model view windows and the detail-drawing window derive from it.

#include "app/view/CadViewControl.h"
#include "platform/cad/model/Geometry.h"

#include <QWidget>

class QMenu;
class QAction;
class QTimer;

namespace cad {
class CadView;
class SelectionSet;
} // namespace cad

namespace kp {

class ModelViews;
class ViewHost;
class TDoHoa;

class CadWindow : public QWidget {
    Q_OBJECT
public:
    // `viewName` becomes the CAD view's objectName; the client area starts at width x height pixels.
    CadWindow(const QString& caption, const QString& viewName, int width, int height, QWidget* parent = nullptr);

    cad::CadView& view() { return *m_view; }
    CadViewControl& control() { return m_control; }

    // The model views this window belongs to (set once by ModelViews; null for a window on its own).
    void attach(ModelViews* views) { m_views = views; }
    ModelViews* views() const { return m_views; }

    // The context menu and whether it pops up on the right button.
    QMenu* menu() const { return m_menu; }
    bool AutoPopup = true;

    // Progress of a long job of the view (the DXF export): 1 opens the progress window, 2 to 90 set its
    // bar, above 90 close it; 0 and below do nothing.
    void ProgressBarPercent(int percent);

protected:
    ViewHost* host() const;
    TDoHoa* doHoa() const;
    QAction* addItem(QMenu* menu, const char* name, const char* caption, bool hint = true);
    // Opens the context menu at the pointer when its automatic pop-up is on.
    void popupMenu();
    // A resize that maximises the window or brings it back from maximised fits the drawing to the new size.
    void resizeEvent(QResizeEvent* event) override;
    // The flags of the main window's rearrangement for this window.
    virtual void resized() {}
    // Fits the whole drawing into the view (zoom extents).
    virtual void refit();
    void onWheel();

    ModelViews* m_views = nullptr;
    QMenu* m_menu = nullptr;

private:
    bool phongTo() const;

    cad::CadView* m_view;
    CadViewControl m_control;
    bool m_phongTo = false; // maximised at the last resize
};

// What the two model view windows share: key handling, the blinking highlight of a member whose
// information is on show, and the automatic pop-up of the context menu.
class ModelViewWindow : public CadWindow {
    Q_OBJECT
public:
    using CadWindow::CadWindow;

    // Esc leaves the add-member mode; Delete (with a project) does that and deletes the selected members.
    void keyDown(int key);

    // The blink timer (400 ms, off at creation) and the highlight fields it reads.
    QTimer* Timer1 = nullptr;
    int Vitri = -1;
    int Vitri3D = -1;
    int MauCu = 0;
    int MauCu3D = 0;
    bool iT = false;
    bool SuaLuoi = false;
    // The set of the picked entity in the 2D document ("ThanhInfo") or the candidates there ("FILTER1").
    cad::SelectionSet* mySelSetT = nullptr;
    // The same in the 3D document.
    cad::SelectionSet* mySelSet3D = nullptr;

    // One blink step.
    virtual void Timer1Timer() = 0;

    // A press in the view (connected to the view's mouseDown).
    virtual void mouseDown(Qt::MouseButton button, double x, double y, double z = 0.0);
    // The right press outside the add-member mode: menu state, then a member's information or force
    // window, or the editor of a span axis; otherwise the menu opens.
    void rightPress(double x, double y, double z);
    // A move: in the add-member mode, entering this view moves the point input here.
    void mouseMoved();
    // The selection window that a press on empty space started has been made (the set "CHONTHANH").
    void windowPress();
    // A line input in the add-member mode: the line becomes a member, and the input goes on from its end.
    void lineDrawn(cad::Point3 a, cad::Point3 b);
    // The left press in the selection mode at model point (x, y, z) of this view.
    void selectionPress(double x, double y, double z);
    // Which view this is for ManHinhHoatDong: 2 the 2D view, 1 the 3D view.
    virtual int screenCode() const = 0;

protected:
    void setUp();
    bool m_choCuaSo = false; // a selection window started by a press is under way
    // Sets colour and pen width of the entity at `index` of `set` in `doc` and redraws it.
    void paint(cad::SelectionSet* set, int index, bool is2D, int color, double pen);
};

// The 2D view window: control VD2D, caption "Hiển thị không gian 2D" while no project is drawn, context
// menu Popup_tool2D.
class TForm2D : public ModelViewWindow {
    Q_OBJECT
public:
    explicit TForm2D(QWidget* parent = nullptr);
    void Timer1Timer() override;
    int screenCode() const override { return 2; }
    // Check marks of the drawing-mode submenu from the view object's CheDoVe.
    void markDrawingMode();
    // Check marks and enabled items of the context menu before it opens.
    void menuState();

private:
    void resized() override;
    void planeItem(const char* handler, QAction* item);
    void drawingModeItem(const char* handler, int mode);
    void tbSDKCClick();
};

// The 3D view window: control VD3D, caption "Hiển thị không gian 3D" while no project is drawn, context
// menu Popup_Tool.
class TForm3D : public ModelViewWindow {
    Q_OBJECT
public:
    explicit TForm3D(QWidget* parent = nullptr);
    void Timer1Timer() override;
    int screenCode() const override { return 1; }

private:
    void resized() override;
};

// The detail-drawing window: control VDBanVe, caption "Thể hiện bản vẽ chi tiết".
class TFrmBanVe : public CadWindow {
    Q_OBJECT
public:
    explicit TFrmBanVe(QWidget* parent = nullptr);

    // A press in the drawing (connected to the view's mouseDown): the right button sets the menu's state,
    // the left one picks beam or column titles in the selection mode.
    void mouseDown(Qt::MouseButton button, double x, double y, double z = 0.0);
    // Default item and dependent items of the menu from the kind of drawing on show.
    void menuState();

private:
    void resized() override;
    void titlePress(double x, double y, double z);
    // The window of a title press has been made (the set "CHONTHANH" of the drawing).
    void titleWindow();
    // Selects (or deselects) in both model views every member whose parent name is the title's.
    void chonTheoTieuDe(const cad::Entity& title, bool chon);
    void lockTitles();
    bool m_choCuaSo = false;
};

} // namespace kp
