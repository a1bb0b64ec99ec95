/*
 * Creates the drawing view and its right-click zoom and pan menu. The window zoom goes on after
 * its menu click, so a shared marker remembers that it is running: the menu action sets it and
 * turns highlighting off, and commandEnded clears it and turns highlighting on. The menu and the
 * marker go with the view, while the caller's flag must outlive it.
 */
#include "app/foundation/SoilView.h"

#include "platform/cad/view/CadView.h"

#include <QAction>
#include <QMenu>

namespace kp::foundation {

cad::CadView* taoVDView(QWidget* parent, bool* choPhepBatDiem) {
    auto* v = new cad::CadView(parent);
    v->setObjectName("VDView");
    v->setMinimumSize(360, 360);
    v->setMousePointer(10);
    auto* menu = new QMenu(v);
    menu->setObjectName("Popup_tool2D");
    auto them = [&](const char* name, const char* text, auto fn) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, v, fn);
    };
    // The highlight comes back when the window zoom ends, picked or cancelled.
    auto* dangZoom = new bool(false);
    QObject::connect(v, &QObject::destroyed, [dangZoom] { delete dangZoom; });
    QObject::connect(v, &cad::CadView::commandEnded, v, [dangZoom, choPhepBatDiem] {
        // The end of a command other than the window zoom must leave the flag alone.
        if (!*dangZoom) return;
        *dangZoom = false;
        if (choPhepBatDiem) *choPhepBatDiem = true;
    });
    them("ZoomWindow", "Xem theo cửa sổ", [v, dangZoom, choPhepBatDiem] {
        // Cancelled first, so that the end of an earlier window zoom cannot turn highlighting on
        // again after it is turned off here.
        v->cancelCommand();
        if (choPhepBatDiem) *choPhepBatDiem = false;
        *dangZoom = true;
        v->zoom("W");
    });
    them("ZoomIn", "Phóng to", [v] {
        v->cancelCommand();
        v->zoom("S", 1.1);
        v->update();
    });
    them("ZoomOut", "Thu nhỏ", [v] {
        v->cancelCommand();
        v->zoom("S", 0.85);
        v->update();
    });
    menu->addSeparator();
    them("Extend", "Xem toàn bộ", [v] { v->zoom("E"); });
    menu->addSeparator();
    them("Pan1", "Dịch chuyển sơ đồ", [v] { v->startPan(); });
    // Without this policy customContextMenuRequested is not emitted.
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(v, &QWidget::customContextMenuRequested, v,
                     [v, menu](const QPoint& p) { menu->popup(v->mapToGlobal(p)); });
    return v;
}

} // namespace kp::foundation
