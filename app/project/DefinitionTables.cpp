/*
 * Moves the definition lists of the model between memory and the project database: materials,
 * member and tie-beam sections, slab sections and design types. A list reader empties its list and
 * then appends one entry per row, while a list writer deletes the rows of its table and inserts
 * the whole list again, so neither side merges with what was there. Both test for the table first
 * and answer a missing one with a message and false. The material pairs of a design-code switch go
 * through a table of their own, which the writer creates and whose absence the reader takes as no
 * pairs. The last two routines edit the section list in memory: one appends tie-beam sections, the
 * other renames those whose name an ordinary section also bears.
 */
#include "app/project/DefinitionTables.h"

#include "app/project/TableText.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace kp {

using namespace tabletext;

namespace {

// The fields of a material row every materials table shares; the caller reads Anpha, whose stored form differs.
TVatLieu readMaterialRow(db::DataSet& ds, const std::string& bang) {
    TVatLieu v;
    v.TenVatLieu = readText(ds, bang, "Tenvatlieu", MaxNameLength);
    v.Kieuthietke = static_cast<std::uint8_t>(readByte(ds, bang.c_str(), "Kieuthietke"));
    v.LoaiVatLieu = readText(ds, bang, "Loaivatlieu", MaxNameLength);
    v.E = readNumber(ds, bang, "E");
    v.HSPoatxong = readNumber(ds, bang, "HSPoatXong");
    v.KLRieng = readNumber(ds, bang, "KLRieng");
    v.TLRieng = readNumber(ds, bang, "TLRieng");
    v.HSGianno = readNumber(ds, bang, "HSGianno");
    v.Rn = readNumber(ds, bang, "Rn");
    v.Rk = readNumber(ds, bang, "Rk");
    return v;
}

} // namespace

// The list is emptied before the table is looked for, so a false return leaves the model without
// materials rather than with the previous ones. `bang` goes into the SELECT as it stands and so
// has to be a name that needs no quoting.
bool readVatLieuZRM(Model& model, db::Connection& c, const std::string& bang) {
    model.DsVatLieu.clear();
    if (!db::TableExists(&c, bang)) {
        thongBao("Không tồn tại bảng số liệu vật liệu\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM " + bang, &c);
    for (; !ds.eof(); ds.next()) {
        TVatLieu v = readMaterialRow(ds, bang);
        v.Anpha = decimalOfSingle(readNumber(ds, bang, "Anpha")); // as typed: earlier versions stored a single
        model.DsVatLieu.push_back(std::move(v));
    }
    return true;
}

bool writeVatLieuZRM(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "VatLieuZRM")) {
        thongBao("Không tồn tại bảng số liệu vật liệu\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    // Deleting first makes materials that were removed or renamed in the model disappear from the
    // table too. The table test has to precede this statement, otherwise a missing table would
    // surface as a database error instead of the message.
    c.execute("DELETE FROM VatLieuZRM");
    for (const TVatLieu& v : model.DsVatLieu) {
        // Rn and Rk are single-precision columns; Anpha is kept as typed (its column, declared Single, holds a
        // double as SQLite stores every real).
        c.execute("INSERT INTO VatLieuZRM (Tenvatlieu,Kieuthietke,Loaivatlieu,E,HSPoatXong,KLRieng,TLRieng,HSGianno,"
                  "Rn,Rk,Anpha) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                  {v.TenVatLieu, static_cast<int>(v.Kieuthietke), v.LoaiVatLieu, v.E, v.HSPoatxong, v.KLRieng,
                   v.TLRieng, v.HSGianno, asSingle(v.Rn), asSingle(v.Rk), v.Anpha});
    }
    return true;
}

