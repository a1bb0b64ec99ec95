#pragma once
// The looks of the menus and toolbars. Each of the seven theme names that the settings store maps to a
// look of our own: Qt's Fusion style with a palette and a short style sheet for the menu bar, the menus
// and the toolbars; "Default" leaves them to the desktop's own style.

#include <string>

class QMainWindow;
class QMenu;

namespace kp {

// Applies `theme` to the window's menu bar, every menu and every toolbar at once; an unknown name gives
// the look of "OfficeXP", the settings' default. The applied name is kept in the window's property
// "menuTheme".
void apDungGiaoDien(QMainWindow& window, const std::string& theme);
// Gives `menu`, made after `theme` was applied to the window, the look of the rest: only that menu is
// styled (styling every widget again is a visible part of opening a project, which rebuilds the recent
// files' menu). A window that does not carry `theme` yet gets the whole theme as apDungGiaoDien gives it.
void apDungGiaoDienChoMenu(QMainWindow& window, QMenu& menu, const std::string& theme);

} // namespace kp
