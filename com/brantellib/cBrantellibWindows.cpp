// The window helpers of cBrantellib: this process's own top-level windows (Qt Gui), found by their id or
// caption. Without a Qt GUI application there are no windows, and nothing is found.

#include "com/brantellib/LibraryState.h"
#include "com/brantellib/cBrantellib.h"

#include <QGuiApplication>
#include <QString>
#include <QWindow>

namespace brantellib {

namespace {

QWindow* windowById(std::uintptr_t hwnd) {
    // The cast also rejects a plain QCoreApplication, which has no windows to list.
    if (hwnd == 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    // handle() is tested before winId(), because winId() would create a native window for one that
    // has none yet.
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && static_cast<std::uintptr_t>(w->winId()) == hwnd) return w;
    return nullptr;
}

} // namespace

std::uintptr_t cBrantellib::PrepareWinSearch(const std::string& caption, bool keepCase) {
    m_TieuDeCanTim = keepCase ? caption : QString::fromStdString(caption).toUpper().toStdString();
    return m_CuaSoTimThay;
}

// lParam must agree with how PrepareWinSearch stored the caption: 0 upper-cases the title and
// needs a caption stored with keepCase false, while other values compare as written.
std::int32_t cBrantellib::EnumWinProc(std::uintptr_t hwnd, std::int32_t lParam) {
    m_err = {};
    QWindow* w = windowById(hwnd);
    if (!w || !w->isVisible() || w->parent() || w->transientParent()) return 1;
    QString title = w->title().left(127);
    // An untitled window is passed over even when the caption is empty, which every title would
    // contain.
    if (title.isEmpty()) return 1;
    if (lParam == 0) title = title.toUpper();
    if (!title.contains(QString::fromStdString(m_TieuDeCanTim), Qt::CaseSensitive)) return 1;
    m_CuaSoTimThay = hwnd;
    return 0;
}

std::int32_t cBrantellib::ShowActiveWindows(const std::string& Caption) {
    m_err = {};
    PrepareWinSearch(Caption, true);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The first match ends the loop, so with several matching windows the order of Qt's list
        // decides.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->handle() && EnumWinProc(static_cast<std::uintptr_t>(w->winId()), 1) == 0) break;
    }
    if (QWindow* found = windowById(m_CuaSoTimThay)) {
        // Only a minimized window is restored; showNormal on a maximized one would shrink it.
        if (found->windowStates() & Qt::WindowMinimized) found->showNormal();
        found->raise();
        found->requestActivate();
    }
    return 0;
}

void cBrantellib::SetUniText(std::uintptr_t hwnd, const std::string& sUniText) {
    m_err = {};
    if (QWindow* w = windowById(hwnd))
        w->setTitle(QString::fromStdString(detail::shownText(sUniText, detail::state().captionFontFlag)));
}

} // namespace brantellib
