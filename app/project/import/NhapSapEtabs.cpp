/*
 * Imports a SAP2000 or ETABS database into a new project. The source is first copied or converted
 * to a private SQLite file held by a BanSaoNguon; XacDinhTrenBanSao reads the program, version and
 * units from that copy, and DocSoLieu converts it into the working database and then reads that
 * database as a project. Detection and import can share one BanSaoNguon, so an unchanged source is
 * converted only once. Valid units are a precondition of the conversion. The remaining functions
 * split unit texts, clean names, round numbers, map load directions and word the messages.
 */
#include "app/project/import/NhapSapEtabs.h"

#include "app/project/import/DocTepS2k.h"
#include "app/project/import/SapEtabsChecks.h"
#include "app/project/import/TietDienKhongThietKe.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReader.h"
#include "platform/files/StagedFile.h"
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
using namespace detail;

namespace {

// The signature is 15 characters plus the closing zero byte, hence 16 bytes compared. A shorter or
// unopened file gives a smaller gcount and counts as no SQLite file.
bool laSQLite(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == 16 && std::memcmp(head, "SQLite format 3", 16) == 0;
}

// KP_CO(v): "1" for a yes value of a restraint column (a non-zero number, "Yes", "True"), else "0".
void hamCo(sqlite3_context* ctx, int, sqlite3_value** v) {
    // Starts as no, so a Null or a blob ends as "0". Numbers count by being non-zero; a text
    // counts only when, trimmed and in capitals, it is one of the four words below.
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
    // SQLITE_STATIC is right here because both results are string literals, which outlive the
    // query.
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
    // SQLITE_TRANSIENT makes SQLite take its own copy, since t is gone when this function returns.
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
    // With the bounds 0 and 10, x = 0 gives 1 when tuMo is 0 and 0 when it is 1; the upper bound
    // is included either way. Text that is not wholly a number fails in giaTriSo before the range
    // is looked at.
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

// SQLite keeps such functions per connection, so every connection whose SQL uses the KP_ names
// needs this call first. SQLITE_DETERMINISTIC promises equal results for equal arguments; a
// function added here with that flag must keep the promise.
void DangKyHamSql(db::Connection& c) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(c.handle(), "KP_CO", 1, flags, nullptr, hamCo, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_ROUND3", 1, flags, nullptr, hamLamTron, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_CLEAN", 1, flags, nullptr, hamLamSach, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_SO_HOP_LE", 4, flags, nullptr, hamSoHopLe, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.handle(), "KP_DODAI", 6, flags, nullptr, hamDoDai, nullptr, nullptr, nullptr);
}

bool SaoChepNguon(const std::string& nguonFile, const std::string& banSao, std::string& loi) {
    std::error_code ec;
    // An old copy goes first, so a failure further down cannot leave the previous source's data
    // under this name.
    fs::remove(banSao, ec);
    if (const std::string why = files::unreadableReasonVi(nguonFile); !why.empty()) {
        loi = "Không đọc được tệp " + nguonFile + ": " + why;
        return false;
    }
    // The kind is told by the file's content, not its extension. A Jet file is converted in a
    // child process; an SQLite file is simply copied.
    if (jet::isJetFile(nguonFile)) {
        return jet::convertJetInChildProcess(nguonFile, banSao, jet::ConverterLimits{}, loi);
    }
    if (laSQLite(nguonFile)) {
        if (!fs::copy_file(nguonFile, banSao, fs::copy_options::overwrite_existing, ec)) {
            loi = "Không sao chép được tệp " + nguonFile + ": " + files::systemReasonVi(ec.value());
            return false;
        }
        // The copy can inherit a read-only state from its source, which could block replacing or
        // removing it later.
        fs::permissions(banSao, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        return true;
    }
    loi = "Tệp " + nguonFile + " không phải là cơ sở dữ liệu";
    return false;
}

// Reuses the present copy when path, size and write time all match and the copy still exists. Size
// and time are taken before the copying, so a source changed meanwhile no longer matches on the
// next call.
bool BanSaoNguon::lay(const std::string& nguon, std::string& loi) {
    std::error_code ec;
    const std::uintmax_t kichThuoc = fs::file_size(nguon, ec);
    const fs::file_time_type thoiGian = ec ? fs::file_time_type{} : fs::last_write_time(nguon, ec);
    if (!ec && !m_nguon.empty() && m_nguon == nguon && m_kichThuoc == kichThuoc && m_thoiGian == thoiGian &&
        fs::is_regular_file(m_duongDan, ec))
        return true;
    // Forgets the old source before copying; the new one is recorded only on success, so a failed
    // copy is not reused.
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
    // An empty m_nguon is what marks the copy as invalid; the size and time left behind do not
    // matter, because lay() tests the name too.
    m_nguon.clear();
}

std::string LoiDonViCuaTep(const std::string& vanBan) {
    return std::string(LoiDonVi) + "\rĐơn vị trong tệp: " + quotedValue(vanBan);
}

namespace {

// The program's control table of an export (ETABS or SAP2000) when it has the columns of one.
std::optional<std::string> bangDieuKhien(db::Connection& c, bool etabs) {
    // Tests only that the table exists. The callers check the columns they need themselves.
    const char* bang = etabs ? "Control Parameters" : "Program Control";
    if (!db::TableExists(&c, bang)) return std::nullopt;
    return c.storedTableName(bang).value_or(bang);
}

// The unit text of the first row of the control table, when there is one.
std::optional<std::string> vanBanDonVi(db::Connection& c) {
    // The presence of "Story Data" is what tells an ETABS export from a SAP2000 one, here as in
    // XacDinhTrenBanSao.
    const auto ten = bangDieuKhien(c, db::TableExists(&c, "Story Data"));
    if (!ten) return std::nullopt;
    db::DataSet ds;
    ds.open(c, "SELECT * FROM " + db::Connection::quoteIdentifier(*ten) + " ORDER BY rowid LIMIT 1");
    if (!ds.hasField("CurrUnits") || ds.eof()) return std::nullopt;
    return ds.text("CurrUnits");
}

} // namespace

// Splits a unit text into its parts: "KN, m, C" at ',' gives "KN", "m", "C", and "Ton-m" at '-'
// gives "Ton", "m". Since a blank also ends a part, "Ton m" gives the same two.
std::vector<std::string> TachDonVi(const std::string& text, char delim) {
    // As a delimited-text list splits: blanks and control characters end a part too, and blanks before
    // or after a delimiter belong to it.
    std::vector<std::string> parts;
    const auto khoang = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && khoang(text[i])) ++i;
    // Each round consumes at least one character, either into cur or as the delimiter after it, so
    // the loop ends. A text starting with the delimiter gives an empty first part.
    while (i < n) {
        std::string cur;
        // Inside double quotes the delimiter and blanks are ordinary characters; a missing closing
        // quote runs the part to the end of the text.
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
            // A delimiter at the very end still announces a part: "KN," gives "KN" and an empty
            // text.
            if (i == n) parts.emplace_back();
        }
    }
    return parts;
}

// Cuts a force unit to three characters: "Tonf" becomes "Ton", while "KN" and "Kgf" stay whole.
// The cut comes after the trim, so " KN " gives "KN".
std::string DonViLucTuPhan(const std::string& part) {
    if (part.size() < 4) return trim(part);
    return trim(part).substr(0, 3);
}

// Reads the digits among the fourth and fifth characters: "SAP14.2.4" gives 14, "SAP8.1" gives 8
// and "SAP7X" gives 7. An ETABS name has "BS" there and gives 0, as does a text of three
// characters or fewer.
int SoPhienBan(const std::string& CTTinh) {
    const std::string s = CTTinh.size() > 3 ? CTTinh.substr(3, 2) : std::string();
    int v = 0;
    for (char ch : s) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        v = v * 10 + (ch - '0');
    }
    return v;
}

