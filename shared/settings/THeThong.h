#pragma once
// System settings of the program, read at start-up from the system database (HeThong.mdb) and the
// settings file. The program keeps one record for its whole run.
//
// The installed system database is read-only; the first Read copies it into the user's data folder and
// from then on that copy is the one read and written (TepHeThong names it).

#include <cstdint>
#include <string>

namespace kp {

struct TFiles {
    std::string TepTemplates;
    std::string TepTempReport;
    std::string TepHeThong; // full path of the system database in use (the user's copy)
    std::string locResDLL;
};

struct TPaths {
    std::string AppPath;   // folder of the program, no trailing separator
    std::string InPuts;    // input data files
    std::string OutPuts;   // result files
    std::string Drawings;  // drawings
    std::string Templates; // templates
    std::string Samples;   // sample projects
    std::string Congtrinh; // projects
    std::string Reports;
    std::string Help;
    std::uint8_t Language = 0;
};

// Design limits of one concrete code.
struct TTChuan {
    double HesoGiamCD = 0;   // strength reduction factor
    double DTthepcotMax = 0; // largest steel ratio of a column, %
    double DomanhGHK = 0;    // limiting slenderness in tension
    double DomanhGHN = 0;    // limiting slenderness in compression
    double SaisoNuy = 0;     // tolerance when choosing the steel ratio, %
};

struct TThietKe {
    TTChuan TCVN5574; // "TCVN 5574-91"
    TTChuan TCVN356;  // "TCVN 356-2005"
};

// Dimension style of drawings (lengths in mm of the drawing).
struct TKichThuoc {
    double TextHeight = 0;
    double ArrowSize = 0;
    double TextDistance = 0;
    double ExtLD1 = 0;
    double ExtLD2 = 0;
    double PointMode = 0;
    double GripColor = 0;
    double GripSize = 0;
    double TextVerJ = 0;   // vertical justification of dimension text
    double DecimalPre = 0; // decimal places
};

struct TFontTK {
    std::string FontType; // font name
    double FontSize = 0;  // points
};

struct TKieuChuTK {
    TFontTK TenPhanTu; // element names
    TFontTK CauKien;   // members
    TFontTK VatLieu;   // materials
    TFontTK ThietKe;   // design texts
    TFontTK GhiChu;    // notes
};

struct TNguoiDung {
    std::string TenCongTrinh;
    std::string HangMuc;
    std::string DVCQ;
    std::string TenCongTy;
    std::string KysuTK;
    std::string NguoiTD;
};

struct TSnap {
    bool BatTheoNut = false;
    bool BatTheoGiaoDiem = false;
    bool BatVuongGoc = false;
    bool BatTheoTrungDiem = false;
    std::int16_t SnapMode = 0; // 1 nodes + 2 midpoints + 16 perpendicular + 1024 intersections
};

// Where the settings come from.
struct SystemPaths {
    std::string AppPath;                 // folder of the program
    std::string installedSystemDatabase; // the read-only installed HeThong.mdb
    std::string userDataFolder;          // folder that holds the user's copy of HeThong.mdb
    std::string homeFolder;              // the user's home folder (HOME), which holds the data folder; empty:
                                         // HOME is not set
};

// Paths of the running program: its own folder, <folder>/Templates/HeThong.mdb, the user's data folder
// (~/.local/share/ZRM/KelvanePro) and the home folder as HOME names it (empty when HOME is not set).
SystemPaths defaultSystemPaths();

// Why the program has no home folder to keep the user's data and settings in, with what to do: HOME not
// set, or naming a folder that does not exist; empty when the home folder is there. Nothing is made.
std::string whyNoHomeFolder(const SystemPaths& where);

struct THeThong {
    TFiles Files;
    TPaths Paths;
    TThietKe ThietKe;
    TKichThuoc KichThuoc;
    TKieuChuTK KieuChu;
    TNguoiDung NguoiDung;
    TSnap Snap;
    bool Success = false; // true when the system database and all six settings tables were read
    // Why the user's copy of the system database could not be made, in Vietnamese, with what to do; empty
    // when it was made or already there.
    std::string LoiBanSao;
    int TronNL = 0;
    int TronT = 0;
    std::string Masophienban;
    std::string Username;

    // Fills the record from the settings file (LastDirOpen) and the system database, through the shared
    // current connection. A missing database or settings table ends the reading there with Success false;
    // the fields of the steps that did not run keep their values. A database error is shown once by the
    // database layer and also ends the reading with Success false.
    void Read(const SystemPaths& where);

    // Stores the editable settings into the system database in use (TepHeThong); missing tables are
    // skipped. False when the database is missing or a statement failed (the failure has been shown).
    bool Write() const;
};

} // namespace kp
