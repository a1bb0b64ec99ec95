/*
 * Reads the steel, concrete, section and material tables of the system database into vectors and
 * writes the section library back. Each reader or writer opens its own connection for the call, so
 * calls share nothing but the file. The steel and concrete readers go through eachRow; the section
 * and material readers run their own loops and add their own messages. The section reader and
 * ghiThuVienTietDien must agree on which columns a row of either section kind fills.
 */
#include "app/input/HeThongTables.h"

#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/db/Transaction.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <functional>
#include <memory>

namespace kp::input {

namespace {

std::unique_ptr<db::Connection> openSystemDb(const std::string& heThongFile) {
    std::unique_ptr<db::Connection> c;
    if (!db::OpenJetConnection(c, heThongFile)) {
        return nullptr;
    }
    return c;
}

// Runs `sql` with `params` on the system database and hands each row to `row`; false when the database
// cannot be opened or read (the database layer has shown why), with the rows before the failure handed on.
bool eachRow(const std::string& heThongFile, const std::string& sql, const db::Params& params,
             const std::function<void(const db::DataSet&)>& row) {
    // The connection is declared before the data set, so the data set is destroyed first and does
    // not outlive the connection it reads from.
    auto c = openSystemDb(heThongFile);
    if (!c) return false;
    try {
        db::DataSet rs;
        rs.open(*c, sql, params);
        for (; !rs.eof(); rs.next()) row(rs);
        return true;
    } catch (const db::DbError&) {
        // Only a DbError becomes false; another kind of exception thrown by `row` passes on to the
        // caller.
        return false;
    }
}

// A value of a column that is read; an empty value is a read failure.
const db::DbValue& required(const db::DataSet& rs, const char* name) {
    // A null becomes an exception here, so docThuVienTietDien can read column after column without
    // testing each and answers them all in one catch.
    const db::DbValue& v = rs.fieldByName(name);
    if (v.isNull()) {
        throw std::runtime_error(std::string("empty value in ") + name);
    }
    return v;
}

} // namespace

std::string tieuChuanBang(const std::string& TCTKDam) {
    return TenGiongNhau(TCTKDam, "TCVN 5574-91") ? "TCVN 5574-91" : "TCVN 356-2005";
}

// VN_FOLD joins spellings that differ only in letter case, and MIN(rowid) puts a group where its
// first row stands: rows CIII, CII, ciii give the CIII group, then the CII group. After a read
// that fails midway `out` keeps the groups handed on so far, so test the return value before using
// it.
bool docNhomCotThep(const std::string& heThongFile, const std::string& tieuChuan, std::vector<std::string>& out) {
    out.clear();
    return eachRow(heThongFile,
                   "SELECT Nhomct FROM TVCotthep WHERE TieuChuan = ? COLLATE VN_NOCASE AND Nhomct IS NOT NULL "
                   "GROUP BY VN_FOLD(Nhomct) ORDER BY MIN(rowid)",
                   {tieuChuan}, [&](const db::DataSet& rs) { out.push_back(rs.text("Nhomct")); });
}

bool docMacBeTong(const std::string& heThongFile, const std::string& tieuChuan, std::vector<MacBeTong>& out) {
    out.clear();
    const bool ok = eachRow(
        heThongFile,
        "SELECT Mac, E, Rn, Rk, Anpha FROM TVBetong WHERE TieuChuan = ? COLLATE VN_NOCASE "
        "AND LoaiBT = ? COLLATE VN_NOCASE ORDER BY rowid",
        {tieuChuan, std::string(LoaiBTMacDinh)}, [&](const db::DataSet& rs) {
            out.push_back({rs.text("Mac"), rs.number("E"), rs.number("Rn"), rs.number("Rk"), rs.number("Anpha")});
        });
    if (!ok) out.clear(); // no grade list from a table read halfway
    return ok;
}

bool docThuVienTietDien(const std::string& heThongFile, std::vector<TTietDien>& out) {
    out.clear();
    auto c = openSystemDb(heThongFile);
    if (!c) return false;
    try {
        db::DataSet rs;
        rs.open(*c, "SELECT * FROM BangTietDienZRM ORDER BY rowid");
        for (; !rs.eof(); rs.next()) {
            TTietDien t;
            // GiangMong is read first because it decides which other columns must hold a value.
            // The writer leaves CanMatDam, LechTKTH1 and GocXoay out of a tie-beam row, and SoBac,
            // Hbac and BBac out of an ordinary one; requiring a column left null would end the
            // load.
            t.GiangMong = required(rs, "GiangMong").toBool();
            t.TenTietDien = required(rs, "TenTietDien").toString();
            t.TenTietDienCu = t.TenTietDien;
            t.LoaiTietDien = static_cast<std::uint8_t>(required(rs, "LoaiTietDien").toInt());
            t.LoaiVatLieu = required(rs, "LoaiVatLieu").toString();
            t.Kieuthietke = required(rs, "KieuThietKe").toString();
            t.Chieurong = required(rs, "Chieurong").toDouble();
            t.Chieucao = required(rs, "Chieucao").toDouble();
            t.LechTKTb1 = required(rs, "LechTKTB1").toDouble();
            if (!t.GiangMong) {
                t.CanMatDam = required(rs, "CanMatDam").toDouble();
                t.LechTKTh1 = required(rs, "LechTKTH1").toDouble();
                t.GocXoay = required(rs, "GocXoay").toDouble();
            } else {
                t.SoBac = static_cast<std::uint8_t>(required(rs, "SoBac").toInt());
                t.Hbac = required(rs, "Hbac").toString();
                t.BBac = required(rs, "BBac").toString();
            }
            // Reached only when all the columns of the row were read, so a failure leaves complete
            // sections in the list and no half-filled one.
            out.push_back(std::move(t));
        }
        return true;
    } catch (const std::exception&) {
        ThongBao("Có lỗi khi lấy thông số tiết diện");
        return false;
    }
}

// Unlike the section reader, this one also shows its own message when the database cannot be
// opened, and it empties the list when a read breaks off, so false goes with an empty `out`.
bool docVatLieuThuVien(const std::string& heThongFile, std::vector<std::string>& out) {
    out.clear();
    auto c = openSystemDb(heThongFile);
    if (!c) {
        ThongBao("Có lỗi khi lấy thông số vật liệu");
        return false;
    }
    try {
        db::DataSet rs;
        rs.open(*c, "SELECT Tenvatlieu FROM VatLieuZRM356 ORDER BY rowid");
        for (; !rs.eof(); rs.next()) {
            out.push_back(rs.text("Tenvatlieu"));
        }
        return true;
    } catch (const std::exception&) {
        out.clear();
        ThongBao("Có lỗi khi lấy thông số vật liệu");
        return false;
    }
}

bool ghiThuVienTietDien(const std::string& heThongFile, const std::vector<TTietDien>& list) {
    auto c = openSystemDb(heThongFile);
    if (!c) return false;
    try {
        db::Transaction tr(*c);
        // The delete and the inserts share one transaction, so leaving the block before commit
        // brings the old rows back. An empty `list` commits an empty table. Inserting in list
        // order matters because the reader sorts by rowid.
        c->execute("DELETE FROM BangTietDienZRM");
        for (const TTietDien& t : list) {
            if (t.GiangMong) {
                c->execute("INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, "
                           "KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {t.TenTietDien, true, static_cast<int>(t.LoaiTietDien), t.LoaiVatLieu, t.Kieuthietke,
                            t.Chieurong, t.Chieucao, static_cast<int>(t.SoBac), t.Hbac, t.BBac, t.LechTKTb1});
            } else {
                c->execute("INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, "
                           "KieuThietKe, Chieurong, Chieucao, CanMatDam, LechTKTB1, LechTKTH1, GocXoay) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {t.TenTietDien, false, static_cast<int>(t.LoaiTietDien), t.LoaiVatLieu, t.Kieuthietke,
                            t.Chieurong, t.Chieucao, t.CanMatDam, t.LechTKTb1, t.LechTKTh1, t.GocXoay});
            }
        }
        tr.commit();
        return true;
    } catch (const db::DbError&) {
        return false; // shown by the database layer; the transaction has been rolled back
    }
}

} // namespace kp::input
