/*
 * Guards the import by querying the source tables attached as `src` before rows are read from
 * them, and turns the file's length unit into the limits for those queries. The row checks share
 * one pattern: an SQL query looks for a single offending row, an empty result passes, and a hit is
 * reported through ThongBao and returns false. They run directly on the named table and columns,
 * so canBang and canCot belong before them. The caller must have attached `src`.
 */
#include "app/project/import/SapEtabsChecks.h"

#include "app/project/import/DocTepS2k.h"

#include "shared/db/DataSet.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"
#include "shared/util/ThongBao.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kp::sapetabs::detail {

// The cast to unsigned char matters for UTF-8 text, since a negative char passed to isspace is
// undefined behaviour. An all-blank string gives an empty one.
std::string trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Searching backwards from position 0 can match only at the start, so the rest of the string isn't
// scanned. Case counts.
bool batDauBang(const std::string& s, const char* dau) { return s.rfind(dau, 0) == 0; }

// A view doesn't count as a table here.
bool coBangNguon(db::Connection& c, const std::string& bang) {
    return !c.scalar("SELECT 1 FROM src.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE", {bang})
                .isNull();
}

bool coCSDL(db::Connection& c, const char* ten) {
    return !c.scalar("SELECT 1 FROM pragma_database_list WHERE name = ?", {ten}).isNull();
}

std::string nguon(const std::string& bang) { return "src." + db::Connection::quoteIdentifier(bang); }

// A file in metres (1000 mm per unit) gives 0.001, one in centimetres 0.1.
double motMm(const TCongtrinh& nhap) { return 1.0 / HeSoDoiDonViSangMM(trim(nhap.DVGocDai)); }

bool canBang(db::Connection& c, const std::string& bang, const std::string& loi) {
    if (coBangNguon(c, bang)) return true;
    ThongBao(loi);
    return false;
}

bool coCot(db::Connection& c, const std::string& bang, const std::string& cot) {
    // The 'src' argument keeps a table of the same name in the working database from answering. A
    // missing table yields no rows, hence false.
    return !c.scalar("SELECT 1 FROM pragma_table_info(?, 'src') WHERE name = ? COLLATE NOCASE", {bang, cot}).isNull();
}

// `kiemTra` is joined straight onto the table name, so it must bring its own leading space or
// punctuation.
bool canCot(db::Connection& c, const std::string& bang, std::initializer_list<const char*> cot, const char* kiemTra) {
    for (const char* k : cot) {
        if (coCot(c, bang, k)) continue;
        ThongBao(std::string("Không tìm thấy cột ") + k + " trong bảng " + bang + kiemTra);
        return false;
    }
    return true;
}

std::string dongNguon(const std::string& tep, const std::string& bang, const db::DbValue& rowid) {
    return "Tệp " + tep + ", bảng " + bang + ", dòng " + rowid.toString();
}

// KP_SO_HOP_LE must be registered on `c` beforehand. `dieuKien` is inserted as SQL text, while the
// limits are bound in the order of the placeholders: `rong`, `tu`, `den`, `tuMo`.
bool soHopLe(db::Connection& c, const std::string& tep, const std::string& bang, const char* khoa, const char* cot,
             const KhoangSo& k, const std::string& dieuKien) {
    const std::string q = db::Connection::quoteIdentifier(cot);
    db::DataSet ds;
    ds.open(c, "SELECT rowid AS r, CAST(" + db::Connection::quoteIdentifier(khoa) + " AS TEXT) AS k, CAST(" + q +
                   " AS TEXT) AS v FROM " + nguon(bang) + " WHERE (" + dieuKien + ") AND NOT (" + q + " IS NULL AND ?) " +
                   "AND NOT KP_SO_HOP_LE(" + q + ", ?, ?, ?) ORDER BY rowid LIMIT 1",
            {k.rong ? 1 : 0, k.tu, k.den, k.tuMo ? 1 : 0});
    if (ds.eof()) return true;
    const std::string v = ds.text("v");
    const std::string khoang = k.tuMo ? "lớn hơn " + boundText(k.tu) + " và không quá " + boundText(k.den)
                                      : "từ " + boundText(k.tu) + " đến " + boundText(k.den);
    ThongBao(dongNguon(tep, bang, ds.fieldByName("r")) + " (" + khoa + " " + quotedValue(ds.text("k")) + "), cột " +
             cot + ": giá trị " + (v.empty() ? std::string("trống") : quotedValue(v)) +
             " không hợp lệ; cần một số " + khoang);
    return false;
}

