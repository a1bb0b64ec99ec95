#pragma once
// Writes the rows of the member design into the result tables of the working database, every value
// bound: Bangkqthepdam, Bangkqthepcotp2, Bangkqthepcotp3, Bangkqthepcottonghop, Bangkqthepcottron and
// Bangkqthepcotlechtamxien. The column XuatBC is left to its default; Frame (and the values the closing
// updates set) to the closing updates of SteelTable.h unless the rows carry them (MemberDesignTables with
// names). Database errors raise db::DbError (already shown).

#include "analysis/design/MemberDesignRecords.h"
#include "analysis/design/ReportNames.h"
#include "shared/db/TableAppender.h"
#include "shared/db/Connection.h"

namespace kp::design {

// What the rows of a run carry at once that the closing updates (SteelTable.h) would otherwise write
// afterwards, so that those updates can be left out: the Frame column of a table (only where the column
// has no default, so that a member Frames lacks gets the NULL the update leaves), m3min above 0 and
// m3max below 0 as NULL, the p columns of the direction tables equal to the t columns.
struct ClosingValuesWritten {
    bool damFrame = false, cotp2Frame = false, cotp3Frame = false, cottonghopFrame = false,
         cotlechtamxienFrame = false, cottronFrame = false;
    bool beamLimits = false;
    bool directionCopies = false;
};

// The result tables of one run, written many rows per statement: rows are held until flush (or until a
// statement's worth is collected), in the order they were added. Destroying the object drops what it
// still holds. With `names`, the rows carry what the closing updates of a run with option `biaxial`
// would write (see written()).
class MemberDesignTables {
public:
    explicit MemberDesignTables(db::Connection& connection, const ReportNames* names = nullptr, bool biaxial = false);
    void add(const MemberDesignRows& rows);
    // Each full statement's worth of rows of a table goes to `handOff` with its table
    // (db::TableAppender::setHandOff); an empty function writes them here again. flush() writes here.
    void setHandOff(const std::function<void(db::TableAppender&, db::TableAppender::Values)>& handOff);
    void flush();
    const ClosingValuesWritten& written() const { return m_written; }

private:
    ClosingValuesWritten m_written;
    const ReportNames* m_names;
    db::TableAppender m_dam, m_cotp2, m_cotp3, m_cottonghop, m_cottron, m_cotlechtamxien;
};

} // namespace kp::design
