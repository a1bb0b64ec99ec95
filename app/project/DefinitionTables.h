#pragma once
// The definition tables of a project database: VatLieuZRM (materials), BangTietDienZRM (member and
// tie-beam sections), BangTietDienSanZRM (slab sections) and BangSLTK (design types). Steps behave as
// those of GeometryTables.h: false after the message of a missing table, db::DbError on a database error.

#include "app/project/ReadLayout.h"
#include "shared/db/Connection.h"
#include "shared/model/Model.h"

#include <string>
#include <utility>
#include <vector>

namespace kp {

// `bang` names the table: the system database holds one per design code (VatLieuZRM5574, BangSLTK356 ...).
bool readVatLieuZRM(Model& model, db::Connection& c, const std::string& bang = "VatLieuZRM");
bool readBangTietDienZRM(Model& model, db::Connection& c, const ReadLayout& layout);
// The older layout below PhienBan 41 has no slab sections: the list stays empty and true is returned.
bool readBangTietDienSanZRM(Model& model, db::Connection& c, const ReadLayout& layout);
bool readBangSLTK(Model& model, db::Connection& c, const std::string& bang = "BangSLTK");

bool writeVatLieuZRM(const Model& model, db::Connection& c);

// The concrete materials the last switch of the design code changed, as they were before it and as it left
// them (ProjectTables::vatLieuTruocDoiTieuChuan), kept in the table VatLieuTruocDoiTieuChuan (made when the
// database has none): one row per material and side (Vai 0 before the switch, 1 after it; Cap numbers the
// pair, from 0). The side before is kept whole; the side after as VatLieuZRM keeps a material, so that it reads
// back equal to the material read back. A database without the table (a project saved before it was kept)
// reads none; a pair with a side missing is left out.
inline constexpr const char* BangVatLieuTruocDoiTieuChuan = "VatLieuTruocDoiTieuChuan";
void writeVatLieuTruocDoiTieuChuan(const std::vector<std::pair<TVatLieu, TVatLieu>>& pairs, db::Connection& c);
std::vector<std::pair<TVatLieu, TVatLieu>> readVatLieuTruocDoiTieuChuan(db::Connection& c);
bool writeBangTietDienZRM(const Model& model, db::Connection& c);
bool writeBangTietDienSanZRM(const Model& model, db::Connection& c);
bool writeBangSLTK(const Model& model, db::Connection& c);

// Gives a project without tie-beam sections those of the system database `heThongFile`, or the default
// section "GM22x45" when that database cannot be opened or has no section table. Dimensions in the system
// database are in metres; `HeSoDai` converts metres into the project length unit. `TCTKDam` is the beam
// design code: "TCVN 356-2005" gives the material "BTB20", any other "BTB200". Nothing happens when the
// project already has a tie-beam section.
void themTietDienGiangMong(Model& model, const std::string& heThongFile, const std::string& TCTKDam, double HeSoDai);

// A tie-beam section renamed because an ordinary member section bears its name.
struct TenGiangDoi {
    std::string ten;    // the shared name, as the tie-beam section bore it
    std::string tenMoi; // the tie-beam section's new name
};
// Members name their section, so a tie-beam section and an ordinary section of one name (letter case
// ignored) cannot both be found: the first in the list would take every member of that name, and renaming
// it would carry them all along. The ordinary section keeps the name and with it the members; each tie-beam
// section of such a name is renamed to the name followed by "_GM" ("_GM2", "_GM3" ... when that is taken
// too). Returns the renames in list order, none when no names are shared.
std::vector<TenGiangDoi> tachTenTietDienGiangTrung(Model& model);

} // namespace kp
