#pragma once
// Long statements that end when asked: a big table read or written, a table copied by one INSERT ... SELECT.
// Work that asks whether to stop only between its statements runs one big table to its end; this asks within
// the statement, as the engine goes.

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <functional>
#include <optional>

namespace db {

// While it lives, every statement run through `c` asks `stop` after every kSteps steps of the engine's machine
// (a few rows of a table read or written: microseconds of work). True ends the statement there: it raises
// DbError with the code SQLITE_INTERRUPT, which is not shown, nor is any failure of the layer on this thread
// after it while the object lives (the caller knows it stopped and says so, or nothing). Made and ended on the
// thread that runs the statements; a rollback after the stop is run once the object is gone.
class StopCheck {
public:
    static constexpr int kSteps = 1000;

    StopCheck(Connection& c, std::function<bool()> stop);
    ~StopCheck();
    StopCheck(const StopCheck&) = delete;
    StopCheck& operator=(const StopCheck&) = delete;

    // A statement was ended by `stop`.
    bool stopped() const { return m_quiet.has_value(); }

private:
    static int look(void* self);

    Connection& m_c;
    std::function<bool()> m_stop;
    std::optional<QuietErrors> m_quiet;
};

// Whether `e` is the failure of a statement ended by a StopCheck.
bool isStop(const DbError& e);

} // namespace db
