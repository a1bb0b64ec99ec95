#pragma once
// Writes the rows of the member design into the result tables of the working database, every value
// bound: Bangkqthepdam, Bangkqthepcotp2, Bangkqthepcotp3, Bangkqthepcottonghop, Bangkqthepcottron and
// Bangkqthepcotlechtamxien. The columns XuatBC and Frame are left to their defaults and to the closing
// updates (SteelTable.h). Database errors raise db::DbError (already shown).

#include "analysis/design/MemberDesignRecords.h"
#include "analysis/design/TableAppender.h"
#include "shared/db/Connection.h"

namespace kp::design {

// The result tables of one run, written many rows per statement: rows are held until flush (or until a
// statement's worth is collected), in the order they were added. Destroying the object drops what it
// still holds.
class MemberDesignTables {
public:
    explicit MemberDesignTables(db::Connection& connection);
    void add(const MemberDesignRows& rows);
    void flush();

private:
    TableAppender m_dam, m_cotp2, m_cotp3, m_cottonghop, m_cottron, m_cotlechtamxien;
};

// Writes the rows at once.
void writeMemberDesignRows(db::Connection& connection, const MemberDesignRows& rows);

} // namespace kp::design
