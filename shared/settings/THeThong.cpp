#include "shared/settings/THeThong.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"
#include "shared/db/RegistryValue.h"
#include "shared/db/TMyConnection.h"
#include "shared/db/TMyRs.h"
#include "shared/util/ChuoiSo.h"

#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <system_error>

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

void readTChuan(db::TMyRs& rs, db::Connection* c, const char* code, TTChuan& t) {
    rs.Open("SELECT * FROM ThietKe WHERE TenTieuChuan = ? COLLATE VN_NOCASE", c, {code});
    t.HesoGiamCD = num(rs, "HSGiamCD");
    t.DTthepcotMax = num(rs, "DTThepCotMax");
    t.DomanhGHK = num(rs, "DomanhGHK");
    t.DomanhGHN = num(rs, "DomanhGHN");
    t.SaisoNuy = num(rs, "SaisochonNuy");
    rs.Close();
}

void readFont(db::TMyRs& rs, db::Connection* c, const char* loai, TFontTK& f) {
    rs.Open("SELECT * FROM KieuChu WHERE Loai = ? COLLATE VN_NOCASE", c, {loai});
    f.FontType = txt(rs, "FontType");
    f.FontSize = num(rs, "FontSize");
    rs.Close();
}

// Copies the installed system database into the user's folder when the user has no copy yet.
std::string userCopy(const SystemPaths& where) {
    const fs::path copy = fs::path(where.userDataFolder) / "HeThong.mdb";
    std::error_code ec;
    if (!fs::exists(copy, ec) && db::FileExistsSafe(where.installedSystemDatabase)) {
        fs::create_directories(copy.parent_path(), ec);
        const fs::path tmp = copy.string() + ".tmp";
        if (fs::copy_file(where.installedSystemDatabase, tmp, fs::copy_options::overwrite_existing, ec)) {
            // The installed file is read-only; the copy must be writable by its owner.
            fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
            fs::rename(tmp, copy, ec);
            if (ec) fs::remove(tmp, ec);
        }
    }
    return copy.string();
}

} // namespace