// Filtering byte by byte keeps UTF-8 names intact, because these four ASCII characters do not
// occur inside a multi-byte character. Different names can become equal: "[DL]" and "DL" both give
// "DL".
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

// For n from 1: 1 to 24 give "A" to "X". From 25 on, a letter and a counter follow: 25 gives "A1",
// 49 gives "Y1" and 50 gives "A2".
std::string TenTrucY(int n) {
    if (n < 25) return std::string(1, static_cast<char>(64 + n));
    return std::string(1, static_cast<char>(65 + n % 25)) + std::to_string(n / 25);
}

KetQuaXacDinh XacDinhTrenBanSao(db::Connection& c, TCongtrinh& nhap) {
    KetQuaXacDinh kq;
    kq.etabs = db::TableExists(&c, "Story Data");
    std::optional<std::string> vanBan; // the unit text of the file, when it gives one
    if (const auto bang = bangDieuKhien(c, kq.etabs); !bang) {
        // An export without the control table is taken as version 7. It names no units, so those
        // already in nhap stay and are checked at the end.
        nhap.CTTinh = kq.etabs ? "ETABS7X" : "SAP7X";
        kq.version7X = true;
        kq.ma = 0;
    } else {
        const std::string& ten = *bang;
        db::DataSet ds;
        ds.open(c, "SELECT * FROM " + db::Connection::quoteIdentifier(ten) + " ORDER BY rowid");
        if (!ds.hasField("Version") || !ds.hasField("CurrUnits")) {
            // Not a table that the analysis programs write.
            ThongBao(LoiKhongPhaiTepNoiLuc);
            kq.ma = MaLoi;
            return kq;
        }
        // A control table without rows is an error too, but a message appears only if the units
        // held in nhap fail the check below.
        if (ds.eof()) {
            kq.ma = MaLoi;
        } else {
            nhap.CTTinh = std::string(kq.etabs ? "ETABS" : "SAP") + ds.fieldByName("Version").toString();
            vanBan = ds.text("CurrUnits");
            // ETABS joins its units with '-', SAP2000 with ','. The first part is the force, the
            // second the length; further parts are ignored. Source and target units start out
            // equal.
            const std::vector<std::string> parts = TachDonVi(*vanBan, kq.etabs ? '-' : ',');
            const std::string luc = parts.empty() ? std::string() : DonViLucTuPhan(parts[0]);
            const std::string dai = parts.size() < 2 ? std::string() : trim(parts[1]);
            nhap.DVGocLuc = nhap.DVMoiLuc = luc;
            nhap.DVGocDai = nhap.DVMoiDai = dai;
            kq.ma = 0;
        }
    }
    // Checked on every path that gets this far, with or without a control table. When the file
    // gave a unit text, the message quotes it.
    if (!DonViHopLe(nhap.DVGocLuc, nhap.DVGocDai)) {
        ThongBao(vanBan ? LoiDonViCuaTep(*vanBan) : std::string(LoiDonVi));
        kq.ma = MaLoi;
    }
    return kq;
}

