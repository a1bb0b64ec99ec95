#include "app/shell/LockIndicator.h"

#include "app/project/CommandState.h"
#include "app/shell/ToolbarIcons.h"

#include <QAction>
#include <QMenu>

namespace kp {

void hienTrangThaiKhoa(const std::function<QAction*(const std::string&)>& item,
                       const std::function<void(const QString&)>& statusPanel6, bool khoa) {
    for (const char* name : {"miKhoa", "miKhoa1"}) {
        QAction* a = item(name);
        if (!a) continue;
        a->setCheckable(true);
        a->setChecked(khoa);
        a->setIcon(toolbarIcon(khoa ? "miKhoa" : "miMoKhoa"));
    }
    statusPanel6(khoa ? QString::fromUtf8(kTrangThaiKhoa) : QString());
    // A greyed item tells why while the lock holds; unlocked, its tool tip is its caption again (the
    // selection alone then decides whether it is enabled).
    for (const std::string& name : MucTatKhiKhoa()) {
        QAction* a = item(name);
        if (!a) continue;
        const QString caption = a->text().remove(QLatin1Char('&'));
        a->setToolTip(khoa ? caption + QStringLiteral(" – ") + QString::fromUtf8(kLyDoKhoa) : caption);
        a->setStatusTip(khoa ? QString::fromUtf8(kLyDoKhoa) : QString());
        // Menus show tool tips only when asked to.
        for (QObject* o : a->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) menu->setToolTipsVisible(true);
    }
}

} // namespace kp
