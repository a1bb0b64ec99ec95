#pragma once
// The foundation tables of a project database: BangMongDon_Coc (footing types), BangBoTriCoc (pile
// positions of pile caps), BangMangMongDon_Coc (placed footings), BangCoc and BangDoanCoc (pile types and
// their segments), BangKieuThepDai (pile-cap reinforcement), BangMongBang (strip footings), BangNenDat
// (soil profiles) and BangXuyenTinh, BangXuyenTC (CPT and SPT soundings).
//
// Steps work on an open connection inside the reader or writer frame. A read step empties the list it
// fills before it looks for its table. Read steps given a `requiredMessage` show it with the caption
// "Thông báo" and return false when the table is missing; without one a missing table leaves the list
// empty. Database errors are shown by the database layer and raised as db::DbError.

#include "shared/db/Connection.h"
#include "shared/foundation/FoundationLists.h"

#include <string>

namespace kp {

bool readBangMongDon_Coc(FoundationLists& f, db::Connection& c, const char* requiredMessage);
// `TheoLucVaCaiDat`: read the base forces and calculation settings (projects of layout version above 45);
// else they stay 0 and false.
void readBangMangMongDon_Coc(FoundationLists& f, db::Connection& c, bool TheoLucVaCaiDat);
// Pile positions of every pile cap, matched by the cap's name (letter case ignored) in stored order.
bool readBangBoTriCoc(FoundationLists& f, db::Connection& c, const char* requiredMessage);
bool readBangCoc(FoundationLists& f, db::Connection& c, const char* requiredMessage);
// Segments of every pile type, matched by the pile's name (letter case ignored), in STT order.
bool readBangDoanCoc(FoundationLists& f, db::Connection& c, const char* requiredMessage);
bool readBangKieuThepDai(FoundationLists& f, db::Connection& c, const char* requiredMessage);
bool readBangMongBang(FoundationLists& f, db::Connection& c, const char* requiredMessage);
// Soil profiles: rows in (STT, STTLopDat) order; a row whose Ten differs from the previous row's
// (upper-cased) starts a new profile. A layer's STT becomes its STTLopDat.
void readBangNenDat(FoundationLists& f, db::Connection& c);
// CPT and SPT soundings; tables missing (databases made before they existed): no soundings.
void readSoundings(FoundationLists& f, db::Connection& c);

// Footing, pile, cap-reinforcement and strip-footing types of a project of layout version 41 or below,
// from the system database `TepHeThong`. Placed footings and soil profiles are emptied. False after one
// message when the database cannot be opened (naming the file and the cause) or one of its six tables is
// missing.
bool readFoundationTypesFromSystem(FoundationLists& f, const std::string& TepHeThong);

// Gives every empty list among footing types, pile types, cap-reinforcement types and strip-footing types
// its default entries ("MD1" and "MC1", "COC1", "ThepDai1", "MB1"). `HeSoDai` turns metres into the
// project length unit.
void themMongMacDinh(FoundationLists& f, double HeSoDai);

// Writers: a missing table is skipped. Each empties its table and writes the lists in order.
void writeBangMongDon_Coc(const FoundationLists& f, db::Connection& c);
void writeBangMangMongDon_Coc(const FoundationLists& f, db::Connection& c);
void writeBangBoTriCoc(const FoundationLists& f, db::Connection& c);
void writeBangCoc(const FoundationLists& f, db::Connection& c); // and BangDoanCoc
void writeBangKieuThepDai(const FoundationLists& f, db::Connection& c);
void writeBangMongBang(const FoundationLists& f, db::Connection& c);
void writeBangNenDat(const FoundationLists& f, db::Connection& c);
void writeSoundings(const FoundationLists& f, db::Connection& c);

// Creates what a database made before soundings were stored lacks: the tables BangXuyenTinh and BangXuyenTC
// and the columns XuyenTinhM and XuyenTCM of BangMangMongDon_Coc (when that table exists).
void nangCapBangMong(db::Connection& c);

} // namespace kp
