/*
 * Loads and stores one record of print settings in a SQLite table, and checks margins against a
 * paper size. Loading goes from the file to the table to its first row; a failure on the way falls
 * back to GetDefaultSetting, and values out of range are replaced one group at a time. Storing
 * takes the same path, then updates or inserts. Both directions rely on the order of kColumns:
 * column i is read at index i and bound as parameter i + 1.
 */
#include "app/reports/KPageSetting.h"
#include "app/reports/ReportOptions.h"
#include "shared/db/DbError.h"

#include <sqlite3.h>

#include <filesystem>

namespace kp::reports {

bool MarginsFitPage(double left, double top, double right, double bottom, double paperWidthMm, double paperHeightMm) {
    // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
    for (const double m : {left, top, right, bottom})
        if (!(m >= 0 && m <= MaxMarginMm))
            return false;
    // On 210 × 297 paper the sides may take 210 - 170 = 40 mm together and top and bottom 297 -
    // 170 = 127 mm. So 25 + 15 passes and 25 + 16 does not, though each is within MaxMarginMm.
    return left + right <= paperWidthMm - MinReportBodyMm && top + bottom <= paperHeightMm - MinReportBodyMm;
}

void KPageSetting::Create() { *this = KPageSetting{}; }

void KPageSetting::GetDefaultSetting(const std::string& defaultPrinter) {
    // These four are saved because the whole record is overwritten below.
    const CanLe align = CanLeDanhSoTrang;
    const bool force = IsForcePrepare;
    const bool extended = HienThiPhanMoRongThietLap;
    const std::string logo = DuongDanLogo;
    *this = KPageSetting{};
    PrinterName = defaultPrinter;
    // LeftMargin is not set here, so it stays at the 2.5 of a new record, while the other three go
    // from 0.7 to 0.5.
    TopMargin = RightMargin = BottomMargin = 0.5;
    CanLeDanhSoTrang = align;
    IsForcePrepare = force;
    HienThiPhanMoRongThietLap = extended;
    DuongDanLogo = logo;
}

// Records that differ only in Copies, Collate, the page range, IsForcePrepare or
// HienThiDanhSoTrang compare equal, although LuuThongSoThietLap writes those too.
bool KPageSetting::Equals(const KPageSetting& o) const {
    // The fields the print-options dialog edits; the others do not make a change worth storing.
    return PrinterName == o.PrinterName && LeftMargin == o.LeftMargin && RightMargin == o.RightMargin &&
           TopMargin == o.TopMargin && BottomMargin == o.BottomMargin && StartPageNumber == o.StartPageNumber &&
           CanLeDanhSoTrang == o.CanLeDanhSoTrang && IsDongGayDoc == o.IsDongGayDoc && CheDoIn == o.CheDoIn &&
           HienThiLogo == o.HienThiLogo && HienThiTenPM == o.HienThiTenPM && HienThiTenWeb == o.HienThiTenWeb &&
           TenWeb == o.TenWeb;
}

namespace {

// The order is a contract: the numeric indexes in the load and the bind numbers in the store
// follow it, so a change here must be made in both.
constexpr const char* kColumns[19] = {"PrinterName", "LeftMargin", "TopMargin", "RightMargin", "BottomMargin",
                                      "StartPageNumber", "IsDongGayDoc", "CheDoIn", "FromPage", "ToPage",
                                      "Collate", "Copies", "CanLeDanhSoTrang", "IsForcePrepare",
                                      "HienThiDanhSoTrang", "HienThiLogo", "HienThiTenWeb", "TenWeb",
                                      "HienThiTenPM"};

// An open SQLite file, closed on every path.
struct Db {
    sqlite3* h = nullptr;
    // SQLite can hand back a handle even when opening fails, and closing a null one does nothing.
    // Statements must be finalized before this runs, or the close is refused.
    ~Db() { sqlite3_close(h); }
};

// 1: the table exists, 0: it does not, -1: the database could not be read.
int tableState(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the statement cannot be prepared, as with a file that is no database: SQLite
    // opens it and notices only at the first read.
    int state = -1;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ThietLapInAn'", -1, &st,
                           nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(st);
        state = rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
    }
    sqlite3_finalize(st);
    return state;
}

} // namespace

