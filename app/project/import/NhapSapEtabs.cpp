#include "app/project/import/NhapSapEtabs.h"

#include "app/project/import/DocTepS2k.h"
#include "app/project/import/TietDienKhongThietKe.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReader.h"
#include "platform/jet/JetChildProcess.h"
#include "platform/jet/JetHeader.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/ChuanHoaSoDo.h"
#include "shared/Version.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"
#include "shared/util/ThongBao.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace kp::sapetabs {

namespace fs = std::filesystem;

namespace {

std::string trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool batDauBang(const std::string& s, const char* dau) { return s.rfind(dau, 0) == 0; }

bool laSQLite(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == 16 && std::memcmp(head, "SQLite format 3", 16) == 0;
}

// KP_CO(v): "1" for a yes value of a restraint column (a non-zero number, "Yes", "True"), else "0".
void hamCo(sqlite3_context* ctx, int, sqlite3_value** v) {
    bool co = false;
    switch (sqlite3_value_type(v[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        co = sqlite3_value_double(v[0]) != 0;
        break;
    case SQLITE_TEXT: {
        std::string t = trim(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return std::toupper(ch); });
        co = t == "YES" || t == "TRUE" || t == "-1" || t == "1";
        break;
    }
    default:
        break;
    }
    sqlite3_result_text(ctx, co ? "1" : "0", 1, SQLITE_STATIC);
}

// KP_ROUND3(x): x rounded to three decimals with halves to even; Null stays Null.
void hamLamTron(sqlite3_context* ctx, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, LamTron3(sqlite3_value_double(v[0])));
}

// KP_CLEAN(t): the load-case name without "[", "]", double quotes and "'".
void hamLamSach(sqlite3_context* ctx, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string t = LamSachTenTai(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
    sqlite3_result_text(ctx, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// The number a stored value holds: an integer, a real, or a text that is wholly a number.
bool giaTriSo(sqlite3_value* v, double& out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT:
        return parseNumber(reinterpret_cast<const char*>(sqlite3_value_text(v)), out);
    default:
        return false;
    }
}

// KP_SO_HOP_LE(x, tu, den, tuMo): 1 when x is a finite number from tu to den (above tu when tuMo is not
// 0), else 0. A Null is no number.
void hamSoHopLe(sqlite3_context* ctx, int, sqlite3_value** v) {
    double x = 0;
    const double tu = sqlite3_value_double(v[1]);
    const double den = sqlite3_value_double(v[2]);
    const bool tuMo = sqlite3_value_int(v[3]) != 0;
    const bool ok = giaTriSo(v[0], x) && std::isfinite(x) && (tuMo ? x > tu : x >= tu) && x <= den;
    sqlite3_result_int(ctx, ok ? 1 : 0);
}

// KP_DODAI(x1, y1, z1, x2, y2, z2): the distance between two points.
void hamDoDai(sqlite3_context* ctx, int, sqlite3_value** v) {
    double d[6];
    for (int k = 0; k < 6; ++k) d[k] = sqlite3_value_double(v[k]);
    sqlite3_result_double(ctx, std::sqrt((d[3] - d[0]) * (d[3] - d[0]) + (d[4] - d[1]) * (d[4] - d[1]) +
                                         (d[5] - d[2]) * (d[5] - d[2])));
}

} // namespace

void DangKyHamSql(db::Connection& c) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(c.handle(), "KP_CO", 1, flags, nullptr, hamCo, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_ROUND3", 1, flags, nullptr, hamLamTron, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_CLEAN", 1, flags, nullptr, hamLamSach, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_SO_HOP_LE", 4, flags, nullptr, hamSoHopLe, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_DODAI", 6, flags, nullptr, hamDoDai, nullptr, nullptr, nullptr);
}

namespace {

// True when the attached source copy holds `bang` (names compared without regard to case).
bool coBangNguon(db::Connection& c, const std::string& bang) {
    return !c.scalar("SELECT 1 FROM src.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE", {bang})
                .isNull();
}

// True when a database is attached under `ten`.
bool coCSDL(db::Connection& c, const char* ten) {
    return !c.scalar("SELECT 1 FROM pragma_database_list WHERE name = ?", {ten}).isNull();
}

// `src."<bang>"` for a table name of the fixed lists.
std::string nguon(const std::string& bang) { return "src." + db::Connection::quoteIdentifier(bang); }

struct Buoc {
    ui::Progress& p;
    void operator()(const char* nhan, int viTri) const {
        p.text(nhan);
        p.step(viTri);
    }
};

// One millimetre in the model's length unit: the tolerance of the zero snap and of the axis matching.
double motMm(const TCongtrinh& nhap) { return 1.0 / HeSoDoiDonViSangMM(trim(nhap.DVGocDai)); }

// The six restraint flags of a support as its code, "111000" for U1 U2 U3; a row of six "0" is no support.
std::string maLienKet(const char* a, const char* b, const char* c3, const char* d, const char* e, const char* f) {
    return std::string("KP_CO(") + a + ")||KP_CO(" + b + ")||KP_CO(" + c3 + ")||KP_CO(" + d + ")||KP_CO(" + e +
           ")||KP_CO(" + f + ")";
}

void napTenTruongHopTai(db::Connection& c, const std::string& cot, const std::string& bang) {
    c.execute("DELETE FROM BangLoadCases");
    // The column named through its table: a missing column is an error, never a text constant.
    c.execute("INSERT INTO BangLoadCases (TenTHTai) SELECT KP_CLEAN(t." + db::Connection::quoteIdentifier(cot) +
              ") FROM " + nguon(bang) + " t ORDER BY t.rowid");
}

// The rectangular and circular sections of a section table; `t3` and `t2` the depth and width columns.
void napTietDien(db::Connection& c, const std::string& bang, const char* t3, const char* t2) {
    c.execute("DELETE FROM BangTietDienZRM");
    c.execute(std::string("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, Chieurong, Chieucao) "
                          "SELECT SectionName, CASE WHEN Shape='Circle' COLLATE NOCASE THEN 1 ELSE 0 END, "
                          "CASE WHEN Shape='Circle' COLLATE NOCASE THEN 0 ELSE ") +
              t2 + " END, " + t3 + " FROM " + nguon(bang) +
              " WHERE Shape='Rectangular' COLLATE NOCASE OR Shape='Circle' COLLATE NOCASE ORDER BY rowid");
}

bool canBang(db::Connection& c, const std::string& bang, const std::string& loi) {
    if (coBangNguon(c, bang)) return true;
    ThongBao(loi);
    return false;
}

// True when the source table `bang` has the column `cot` (names compared without regard to case).
bool coCot(db::Connection& c, const std::string& bang, const std::string& cot) {
    return !c.scalar("SELECT 1 FROM pragma_table_info(?, 'src') WHERE name = ? COLLATE NOCASE", {bang, cot}).isNull();
}

// The columns a step reads from `bang`: the first one missing is told, naming the table and the column.
bool canCot(db::Connection& c, const std::string& bang, std::initializer_list<const char*> cot, const char* kiemTra) {
    for (const char* k : cot) {
        if (coCot(c, bang, k)) continue;
        ThongBao(std::string("Không tìm thấy cột ") + k + " trong bảng " + bang + kiemTra);
        return false;
    }
    return true;
}

// The head of a refusal that names a row of a source table.
std::string dongNguon(const std::string& tep, const std::string& bang, const db::DbValue& rowid) {
    return "Tệp " + tep + ", bảng " + bang + ", dòng " + rowid.toString();
}

// Every row of `bang` (that meets `dieuKien`) holds in `cot` a finite number from `tu` to `den` (above
// `tu` when `tuMo`; a Null passes when `rong`); the first row that does not is refused, naming the file,
// the table, the row, its `khoa` and the column.
struct KhoangSo {
    double tu, den;
    bool tuMo = false;
    bool rong = false;
};
bool soHopLe(db::Connection& c, const std::string& tep, const std::string& bang, const char* khoa, const char* cot,
             const KhoangSo& k, const std::string& dieuKien = "1") {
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

// Every value of the name columns `cot` of `bang` has at most MaxNameLength characters.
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

// A key column of `bang` names each row once; the first name given twice is refused (joins on a name
// given many times would grow with the square of the rows).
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

// The size of a coordinate in the export's length unit.
double toaDoToiDa(const TCongtrinh& nhap) { return MaxCoordinateMetres * 1000.0 / HeSoDoiDonViSangMM(trim(nhap.DVGocDai)); }

bool docSoNguyen(const std::string& text, int& out) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

} // namespace

bool SaoChepNguon(const std::string& nguonFile, const std::string& banSao, std::string& loi) {
    std::error_code ec;
    fs::remove(banSao, ec);
    if (jet::isJetFile(nguonFile)) {
        return jet::convertJetInChildProcess(nguonFile, banSao, jet::ConverterLimits{}, loi);
    }
    if (laSQLite(nguonFile)) {
        if (!fs::copy_file(nguonFile, banSao, fs::copy_options::overwrite_existing, ec)) {
            loi = "Không sao chép được tệp " + nguonFile + ": " + ec.message();
            return false;
        }
        fs::permissions(banSao, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        return true;
    }
    loi = "Tệp " + nguonFile + " không phải là cơ sở dữ liệu";
    return false;
}

bool BanSaoNguon::lay(const std::string& nguon, std::string& loi) {
    std::error_code ec;
    const std::uintmax_t kichThuoc = fs::file_size(nguon, ec);
    const fs::file_time_type thoiGian = ec ? fs::file_time_type{} : fs::last_write_time(nguon, ec);
    if (!ec && !m_nguon.empty() && m_nguon == nguon && m_kichThuoc == kichThuoc && m_thoiGian == thoiGian &&
        fs::is_regular_file(m_duongDan, ec))
        return true;
    bo();
    if (!SaoChepNguon(nguon, m_duongDan, loi)) return false;
    m_nguon = nguon;
    m_kichThuoc = kichThuoc;
    m_thoiGian = thoiGian;
    return true;
}

void BanSaoNguon::bo() {
    std::error_code ec;
    fs::remove(m_duongDan, ec);
    m_nguon.clear();
}

std::vector<std::string> TachDonVi(const std::string& text, char delim) {
    // As a delimited-text list splits: blanks and control characters end a part too, and blanks before
    // or after a delimiter belong to it.
    std::vector<std::string> parts;
    const auto khoang = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && khoang(text[i])) ++i;
    while (i < n) {
        std::string cur;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') cur += text[i++];
            if (i < n) ++i;
        } else {
            while (i < n && text[i] != delim && !khoang(text[i])) cur += text[i++];
        }
        parts.push_back(cur);
        while (i < n && khoang(text[i])) ++i;
        if (i < n && text[i] == delim) {
            ++i;
            while (i < n && khoang(text[i])) ++i;
            if (i == n) parts.emplace_back();
        }
    }
    return parts;
}

std::string DonViLucTuPhan(const std::string& part) {
    if (part.size() < 4) return trim(part);
    return trim(part).substr(0, 3);
}

int SoPhienBan(const std::string& CTTinh) {
    const std::string s = CTTinh.size() > 3 ? CTTinh.substr(3, 2) : std::string();
    int v = 0;
    for (char ch : s) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        v = v * 10 + (ch - '0');
    }
    return v;
}

