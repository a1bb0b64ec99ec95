// Main-window commands that make a project from another program's data.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addImportCommands(CommandHandlers&) {}

} // namespace kp
