/*
 * Moves the reinforcement detailing of columns between a KDuLieuCot and the BVCot_ tables. In
 * memory the storey, column, section and bar lists leave entry 0 unused, so an index from 1 on
 * doubles as the stored IDCot or IDMC; the writer skips entry 0 and the reader puts it back. Child
 * rows are attached by position, so the reader has to load columns before sections and sections
 * before bars. Short lists travel inside one text column, packed and split by the helpers at the
 * top, which must stay each other's inverse.
 */
#include "app/project/io/DetailingTables.h"

#include "app/project/TableText.h"
#include "shared/util/InputLimits.h"
#include "app/project/io/GroupsTables.h"
#include "app/project/io/ProjectTablesStatement.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/ChuoiSo.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace kp {

using namespace tabletext;

namespace {

// Entries 1 on joined with "@"; entry 0 holds no data.
std::string gradesText(const std::vector<std::string>& list) {
    std::string s;
    // Starting at 1 leaves out the unused entry: {"", "A", "B"} becomes "A@B". An empty list and a
    // list with just entry 0 both give an empty text, which gradesOf turns into an empty list.
    for (std::size_t i = 1; i < list.size(); ++i) {
        s += (i > 1 ? "@" : "") + list[i];
    }
    return s;
}

// The list read back: entry 0 empty, then the parts; no entry at all for an empty text.
std::vector<std::string> gradesOf(const std::string& text) {
    std::vector<std::string> list;
    if (text.empty()) {
        return list;
    }
    // Puts back the unused entry 0, so "A@B" becomes {"", "A", "B"} and the first grade is at
    // index 1 again.
    list.emplace_back();
    for (std::string& p : tachDanhSachTen(text)) {
        list.push_back(std::move(p));
    }
    return list;
}

// Joins the four values with "@", index 0 included: unlike the lists, these arrays have no unused
// entry. The separator goes in front of elements 1 to 3, so the text splits into exactly the four
// parts readFour insists on.
template <typename T> std::string fourText(const std::array<T, 4>& a) {
    std::string s;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast sends integer and floating element types through the same number formatter.
        s += (i ? "@" : "") + formatNumber(static_cast<double>(a[i]));
    }
    return s;
}

// Four values 1..4 of a stirrup field; a text that is not exactly four parts leaves zeros.
template <typename T> void readFour(const std::string& text, std::array<T, 4>& out, const char* column) {
    const std::vector<std::string> parts = tachDanhSachTen(text);
    // With another count, an empty text included, out keeps what the caller put in it; the zeros
    // come from the array passed in, not from here.
    if (parts.size() != 4) {
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<T>(parseListNumber(parts[i], "BVCot_Thep", column));
    }
}

// Reads a single number from a text column. These columns of BVCot_Thep are text because they hold
// one number for a bar but four joined by "@" for a stirrup. An empty text counts as 0 and is not
// handed to the parser.
double textNumber(const RowCursor& ds, const char* column) {
    const std::string t = ds.text(column);
    return t.empty() ? 0.0 : parseListNumber(t, "BVCot_Thep", column);
}

} // namespace

