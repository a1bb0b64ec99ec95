// Main-window commands that edit the model: storeys, splitting, moving, copying, supports, stations.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addModelEditCommands(CommandHandlers&) {}

} // namespace kp
