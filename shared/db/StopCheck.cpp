/*
 * Registers a callback with SQLite for the object's lifetime, so the engine itself polls for a
 * stop.
 */
#include "shared/db/StopCheck.h"

#include <sqlite3.h>

#include <utility>

namespace db {

StopCheck::StopCheck(Connection& c, std::function<bool()> stop) : m_c(c), m_stop(std::move(stop)) {
    if (m_c.isOpen())
        sqlite3_progress_handler(m_c.handle(), kSteps, &StopCheck::look, this);
}

StopCheck::~StopCheck() {
    if (m_c.isOpen())
        sqlite3_progress_handler(m_c.handle(), 0, nullptr, nullptr);
}

int StopCheck::look(void* self) {
    auto* s = static_cast<StopCheck*>(self);
    if (!s->m_stop || !s->m_stop())
        return 0;
    // Set before SQLite reports the interrupt, so that error is already quiet when raised.
    if (!s->m_quiet)
        s->m_quiet.emplace();
    return 1;
}

bool isStop(const DbError& e) { return (e.code() & 0xff) == SQLITE_INTERRUPT; }

} // namespace db
