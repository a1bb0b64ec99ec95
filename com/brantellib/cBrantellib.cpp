/*
 * Carries out the toolbox calls that need no window: opening, listing and compacting databases,
 * registry values, message boxes, file tests and number texts. A failure inside a call travels as
 * a ComError with a number, fromDbError giving database errors theirs; the public method then
 * either shows it through detail::report or keeps it in m_err. Opening runs a file test, closes
 * the old connection, lets sqliteFileFor choose the file or a converted copy, and only then
 * connects. The registry section, the font flags and the last compaction result sit in
 * detail::state(), shared beyond the single object, so APP_KEY must be set before ReadReg or
 * WriteReg is used.
 */
#include "com/brantellib/cBrantellib.h"

#include "archive/Norvikcsdl.h"
#include "com/brantellib/LibraryState.h"
#include "com/brantellib/RegistryFactory.h"
#include "platform/files/LockedFolder.h"
#include "platform/jet/JetChildProcess.h"
#include "platform/jet/JetHeader.h"
#include "platform/text/Tcvn3.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/FileChecks.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace brantellib {

namespace fs = std::filesystem;
using detail::ComError;

namespace {

// These numbers reach clients in three ways: shown by detail::report, left in Err(), or returned
// directly as CompactDB does, so changing one changes what clients see.
constexpr std::int32_t ErrObjectNotSet = 91;
constexpr std::int32_t ErrTypeMismatch = 13;
constexpr std::int32_t ErrOverflow = 6;
constexpr std::int32_t ErrTableNotFound = 3078;
constexpr std::int32_t ErrUnknownDatabaseFormat = 3343;
constexpr std::int32_t ErrFileInUse = 3356;
constexpr std::int32_t ErrFileNotFound = 53;
constexpr std::int32_t ErrLoadingFromFile = 31037;
constexpr std::int32_t ErrWritingFile = 31036;

// Strips spaces only; tabs and newlines stay. A text of spaces alone returns early, because substr
// would throw on npos. For "  ab " b is 2 and the last match 3, giving substr(2, 2), "ab".
std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Goes through QString so that accented letters in UTF-8 names are folded too, which a
// byte-by-byte toupper would not do.
std::string upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// A database layer failure with the number the error-text table knows it by.
ComError fromDbError(const db::DbError& e) {
    // SQLite reports a missing table under its general error code, so only the message text can
    // tell it apart, and it is tested before the codes. What matches nothing gets 57, the same
    // number the generic handlers below report.
    const std::string text = e.what();
    if (text.find("no such table") != std::string::npos) return ComError(ErrTableNotFound, text);
    if (e.code() == 26 /* SQLITE_NOTADB */) return ComError(ErrUnknownDatabaseFormat, text);
    if (e.code() == 5 /* SQLITE_BUSY */ || e.code() == 6 /* SQLITE_LOCKED */) return ComError(ErrFileInUse, text);
    return ComError(57, text);
}

// The literal has 15 characters, and its terminating zero is the 16th byte compared, as the SQLite
// header ends in a zero byte too. The gcount test makes unreadable, empty and shorter files fail.
bool hasSqliteHeader(const std::string& path) {
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    return in.gcount() == static_cast<std::streamsize>(sizeof head) && std::memcmp(head, "SQLite format 3", 16) == 0;
}

// The calling thread's private folder for the SQLite copies of Jet files it opened.
const std::string& jetCopyFolder() {
    // Made at the first Jet file a thread opens and kept until that thread ends, so later copies
    // of the same thread share one folder.
    thread_local files::LockedFolder folder((fs::temp_directory_path() / "Brantellib-XXXXXX").string());
    if (folder.path().empty()) throw ComError(detail::errorNumberOf(errno, true), "Cannot make a temporary folder");
    return folder.path();
}

// The SQLite file to open for `fileName`: the file itself, or its converted copy when it is a Jet file.
std::string sqliteFileFor(const std::string& fileName) {
    // Checked first so that an unreadable file is reported with its system error; otherwise the
    // header test would fail and it would pass for an unknown format.
    if (::access(fileName.c_str(), R_OK) != 0) throw ComError(detail::errorNumberOf(errno), std::strerror(errno));
    if (hasSqliteHeader(fileName)) return fileName;
    if (!jet::isJetFile(fileName)) throw ComError(ErrUnknownDatabaseFormat, "Unrecognized database format '" + fileName + "'.");
    const std::string folder = jetCopyFolder();
    // mkstemp replaces the X's in pattern with a unique name and creates the file, so opening the
    // same Jet file twice gives two separate copies. The connection then works on the copy, not on
    // the Jet file.
    std::string pattern = folder + "/copy-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw ComError(detail::errorNumberOf(errno, true), std::strerror(errno));
    ::close(fd);
    std::string error;
    if (!jet::convertJetInChildProcess(fileName, pattern, jet::ConverterLimits{}, error))
        throw ComError(ErrLoadingFromFile, error);
    return pattern;
}

// The number at the start of `t` (no blanks left in it): sign, digits, fraction, exponent.
double leadingNumber(const std::string& t) {
    // Collects in n a cleaned spelling that from_chars accepts and stops at the first character
    // that does not fit: "-12.5abc" gives "-12.5". Digits before and after the point are counted
    // together, so ".5" and "5." are both numbers.
    std::size_t i = 0;
    std::string n;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) n += t[i++];
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) n += t[i++], ++digits;
    if (i < t.size() && t[i] == '.') {
        n += t[i++];
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) n += t[i++], ++digits;
    }
    // A lone sign or point, or a text that starts with a letter, has no digits and counts as 0
    // rather than as an error.
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        // The exponent is built apart and joined only when it has digits, so "5e" stays 5. A "d"
        // is rewritten as "e", which from_chars needs: "5d2" becomes "5e2", 500.
        std::string e = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) e += t[j++];
        std::size_t expDigits = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) e += t[j++], ++expDigits;
        if (expDigits > 0) n += e;
    }
    double v = 0;
    const char* b = n.data();
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, n.data() + n.size(), v);
    // from_chars gives the same error for too large and too small, and leaves v unset. strtod
    // tells them apart: "1e400" gives infinity and raises Overflow, while "1e-400" gives 0, which
    // is returned.
    if (r.ec == std::errc::result_out_of_range) {
        if (std::strtod(n.c_str(), nullptr) != 0) throw ComError(ErrOverflow, "Overflow");
        return 0;
    }
    return v;
}

