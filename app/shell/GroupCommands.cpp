// Main-window commands of the groups of beams, columns and footings.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addGroupCommands(CommandHandlers&) {}

} // namespace kp
