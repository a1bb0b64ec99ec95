#pragma once
// The geometry tables of a project database: GridLines (axes and storeys), Joints (nodes), DieuKienBien
// (restraints and springs), Frames (members) and ShellPro (slab panels with their slab loads).
//
// Each step works on an open connection and the model. A read step empties the arrays it fills before it
// looks for its table. A step returns false after it has shown the message of a missing table that stops
// the reader or the writer; it raises db::DbError (already shown) on a database error or on a stored value
// that does not convert. Steps that find an optional table missing return true.

#include "app/project/ReadLayout.h"
#include "shared/db/Connection.h"
#include "shared/model/Model.h"

namespace kp {

// Reads the X axes, Y axes and storeys, each in ascending coordinate. Missing table: stops.
bool readGridLines(Model& model, db::Connection& c, const ReadLayout& layout);
// Reads the members in ID order; their load lists are sized by the member-load step. Missing table: stops.
bool readFrames(Model& model, db::Connection& c, const ReadLayout& layout);
// Reads the nodes in ID order (free, no springs) and raises TenNutLonNhat. Missing table: stops.
bool readJoints(Model& model, db::Connection& c, const ReadLayout& layout);
// Reads the slab panels in ID order with their slab loads (one entry per load case; needs the load cases
// and, in the older layout, the nodes). Missing table: no panels, no message, true.
bool readShellPro(Model& model, db::Connection& c, const ReadLayout& layout);
// Applies the restraint and spring rows to the nodes; rows naming no node are skipped. Missing table: stops.
bool readDieuKienBien(Model& model, db::Connection& c);

// Writes the nodes; missing table: stops.
bool writeJoints(const Model& model, db::Connection& c);
// Writes a restraint row and a spring row per node where it has them; missing table: stops.
bool writeDieuKienBien(const Model& model, db::Connection& c);
// Puts the members in ascending zm in place, by the exchange sort whose order the stored files carry.
void sapXepThanhTheoZm(Model& model);
// Writes the members in array order with ID = FRAME = position + 1, raising SoMC to its minimum in
// memory (3 for beams, 2 for columns). `mmPerUnit`: millimetres per project length unit (M 1000, CM 10, MM
// 1), naming the unit of the length in the descriptions. Missing table: stops.
bool writeFrames(Model& model, db::Connection& c, double mmPerUnit = 1000);
// The member's description as writeFrames stores it in FRAMEBC (and the design run copies it into the Frame
// column of its result tables): the label, then "- T.Diện=" with the section, "; Chiều dài L=" with `L`, the
// concrete and the steel of the design type. `L` is the member's length in the project length unit of
// `mmPerUnit` millimetres rounded to 3 decimals, as writeFrames stores it; the description gives it in metres
// followed by "m" ("L=3.6m" in every unit), as the reports print their stations and forces in tonnes and
// metres. A member whose section is unknown has the label and the length only.
std::string moTaThanh(const Model& model, const TGraphLine& t, double L, double mmPerUnit = 1000);
// The description as runs of the version before wrote it: the length in the project's unit, named ("m",
// "cm", "mm": "L=3600mm").
std::string moTaThanhTheoDonViDuAn(const Model& model, const TGraphLine& t, double L, double mmPerUnit);
// Writes the slab panels with their slab loads. A panel without corners or whose first corner names no
// node is not stored; the panels left out are named in one warning. Missing table: stops.
bool writeShellPro(const Model& model, db::Connection& c);
// Writes the X axes, Y axes and storeys. Missing table: stops.
bool writeGridLines(const Model& model, db::Connection& c);

} // namespace kp
