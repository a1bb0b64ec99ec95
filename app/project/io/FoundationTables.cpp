/*
 * Loads foundation types, placed foundations, piles, soil profiles and soundings from database
 * tables into a FoundationLists and writes them back. Pile positions and pile segments are stored
 * apart and joined by name, so readBangBoTriCoc must follow readBangMongDon_Coc and
 * readBangDoanCoc must follow readBangCoc, whose entries they complete. Readers taking a
 * requiredMessage report a missing table through their result; the others just leave their list
 * empty. Writers empty a table and insert the list anew, and skip a missing table. themMongMacDinh
 * supplies defaults for empty lists, and nangCapBangMong adds tables and columns that a database
 * may lack.
 */
#include "app/project/io/FoundationTables.h"

#include "app/project/SystemDatabase.h"
#include "app/project/TableText.h"
#include "shared/util/InputLimits.h"
#include "app/project/io/ProjectTablesStatement.h"
#include "shared/db/DbRoutines.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kp {

using namespace tabletext;

namespace {

// Narrows the result of readByte to the byte type of the model's diameter and offset-kind fields,
// so the cast stands in one place.
std::uint8_t byteOf(const db::DataSet& ds, const char* table, const char* column) {
    return static_cast<std::uint8_t>(readByte(ds, table, column));
}

// Nothing when the table exists. Else the reader's result without it: false after showing
// `requiredMessage` when there is one, true when the table may be missing.
std::optional<bool> khiThieuBang(db::Connection& c, const char* table, const char* requiredMessage) {
    if (db::TableExists(&c, table)) {
        return std::nullopt;
    }
    // A null requiredMessage is how a caller says that the table is optional: nothing is shown and
    // the reader counts as successful.
    if (requiredMessage) {
        thongBao(requiredMessage);
        return false;
    }
    return true;
}

// Reads a sounding table in STT order: a row whose Ten differs from the previous row's (and the first
// row) starts a sounding; a row with a point number also gives that sounding a point, read by `readPoint`.
template <typename Sounding, typename ReadPoint>
void readSoundingTable(db::Connection& c, const char* table, const char* pointColumn, std::vector<Sounding>& out,
                       const ReadPoint& readPoint) {
    // out is left as it is here; readSoundings has emptied it beforehand.
    if (!db::TableExists(&c, table)) {
        return;
    }
    // The limit covers the whole table, the points of its soundings taken together, and is tested
    // before the rows are loaded.
    checkRowCount(c, table, MaxSoundingRows, "dòng số liệu xuyên");
    db::DataSet ds;
    // A table name cannot be bound as a parameter, so it is put into the text; the callers here
    // pass literals.
    db::OpenSqlDataSet(ds, std::string("SELECT * FROM ") + table + " ORDER BY STT", &c);
    // Needed because truoc starts empty: without the flag, a first row with an empty name would
    // look like a continuation, and out.back() would be called on an empty list.
    bool first = true;
    std::string truoc;
    for (; !ds.eof(); ds.next()) {
        const std::string ten = ds.text("Ten");
        // Compares neighbouring rows, and exactly, letter case included. Names in the order A, A,
        // B, A therefore give three soundings, the last A being separate from the first, which is
        // why the STT order matters.
        if (first || ten != truoc) {
            out.push_back(Sounding{ten, ten, {}});
            truoc = ten;
            first = false;
        }
        // Such a row carries just the name. writeSoundings stores one for a sounding that has no
        // points, so that the sounding itself is not lost.
        if (ds.fieldByName(pointColumn).isNull()) {
            continue; // a sounding without points
        }
        readPoint(ds, out.back());
    }
}

} // namespace

// Reads the foundation types of both kinds, isolated footings and pile foundations, from one
// table. The list is emptied before the table is looked for, so a missing table leaves it empty
// whether the result is true or false. The pile positions are not filled in here; readBangBoTriCoc
// adds them afterwards.
bool readBangMongDon_Coc(FoundationLists& f, db::Connection& c, const char* requiredMessage) {
    f.DsMongDon_Coc.clear();
    // The condition asks whether the optional holds a value, not what the value is: a missing
    // table enters the branch for false as well as for true, and the value is then the result.
    if (const std::optional<bool> thieu = khiThieuBang(c, "BangMongDon_Coc", requiredMessage)) {
        return *thieu;
    }
    constexpr const char* T = "BangMongDon_Coc";
    // Names have to be unique because pile positions are attached to a foundation type by its
    // name.
    checkUniqueNames(c, T, "Ten", "loại móng");
    db::DataSet ds;
    // Sorted by rowid, which follows the order in which writeBangMongDon_Coc inserted the list.
    db::OpenSqlDataSet(ds, "SELECT * FROM BangMongDon_Coc ORDER BY rowid", &c);
    for (; !ds.eof(); ds.next()) {
        TMongDon_Coc m;
        // Read early because it decides further down which group of columns belongs to this row.
        m.KieuMongDon = ds.yesNo("KieuMongDon");
        m.Ten = ds.text("Ten");
        m.XMong = readNumber(ds, T, "XMong");
        m.YMong = readNumber(ds, T, "YMong");
        m.CotDayMong = readNumber(ds, T, "CotDayMong");
        m.CotSanNen = readNumber(ds, T, "CotSanNen");
        m.DLot = readNumber(ds, T, "DLot");
        m.CaoMong = readNumber(ds, T, "CaoMong");
        m.KieuVL = ds.text("KieuVL");
        m.KieuTK = ds.text("KieuTK");
        m.LechTrucX = byteOf(ds, T, "LechTrucX");
        m.DolechX = readNumber(ds, T, "DolechX");
        m.LechTrucY = byteOf(ds, T, "LechTrucY");
        m.DolechY = readNumber(ds, T, "DolechY");
        if (m.KieuMongDon) { // each kind reads only its own columns
            m.H1 = readNumber(ds, T, "H1");
            m.DKThepX = byteOf(ds, T, "DKThepX");
            m.KCThepX = readNumber(ds, T, "KCThepX");
            m.DKThepY = byteOf(ds, T, "DKThepY");
            m.KCThepY = readNumber(ds, T, "KCThepY");
        } else {
            // The fields of the other kind keep their initial values, matching the Nulls that the
            // writer leaves in those columns.
            m.KieuThepDai = ds.text("KieuThepDai");
            m.HChonCoc = readNumber(ds, T, "HChonCoc");
            m.LoaiCoc = ds.text("LoaiCoc");
        }
        f.DsMongDon_Coc.push_back(std::move(m));
    }
    return true;
}

