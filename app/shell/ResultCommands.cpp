// Main-window commands of the results: force diagrams, reactions and the result display options.

#include "app/shell/TFormMain.h"

namespace kp {

void TFormMain::addResultCommands(CommandHandlers&) {}

} // namespace kp
