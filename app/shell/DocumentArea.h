#pragma once
// The main window's document area: the child windows of the 3D view, the 2D view and the detail drawing,
// which of them is active, their arrangement, and the add-member mode that the two model views run in. It
// works over the window's services (ShellHost), so it runs under a stand-in for the window as well.

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QEvent;
class QMdiArea;
class QMdiSubWindow;

namespace kp {

class ShellHost;

class DocumentArea : public QObject {
public:
    // Puts the window's three views (ShellHost::views) into `area`, named "MDIClient", the detail drawing's
    // window hidden, and arranges them whenever the area's size changes. The child windows live as long as
    // the area: closing one (its ×, its system menu, Ctrl+F4) only hides it, so neither it nor the view inside
    // it is ever deleted before the window. Closing the detail drawing returns to the structural scheme with
    // the model views arranged again. The window's services, the area and the views must outlive this object.
    DocumentArea(ShellHost& w, QMdiArea& area);
    ~DocumentArea() override;

    QMdiArea& area() const { return m_area; }

    // --- the child windows ("TForm3D", "TForm2D", "TFrmBanVe")
    // The active one: 0 none, 1 the 3D view, 2 the 2D view, 3 the detail drawing.
    int cuaSoDangChon() const;
    // Activates the child window of that name; another name changes nothing.
    void KichHoatCuaSo(const std::string& window);
    bool LaCuaSoHoatDong(const std::string& window) const;
    // Before the item `item` runs: when its command draws in a model view whose window the user closed, that
    // window is shown again and made the active one. Other items change nothing.
    void hienCuaSoCanCho(const std::string& item);
    // The program's start: the detail drawing hidden, the 3D view active.
    void showStart();
    // For a project that replaces the open one: the detail drawing hidden, the two model views shown and
    // arranged.
    void showModelViews();

    // --- the arrangement
    // After a size change of the document area: the first puts the 3D view on the left half and the 2D view
    // on the right (not in the drawing mode, which waits for its own); each later one lays out the default
    // arrangement of the current mode.
    void SapLaiCuaSo();
    // The arrangement the view engine asks for after a child window was resized (the flag of that window) or,
    // with MacDinh, the default arrangement of the current mode. Nothing moves before the first arrangement.
    void SapLaiCuaSo(bool MacDinh, bool Resize2D, bool Resize3D, bool ResizeBanVe);
    // The next arrangement is a first one again; until then the views' own resizes arrange nothing (the
    // window is closing).
    void forgetArrangement() { m_daSapXepCuaSo = false; }

    // --- the add-member mode ("Thêm thanh" ticked)
    bool DangThemThanh() const { return m_themThanh; }
    // Starts the mode: the pick adds members on the layer "Thanh" with the system's snaps, the views' context
    // menus off, the project marked modified. A second use ends it. Nothing happens without a view object.
    void ThemPhanTuThanh();
    // Ends the mode: the views' context menus as they were, their running command cancelled, snaps off.
    // Outside the mode nothing changes.
    void CancelCmdNew();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user closed the child window `s`: hidden, another one made active; the detail drawing's also
    // returns to the scheme.
    void dongCuaSo(QMdiSubWindow* s);
    // Shows the child window `s` when it is hidden, without arranging the others.
    void hienCuaSo(QMdiSubWindow* s);

    ShellHost& m_w;
    QMdiArea& m_area;
    QPointer<QMdiSubWindow> m_sub2D;
    QPointer<QMdiSubWindow> m_sub3D;
    QPointer<QMdiSubWindow> m_subBanVe;
    bool m_daSapXepCuaSo = false; // the first arrangement has been made
    bool m_dangSapXep = false;    // the child windows are being moved by the arrangement
    bool m_themThanh = false;
    std::vector<int> m_viewMenuPolicies; // context-menu policies of the 2D and 3D views outside the mode
};

} // namespace kp
