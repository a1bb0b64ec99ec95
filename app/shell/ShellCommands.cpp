// Main-window commands of the shell itself: toolbars, looks, the design-code switch, help and update check.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addShellCommands(CommandHandlers&) {}

} // namespace kp