std::string LamSachTenTai(const std::string& ten) {
    std::string out;
    out.reserve(ten.size());
    for (char ch : ten) {
        if (ch != '[' && ch != ']' && ch != '"' && ch != '\'') out += ch;
    }
    return out;
}

double LamTron3(double x) {
    if (!std::isfinite(x)) return x;
    const double v = x * 1000.0;
    const double f = std::floor(v);
    const double d = v - f;
    // A product that lands a hair off the half (5.0005 * 1000) still counts as a half.
    const double eps = 1e-9 * std::max(1.0, std::fabs(v));
    double r;
    if (std::fabs(d - 0.5) <= eps) r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    else r = std::round(v);
    return r / 1000.0 + 0.0; // + 0.0: no negative zero
}

std::string TenTrucY(int n) {
    if (n < 25) return std::string(1, static_cast<char>(64 + n));
    return std::string(1, static_cast<char>(65 + n % 25)) + std::to_string(n / 25);
}

KetQuaXacDinh XacDinhTrenBanSao(db::Connection& c, TCongtrinh& nhap) {
    KetQuaXacDinh kq;
    kq.etabs = db::TableExists(&c, "Story Data");
    const char* bang = kq.etabs ? "Control Parameters" : "Program Control";
    if (!db::TableExists(&c, bang)) {
        nhap.CTTinh = kq.etabs ? "ETABS7X" : "SAP7X";
        kq.version7X = true;
        kq.ma = 0;
    } else {
        const std::string ten = c.storedTableName(bang).value_or(bang);
        db::DataSet ds;
        ds.open(c, "SELECT * FROM " + db::Connection::quoteIdentifier(ten) + " ORDER BY rowid");
        if (!ds.hasField("Version") || !ds.hasField("CurrUnits")) {
            // Not a table that the analysis programs write.
            ThongBao(LoiKhongPhaiTepNoiLuc);
            kq.ma = MaLoi;
            return kq;
        }
        if (ds.eof()) {
            kq.ma = MaLoi;
        } else {
            nhap.CTTinh = std::string(kq.etabs ? "ETABS" : "SAP") + ds.fieldByName("Version").toString();
            const std::vector<std::string> parts = TachDonVi(ds.text("CurrUnits"), kq.etabs ? '-' : ',');
            const std::string luc = parts.empty() ? std::string() : DonViLucTuPhan(parts[0]);
            const std::string dai = parts.size() < 2 ? std::string() : trim(parts[1]);
            nhap.DVGocLuc = nhap.DVMoiLuc = luc;
            nhap.DVGocDai = nhap.DVMoiDai = dai;
            kq.ma = 0;
        }
    }
    if (!DonViHopLe(nhap.DVGocLuc, nhap.DVGocDai)) {
        ThongBao(LoiDonVi);
        kq.ma = MaLoi;
    }
    return kq;
}

std::string LoiTepKhongPhaiCSDL(const std::string& path) {
    // A SAP2000 text file names itself within its first lines and blocks.
    std::ifstream in(path, std::ios::binary);
    std::string dau(1024 * 1024, '\0');
    in.read(dau.data(), static_cast<std::streamsize>(dau.size()));
    dau.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    switch (s2k::NhanDangTep(dau)) {
    case s2k::DangTep::Bang:
        return s2k::LoiDangBang(path);
    case s2k::DangTep::Khoi:
        return "Tệp " + path +
               " là tệp văn bản SAP2000 (.s2k), không phải cơ sở dữ liệu; hãy xuất mô hình sang cơ sở dữ liệu "
               "(Access) và dùng lệnh \"Phần mềm SAP/ETABS\"";
    case s2k::DangTep::Khac:
        break;
    }
    return LoiKhongPhaiTepNoiLuc;
}

KetQuaXacDinh XacDinhChuongTrinhTinh(const std::string& nguonFile, const std::string& thuMucTam,
                                     TCongtrinh& nhap) {
    BanSaoNguon banSao((fs::path(thuMucTam) / "xacdinh.sqlite").string());
    return XacDinhChuongTrinhTinh(nguonFile, banSao, nhap);
}

KetQuaXacDinh XacDinhChuongTrinhTinh(const std::string& nguonFile, BanSaoNguon& banSao, TCongtrinh& nhap) {
    KetQuaXacDinh kq;
    std::error_code ec;
    if (!fs::is_regular_file(nguonFile, ec)) {
        if (!DonViHopLe(nhap.DVGocLuc, nhap.DVGocDai)) ThongBao(LoiDonVi);
        return kq;
    }
    std::string loi;
    if (!banSao.lay(nguonFile, loi)) {
        ThongBao(LoiTepKhongPhaiCSDL(nguonFile));
        return kq;
    }
    try {
        auto c = db::Connection::open(banSao.duongDan(), db::OpenMode::ReadOnly);
        kq = XacDinhTrenBanSao(*c, nhap);
        c->close();
    } catch (const std::exception&) {
        ThongBao(LoiKhongPhaiTepNoiLuc);
        kq.ma = MaLoi;
        banSao.bo(); // not a database: nothing the import could read
    }
    return kq;
}