void KPageSetting::DocThongSoThietLap(const std::string& systemDatabase, const std::string& defaultPrinter) {
    std::error_code ec;
    Db db;
    if (!std::filesystem::is_regular_file(systemDatabase, ec) ||
        sqlite3_open_v2(systemDatabase.c_str(), &db.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        GetDefaultSetting(defaultPrinter);
        return;
    }
    const int state = tableState(db.h);
    if (state < 0) {
        GetDefaultSetting(defaultPrinter);
        return;
    }
    if (state == 0)
        return; // the record keeps what it held
    std::string sql = "SELECT ";
    for (int i = 0; i < 19; ++i)
        sql += std::string(i ? ", \"" : "\"") + kColumns[i] + "\"";
    sql += " FROM ThietLapInAn LIMIT 1";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        GetDefaultSetting(defaultPrinter);
        return;
    }
    // An empty table ends here as well, since the first step then gives SQLITE_DONE.
    if (sqlite3_step(st) != SQLITE_ROW) {
        sqlite3_finalize(st);
        GetDefaultSetting(defaultPrinter);
        return;
    }
    // A null in any column but the two texts is a failed read.
    for (int i = 1; i < 19; ++i)
        if (i != 17 && sqlite3_column_type(st, i) == SQLITE_NULL) {
            sqlite3_finalize(st);
            GetDefaultSetting(defaultPrinter);
            return;
        }
    const auto text = [st](int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, i))) : std::string();
    };
    // Any nonzero number is true, so both -1 and 1 are accepted.
    const auto boolean = [st](int i) { return sqlite3_column_int64(st, i) != 0; };
    PrinterName = text(0);
    if (PrinterName.empty())
        PrinterName = defaultPrinter;
    // The margins and the start page as the dialog takes them, the reset defaults in place of others.
    KPageSetting macDinh;
    macDinh.GetDefaultSetting(defaultPrinter);
    // A text in a number column is no number (SQLite would read it as 0).
    const auto so = [st](int i) {
        const int type = sqlite3_column_type(st, i);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    };
    LeftMargin = sqlite3_column_double(st, 1);
    TopMargin = sqlite3_column_double(st, 2);
    RightMargin = sqlite3_column_double(st, 3);
    BottomMargin = sqlite3_column_double(st, 4);
    IsDongGayDoc = boolean(6);
    // The four margins are replaced together, because the limits apply to sums: one bad value
    // leaves no way to judge its partner.
    if (!so(1) || !so(2) || !so(3) || !so(4) || !MarginsFitReportPaper(*this)) {
        LeftMargin = macDinh.LeftMargin;
        TopMargin = macDinh.TopMargin;
        RightMargin = macDinh.RightMargin;
        BottomMargin = macDinh.BottomMargin;
    }
    // Read as 64 bits so that a huge value cannot wrap into range: 4294967298 cut to 32 bits would
    // be 2, but here it exceeds MaxStartPageNumber and gives 1.
    const sqlite3_int64 trang = so(5) ? sqlite3_column_int64(st, 5) : 1;
    StartPageNumber = trang >= 1 && trang <= MaxStartPageNumber ? static_cast<int>(trang) : 1;
    CheDoIn = static_cast<unsigned char>(sqlite3_column_int(st, 7));
    FromPage = sqlite3_column_int(st, 8);
    ToPage = sqlite3_column_int(st, 9);
    Collate = boolean(10);
    Copies = sqlite3_column_int(st, 11);
    CanLeDanhSoTrang = static_cast<CanLe>(sqlite3_column_int(st, 12));
    IsForcePrepare = boolean(13);
    HienThiDanhSoTrang = boolean(14);
    HienThiLogo = boolean(15);
    HienThiTenWeb = boolean(16);
    TenWeb = text(17);
    HienThiTenPM = boolean(18);
    sqlite3_finalize(st);
}

