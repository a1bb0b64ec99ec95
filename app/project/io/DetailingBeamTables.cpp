/*
 * Saves and loads the continuous-beam drawing records of a project, held as one parent table of
 * beams and several child tables keyed by storey and beam. Writing empties the tables that exist,
 * then inserts each storey's beams with their child rows, using list positions as keys. Reading
 * goes the other way: beams are loaded first, child rows are then attached by looking those
 * positions up, and the finished lists are moved into the caller's array at the end. Spans must be
 * loaded before the secondary beams and sections that hang on them. Fixed arrays and number lists
 * travel as "@"-separated text, so the text builders and parsers have to change together.
 */
#include "app/project/io/DetailingTables.h"

#include "app/project/TableText.h"
#include "app/project/io/GroupsTables.h"
#include "app/project/io/ProjectTablesStatement.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace kp {

using namespace tabletext;

namespace {

// The comma parts the two halves of a pair, and readPairs cuts at the first one, so the integer
// has to stay in front.
std::string pairText(const KTDThep& p) {
    return std::to_string(p.TTNhip) + "," + formatNumber(p.TD);
}

// Every element is written, unused zero pairs included, because readPairs restores each pair by
// its place in the text.
template <std::size_t N> std::string pairsText(const std::array<KTDThep, N>& a) {
    std::string s;
    for (std::size_t i = 0; i < N; ++i) {
        s += (i ? "@" : "") + pairText(a[i]);
    }
    return s;
}

// Elements are widened to double so that integer and floating-point arrays share one number
// format; readValues casts them back to the element type.
template <typename T, std::size_t N> std::string valuesText(const std::array<T, N>& a) {
    std::string s;
    for (std::size_t i = 0; i < N; ++i) {
        s += (i ? "@" : "") + formatNumber(static_cast<double>(a[i]));
    }
    return s;
}

// Fills as many pairs as the array holds from "span,value@span,value..."; missing parts leave zeros.
template <std::size_t N>
void readPairs(const std::string& text, std::array<KTDThep, N>& out, const char* table, const char* column) {
    const std::vector<std::string> parts = tachDanhSachTen(text);
    // Parts beyond the array's size are ignored. "3,250@4,100" gives {3, 250} in the first element
    // and {4, 100} in the second.
    for (std::size_t i = 0; i < parts.size() && i < N; ++i) {
        const std::size_t comma = parts[i].find(',');
        // A part without a comma is reported as an error rather than skipped, which would leave a
        // zero pair that looks like stored data.
        if (comma == std::string::npos) {
            db::raiseError(std::string("Bảng ") + table + ", cột " + column + ": cặp giá trị không hợp lệ " +
                           quotedValue(parts[i]));
        }
        out[i].TTNhip = parseListInt(std::string_view(parts[i]).substr(0, comma), table, column);
        out[i].TD = parseListNumber(std::string_view(parts[i]).substr(comma + 1), table, column);
    }
}

template <typename T, std::size_t N>
void readValues(const std::string& text, std::array<T, N>& out, const char* table, const char* column) {
    const std::vector<std::string> parts = tachDanhSachTen(text);
    // Elements for which the text has no part keep the value the caller gave them. Each number is
    // parsed as a double first, so an integer element drops any fraction.
    for (std::size_t i = 0; i < parts.size() && i < N; ++i) {
        out[i] = static_cast<T>(parseListNumber(parts[i], table, column));
    }
}

// Unlike readValues, the length of the result is set by the text, so no entry is dropped.
std::vector<double> readNumbers(const std::string& text, const char* table, const char* column) {
    std::vector<double> v;
    for (const std::string& p : tachDanhSachTen(text)) {
        v.push_back(parseListNumber(p, table, column));
    }
    return v;
}

// Rows of a child table grouped by their parent's keys, in the order the query returned them.
using Key = std::tuple<int, int, int>;

// Which child tables the open database has. The writer looks this up once, and the same flags
// guard the deletes, the prepared statements and the inserts, so a database lacking one of these
// tables can still be written.
struct BeamTables {
    bool nhip = false;
    bool damPhu = false;
    bool goi = false;
    bool thep = false;
    bool thongSoVe = false;
    bool thietKe = false;
    bool tietDien = false; // older layout only
};

// Fills the beam's own columns. Its spans, supports and bars are separate rows that readBVDam
// attaches later, so the counts read here are the stored ones and are not compared with those
// lists.
void readBeamRow(const RowCursor& ds, Kdamlt& d, bool older) {
    constexpr const char* T = "BVDam_SoLieuDamLienTuc";
    d.LopBVDam = ds.number("LopBVDam");
    d.KCLopThep = ds.number("KCLopThep");
    d.SttDam = readInt(ds, T, "STTDam");
    d.CaoDoDam = ds.text("CaoDoDam");
    d.TenDam_Don = ds.text("TenDam_Don");
    d.Ten = ds.text("Ten");
    d.TenNSD = ds.text("TenNSD");
    d.sld = intIn(ds, T, "sld", 0, 1000000); // how many beams the group stands for
    d.kd = readInt(ds, T, "kd");
    d.loaidam = readInt(ds, T, "loaidam");
    d.xd = ds.number("xd");
    d.yd = ds.number("yd");
    d.anpha = ds.number("anpha");
    d.sonhip = intIn(ds, T, "sonhip", 0, MaxSpans);
    // The limit is one higher than for spans because a run of n spans has n + 1 supports: three
    // spans, four supports.
    d.sogoi = intIn(ds, T, "sogoi", 0, MaxSpans + 1);
    d.sthepDuoi = intIn(ds, T, "sthepDuoi", 0, MaxBars);
    d.sthepTren = intIn(ds, T, "sthepTren", 0, MaxBars);
    d.sothepCT = intIn(ds, T, "sothepCT", 0, MaxBars);
    d.sthepdai = intIn(ds, T, "sthepdai", 0, MaxBars);
    d.KeoThepQuaGoiDuoi = ds.yesNo("KeoThepQuaGoiDuoi");
    d.HienDam = ds.yesNo("HienDam");
    d.SoLuoiThepTren = static_cast<std::uint8_t>(readByte(ds, T, "SoLuoiThepTren"));
    d.SoLuoiThepDuoi = static_cast<std::uint8_t>(readByte(ds, T, "SoLuoiThepDuoi"));
    d.SoLuoiThepDoc = static_cast<std::uint8_t>(readByte(ds, T, "SoLuoiThepDoc"));
    // These columns are read for the older layout alone; the insert in writeBVDam has no place for
    // them.
    if (older) {
        d.doan = readNumbers(ds.text("doan"), T, "doan");
        d.smcthep = readInt(ds, T, "smcthep");
        for (const std::string& p : tachDanhSachTen(ds.text("GhiTenMC"))) {
            // A one-element array lets readPairs parse and check a single "number,value" entry. It
            // is created anew for each entry, so nothing carries over from the one before.
            std::array<KTDThep, 1> one{};
            readPairs(p, one, T, "GhiTenMC");
            d.GhiTenMC.push_back(KTenMC{one[0].TTNhip, one[0].TD});
        }
    }
}

// The section columns a span row (current layout) and a section row (older layout) of `table` share.
void readSectionColumns(const RowCursor& ds, const char* table, KTietDienDam& s) {
    // Width and height must lie between 0 and MaxLength, while the offsets and slab values around
    // them are taken without a range check.
    s.Rong = numberIn(ds, table, "Rong", 0.0, MaxLength);
    s.LechTKT = ds.number("LechTKT");
    s.LechTrucDam = ds.number("LechTrucDam");
    s.Cao = numberIn(ds, table, "Cao", 0.0, MaxLength);
    s.LechSanTrai = ds.number("LechSanTrai");
    s.DaySanTrai = ds.number("DaySanTrai");
    s.LechSanPhai = ds.number("LechSanPhai");
    s.DaySanPhai = ds.number("DaySanPhai");
}

KNhip readSpanRow(const RowCursor& ds, bool older) {
    constexpr const char* T = "BVDam_SoLieuNhip";
    KNhip n;
    // Brings span numbers to a base of 0 in both layouts: IDNhip 1 in an older database and IDNhip
    // 0 in a current one both become 0. The lookup of spans in readBVDam relies on this.
    n.STTNhip = readInt(ds, T, "IDNhip") - (older ? 1 : 0);
    n.ChieuDaiNhip = numberIn(ds, T, "ChieuDaiNhip", 0.0, MaxLength);
    n.vtNhip = ds.number("vtNhip");
    n.CanMatDam = ds.number("CanMatDam");
    n.sdp = readInt(ds, T, "sdp");
    n.DTThepMCTren = readNumbers(ds.text("DTThepMCTren"), T, "DTThepMCTren");
    n.DTThepMCDuoi = readNumbers(ds.text("DTThepMCDuoi"), T, "DTThepMCDuoi");
    // An older span row carries these flags and corner numbers but no section; its section comes
    // later from BVDam_TietDienDam. A current row holds the section itself.
    if (older) {
        n.CatThepTrenTaiGoiDau = ds.yesNo("CatThepTrenTaiGoiDau");
        n.CatThepTrenTaiGoiCuoi = ds.yesNo("CatThepTrenTaiGoiCuoi");
        n.CatThepDuoiTaiGoiDau = ds.yesNo("CatThepDuoiTaiGoiDau");
        n.CatThepDuoiTaiGoiCuoi = ds.yesNo("CatThepDuoiTaiGoiCuoi");
        for (const std::string& p : tachDanhSachTen(ds.text("STTGoc"))) {
            n.STTGoc.push_back(parseListInt(p, T, "STTGoc"));
        }
        n.SoMCDTThep = readInt(ds, T, "SoMCDTThep");
        n.DaCoThepCT = ds.yesNo("DaCoThepCT");
    } else {
        readSectionColumns(ds, T, n.LoaiTietDien);
    }
    return n;
}

// ThepGC packs four values into one text: "2@3@16@150" gives SoThanhT 2, SoThanhP 3, DK 16 and A
// 150. An empty text leaves the defaults, fewer than four parts is an error, and parts after the
// fourth are ignored. The two counts and the diameter are range-checked like values from columns
// of their own.
KDamPhu readDamPhuRow(const RowCursor& ds) {
    constexpr const char* T = "BVDam_DamPhu";
    KDamPhu p;
    const std::string gc = ds.text("ThepGC");
    if (!gc.empty()) {
        const std::vector<std::string> parts = tachDanhSachTen(gc);
        if (parts.size() < 4) {
            db::raiseError(std::string("Bảng ") + T + ", cột ThepGC: cần bốn giá trị " + quotedValue(gc));
        }
        p.ThepGC.SoThanhT = countIn(parseListInt(parts[0], T, "ThepGC"), T, "ThepGC", ds.row(), 0, MaxBars);
        p.ThepGC.SoThanhP = countIn(parseListInt(parts[1], T, "ThepGC"), T, "ThepGC", ds.row(), 0, MaxBars);
        p.ThepGC.DK = countIn(parseListInt(parts[2], T, "ThepGC"), T, "ThepGC", ds.row(), 0, MaxBarDiameter);
        p.ThepGC.A = parseListNumber(parts[3], T, "ThepGC");
    }
    p.dx = ds.number("dx");
    p.bdp = numberIn(ds, T, "bdp", 0.0, MaxLength);
    p.hdp = numberIn(ds, T, "hdp", 0.0, MaxLength);
    p.dy = ds.number("dy");
    return p;
}

Kgoi readGoiRow(const RowCursor& ds, bool older) {
    constexpr const char* T = "BVDam_SoLieuGoi";
    Kgoi g;
    g.lg = static_cast<std::uint8_t>(readByte(ds, T, "lg"));
    g.DinhDangGoi = static_cast<std::uint8_t>(readByte(ds, T, "DinhDangGoi"));
    g.TenGoiTren = ds.text("TenGoiTren");
    g.TenGoiDuoi = ds.text("TenGoiDuoi");
    g.KCotTren = static_cast<std::uint8_t>(readByte(ds, T, "KCotTren"));
    g.KCotDuoi = static_cast<std::uint8_t>(readByte(ds, T, "KCotDuoi"));
    g.TKT = ds.text("TKT");
    g.bgt = numberIn(ds, T, "bgt", 0.0, MaxLength);
    g.bgd = numberIn(ds, T, "bgd", 0.0, MaxLength);
    g.dxgt = ds.number("dxgt");
    g.dxgd = ds.number("dxgd");
    if (!older) {
        g.cgt = ds.number("cgt"); // the older layout's cgt is not taken
    }
    g.cgd = ds.number("cgd");
    g.vtgoi = readInt(ds, T, "vtgoi");
    return g;
}

// Serves bottom, top and CT bars alike, since their rows have the same columns. The caller has
// already read Loai to pick the list the bar goes into.
KThepDC readBarRow(const RowCursor& ds) {
    constexpr const char* T = "BVDam_SoLieuThep";
    KThepDC b;
    b.SH = readInt(ds, T, "SH");
    b.LoaiThep = ds.text("LoaiThep");
    b.Lop = readInt(ds, T, "Lop");
    b.VT = readInt(ds, T, "VT");
    b.ST = intIn(ds, T, "ST", 0, MaxBars);
    b.DK = intIn(ds, T, "DK", 0, MaxBarDiameter);
    b.Goc = ds.number("Goc");
    readPairs(ds.text("TDThep"), b.TDThep, T, "TDThep");
    readPairs(ds.text("TDThepVB"), b.TDThepVB, T, "TDThepVB");
    b.ktt = readInt(ds, T, "ktt");
    readValues(ds.text("lneo"), b.lneo, T, "lneo");
    readValues(ds.text("Rneo"), b.Rneo, T, "Rneo");
    return b;
}

// Stirrups share the bar table but use other columns of it. The writer puts "KHONGCO" into the
// bar-only texts of a stirrup row, and parsing that as pairs would fail for lack of a comma, so
// TDThepVB, lneo and Rneo must not be read here.
KThDaiMC readStirrupRow(const RowCursor& ds) {
    constexpr const char* T = "BVDam_SoLieuThep";
    KThDaiMC s;
    s.SH = readInt(ds, T, "SH");
    s.DK = intIn(ds, T, "DK", 0, MaxBarDiameter);
    s.UD = ds.number("UD");
    s.Kieu = readByte(ds, T, "Kieu");
    readPairs(ds.text("TDThep"), s.TDThep, T, "TDThep");
    readValues(ds.text("VTDai"), s.VT, T, "VTDai");
    return s;
}

KThongSoVe readThongSoVeRow(const RowCursor& ds) {
    constexpr const char* T = "BVDam_ThongSoVe";
    KThongSoVe v;
    v.TiLeDoc = ds.number("TiLeDoc");
    v.TiLeMC = ds.number("TiLeMC");
    v.FonShx = ds.yesNo("FonShx");
    v.CDaiTKTVeGC = ds.number("CDaiTKTVeGC");
    v.CDaiTrucKTTren = ds.number("CDaiTrucKTTren");
    v.CDaiTrucKTDuoi = ds.number("CDaiTrucKTDuoi");
    v.DXNgangDoc = ds.number("DXNgangDoc");
    v.DXNgangMC = ds.number("DXNgangMC");
    v.DYCheoDoc = ds.number("DYCheoDoc");
    v.DYCheoMC = ds.number("DYCheoMC");
    // The range is checked before the value is narrowed, because the field has 16 bits and a
    // height such as 70000 would not fit.
    v.CaoChu = static_cast<std::uint16_t>(
        inRange(static_cast<double>(ds.integer("CaoChu")), T, "CaoChu", ds.row(), 0, 65535));
    v.TextDimMin = ds.number("TextDimMin");
    v.TheHienDimTrucDamPhu = ds.yesNo("TheHienDimTrucDamPhu");
    v.FullGhiChuThepDauDam = ds.yesNo("FullGhiChuThepDauDam");
    v.KhoangCachCacLopCotThepDoc = ds.number("KhoangCachCacLopCotThepDoc");
    v.TenMCBatDau = readInt(ds, T, "TenMCBatDau");
    v.SHThepBatDau = readInt(ds, T, "SHThepBatDau");
    v.KCThepTrenMC = ds.number("KCThepTrenMC");
    v.KCMc_Truc = ds.number("KCMc_Truc");
    return v;
}

// Reads one beam's design settings. Diameters go through a helper that also limits them to
// MaxBarDiameter; SoThanhGC is a number of bars, so it takes the plain byte reader.
KThietKeDam readThietKeRow(const RowCursor& ds) {
    constexpr const char* T = "BVDam_ThietKeDam";
    auto byte = [&](const char* col) { return static_cast<std::uint8_t>(readByte(ds, T, col)); };
    // Bar diameters in millimetres; a Null is 0 (none chosen).
    auto diameter = [&](const char* col) {
        return static_cast<std::uint8_t>(countIn(readByte(ds, T, col), T, col, ds.row(), 0, MaxBarDiameter));
    };
    KThietKeDam k;
    k.LMinThepDai = ds.number("LMinThepDai");
    k.LMinThepChinh = ds.number("LMinThepChinh");
    k.DKThepMax = diameter("DKThepMax");
    k.DKThepMin = diameter("DKThepMin");
    k.DKThepNguoiDungChon = diameter("DKThepNguoiDungChon");
    k.NguoiDungTuChonThep = ds.yesNo("NguoiDungTuChonThep");
    k.UonThepDuoi = ds.yesNo("UonThepDuoi");
    k.DkThepDai = diameter("DkThepDai");
    k.DKThepCauTao = diameter("DKThepCauTao");
    k.HeSoTangThep = ds.number("HeSoTangThep");
    k.HeSoTangThepDuoi = ds.number("HeSoTangThepDuoi");
    k.UDai1 = ds.number("UDai1");
    k.UDai2 = ds.number("UDai2");
    k.CCaoBtriThepCT = ds.number("CCaoBtriThepCT");
    k.DKGiaCuong = diameter("DKGiaCuong");
    k.UGiaCuong = ds.number("UGiaCuong");
    k.SoThanhGC = byte("SoThanhGC");
    return k;
}

// Opens all rows of a child table: the current layout in key order, the older one in stored order.
RowCursor openChild(db::Connection& c, const char* table, const char* order, bool older) {
    std::string sql = std::string("SELECT * FROM ") + table;
    // The trailing rowid settles ties between rows with equal keys, so their order is the same on
    // each load. For the older layout `order` is ignored and may be empty. Both names are pasted
    // into the SQL text, which is why callers pass literals.
    sql += older ? " ORDER BY rowid" : std::string(" ORDER BY ") + order + ", rowid";
    return RowCursor(c, sql);
}

// Keys are returned as stored, without taking off the older layout's base of 1; beamAt and the
// span lookup do that. When the span is not wanted its place is 0, so that all rows of one beam
// give equal keys.
Key keyOf(const RowCursor& ds, const char* table, bool withNhip) {
    return {readInt(ds, table, "IDTang"), readInt(ds, table, "IDDam"), withNhip ? readInt(ds, table, "IDNhip") : 0};
}

} // namespace