int MaKieuTaiTuHuong(const std::string& huong, int nhom) {
    static const char* const etabs[] = {"Local-1", "Local-2", "Local-3", "Global-x", "Global-y", "Gravity"};
    static const char* const sap[] = {"1", "2", "3", "X", "Y", "Z", "Gravity"};
    static const int ma[7][7] = {{},
                                 {15, 16, 17, 18, 19, 20},
                                 {1, 2, 3, 7, 8, 9},
                                 {4, 5, 6, 10, 11, 12},
                                 {15, 16, 17, 18, 19, 20, 21},
                                 {1, 2, 3, 7, 8, 9, -1},
                                 {4, 5, 6, 10, 11, 12, -1}};
    if (nhom >= 1 && nhom <= 3) {
        for (int i = 0; i < 6; ++i)
            if (huong == etabs[i]) return ma[nhom][i];
    } else if (nhom >= 4 && nhom <= 6) {
        for (int i = 0; i < 7; ++i)
            if (huong == sap[i]) return ma[nhom][i];
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// Loads

namespace {

double binhPhuongKhoangCach(const T3DPoint& n, double x, double y, double z) {
    return (n.x - x) * (n.x - x) + (n.y - y) * (n.y - y) + (n.z - z) * (n.z - z);
}

class BoDocTai {
public:
    BoDocTai(ProjectTables& p, TaiBoQua& b, const HinhGoc* goc, std::string tenTep)
        : m_m(p.model), m_b(b), m_goc(goc), m_tenTep(std::move(tenTep)) {
        for (std::size_t i = 0; i < m_m.MangThanh.size(); ++i)
            m_thanh.emplace(m_m.MangThanh[i].TenTD, static_cast<int>(i));
        for (std::size_t i = 0; i < m_m.MangNut.size(); ++i) m_nut.emplace(m_m.MangNut[i].Ten, static_cast<int>(i));
        for (std::size_t i = 0; i < m_m.DsTruongHopTai.size(); ++i)
            m_tai.emplace(m_m.DsTruongHopTai[i].Tentai, static_cast<int>(i));
        // The exported positions along a member are measured from its first end; a member whose start
        // now lies at that second end was turned round by the clean-up.
        m_nguoc.assign(m_m.MangThanh.size(), false);
        if (!goc) return;
        for (std::size_t i = 0; i < m_m.MangThanh.size(); ++i) {
            const TGraphLine& t = m_m.MangThanh[i];
            const auto a = goc->thanh.find(t.TenTD);
            const auto s = m_nut.find(t.StartPoint);
            if (a == goc->thanh.end() || s == m_nut.end()) continue;
            const T3DPoint& n = m_m.MangNut[static_cast<std::size_t>(s->second)];
            const std::array<double, 6>& d = a->second;
            m_nguoc[i] = binhPhuongKhoangCach(n, d[3], d[4], d[5]) < binhPhuongKhoangCach(n, d[0], d[1], d[2]);
        }
    }

    // Member and case of a row; false (counted) when either is not found.
    bool thanhVaTai(const std::string& nhan, const std::string& tai, int& h, int& l) {
        const auto a = m_thanh.find(nhan);
        if (a == m_thanh.end()) {
            ++m_b.khongCoThanh;
            return false;
        }
        if (!timTai(tai, l)) return false;
        h = a->second;
        return true;
    }
    bool nutVaTai(const std::string& ten, const std::string& tai, int& i, int& l) {
        int so = 0;
        const int viTri = docSoNguyen(ten, so) ? timNut(so) : -1;
        if (viTri < 0) {
            ++m_b.khongCoNut;
            return false;
        }
        if (!timTai(tai, l)) return false;
        i = viTri;
        return true;
    }

    void themTai(int h, int l, int kieu, double x1, double f1, double x2, double f2) {
        std::vector<TTThanh>& ds = m_m.MangThanh[static_cast<std::size_t>(h)].TT;
        if (ds.size() < m_m.DsTruongHopTai.size()) ds.resize(m_m.DsTruongHopTai.size());
        TTThanh& tt = ds[static_cast<std::size_t>(l)];
        if (tt.SoTTT >= TTThanh::SoTaiToiDa) {
            ++m_b.hetCho;
            return;
        }
        if (m_nguoc[static_cast<std::size_t>(h)]) {
            // Measured from the new start. The first local axis now points back, and with it the third
            // (the first times the second, which stays upward, or along +X for a vertical member).
            if (kieu == 1 || kieu == 3 || kieu == 4 || kieu == 6 || kieu == 15 || kieu == 17) {
                f1 = -f1;
                f2 = -f2;
            }
            if (KieuTaiThanh::phanBo(static_cast<std::uint8_t>(kieu))) {
                std::swap(f1, f2);
                const double a = 1 - x2;
                x2 = 1 - x1;
                x1 = a;
            } else {
                x1 = 1 - x1;
            }
        }
        TTaiThanh& t = tt.Tai[++tt.SoTTT];
        t = TTaiThanh{};
        t.Kieu = static_cast<std::uint8_t>(kieu);
        t.x1 = x1;
        t.f1 = f1;
        t.x2 = x2;
        t.f2 = f2;
        TTruonghoptai& c = m_m.DsTruongHopTai[static_cast<std::size_t>(l)];
        if (KieuTaiThanh::phanBo(t.Kieu)) {
            c.MaxTTPB = std::max({c.MaxTTPB, std::fabs(f1), std::fabs(f2)});
        } else {
            c.MaxTTTT = std::max(c.MaxTTTT, std::fabs(f1));
        }
    }

    void datTaiNut(int i, int l, const TTaiNut& v) {
        std::vector<TTaiNut>& ds = m_m.MangNut[static_cast<std::size_t>(i)].TT;
        if (ds.size() < m_m.DsTruongHopTai.size()) ds.resize(m_m.DsTruongHopTai.size());
        ds[static_cast<std::size_t>(l)] = v;
        TTruonghoptai& c = m_m.DsTruongHopTai[static_cast<std::size_t>(l)];
        for (double f : {v.fx, v.fy, v.fz, v.mx, v.my, v.mz}) c.MaxTTTT = std::max(c.MaxTTTT, std::fabs(f));
    }

    void khongHopLe() { ++m_b.khongHopLe; }

    // The number in `cot` of the current row of `bang`: finite and from `tu` to `den`, else the load row is
    // refused (LoiDuLieuNhap) naming the file, the table, the row and the column.
    double so(const db::DataSet& ds, const std::string& bang, const char* cot, double tu, double den) const {
        const db::DbValue& v = ds.fieldByName(cot);
        double x = 0;
        if (v.tryDouble(x) && std::isfinite(x) && x >= tu && x <= den) return x;
        const std::string chu = v.toString();
        throw LoiDuLieuNhap("Tệp " + m_tenTep + ", bảng " + bang + ", dòng " +
                            ds.fieldByName("kp_dong").toString() + ", cột " + cot + ": giá trị " +
                            (chu.empty() ? std::string("trống") : quotedValue(chu)) +
                            " không hợp lệ; cần một số từ " + boundText(tu) + " đến " + boundText(den));
    }
    double viTri(const db::DataSet& ds, const std::string& bang, const char* cot) const { return so(ds, bang, cot, 0, 1); }
    double tai(const db::DataSet& ds, const std::string& bang, const char* cot) const {
        return so(ds, bang, cot, -MaxLoadValue, MaxLoadValue);
    }

private:
    // The node of a name; a name that the clean-up merged away finds the node kept at its position.
    int timNut(int ten) const {
        if (const auto a = m_nut.find(ten); a != m_nut.end()) return a->second;
        if (!m_goc) return -1;
        const auto g = m_goc->nut.find(ten);
        if (g == m_goc->nut.end()) return -1;
        const auto& p = g->second;
        for (std::size_t i = 0; i < m_m.MangNut.size(); ++i) {
            const T3DPoint& n = m_m.MangNut[i];
            if (std::fabs(n.x - p[0]) < 0.001 && std::fabs(n.y - p[1]) < 0.001 && std::fabs(n.z - p[2]) < 0.001)
                return static_cast<int>(i);
        }
        return -1;
    }

    bool timTai(const std::string& tai, int& l) {
        // The conversion stored the cleaned names; the rows name the cases as exported.
        const auto a = m_tai.find(LamSachTenTai(tai));
        if (a == m_tai.end()) {
            ++m_b.khongCoTHTai;
            return false;
        }
        l = a->second;
        return true;
    }

    Model& m_m;
    TaiBoQua& m_b;
    const HinhGoc* m_goc;
    std::string m_tenTep;
    std::vector<bool> m_nguoc; // per member: turned round by the clean-up
    std::unordered_map<std::string, int> m_thanh;
    std::unordered_map<int, int> m_nut;
    std::unordered_map<std::string, int> m_tai;
};

// Opens the rows of a load table in the order of its case column, rows of one case in stored order.
void moBang(db::Connection& c, db::DataSet& ds, const std::string& bang, const std::string& cotTai,
            const std::string& chon = "*") {
    ds.open(c, "SELECT rowid AS kp_dong, " + chon + " FROM " + db::Connection::quoteIdentifier(bang) + " ORDER BY " +
                   db::Connection::quoteIdentifier(cotTai) + ", rowid");
}

// The column of a load table that names the load case: "Case" in the older exports, "LoadPat" in those
// that keep load patterns.
std::string cotTai(db::Connection& c, const std::string& bang) {
    return c.scalar("SELECT 1 FROM pragma_table_info(?) WHERE name = 'Case' COLLATE NOCASE", {bang}).isNull()
               ? "LoadPat"
               : "Case";
}

void taiEtabs(db::Connection& c, BoDocTai& d) {
    db::DataSet ds;
    int h = 0;
    int l = 0;
    if (const std::string b = "Frame Distributed Loads"; db::TableExists(&c, b)) {
        const std::string P = cotTai(c, b);
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Line") + " - " + ds.text("Story"), ds.text(P), h, l)) continue;
            const int k = ds.text("Type") == "Force" ? MaKieuTaiTuHuong(ds.text("Direction"), 1) : -1;
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            const double dau = k == 20 ? -1 : 1;
            d.themTai(h, l, k, d.viTri(ds, b, "RelDistA"), dau * d.tai(ds, b, "LoadPerLenA"), d.viTri(ds, b, "RelDistB"),
                      dau * d.tai(ds, b, "LoadPerLenB"));
        }
        ds.close();
    }
    if (const std::string b = "Frame Point Loads"; db::TableExists(&c, b)) {
        const std::string P = cotTai(c, b);
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Line") + " - " + ds.text("Story"), ds.text(P), h, l)) continue;
            const std::string type = ds.text("Type");
            const int nhom = type == "Force" ? 2 : type == "Moment" ? 3 : 0;
            const int k = MaKieuTaiTuHuong(ds.text("Direction"), nhom);
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            const double dau = (k == 9 || k == 12) ? -1 : 1;
            d.themTai(h, l, k, d.viTri(ds, b, "RelDist"), dau * d.tai(ds, b, "Load"), 0, 0);
        }
        ds.close();
    }
    if (const std::string b = "Point Force Loads"; db::TableExists(&c, b)) {
        // The node of a row: the joint element of its point on its story.
        const bool coNut = db::TableExists(&c, "Objects and Elements - Joints");
        const std::string P = db::Connection::quoteIdentifier(cotTai(c, b));
        const std::string sql =
            coNut ? "SELECT p.rowid AS kp_dong, j.JointElem AS TenNut, p.*, p." + P +
                        " AS kp_tai FROM \"Point Force Loads\" p LEFT JOIN "
                        "\"Objects and Elements - Joints\" j ON j.JointObject = p.Point AND j.Story = p.Story "
                        "ORDER BY p." + P + ", p.rowid"
                  : "SELECT p.rowid AS kp_dong, NULL AS TenNut, p.*, p." + P + " AS kp_tai FROM \"Point Force Loads\" p "
                    "ORDER BY p." + P + ", p.rowid";
        ds.open(c, sql);
        for (; !ds.eof(); ds.next()) {
            if (!d.nutVaTai(ds.text("TenNut"), ds.text("kp_tai"), h, l)) continue;
            d.datTaiNut(h, l,
                        TTaiNut{d.tai(ds, b, "FX"), d.tai(ds, b, "FY"), d.tai(ds, b, "FZ"), d.tai(ds, b, "MX"),
                                d.tai(ds, b, "MY"), d.tai(ds, b, "MZ")});
        }
        ds.close();
    }
}

void taiSap(db::Connection& c, const std::string& CTTinh, BoDocTai& d) {
    const std::string P = SoPhienBan(CTTinh) >= 12 ? "LoadPat" : "LoadCase";
    db::DataSet ds;
    int h = 0;
    int l = 0;
    if (const std::string b = "Frame Loads - Distributed"; db::TableExists(&c, b)) {
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Frame"), ds.text(P), h, l)) continue;
            const bool dung = ds.text("Type") == "Force" && ds.text("DistType") == "RelDist";
            const int k = dung ? MaKieuTaiTuHuong(ds.text("Dir"), 4) : -1;
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            const double dau = k == 21 ? -1 : 1;
            d.themTai(h, l, k == 21 ? 20 : k, d.viTri(ds, b, "RelDistA"), dau * d.tai(ds, b, "FOverLA"),
                      d.viTri(ds, b, "RelDistB"), dau * d.tai(ds, b, "FOverLB"));
        }
        ds.close();
    }
    if (const std::string b = "Frame Loads - Point"; db::TableExists(&c, b)) {
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.thanhVaTai(ds.text("Frame"), ds.text(P), h, l)) continue;
            const std::string type = ds.text("Type");
            const int nhom = type == "Force" ? 5 : type == "Moment" ? 6 : 0;
            const int k = MaKieuTaiTuHuong(ds.text("Dir"), nhom);
            if (k < 0) {
                d.khongHopLe();
                continue;
            }
            d.themTai(h, l, k, d.viTri(ds, b, "RelDist"), d.tai(ds, b, nhom == 5 ? "Force" : "Moment"), 0, 0);
        }
        ds.close();
    }
    if (const std::string b = "Joint Loads - Force"; db::TableExists(&c, b)) {
        moBang(c, ds, b, P);
        for (; !ds.eof(); ds.next()) {
            if (!d.nutVaTai(ds.text("Joint"), ds.text(P), h, l)) continue;
            d.datTaiNut(h, l,
                        TTaiNut{d.tai(ds, b, "F1"), d.tai(ds, b, "F2"), d.tai(ds, b, "F3"), d.tai(ds, b, "M1"),
                                d.tai(ds, b, "M2"), d.tai(ds, b, "M3")});
        }
        ds.close();
    }
}

} // namespace

