#pragma once
// The report name (Frames.FRAMEBC) of each member ID, read once. Result rows are written with it, as
// "UPDATE ... SET Frame = Frames.FRAMEBC FROM Frames WHERE ID = Frames.ID" would give them afterwards: an
// ID that Frames lacks gets NULL; where Frames holds an ID twice, the later row counts, as it did in that
// update. IDs stored as text or as numbers that are not whole never equal a member's number.

#include "shared/db/Connection.h"

#include <string>
#include <unordered_map>

namespace kp::design {

class ReportNames {
public:
    explicit ReportNames(db::Connection& c);
    const db::DbValue& of(int id) const {
        auto it = m_names.find(id);
        return it == m_names.end() ? m_none : it->second;
    }

private:
    std::unordered_map<long long, db::DbValue> m_names;
    db::DbValue m_none;
};

// The names of rows that come member by member (an element's rows, and the elements of one member, name the
// same member): each member looked up once for its run of rows instead of once a row.
class ReportNameRun {
public:
    explicit ReportNameRun(const ReportNames& names) : m_names(names) {}
    const db::DbValue& of(int id) {
        if (!m_name || id != m_id) {
            m_id = id;
            m_name = &m_names.of(id);
        }
        return *m_name;
    }

private:
    const ReportNames& m_names;
    int m_id = 0;
    const db::DbValue* m_name = nullptr;
};

// True when `table` has a column `column` without a default value (so a row written without it holds
// NULL there).
bool columnWithoutDefault(db::Connection& c, const std::string& table, const std::string& column);

} // namespace kp::design
