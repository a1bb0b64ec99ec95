#include "shared/db/DbError.h"

#include "platform/ui/Notifier.h"

namespace db {

void raiseError(const std::string& text, int code) {
    ui::notifier().error("Thông báo", "Exception message = " + text);
    throw DbError(text, code);
}

} // namespace db