HinhGoc DocHinhGoc(db::Connection& c) {
    HinhGoc g;
    db::DataSet ds;
    ds.open(c, "SELECT f.Tenpt AS nhan, d.GLOBAL_X AS xi, d.GLOBAL_Y AS yi, d.GLOBAL_Z AS zi, e.GLOBAL_X AS xj, "
               "e.GLOBAL_Y AS yj, e.GLOBAL_Z AS zj FROM Frames f JOIN Joints d ON d.JOINT = f.JOINT_I "
               "JOIN Joints e ON e.JOINT = f.JOINT_J ORDER BY f.rowid");
    for (; !ds.eof(); ds.next()) {
        g.thanh.emplace(ds.text("nhan"), std::array<double, 6>{ds.number("xi"), ds.number("yi"), ds.number("zi"),
                                                               ds.number("xj"), ds.number("yj"), ds.number("zj")});
    }
    ds.open(c, "SELECT JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z FROM Joints ORDER BY rowid");
    for (; !ds.eof(); ds.next()) {
        int ten = 0;
        if (docSoNguyen(ds.text("JOINT"), ten))
            g.nut.emplace(ten, std::array<double, 3>{ds.number("GLOBAL_X"), ds.number("GLOBAL_Y"), ds.number("GLOBAL_Z")});
    }
    ds.close();
    return g;
}

void DocTaiTrong(ProjectTables& p, db::Connection& nguonDb, const std::string& CTTinh, TaiBoQua& boQua,
                 const HinhGoc* goc, const std::string& tenTep) {
    BoDocTai d(p, boQua, goc, tenTep);
    if (batDauBang(CTTinh, "ETA")) {
        taiEtabs(nguonDb, d);
    } else if (batDauBang(CTTinh, "SAP")) {
        taiSap(nguonDb, CTTinh, d);
    }
}

