#include "Version.h"

namespace kp {

const char* versionText() { return VersionText; }

} // namespace kp
