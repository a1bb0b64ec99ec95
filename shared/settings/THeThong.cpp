#include "shared/settings/THeThong.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"
#include "shared/db/RegistryValue.h"
#include "shared/db/TMyConnection.h"
#include "shared/db/TMyRs.h"
#include "shared/util/ChuoiSo.h"
#include "platform/files/StagedFile.h"

#include <QtGlobal>
#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <system_error>
#include <type_traits>
#include <utility>

namespace kp {

namespace {

namespace fs = std::filesystem;

// Value of `field` in the current row of the current data set by the Null-safe read; a query without
// rows gives the Null-safe value too. A missing column raises (shown).
db::DbValue safeValue(const db::TMyRs& rs, const char* field) {
    const db::DataSet& ds = rs.RecordSet();
    if (ds.eof()) {
        if (!ds.hasField(field)) db::raiseError(std::string("Không tồn tại trường ") + field);
        return {};
    }
    return rs.RsValue(field, true);
}

double num(const db::TMyRs& rs, const char* field) { return safeValue(rs, field).toDouble(); }
bool yes(const db::TMyRs& rs, const char* field) { return safeValue(rs, field).toBool(); }
std::string txt(const db::TMyRs& rs, const char* field) { return safeValue(rs, field).toString(); }

// One column of a settings table and the field of the record it fills. Read and Write both go by these
// lists, so a column is always read into the field it is written from.
template <class Record, class Value>
struct Column {
    const char* name;
    Value Record::*field;
};

// ThietKe, one row per design code (keyed by TenTieuChuan).
constexpr std::pair<const char*, TTChuan TThietKe::*> kThietKeRows[] = {
    {"TCVN 5574-91", &TThietKe::TCVN5574}, {"TCVN 356-2005", &TThietKe::TCVN356},
};
constexpr Column<TTChuan, double> kThietKe[] = {
    {"HSGiamCD", &TTChuan::HesoGiamCD},   {"DTThepCotMax", &TTChuan::DTthepcotMax},
    {"DomanhGHK", &TTChuan::DomanhGHK},   {"DomanhGHN", &TTChuan::DomanhGHN},
    {"SaisochonNuy", &TTChuan::SaisoNuy},
};
constexpr Column<TKichThuoc, double> kKichThuoc[] = {
    {"TextHeight", &TKichThuoc::TextHeight}, {"ArrowSize", &TKichThuoc::ArrowSize},
    {"TextDistance", &TKichThuoc::TextDistance}, {"ExtLD1", &TKichThuoc::ExtLD1},
    {"ExtLD2", &TKichThuoc::ExtLD2},         {"PointMode", &TKichThuoc::PointMode},
    {"GripColor", &TKichThuoc::GripColor},   {"GripSize", &TKichThuoc::GripSize},
    {"TextVerJust", &TKichThuoc::TextVerJ},  {"DecimalPre", &TKichThuoc::DecimalPre},
};
// KieuChu, one row per text kind (keyed by Loai), each with FontType and FontSize.
constexpr std::pair<const char*, TFontTK TKieuChuTK::*> kKieuChuRows[] = {
    {"TenPT", &TKieuChuTK::TenPhanTu}, {"CauKien", &TKieuChuTK::CauKien}, {"VatLieu", &TKieuChuTK::VatLieu},
    {"ThietKe", &TKieuChuTK::ThietKe}, {"GhiChu", &TKieuChuTK::GhiChu},
};
constexpr Column<TNguoiDung, std::string> kNguoiDung[] = {
    {"TenCongTrinh", &TNguoiDung::TenCongTrinh}, {"HangMuc", &TNguoiDung::HangMuc},
    {"DVCQ", &TNguoiDung::DVCQ},                 {"TenCongTy", &TNguoiDung::TenCongTy},
    {"KysuTK", &TNguoiDung::KysuTK},             {"NguoiTD", &TNguoiDung::NguoiTD},
};
constexpr Column<TPaths, std::string> kPathInfo[] = {
    {"PathInput", &TPaths::InPuts},     {"PathOutput", &TPaths::OutPuts},
    {"PathDrawing", &TPaths::Drawings}, {"PathTemplate", &TPaths::Templates},
};
constexpr Column<TSnap, bool> kBatDiem[] = {
    {"BatTheoNut", &TSnap::BatTheoNut},           {"BatTheoTrungDiem", &TSnap::BatTheoTrungDiem},
    {"BatTheoGiaoDiem", &TSnap::BatTheoGiaoDiem}, {"BatVuongGoc", &TSnap::BatVuongGoc},
};

// Reads the columns from the current row of the current data set into `r`.
template <class Record, class Value, std::size_t N>
void readColumns(const db::TMyRs& rs, Record& r, const Column<Record, Value> (&columns)[N]) {
    for (const auto& c : columns) {
        if constexpr (std::is_same_v<Value, double>)
            r.*c.field = num(rs, c.name);
        else if constexpr (std::is_same_v<Value, bool>)
            r.*c.field = yes(rs, c.name);
        else
            r.*c.field = txt(rs, c.name);
    }
}

// Executes "UPDATE table SET A = ?, B = ?, ..." with the fields of `r` for the columns, on every row, or
// with `key` set on the rows whose `keyColumn` equals it (compared as names are).
template <class Record, class Value, std::size_t N>
void updateColumns(db::TMyConnection& cn, const char* table, const Record& r,
                   const Column<Record, Value> (&columns)[N], const char* keyColumn = nullptr,
                   const char* key = nullptr) {
    std::string sql = std::string("UPDATE ") + table + " SET ";
    db::Params values;
    for (const auto& c : columns) {
        sql += (values.empty() ? "" : ", ") + std::string(c.name) + " = ?";
        values.emplace_back(r.*c.field);
    }
    if (keyColumn) {
        sql += std::string(" WHERE ") + keyColumn + " = ? COLLATE VN_NOCASE";
        values.emplace_back(key);
    }
    cn.Excutive(sql, values);
}

void readTChuan(db::TMyRs& rs, db::Connection* c, const char* code, TTChuan& t) {
    rs.Open("SELECT * FROM ThietKe WHERE TenTieuChuan = ? COLLATE VN_NOCASE", c, {code});
    readColumns(rs, t, kThietKe);
    rs.Close();
}

void readFont(db::TMyRs& rs, db::Connection* c, const char* loai, TFontTK& f) {
    rs.Open("SELECT * FROM KieuChu WHERE Loai = ? COLLATE VN_NOCASE", c, {loai});
    f.FontType = txt(rs, "FontType");
    f.FontSize = num(rs, "FontSize");
    rs.Close();
}

// Why the user's data folder could not be made, with what to do: a missing home folder is named as such;
// otherwise the first folder that could not be made and the system's reason.
std::string whyNoDataFolder(const SystemPaths& where, const fs::path& folder, int error) {
    if (std::string why = whyNoHomeFolder(where); !why.empty())
        return why;
    std::error_code ec;
    fs::path missing = folder;
    while (missing.has_parent_path() && missing.parent_path() != missing && !fs::exists(missing.parent_path(), ec))
        missing = missing.parent_path();
    return "Không tạo được thư mục dữ liệu " + where.userDataFolder + " (thư mục " + missing.string() + ": " +
           files::systemReasonVi(error) + ").\rHãy tạo thư mục này hoặc cấp quyền ghi rồi mở lại chương trình.";
}

// Copies the installed system database into the user's folder when the user has no copy yet; `why` tells
// why a copy that was needed could not be made.
std::string userCopy(const SystemPaths& where, std::string& why) {
    const fs::path copy = fs::path(where.userDataFolder) / "HeThong.mdb";
    std::error_code ec;
    if (!fs::exists(copy, ec) && db::FileExistsSafe(where.installedSystemDatabase)) {
        if (!fs::create_directories(copy.parent_path(), ec) && ec) {
            why = whyNoDataFolder(where, copy.parent_path(), ec.value());
            return copy.string();
        }
        // Copied into a private folder beside the copy and renamed when whole (StagedFile.h): a failed copy
        // leaves no half file to be taken for the user's, and nothing planted beside it is followed. A new
        // file is writable by its owner, whatever the installed file's permissions.
        std::string reason;
        if (!files::copyFileStaged(where.installedSystemDatabase, copy.string(), reason))
            why = "Không tạo được bản sao cơ sở dữ liệu hệ thống " + copy.string() + ": " + reason;
    }
    return copy.string();
}

} // namespace

std::string whyNoHomeFolder(const SystemPaths& where) {
    if (where.homeFolder.empty())
        return "Biến HOME chưa được đặt, nên chương trình không biết thư mục nhà của người dùng, nơi giữ thư mục "
               "dữ liệu và tệp cấu hình của chương trình.\rHãy đặt HOME chỉ tới thư mục nhà của bạn (ví dụ "
               "HOME=/home/<tên người dùng>) rồi mở lại chương trình.";
    std::error_code ec;
    if (!fs::is_directory(where.homeFolder, ec))
        return "Thư mục nhà " + where.homeFolder + " của người dùng (biến HOME) không tồn tại, nên không tạo được "
               "thư mục dữ liệu " + where.userDataFolder + ".\rHãy tạo thư mục " + where.homeFolder +
               " (hoặc đặt HOME chỉ tới thư mục nhà có thật) rồi mở lại chương trình.";
    return {};
}

SystemPaths defaultSystemPaths() {
    SystemPaths p;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    p.AppPath = ec ? fs::current_path(ec).string() : exe.parent_path().string();
    p.installedSystemDatabase = (fs::path(p.AppPath) / "Templates" / "HeThong.mdb").string();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    p.userDataFolder = (fs::path(data.toStdString()) / "ZRM" / "KelvanePro").string();
    // HOME as it is: Qt takes the root folder for a HOME that is not set, which no user's data belongs in.
    p.homeFolder = qEnvironmentVariable("HOME").toStdString();
    return p;
}

void THeThong::Read(const SystemPaths& where) {
    // Step 1: the program's own folders.
    Paths.AppPath = where.AppPath;
    Paths.Samples = where.AppPath + "/Samples";
    Paths.Congtrinh = where.AppPath + "/Samples";
    Paths.Reports = where.AppPath + "/Reports";
    Paths.Help = where.AppPath + "/Help";
    Paths.Language = 1;

    // Step 2: the last folder a project was opened from.
    const std::string lastDir = db::ReadRegistryValue(db::RegistryRoot::CurrentUser, "\\Software\\ZRM", "LastDirOpen");
    Paths.OutPuts = ChonChuoi(lastDir.empty() ? 2 : 1, lastDir, where.AppPath + "/Output");

    Success = true;
    LoiBanSao.clear();
    Files.TepHeThong = userCopy(where, LoiBanSao);

    db::TMyConnection cn;
    db::TMyRs rs;
    // Steps 4 to 10; false at the first missing settings table.
    const auto readTables = [&]() -> bool {
        if (!db::FileExistsSafe(Files.TepHeThong) || !cn.Connect(Files.TepHeThong)) return false;
        db::Connection* c = cn.connection();

        if (!cn.TableExit("ThietKe")) return false;
        for (const auto& [code, limits] : kThietKeRows) readTChuan(rs, c, code, ThietKe.*limits);

        if (!cn.TableExit("KichThuoc")) return false;
        rs.Open("SELECT * FROM KichThuoc", c);
        readColumns(rs, KichThuoc, kKichThuoc);
        rs.Close();

        if (!cn.TableExit("KieuChu")) return false;
        for (const auto& [loai, font] : kKieuChuRows) readFont(rs, c, loai, KieuChu.*font);

        if (!cn.TableExit("NguoiDung")) return false;
        rs.Open("SELECT * FROM NguoiDung", c);
        readColumns(rs, NguoiDung, kNguoiDung);
        rs.Close();

        if (!cn.TableExit("PathInfo")) return false;
        rs.Open("SELECT * FROM PathInfo", c);
        // An empty folder means none was chosen: the folder the program had stays.
        for (const auto& column : kPathInfo) {
            const std::string v = txt(rs, column.name);
            if (!v.empty()) Paths.*column.field = v;
        }
        rs.Close();

        if (!cn.TableExit("BatDiem")) return false;
        rs.Open("SELECT * FROM BatDiem", c);
        readColumns(rs, Snap, kBatDiem);
        rs.Close();
        Snap.SnapMode = static_cast<std::int16_t>((Snap.BatTheoNut ? 1 : 0) + (Snap.BatTheoGiaoDiem ? 1024 : 0) +
                                                  (Snap.BatTheoTrungDiem ? 2 : 0) + (Snap.BatVuongGoc ? 16 : 0));
        return true;
    };
    try {
        Success = readTables();
    } catch (const db::DbError&) {
        // Shown by the database layer; the settings are incomplete.
        Success = false;
    }
    rs.Close();
    cn.Close();
}

bool THeThong::Write() const {
    if (!db::FileExistsSafe(Files.TepHeThong)) return false;
    db::TMyConnection cn;
    bool ok = true;
    try {
        if (!cn.Connect(Files.TepHeThong)) return false;
        // Each table is written from the same column lists that Read takes it by.
        if (cn.TableExit("ThietKe")) {
            for (const auto& [code, limits] : kThietKeRows)
                updateColumns(cn, "ThietKe", ThietKe.*limits, kThietKe, "TenTieuChuan", code);
        }
        if (cn.TableExit("KichThuoc")) updateColumns(cn, "KichThuoc", KichThuoc, kKichThuoc);
        if (cn.TableExit("KieuChu")) {
            for (const auto& [loai, font] : kKieuChuRows)
                cn.Excutive("UPDATE KieuChu SET FontType = ?, FontSize = ? WHERE Loai = ? COLLATE VN_NOCASE",
                            {(KieuChu.*font).FontType, (KieuChu.*font).FontSize, loai});
        }
        if (cn.TableExit("NguoiDung")) updateColumns(cn, "NguoiDung", NguoiDung, kNguoiDung);
        if (cn.TableExit("PathInfo")) updateColumns(cn, "PathInfo", Paths, kPathInfo);
        if (cn.TableExit("BatDiem")) updateColumns(cn, "BatDiem", Snap, kBatDiem);
    } catch (const db::DbError&) {
        // Shown by the database layer.
        ok = false;
    }
    cn.Close();
    return ok;
}

} // namespace kp