bool DocTaiTrongHook::DocTaiTrongSapEtabs(ProjectTables& project) {
    if (m_progress) {
        m_progress->text("Đang xử lý tải trọng từ Sap,Etabs...");
        m_progress->step(23);
    }
    m_boQua = TaiBoQua{};
    auto c = db::Connection::open(m_banSao, db::OpenMode::ReadOnly);
    try {
        DocTaiTrong(project, *c, m_CTTinh, m_boQua, &m_goc, m_tenTep);
    } catch (const LoiDuLieuNhap& e) {
        ThongBao(e.what());
        return false;
    }
    c->close();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Conversion and normalisation

int ConVertDatatoZRM(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong, ui::Progress& progress) {
    DangKyHamSql(c);
    const std::string& ct = nhap.CTTinh;
    if (ct != "SAP7X" && batDauBang(ct, "SAP")) return ConVertDatatoZRMFromSAP8_9_10_11(c, nhap, tepHeThong, progress);
    if (ct != "ETABS7X" && batDauBang(ct, "ETA"))
        return ConVertDatatoZRMFromETABS_8_9_10_11(c, nhap, tepHeThong, progress);
    ThongBao("Kelvane không hỗ trợ convert dữ liệu cho tệp tin trên. Vui lòng kiểm tra lại!");
    return MaLoi;
}

namespace {

// The load cases of an export. Exports of SAP2000 12 and ETABS 2013 and later keep the load patterns, which
// the loads name, in "Load Pattern Definitions", and the analysis cases (modal, nonlinear, response
// spectra ...) in "Load Case Definitions"; the patterns are the load cases then. Older exports name the
// cases that hold the loads in `cuBang` (column `cuCot`). False after the message of a missing column.
enum class NapTai { Xong, ThieuBang, Loi };
NapTai napTruongHopTai(db::Connection& c, const std::string& tep, const std::string& cuBang, const std::string& cuCot,
                       const char* kiemTra) {
    const std::string mau = "Load Pattern Definitions";
    const bool coMau = coBangNguon(c, mau);
    const std::string& bang = coMau ? mau : cuBang;
    const std::string cot = coMau ? "LoadPat" : cuCot;
    if (!coMau && !coBangNguon(c, cuBang)) return NapTai::ThieuBang;
    if (!canCot(c, bang, {cot.c_str()}, kiemTra) || !tenHopLe(c, tep, bang, {cot.c_str()})) return NapTai::Loi;
    const auto so = static_cast<std::size_t>(c.scalar("SELECT count(*) FROM " + nguon(bang)).toInt());
    if (so > MaxLoadCases) {
        ThongBao(tooManyMessage("Tệp " + tep + ", bảng " + bang, so, "trường hợp tải", MaxLoadCases));
        return NapTai::Loi;
    }
    napTenTruongHopTai(c, cot, bang);
    return NapTai::Xong;
}

} // namespace

int ConVertDatatoZRMFromSAP8_9_10_11(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                                     ui::Progress& progress) {
    const Buoc buoc{progress};
    const char* const kiemTra = ",hãy kiểm tra tệp mdb đã xuất từ SAP";
    const std::string& tep = nhap.TepNoiLuc;
    const double lim = toaDoToiDa(nhap);

    buoc("Đọc số liệu phần tử thanh...", 1);
    const std::string lienKet = "Connectivity - Frame";
    if (!canBang(c, lienKet, "Không tìm thấy bảng " + lienKet + kiemTra)) return MaLoi;
    if (!canCot(c, lienKet, {"Frame", "JointI", "JointJ"}, kiemTra) ||
        !tenHopLe(c, tep, lienKet, {"Frame", "JointI", "JointJ"}) || !khoaDuyNhat(c, tep, lienKet, "Frame"))
        return MaLoi;
    // An export may leave the length out; it is computed from the end joints then.
    const bool coDoDai = coCot(c, lienKet, "Length");
    if (coDoDai && !soHopLe(c, tep, lienKet, "Frame", "Length", {0, 4 * lim, false, true})) return MaLoi;
    c.execute("DELETE FROM Frames");
    c.execute(std::string("INSERT INTO Frames (Tenpt, JOINT_I, JOINT_J, LOCAL_ANG, LENGTH) SELECT Frame, JointI, JointJ, 0, ") +
              (coDoDai ? "Length" : "NULL") + " FROM " + nguon(lienKet) + " ORDER BY rowid");

    buoc("Đọc số liệu phần tử thanh...", 2);
    const std::string gan = "Frame Section Assignments";
    if (!canBang(c, gan, "Không tìm thấy bảng " + gan + kiemTra)) return MaLoi;
    if (!canCot(c, gan, {"Frame", "AnalSect"}, kiemTra) || !tenHopLe(c, tep, gan, {"AnalSect"})) return MaLoi;
    c.execute("DROP TABLE IF EXISTS temp.kp_gan");
    c.execute("CREATE TEMP TABLE kp_gan AS SELECT Frame AS Frame, AnalSect AS AnalSect FROM " + nguon(gan));
    c.execute("CREATE INDEX temp.kp_gan_frame ON kp_gan (Frame COLLATE VN_NOCASE)");
    c.execute("UPDATE Frames SET SECTION = g.AnalSect FROM temp.kp_gan g WHERE g.Frame = Frames.Tenpt COLLATE VN_NOCASE");
    c.execute("DROP TABLE temp.kp_gan");

    buoc("Đọc thông tin phần nút...", 3);
    const std::string nutBang = "Joint Coordinates";
    if (!canBang(c, nutBang, "Không tìm thấy bảng " + nutBang + kiemTra)) return MaLoi;
    if (!canCot(c, nutBang, {"Joint"}, kiemTra) || !tenHopLe(c, tep, nutBang, {"Joint"}) ||
        !khoaDuyNhat(c, tep, nutBang, "Joint"))
        return MaLoi;
    // The global coordinates, or when an export leaves them out, the coordinates of the joint's own system
    // when that is the global Cartesian one.
    const bool coToaDoTong = coCot(c, nutBang, "GlobalX") && coCot(c, nutBang, "GlobalY") && coCot(c, nutBang, "GlobalZ");
    std::array<const char*, 3> cotToaDo = {"GlobalX", "GlobalY", "GlobalZ"};
    if (!coToaDoTong) {
        if (!coCot(c, nutBang, "XorR") || !coCot(c, nutBang, "Y") || !coCot(c, nutBang, "Z")) {
            for (const char* k : cotToaDo)
                if (!coCot(c, nutBang, k)) {
                    ThongBao(std::string("Không tìm thấy cột ") + k + " trong bảng " + nutBang + kiemTra);
                    return MaLoi;
                }
        }
        cotToaDo = {"XorR", "Y", "Z"};
        for (const auto& [cot, giaTri] : {std::pair<const char*, const char*>{"CoordSys", "GLOBAL"}, {"CoordType", "Cartesian"}}) {
            if (!coCot(c, nutBang, cot)) continue;
            db::DataSet ds;
            ds.open(c, "SELECT rowid AS r, CAST(Joint AS TEXT) AS k, CAST(" + std::string(cot) + " AS TEXT) AS v FROM " +
                           nguon(nutBang) + " WHERE NOT (trim(" + cot + ") = ? COLLATE NOCASE) ORDER BY rowid LIMIT 1",
                    {giaTri});
            if (ds.eof()) continue;
            ThongBao(dongNguon(tep, nutBang, ds.fieldByName("r")) + " (Joint " + quotedValue(ds.text("k")) + "), cột " +
                     cot + ": " + quotedValue(ds.text("v")) + " không phải " + giaTri +
                     "; tọa độ của nút này cần các cột GlobalX, GlobalY, GlobalZ" + kiemTra);
            return MaLoi;
        }
    }
    for (const char* k : cotToaDo)
        if (!soHopLe(c, tep, nutBang, "Joint", k, {-lim, lim})) return MaLoi;
    c.execute("DELETE FROM Joints");
    c.execute(std::string("INSERT INTO Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) SELECT Joint, ") + cotToaDo[0] + ", " +
              cotToaDo[1] + ", " + cotToaDo[2] + " FROM " + nguon(nutBang) + " ORDER BY rowid");

    buoc("Đọc thông tin phần nút...", 4);
    if (coBangNguon(c, "Joint Restraint Assignments")) {
        if (!canCot(c, "Joint Restraint Assignments", {"Joint", "U1", "U2", "U3", "R1", "R2", "R3"}, kiemTra))
            return MaLoi;
        // Each restrained direction gives its character of the code.
        const std::string ma = maLienKet("U1", "U2", "U3", "R1", "R2", "R3");
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) SELECT Joint, 1, " + ma + " FROM " +
                  nguon("Joint Restraint Assignments") + " WHERE " + ma + " <> '000000' ORDER BY rowid");
    }

    buoc("Đọc thông tin tiết diện thiết kế...", 4);
    const std::string tdBang = "Frame Section Properties 01 - General";
    if (!canBang(c, tdBang, "Không tìm thấy bảng " + tdBang + kiemTra)) return MaLoi;
    if (!canCot(c, tdBang, {"SectionName", "Shape", "t3", "t2"}, kiemTra) || !tenHopLe(c, tep, tdBang, {"SectionName"}) ||
        !soHopLe(c, tep, tdBang, "SectionName", "t3", {0, lim, true},
                 "Shape = 'Rectangular' COLLATE NOCASE OR Shape = 'Circle' COLLATE NOCASE") ||
        !soHopLe(c, tep, tdBang, "SectionName", "t2", {0, lim, true}, "Shape = 'Rectangular' COLLATE NOCASE"))
        return MaLoi;
    napTietDien(c, tdBang, "t3", "t2");

    buoc("Đọc thông tin các trường hợp tải...", 5);
    switch (napTruongHopTai(c, tep, "Load Case Definitions", SoPhienBan(nhap.CTTinh) < 12 ? "LoadCase" : "Case",
                            kiemTra)) {
    case NapTai::Xong:
        break;
    case NapTai::ThieuBang:
        ThongBao("Không tìm thấy bảng Load Case Definitions,hãy kiểm tra lại tệp " + nhap.TepNoiLuc);
        c.execute("DELETE FROM BangLoadCases");
        break;
    case NapTai::Loi:
        return MaLoi;
    }
    return ProcessDataAfterConvert(c, nhap, tepHeThong, progress);
}

