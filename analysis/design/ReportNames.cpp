/*
 * Loads the report names into a map keyed by whole member number, and looks up column defaults in
 * the schema.
 */
#include "analysis/design/ReportNames.h"

#include "shared/db/Statement.h"

#include <cmath>

namespace kp::design {

ReportNames::ReportNames(db::Connection& c) {
    db::Statement st(c.handle(), "SELECT ID, FRAMEBC FROM Frames ORDER BY rowid", {});
    while (st.step()) {
        const db::DbValue id = st.column(0);
        long long key = 0;
        if (id.type() == db::DbValue::Type::Integer) {
            key = id.toInt();
        } else if (id.type() == db::DbValue::Type::Real) {
            const double d = id.toDouble();
            // Keeps 12.0 as 12 and skips 12.5, NaN and infinities; below 9e15 whole doubles are
            // exact and the cast cannot overflow.
            if (d != std::floor(d) || std::fabs(d) > 9e15)
                continue;
            key = static_cast<long long>(d);
        } else {
            continue;
        }
        // Assignment overwrites, which with the rowid order lets the later duplicate win.
        m_names[key] = st.column(1);
    }
}

bool columnWithoutDefault(db::Connection& c, const std::string& table, const std::string& column) {
    return c.scalar("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE AND dflt_value IS NULL",
                    {table, column})
               .toInt() == 1;
}

} // namespace kp::design