SystemPaths defaultSystemPaths() {
    SystemPaths p;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    p.AppPath = ec ? fs::current_path(ec).string() : exe.parent_path().string();
    p.installedSystemDatabase = (fs::path(p.AppPath) / "Templates" / "HeThong.mdb").string();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    p.userDataFolder = (fs::path(data.toStdString()) / "ZRM" / "KelvanePro").string();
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
    Files.TepHeThong = userCopy(where);

    db::TMyConnection cn;
    db::TMyRs rs;
    // Steps 4 to 10; false at the first missing settings table.
    const auto readTables = [&]() -> bool {
        if (!db::FileExistsSafe(Files.TepHeThong) || !cn.Connect(Files.TepHeThong)) return false;
        db::Connection* c = cn.connection();

        if (!cn.TableExit("ThietKe")) return false;
        readTChuan(rs, c, "TCVN 5574-91", ThietKe.TCVN5574);
        readTChuan(rs, c, "TCVN 356-2005", ThietKe.TCVN356);

        if (!cn.TableExit("KichThuoc")) return false;
        rs.Open("SELECT * FROM KichThuoc", c);
        KichThuoc.TextHeight = num(rs, "TextHeight");
        KichThuoc.ArrowSize = num(rs, "ArrowSize");
        KichThuoc.TextDistance = num(rs, "TextDistance");
        KichThuoc.ExtLD1 = num(rs, "ExtLD1");
        KichThuoc.ExtLD2 = num(rs, "ExtLD2");
        KichThuoc.PointMode = num(rs, "PointMode");
        KichThuoc.GripColor = num(rs, "GripColor");
        KichThuoc.GripSize = num(rs, "GripSize");
        KichThuoc.TextVerJ = num(rs, "TextVerJust");
        KichThuoc.DecimalPre = num(rs, "DecimalPre");
        rs.Close();

        if (!cn.TableExit("KieuChu")) return false;
        readFont(rs, c, "TenPT", KieuChu.TenPhanTu);
        readFont(rs, c, "CauKien", KieuChu.CauKien);
        readFont(rs, c, "VatLieu", KieuChu.VatLieu);
        readFont(rs, c, "ThietKe", KieuChu.ThietKe);
        readFont(rs, c, "GhiChu", KieuChu.GhiChu);

        if (!cn.TableExit("NguoiDung")) return false;
        rs.Open("SELECT * FROM NguoiDung", c);
        NguoiDung.TenCongTrinh = txt(rs, "TenCongTrinh");
        NguoiDung.HangMuc = txt(rs, "HangMuc");
        NguoiDung.DVCQ = txt(rs, "DVCQ");
        NguoiDung.TenCongTy = txt(rs, "TenCongTy");
        NguoiDung.KysuTK = txt(rs, "KysuTK");
        NguoiDung.NguoiTD = txt(rs, "NguoiTD");
        rs.Close();

        if (!cn.TableExit("PathInfo")) return false;
        rs.Open("SELECT * FROM PathInfo", c);
        // An empty folder means none was chosen: the folder the program had stays.
        const auto folder = [&](const char* column, std::string& field) {
            const std::string v = txt(rs, column);
            if (!v.empty()) field = v;
        };
        folder("PathInput", Paths.InPuts);
        folder("PathOutput", Paths.OutPuts);
        folder("PathDrawing", Paths.Drawings);
        folder("PathTemplate", Paths.Templates);
        rs.Close();

        if (!cn.TableExit("BatDiem")) return false;
        rs.Open("SELECT * FROM BatDiem", c);
        Snap.BatTheoNut = yes(rs, "BatTheoNut");
        Snap.BatTheoTrungDiem = yes(rs, "BatTheoTrungDiem");
        Snap.BatTheoGiaoDiem = yes(rs, "BatTheoGiaoDiem");
        Snap.BatVuongGoc = yes(rs, "BatVuongGoc");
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
        if (cn.TableExit("ThietKe")) {
            const char* sql = "UPDATE ThietKe SET HSGiamCD = ?, DTThepCotMax = ?, DomanhGHK = ?, DomanhGHN = ?, "
                              "SaisochonNuy = ? WHERE TenTieuChuan = ? COLLATE VN_NOCASE";
            for (const auto& [t, code] : {std::pair{&ThietKe.TCVN5574, "TCVN 5574-91"},
                                          std::pair{&ThietKe.TCVN356, "TCVN 356-2005"}})
                cn.Excutive(sql, {t->HesoGiamCD, t->DTthepcotMax, t->DomanhGHK, t->DomanhGHN, t->SaisoNuy, code});
        }
        if (cn.TableExit("KichThuoc")) {
            const TKichThuoc& k = KichThuoc;
            cn.Excutive("UPDATE KichThuoc SET TextHeight = ?, ArrowSize = ?, TextDistance = ?, ExtLD1 = ?, ExtLD2 = ?, "
                        "PointMode = ?, GripColor = ?, GripSize = ?, TextVerJust = ?, DecimalPre = ?",
                        {k.TextHeight, k.ArrowSize, k.TextDistance, k.ExtLD1, k.ExtLD2, k.PointMode, k.GripColor,
                         k.GripSize, k.TextVerJ, k.DecimalPre});
        }
        if (cn.TableExit("KieuChu")) {
            for (const auto& [f, loai] : {std::pair{&KieuChu.TenPhanTu, "TenPT"}, std::pair{&KieuChu.CauKien, "CauKien"},
                                          std::pair{&KieuChu.VatLieu, "VatLieu"}, std::pair{&KieuChu.ThietKe, "ThietKe"},
                                          std::pair{&KieuChu.GhiChu, "GhiChu"}})
                cn.Excutive("UPDATE KieuChu SET FontType = ?, FontSize = ? WHERE Loai = ? COLLATE VN_NOCASE",
                            {f->FontType, f->FontSize, loai});
        }
        if (cn.TableExit("NguoiDung")) {
            const TNguoiDung& n = NguoiDung;
            cn.Excutive("UPDATE NguoiDung SET TenCongTrinh = ?, HangMuc = ?, DVCQ = ?, TenCongTy = ?, KysuTK = ?, "
                        "NguoiTD = ?",
                        {n.TenCongTrinh, n.HangMuc, n.DVCQ, n.TenCongTy, n.KysuTK, n.NguoiTD});
        }
        if (cn.TableExit("PathInfo")) {
            cn.Excutive("UPDATE PathInfo SET PathInput = ?, PathOutput = ?, PathDrawing = ?, PathTemplate = ?",
                        {Paths.InPuts, Paths.OutPuts, Paths.Drawings, Paths.Templates});
        }
        if (cn.TableExit("BatDiem")) {
            cn.Excutive("UPDATE BatDiem SET BatTheoNut = ?, BatTheoTrungDiem = ?, BatTheoGiaoDiem = ?, BatVuongGoc = ?",
                        {Snap.BatTheoNut, Snap.BatTheoTrungDiem, Snap.BatTheoGiaoDiem, Snap.BatVuongGoc});
        }
    } catch (const db::DbError&) {
        // Shown by the database layer.
        ok = false;
    }
    cn.Close();
    return ok;
}

} // namespace kp