// An empty `pairs` still creates the table and clears it, which the reader then returns as no
// pairs.
void writeVatLieuTruocDoiTieuChuan(const std::vector<std::pair<TVatLieu, TVatLieu>>& pairs, db::Connection& c) {
    const std::string bang = db::Connection::quoteIdentifier(BangVatLieuTruocDoiTieuChuan);
    c.execute("CREATE TABLE IF NOT EXISTS " + bang +
              " (Cap INTEGER, Vai INTEGER, Tenvatlieu TEXT, Kieuthietke INTEGER, Loaivatlieu TEXT, E REAL, "
              "HSPoatXong REAL, KLRieng REAL, TLRieng REAL, HSGianno REAL, Rn REAL, Rk REAL, Anpha REAL)");
    // The numbering of Cap restarts at 0 on each call, so rows left from an earlier switch would
    // share numbers with the new ones and be mixed into their pairs.
    c.execute("DELETE FROM " + bang);
    const std::string sql = "INSERT INTO " + bang +
                            " (Cap,Vai,Tenvatlieu,Kieuthietke,Loaivatlieu,E,HSPoatXong,KLRieng,TLRieng,HSGianno,Rn,"
                            "Rk,Anpha) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";
    int cap = 0;
    for (const auto& [truoc, sau] : pairs) {
        // Each pair becomes two rows with the same Cap: two pairs give (0,0), (0,1), (1,0) and
        // (1,1) as (Cap,Vai).
        for (const int vai : {0, 1}) {
            const TVatLieu& v = vai == 0 ? truoc : sau;
            // Only the side after is rounded, matching what writeVatLieuZRM does to Rn and Rk. A
            // value such as 0.9 becomes about 0.89999998 in single precision, so storing it
            // unrounded here would make it differ from the same material read back from
            // VatLieuZRM. A change to the rounding in one writer has to be made in the other as
            // well.
            const double rn = vai == 0 ? v.Rn : asSingle(v.Rn);
            const double rk = vai == 0 ? v.Rk : asSingle(v.Rk);
            c.execute(sql, {cap, vai, v.TenVatLieu, static_cast<int>(v.Kieuthietke), v.LoaiVatLieu, v.E, v.HSPoatxong,
                            v.KLRieng, v.TLRieng, v.HSGianno, rn, rk, v.Anpha});
        }
        ++cap;
    }
}

std::vector<std::pair<TVatLieu, TVatLieu>> readVatLieuTruocDoiTieuChuan(db::Connection& c) {
    std::vector<std::pair<TVatLieu, TVatLieu>> pairs;
    const std::string bang = BangVatLieuTruocDoiTieuChuan;
    // Unlike the list readers, this one shows no message when the table is absent, because that is
    // a normal state of a project.
    if (!db::TableExists(&c, bang)) return pairs;
    // Rows are gathered by their Cap, with an optional for each side so that a side that never
    // came can be told from one with default values. Should a Cap and Vai occur twice, the later
    // row replaces the earlier.
    std::map<long long, std::pair<std::optional<TVatLieu>, std::optional<TVatLieu>>> theoCap;
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM " + db::Connection::quoteIdentifier(bang) + " ORDER BY Cap, Vai", &c);
    for (; !ds.eof(); ds.next()) {
        const int vai = static_cast<int>(readNumber(ds, bang, "Vai"));
        if (vai != 0 && vai != 1) continue;
        TVatLieu v = readMaterialRow(ds, bang);
        // The side after reads as the materials table reads a material.
        v.Anpha = vai == 1 ? decimalOfSingle(readNumber(ds, bang, "Anpha")) : readNumber(ds, bang, "Anpha");
        auto& cap = theoCap[static_cast<long long>(readNumber(ds, bang, "Cap"))];
        (vai == 0 ? cap.first : cap.second) = std::move(v);
    }
    // The map runs in ascending Cap, which restores the order in which the pairs were written.
    // Rows (0,0), (0,1), (1,0), (2,0) and (2,1) give two pairs, those of Cap 0 and 2, so a
    // position in the result need not equal the Cap.
    for (auto& [cap, doi] : theoCap)
        if (doi.first && doi.second) pairs.emplace_back(std::move(*doi.first), std::move(*doi.second));
    return pairs;
}