bool KPageSetting::LuuThongSoThietLap(const std::string& systemDatabase, std::string* error) const {
    // Callers may pass no error text; the result is false either way.
    const auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(systemDatabase, ec))
        return fail("không có tệp " + systemDatabase);
    Db db;
    // The handle is null when SQLite could not even allocate it, and then there is no message to
    // ask for.
    if (sqlite3_open_v2(systemDatabase.c_str(), &db.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail(db.h ? db::engineTextVi(sqlite3_errmsg(db.h)) : "không mở được " + systemDatabase);
    const int state = tableState(db.h);
    if (state < 0)
        return fail(db::engineTextVi(sqlite3_errmsg(db.h)));
    if (state == 0)
        return fail("không có bảng ThietLapInAn");
    sqlite3_stmt* st = nullptr;
    bool hasRow = false;
    // Starts as an error so that a failed prepare, which skips the step, is reported below.
    int rc = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db.h, "SELECT 1 FROM ThietLapInAn LIMIT 1", -1, &st, nullptr) == SQLITE_OK)
        rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return fail(db::engineTextVi(sqlite3_errmsg(db.h)));
    hasRow = rc == SQLITE_ROW;
    // One row: the first store inserts it, later ones update it. Every value is bound.
    std::string sql;
    if (hasRow) {
        // There is no WHERE, so if the table held several rows, all would get these values.
        sql = "UPDATE ThietLapInAn SET ";
        for (int i = 0; i < 19; ++i)
            sql += std::string(i ? ", \"" : "\"") + kColumns[i] + "\" = ?";
    } else {
        // No columns are named, so the table itself must have exactly these 19 in the order of
        // kColumns.
        sql = "INSERT INTO ThietLapInAn VALUES (?";
        for (int i = 1; i < 19; ++i)
            sql += ", ?";
        sql += ")";
    }
    if (sqlite3_prepare_v2(db.h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return fail(db::engineTextVi(sqlite3_errmsg(db.h)));
    const auto b = [](bool v) { return v ? -1 : 0; };
    // Parameters count from 1: StartPageNumber is kColumns[5] and is bound as 6.
    sqlite3_bind_text(st, 1, PrinterName.c_str(), static_cast<int>(PrinterName.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, LeftMargin);
    sqlite3_bind_double(st, 3, TopMargin);
    sqlite3_bind_double(st, 4, RightMargin);
    sqlite3_bind_double(st, 5, BottomMargin);
    sqlite3_bind_int(st, 6, StartPageNumber);
    sqlite3_bind_int(st, 7, b(IsDongGayDoc));
    sqlite3_bind_int(st, 8, CheDoIn);
    sqlite3_bind_int(st, 9, FromPage);
    sqlite3_bind_int(st, 10, ToPage);
    sqlite3_bind_int(st, 11, b(Collate));
    sqlite3_bind_int(st, 12, Copies);
    sqlite3_bind_int(st, 13, static_cast<int>(CanLeDanhSoTrang));
    sqlite3_bind_int(st, 14, b(IsForcePrepare));
    sqlite3_bind_int(st, 15, b(HienThiDanhSoTrang));
    sqlite3_bind_int(st, 16, b(HienThiLogo));
    sqlite3_bind_int(st, 17, b(HienThiTenWeb));
    sqlite3_bind_text(st, 18, TenWeb.c_str(), static_cast<int>(TenWeb.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 19, b(HienThiTenPM));
    // The row is written by this single step, outside any explicit transaction, so it is stored
    // whole or not at all.
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return fail(db::engineTextVi(sqlite3_errmsg(db.h)));
    return true;
}

} // namespace kp::reports
