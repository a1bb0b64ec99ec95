#include "shared/db/DbError.h"

#include "platform/ui/Notifier.h"

namespace db {

namespace {
thread_local int quietDepth = 0;
}

QuietErrors::QuietErrors() { ++quietDepth; }
QuietErrors::~QuietErrors() { --quietDepth; }

void raiseError(const std::string& text, int code) {
    if (quietDepth == 0)
        ui::notifier().error("Thông báo", "Exception message = " + text);
    throw DbError(text, code);
}

} // namespace db
