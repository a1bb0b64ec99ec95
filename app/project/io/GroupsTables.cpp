/*
 * Moves the beam, column and footing group lists between GroupLists and three database tables, one
 * row per group. A group's member names share a single text column, joined with '@' on writing and
 * split again on reading, so both directions depend on the same pair of helpers. Readers empty
 * their list before looking for the table and then fill it in STT order; writers empty the table
 * and insert the list front to back. A missing beam or column table is reported to the user and
 * returns false, while a missing footing table counts as success.
 */
#include "app/project/io/GroupsTables.h"

#include "app/project/TableText.h"
#include "app/project/io/ProjectTablesStatement.h"
#include "shared/db/DbRoutines.h"

namespace kp {

// Cuts at every '@' and keeps empty pieces: "D1@D2" gives D1 and D2, "D1@" gives D1 and an empty
// name. Empty text gives no names at all, not one empty name.
std::vector<std::string> tachDanhSachTen(std::string_view text) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find('@', start);
        if (at == std::string_view::npos) {
            // The piece after the last '@' has no separator behind it, so it is added here; text
            // without any '@' comes back whole as one name.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Inverse of tachDanhSachTen as long as no name contains '@', since such a name would be read back
// as two. An empty list gives empty text, which reads back as an empty list.
std::string noiDanhSachTen(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += '@';
        }
        text += names[i];
    }
    return text;
}

bool readBangNhomDam(GroupLists& g, db::Connection& c) {
    // Cleared ahead of the table check, so a false return leaves no groups from an earlier read.
    g.DsNhomDam.clear();
    if (!db::TableExists(&c, "BangNhomDam")) {
        tabletext::thongBao("Không tồn tại bảng số liệu nhóm dầm\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangNhomDam ORDER BY STT", &c);
    g.DsNhomDam.reserve(static_cast<std::size_t>(ds.recordCount()));
    for (; !ds.eof(); ds.next()) {
        TNhomDam n;
        n.Ten = ds.text("Ten");
        n.CaoDo = ds.text("CaoDo");
        n.KieuNhom = ds.yesNo("KieuNhom");
        n.DaNhom = ds.yesNo("DaNhom");
        n.HienThi = ds.yesNo("HienThi");
        n.DanhSachDam = tachDanhSachTen(ds.text("DanhSachDam"));
        n.DaiDien = ds.text("DaiDien");
        g.DsNhomDam.push_back(std::move(n));
    }
    return true;
}

bool readBangNhomCot(GroupLists& g, db::Connection& c) {
    g.DsNhomCot.clear();
    if (!db::TableExists(&c, "BangNhomCot")) {
        tabletext::thongBao("Không tồn tại bảng số liệu nhóm cột\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangNhomCot ORDER BY STT", &c);
    g.DsNhomCot.reserve(static_cast<std::size_t>(ds.recordCount()));
    for (; !ds.eof(); ds.next()) {
        TNhomCot n;
        n.Ten = ds.text("Ten");
        n.KieuNhom = ds.yesNo("KieuNhom");
        n.DaNhom = ds.yesNo("DaNhom");
        n.HienThi = ds.yesNo("HienThi");
        n.DanhSachCot = tachDanhSachTen(ds.text("DanhSachCot"));
        n.DaiDien = ds.text("DaiDien");
        g.DsNhomCot.push_back(std::move(n));
    }
    return true;
}

bool readBangNhomMong(GroupLists& g, db::Connection& c) {
    g.DsNhomMong.clear();
    if (!db::TableExists(&c, "BangNhomMong")) {
        // No message here: without the table the project simply has no footing groups, and the
        // caller carries on.
        return true;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangNhomMong ORDER BY STT", &c);
    for (; !ds.eof(); ds.next()) {
        TNhomMongDon_Coc n;
        n.Ten = ds.text("Ten");
        n.NhomMongDon = ds.yesNo("NhomMongDon");
        n.HienThi = ds.yesNo("HienThi");
        n.DanhSachMong = tachDanhSachTen(ds.text("Danhsachmong"));
        n.DaiDien = ds.text("Daidien");
        g.DsNhomMong.push_back(std::move(n));
    }
    return true;
}

bool writeBangNhomDam(const GroupLists& g, db::Connection& c) {
    if (!db::TableExists(&c, "BangNhomDam")) {
        tabletext::thongBao("Không tồn tại bảng lưu số liệu nhóm dầm\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    // Runs only once the table is known to exist; the old rows must go first, or each save would
    // add the groups again.
    c.execute("DELETE FROM BangNhomDam");
    PreparedStatement ins(
        c, "INSERT INTO BangNhomDam (Ten,CaoDo,KieuNhom,DaNhom,HienThi,DanhSachDam,DaiDien) VALUES (?,?,?,?,?,?,?)");
    for (const TNhomDam& n : g.DsNhomDam) {
        // Values bind by position, so their order must follow the column list above. STT is not
        // among the columns, though the reader sorts by it.
        ins.run({n.Ten, n.CaoDo, n.KieuNhom, n.DaNhom, n.HienThi, noiDanhSachTen(n.DanhSachDam), n.DaiDien});
    }
    return true;
}

bool writeBangNhomCot(const GroupLists& g, db::Connection& c) {
    if (!db::TableExists(&c, "BangNhomCot")) {
        tabletext::thongBao("Không tồn tại bảng lưu số liệu nhóm cột\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM BangNhomCot");
    PreparedStatement ins(
        c, "INSERT INTO BangNhomCot (Ten,KieuNhom,DaNhom,HienThi,DanhSachCot,DaiDien) VALUES (?,?,?,?,?,?)");
    for (const TNhomCot& n : g.DsNhomCot) {
        // Same positional rule as for beams, but without CaoDo, which column groups do not have.
        ins.run({n.Ten, n.KieuNhom, n.DaNhom, n.HienThi, noiDanhSachTen(n.DanhSachCot), n.DaiDien});
    }
    return true;
}

bool writeBangNhomMong(const GroupLists& g, db::Connection& c) {
    if (!db::TableExists(&c, "BangNhomMong")) {
        // Reports success although nothing is stored, matching readBangNhomMong, which then
        // returns an empty list.
        return true;
    }
    c.execute("DELETE FROM BangNhomMong");
    PreparedStatement ins(c,
                          "INSERT INTO BangNhomMong (Ten,NhomMongDon,HienThi,Danhsachmong,Daidien) VALUES (?,?,?,?,?)");
    for (const TNhomMongDon_Coc& n : g.DsNhomMong) {
        ins.run({n.Ten, n.NhomMongDon, n.HienThi, noiDanhSachTen(n.DanhSachMong), n.DaiDien});
    }
    return true;
}

} // namespace kp
