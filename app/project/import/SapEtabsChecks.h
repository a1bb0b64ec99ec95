#pragma once
// The checks that the steps of the SAP2000/ETABS import run on an export's source tables before reading
// them, and the small text and SQL helpers the steps share. The source copy is attached as "src"; every
// check that fails has told the user (ThongBao), naming the file, the table, the row and the column.

#include "shared/db/Connection.h"
#include "shared/db/DbValue.h"
#include "shared/project/TCongtrinh.h"

#include <initializer_list>
#include <string>

namespace kp::sapetabs::detail {

// `s` without the blanks at its ends.
std::string trim(const std::string& s);
bool batDauBang(const std::string& s, const char* dau);

// True when the attached source copy holds `bang` (names compared without regard to case).
bool coBangNguon(db::Connection& c, const std::string& bang);
// True when a database is attached under `ten`.
bool coCSDL(db::Connection& c, const char* ten);
// `src."<bang>"` for a table name of the fixed lists.
std::string nguon(const std::string& bang);
// One millimetre in the model's length unit: the tolerance of the zero snap and of the axis matching.
double motMm(const TCongtrinh& nhap);
// The largest size of a node coordinate, in the export's length unit: the site-coordinate bound
// (siteCoordinateBound) of the project the import makes, so that a model drawn at site coordinates is
// taken and every coordinate taken is one the project file reads back.
double toaDoToiDa(const TCongtrinh& nhap);
// The largest distance (MaxDistanceMetres, the editors' bound on a length), in the export's length unit.
double doDaiToiDa(const TCongtrinh& nhap);
// The largest size of a section, MaxSectionSizeMetres in the file's length unit (the editors' bound).
double kichThuocToiDa(const TCongtrinh& nhap);
// A whole number written in `text` (blanks and a leading "+" allowed); false for anything else.
bool docSoNguyen(const std::string& text, int& out);

// True when the source holds `bang`; otherwise `loi` is told.
bool canBang(db::Connection& c, const std::string& bang, const std::string& loi);
// True when the source table `bang` has the column `cot` (names compared without regard to case).
bool coCot(db::Connection& c, const std::string& bang, const std::string& cot);
// The columns a step reads from `bang`: the first one missing is told, naming the table and the column.
bool canCot(db::Connection& c, const std::string& bang, std::initializer_list<const char*> cot, const char* kiemTra);
// The head of a refusal that names a row of a source table.
std::string dongNguon(const std::string& tep, const std::string& bang, const db::DbValue& rowid);

// Every row of `bang` (that meets `dieuKien`) holds in `cot` a finite number from `tu` to `den` (above
// `tu` when `tuMo`; a Null passes when `rong`); the first row that does not is refused, naming the file,
// the table, the row, its `khoa` and the column.
struct KhoangSo {
    double tu, den;
    bool tuMo = false;
    bool rong = false;
};
bool soHopLe(db::Connection& c, const std::string& tep, const std::string& bang, const char* khoa, const char* cot,
             const KhoangSo& k, const std::string& dieuKien = "1");
// Every value of the name columns `cot` of `bang` has at most MaxNameLength characters.
bool tenHopLe(db::Connection& c, const std::string& tep, const std::string& bang,
              std::initializer_list<const char*> cot);
// `bang` holds at most SoPhanTuToiDa rows (of `phanTu`, e.g. "nút"), counted before any is read; more are
// refused with a message naming the file, the table, the count and the limit.
bool soDongHopLe(db::Connection& c, const std::string& tep, const std::string& bang, const char* phanTu);
// A key column of `bang` names each row once; the first name given twice is refused (joins on a name
// given many times would grow with the square of the rows).
bool khoaDuyNhat(db::Connection& c, const std::string& tep, const std::string& bang, const char* khoa);

} // namespace kp::sapetabs::detail
