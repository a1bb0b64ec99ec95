// Main-window commands of the display, region and selection dialogs, the system settings and the about box.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addDisplayCommands(CommandHandlers&) {}

} // namespace kp