// Replaces the stored detailing by emptying the tables and inserting the current lists. Without
// BVCot_Cot it returns before the section, bar and parameter tables are touched; with it, they are
// emptied together before the first column is inserted. It opens no transaction itself, so
// grouping the steps into one is up to the caller.
void writeBVCot(const KDuLieuCot& d, db::Connection& c) {
    if (db::TableExists(&c, "BVCot_DuLieuCot")) {
        c.execute("DELETE FROM BVCot_DuLieuCot");
        c.execute(
            "INSERT INTO BVCot_DuLieuCot (CaoDoChanCot,KieuNoiThep,sotang,socot,CaoChu,DkThep,TiLeMC) "
            "VALUES (?,?,?,?,?,?,?)",
            {d.CaoDoChanCot, d.KieuNoiThep, d.sotang, d.socot, static_cast<double>(d.CaoChu), d.DkThep, d.TiLeMC});
    }
    if (db::TableExists(&c, "BVCot_Tang")) {
        c.execute("DELETE FROM BVCot_Tang");
        // The rows get no STT here, while readBVCot sorts by it, so the storey order read back
        // rests on the table numbering the rows as they are inserted.
        for (std::size_t k = 1; k < d.mttang.size(); ++k) {
            const Ktang& t = d.mttang[k];
            c.execute("INSERT INTO BVCot_Tang (tentang,sltang,htang) VALUES (?,?,?)", {t.tentang, t.sltang, t.htang});
        }
    }
    if (!db::TableExists(&c, "BVCot_Cot")) {
        return;
    }
    // Looked up once ahead of the loops: the same flags decide which tables are emptied, which
    // statements are prepared and which are run.
    const bool coMC = db::TableExists(&c, "BVCot_MCThepCot");
    const bool coTK = db::TableExists(&c, "BVCot_ThongSoTKCot");
    const bool coThep = db::TableExists(&c, "BVCot_Thep");
    c.execute("DELETE FROM BVCot_Cot");
    if (coMC) {
        c.execute("DELETE FROM BVCot_MCThepCot");
    }
    if (coTK) {
        c.execute("DELETE FROM BVCot_ThongSoTKCot");
    }
    if (coThep) {
        c.execute("DELETE FROM BVCot_Thep");
    }
    // Prepared once and reused for the whole list. They are optional because a statement naming a
    // missing table cannot be prepared; insMC, insThep and insTK hold a value exactly when their
    // flag is set, so their use below has to stay behind that flag.
    std::optional<PreparedStatement> insCot, insMC, insThep, insTK;
    insCot.emplace(
        c, "INSERT INTO BVCot_Cot (IDCot,tencot,tentkt1,tentkt2,sl,mbt,nhthep,nhthepdai,KcDimX,KcDimY,DaiGC,CaoGC,"
           "GocNghieng) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (coMC) {
        insMC.emplace(c, "INSERT INTO BVCot_MCThepCot (IDCot,IDMC,DTThepMax,bmc,hmc,GocBeTa,eb,eh,mbt,nhthep,nhthepdai,"
                         "slth,sltb,sthep,sltd,kbt,al,a,KieuVe2,KieuNoiThepCot,ChieuCaoTang1,TKTX,TKTY) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    if (coThep) {
        insThep.emplace(c, "INSERT INTO BVCot_Thep (IDCot,IDMC,ThepDoc,idh,idc,x,y,xVe,yVe,dk,shi,ThepDaVe,kieu,kct) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    if (coTK) {
        insTK.emplace(c,
                      "INSERT INTO BVCot_ThongSoTKCot (IDCot,TiLeThepP2,HamLuongThep,DKThepMax,DKThepMin,"
                      "DKThepNguoiDungChon,NguoiDungTuChonThep,DkThepDai,DKThepCauTao,HeSoTangThep,UDai,CCaoBtriThepCT,"
                      "ThepTangDan) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    // The index i is stored as IDCot here and in the child tables. With two columns mtcot has
    // three entries, and the rows get IDCot 1 and 2.
    for (std::size_t i = 1; i < d.mtcot.size(); ++i) {
        const KCOT& col = d.mtcot[i];
        insCot->run({i, col.tencot, col.tentkt1, col.tentkt2, col.sl, gradesText(col.mbt), gradesText(col.nhthep),
                     gradesText(col.nhthepdai), col.KcDimX, col.KcDimY, col.DaiGC, col.CaoGC, col.GocNghieng});
        if (coMC) {
            // h is stored as IDMC and restarts at 1 for each column, so a section is identified by
            // the pair IDCot and IDMC, not by IDMC alone.
            for (std::size_t h = 1; h < col.MCthep.size(); ++h) {
                const KmcThepCot& m = col.MCthep[h];
                insMC->run({i,
                            h,
                            fourText(m.DTThepMax),
                            m.bmc,
                            m.hmc,
                            m.GocBeTa,
                            m.eb,
                            m.eh,
                            m.mbt,
                            m.nhthep,
                            m.nhthepdai,
                            m.slth,
                            m.sltb,
                            m.sthep,
                            m.sltd,
                            m.kbt,
                            m.al,
                            m.a,
                            m.KieuVe2,
                            m.KieuNoiThepCot,
                            m.ChieuCaoTang1,
                            m.TKTX,
                            m.TKTY});
                // Without the bar table the section row above is still stored; just its bars and
                // stirrups are left out.
                if (!coThep) {
                    continue;
                }
                for (std::size_t j = 1; j < m.Thep.size(); ++j) {
                    const KThep& t = m.Thep[j];
                    // ThepDoc true marks a bar. Its numbers go in as text to share the columns
                    // with the stirrups, and kieu and kct, which are filled for stirrups, are
                    // stored as 0.
                    insThep->run({i, h, true, std::to_string(t.idh), std::to_string(t.idc), formatNumber(t.x),
                                  formatNumber(t.y), formatNumber(t.xVe), formatNumber(t.yVe), t.dk, t.shi, t.ThepDaVe,
                                  0, 0});
                }
                for (std::size_t j = 1; j < m.Thepdai.size(); ++j) {
                    const KThepDai& t = m.Thepdai[j];
                    // ThepDoc false marks a stirrup, with four values packed into each of the
                    // columns idh to yVe. ThepDaVe is stored as false because readBVCot takes it
                    // for bars only.
                    insThep->run({i, h, false, fourText(t.idh), fourText(t.idc), fourText(t.x), fourText(t.y),
                                  fourText(t.xVe), fourText(t.yVe), t.dk, t.shi, false, t.kieu, t.kct});
                }
            }
        }
        if (coTK) {
            const KThongSoTKCot& k = col.ThongSoThietKe;
            insTK->run({i, k.TiLeThepP2, k.HamLuongThep, k.DKThepMax, k.DKThepMin, k.DKThepNguoiDungChon,
                        k.NguoiDungTuChonThep, k.DkThepDai, k.DKThepCauTao, k.HeSoTangThep, k.UDai, k.CCaoBtriThepCT,
                        k.ThepTangDan});
        }
    }
}

// Fills d from the top down: general row, storeys, columns, then what hangs on the columns. The
// result speaks for the general row alone, so columns can be loaded although it is false. Storeys
// and columns whose table is missing or empty keep what d held before, so a caller who wants no
// leftovers has to pass a fresh object.
bool readBVCot(KDuLieuCot& d, db::Connection& c) {
    bool coDuLieu = false;
    db::DataSet ds;
    if (db::TableExists(&c, "BVCot_DuLieuCot")) {
        db::OpenSqlDataSet(ds, "SELECT * FROM BVCot_DuLieuCot", &c);
        if (!ds.eof()) {
            coDuLieu = true;
            d.CaoDoChanCot = readNumber(ds, "BVCot_DuLieuCot", "CaoDoChanCot");
            d.KieuNoiThep = readInt(ds, "BVCot_DuLieuCot", "KieuNoiThep");
            d.sotang = intIn(ds, "BVCot_DuLieuCot", "sotang", 0, MaxStoreys);
            d.socot = intIn(ds, "BVCot_DuLieuCot", "socot", 0, 1000000);
            // The range is checked on the wide number before narrowing; a bare cast to 16 bits
            // would turn 65536 into 0.
            d.CaoChu = static_cast<std::uint16_t>(inRange(static_cast<double>(readInteger(ds, "BVCot_DuLieuCot", "CaoChu")),
                                                          "BVCot_DuLieuCot", "CaoChu", ds.recordNo() + 1, 0, 65535));
            // The bar diameter of the column drawings; 0 while no drawing was made.
            d.DkThep = numberIn(ds, "BVCot_DuLieuCot", "DkThep", 0.0, MaxBarDiameter);
            d.TiLeMC = readNumber(ds, "BVCot_DuLieuCot", "TiLeMC");
        }
    }
    if (db::TableExists(&c, "BVCot_Tang")) {
        // Runs ahead of the query, so the limit acts before the rows are loaded.
        checkRowCount(c, "BVCot_Tang", static_cast<std::size_t>(MaxStoreys), "tầng");
        db::OpenSqlDataSet(ds, "SELECT * FROM BVCot_Tang ORDER BY STT", &c);
        if (ds.recordCount() > 0) {
            // Drops the previous storeys and sets up the unused entry 0, so the first row lands at
            // index 1. It waits until a row is known to exist, which leaves the old list alone
            // when the table is empty.
            d.mttang.assign(1, Ktang{});
            for (; !ds.eof(); ds.next()) {
                d.mttang.push_back(Ktang{ds.text("tentang"),
                                         intIn(ds, "BVCot_Tang", "sltang", 0, MaxStoreys),
                                         numberIn(ds, "BVCot_Tang", "htang", 0.0, MaxLength)});
            }
        }
    }
    if (!db::TableExists(&c, "BVCot_Cot")) {
        return coDuLieu;
    }
    db::OpenSqlDataSet(ds, "SELECT * FROM BVCot_Cot ORDER BY STT", &c);
    // Without columns the child rows have nothing to attach to, so sections, bars and parameters
    // are not read either.
    if (ds.recordCount() == 0) {
        return coDuLieu;
    }
    d.mtcot.assign(1, KCOT{});
    for (; !ds.eof(); ds.next()) {
        KCOT col;
        col.tencot = ds.text("tencot");
        col.tentkt1 = ds.text("tentkt1");
        col.tentkt2 = ds.text("tentkt2");
        col.sl = static_cast<std::uint8_t>(readByte(ds, "BVCot_Cot", "sl"));
        col.mbt = gradesOf(ds.text("mbt"));
        col.nhthep = gradesOf(ds.text("nhthep"));
        col.nhthepdai = gradesOf(ds.text("nhthepdai"));
        col.KcDimX = readNumber(ds, "BVCot_Cot", "KcDimX");
        col.KcDimY = readNumber(ds, "BVCot_Cot", "KcDimY");
        col.DaiGC = readNumber(ds, "BVCot_Cot", "DaiGC");
        col.CaoGC = readNumber(ds, "BVCot_Cot", "CaoGC");
        col.GocNghieng = readNumber(ds, "BVCot_Cot", "GocNghieng");
        d.mtcot.push_back(std::move(col));
    }
    // The row position k (from 1) is the column's index; the stored IDCot of BVCot_Cot is not used.
    if (db::TableExists(&c, "BVCot_MCThepCot")) {
        constexpr const char* T = "BVCot_MCThepCot";
        // This cursor hides the outer ds inside the block and needs next() before the first row is
        // read. IDMC serves for sorting alone: sections are appended in that order, and they land
        // at index IDMC because writeBVCot numbers them 1, 2, 3 without gaps.
        RowCursor ds(c, "SELECT * FROM BVCot_MCThepCot ORDER BY IDCot, IDMC, rowid");
        while (ds.next()) {
            const int k = readInt(ds, T, "IDCot");
            // With two columns loaded mtcot has size 3, so 1 and 2 pass, while 0 (the unused
            // entry) and 3 are skipped.
            if (k < 1 || static_cast<std::size_t>(k) >= d.mtcot.size()) {
                continue;
            }
            KmcThepCot m;
            const std::vector<std::string> parts = tachDanhSachTen(ds.text("DTThepMax"));
            // Unlike readFour this accepts a partial list: two parts fill entries 0 and 1 and
            // leave the other two at their initial values. Parts past the fourth are ignored.
            for (std::size_t q = 0; q < parts.size() && q < 4; ++q) {
                m.DTThepMax[q] = parseListNumber(parts[q], T, "DTThepMax");
            }
            // A round section has hmc 0; a section with bmc not above 1 is none (no column in that storey).
            m.bmc = numberIn(ds, T, "bmc", 0.0, MaxLength);
            m.hmc = numberIn(ds, T, "hmc", 0.0, MaxLength);
            m.GocBeTa = ds.number("GocBeTa");
            m.eb = ds.number("eb");
            m.eh = ds.number("eh");
            m.mbt = ds.text("mbt");
            m.nhthep = ds.text("nhthep");
            m.nhthepdai = ds.text("nhthepdai");
            m.slth = static_cast<std::uint8_t>(readByte(ds, T, "slth"));
            m.sltb = static_cast<std::uint8_t>(readByte(ds, T, "sltb"));
            m.sthep = intIn(ds, T, "sthep", 0, MaxBars);
            m.sltd = intIn(ds, T, "sltd", 0, MaxBars);
            m.kbt = static_cast<std::uint8_t>(readByte(ds, T, "kbt"));
            m.al = static_cast<std::uint8_t>(readByte(ds, T, "al"));
            m.a = static_cast<std::uint8_t>(readByte(ds, T, "a"));
            m.KieuVe2 = ds.yesNo("KieuVe2");
            m.KieuNoiThepCot = static_cast<std::uint8_t>(readByte(ds, T, "KieuNoiThepCot"));
            m.ChieuCaoTang1 = ds.number("ChieuCaoTang1");
            m.TKTX = ds.text("TKTX");
            m.TKTY = ds.text("TKTY");
            // The reference stays valid because mtcot no longer grows at this point. Entry 0 is
            // added together with the first section, so a column without sections keeps an empty
            // list.
            std::vector<KmcThepCot>& list = d.mtcot[static_cast<std::size_t>(k)].MCthep;
            if (list.empty()) {
                list.emplace_back();
            }
            list.push_back(std::move(m));
        }
    }
    if (db::TableExists(&c, "BVCot_Thep")) {
        // Sections are addressed by their position in the column's list (IDMC from 1), rows in stored order.
        RowCursor ds(c, "SELECT * FROM BVCot_Thep ORDER BY rowid");
        while (ds.next()) {
            if (ds.fieldByName("IDCot").isNull() || ds.fieldByName("IDMC").isNull()) {
                continue; // a row that belongs to no section
            }
            const int k = readInt(ds, "BVCot_Thep", "IDCot");
            const int p = readInt(ds, "BVCot_Thep", "IDMC");
            if (k < 1 || static_cast<std::size_t>(k) >= d.mtcot.size()) {
                continue;
            }
            std::vector<KmcThepCot>& list = d.mtcot[static_cast<std::size_t>(k)].MCthep;
            // A column without sections has a list of size 0, so its bar rows are dropped here
            // whatever their IDMC.
            if (p < 1 || static_cast<std::size_t>(p) >= list.size()) {
                continue;
            }
            KmcThepCot& m = list[static_cast<std::size_t>(p)];
            // ThepDoc picks the target list and also how idh to yVe are read: as one number for a
            // bar, as four parts for a stirrup.
            if (ds.yesNo("ThepDoc")) {
                KThep t;
                const std::string idh = ds.text("idh");
                const std::string idc = ds.text("idc");
                t.idh = static_cast<std::uint8_t>(idh.empty() ? 0 : parseListInt(idh, "BVCot_Thep", "idh"));
                t.idc = static_cast<std::uint8_t>(idc.empty() ? 0 : parseListInt(idc, "BVCot_Thep", "idc"));
                t.x = textNumber(ds, "x");
                t.y = textNumber(ds, "y");
                t.xVe = textNumber(ds, "xVe");
                t.yVe = textNumber(ds, "yVe");
                t.dk = intIn(ds, "BVCot_Thep", "dk", 0, MaxBarDiameter);
                t.shi = readInt(ds, "BVCot_Thep", "shi");
                t.ThepDaVe = ds.yesNo("ThepDaVe");
                // The same rule as for sections: the unused entry 0 comes with the first bar, so
                // bars count from index 1 as the writer expects.
                if (m.Thep.empty()) {
                    m.Thep.emplace_back();
                }
                m.Thep.push_back(t);
            } else {
                KThepDai t;
                readFour(ds.text("idh"), t.idh, "idh");
                readFour(ds.text("idc"), t.idc, "idc");
                readFour(ds.text("x"), t.x, "x");
                readFour(ds.text("y"), t.y, "y");
                readFour(ds.text("xVe"), t.xVe, "xVe");
                readFour(ds.text("yVe"), t.yVe, "yVe");
                t.dk = intIn(ds, "BVCot_Thep", "dk", 0, MaxBarDiameter);
                t.shi = readInt(ds, "BVCot_Thep", "shi");
                t.kieu = static_cast<std::uint8_t>(readByte(ds, "BVCot_Thep", "kieu"));
                t.kct = readInt(ds, "BVCot_Thep", "kct");
                if (m.Thepdai.empty()) {
                    m.Thepdai.emplace_back();
                }
                m.Thepdai.push_back(t);
            }
        }
    }
    if (db::TableExists(&c, "BVCot_ThongSoTKCot")) {
        constexpr const char* T = "BVCot_ThongSoTKCot";
        std::map<int, bool> seen; // the first row of a column counts
        db::OpenSqlDataSet(ds, "SELECT * FROM BVCot_ThongSoTKCot ORDER BY rowid", &c);
        for (; !ds.eof(); ds.next()) {
            if (ds.fieldByName("IDCot").isNull()) {
                continue;
            }
            const int k = readInt(ds, T, "IDCot");
            // The tests run from left to right, so a number enters seen only when it names a
            // loaded column. emplace reports false for a number that is already there, and the
            // later row is skipped.
            if (k < 1 || static_cast<std::size_t>(k) >= d.mtcot.size() || !seen.emplace(k, true).second) {
                continue;
            }
            KThongSoTKCot& t = d.mtcot[static_cast<std::size_t>(k)].ThongSoThietKe;
            // Bar diameters in millimetres; a Null is 0 (none chosen).
            const auto diameter = [&](const char* column) {
                // ds is captured by reference, so a call reads the row the loop stands on. The
                // limit is applied before the value is narrowed to a byte.
                return static_cast<std::uint8_t>(
                    countIn(readByte(ds, T, column), T, column, ds.recordNo() + 1, 0, MaxBarDiameter));
            };
            t.TiLeThepP2 = ds.number("TiLeThepP2");
            t.HamLuongThep = ds.number("HamLuongThep");
            t.DKThepMax = diameter("DKThepMax");
            t.DKThepMin = diameter("DKThepMin");
            t.DKThepNguoiDungChon = diameter("DKThepNguoiDungChon");
            t.NguoiDungTuChonThep = ds.yesNo("NguoiDungTuChonThep");
            t.DkThepDai = diameter("DkThepDai");
            t.DKThepCauTao = diameter("DKThepCauTao");
            t.HeSoTangThep = ds.number("HeSoTangThep");
            t.UDai = readInt(ds, T, "UDai");
            t.CCaoBtriThepCT = ds.number("CCaoBtriThepCT");
            t.ThepTangDan = ds.yesNo("ThepTangDan");
        }
    }
    return coDuLieu;
}

} // namespace kp