std::string LoiTepKhongPhaiCSDL(const std::string& path) {
    // A SAP2000 text file names itself within its first lines and blocks.
    std::ifstream in(path, std::ios::binary);
    std::string dau(1024 * 1024, '\0');
    in.read(dau.data(), static_cast<std::streamsize>(dau.size()));
    // Cut to what was really read, so a short file leaves no zero bytes behind its text and an
    // unreadable one gives an empty text.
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

// Chooses the most useful message. An unreadable file keeps its own reason; a recognised SAP2000
// text file gets the advice for its layout; otherwise the reason of the failed copy is followed by
// the general text.
std::string LoiChepNguon(const std::string& nguonFile, const std::string& loi) {
    if (!files::unreadableReasonVi(nguonFile).empty() && !loi.empty()) return loi;
    const std::string nhanDang = LoiTepKhongPhaiCSDL(nguonFile);
    if (nhanDang != LoiKhongPhaiTepNoiLuc || loi.empty()) return nhanDang;
    // The reader's reason names the file; the converter's may not.
    std::string lyDo = loi;
    if (lyDo.find(nguonFile) == std::string::npos) {
        // The reason now continues a sentence, so its capital is lowered. Only ASCII letters are
        // touched, which leaves a multi-byte first letter whole; lyDo cannot be empty here, as an
        // empty loi returned above.
        if (lyDo[0] >= 'A' && lyDo[0] <= 'Z') lyDo[0] = static_cast<char>(lyDo[0] - 'A' + 'a');
        lyDo = "Không đọc được tệp " + nguonFile + ": " + lyDo;
    }
    return lyDo + "\r" + LoiKhongPhaiTepNoiLuc;
}

KetQuaXacDinh XacDinhChuongTrinhTinh(const std::string& nguonFile, const std::string& thuMucTam,
                                     TCongtrinh& nhap) {
    BanSaoNguon banSao((fs::path(thuMucTam) / "xacdinh.sqlite").string());
    return XacDinhChuongTrinhTinh(nguonFile, banSao, nhap);
}

KetQuaXacDinh XacDinhChuongTrinhTinh(const std::string& nguonFile, BanSaoNguon& banSao, TCongtrinh& nhap) {
    KetQuaXacDinh kq;
    std::error_code ec;
    // Without a source file there is nothing to detect, so only the units entered in nhap are
    // checked.
    if (!fs::is_regular_file(nguonFile, ec)) {
        if (!DonViHopLe(nhap.DVGocLuc, nhap.DVGocDai)) ThongBao(LoiDonVi);
        return kq;
    }
    std::string loi;
    if (!banSao.lay(nguonFile, loi)) {
        ThongBao(LoiChepNguon(nguonFile, loi));
        return kq;
    }
    try {
        // Opened read-only, so the copy stays as lay() made it and the import can take it over.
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

// Finds the load code from the direction text and the group: groups 1 to 3 use the ETABS names, 4
// to 6 the SAP2000 names. Group 2 with "Gravity" is position 5 of row 2 and gives 9; group 5 with
// "Z" also gives 9. Names must match exactly; an unknown name or group gives -1.
int MaKieuTaiTuHuong(const std::string& huong, int nhom) {
    static const char* const etabs[] = {"Local-1", "Local-2", "Local-3", "Global-x", "Global-y", "Gravity"};
    static const char* const sap[] = {"1", "2", "3", "X", "Y", "Z", "Gravity"};
    // Row 0 is a filler, so nhom can index the table directly. The -1 entries mark "Gravity" as
    // having no code in groups 5 and 6.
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
// The import run

void GetInforFromNewProj(const TCongtrinh& n, TCongtrinh& ct) {
    // Copied field by field so that what is not listed, such as SoNut and PhienBan, keeps the
    // value ct has. A new field that the import should carry over must be added here.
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
    // A blank line separates the two parts only when both are there; with neither, the result is
    // empty.
    if (const std::string td = nhap::ThongBaoTietDienKhongThietKe(m); !td.empty()) s += (s.empty() ? "" : "\r\r") + td;
    return s;
}

std::string ThongBaoTaiBoQua(const TaiBoQua& b) {
    if (b.tong() == 0) return {};
    std::string s = std::to_string(b.tong()) + " dòng tải trọng không được nhập:";
    // Reasons with a count of zero get no line.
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
    // Removes the copy on every way out, early returns included. The caller's copy is removed too,
    // so a further import from it has to copy the source again. The guard lives to the end of the
    // function because the hook below is given the copy's path.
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
        ThongBao(LoiChepNguon(nhap.TepNoiLuc, loi));
        return kq;
    }
    if (!DonViHopLe(nhap.DVGocLuc, nhap.DVGocDai)) {
        // Lengths and sizes in a unit the program cannot convert would come out of any scale (sizes of 0
        // among them): nothing is imported. The message names what the file says.
        std::optional<std::string> vanBan;
        // The units were refused already; the copy is opened only to quote the file's own text in
        // the message. If that fails, the units held in nhap are quoted.
        try {
            auto c = db::Connection::open(banSao, db::OpenMode::ReadOnly);
            vanBan = vanBanDonVi(*c);
            c->close();
        } catch (const std::exception&) {
            // no unit text to name: the units held are named
        }
        progress.end();
        ThongBao(LoiDonViCuaTep(vanBan.value_or(nhap.DVGocLuc + ", " + nhap.DVGocDai)));
        return kq;
    }
    int r = MaLoi;
    HinhGoc goc;
    try {
        auto c = db::Connection::open(ts.csdlLamViec);
        // The databases are attached before begin and detached after commit or rollback, because
        // SQLite refuses to detach a database that a transaction is still using.
        c->execute("ATTACH DATABASE ? AS src", {banSao});
        std::error_code ec;
        const bool coSys = fs::is_regular_file(ts.tepHeThong, ec);
        if (coSys) c->execute("ATTACH DATABASE ? AS sys", {ts.tepHeThong});
        // The whole conversion is one transaction: any result other than 0 rolls it back, so the
        // working database does not keep half of a model.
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
        // Caught ahead of std::exception, so the user does not get a second message for the same
        // error.
        r = MaLoi; // the database layer has shown its text
    } catch (const std::exception& e) {
        ThongBao(std::string("Có lỗi khi chuyển đổi số liệu SAP/ETABS\r") + e.what());
        r = MaLoi;
    }
    // Runs after a failed conversion too, so moi carries the project information even when the
    // function returns without ok.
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
    // Reads back the working database that was just committed; the hook gets the path of the
    // source copy and the geometry taken after the commit.
    if (!DocCongTrinh(moi, ts.csdlLamViec, true, rs)) return kq;
    kq.boQua = hook.boQua();

    Model& m = moi.model;
    LayNhomDamCoBan(m, moi.groups, false);
    LayNhomCotCoBan(m, moi.groups);
    ChuanHoaSoDo(m, true, true, moi.HS.HSmm);
    // Counted after ChuanHoaSoDo, so the counter and SoThanh match the member list as that step
    // leaves it.
    m.DemThanh = static_cast<int>(m.MangThanh.size());
    moi.CongTrinh.PhienBan = kp::PhienBan; // written in the current layout at the first save
    moi.CongTrinh.SoThanh = static_cast<int>(m.MangThanh.size());
    moi.CongTrinhThayDoi = true;
    moi.DaChayThietKe = false;
    kq.ok = true;
    return kq;
}


} // namespace kp::sapetabs
