#pragma once
// A data set that feeds a data band: the caller implements the walk over its rows.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace report {

// The engine calls First once for every run of the band (for a detail band: for every master row), then
// lays one band out per row and calls Next until EndTest answers true. GetValue is asked for each field a
// memo of the band names; names are compared without regard to case by the implementation. A value that
// holds a number is formatted by the memo's display format; a text value is printed as it is; a null
// value prints empty. Any exception thrown from these calls ends the preparation with a
// ReportError::Kind::DataFailed.
class DataSet {
public:
    virtual ~DataSet() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() {}
    virtual bool EndTest() const = 0;
    virtual QVariant GetValue(const QString& name) = 0;
    // The number of rows when the set knows it before the walk.
    virtual std::optional<int> RecordCount() const { return std::nullopt; }
    // Where the walk stands, as a number that setPosition takes back to stand there again (the row, and for
    // a detail set the master row it walks under), for a report that lays a page out again from where the
    // page began (ReportEvents::saveState); nullopt: the set cannot tell, and the pages it runs on are kept.
    virtual std::optional<std::int64_t> position() const { return std::nullopt; }
    virtual void setPosition(std::int64_t) {}
};

} // namespace report
