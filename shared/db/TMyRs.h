#pragma once
// Wrapper over the one process-wide current data set (see TMyConnection).

#include "shared/db/DataSet.h"

#include <string>

namespace db {

class Connection;

class TMyRs {
public:
    // Runs `sql` with `params` bound on `cn` and makes the result the current data set; true.
    // A null connection raises DbError (shown).
    bool Open(const std::string& sql, Connection* cn, const Params& params = {});
    // The current data set (never null; closed when nothing is open).
    DataSet& RecordSet() const;
    const DbValue& FieldByName(const std::string& fieldName) const;
    void Update();
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    // End and start of data (EOF and BOF of the old data sets; EOF is a macro of the C library).
    bool Eof() const;
    bool Bof() const;
    unsigned RecordCount() const;
    DbValue RsValue(const std::string& fieldName, bool checkType) const;
    void Close();
};

} // namespace db