// Replaces the stored beam records with those in memory. It also changes the records it is given,
// bringing several counts into line with their lists. Without the beam table nothing is written,
// not even to child tables that exist, since their rows would have no parent.
void writeBVDam(KArrArrDamLT& DuLieuDamLT, std::size_t soTang, db::Connection& c, ui::Progress& progress,
                long long& position) {
    if (!db::TableExists(&c, "BVDam_SoLieuDamLienTuc")) {
        return;
    }
    BeamTables has;
    has.nhip = db::TableExists(&c, "BVDam_SoLieuNhip");
    has.damPhu = db::TableExists(&c, "BVDam_DamPhu");
    has.goi = db::TableExists(&c, "BVDam_SoLieuGoi");
    has.thep = db::TableExists(&c, "BVDam_SoLieuThep");
    has.thongSoVe = db::TableExists(&c, "BVDam_ThongSoVe");
    has.thietKe = db::TableExists(&c, "BVDam_ThietKeDam");
    // Old rows go first because the new ones reuse the same position keys; anything left behind
    // would be read back as part of a new beam.
    c.execute("DELETE FROM BVDam_SoLieuDamLienTuc");
    const std::pair<bool, const char*> children[] = {
        {has.nhip, "DELETE FROM BVDam_SoLieuNhip"},     {has.damPhu, "DELETE FROM BVDam_DamPhu"},
        {has.goi, "DELETE FROM BVDam_SoLieuGoi"},       {has.thep, "DELETE FROM BVDam_SoLieuThep"},
        {has.thongSoVe, "DELETE FROM BVDam_ThongSoVe"}, {has.thietKe, "DELETE FROM BVDam_ThietKeDam"}};
    for (const auto& [present, sql] : children) {
        if (present) {
            c.execute(sql);
        }
    }
    // Stopping after the deletes leaves the tables empty, which readBVDam reports as having no
    // records.
    if (DuLieuDamLT.empty()) {
        return;
    }
    // One prepared statement per table, run for every row.
    PreparedStatement insDam(
        c, "INSERT INTO BVDam_SoLieuDamLienTuc (IDTang,IDDam,LopBVDam,KCLopThep,STTDam,CaoDoDam,TenDam_Don,"
           "Ten,TenNSD,sld,kd,loaidam,xd,yd,anpha,sonhip,sogoi,sthepDuoi,sthepTren,sothepCT,sthepdai,"
           "KeoThepQuaGoiDuoi,HienDam,SoLuoiThepTren,SoLuoiThepDuoi,SoLuoiThepDoc) "
           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // These stay unset when their table is missing, since a statement naming a missing table
    // cannot be prepared. Each later run is therefore guarded by the flag that guards the creation
    // here. Values are bound by position: a column added to a statement needs its placeholder and
    // its value at the same place in the run call.
    std::optional<PreparedStatement> insNhip, insDamPhu, insGoi, insThep, insVe, insTK;
    if (has.nhip) {
        insNhip.emplace(c, "INSERT INTO BVDam_SoLieuNhip (IDTang,IDDam,IDNhip,ChieuDaiNhip,vtNhip,CanMatDam,sdp,"
                           "DTThepMCTren,DTThepMCDuoi,Rong,LechTKT,LechTrucDam,Cao,LechSanTrai,DaySanTrai,"
                           "LechSanPhai,DaySanPhai) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    if (has.damPhu) {
        insDamPhu.emplace(c, "INSERT INTO BVDam_DamPhu (IDTang,IDDam,IDNhip,IDDamPhu,ThepGC,dx,bdp,hdp,dy) "
                             "VALUES (?,?,?,?,?,?,?,?,?)");
    }
    if (has.goi) {
        insGoi.emplace(c, "INSERT INTO BVDam_SoLieuGoi (IDTang,IDDam,IDGoi,lg,DinhDangGoi,TenGoiTren,TenGoiDuoi,"
                          "KCotTren,KCotDuoi,TKT,bgt,bgd,dxgt,dxgd,cgt,cgd,vtgoi) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    if (has.thep) {
        insThep.emplace(c, "INSERT INTO BVDam_SoLieuThep (IDTang,IDDam,IDThep,Loai,SH,LoaiThep,Lop,VT,ST,DK,"
                           "Goc,TDThep,TDThepVB,ktt,lneo,Rneo,UD,Kieu,VTDai) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    if (has.thongSoVe) {
        insVe.emplace(c, "INSERT INTO BVDam_ThongSoVe (IDTang,IDDam,TiLeDoc,TiLeMC,FonShx,CDaiTKTVeGC,CDaiTrucKTTren,"
                         "CDaiTrucKTDuoi,DXNgangDoc,DXNgangMC,DYCheoDoc,DYCheoMC,CaoChu,TextDimMin,"
                         "TheHienDimTrucDamPhu,FullGhiChuThepDauDam,KhoangCachCacLopCotThepDoc,TenMCBatDau,"
                         "SHThepBatDau,KCThepTrenMC,KCMc_Truc) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    if (has.thietKe) {
        insTK.emplace(c, "INSERT INTO BVDam_ThietKeDam (IDTang,IDDam,LMinThepDai,LMinThepChinh,DKThepMax,DKThepMin,"
                         "DKThepNguoiDungChon,NguoiDungTuChonThep,UonThepDuoi,DkThepDai,DKThepCauTao,HeSoTangThep,"
                         "HeSoTangThepDuoi,UDai1,UDai2,CCaoBtriThepCT,DKGiaCuong,UGiaCuong,SoThanhGC) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    // Runs over the project's storeys and not over the list, so progress advances one step per
    // storey even where there are no records. List entries from soTang onward are not written.
    for (std::size_t i = 0; i < soTang; ++i) {
        progress.text("Ghi số liệu vẽ dầm liên tục tầng " + std::to_string(i) + " ...");
        progress.step(++position);
        if (i >= DuLieuDamLT.size()) {
            continue; // storeys added after the records were built have none
        }
        KArrDamLT& tang = DuLieuDamLT[i];
        for (std::size_t j = 0; j < tang.size(); ++j) {
            Kdamlt& d = tang[j];
            // The two counts are taken from the lists so that they match the rows written below:
            // four stirrup entries store sthepdai as 4. The other counts, such as sonhip and
            // sogoi, are written as the record holds them.
            d.sthepdai = static_cast<int>(d.ThDai.size());
            d.sothepCT = static_cast<int>(d.ThepCT.size());
            // The loop indexes i and j become IDTang and IDDam. They are unbroken and start at 0,
            // which the reader depends on when it uses IDDam as a place in the storey's list.
            insDam.run({i,
                        j,
                        d.LopBVDam,
                        d.KCLopThep,
                        d.SttDam,
                        d.CaoDoDam,
                        d.TenDam_Don,
                        d.Ten,
                        d.TenNSD,
                        d.sld,
                        d.kd,
                        d.loaidam,
                        d.xd,
                        d.yd,
                        d.anpha,
                        d.sonhip,
                        d.sogoi,
                        d.sthepDuoi,
                        d.sthepTren,
                        d.sothepCT,
                        d.sthepdai,
                        d.KeoThepQuaGoiDuoi,
                        d.HienDam,
                        d.SoLuoiThepTren,
                        d.SoLuoiThepDuoi,
                        d.SoLuoiThepDoc});
            if (has.nhip) {
                for (std::size_t h = 0; h < d.Nhip.size(); ++h) {
                    KNhip& n = d.Nhip[h];
                    // As with the beam's counts, sdp is refreshed before the row is written, so it
                    // equals the number of secondary beams in the list.
                    n.sdp = static_cast<int>(n.damphu.size());
                    const KTietDienDam& s = n.LoaiTietDien;
                    insNhip->run({i, j, h, n.ChieuDaiNhip, n.vtNhip, n.CanMatDam, n.sdp, joinNumbers(n.DTThepMCTren),
                                  joinNumbers(n.DTThepMCDuoi), s.Rong, s.LechTKT, s.LechTrucDam, s.Cao, s.LechSanTrai,
                                  s.DaySanTrai, s.LechSanPhai, s.DaySanPhai});
                    // Nested in the span branch because a secondary beam is found again through
                    // its span: without the span table its rows could not be attached on reading.
                    if (has.damPhu) {
                        for (std::size_t k = 0; k < n.damphu.size(); ++k) {
                            const KDamPhu& p = n.damphu[k];
                            // The order of the four parts is the one readDamPhuRow expects.
                            const std::string gc = std::to_string(p.ThepGC.SoThanhT) + "@" +
                                                   std::to_string(p.ThepGC.SoThanhP) + "@" +
                                                   std::to_string(p.ThepGC.DK) + "@" + formatNumber(p.ThepGC.A);
                            insDamPhu->run({i, j, h, k, gc, p.dx, p.bdp, p.hdp, p.dy});
                        }
                    }
                }
            }
            if (has.goi) {
                for (std::size_t k = 0; k < d.Goi.size(); ++k) {
                    const Kgoi& g = d.Goi[k];
                    insGoi->run({i, j, k, g.lg, g.DinhDangGoi, g.TenGoiTren, g.TenGoiDuoi, g.KCotTren, g.KCotDuoi,
                                 g.TKT, g.bgt, g.bgd, g.dxgt, g.dxgd, g.cgt, g.cgd, g.vtgoi});
                }
            }
            if (has.thep) {

                // The number beside each list is its Loai code, and the switch in readBVDam must
                // use the same ones. Stirrups follow separately as 3.
                const std::pair<int, const std::vector<KThepDC>*> bars[] = {
                    {1, &d.ThepDuoi}, {0, &d.ThepTren}, {2, &d.ThepCT}};
                for (const auto& [loai, list] : bars) {
                    // Numbering restarts for each kind, so IDThep identifies a bar only together
                    // with Loai.
                    for (std::size_t k = 0; k < list->size(); ++k) {
                        const KThepDC& b = (*list)[k];
                        // Only a bent bottom bar carries its bent shape.
                        const std::string vb = loai == 1 && b.ktt == 5 ? pairsText(b.TDThepVB) : std::string();
                        // The last three values fill the stirrup columns UD, Kieu and VTDai, which
                        // readBarRow does not look at.
                        insThep->run({i, j, k, loai, b.SH, b.LoaiThep, b.Lop, b.VT, b.ST, b.DK, b.Goc,
                                      pairsText(b.TDThep), vb, b.ktt, valuesText(b.lneo), valuesText(b.Rneo), 0, 0,
                                      "0"});
                    }
                }
                for (std::size_t k = 0; k < d.ThDai.size(); ++k) {
                    const KThDaiMC& s = d.ThDai[k];
                    // Columns that mean nothing for a stirrup get 0 or "KHONGCO"; readStirrupRow
                    // leaves them alone.
                    insThep->run({i, j, k, 3, s.SH, "DAI", 0, 0, 0, s.DK, 0, pairsText(s.TDThep), "KHONGCO", 0,
                                  "KHONGCO", "KHONGCO", s.UD, s.Kieu, valuesText(s.VT)});
                }
            }
            if (has.thongSoVe) {
                const KThongSoVe& v = d.ThongSoVe;
                insVe->run({i,
                            j,
                            v.TiLeDoc,
                            v.TiLeMC,
                            v.FonShx,
                            v.CDaiTKTVeGC,
                            v.CDaiTrucKTTren,
                            v.CDaiTrucKTDuoi,
                            v.DXNgangDoc,
                            v.DXNgangMC,
                            v.DYCheoDoc,
                            v.DYCheoMC,
                            static_cast<double>(v.CaoChu),
                            v.TextDimMin,
                            v.TheHienDimTrucDamPhu,
                            v.FullGhiChuThepDauDam,
                            v.KhoangCachCacLopCotThepDoc,
                            v.TenMCBatDau,
                            v.SHThepBatDau,
                            v.KCThepTrenMC,
                            v.KCMc_Truc});
            }
            if (has.thietKe) {
                const KThietKeDam& k = d.ThongSoThietKe;
                insTK->run({i, j, k.LMinThepDai, k.LMinThepChinh, k.DKThepMax, k.DKThepMin, k.DKThepNguoiDungChon,
                            k.NguoiDungTuChonThep, k.UonThepDuoi, k.DkThepDai, k.DKThepCauTao, k.HeSoTangThep,
                            k.HeSoTangThepDuoi, k.UDai1, k.UDai2, k.CCaoBtriThepCT, k.DKGiaCuong, k.UGiaCuong,
                            k.SoThanhGC});
            }
        }
    }
}

// Returns true when at least one beam was loaded. A false result leaves the list empty, and `stop`
// tells the two cases apart: it is set when an older project with storeys has no beam table, after
// a message to the user, and stays false when there is simply nothing to load.
bool readBVDam(KArrArrDamLT& DuLieuDamLT, std::size_t soTang, bool older, db::Connection& c, bool& stop) {
    DuLieuDamLT.clear();
    stop = false;
    if (!db::TableExists(&c, "BVDam_SoLieuDamLienTuc")) {
        if (older && soTang > 0) {
            thongBao("Không tồn tại bảng số liệu vẽ dầm liên tục\rVui lòng kiểm tra lại");
            stop = true;
        }
        return false;
    }
    // Keys as stored: the older layout counts storeys, beams and spans from 1, the current one from 0.
    const int base = older ? 1 : 0;
    // Beams per storey. The older layout numbers a storey's beams by their position in the storey's rows.
    std::map<int, std::vector<Kdamlt>> beams;
    RowCursor ds = openChild(c, "BVDam_SoLieuDamLienTuc", "IDTang, IDDam", older);
    std::optional<std::pair<int, int>> keyBefore; // the current layout's rows come in key order
    while (ds.next()) {
        if (!older) {
            // A beam is found by its place in its storey's list: two rows of one key would shift every
            // beam after them onto another's spans, bars and supports.
            const std::pair<int, int> key{readInt(ds, "BVDam_SoLieuDamLienTuc", "IDTang"),
                                          readInt(ds, "BVDam_SoLieuDamLienTuc", "IDDam")};
            // Comparing with the previous row alone is enough, because sorted rows put equal keys
            // next to each other. On the first row keyBefore is still empty and equals no key.
            if (keyBefore == key) {
                db::raiseError("Bảng BVDam_SoLieuDamLienTuc có hai dầm cùng khóa (IDTang " +
                               std::to_string(key.first) + ", IDDam " + std::to_string(key.second) + ")");
            }
            keyBefore = key;
        }
        // Widened before the subtraction so that the lowest int, less 1, cannot overflow ahead of
        // the range checks.
        const long long tang = static_cast<long long>(readInt(ds, "BVDam_SoLieuDamLienTuc", "IDTang")) - base;
        if (older && (tang < 0 || static_cast<std::size_t>(tang) >= soTang)) {
            continue; // rows of no storey; the older layout is read storey by storey
        }
        if (!older && (tang < 0 || static_cast<std::size_t>(tang) >= soTang)) {
            // The writer writes storeys 0 .. soTang - 1 only, and the index sizes the storey list: any
            // other value is damage, refused before it can size anything.
            db::raiseError("Giá trị \"" + std::to_string(tang) + "\" của cột IDTang trong bảng BVDam_SoLieuDamLienTuc " +
                           "không phải là số thứ tự của một tầng (0 đến " + std::to_string(soTang) + " - 1)");
        }
        Kdamlt d;
        readBeamRow(ds, d, older);
        // IDDam itself is not kept; the beam's place in this list stands for it from here on.
        // Skipping or reordering rows here would attach child rows to the wrong beams.
        beams[static_cast<int>(tang)].push_back(std::move(d));
    }
    if (beams.empty()) {
        return false;
    }
    // Turns stored keys into a beam, or null when they name none. In an older database IDTang 2
    // and IDDam 1 lead to storey 1, beam 0. The pointer stays valid during loading because no beam
    // is added after this point.
    auto beamAt = [&](const Key& k) -> Kdamlt* {
        const int tang = std::get<0>(k);
        const int dam = std::get<1>(k);
        // Uses find and not the index operator, which would add an empty storey for each stray key
        // and so disturb the highest storey taken at the end.
        const auto it = beams.find(tang - base);
        if (it == beams.end() || dam - base < 0 || static_cast<std::size_t>(dam - base) >= it->second.size()) {
            return nullptr;
        }
        return &it->second[static_cast<std::size_t>(dam - base)];
    };
    // Hands each row of a child table to `apply` with the beam its IDTang and IDDam name (rows of no beam
    // are passed over); with `firstOnly`, only a beam's first row. False when the table is missing.
    auto forBeamRows = [&](const char* table, const char* order, bool firstOnly, const auto& apply) {
        if (!db::TableExists(&c, table)) {
            return false;
        }
        std::map<Key, bool> seen;
        // Opened afresh for each table; this cursor hides the beam cursor of the same name.
        RowCursor ds = openChild(c, table, order, older);
        while (ds.next()) {
            const Key k = keyOf(ds, table, false);
            Kdamlt* d = beamAt(k);
            // A key is recorded once its beam is found, and emplace reports true for the first row
            // alone. Which row is first follows openChild: the lowest rowid among equal keys.
            if (d && (!firstOnly || seen.emplace(k, true).second)) {
                apply(*d, ds);
            }
        }
        return true;
    };

    const bool coNhip = forBeamRows("BVDam_SoLieuNhip", "IDTang, IDDam, IDNhip", false,
                                    [&](Kdamlt& d, const RowCursor& ds) { d.Nhip.push_back(readSpanRow(ds, older)); });
    // Without a span table there is nothing for secondary beams or sections to attach to, so both
    // are passed over.
    if (coNhip) {
        // Secondary beams and (older layout) span sections belong to the span whose IDNhip they carry.
        auto spanAt = [&](const Key& k) -> KNhip* {
            Kdamlt* d = beamAt(k);
            if (!d) {
                return nullptr;
            }
            for (KNhip& n : d->Nhip) {
                // Spans are matched by number and not by place, since older rows arrive in stored
                // order and may leave gaps. IDNhip 2 in an older database finds the span whose
                // STTNhip is 1. If two spans share a number, the first one loaded is taken.
                if (n.STTNhip == std::get<2>(k) - base) {
                    return &n;
                }
            }
            return nullptr;
        };
        if (db::TableExists(&c, "BVDam_DamPhu")) {
            RowCursor ds = openChild(c, "BVDam_DamPhu", "IDTang, IDDam, IDNhip, IDDamPhu", older);
            while (ds.next()) {
                // Rows whose span is not found are dropped; the others keep the order of the query
                // within their span.
                if (KNhip* n = spanAt(keyOf(ds, "BVDam_DamPhu", true))) {
                    n->damphu.push_back(readDamPhuRow(ds));
                }
            }
        }
        // Current databases are left out because readSpanRow has already filled the section from
        // the span row.
        if (older && db::TableExists(&c, "BVDam_TietDienDam")) {
            std::map<Key, bool> seen; // the first row of a span fills its section
            RowCursor ds = openChild(c, "BVDam_TietDienDam", "", true);
            while (ds.next()) {
                const Key k = keyOf(ds, "BVDam_TietDienDam", true);
                KNhip* n = spanAt(k);
                // The span is tested before its key is recorded, and a second row for the same
                // span is skipped so that it cannot overwrite the first.
                if (!n || !seen.emplace(k, true).second) {
                    continue;
                }
                // Read here because readSectionColumns covers just the columns that both layouts
                // share.
                n->LoaiTietDien.CanMatDam = ds.number("CanMatDam");
                readSectionColumns(ds, "BVDam_TietDienDam", n->LoaiTietDien);
            }
        }
    }
    forBeamRows("BVDam_SoLieuGoi", "IDTang, IDDam, IDGoi", false,
                [&](Kdamlt& d, const RowCursor& ds) { d.Goi.push_back(readGoiRow(ds, older)); });
    // Spreads the rows of one table over four lists by Loai. In the current layout sorting by Loai
    // and then IDThep gives each list back in the order it was written.
    forBeamRows("BVDam_SoLieuThep", "IDTang, IDDam, Loai, IDThep", false, [](Kdamlt& d, const RowCursor& ds) {
        switch (readInt(ds, "BVDam_SoLieuThep", "Loai")) {
        case 1:
            d.ThepDuoi.push_back(readBarRow(ds));
            break;
        case 0:
            d.ThepTren.push_back(readBarRow(ds));
            break;
        case 2:
            d.ThepCT.push_back(readBarRow(ds));
            break;
        case 3:
            d.ThDai.push_back(readStirrupRow(ds));
            break;
        default:
            break; // no such kind
        }
    });
    // A beam has a single set of drawing settings, so the first row counts; without that limit a
    // later duplicate would replace it. The design settings below are treated the same way.
    forBeamRows("BVDam_ThongSoVe", "IDTang, IDDam", true,
                [](Kdamlt& d, const RowCursor& ds) { d.ThongSoVe = readThongSoVeRow(ds); });
    forBeamRows("BVDam_ThietKeDam", "IDTang, IDDam", true,
                [](Kdamlt& d, const RowCursor& ds) { d.ThongSoThietKe = readThietKeRow(ds); });

    // The map cannot be empty here because of the earlier return, so rbegin is valid and gives the
    // highest storey with beams. With soTang 5 and beams on storeys 0 and 3, `last` is 4 and the
    // list gets 5 entries, of which 1, 2 and 4 stay empty.
    const std::size_t last = static_cast<std::size_t>(beams.rbegin()->first) + 1;
    DuLieuDamLT.resize(std::max(soTang, last));
    // The move comes last because beamAt hands out pointers into these lists while child rows are
    // being attached.
    for (auto& [tang, list] : beams) {
        DuLieuDamLT[static_cast<std::size_t>(tang)] = std::move(list);
    }
    return true;
}

} // namespace kp
