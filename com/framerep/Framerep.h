#pragma once
// framerep: the report component of the sibling frame-design product. This header gives the library's
// identity, its module state and its database and text helpers; the report component itself
// (cTaoBaoCaoZRM) is built on the report platform.

#include "com/brantellib/cTrap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace framerep {

class Frmkqthnoiluc;

// Identity of the library and its class, as hosts that look components up by name know them.
inline constexpr const char* TypeLibraryName = "ZRMReport";
inline constexpr const char* TypeLibraryId = "{0886DF91-88CD-47B0-A6A7-F2C47F4115D5}";
inline constexpr int TypeLibraryMajorVersion = 1;
inline constexpr int TypeLibraryMinorVersion = 0;
inline constexpr const char* cTaoBaoCaoZRMClassId = "{54438BFE-03F2-42A3-9689-0733D9E64AC3}";
inline constexpr const char* cTaoBaoCaoZRMInterfaceId = "{A81768D8-0482-4B03-BF4E-753FA66E0F84}"; // _cTaoBaoCaoZRM
inline constexpr const char* cTaoBaoCaoZRMProgId = "ZRMReport.cTaoBaoCaoZRM";

// The report header record: what the host passed to the report component (see cTaoBaoCaoZRM.h).
struct ThongTinBaoCaoRecord {
    std::string TenChuongTrinh; // program name
    std::string Version;
    std::string Website;        // the library's default address when the host passed none
    std::string LinkLogo;       // picture file of the logo; empty keeps the stored logo
    std::string TenCT;          // project name
    std::string KieuBaiToan;    // problem kind; "KG" marks a space frame
    std::string TieuchuanTKcot; // column design code
    std::string MDBDataName;    // path of the result database
    std::int16_t SoToHop = 0;   // number of load combinations
    std::string Donvimoiluc;    // force unit
    std::string Donvimoidai;    // length unit
};

// The library's module state, one per loaded library. The report component overwrites the report fields
// on each call that shows a report; nothing clears them.
struct ModuleState {
    std::unique_ptr<brantellib::cTrap> BayLoi; // the error trap, made on first use
    std::string DauThapPhanCu;                 // saved decimal separator (nothing sets it)
    std::string DauPhanNhomCu;                 // saved thousands separator (nothing sets it)
    ThongTinBaoCaoRecord ThongTinBaoCao;
    std::string TieuDeChuongTrinh;             // program name, a blank, version: title of the library's boxes
    bool ChophepinBaoCao = false;              // the report windows offer printing
    std::unique_ptr<db::Connection> KetNoiKetQua; // the result database
    Frmkqthnoiluc* viewer = nullptr;           // the combination viewer while one is loaded
};
ModuleState& moduleState();
// The module's error trap, made on first use.
brantellib::cTrap& BayLoi();

// Opens the result database `path` on `connection` (made when missing). A connection already open on
// the same file (canonical paths compared without regard to case) is kept; one open on another file is closed and the
// requested one opened. A Jet file is converted to SQLite in this process's own folder first. No password
// is used (the result databases are SQLite files); `password` is accepted and ignored. True when the
// connection is open on the file; failures are not shown.
bool MoKetNoi(std::unique_ptr<db::Connection>& connection, const std::string& path, const std::string& password = {});
// Closes the connection when it exists (true), and releases it when `release`; false without one.
bool DongKetNoi(std::unique_ptr<db::Connection>& connection, bool release);
// Closes the data set when it exists and releases it when `release`; a failing step is done once more
// after the pending edit is dropped, then its failure passes.
void DongBanGhi(std::unique_ptr<db::DataSet>& recordSet, bool release);
// Drops the table (not a view) whose name equals `name` ignoring case. True also when there is none;
// false on failure, reported to the error trap (source "Brantel70", site "cDB.cDB.DropTable").
bool DropTable(db::Connection& connection, const std::string& name);
// True when `path` names an existing file; false otherwise, a failure reported to the error trap (source
// "Vlib01", site "cFile.FileExists").
bool FileExists(const std::string& path);

// TCVN3 bytes as UTF-8 by the library's letter table (the lower-case letters with diacritics, đ and the
// capitals Ă Â Ê Ô Ơ Ư Đ); any other byte is kept as the character of the same code. Without `convert`
// every byte is kept so.
std::string ChuyenTCVN3SangUnicode(const std::string& text, bool convert = true);
// The inverse: UTF-8 text as TCVN3 bytes for the letters of the table; characters below 128 are kept,
// other characters below 256 become the byte of their code, anything else is kept as UTF-8.
std::string ChuyenUnicodeSangTCVN3(const std::string& text);
// Gives this process's window `window` (its id) the title `text` (UTF-8).
void DatChuUnicode(std::uintptr_t window, const std::string& text);
// Length-unit factor to centimetres: "M" 100, "CM" 1, "MM" 0.1 (compared upper-cased), anything else 0.
double HeSoDonViDai(const std::string& unit);
// Restores the user's number separators when some were saved. Nothing saves them and nothing is ever
// written into the user's locale settings; the answer is success (1).
std::int32_t KhoiPhucDauSo();

} // namespace framerep

// Registration: writes (removes) the record "Components/ZRMReport.cTaoBaoCaoZRM" of the settings file with
// the class identity and this library's file. 0 on success, a non-zero code otherwise.
extern "C" int DllRegisterServer();
extern "C" int DllUnregisterServer();