// Reads the placed foundations. With TheoLucVaCaiDat false the forces, results and settings are
// not read and keep their initial values, so the caller gets positions, names and soil references
// alone. A missing table gives an empty list and no message.
void readBangMangMongDon_Coc(FoundationLists& f, db::Connection& c, bool TheoLucVaCaiDat) {
    f.DsMangMongDon_Coc.clear();
    if (!db::TableExists(&c, "BangMangMongDon_Coc")) {
        return;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangMangMongDon_Coc ORDER BY STT", &c);
    // The two sounding columns may be absent, as nangCapBangMong adds them later. They are used as
    // a pair: if one is missing, neither is read. Asking once before the loop is enough, since the
    // fields are the same for every row.
    const bool coXuyen = ds.hasField("XuyenTinhM") && ds.hasField("XuyenTCM");
    for (; !ds.eof(); ds.next()) {
        TMangMongDon_Coc m;
        m.Ten = readInt(ds, "BangMangMongDon_Coc", "Ten");
        m.ToaDoX = readNumber(ds, "BangMangMongDon_Coc", "ToaDoX");
        m.ToaDoY = readNumber(ds, "BangMangMongDon_Coc", "ToaDoY");
        m.TenMong = ds.text("TenMong");
        m.TenNhom = ds.text("TenNhom");
        m.KieuMong = ds.text("KieuMong");
        m.HienThi = ds.yesNo("HienThi");
        m.NenDatM = ds.text("NenDatM");
        if (coXuyen) {
            m.XuyenTinhM = ds.text("XuyenTinhM");
            m.XuyenTCM = ds.text("XuyenTCM");
        }
        if (TheoLucVaCaiDat) {
            m.TuZRM = ds.yesNo("TuZRM");
            m.Nz = readNumber(ds, "BangMangMongDon_Coc", "Nz");
            m.Mx = readNumber(ds, "BangMangMongDon_Coc", "Mx");
            m.My = readNumber(ds, "BangMangMongDon_Coc", "My");
            m.Qx = readNumber(ds, "BangMangMongDon_Coc", "Qx");
            m.Qy = readNumber(ds, "BangMangMongDon_Coc", "Qy");
            m.HSVT = readNumber(ds, "BangMangMongDon_Coc", "HSVT");
            m.TLRieng = readNumber(ds, "BangMangMongDon_Coc", "TLRieng");
            m.BeDay = readNumber(ds, "BangMangMongDon_Coc", "BeDay");
            m.DoLun = readNumber(ds, "BangMangMongDon_Coc", "DoLun");
            m.Rtc = readNumber(ds, "BangMangMongDon_Coc", "Rtc");
            m.Fs = readNumber(ds, "BangMangMongDon_Coc", "Fs");
            m.TheoTerzaghi = ds.yesNo("TheoTerzaghi");
            m.TheoChieuCaoTB = ds.yesNo("TheoChieuCaoTB");
        }
        f.DsMangMongDon_Coc.push_back(std::move(m));
    }
}

// Completes the pile foundations already in f.DsMongDon_Coc, so it does nothing useful before
// readBangMongDon_Coc has run. When the table is missing it returns before clearing, and positions
// already held stay.
bool readBangBoTriCoc(FoundationLists& f, db::Connection& c, const char* requiredMessage) {
    if (const std::optional<bool> thieu = khiThieuBang(c, "BangBoTriCoc", requiredMessage)) {
        return *thieu;
    }
    db::DataSet ds;
    for (TMongDon_Coc& m : f.DsMongDon_Coc) {
        // Isolated footings have no pile positions, so no query is spent on them.
        if (m.KieuMongDon) {
            continue;
        }
        m.BoTriCoc.clear();
        // Runs one query per pile foundation, binding its name. VN_NOCASE is not a collation built
        // into SQLite, so the connection must have it registered or the statement fails. STT fixes
        // the order of the piles.
        db::OpenSqlDataSet(ds, "SELECT * FROM BangBoTriCoc WHERE TenMong = ? COLLATE VN_NOCASE ORDER BY STT", &c,
                           {m.Ten});
        for (; !ds.eof(); ds.next()) {
            m.BoTriCoc.push_back(TBoTriCoc{readNumber(ds, "BangBoTriCoc", "XCoc"), readNumber(ds, "BangBoTriCoc", "YCoc")});
        }
    }
    return true;
}

// Reads the piles without their segments; readBangDoanCoc adds those and needs this list first.
// Some columns are named differently from the fields they fill, for example DKThepMui for
// DKThepMuiCoc, so a renamed field must not be carried over into the column text.
bool readBangCoc(FoundationLists& f, db::Connection& c, const char* requiredMessage) {
    f.DsCoc.clear();
    if (const std::optional<bool> thieu = khiThieuBang(c, "BangCoc", requiredMessage)) {
        return *thieu;
    }
    constexpr const char* T = "BangCoc";
    // The pile name is the key that ties segments to a pile, so duplicates are checked for before
    // anything is loaded.
    checkUniqueNames(c, T, "Ten", "cọc");
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangCoc ORDER BY rowid", &c);
    for (; !ds.eof(); ds.next()) {
        TCoc p;
        p.Ten = ds.text("Ten");
        p.Lcoc = readNumber(ds, T, "LCoc");
        p.Bcoc = readNumber(ds, T, "BCoc");
        p.Hcoc = readNumber(ds, T, "HCoc");
        p.KieuVL = ds.text("KieuVL");
        p.KieuTK = ds.text("KieuTK");
        p.CDayBV = readNumber(ds, T, "CDayBV");
        p.LNoiCoc = readNumber(ds, T, "LNoiCoc");
        p.LMuiCoc = readNumber(ds, T, "LMuiCoc");
        p.LBitThep = readNumber(ds, T, "LBitThep");
        p.LDauThua = readNumber(ds, T, "LDauThua");
        p.SoThanhCotDoc = readByte(ds, T, "SoThanhCotDoc");
        p.DKCotDoc = byteOf(ds, T, "DKCotDoc");
        p.DKCotDai = byteOf(ds, T, "DKCotDai");
        p.CDayBanThepNoi = readNumber(ds, T, "CDayBanThepNoi");
        p.BBanThepNoi = readNumber(ds, T, "BBanThepNoi");
        p.HBanThepNoi = readNumber(ds, T, "HBanThepNoi");
        p.DKMocCau = byteOf(ds, T, "DKMocCau");
        p.DKThepMuiCoc = byteOf(ds, T, "DKThepMui");
        p.LThepMuiCoc = readNumber(ds, T, "LThepMui");
        p.DKLuoiThep = byteOf(ds, T, "DKLuoiThep");
        f.DsCoc.push_back(std::move(p));
    }
    return true;
}

// Fills the segments of the piles in f.DsCoc, so readBangCoc has to run first. A missing table
// returns before the loop and leaves the segments as they are.
bool readBangDoanCoc(FoundationLists& f, db::Connection& c, const char* requiredMessage) {
    if (const std::optional<bool> thieu = khiThieuBang(c, "BangDoanCoc", requiredMessage)) {
        return *thieu;
    }
    // The limit applies to the whole table, not to the segments of one pile.
    checkRowCount(c, "BangDoanCoc", MaxPileSegments, "đoạn cọc");
    db::DataSet ds;
    for (TCoc& p : f.DsCoc) {
        p.DoanCoc.clear();
        // rowid decides between segments with the same STT, so their order is the same on each
        // reading.
        db::OpenSqlDataSet(ds, "SELECT * FROM BangDoanCoc WHERE TenCoc = ? COLLATE VN_NOCASE ORDER BY STT, rowid", &c,
                           {p.Ten});
        for (; !ds.eof(); ds.next()) {
            TDoanCoc d;
            d.STT = readInt(ds, "BangDoanCoc", "STT");
            d.ChieuDai = numberIn(ds, "BangDoanCoc", "ChieuDai", 0.0, MaxLength);
            d.a50mui = readNumber(ds, "BangDoanCoc", "a50mui");
            d.a100mui = readNumber(ds, "BangDoanCoc", "a100mui");
            d.a150mui = readNumber(ds, "BangDoanCoc", "a150mui");
            d.a50dau = readNumber(ds, "BangDoanCoc", "a50dau");
            d.a100dau = readNumber(ds, "BangDoanCoc", "a100dau");
            d.a150dau = readNumber(ds, "BangDoanCoc", "a150dau");
            p.DoanCoc.push_back(d);
        }
    }
    return true;
}

// Reads the reinforcement kinds that pile foundations refer to by name through KieuThepDai.
// DKChong and KCChong come from the columns DKThepChong and KCThepChong.
bool readBangKieuThepDai(FoundationLists& f, db::Connection& c, const char* requiredMessage) {
    f.DsKieuThepDai.clear();
    if (const std::optional<bool> thieu = khiThieuBang(c, "BangKieuThepDai", requiredMessage)) {
        return *thieu;
    }
    constexpr const char* T = "BangKieuThepDai";
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangKieuThepDai ORDER BY rowid", &c);
    for (; !ds.eof(); ds.next()) {
        TKieuThepDai k;
        k.Ten = ds.text("Ten");
        k.DKPXDuoi = byteOf(ds, T, "DKPXDuoi");
        k.DKPYDuoi = byteOf(ds, T, "DKPYDuoi");
        k.KCPXDuoi = readNumber(ds, T, "KCPXDuoi");
        k.KCPYDuoi = readNumber(ds, T, "KCPYDuoi");
        k.DKPXTren = byteOf(ds, T, "DKPXTren");
        k.DKPYTren = byteOf(ds, T, "DKPYTren");
        k.KCPXTren = readNumber(ds, T, "KCPXTren");
        k.KCPYTren = readNumber(ds, T, "KCPYTren");
        k.DKGiaCuong = byteOf(ds, T, "DKGiaCuong");
        k.KCGiaCuong = readNumber(ds, T, "KCGiaCuong");
        k.DKChong = byteOf(ds, T, "DKThepChong");
        k.KCChong = readNumber(ds, T, "KCThepChong");
        f.DsKieuThepDai.push_back(std::move(k));
    }
    return true;
}

// Reads the strip footings. Several fields are stored under other names: RongCanh and CaoCanh in
// BCanh and HCanh, LechTrucBct in LechBct, LechTKTB1 in LechTKT. writeBangMongBang uses the same
// pairs, so both functions have to change together.
bool readBangMongBang(FoundationLists& f, db::Connection& c, const char* requiredMessage) {
    f.DsMongBang.clear();
    if (const std::optional<bool> thieu = khiThieuBang(c, "BangMongBang", requiredMessage)) {
        return *thieu;
    }
    constexpr const char* T = "BangMongBang";
    checkUniqueNames(c, T, "Ten", "móng băng");
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM BangMongBang ORDER BY rowid", &c);
    for (; !ds.eof(); ds.next()) {
        TMongBang m;
        m.Ten = ds.text("Ten");
        m.KieuVL = ds.text("KieuVL");
        m.KieuTK = ds.text("KieuTK");
        m.BMong = readNumber(ds, T, "BMong");
        m.HMong = readNumber(ds, T, "HMong");
        m.H1 = readNumber(ds, T, "H1");
        m.CotDayMong = readNumber(ds, T, "CotDayMong");
        m.CotSanNen = readNumber(ds, T, "CotSanNen");
        m.DLot = readNumber(ds, T, "DLot");
        m.RongCanh = readNumber(ds, T, "BCanh");
        m.CaoCanh = readNumber(ds, T, "HCanh");
        m.H2 = readNumber(ds, T, "h2");
        m.B2 = readNumber(ds, T, "b2");
        m.DKThepCanh = byteOf(ds, T, "DKThep");
        m.KCThepCanh = readNumber(ds, T, "KCThep");
        m.LechTrucBct = byteOf(ds, T, "LechBct");
        m.DolechBct = readNumber(ds, T, "DolechBct");
        m.LechTrucBcp = byteOf(ds, T, "LechBcp");
        m.DolechBcp = readNumber(ds, T, "DolechBcp");
        m.LechTKTB1 = byteOf(ds, T, "LechTKT");
        m.DolechTKT = readNumber(ds, T, "DolechTKT");
        f.DsMongBang.push_back(std::move(m));
    }
    return true;
}

// Rebuilds soil profiles from a table with one row per layer: neighbouring rows with the same name
// form one profile, and the row order gives the order of the layers.
void readBangNenDat(FoundationLists& f, db::Connection& c) {
    f.DsNenDat.clear();
    if (!db::TableExists(&c, "BangNenDat")) {
        return;
    }
    constexpr const char* T = "BangNenDat";
    checkRowCount(c, T, MaxSoilLayers, "lớp đất");
    db::DataSet ds;
    // STT comes first to keep the rows of a profile together, then STTLopDat sorts its layers;
    // rowid settles ties.
    db::OpenSqlDataSet(ds, "SELECT * FROM BangNenDat ORDER BY STT, STTLopDat, rowid", &c);
    QString truoc;
    for (; !ds.eof(); ds.next()) {
        const std::string ten = ds.text("Ten");
        // Names are compared in capitals, unlike those of the soundings. QString converts accented
        // letters too, which a byte-wise conversion of UTF-8 text would not. Rows "HK1", "hk1",
        // "HK2" give two profiles, the first keeping the spelling "HK1".
        const QString tenHoa = QString::fromStdString(ten).toUpper();
        // The first row always starts a profile, also when its name is empty.
        if (f.DsNenDat.empty() || tenHoa != truoc) {
            f.DsNenDat.push_back(TNenDat{ten, ten, {}});
            truoc = tenHoa;
        }
        TLopDat l;
        l.STT = readInt(ds, T, "STTLopDat");
        l.TenDat = ds.text("TenDat");
        // A thickness has to lie between 0 and MaxLength; the other soil values are read without
        // such limits.
        l.ChieuDay = numberIn(ds, T, "ChieuDay", 0.0, MaxLength);
        l.DatRoi = ds.yesNo("DatRoi");
        l.DoChat = byteOf(ds, T, "DoChat");
        l.DoSet = readNumber(ds, T, "DoSet");
        l.Chisodeo = readNumber(ds, T, "ChiSoDeo");
        l.DungTrong = readNumber(ds, T, "DungTrong");
        l.ModulDH = readNumber(ds, T, "ModulDH");
        l.LucDinh = readNumber(ds, T, "LucDinh");
        l.GocMaSat = readNumber(ds, T, "GocMaSat");
        // back() is the profile of this row, because the test above has just started one or found
        // the name unchanged.
        f.DsNenDat.back().LopDat.push_back(std::move(l));
    }
}

// Reads both kinds of soundings through readSoundingTable, which does the grouping; the lambdas
// add one point to the sounding handed to them. Both lists are emptied first, so a missing table
// means no soundings of that kind.
void readSoundings(FoundationLists& f, db::Connection& c) {
    f.DsXuyenTinh.clear();
    f.DsXuyenTC.clear();
    readSoundingTable(c, "BangXuyenTinh", "STTMuiKhoan", f.DsXuyenTinh, [](const db::DataSet& ds, TXuyenTinh& x) {
        TMuiKhoan m;
        m.STT = readInt(ds, "BangXuyenTinh", "STTMuiKhoan");
        // A depth, so it may not be negative, whereas CaoDo below is a level and may lie on either
        // side of zero.
        m.DoSau = numberIn(ds, "BangXuyenTinh", "DoSau", 0.0, MaxLength);
        m.Qc = readNumber(ds, "BangXuyenTinh", "Qc");
        m.Kc = readNumber(ds, "BangXuyenTinh", "Kc");
        m.Aps = readNumber(ds, "BangXuyenTinh", "Aps");
        x.MuiKhoan.push_back(m);
    });
    readSoundingTable(c, "BangXuyenTC", "STTCocDong", f.DsXuyenTC, [](const db::DataSet& ds, TXuyenTC& x) {
        TCocDong m;
        m.STT = readInt(ds, "BangXuyenTC", "STTCocDong");
        m.CaoDo = numberIn(ds, "BangXuyenTC", "CaoDo", -MaxLength, MaxLength);
        m.SoNhatBua = intIn(ds, "BangXuyenTC", "SoNhatBua", 0, MaxBlows);
        m.DaiMuiXuyen = readNumber(ds, "BangXuyenTC", "DaiMuiXuyen");
        x.CocDong.push_back(m);
    });
}

// Loads the foundation types from the system file in place of a project's own. The result is false
// when the file cannot be opened or one of the six tables is missing, and a message has been shown
// in either case.
bool readFoundationTypesFromSystem(FoundationLists& f, const std::string& TepHeThong) {
    // One message names the file and why it could not be opened; the database layer's own is kept back.
    std::string loi;
    const std::unique_ptr<db::Connection> sys = moTepHeThong(TepHeThong, loi);
    // Returning here leaves f untouched, so the lists in use survive a file that cannot be opened.
    if (!sys) {
        thongBao(loi);
        return false;
    }
    db::Connection& c = *sys;
    // && stops at the first missing table, so one message is shown at most, and the lists further
    // down the chain keep their former content. The order is also a dependency: foundations before
    // pile positions, piles before segments.
    const bool ok =
        readBangMongDon_Coc(
            f, c, "Không tồn tại bảng móng đơn và cọc của công trình trong tệp hệ thống\rVui lòng kiểm tra lại") &&
        readBangBoTriCoc(f, c,
                         "Không tồn tại bảng bố trí cọc của công trình trong tệp hệ thống\rVui lòng kiểm tra lại") &&
        readBangCoc(f, c, "Không tồn tại bảng cọc của công trình trong tệp hệ thống\rVui lòng kiểm tra lại") &&
        readBangDoanCoc(f, c, "Không tồn tại bảng đoạn cọc của công trình trong tệp hệ thống\rVui lòng kiểm tra lại") &&
        readBangKieuThepDai(
            f, c, "Không tồn tại bảng kiểu thép đài của công trình trong tệp hệ thống\rVui lòng kiểm tra lại") &&
        readBangMongBang(f, c, "Không tồn tại bảng móng băng của công trình trong tệp hệ thống\rVui lòng kiểm tra lại");
    c.close();
    // Placed foundations and soil profiles are not read from the system file. They are dropped
    // even when ok is false, so the caller cannot count on them after a failed load.
    f.DsMangMongDon_Coc.clear();
    f.DsNenDat.clear();
    return ok;
}

// Gives each empty list a starting entry and leaves lists with content alone. Lengths and levels
// are multiplied by k, while bar diameters and counts are not: with k = 1000 the footing MD1 is
// 1800 by 1200 and its bars stay 12.
void themMongMacDinh(FoundationLists& f, double k) {
    if (f.DsMongDon_Coc.empty()) {
        TMongDon_Coc md;
        md.KieuMongDon = true;
        md.Ten = "MD1";
        md.XMong = 1.8 * k;
        md.YMong = 1.2 * k;
        md.CotDayMong = -1.2 * k;
        md.CotSanNen = -0.45 * k;
        md.DLot = 0.1 * k;
        md.CaoMong = 0.35 * k;
        md.H1 = 0.2 * k;
        md.DKThepX = 12;
        md.KCThepX = 0.15 * k;
        md.DKThepY = 12;
        md.KCThepY = 0.15 * k;
        f.DsMongDon_Coc.push_back(md);

        TMongDon_Coc mc;
        mc.KieuMongDon = false;
        mc.Ten = "MC1";
        mc.XMong = 1.8 * k;
        mc.YMong = 1.8 * k;
        mc.CotDayMong = -2.45 * k;
        mc.CotSanNen = -0.45 * k;
        mc.DLot = 0.1 * k;
        mc.CaoMong = 0.8 * k;
        // These names tie MC1 to the default reinforcement kind and the default pile created
        // below, so the texts have to match there.
        mc.KieuThepDai = "ThepDai1";
        mc.HChonCoc = 0.15 * k;
        mc.LoaiCoc = "COC1";
        // Five piles: four at the corners of a square and one in its centre. With k = 1000 the
        // corners lie at 640 on either side of the centre, inside a foundation 1800 wide.
        mc.BoTriCoc = {
            {-0.64 * k, 0.64 * k}, {0.64 * k, 0.64 * k}, {0, 0}, {-0.64 * k, -0.64 * k}, {0.64 * k, -0.64 * k}};
        f.DsMongDon_Coc.push_back(mc);
    }
    if (f.DsCoc.empty()) {
        TCoc p;
        p.Ten = "COC1";
        p.Lcoc = 10 * k;
        p.Bcoc = 0.3 * k;
        p.Hcoc = 0.3 * k;
        p.KieuVL = "BTB200";
        p.KieuTK = "DAM1";
        p.CDayBV = 0.025 * k;
        p.LNoiCoc = 0.15 * k;
        p.LMuiCoc = 0.15 * k;
        p.LBitThep = 0.15 * k;
        p.LDauThua = 0.15 * k;
        p.SoThanhCotDoc = 4;
        p.DKCotDoc = 20;
        p.DKCotDai = 6;
        p.CDayBanThepNoi = 0.008 * k;
        p.BBanThepNoi = 0.2 * k;
        p.HBanThepNoi = 0.15 * k;
        p.DKMocCau = 16;
        p.DKThepMuiCoc = 25;
        p.LThepMuiCoc = 0.5 * k;
        p.DKLuoiThep = 8;
        // Two segments of 5 * k add up to the pile length of 10 * k set above, so changing one
        // means changing the other. The values go in by position, starting with the segment
        // number, which counts from 1.
        for (int i = 1; i <= 2; ++i) {
            p.DoanCoc.push_back(TDoanCoc{i, 5 * k, 0.5 * k, 1 * k, 0, 0.5 * k, 1 * k, 0});
        }
        f.DsCoc.push_back(p);
    }
    if (f.DsKieuThepDai.empty()) {
        // Filled by position, so the values have to follow the order of the members; a member
        // inserted in the middle would shift the rest.
        f.DsKieuThepDai.push_back(TKieuThepDai{"ThepDai1", 22, 22, 0.15 * k, 0.15 * k, 22, 22, 0.15 * k, 0.15 * k, 14,
                                               0.15 * k, 20, 0.15 * k, {}});
    }
    if (f.DsMongBang.empty()) {
        TMongBang m;
        m.Ten = "MB1";
        m.BMong = 0.33 * k;
        m.HMong = 0.5 * k;
        m.H1 = 0.9 * k;
        m.CotDayMong = -1.3 * k;
        m.CotSanNen = -0.45 * k;
        m.DLot = 0.1 * k;
        m.RongCanh = 1.2 * k;
        m.CaoCanh = 0.3 * k;
        m.H2 = 0.15 * k;
        m.B2 = 0.05 * k;
        m.DKThepCanh = 12;
        m.KCThepCanh = 0.15 * k;
        m.LechTrucBct = 0;
        // Half of RongCanh: 1.2 * k / 2. DolechBcp repeats the value, and DolechTKT is in the same
        // way half of BMong, 0.33 * k / 2 = 0.165 * k.
        m.DolechBct = 0.6 * k;
        m.LechTrucBcp = 0;
        m.DolechBcp = 0.6 * k;
        m.LechTKTB1 = 0;
        m.DolechTKT = 0.165 * k;
        f.DsMongBang.push_back(m);
    }
}

// Stores both kinds of foundation type in one table, in list order, which the reader gets back
// through rowid. Pile positions go to their own table through writeBangBoTriCoc, so saving a pile
// foundation takes both calls.
void writeBangMongDon_Coc(const FoundationLists& f, db::Connection& c) {
    if (!db::TableExists(&c, "BangMongDon_Coc")) {
        return;
    }
    c.execute("DELETE FROM BangMongDon_Coc");
    // Two statements, since each kind fills a different set of columns: 19 for an isolated
    // footing, 17 for a pile foundation. A field added to one needs its column, its placeholder
    // and its value in the same place.
    PreparedStatement insMongDon(
        c, "INSERT INTO BangMongDon_Coc (Ten,KieuMongDon,XMong,YMong,CotDayMong,CotSanNen,DLot,CaoMong,H1,"
           "KieuVL,KieuTK,LechTrucX,DolechX,LechTrucY,DolechY,DKThepX,KCThepX,DKThepY,KCThepY) "
           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    PreparedStatement insDaiCoc(
        c, "INSERT INTO BangMongDon_Coc (Ten,KieuMongDon,XMong,YMong,CotDayMong,CotSanNen,DLot,CaoMong,"
           "KieuVL,KieuTK,LechTrucX,DolechX,LechTrucY,DolechY,KieuThepDai,HChonCoc,LoaiCoc) "
           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const TMongDon_Coc& m : f.DsMongDon_Coc) {
        // Columns of the other kind stay Null.
        if (m.KieuMongDon) {
            insMongDon.run({m.Ten, true, m.XMong, m.YMong, m.CotDayMong, m.CotSanNen, m.DLot, m.CaoMong, m.H1, m.KieuVL,
                            m.KieuTK, m.LechTrucX, m.DolechX, m.LechTrucY, m.DolechY, m.DKThepX, m.KCThepX, m.DKThepY,
                            m.KCThepY});
        } else {
            insDaiCoc.run({m.Ten, false, m.XMong, m.YMong, m.CotDayMong, m.CotSanNen, m.DLot, m.CaoMong, m.KieuVL,
                           m.KieuTK, m.LechTrucX, m.DolechX, m.LechTrucY, m.DolechY, m.KieuThepDai, m.HChonCoc,
                           m.LoaiCoc});
        }
    }
}

void writeBangMangMongDon_Coc(const FoundationLists& f, db::Connection& c) {
    if (!db::TableExists(&c, "BangMangMongDon_Coc")) {
        return;
    }
    c.execute("DELETE FROM BangMangMongDon_Coc");
    // Mirrors the test in the reader: the two sounding columns are written as a pair or not at
    // all, because naming an absent column would make the whole insert fail.
    const bool coXuyen = db::FieldExists(&c, "BangMangMongDon_Coc", "XuyenTinhM") &&
                         db::FieldExists(&c, "BangMangMongDon_Coc", "XuyenTCM");
    // The optional columns stand at the end of the list, so the 22 common values keep their
    // positions in both forms and the two extra ones are simply appended.
    const std::string sql = std::string("INSERT INTO BangMangMongDon_Coc (Ten,ToaDoX,ToaDoY,TenMong,TenNhom,KieuMong,"
                                        "HienThi,NenDatM,TuZRM,Nz,Mx,My,Qx,Qy,HSVT,TLRieng,BeDay,DoLun,Rtc,Fs,"
                                        "TheoTerzaghi,TheoChieuCaoTB") +
                            (coXuyen ? ",XuyenTinhM,XuyenTCM) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"
                                     : ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    PreparedStatement ins(c, sql);
    for (const TMangMongDon_Coc& m : f.DsMangMongDon_Coc) {
        db::Params p{m.Ten,           m.ToaDoX,  m.ToaDoY, m.TenMong, m.TenNhom, m.KieuMong, m.HienThi,
                     m.NenDatM,       m.TuZRM,   m.Nz,     m.Mx,      m.My,      m.Qx,       m.Qy,
                     m.HSVT,          m.TLRieng, m.BeDay,  m.DoLun,   m.Rtc,     m.Fs,       m.TheoTerzaghi,
                     m.TheoChieuCaoTB};
        if (coXuyen) {
            // Appended in the order in which the statement names them, XuyenTinhM before XuyenTCM;
            // the placeholders carry no names that would catch a swap.
            p.emplace_back(m.XuyenTinhM);
            p.emplace_back(m.XuyenTCM);
        }
        ins.run(p);
    }
}

// Stores pile positions under the name of their foundation type, the key readBangBoTriCoc searches
// by, so a renamed type needs both tables written again. STT is not supplied, although the reader
// sorts by it; the pile order rests on the table numbering the rows.
void writeBangBoTriCoc(const FoundationLists& f, db::Connection& c) {
    if (!db::TableExists(&c, "BangBoTriCoc")) {
        return;
    }
    c.execute("DELETE FROM BangBoTriCoc");
    PreparedStatement ins(c, "INSERT INTO BangBoTriCoc (TenMong,XCoc,YCoc) VALUES (?,?,?)");
    for (const TMongDon_Coc& m : f.DsMongDon_Coc) {
        if (m.KieuMongDon) {
            continue; // an isolated footing has no piles
        }
        for (const TBoTriCoc& b : m.BoTriCoc) {
            ins.run({m.Ten, b.XCoc, b.YCoc});
        }
    }
}

// Writes the piles and their segments. The two tables are tested separately, so a missing one does
// not keep the other from being stored.
void writeBangCoc(const FoundationLists& f, db::Connection& c) {
    if (db::TableExists(&c, "BangCoc")) {
        c.execute("DELETE FROM BangCoc");
        PreparedStatement ins(
            c, "INSERT INTO BangCoc (Ten,LCoc,BCoc,HCoc,KieuVL,KieuTK,CDayBV,LNoiCoc,LMuiCoc,LBitThep,LDauThua,"
               "SoThanhCotDoc,DKCotDoc,DKCotDai,CDayBanThepNoi,BBanThepNoi,HBanThepNoi,DKMocCau,DKThepMui,"
               "LThepMui,DKLuoiThep) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (const TCoc& p : f.DsCoc) {
            ins.run({p.Ten,          p.Lcoc,        p.Bcoc,           p.Hcoc,        p.KieuVL,      p.KieuTK,
                     p.CDayBV,       p.LNoiCoc,     p.LMuiCoc,        p.LBitThep,    p.LDauThua,    p.SoThanhCotDoc,
                     p.DKCotDoc,     p.DKCotDai,    p.CDayBanThepNoi, p.BBanThepNoi, p.HBanThepNoi, p.DKMocCau,
                     p.DKThepMuiCoc, p.LThepMuiCoc, p.DKLuoiThep});
        }
    }
    if (db::TableExists(&c, "BangDoanCoc")) {
        c.execute("DELETE FROM BangDoanCoc");
        PreparedStatement ins(
            c, "INSERT INTO BangDoanCoc (TenCoc,STT,ChieuDai,a50mui,a100mui,a150mui,a50dau,a100dau,a150dau) "
               "VALUES (?,?,?,?,?,?,?,?,?)");
        for (const TCoc& p : f.DsCoc) {
            for (const TDoanCoc& d : p.DoanCoc) {
                // The segment keeps its own STT instead of its position in the list. The reader
                // sorts by that number, so it, not the order in memory, decides the order after
                // loading.
                ins.run({p.Ten, d.STT, d.ChieuDai, d.a50mui, d.a100mui, d.a150mui, d.a50dau, d.a100dau, d.a150dau});
            }
        }
    }
}

// Stores the reinforcement kinds in list order, which readBangKieuThepDai restores through rowid.
// The 13 values must stay in the order of the column list, as binding goes by position.
void writeBangKieuThepDai(const FoundationLists& f, db::Connection& c) {
    if (!db::TableExists(&c, "BangKieuThepDai")) {
        return;
    }
    c.execute("DELETE FROM BangKieuThepDai");
    PreparedStatement ins(
        c, "INSERT INTO BangKieuThepDai (Ten,DKPXDuoi,DKPYDuoi,KCPXDuoi,KCPYDuoi,DKPXTren,DKPYTren,KCPXTren,"
           "KCPYTren,DKGiaCuong,KCGiaCuong,DKThepChong,KCThepChong) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const TKieuThepDai& k : f.DsKieuThepDai) {
        ins.run({k.Ten, k.DKPXDuoi, k.DKPYDuoi, k.KCPXDuoi, k.KCPYDuoi, k.DKPXTren, k.DKPYTren, k.KCPXTren, k.KCPYTren,
                 k.DKGiaCuong, k.KCGiaCuong, k.DKChong, k.KCChong});
    }
}

// The counterpart of readBangMongBang, with the same differing column names. Many neighbouring
// values are plain numbers, so two swapped ones would be stored without an error.
void writeBangMongBang(const FoundationLists& f, db::Connection& c) {
    if (!db::TableExists(&c, "BangMongBang")) {
        return;
    }
    c.execute("DELETE FROM BangMongBang");
    PreparedStatement ins(
        c, "INSERT INTO BangMongBang (Ten,KieuVL,KieuTK,BMong,HMong,H1,CotDayMong,CotSanNen,DLot,BCanh,HCanh,"
           "h2,b2,DKThep,KCThep,LechBct,DolechBct,LechBcp,DolechBcp,LechTKT,DolechTKT) "
           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const TMongBang& m : f.DsMongBang) {
        ins.run({m.Ten,        m.KieuVL,      m.KieuTK,    m.BMong,       m.HMong,     m.H1,        m.CotDayMong,
                 m.CotSanNen,  m.DLot,        m.RongCanh,  m.CaoCanh,     m.H2,        m.B2,        m.DKThepCanh,
                 m.KCThepCanh, m.LechTrucBct, m.DolechBct, m.LechTrucBcp, m.DolechBcp, m.LechTKTB1, m.DolechTKT});
    }
}

// Flattens the profiles into one row per layer and repeats the profile name on each row, which is
// what readBangNenDat groups by.
void writeBangNenDat(const FoundationLists& f, db::Connection& c) {
    if (!db::TableExists(&c, "BangNenDat")) {
        return;
    }
    c.execute("DELETE FROM BangNenDat");
    PreparedStatement ins(
        c, "INSERT INTO BangNenDat (STT,Ten,STTLopDat,TenDat,ChieuDay,DatRoi,DoChat,DoSet,ChiSoDeo,DungTrong,"
           "ModulDH,LucDinh,GocMaSat) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (std::size_t i = 0; i < f.DsNenDat.size(); ++i) {
        const TNenDat& n = f.DsNenDat[i];
        for (std::size_t j = 0; j < n.LopDat.size(); ++j) {
            const TLopDat& l = n.LopDat[j];
            // i and j count from 0 and are stored as STT and STTLopDat, the keys the reader sorts
            // by. The third layer of the first profile gets 0 and 2. The layer's own STT member is
            // not used; its position in the list counts.
            ins.run({i, n.Ten, j, l.TenDat, l.ChieuDay, l.DatRoi, l.DoChat, l.DoSet, l.Chisodeo, l.DungTrong, l.ModulDH,
                     l.LucDinh, l.GocMaSat});
        }
    }
}

// Stores the soundings as one row per point with the name repeated. STT is numbered by the table
// itself, so the insertion order is the order readSoundingTable sees, and the points of one
// sounding must be written without others in between.
void writeSoundings(const FoundationLists& f, db::Connection& c) {
    if (db::TableExists(&c, "BangXuyenTinh")) {
        c.execute("DELETE FROM BangXuyenTinh");
        PreparedStatement insTen(c, "INSERT INTO BangXuyenTinh (Ten) VALUES (?)");
        PreparedStatement insDiem(c,
                                  "INSERT INTO BangXuyenTinh (Ten,STTMuiKhoan,DoSau,Qc,Kc,Aps) VALUES (?,?,?,?,?,?)");
        for (const TXuyenTinh& x : f.DsXuyenTinh) {
            // Writes a row with the name alone, leaving the point number Null. The reader creates
            // the sounding from it and adds no point. The loop below then has nothing to do, so a
            // sounding gets either this row or its point rows.
            if (x.MuiKhoan.empty()) {
                insTen.run({x.Ten});
            }
            for (const TMuiKhoan& m : x.MuiKhoan) {
                insDiem.run({x.Ten, m.STT, m.DoSau, m.Qc, m.Kc, m.Aps});
            }
        }
    }
    if (db::TableExists(&c, "BangXuyenTC")) {
        c.execute("DELETE FROM BangXuyenTC");
        PreparedStatement insTen(c, "INSERT INTO BangXuyenTC (Ten) VALUES (?)");
        PreparedStatement insDiem(
            c, "INSERT INTO BangXuyenTC (Ten,STTCocDong,CaoDo,SoNhatBua,DaiMuiXuyen) VALUES (?,?,?,?,?)");
        for (const TXuyenTC& x : f.DsXuyenTC) {
            if (x.CocDong.empty()) {
                insTen.run({x.Ten});
            }
            for (const TCocDong& m : x.CocDong) {
                insDiem.run({x.Ten, m.STT, m.CaoDo, m.SoNhatBua, m.DaiMuiXuyen});
            }
        }
    }
}

// Brings a database up to the tables and columns used above. It can be run repeatedly, since each
// step applies only to what is missing. It has to come before writing: writeSoundings skips absent
// tables, and writeBangMangMongDon_Coc leaves out the sounding names when their columns are
// absent.
void nangCapBangMong(db::Connection& c) {
    // The same definitions as the project template.
    c.execute("CREATE TABLE IF NOT EXISTS BangXuyenTinh (STT INTEGER PRIMARY KEY AUTOINCREMENT, Ten TEXT(255), "
              "STTMuiKhoan INTEGER, DoSau DOUBLE, Qc DOUBLE, Kc DOUBLE, Aps DOUBLE)");
    c.execute("CREATE INDEX IF NOT EXISTS BangXuyenTinh_Ten ON BangXuyenTinh (Ten)");
    c.execute("CREATE TABLE IF NOT EXISTS BangXuyenTC (STT INTEGER PRIMARY KEY AUTOINCREMENT, Ten TEXT(255), "
              "STTCocDong INTEGER, CaoDo DOUBLE, SoNhatBua INTEGER, DaiMuiXuyen DOUBLE)");
    c.execute("CREATE INDEX IF NOT EXISTS BangXuyenTC_Ten ON BangXuyenTC (Ten)");
    if (db::TableExists(&c, "BangMangMongDon_Coc")) {
        // SQLite's ADD COLUMN has no "if not exists" form and fails on an existing column, hence
        // the test. The two columns are tested one by one, so a table that has just one of them is
        // completed too. Existing rows get Null in a new column.
        if (!db::FieldExists(&c, "BangMangMongDon_Coc", "XuyenTinhM")) {
            c.execute("ALTER TABLE BangMangMongDon_Coc ADD COLUMN XuyenTinhM TEXT(255)");
        }
        if (!db::FieldExists(&c, "BangMangMongDon_Coc", "XuyenTCM")) {
            c.execute("ALTER TABLE BangMangMongDon_Coc ADD COLUMN XuyenTCM TEXT(255)");
        }
    }
    // The table is tested first because it is not created here; without it there is nothing to
    // extend.
    if (db::TableExists(&c, "BangTietDienZRM") && !db::FieldExists(&c, "BangTietDienZRM", "LechTKTB1")) {
        c.execute("ALTER TABLE BangTietDienZRM ADD COLUMN LechTKTB1 DOUBLE");
    }
}

} // namespace kp
