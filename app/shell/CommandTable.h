#pragma once
// The main window's command table: every menu and toolbar item with its objectName, caption, shortcut
// and place. A menu item's place is the objectName of the menu that holds it ("tbMenuBar" for the menus
// of the menu bar); a toolbar item's place is its toolbar. Items that the command states switch but that
// the window never shows are listed with the place "" and exist hidden.

#include <span>

namespace kp {

enum class CommandKind { Item, Submenu, Separator };

struct CommandEntry {
    const char* name;     // objectName
    const char* caption;  // "&" marks the access key
    const char* shortcut; // Qt key sequence text, "" for none
    const char* place;    // objectName of the menu or toolbar; "" hidden
    CommandKind kind = CommandKind::Item;
};

// The toolbars in their docks, by objectName, with their captions.
struct ToolbarEntry {
    const char* name;
    const char* caption;
    const char* toggle; // objectName of the item of the toolbar pop-up menu that shows or hides it
    int area;           // Qt::ToolBarArea
};

std::span<const CommandEntry> commandTable();
std::span<const ToolbarEntry> toolbarTable();

} // namespace kp