int ConVertDatatoZRMFromETABS_8_9_10_11(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                                        ui::Progress& progress) {
    const Buoc buoc{progress};
    const char* const kiemTra = ",hãy kiểm tra tệp mdb đã xuất từ ETABS";
    const std::string& tep = nhap.TepNoiLuc;
    const double lim = toaDoToiDa(nhap);
    const std::string phanTu = "Objects and Elements - Frames";

    buoc("Đọc số liệu phần tử thanh...", 1);
    if (!canBang(c, phanTu, "Không có phần tử thanh,hãy kiểm tra lại kết quả khi xuất từ ETABS")) return MaLoi;
    if (!canCot(c, phanTu, {"FrameElem", "FrameObject", "Story", "ElemJtI", "ElemJtJ"}, kiemTra) ||
        !tenHopLe(c, tep, phanTu, {"FrameObject", "Story", "ElemJtI", "ElemJtJ"}) ||
        !khoaDuyNhat(c, tep, phanTu, "FrameElem"))
        return MaLoi;
    // One member per frame object and story: from the I-joint of its first element to the J-joint of its
    // last, in ascending element number.
    c.execute("DELETE FROM Frames");
    const std::string e = nguon(phanTu);
    c.execute("INSERT INTO Frames (FRAME, story, Tenpt, JOINT_I, JOINT_J) "
              "SELECT 1, a.s, a.o || ' - ' || a.s, a.ji, b.jj FROM "
              "(SELECT FrameObject AS o, Story AS s, ElemJtI AS ji, MIN(CAST(FrameElem AS INTEGER)) FROM " + e +
              " GROUP BY FrameObject, Story) a JOIN "
              "(SELECT FrameObject AS o, Story AS s, ElemJtJ AS jj, MAX(CAST(FrameElem AS INTEGER)) FROM " + e +
              " GROUP BY FrameObject, Story) b ON a.o IS b.o AND a.s IS b.s ORDER BY a.o, a.s");

    const std::string ganBang = "Frame Assignments Summary";
    if (!canBang(c, ganBang, "Không tìm thấy bảng " + ganBang + kiemTra)) return MaLoi;
    if (!canCot(c, ganBang, {"Line", "Story", "AnalysisSect", "AxisAngle"}, kiemTra) ||
        !tenHopLe(c, tep, ganBang, {"AnalysisSect"}) ||
        !soHopLe(c, tep, ganBang, "Line", "AxisAngle", {-360, 360, false, true}))
        return MaLoi;
    // An export may leave the length out; it is computed from the end joints then.
    const bool coDoDai = coCot(c, ganBang, "Length");
    if (coDoDai && !soHopLe(c, tep, ganBang, "Line", "Length", {0, 4 * lim, false, true})) return MaLoi;
    c.execute("DROP TABLE IF EXISTS temp.kp_tietdien");
    c.execute(std::string("CREATE TEMP TABLE kp_tietdien AS SELECT Line || ' - ' || Story AS nhan, AnalysisSect AS sec, ") +
              (coDoDai ? "Length" : "NULL") + " AS len, AxisAngle AS ang FROM " + nguon(ganBang));
    c.execute("CREATE INDEX temp.kp_tietdien_nhan ON kp_tietdien (nhan COLLATE VN_NOCASE)");
    c.execute("UPDATE Frames SET SECTION = t.sec, LOCAL_ANG = t.ang, LENGTH = t.len FROM temp.kp_tietdien t "
              "WHERE t.nhan = Frames.Tenpt COLLATE VN_NOCASE");
    c.execute("DROP TABLE temp.kp_tietdien");

    const std::string nutBang = "Objects and Elements - Joints";
    if (!canBang(c, nutBang, "Không tìm thấy bảng Objects and Elements - Joints" + std::string(kiemTra)))
        return MaLoi;
    if (!canCot(c, nutBang, {"JointElem", "GlobalX", "GlobalY", "GlobalZ"}, kiemTra) ||
        !tenHopLe(c, tep, nutBang, {"JointElem"}) || !khoaDuyNhat(c, tep, nutBang, "JointElem"))
        return MaLoi;
    for (const char* k : {"GlobalX", "GlobalY", "GlobalZ"})
        if (!soHopLe(c, tep, nutBang, "JointElem", k, {-lim, lim})) return MaLoi;
    c.execute("DELETE FROM Joints");
    c.execute("INSERT INTO Joints (JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) SELECT JointElem, GlobalX, GlobalY, GlobalZ "
              "FROM " + nguon(nutBang) + " ORDER BY rowid");

    buoc("Đọc thông tin nút...", 3);
    if (coBangNguon(c, "Supports (Restraints)")) {
        if (!canCot(c, "Supports (Restraints)", {"Story", "Point", "UX", "UY", "UZ", "RX", "RY", "RZ"}, kiemTra) ||
            !canCot(c, nutBang, {"JointObject", "Story"}, kiemTra))
            return MaLoi;
        const std::string ma = maLienKet("s.UX", "s.UY", "s.UZ", "s.RX", "s.RY", "s.RZ");
        c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) SELECT j.JointElem, 1, " + ma + " FROM " +
                  nguon("Supports (Restraints)") + " s JOIN " + nguon(nutBang) +
                  " j ON j.Story = s.Story COLLATE VN_NOCASE AND j.JointObject = s.Point COLLATE VN_NOCASE WHERE " +
                  ma + " <> '000000' ORDER BY s.rowid");
    }

    buoc("Đọc thông tin trường hợp tải...", 4);
    switch (napTruongHopTai(c, tep, "Static Load Cases", "Case", kiemTra)) {
    case NapTai::Xong:
        break;
    case NapTai::ThieuBang:
        ThongBao(std::string("Không tìm thấy bảng Static Load Cases") + kiemTra);
        return MaLoi;
    case NapTai::Loi:
        return MaLoi;
    }

    buoc("Đọc thông tin tiết diện công trình...", 5);
    const std::string tdBang = "Frame Section Properties";
    if (!canBang(c, tdBang, "Không tìm thấy bảng " + tdBang + kiemTra)) return MaLoi;
    if (!canCot(c, tdBang, {"SectionName", "Shape", "Depth", "WidthTop"}, kiemTra) ||
        !tenHopLe(c, tep, tdBang, {"SectionName"}) ||
        !soHopLe(c, tep, tdBang, "SectionName", "Depth", {0, lim, true},
                 "Shape = 'Rectangular' COLLATE NOCASE OR Shape = 'Circle' COLLATE NOCASE") ||
        !soHopLe(c, tep, tdBang, "SectionName", "WidthTop", {0, lim, true}, "Shape = 'Rectangular' COLLATE NOCASE"))
        return MaLoi;
    napTietDien(c, tdBang, "Depth", "WidthTop");
    return ProcessDataAfterConvert(c, nhap, tepHeThong, progress);
}

