// Main-window commands of the design run: the run options, the run window and the lock after it.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addDesignRunCommands(CommandHandlers&) {}

} // namespace kp