bool readBangTietDienZRM(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.DsTietDien.clear();
    if (!db::TableExists(&c, "BangTietDienZRM")) {
        thongBao("Không tồn tại bảng tiết diện của công trình\rVui lòng kiểm tra lại");
        return false;
    }
    // An older layout up to PhienBan 41 is read as having no tie-beam sections; from 42 on, and in
    // the current layout whatever its PhienBan, the flag is read from the row. The test stands
    // first in the && below, so the GiangMong column is not touched when it is false.
    const bool coGiang = !layout.older || layout.PhienBan > 41;
    // Databases written before the tie beams' offset was kept have no column for it: their offsets read 0.
    const bool coLechTKT = db::FieldExists(&c, "BangTietDienZRM", "LechTKTB1");
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangTietDienZRM", &c);
    for (; !ds.eof(); ds.next()) {
        TTietDien t;
        t.TenTietDien = readText(ds, "BangTietDienZRM", "TenTietDien", MaxNameLength);
        // The previous name starts out equal to the current one; the other places here that set a
        // section's name keep the two equal as well.
        t.TenTietDienCu = t.TenTietDien;
        t.GiangMong = coGiang && ds.yesNo("GiangMong");
        t.LoaiTietDien = static_cast<std::uint8_t>(readByte(ds, "BangTietDienZRM", "LoaiTietDien"));
        t.LoaiVatLieu = readText(ds, "BangTietDienZRM", "LoaiVatLieu", MaxNameLength);
        t.Kieuthietke = readText(ds, "BangTietDienZRM", "KieuThietKe", MaxNameLength);
        t.Chieurong = numberIn(ds, "BangTietDienZRM", "Chieurong", 0.0, MaxLength);
        t.Chieucao = numberIn(ds, "BangTietDienZRM", "Chieucao", 0.0, MaxLength);
        // The step fields and the offset belong to tie beams only. An ordinary section keeps the
        // defaults of TTietDien for them, whatever its row holds.
        if (t.GiangMong) {
            t.SoBac = static_cast<std::uint8_t>(readByte(ds, "BangTietDienZRM", "SoBac"));
            t.Hbac = readText(ds, "BangTietDienZRM", "Hbac", MaxNameLength);
            t.BBac = readText(ds, "BangTietDienZRM", "BBac", MaxNameLength);
            if (coLechTKT) t.LechTKTb1 = readNumber(ds, "BangTietDienZRM", "LechTKTB1");
        }
        model.DsTietDien.push_back(std::move(t));
    }
    return true;
}

bool writeBangTietDienZRM(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "BangTietDienZRM")) {
        thongBao("Không tồn tại bảng tiết diện\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM BangTietDienZRM");
    // The column is looked up in the database being written, since an INSERT that names a column
    // the table lacks would fail for the whole statement.
    const bool coLechTKT = db::FieldExists(&c, "BangTietDienZRM", "LechTKTB1");
    for (const TTietDien& t : model.DsTietDien) {
        if (t.GiangMong && coLechTKT) {
            c.execute("INSERT INTO BangTietDienZRM (Tentietdien,GiangMong,LoaiTietDien,LoaiVatLieu,KieuThietKe,"
                      "Chieurong,Chieucao,SoBac,HBac,BBac,LechTKTB1) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                      {t.TenTietDien, true, static_cast<int>(t.LoaiTietDien), t.LoaiVatLieu, t.Kieuthietke,
                       t.Chieurong, t.Chieucao, static_cast<int>(t.SoBac), t.Hbac, t.BBac, t.LechTKTb1});
        } else if (t.GiangMong) {
            // The same row without LechTKTB1, for a table that has no such column; the offset of
            // the section is then not stored.
            c.execute("INSERT INTO BangTietDienZRM (Tentietdien,GiangMong,LoaiTietDien,LoaiVatLieu,KieuThietKe,"
                      "Chieurong,Chieucao,SoBac,HBac,BBac) VALUES (?,?,?,?,?,?,?,?,?,?)",
                      {t.TenTietDien, true, static_cast<int>(t.LoaiTietDien), t.LoaiVatLieu, t.Kieuthietke,
                       t.Chieurong, t.Chieucao, static_cast<int>(t.SoBac), t.Hbac, t.BBac});
        } else {
            // An ordinary section leaves out the step and offset columns, which take the defaults
            // of the table. This agrees with the reader, which looks at them only when GiangMong
            // is set.
            c.execute("INSERT INTO BangTietDienZRM (Tentietdien,GiangMong,LoaiTietDien,LoaiVatLieu,KieuThietKe,"
                      "Chieurong,Chieucao) VALUES (?,?,?,?,?,?,?)",
                      {t.TenTietDien, false, static_cast<int>(t.LoaiTietDien), t.LoaiVatLieu, t.Kieuthietke,
                       t.Chieurong, t.Chieucao});
        }
    }
    return true;
}

