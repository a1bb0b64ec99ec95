#pragma once
// The one process-wide current connection and data set shared by all TMyConnection and TMyRs instances.

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include <memory>

namespace db {

struct CurrentDb {
    std::unique_ptr<Connection> connection;
    DataSet dataSet;
};

CurrentDb& currentDb();

} // namespace db