// 15 significant digits hide binary noise and drop trailing zeros, so 0.1 + 0.2 is written "0.3"
// and 1.50 "1.5".
std::string numberText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

} // namespace

cBrantellib::cBrantellib() { detail::DocFontHeThong(); }

// Kept in the shared state, not in this object; it is read anew at each registry call, so a change
// takes effect at the next one.
void cBrantellib::APP_KEY(const std::string& key) { detail::state().APP_KEY = key; }

// step records how far the call got and is passed to the report: 101 for the file test, 103 for
// closing, 104 for converting and opening. The old connection is closed before the new file is
// examined, so after a later failure Cn is no longer open on the old database.
bool cBrantellib::OpenCn(std::unique_ptr<db::Connection>& Cn, const std::string& FileName) {
    int step = 101;
    try {
        if (!FileExits(FileName)) return false;
        step = 103;
        if (Cn && Cn->isOpen()) Cn->close();
        step = 104;
        const std::string file = sqliteFileFor(FileName);
        try {
            Cn = db::Connection::open(file, db::OpenMode::ReadWrite);
        } catch (const db::DbError& e) {
            // Translated here so that the outer handler reports the specific number instead of the
            // general 57.
            throw fromDbError(e);
        }
        step = 105;
        return true;
    } catch (const ComError& e) {
        detail::report(e.number, e.what(), step, "Brantellib.OpenCn");
    } catch (const std::exception& e) {
        detail::report(57, e.what(), step, "Brantellib.OpenCn");
    }
    return false;
}

bool cBrantellib::CloseCn(db::Connection* Cn) {
    try {
        if (!Cn) return false;
        if (Cn->isOpen()) Cn->close();
        return true;
    } catch (const std::exception& e) {
        detail::report(57, e.what(), 0, "Brantellib.CloseCn");
        return false;
    }
}