bool readBangTietDienSanZRM(Model& model, db::Connection& c, const ReadLayout& layout) {
    model.DsTietDienSan.clear();
    // The list has already been cleared at this point, so an older project ends with no slab
    // sections and counts as read successfully, without a message about the table.
    if (layout.older && layout.PhienBan < 41) {
        return true;
    }
    if (!db::TableExists(&c, "BangTietDienSanZRM")) {
        thongBao("Không tồn tại bảng tiết diện sàn của công trình\rVui lòng kiểm tra lại");
        return false;
    }
    // The slab offset came one step later than the table itself. In the older layout PhienBan 40
    // gives an empty list, 41 gives sections with DoLechSan 0, and 42 reads the offset from its
    // column.
    const bool coDoLech = !layout.older || layout.PhienBan > 41;
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangTietDienSanZRM", &c);
    for (; !ds.eof(); ds.next()) {
        TTietDienSan t;
        t.TenTietDien = readText(ds, "BangTietDienSanZRM", "TenTietDien", MaxNameLength);
        t.LoaiVL = readText(ds, "BangTietDienSanZRM", "LoaiVatLieu", MaxNameLength);
        t.KieuTK = readText(ds, "BangTietDienSanZRM", "KieuThietKe", MaxNameLength);
        t.ChieuDay = readNumber(ds, "BangTietDienSanZRM", "ChieuDay");
        t.DoLechSan = coDoLech ? readNumber(ds, "BangTietDienSanZRM", "Dolechsan") : 0;
        model.DsTietDienSan.push_back(std::move(t));
    }
    return true;
}

bool writeBangTietDienSanZRM(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "BangTietDienSanZRM")) {
        thongBao("Không tồn tại bảng tiết diện sàn\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM BangTietDienSanZRM");
    for (const TTietDienSan& t : model.DsTietDienSan) {
        c.execute("INSERT INTO BangTietDienSanZRM (Tentietdien,LoaiVatLieu,KieuThietKe,ChieuDay,DoLechSan) "
                  "VALUES (?,?,?,?,?)",
                  {t.TenTietDien, t.LoaiVL, t.KieuTK, t.ChieuDay, t.DoLechSan});
    }
    return true;
}

