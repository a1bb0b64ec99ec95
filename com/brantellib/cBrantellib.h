#pragma once
// The general toolbox of the library for its clients: databases (SQLite files of shared/db; a Jet file
// is converted to SQLite before it is opened), tables and fields, compaction, the program's registry
// values, TCVN3 texts shown as Unicode, file and folder tests, finding and raising one of this process's
// windows by its caption, a number reader and a rounding formatter that ignore the locale, and the user's
// number separators.
//
// Errors end each method as its comment says: "reported" errors are shown through the thread's error
// handler (box "Cảnh báo !") and the method returns its stated result; errors "to the caller" are left in
// Err() (cleared at the start of each such call).

#include "com/brantellib/ErrRecord.h"
#include "com/brantellib/Variant.h"
#include "com/brantellib/cRegistry.h"
#include "com/brantellib/cSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace brantellib {

// A list control that FillTablesToCombo fills (a client adapts its combo box to it).
class ComboTarget {
public:
    virtual ~ComboTarget() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& item) = 0;
};

// What GetFileInfor tells of a file.
struct FileInfo {
    std::string Path;             // absolute path
    std::string Name;             // the file's name
    std::string ParentFolder;     // the folder that holds it
    std::int64_t Size = 0;        // bytes
    std::string DateLastModified; // local time, "yyyy-MM-dd HH:mm:ss"
};

// Button codes of UniMsgBox's answer and the message-box styles it takes (button set + icon).
enum MsgBoxResult : std::int32_t { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
enum MsgBoxStyle : std::int32_t {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

inline constexpr std::int32_t ResultNothingListed = 8888;

class cBrantellib {
public:
    // Refreshes the thread's font flags.
    cBrantellib();

    // The program's registry section (below HKEY_CURRENT_USER) for every object of the calling thread.
    void APP_KEY(const std::string& key);

    // Opens `FileName` on `Cn`, closing what `Cn` had open first; a missing `Cn` is made. False when the
    // file does not exist (nothing else happens) or the open failed (reported).
    bool OpenCn(std::unique_ptr<db::Connection>& Cn, const std::string& FileName);
    // Closes `Cn` when it is open; false for a missing connection. Errors reported.
    bool CloseCn(db::Connection* Cn);
    // The part of the path after its last "/"; the empty text when it has none. To the caller.
    std::string GetFileName(const Variant& cPathFileName);
    // Closes `Rs` when it is open. 0, or the number of the error (reported).
    std::int32_t CloseRs(db::DataSet* Rs);
    // True when the database has a table (not a view) named `TenBang` (trimmed; case ignored). To the caller.
    bool TableExit(db::Connection* Cnn, const std::string& TenBang);
    // True when table `TableName` has a field `TenField` (trimmed; case ignored); a missing table fails
    // to the caller (3078).
    bool FieldExit(db::Connection* Cnn, const std::string& TableName, const std::string& TenField);
    // The value `ValueKey` of the program's registry section; empty on any error (nothing shown).
    Variant ReadReg(const std::string& ValueKey);
    // Stores it; errors are dropped silently. Always 0.
    std::int32_t WriteReg(const std::string& ValueKey, const Variant& Value, std::int32_t ValueType = REG_SZ);
    // Shows `NoiDung` (TCVN3 bytes) with the title `sTitle` (TCVN3 bytes; by default "Thông báo") in the
    // box of `vbMsgBxstyle`, each converted to Unicode when the thread's font flags say so; the answer as
    // its button code. The caller's texts are never changed.
    std::int32_t UniMsgBox(const std::string& NoiDung, std::int32_t vbMsgBxstyle = vbInformation,
                           std::optional<std::string> sTitle = std::nullopt);
    // A TCVN3 text as UTF-8.
    std::string ab2Uni(const std::string& NoiDung);
    bool FileExits(const std::string& sFileName);
    bool FolderExits(const std::string& sFolderName);
    // Finds this process's visible top-level window whose title contains `Caption` (case kept) and
    // restores and raises it. Always 0.
    std::int32_t ShowActiveWindows(const std::string& Caption);
    // Gives the window `hwnd` of this process the title `sUniText` (TCVN3 bytes, converted when the
    // caption-font flag says so).
    void SetUniText(std::uintptr_t hwnd, const std::string& sUniText);
    // One step of the caption search over this process's top-level windows: 0 (stop) when window `hwnd`
    // is visible, has no parent and its title (its first 127 characters, upper-cased when `lParam` is 0)
    // contains the caption searched for, which it remembers as the window found; else 1 (go on).
    std::int32_t EnumWinProc(std::uintptr_t hwnd, std::int32_t lParam);
    // True when another open of the file holds an advisory lock on it; false for a missing file.
    bool IsFileOpen(const std::string& FileName);
    // The number at the start of `So`, "," read as ".", blanks ignored; 0 for none. Independent of the
    // locale. To the caller (an overflow: 6).
    double CDblK(const std::string& So);
    // The file's information when `TenTep` names an existing file; none otherwise (errors reported).
    std::optional<FileInfo> GetFileInfor(const std::string& TenTep);
    // Compacts the database file in place (a complete compacted copy replaces it, or nothing changes).
    // 0, or the number of the failure; nothing is shown.
    std::int32_t CompactDB(const std::string& FileName);
    // Drops the table whose name equals `TableName` ignoring case (not trimmed). 0 also when there is none;
    // the error's number when it fails (reported).
    std::int32_t DropTable(db::Connection* Cn, const std::string& TableName);
    // The user's number separators. To the caller.
    std::unique_ptr<cSystem> GetRegionnalSettings();
    // Clears `ComboBox` and adds the database's table names (no views) in the database's order: 0, 8888
    // when there was none, the error's number on failure (reported). Nothing happens without a connection.
    std::int32_t FillTablesToCombo(db::Connection* Cn, ComboTarget* ComboBox);
    // `sText` trimmed, rounded to `nRnd` decimals (ties to the even digit) when `nRnd` > 0, as text with
    // "." as decimal separator; the empty text for blanks and on error (reported).
    std::string StrT(const Variant& sText, std::uint8_t nRnd = 0);

    const ErrRecord& Err() const { return m_err; }

private:
    std::uintptr_t PrepareWinSearch(const std::string& caption, bool keepCase);

    std::string m_TieuDeCanTim;          // caption being searched for
    std::uintptr_t m_CuaSoTimThay = 0;   // the last window found
    ErrRecord m_err;
};

std::unique_ptr<cBrantellib> CreateBrantellib();

} // namespace brantellib
