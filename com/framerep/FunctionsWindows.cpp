// DatChuUnicode: the title of one of this process's own top-level windows (Qt Gui), found by its id.

#include "com/framerep/Framerep.h"

#include <QGuiApplication>
#include <QString>
#include <QWindow>

namespace framerep {

void DatChuUnicode(std::uintptr_t window, const std::string& text) {
    if (window == 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->handle() && static_cast<std::uintptr_t>(w->winId()) == window) {
            w->setTitle(QString::fromStdString(text));
            return;
        }
    }
}

} // namespace framerep
