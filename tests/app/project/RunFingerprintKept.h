#pragma once
// For fixtures designed through the library's own entry without the program (no fingerprint source installed,
// so their results carry the stamp of their run alone): the fingerprint the program keeps for such a run, that
// of the project as written for the run, under the stamp of its results in the working database.

#include "app/project/DesignFingerprint.h"
#include "app/project/io/ProjectTables.h"
#include "shared/db/Connection.h"

#include <string>

namespace kp::test {

inline void keepRunFingerprint(ProjectTables& p, const std::string& workingDatabase) {
    p.designFingerprint = takeDesignFingerprint(p);
    setDesignRunStamp(p.designFingerprint,
                      readDesignRunStamp(*db::Connection::open(workingDatabase, db::OpenMode::ReadOnly)));
}

} // namespace kp::test
