#pragma once
// The load tables of a project database: BangLoadCases (load cases), BangSLTHop (combinations), VungGio
// (wind zone), JointsLoad (nodal forces and imposed displacements) and FrameLoad (member loads). Slab
// loads travel with the slab panels (GeometryTables.h). Steps behave as those of GeometryTables.h: false
// after the message of a missing table that stops the writer, db::DbError on a database error. No table
// of this group is required by the readers.

#include "app/project/ReadLayout.h"
#include "shared/db/Connection.h"
#include "shared/model/Model.h"

namespace kp {

bool readBangLoadCases(Model& model, db::Connection& c);
bool readBangSLTHop(Model& model, db::Connection& c, const ReadLayout& layout);
// Reads the wind zone into VungGioCT (defaults when the table is missing) and copies it into the wind
// dialog's record DLFormVungGio, the project's zone with its terrain letter and the dialog's without.
bool readVungGio(Model& model, db::Connection& c);
// Sizes the nodes' TT and CV to the number of load cases and fills them from the table.
bool readJointsLoad(Model& model, db::Connection& c);
// Sizes the members' TT to the number of load cases and fills them from the table.
bool readFrameLoad(Model& model, db::Connection& c);

bool writeBangLoadCases(const Model& model, db::Connection& c);
bool writeBangSLTHop(const Model& model, db::Connection& c);
bool writeVungGio(const Model& model, db::Connection& c);
bool writeJointsLoad(const Model& model, db::Connection& c);
bool writeFrameLoad(const Model& model, db::Connection& c);

} // namespace kp