int ProcessDataAfterConvert(db::Connection& c, TCongtrinh& nhap, const std::string& tepHeThong,
                            ui::Progress& progress) {
    DangKyHamSql(c);
    const Buoc buoc{progress};
    const double tol = motMm(nhap);

    buoc("Chuẩn hóa số liệu ...", 6);
    c.execute("UPDATE Joints SET JOINT = trim(JOINT)");
    c.execute("UPDATE Frames SET FRAME = trim(FRAME), JOINT_I = trim(JOINT_I), JOINT_J = trim(JOINT_J)");
    // A length the export left out: the distance between the end joints as exported.
    c.execute("DROP TABLE IF EXISTS temp.kp_nut");
    c.execute("CREATE TEMP TABLE kp_nut AS SELECT JOINT AS ten, GLOBAL_X AS x, GLOBAL_Y AS y, GLOBAL_Z AS z FROM Joints");
    c.execute("CREATE INDEX temp.kp_nut_ten ON kp_nut (ten)");
    c.execute("UPDATE Frames SET LENGTH = KP_DODAI(d.x, d.y, d.z, e.x, e.y, e.z) FROM temp.kp_nut d, temp.kp_nut e "
              "WHERE Frames.LENGTH IS NULL AND d.ten = Frames.JOINT_I AND e.ten = Frames.JOINT_J");
    c.execute("DROP TABLE temp.kp_nut");
    for (const char* cot : {"GLOBAL_X", "GLOBAL_Y", "GLOBAL_Z"}) {
        const std::string k = cot;
        c.execute("UPDATE Joints SET " + k + " = 0 WHERE abs(" + k + ") < ?", {tol});
        c.execute("UPDATE Joints SET " + k + " = KP_ROUND3(" + k + ")");
    }
    c.execute("UPDATE BangTietDienZRM SET Chieurong = KP_ROUND3(Chieurong), Chieucao = KP_ROUND3(Chieucao)");

    buoc("Cập nhật thông số hệ lưới...", 7);
    c.execute("DELETE FROM GridLines");
    for (const char* huong : {"X", "Y", "Z"}) {
        c.execute(std::string("INSERT INTO GridLines (GridCoord, CoordSys, GridDir, Visible) SELECT DISTINCT GLOBAL_") +
                      huong + ", 'GLOBAL', ?, -1 FROM Joints ORDER BY 1",
                  {huong});
    }

    const long long soThanh = c.scalar("SELECT count(*) FROM Frames").toInt();
    if (soThanh == 0) {
        ThongBao("Công trình không có phần tử nào ! ");
        return MaLoi;
    }
    nhap.SoThanh = static_cast<int>(soThanh);

    buoc("Gán các thông số thiết kế dầm...", 8);
    c.execute("UPDATE Frames SET TENTK = 'DAM1', KIEUTK = 'DAM', SoMCBaoCao = 3");
    buoc("Gán các thông số thiết kế cột...", 9);
    c.execute("UPDATE Frames SET TENTK = 'COT1', KIEUTK = 'COT', SoMCBaoCao = 2 WHERE PARALLEL = 3");

    buoc("Cập nhật thông số cấu kiện mặc định...", 9);
    const bool tc5574 = nhap.TCTK.Dam == "TCVN 5574-91";
    const std::string duoi = tc5574 ? "5574" : "356";
    const bool ganSys = !coCSDL(c, "sys");
    if (ganSys) {
        // ATTACH would make an empty database of a missing file.
        std::error_code ec;
        if (!fs::is_regular_file(tepHeThong, ec))
            throw std::runtime_error("Không tìm thấy tệp hệ thống " + tepHeThong);
        c.execute("ATTACH DATABASE ? AS sys", {tepHeThong});
    }
    try {
        buoc("Cập nhật thông số thiết kế...", 10);
        c.execute("DROP TABLE IF EXISTS main.BangSLTK");
        c.execute("CREATE TABLE main.BangSLTK AS SELECT * FROM sys.BangSLTK" + duoi);
        buoc("Cập nhật thông số vật liệu...", 12);
        c.execute("DROP TABLE IF EXISTS main.VatLieuZRM");
        c.execute("CREATE TABLE main.VatLieuZRM AS SELECT * FROM sys.VatLieuZRM" + duoi);
        c.execute("DROP TABLE IF EXISTS main.BangTietDienSanZRM");
        c.execute("CREATE TABLE main.BangTietDienSanZRM AS SELECT * FROM sys.BangTietDienSanZRM");
    } catch (...) {
        if (ganSys) c.execute("DETACH DATABASE sys");
        throw;
    }
    if (ganSys) c.execute("DETACH DATABASE sys");

    buoc("Chuẩn hóa trục kiến trúc...", 15);
    // Only axes through a column and levels at a column end stay; a column has both ends at the same X and Y.
    c.execute("DROP TABLE IF EXISTS temp.kp_cot");
    c.execute("CREATE TEMP TABLE kp_cot AS SELECT d.GLOBAL_X AS xd, d.GLOBAL_Y AS yd, d.GLOBAL_Z AS zd, "
              "e.GLOBAL_X AS xc, e.GLOBAL_Y AS yc, e.GLOBAL_Z AS zc FROM Frames f "
              "JOIN Joints d ON d.JOINT = f.JOINT_I JOIN Joints e ON e.JOINT = f.JOINT_J "
              "WHERE d.GLOBAL_X = e.GLOBAL_X AND d.GLOBAL_Y = e.GLOBAL_Y");
    c.execute("UPDATE GridLines SET IsTrucKT = 0");
    c.execute("UPDATE GridLines SET IsTrucKT = 1 WHERE GridDir = 'Y' AND EXISTS (SELECT 1 FROM temp.kp_cot k WHERE "
              "abs(GridLines.GridCoord - k.yc) <= ?1 AND abs(GridLines.GridCoord - k.yd) <= ?1)",
              {tol});
    c.execute("UPDATE GridLines SET IsTrucKT = 1 WHERE GridDir = 'X' AND EXISTS (SELECT 1 FROM temp.kp_cot k WHERE "
              "abs(GridLines.GridCoord - k.xc) <= ?1 AND abs(GridLines.GridCoord - k.xd) <= ?1)",
              {tol});
    c.execute("UPDATE GridLines SET IsTrucKT = 1 WHERE GridDir = 'Z' AND EXISTS (SELECT 1 FROM temp.kp_cot k WHERE "
              "abs(GridLines.GridCoord - k.zc) <= ?1 OR abs(GridLines.GridCoord - k.zd) <= ?1)",
              {tol});
    c.execute("DELETE FROM GridLines WHERE IsTrucKT = 0");
    c.execute("DROP TABLE temp.kp_cot");

    // Names and spacings, in the order of the coordinates.
    const std::string chinh = "Trục chính";
    auto theoHuong = [&](const char* huong, const auto& dat) {
        db::DataSet ds;
        ds.open(c, "SELECT STT, GridCoord FROM GridLines WHERE GridDir = ? ORDER BY GridCoord, STT", {huong});
        double truoc = 0;
        int n = 0;
        for (; !ds.eof(); ds.next()) {
            ++n;
            const double x = ds.number("GridCoord");
            dat(ds.integer("STT"), n, x, n == 1 ? 0.0 : x - truoc);
            truoc = x;
        }
    };
    theoHuong("X", [&](long long stt, int n, double, double kc) {
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ?, Vitri = ?, KhoangCach = ? WHERE STT = ?",
                  {std::to_string(n), chinh, "Dưới", kc, stt});
    });
    progress.step(17);
    theoHuong("Y", [&](long long stt, int n, double, double kc) {
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ?, Vitri = ?, KhoangCach = ? WHERE STT = ?",
                  {TenTrucY(n), chinh, "Trái", kc, stt});
    });
    progress.step(18);
    std::vector<std::pair<long long, double>> tang;
    theoHuong("Z", [&](long long stt, int, double z, double kc) {
        c.execute("UPDATE GridLines SET KhoangCach = ? WHERE STT = ?", {kc, stt});
        tang.emplace_back(stt, z);
    });
    // Levels at or below zero, from the highest down: BASE at zero, the basements counted downwards.
    int ham = 0;
    for (auto it = tang.rbegin(); it != tang.rend(); ++it) {
        if (it->second > 0) continue;
        const std::string ten = std::fabs(it->second) < tol ? "BASE" : "Tầng hầm " + std::to_string(++ham);
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ? WHERE STT = ?", {ten, chinh, it->first});
    }
    int tren = 0;
    for (const auto& [stt, z] : tang) {
        if (z <= 0) continue;
        c.execute("UPDATE GridLines SET Tentruc = ?, KieuTruc = ? WHERE STT = ?",
                  {"Tầng " + std::to_string(++tren), chinh, stt});
    }
    progress.step(20);

    buoc("Chuẩn hóa tiết diện thiết kế...", 22);
    c.execute("UPDATE BangTietDienZRM SET LoaiVatLieu = ?, KieuThietKe = 'DAM1'", {tc5574 ? "BTB200" : "BTB20"});

    buoc("Khởi tạo thông số vùng gió...", 24);
    c.execute("DELETE FROM VungGio");
    c.execute("INSERT INTO VungGio (Tinh, KhuVuc, VungAL, HeSoVT) VALUES ('Hà Nội', 'Nội thành', 'II.B', 1.2)");
    c.execute("UPDATE BangLoadCases SET HSTLBT = 0");
    // Members numbered in the order of their rows, so the reader keeps that order.
    c.execute("UPDATE Frames SET ID = rowid, FRAME = rowid");
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// The import run

