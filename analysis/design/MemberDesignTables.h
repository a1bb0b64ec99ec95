#pragma once
// Writes the rows of the member design into the result tables of the working database, every value
// bound: Bangkqthepdam, Bangkqthepcotp2, Bangkqthepcotp3, Bangkqthepcottonghop, Bangkqthepcottron and
// Bangkqthepcotlechtamxien. The columns XuatBC and Frame are left to their defaults and to the closing
// updates (SteelTable.h). Database errors raise db::DbError (already shown).

#include "analysis/design/MemberDesignRecords.h"
#include "shared/db/Connection.h"

namespace kp::design {

void writeMemberDesignRows(db::Connection& connection, const MemberDesignRows& rows);

} // namespace kp::design