// Only "/" separates: "/a/b/c.txt" gives "c.txt", while "c.txt" and "/a/b/" both give the empty
// text.
std::string cBrantellib::GetFileName(const Variant& cPathFileName) {
    m_err = {};
    const std::string p = toText(cPathFileName);
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(slash + 1);
}

std::int32_t cBrantellib::CloseRs(db::DataSet* Rs) {
    try {
        if (Rs && Rs->isOpen()) Rs->close();
        return 0;
    } catch (const std::exception& e) {
        detail::report(57, e.what(), 0, "Brantellib.CloseRs");
        return 57;
    }
}

// False means either no such table or a failure; only Err() tells the two apart. A null or closed
// connection leaves 91 there.
bool cBrantellib::TableExit(db::Connection* Cnn, const std::string& TenBang) {
    m_err = {};
    try {
        if (!Cnn || !Cnn->isOpen()) throw ComError(ErrObjectNotSet, "Object variable not set");
        const std::string wanted = upper(trimBlanks(TenBang));
        for (const std::string& name : Cnn->tableNames())
            if (upper(name) == wanted) return true;
        return false;
    } catch (const ComError& e) {
        m_err = {e.number, e.what(), e.source};
    } catch (const db::DbError& e) {
        const ComError c = fromDbError(e);
        m_err = {c.number, c.what(), c.source};
    }
    return false;
}

bool cBrantellib::FieldExit(db::Connection* Cnn, const std::string& TableName, const std::string& TenField) {
    m_err = {};
    try {
        if (!Cnn || !Cnn->isOpen()) throw ComError(ErrObjectNotSet, "Object variable not set");
        // The name is resolved to its stored spelling first, so that a missing table becomes an
        // error of its own and is not mistaken for a missing field.
        const auto stored = Cnn->storedTableName(TableName);
        if (!stored) throw ComError(ErrTableNotFound, "no such table: " + TableName);
        const std::string wanted = upper(trimBlanks(TenField));
        for (const std::string& field : Cnn->fieldNames(*stored))
            if (upper(field) == wanted) return true;
        return false;
    } catch (const ComError& e) {
        m_err = {e.number, e.what(), e.source};
    } catch (const db::DbError& e) {
        const ComError c = fromDbError(e);
        m_err = {c.number, c.what(), c.source};
    }
    return false;
}

// Works through a fresh registry object whose errors end with it, so Err() of this object is left
// as it was and a failed read looks the same as an empty value.
Variant cBrantellib::ReadReg(const std::string& ValueKey) {
    auto r = detail::makeRegistry();
    r->ClassKey(HKEY_CURRENT_USER);
    r->SectionKey(detail::state().APP_KEY);
    r->ValueKey(ValueKey);
    const Variant v = r->Value();
    return r->Err() ? Variant{} : v;
}

std::int32_t cBrantellib::WriteReg(const std::string& ValueKey, const Variant& Value, std::int32_t ValueType) {
    auto r = detail::makeRegistry();
    r->ClassKey(HKEY_CURRENT_USER);
    r->SectionKey(detail::state().APP_KEY);
    r->ValueType(ValueType);
    r->ValueKey(ValueKey);
    // Assigning the value comes last, after section, type and name have been set for it.
    r->Value(Value);
    return 0;
}

