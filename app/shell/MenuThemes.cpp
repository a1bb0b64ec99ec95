/*
 * Gives a window's menu bar, menus and toolbars one of a fixed set of colour themes, or the
 * desktop's own style. A theme name is resolved to a table row, the row is turned into a style
 * sheet, and the sheet is set on each widget together with a Fusion style that the window owns.
 * The window also records the resolved theme name in a property. A menu added later is compared
 * with that record: on a match it alone is styled, otherwise the whole window is done again.
 */
#include "app/shell/MenuThemes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>

#include <memory>

namespace kp {

namespace {

struct Look {
    const char* name;
    const char* barTop;    // toolbar and menu bar gradient
    const char* barBottom;
    const char* menu;      // pop-up menu background
    const char* highlight; // hovered or pressed item
    const char* border;    // item frame when hovered, menu frame
    const char* text;
};

// Colours stand in the order of the fields of Look. The "OfficeXP" row must stay, because lookOf
// falls back to it for unknown names.
constexpr Look kLooks[] = {
    {"Office2007", "#e3effd", "#c4d9f3", "#fafafa", "#ffe08f", "#e5b351", "#15428b"},
    {"Office2003", "#dbe9fd", "#9ebef5", "#f6f6f6", "#ffeec2", "#000080", "#000000"},
    {"OfficeXP", "#f0efea", "#e7e5dc", "#fcfcf9", "#c1d2ee", "#316ac5", "#000000"},
    {"Professional", "#fafafa", "#dcdcdc", "#fdfdfd", "#b6cde9", "#5d87c4", "#1e1e1e"},
    {"Stripes", "#eeeeee", "#d6d6d6", "#f4f4f4", "#ffd28c", "#c08a32", "#202020"},
    {"Aluminum", "#f2f2f2", "#b4b4b4", "#ececec", "#a9b8c8", "#5f6f7f", "#101010"},
};

const Look* findLook(const std::string& theme) {
    for (const Look& l : kLooks) {
        if (theme == l.name) return &l;
    }
    return nullptr;
}

QString styleSheetOf(const Look& l) {
    // The six arguments fill %1 to %6 in order: bar top, bar bottom, menu, highlight, border,
    // text. Orientation "2" is Qt::Vertical, so an upright toolbar gets its gradient from left to
    // right, across its narrow side.
    QString s = QStringLiteral(
                    "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); color: %6; }"
                    "QMenuBar::item { background: transparent; padding: 3px 8px; }"
                    "QMenuBar::item:selected, QMenuBar::item:pressed { background: %4; border: 1px solid %5; }"
                    "QMenu { background: %3; color: %6; border: 1px solid %5; }"
                    "QMenu::item { padding: 4px 24px 4px 24px; }"
                    "QMenu::item:selected { background: %4; color: %6; }"
                    "QMenu::item:disabled { color: #8c8c8c; }"
                    "QMenu::separator { height: 1px; background: %5; margin: 3px 6px; }"
                    "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                    " border: 1px solid %2; spacing: 2px; }"
                    "QToolBar[orientation=\"2\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1,"
                    " stop:1 %2); }"
                    "QToolBar QToolButton { color: %6; padding: 2px 4px; border: 1px solid transparent; }"
                    "QToolBar QToolButton:hover { background: %4; border: 1px solid %5; }"
                    "QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: %5; color: white; }"
                    "QToolBar QToolButton:disabled { color: #8c8c8c; }")
                    .arg(QLatin1String(l.barTop), QLatin1String(l.barBottom), QLatin1String(l.menu),
                         QLatin1String(l.highlight), QLatin1String(l.border), QLatin1String(l.text));
    // This second QMenu rule comes later with equal weight, so it replaces the background alone;
    // text colour and border stay. The band takes 8% of the width, 16 pixels in a menu 200 pixels
    // wide.
    if (std::string(l.name) == "Stripes") {
        // Stripes: the menus get a narrow band along their left edge, where the check marks sit.
        s += QStringLiteral("QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:0.08 %1,"
                            " stop:0.081 %2, stop:1 %2); }")
                 .arg(QLatin1String(l.barBottom), QLatin1String(l.menu));
    }
    return s;
}

// The look of `theme` (an unknown name: "OfficeXP"); null for the desktop's own style.
const Look* lookOf(const std::string& theme) {
    if (theme == "Default") return nullptr;
    const Look* look = findLook(theme);
    return look ? look : findLook("OfficeXP");
}

} // namespace

void apDungGiaoDien(QMainWindow& window, const std::string& theme) {
    const Look* look = lookOf(theme);

    // One Fusion style for every themed widget of this window; the desktop's style otherwise.
    QStyle* style = nullptr;
    if (look) {
        // Found again by its object name, so changing themes reuses one style object.
        // QWidget::setStyle takes no ownership, hence the window as parent. If Fusion cannot be
        // created, the application's style is used with the same sheet.
        style = window.findChild<QStyle*>(QStringLiteral("menuThemeStyle"), Qt::FindDirectChildrenOnly);
        if (!style) {
            style = QStyleFactory::create(QStringLiteral("Fusion"));
            if (style) {
                style->setObjectName(QStringLiteral("menuThemeStyle"));
                style->setParent(&window);
            }
        }
    }
    const QString sheet = look ? styleSheetOf(*look) : QString();
    QList<QWidget*> widgets;
    widgets << window.menuBar();
    for (QMenu* m : window.findChildren<QMenu*>()) widgets << m;
    for (QToolBar* t : window.findChildren<QToolBar*>()) widgets << t;
    for (QWidget* w : widgets) {
        w->setStyle(style ? style : QApplication::style());
        w->setStyleSheet(sheet);
    }
    // The resolved name is stored, not the one asked for: an unknown theme is recorded as
    // "OfficeXP", so asking for it again still matches.
    window.setProperty("menuTheme", QString::fromUtf8(look ? look->name : "Default"));
}

void apDungGiaoDienChoMenu(QMainWindow& window, QMenu& menu, const std::string& theme) {
    const Look* look = lookOf(theme);
    QStyle* style =
        look ? window.findChild<QStyle*>(QStringLiteral("menuThemeStyle"), Qt::FindDirectChildrenOnly) : nullptr;
    // The short path needs both the same resolved theme and, for a look, the window's shared
    // style. With "Office2003" recorded and "Stripes" asked for, the whole window is restyled, so
    // that its menus and bars don't mix two themes.
    if (window.property("menuTheme").toString() != QString::fromUtf8(look ? look->name : "Default") ||
        (look && !style)) {
        apDungGiaoDien(window, theme);
        return;
    }
    menu.setStyle(style ? style : QApplication::style());
    menu.setStyleSheet(look ? styleSheetOf(*look) : QString());
}

} // namespace kp
