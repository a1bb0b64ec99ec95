/*
 * Reads and changes the rows of the rebar table, with one short-lived connection per command. Each
 * command hands its SQL as a function to voiTep, which checks the file, opens it, runs the
 * function and turns database errors into a message and a false result. Results travel through
 * reference parameters that are filled only on success. Inserting and updating share giaTri, whose
 * order of values must match the columns in both statements.
 */
#include "app/reinforcement/BangTraThep.h"

#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"

#include <cmath>
#include <functional>
#include <memory>

namespace kp {

namespace {

constexpr const char* kKiemTra = "\rVui lòng kiểm tra lại";

// Runs `work` on a connection to the file. `loiMo` is the message when the file cannot be opened, `loiLam`
// when the work fails in the database.
bool voiTep(const std::string& file, const char* loiMo, const char* loiLam, std::string& loi,
            const std::function<void(db::Connection&)>& work) {
    // Tested before opening, so that a missing file gets its own message; `loi` is written only on
    // failure.
    if (!db::FileExistsSafe(file)) {
        loi = std::string("Không tồn tại tệp hệ thống") + kKiemTra;
        return false;
    }
    // The database layer's own messages are replaced by the one message of the command.
    ui::SilentNotifier quiet;
    // The order of declaration matters: on return the connection goes first, then the scope, then
    // the notifier it was given, so messages raised while closing are still covered.
    ui::ScopedNotifier scope(quiet);
    std::unique_ptr<db::Connection> c;
    try {
        c = db::Connection::open(file, db::OpenMode::ReadWrite);
    } catch (const db::DbError&) {
        loi = std::string(loiMo) + kKiemTra;
        return false;
    }
    // Separate from the opening, so that each stage can report its own text. Only DbError is
    // turned into a message; other exceptions reach the caller.
    try {
        work(*c);
    } catch (const db::DbError&) {
        loi = std::string(loiLam) + kKiemTra;
        return false;
    }
    return true;
}

constexpr const char* kLoiMo = "Có lỗi khi mở tệp hệ thống";
constexpr const char* kLoiCapNhat = "Có lỗi khi cập nhật tệp hệ thống";

// Eleven values in the order DuongKinh, DT1 to DT9, TrongLuong. The placeholders are positional,
// so a changed order here would put values into the wrong columns.
db::Params giaTri(const DongTraThep& d) {
    db::Params p{d.DuongKinh};
    for (double v : d.DT) p.emplace_back(v);
    p.emplace_back(d.TrongLuong);
    return p;
}

} // namespace

bool docBangTraThep(const std::string& heThongFile, std::optional<int> duongKinh, std::vector<DongTraThep>& out,
                    std::string& loi) {
    std::vector<DongTraThep> rows;
    // Reading passes kLoiMo twice, so a failing query is reported just like a file that cannot be
    // opened.
    const bool ok = voiTep(heThongFile, kLoiMo, kLoiMo, loi, [&](db::Connection& c) {
        db::DataSet rs;
        if (duongKinh)
            rs.open(c, "SELECT * FROM BangTraThep WHERE DuongKinh = ? ORDER BY DuongKinh, rowid", {*duongKinh});
        else
            rs.open(c, "SELECT * FROM BangTraThep ORDER BY DuongKinh, rowid");
        for (; !rs.eof(); rs.next()) {
            DongTraThep d;
            d.DuongKinh = static_cast<int>(rs.integer("DuongKinh"));
            for (int i = 0; i < 9; ++i) {
                // Index 0 is column DT1 and index 8 is DT9. A NULL becomes DienTichThieu, which
                // keeps a missing area apart from a stored 0.
                const std::string f = "DT" + std::to_string(i + 1);
                d.DT[static_cast<std::size_t>(i)] = rs.fieldByName(f).isNull() ? DienTichThieu : rs.number(f);
            }
            d.TrongLuong = rs.number("TrongLuong");
            rows.push_back(d);
        }
    });
    // Rows are collected aside first, so `out` keeps its old content when reading breaks off
    // midway.
    if (ok) out = std::move(rows);
    return ok;
}

bool coDuongKinh(const std::string& heThongFile, int duongKinh, std::optional<int> tru, bool& co, std::string& loi) {
    return voiTep(heThongFile, kLoiMo, kLoiMo, loi, [&](db::Connection& c) {
        // When the row of 16 is edited, `tru` is 16: keeping 16 finds no conflict, while changing
        // it to 18 finds one if a row of 18 exists. The tolerance lets a stored 16.000001 count as
        // 16.
        const db::DbValue n =
            tru ? c.scalar("SELECT COUNT(*) FROM BangTraThep WHERE Abs(DuongKinh - ?) <= 0.00001 AND "
                           "Abs(DuongKinh - ?) > 0.00001",
                           {duongKinh, *tru})
                : c.scalar("SELECT COUNT(*) FROM BangTraThep WHERE Abs(DuongKinh - ?) <= 0.00001", {duongKinh});
        co = n.toInt() > 0;
    });
}

bool themDongTraThep(const std::string& heThongFile, const DongTraThep& dong, std::string& loi) {
    return voiTep(heThongFile, kLoiCapNhat, kLoiCapNhat, loi, [&](db::Connection& c) {
        c.execute("INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  giaTri(dong));
    });
}

bool suaDongTraThep(const std::string& heThongFile, int duongKinhCu, const DongTraThep& dong, std::string& loi) {
    return voiTep(heThongFile, kLoiCapNhat, kLoiCapNhat, loi, [&](db::Connection& c) {
        db::Params p = giaTri(dong);
        // The old diameter is the twelfth value, for the WHERE clause, and must come after the
        // eleven new ones.
        p.emplace_back(duongKinhCu);
        c.execute("UPDATE BangTraThep SET DuongKinh = ?, DT1 = ?, DT2 = ?, DT3 = ?, DT4 = ?, DT5 = ?, DT6 = ?, "
                  "DT7 = ?, DT8 = ?, DT9 = ?, TrongLuong = ? WHERE DuongKinh = ?",
                  p);
    });
}

bool xoaDongTraThep(const std::string& heThongFile, double duongKinh, std::string& loi) {
    return voiTep(heThongFile, kLoiCapNhat, kLoiCapNhat, loi, [&](db::Connection& c) {
        c.execute("DELETE FROM BangTraThep WHERE Abs(DuongKinh - ?) <= 0.00001", {duongKinh});
    });
}

std::array<double, 9> dienTichTheoSoThanh(double motThanh) {
    std::array<double, 9> a{};
    // For a bar of 2.011 the result runs 2.011, 4.022 and so on up to 18.099 for nine bars,
    // without rounding.
    for (int i = 0; i < 9; ++i) a[static_cast<std::size_t>(i)] = (i + 1) * motThanh;
    return a;
}

} // namespace kp
