/*
 * Passes calls on to the one data set in currentDb(), so instances share its rows and position,
 * and an Open through one replaces the result another was reading.
 */
#include "shared/db/TMyRs.h"

#include "shared/db/CurrentDb.h"
#include "shared/db/DbError.h"

namespace db {

bool TMyRs::Open(const std::string& sql, Connection* cn, const Params& params) {
    DataSet& ds = currentDb().dataSet;
    // Closed before the null check, so a call refused for want of a connection also ends the
    // earlier result.
    ds.close();
    if (!cn) raiseError("Không tồn tại Connect");
    // The query runs on the connection given, which need not be the current one.
    ds.open(*cn, sql, params);
    return true;
}

DataSet& TMyRs::RecordSet() const { return currentDb().dataSet; }

const DbValue& TMyRs::FieldByName(const std::string& fieldName) const { return RecordSet().fieldByName(fieldName); }

void TMyRs::Update() { RecordSet().post(); }

void TMyRs::MoveNext() { RecordSet().next(); }

void TMyRs::MovePrevious() { RecordSet().prior(); }

void TMyRs::MoveFirst() { RecordSet().first(); }

void TMyRs::MoveLast() { RecordSet().last(); }

bool TMyRs::Eof() const { return RecordSet().eof(); }

bool TMyRs::Bof() const { return RecordSet().bof(); }

unsigned TMyRs::RecordCount() const { return static_cast<unsigned>(RecordSet().recordCount()); }

DbValue TMyRs::RsValue(const std::string& fieldName, bool checkType) const {
    return RecordSet().rsValue(fieldName, checkType);
}

void TMyRs::Close() { RecordSet().close(); }

} // namespace db