// The length is counted in characters, not bytes, so accented names aren't penalised. A Null has a
// Null length and passes.
bool tenHopLe(db::Connection& c, const std::string& tep, const std::string& bang,
              std::initializer_list<const char*> cot) {
    for (const char* k : cot) {
        const std::string q = db::Connection::quoteIdentifier(k);
        db::DataSet ds;
        // One character past the quoted part, so that the quote shows the value was cut.
        ds.open(c, "SELECT rowid AS r, substr(CAST(" + q + " AS TEXT), 1, ?) AS v, length(CAST(" + q +
                       " AS TEXT)) AS n FROM " + nguon(bang) + " WHERE length(CAST(" + q + " AS TEXT)) > ? LIMIT 1",
                {static_cast<long long>(QuotedValueLength + 1), static_cast<long long>(MaxNameLength)});
        if (ds.eof()) continue;
        ThongBao(dongNguon(tep, bang, ds.fieldByName("r")) + ", cột " + k + ": tên " + quotedValue(ds.text("v")) +
                 " dài " + ds.fieldByName("n").toString() + " ký tự, vượt giới hạn " + std::to_string(MaxNameLength) +
                 " ký tự");
        return false;
    }
    return true;
}

bool soDongHopLe(db::Connection& c, const std::string& tep, const std::string& bang, const char* phanTu) {
    const long long so = c.scalar("SELECT count(*) FROM " + nguon(bang)).toInt();
    if (so <= static_cast<long long>(s2k::SoPhanTuToiDa)) return true;
    ThongBao(tooManyMessage("Tệp " + tep + ", bảng " + bang, static_cast<std::size_t>(so), phanTu, s2k::SoPhanTuToiDa));
    return false;
}

// Names are compared after trimming spaces, so "B1" and "B1 " clash, while "b1" and "B1" stay
// distinct. Nulls fall into one group, so two rows without a key are refused as well.
bool khoaDuyNhat(db::Connection& c, const std::string& tep, const std::string& bang, const char* khoa) {
    const std::string q = db::Connection::quoteIdentifier(khoa);
    db::DataSet ds;
    ds.open(c, "SELECT trim(CAST(" + q + " AS TEXT)) AS k, count(*) AS n, min(rowid) AS a, max(rowid) AS b FROM " +
                   nguon(bang) + " GROUP BY trim(CAST(" + q + " AS TEXT)) HAVING count(*) > 1 ORDER BY min(rowid) LIMIT 1");
    if (ds.eof()) return true;
    ThongBao("Tệp " + tep + ", bảng " + bang + ", cột " + khoa + ": " + quotedValue(ds.text("k")) +
             " có ở " + ds.fieldByName("n").toString() + " dòng (dòng " + ds.fieldByName("a").toString() + " và dòng " +
             ds.fieldByName("b").toString() + "); mỗi tên chỉ được có một dòng");
    return false;
}

double toaDoToiDa(const TCongtrinh& nhap) {
    // The bound holds in the project's unit (the file's own unless the project sets another) and is stated in
    // the file's, where the values are read.
    const double mmTep = HeSoDoiDonViSangMM(trim(nhap.DVGocDai));
    // An unrecognised project unit falls back to the file's, and the two factors then cancel out.
    const std::string duAn = trim(nhap.DVMoiDai);
    const double mmDuAn = LaDonViDai(duAn) ? HeSoDoiDonViSangMM(duAn) : mmTep;
    // With a file in metres and a project in millimetres, a bound of B mm becomes B × 1 / 1000 m.
    return siteCoordinateBound(mmDuAn) * mmDuAn / mmTep;
}

// Metres go to millimetres, then to the file's unit: for a file in centimetres each metre of the
// limit becomes 1000 / 10 = 100.
double doDaiToiDa(const TCongtrinh& nhap) { return MaxDistanceMetres * 1000.0 / HeSoDoiDonViSangMM(trim(nhap.DVGocDai)); }

double kichThuocToiDa(const TCongtrinh& nhap) {
    return MaxSectionSizeMetres * 1000.0 / HeSoDoiDonViSangMM(trim(nhap.DVGocDai));
}

// `out` may already be changed when this returns false ("12a" stores 12), so use it only after
// true.
bool docSoNguyen(const std::string& text, int& out) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars doesn't accept a leading "+", so it is skipped here.
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, e, out);
    // The end-pointer test refuses trailing text such as "1.5"; a number too large for int fails
    // through `ec`.
    return r.ec == std::errc() && r.ptr == e;
}

} // namespace kp::sapetabs::detail