std::int32_t cBrantellib::UniMsgBox(const std::string& NoiDung, std::int32_t vbMsgBxstyle,
                                    std::optional<std::string> sTitle) {
    m_err = {};
    const detail::LibraryState& s = detail::state();
    // The default title is turned into TCVN3 first because shownText expects the same encoding as
    // a caller's title; passing UTF-8 here would garble it whenever conversion is on.
    const std::string title = detail::shownText(sTitle.value_or(text::utf8ToTcvn3("Thông báo")), s.captionFontFlag);
    const std::string prompt = detail::shownText(NoiDung, s.messageFontFlag);
    // The style packs two choices: bits 4 to 6 hold the icon and the low three bits the button
    // set. For 48, 48 & 0x70 is 48, a warning, and 48 & 7 is 0, which takes the default branch,
    // shows a plain message and returns vbOK.
    const std::int32_t icon = vbMsgBxstyle & 0x70;
    const ui::MessageKind kind = icon == vbCritical      ? ui::MessageKind::Error
                                 : icon == vbExclamation ? ui::MessageKind::Warning
                                                         : ui::MessageKind::Information;
    ui::Buttons buttons;
    switch (vbMsgBxstyle & 7) {
    case vbOKCancel: buttons = ui::Buttons::OkCancel; break;
    case vbAbortRetryIgnore: buttons = ui::Buttons::AbortRetryIgnore; break;
    case vbYesNoCancel: buttons = ui::Buttons::YesNoCancel; break;
    case vbYesNo: buttons = ui::Buttons::YesNo; break;
    case vbRetryCancel: buttons = ui::Buttons::RetryCancel; break;
    default: ui::notifier().message(kind, title, prompt); return vbOK;
    }
    switch (ui::notifier().question(title, prompt, buttons)) {
    case ui::Answer::Ok: return vbOK;
    case ui::Answer::Cancel: return vbCancel;
    case ui::Answer::Abort: return vbAbort;
    case ui::Answer::Retry: return vbRetry;
    case ui::Answer::Ignore: return vbIgnore;
    case ui::Answer::Yes: return vbYes;
    case ui::Answer::No: return vbNo;
    }
    return vbCancel;
}

std::string cBrantellib::ab2Uni(const std::string& NoiDung) {
    m_err = {};
    return text::tcvn3ToUtf8(NoiDung);
}

// The error_code overload makes an unreachable path give false instead of throwing. A folder is
// not a regular file, so it gives false too. Callers such as OpenCn get Err() cleared as a side
// effect.
bool cBrantellib::FileExits(const std::string& sFileName) {
    m_err = {};
    std::error_code ec;
    return !sFileName.empty() && fs::is_regular_file(sFileName, ec);
}

bool cBrantellib::FolderExits(const std::string& sFolderName) {
    m_err = {};
    std::error_code ec;
    return !sFolderName.empty() && fs::is_directory(sFolderName, ec);
}

bool cBrantellib::IsFileOpen(const std::string& FileName) { return db::IsFileLocked(FileName); }

// Blanks inside the text are dropped as well, so "1 234,5" becomes "1234.5". Every comma turns
// into a point, and reading ends at a second one: "1,234.5" becomes "1.234.5" and gives 1.234.
double cBrantellib::CDblK(const std::string& So) {
    m_err = {};
    std::string t;
    for (char c : trimBlanks(So)) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        t += c == ',' ? '.' : c;
    }
    if (t.empty()) return 0;
    try {
        return leadingNumber(t);
    } catch (const ComError& e) {
        m_err = {e.number, e.what(), e.source};
        return 0;
    }
}

std::optional<FileInfo> cBrantellib::GetFileInfor(const std::string& TenTep) {
    try {
        // Trimming serves only to reject a blank name; the file itself is looked up under the name
        // exactly as given.
        if (trimBlanks(TenTep).empty() || !FileExits(TenTep)) return std::nullopt;
        const QFileInfo q(QString::fromStdString(TenTep));
        FileInfo info;
        info.Path = q.absoluteFilePath().toStdString();
        info.Name = q.fileName().toStdString();
        info.ParentFolder = q.absolutePath().toStdString();
        info.Size = q.size();
        info.DateLastModified = q.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        return info;
    } catch (const std::exception& e) {
        detail::report(57, e.what(), 0, "ClsDataProcess.SetArchive");
        return std::nullopt;
    }
}

// The checks run from cheap to costly and the first failure decides the number: missing file 53,
// no SQLite header 3343, which includes Jet files since nothing is converted here. After a failed
// compaction the lock test chooses between 3356 and 31036. The result is also kept in the shared
// state.
std::int32_t cBrantellib::CompactDB(const std::string& FileName) {
    std::int32_t result = 0;
    try {
        if (!FileExits(FileName))
            result = ErrFileNotFound;
        else if (!hasSqliteHeader(FileName))
            result = ErrUnknownDatabaseFormat;
        else if (!norvikcsdl::DatabaseCompact(FileName))
            result = db::IsFileLocked(FileName) ? ErrFileInUse : ErrWritingFile;
    } catch (...) {
        result = ErrWritingFile;
    }
    detail::state().lastCompactResult = result;
    return result;
}