bool readBangSLTK(Model& model, db::Connection& c, const std::string& bang) {
    model.DsKieuThietKe.clear();
    if (!db::TableExists(&c, bang)) {
        thongBao("Không tồn tại bảng số liệu thiết kế của công trình\rVui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM " + bang, &c);
    for (; !ds.eof(); ds.next()) {
        TKieuThietKe k;
        k.TenTK = readText(ds, bang, "Tentk", MaxNameLength);
        k.KieuTK = readText(ds, bang, "Kieutk", MaxNameLength);
        k.HSDKLV = readNumber(ds, bang, "HSDKLV");
        k.Muymin = readNumber(ds, bang, "Muymin");
        k.NThepdoc = readText(ds, bang, "Tdoc", MaxNameLength);
        k.NThepdai = readText(ds, bang, "Tdai", MaxNameLength);
        k.DKmin = readNumber(ds, bang, "Phimin");
        k.DKmax = readNumber(ds, bang, "Phimax");
        k.DKthepdai = readNumber(ds, bang, "dktd");
        k.Sonhanh = static_cast<int>(readInteger(ds, bang, "Sntd"));
        k.CdayBV = readNumber(ds, bang, "BV");
        k.Kcdentam = readNumber(ds, bang, "KCTT");
        // KieuLK and Giatri are read for every type except beams, whose KieuLK and Heso keep their
        // defaults. The comparison is with the exact spelling "DAM".
        if (k.KieuTK != "DAM") {
            k.KieuLK = readText(ds, bang, "KieuLK", MaxNameLength);
            k.Heso = readNumber(ds, bang, "Giatri");
        }
        model.DsKieuThietKe.push_back(std::move(k));
    }
    return true;
}

bool writeBangSLTK(const Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "BangSLTK")) {
        thongBao("Không tồn tại bảng số liệu thiết kế\rVui lòng kiểm tra hoặc cài lại chương trình");
        return false;
    }
    c.execute("DELETE FROM BangSLTK");
    for (const TKieuThietKe& k : model.DsKieuThietKe) {
        // The branch mirrors the reader's test, but the type is written as a constant: anything
        // other than "DAM" is stored as "COT", so a different text in KieuTK does not survive a
        // save and reload.
        if (k.KieuTK != "DAM") {
            c.execute("INSERT INTO BangSLTK (Tentk,KieuTk,Tdoc,Tdai,KCTT,BV,Phimax,Phimin,muymin,Sntd,dktd,HSDKLV,"
                      "KieuLK,Giatri) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                      {k.TenTK, "COT", k.NThepdoc, k.NThepdai, k.Kcdentam, k.CdayBV, k.DKmax, k.DKmin, k.Muymin,
                       k.Sonhanh, k.DKthepdai, k.HSDKLV, k.KieuLK, k.Heso});
        } else {
            c.execute("INSERT INTO BangSLTK (Tentk,KieuTk,Tdoc,Tdai,KCTT,BV,Phimax,Phimin,muymin,Sntd,dktd,HSDKLV) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                      {k.TenTK, "DAM", k.NThepdoc, k.NThepdai, k.Kcdentam, k.CdayBV, k.DKmax, k.DKmin, k.Muymin,
                       k.Sonhanh, k.DKthepdai, k.HSDKLV});
        }
    }
    return true;
}