void GetInforFromNewProj(const TCongtrinh& n, TCongtrinh& ct) {
    ct.TenCT = n.TenCT;
    ct.DDXD = n.DDXD;
    ct.ChuDT = n.ChuDT;
    ct.NguoiTinh = n.NguoiTinh;
    ct.NguoiKiem = n.NguoiKiem;
    ct.TepVesk = n.TepVesk;
    ct.TepNoiLuc = n.TepNoiLuc;
    ct.TepSoLieu = n.TepSoLieu;
    ct.CTTinh = n.CTTinh;
    ct.DVGocDai = n.DVGocDai;
    ct.DVGocLuc = n.DVGocLuc;
    ct.DVMoiDai = n.DVMoiDai;
    ct.DVMoiLuc = n.DVMoiLuc;
    ct.KieuBaiToan = n.KieuBaiToan;
    ct.TTDH = n.TTDH;
    ct.CaoChu = n.CaoChu;
    ct.FontName = n.FontName;
    ct.SoToHop = n.SoToHop;
    ct.SoKieuTK = n.SoKieuTK;
    ct.SoTHTai = n.SoTHTai;
    ct.SoThanh = n.SoThanh;
    ct.SoTam = n.SoTam;
    ct.Flag.KQTK_Dam = n.Flag.KQTK_Dam;
    ct.Flag.KQTK_Cot = n.Flag.KQTK_Cot;
    ct.Flag.SLLTK = n.Flag.SLLTK;
    ct.Flag.FlgDaganTK = n.Flag.FlgDaganTK;
    ct.Flag.FlgDaChayTK = n.Flag.FlgDaChayTK;
    ct.Flag.SLCK = n.Flag.SLCK;
    ct.Flag.FlgDaGanSLCK = n.Flag.FlgDaGanSLCK;
    ct.Flag.SLTH = n.Flag.SLTH;
    ct.Flag.FlgDaChayTH = n.Flag.FlgDaChayTH;
    ct.Flag.BCTH = n.Flag.BCTH;
    ct.Flag.FlgDaBoTriThep = n.Flag.FlgDaBoTriThep;
    ct.TCTK.Dam = n.TCTK.Dam;
    ct.TCTK.Cot = n.TCTK.Cot;
    ct.TCTK.San = n.TCTK.San;
    ct.TCTK.Thep = n.TCTK.Thep;
    ct.TCTK.ToHop = n.TCTK.ToHop;
}

std::string ThongBaoKetThuc(const KetQuaNhap& kq, const Model& m) {
    std::string s = ThongBaoTaiBoQua(kq.boQua);
    if (const std::string td = nhap::ThongBaoTietDienKhongThietKe(m); !td.empty()) s += (s.empty() ? "" : "\r\r") + td;
    return s;
}

std::string ThongBaoTaiBoQua(const TaiBoQua& b) {
    if (b.tong() == 0) return {};
    std::string s = std::to_string(b.tong()) + " dòng tải trọng không được nhập:";
    auto dong = [&](int n, const char* lyDo) {
        if (n > 0) s += "\r- " + std::to_string(n) + " " + lyDo;
    };
    dong(b.khongCoThanh, "dòng không tìm thấy thanh");
    dong(b.khongCoNut, "dòng không tìm thấy nút");
    dong(b.khongCoTHTai, "dòng không tìm thấy trường hợp tải");
    dong(b.khongHopLe, "dòng có kiểu tải, kiểu khoảng cách hoặc hướng không được hỗ trợ");
    dong(b.hetCho, "tải trọng thanh vượt quá 30 tải trọng của một thanh trong một trường hợp tải");
    return s;
}

KetQuaNhap DocSoLieu(TCongtrinh& nhap, const ThamSoNhap& ts, ProjectTables& moi) {
    KetQuaNhap kq;
    ui::NullProgress none;
    ui::Progress& progress = ts.progress ? *ts.progress : none;
    // The detection's copy when it is still that of the source, else one made here; removed at the end.
    std::optional<BanSaoNguon> rieng;
    if (!ts.banSaoNguon) rieng.emplace((fs::path(ts.thuMucTam) / "nguon.sqlite").string());
    BanSaoNguon& banSaoNguon = ts.banSaoNguon ? *ts.banSaoNguon : *rieng;
    struct BoBanSao {
        BanSaoNguon& b;
        ~BoBanSao() { b.bo(); }
    } bo{banSaoNguon};
    const std::string banSao = banSaoNguon.duongDan();

    progress.begin("Đọc số liệu....", 28);
    progress.step(0);
    std::string loi;
    if (!banSaoNguon.lay(nhap.TepNoiLuc, loi)) {
        progress.end();
        ThongBao(std::string(LoiKhongPhaiTepNoiLuc) + "\r" + loi);
        return kq;
    }
    int r = MaLoi;
    HinhGoc goc;
    try {
        auto c = db::Connection::open(ts.csdlLamViec);
        c->execute("ATTACH DATABASE ? AS src", {banSao});
        std::error_code ec;
        const bool coSys = fs::is_regular_file(ts.tepHeThong, ec);
        if (coSys) c->execute("ATTACH DATABASE ? AS sys", {ts.tepHeThong});
        c->begin();
        r = ConVertDatatoZRM(*c, nhap, ts.tepHeThong, progress);
        if (r == 0) {
            c->commit();
            goc = DocHinhGoc(*c);
        } else {
            c->rollback();
        }
        if (coSys) c->execute("DETACH DATABASE sys");
        c->execute("DETACH DATABASE src");
        c->close();
    } catch (const db::DbError&) {
        r = MaLoi; // the database layer has shown its text
    } catch (const std::exception& e) {
        ThongBao(std::string("Có lỗi khi chuyển đổi số liệu SAP/ETABS\r") + e.what());
        r = MaLoi;
    }
    GetInforFromNewProj(nhap, moi.CongTrinh);
    progress.end();
    if (r != 0) return kq;

    // Read as a project object made for this import: the reader's older-layout steps (member numbering
    // by row, basic groups, automatic names) take the converted tables.
    moi.CongTrinh.PhienBan = 0;
    DocTaiTrongHook hook(banSao, nhap.CTTinh, &progress, std::move(goc), nhap.TepNoiLuc);
    ReaderSettings rs;
    rs.TepHeThong = ts.tepHeThong;
    rs.TextHeight = ts.TextHeight;
    rs.progress = ts.progress;
    rs.hooks = &hook;
    rs.naming = ts.naming;
    if (!DocCongTrinh(moi, ts.csdlLamViec, true, rs)) return kq;
    kq.boQua = hook.boQua();

    Model& m = moi.model;
    LayNhomDamCoBan(m, moi.groups, false);
    LayNhomCotCoBan(m, moi.groups);
    ChuanHoaSoDo(m, true, true, moi.HS.HSmm);
    m.DemThanh = static_cast<int>(m.MangThanh.size());
    moi.CongTrinh.PhienBan = kp::PhienBan; // written in the current layout at the first save
    moi.CongTrinh.SoThanh = static_cast<int>(m.MangThanh.size());
    moi.CongTrinhThayDoi = true;
    moi.DaChayThietKe = false;
    kq.ok = true;
    return kq;
}

} // namespace kp::sapetabs
