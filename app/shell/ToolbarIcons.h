#pragma once
// The pictures of the toolbar items: standard actions from the desktop's freedesktop icon theme (Adwaita,
// of the Debian package adwaita-icon-theme), the structural ones from the program's own pictures (data/icons,
// built into the program as the resources ":/icons/<name>.svg"). The toolbars show the pictures with the
// captions as tooltips; the menus keep their texts.

#include <QIcon>

#include <string>

namespace kp {

// The picture of the toolbar item `name` (objectName); a null icon for an item that has none.
QIcon toolbarIcon(const std::string& name);

} // namespace kp