// The new sections are appended without comparing their names with those of the ordinary sections;
// tachTenTietDienGiangTrung is what separates names that turn out to be shared.
void themTietDienGiangMong(Model& model, const std::string& heThongFile, const std::string& TCTKDam, double HeSoDai) {
    if (std::any_of(model.DsTietDien.begin(), model.DsTietDien.end(),
                    [](const TTietDien& t) { return t.GiangMong; })) {
        return;
    }
    // The material follows the design code of the project and is given to every section added
    // below; the material named in the system database's rows is not used.
    const std::string vatLieu = TCTKDam == "TCVN 356-2005" ? "BTB20" : "BTB200";
    std::unique_ptr<db::Connection> heThong;
    // The table test dereferences the connection, so it must stay behind the && and run only after
    // a successful opening.
    bool moDuoc = db::OpenJetConnection(heThong, heThongFile) && db::TableExists(heThong.get(), "BangTietDienZRM");
    if (moDuoc) {
        db::DataSet ds;
        // Comparing with 0 accepts either stored form of true, -1 as Jet writes it or 1. If the
        // table exists but has no such row, the loop adds nothing and the default section is not
        // used either.
        db::OpenSqlDataSet(ds, "SELECT * FROM BangTietDienZRM WHERE GiangMong <> 0", heThong.get());
        for (; !ds.eof(); ds.next()) {
            TTietDien t;
            t.TenTietDien = ds.text("TenTietDien");
            t.TenTietDienCu = t.TenTietDien;
            t.Kieuthietke = ds.text("KieuThietKe");
            t.LoaiTietDien = static_cast<std::uint8_t>(readByte(ds, "BangTietDienZRM", "LoaiTietDien"));
            t.LoaiVatLieu = vatLieu;
            // The range check applies to the stored value in metres, before the conversion. With a
            // `HeSoDai` of 100, a stored width of 0.22 becomes 22.
            t.Chieurong =
                numberIn(ds, "BangTietDienZRM", "Chieurong", 0.0, MaxLength) *
                HeSoDai;
            t.Chieucao =
                numberIn(ds, "BangTietDienZRM", "Chieucao", 0.0, MaxLength) *
                HeSoDai;
            t.LechTKTb1 = readNumber(ds, "BangTietDienZRM", "LechTKTB1") * HeSoDai;
            t.GiangMong = true;
            t.SoBac = static_cast<std::uint8_t>(readByte(ds, "BangTietDienZRM", "SoBac"));
            t.Hbac = ds.text("HBac");
            t.BBac = ds.text("BBac");
            model.DsTietDien.push_back(std::move(t));
        }
    } else {
        // The default is given in metres like the database rows and scaled the same way: with a
        // `HeSoDai` of 1000 it measures 220 by 450 with an offset of 110, half the width. The name
        // stays "GM22x45" in whatever unit.
        TTietDien t;
        t.TenTietDien = "GM22x45";
        t.TenTietDienCu = t.TenTietDien;
        t.Kieuthietke = "DAM1";
        t.LoaiTietDien = 0;
        t.LoaiVatLieu = vatLieu;
        t.Chieurong = 0.22 * HeSoDai;
        t.Chieucao = 0.45 * HeSoDai;
        t.LechTKTb1 = 0.11 * HeSoDai;
        t.GiangMong = true;
        t.SoBac = 0;
        t.Hbac = "0";
        t.BBac = "0";
        model.DsTietDien.push_back(std::move(t));
    }
    // The connection object can exist even when the default was used, for instance when only the
    // section table was missing, so the pointer is tested rather than `moDuoc`. The DataSet lives
    // in the inner block and is gone before the connection closes.
    if (heThong) {
        heThong->close();
    }
}

std::vector<TenGiangDoi> tachTenTietDienGiangTrung(Model& model) {
    std::vector<TenGiangDoi> doi;
    auto& ds = model.DsTietDien;
    // Looks through the whole list, tie-beam sections and names already given in this run
    // included, so a new name cannot repeat any of them.
    auto coTen = [&ds](const std::string& ten) {
        return std::any_of(ds.begin(), ds.end(), [&](const TTietDien& t) { return TenGiongNhau(t.TenTietDien, ten); });
    };
    for (TTietDien& giang : ds) {
        if (!giang.GiangMong) continue;
        // Only a clash with an ordinary section counts. Two tie-beam sections that share a name
        // with each other but with no ordinary section are left as they are.
        const bool trung = std::any_of(ds.begin(), ds.end(), [&](const TTietDien& t) {
            return !t.GiangMong && TenGiongNhau(t.TenTietDien, giang.TenTietDien);
        });
        if (!trung) continue;
        std::string moi = giang.TenTietDien + "_GM";
        // With an ordinary "D1" and two tie-beam sections "D1", the first becomes "D1_GM"; the
        // second finds that taken and becomes "D1_GM2".
        for (int k = 2; coTen(moi); ++k) moi = giang.TenTietDien + "_GM" + std::to_string(k);
        // The old name has to be recorded before the assignment below overwrites it. The returned
        // list is the only trace of it, because the previous name is replaced too.
        doi.push_back({giang.TenTietDien, moi});
        giang.TenTietDien = moi;
        giang.TenTietDienCu = moi;
    }
    return doi;
}

} // namespace kp