std::int32_t cBrantellib::DropTable(db::Connection* Cn, const std::string& TableName) {
    try {
        if (!Cn || !Cn->isOpen()) throw ComError(ErrObjectNotSet, "Object variable not set");
        const std::string wanted = upper(TableName);
        for (const std::string& name : Cn->tableNames()) {
            if (upper(name) != wanted) continue;
            try {
                // Drops under the stored spelling, quoted, so names with spaces or reserved words
                // work. The loop ends after this one table.
                Cn->execute("DROP TABLE " + db::Connection::quoteIdentifier(name));
            } catch (const db::DbError& e) {
                throw fromDbError(e);
            }
            break;
        }
        return 0;
    } catch (const ComError& e) {
        detail::reportAt(e.number, e.what(), "Dòng lệnh : 0\r\nBrantellib.cDB.DropTable");
        return e.number;
    } catch (const db::DbError& e) {
        const ComError c = fromDbError(e);
        detail::reportAt(c.number, c.what(), "Dòng lệnh : 0\r\nBrantellib.cDB.DropTable");
        return c.number;
    }
}

std::unique_ptr<cSystem> cBrantellib::GetRegionnalSettings() {
    m_err = {};
    return std::make_unique<cSystem>(regionalSettings());
}

// A null connection returns 0 silently, but a closed one or a missing combo is reported as 91. The
// names are read before Clear, so a failed read leaves the old items in place.
std::int32_t cBrantellib::FillTablesToCombo(db::Connection* Cn, ComboTarget* ComboBox) {
    if (!Cn) return 0;
    try {
        if (!Cn->isOpen() || !ComboBox) throw ComError(ErrObjectNotSet, "Object variable not set");
        std::vector<std::string> names;
        try {
            names = Cn->tableNames();
        } catch (const db::DbError& e) {
            throw fromDbError(e);
        }
        ComboBox->Clear();
        for (const std::string& n : names) ComboBox->AddItem(n);
        return names.empty() ? ResultNothingListed : 0;
    } catch (const ComError& e) {
        detail::report(e.number, e.what(), 0, "Brantellib.FillTablesToCombo");
        return e.number;
    }
}

std::string cBrantellib::StrT(const Variant& sText, std::uint8_t nRnd) {
    try {
        const std::string t = trimBlanks(toText(sText));
        if (t.empty()) return {};
        // Without rounding nothing is parsed, so "abc" comes back unchanged; with nRnd above 0 the
        // same text is a type mismatch.
        if (nRnd == 0) return trimBlanks(std::holds_alternative<std::string>(sText) ? t : toText(sText));
        double v = 0;
        if (const auto* d = std::get_if<double>(&sText)) {
            v = *d;
        } else if (const auto* i = std::get_if<std::int64_t>(&sText)) {
            v = static_cast<double>(*i);
        } else {
            // Only a text can get here, since empty values and byte arrays gave an empty t above.
            // The whole text must be a number: "12a" and "1,5" both fail.
            const char* b = t.data();
            if (*b == '+') ++b;
            const auto r = std::from_chars(b, t.data() + t.size(), v);
            if (r.ec != std::errc() || r.ptr != t.data() + t.size()) throw ComError(ErrTypeMismatch, "Type mismatch");
        }
        // Scales, rounds to a whole number and scales back: 0.125 with nRnd 2 gives 12.5, then 12,
        // then "0.12", while 0.375 gives 37.5, then 38, then "0.38".
        const double scale = std::pow(10.0, nRnd);
        const double rounded = std::nearbyint(v * scale) / scale; // ties to even in the default rounding mode
        // Catches a product that overflowed under a large nRnd as well as an infinite or NaN
        // input.
        if (!std::isfinite(rounded)) throw ComError(ErrOverflow, "Overflow");
        return trimBlanks(numberText(rounded));
    } catch (const ComError& e) {
        detail::report(e.number, e.what(), 0, "Brantellib.Str");
        return {};
    }
}

std::unique_ptr<cBrantellib> CreateBrantellib() { return std::make_unique<cBrantellib>(); }

} // namespace brantellib
