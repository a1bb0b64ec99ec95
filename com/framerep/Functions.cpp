#include "com/framerep/Framerep.h"

#include "com/brantellib/cTrap.h"
#include "platform/files/LockedFolder.h"
#include "platform/jet/JetChildProcess.h"
#include "platform/jet/JetHeader.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace framerep {

namespace fs = std::filesystem;

namespace {

struct Letter {
    unsigned char tcvn3;
    char32_t unicode;
};

// The TCVN3 letter table: 134 rows of (TCVN3 code, Unicode code point). The first 67 are the lower-case
// letters with diacritics and đ; the second 67 repeat them with the capitals Ă, Â, Ê, Ô, Ơ, Ư and Đ in
// place of ă, â, ê, ô, ơ, ư and đ. The first matching row wins.
constexpr Letter Letters[] = {
    {0xB5, 224}, {0xB6, 7843}, {0xB7, 227}, {0xB8, 225}, {0xB9, 7841}, {0xA8, 259}, {0xBB, 7857}, {0xBC, 7859}, {0xBD, 7861}, {0xBE, 7855},
    {0xC6, 7863}, {0xA9, 226}, {0xC7, 7847}, {0xC8, 7849}, {0xC9, 7851}, {0xCA, 7845}, {0xCB, 7853}, {0xCC, 232}, {0xCE, 7867}, {0xCF, 7869},
    {0xD0, 233}, {0xD1, 7865}, {0xAA, 234}, {0xD2, 7873}, {0xD3, 7875}, {0xD4, 7877}, {0xD5, 7871}, {0xD6, 7879}, {0xD7, 236}, {0xD8, 7881},
    {0xDC, 297}, {0xDD, 237}, {0xDE, 7883}, {0xDF, 242}, {0xE1, 7887}, {0xE2, 245}, {0xE3, 243}, {0xE4, 7885}, {0xAB, 244}, {0xE5, 7891},
    {0xE6, 7893}, {0xE7, 7895}, {0xE8, 7889}, {0xE9, 7897}, {0xAC, 417}, {0xEA, 7901}, {0xEB, 7903}, {0xEC, 7905}, {0xED, 7899}, {0xEE, 7907},
    {0xEF, 249}, {0xF1, 7911}, {0xF2, 361}, {0xF3, 250}, {0xF4, 7909}, {0xAD, 432}, {0xF5, 7915}, {0xF6, 7917}, {0xF7, 7919}, {0xF8, 7913},
    {0xF9, 7921}, {0xFA, 7923}, {0xFB, 7927}, {0xFC, 7929}, {0xFD, 253}, {0xFE, 7925}, {0xAE, 273}, {0xB5, 224}, {0xB6, 7843}, {0xB7, 227},
    {0xB8, 225}, {0xB9, 7841}, {0xA1, 258}, {0xBB, 7857}, {0xBC, 7859}, {0xBD, 7861}, {0xBE, 7855}, {0xC6, 7863}, {0xA2, 194}, {0xC7, 7847},
    {0xC8, 7849}, {0xC9, 7851}, {0xCA, 7845}, {0xCB, 7853}, {0xCC, 232}, {0xCE, 7867}, {0xCF, 7869}, {0xD0, 233}, {0xD1, 7865}, {0xA3, 202},
    {0xD2, 7873}, {0xD3, 7875}, {0xD4, 7877}, {0xD5, 7871}, {0xD6, 7879}, {0xD7, 236}, {0xD8, 7881}, {0xDC, 297}, {0xDD, 237}, {0xDE, 7883},
    {0xDF, 242}, {0xE1, 7887}, {0xE2, 245}, {0xE3, 243}, {0xE4, 7885}, {0xA4, 212}, {0xE5, 7891}, {0xE6, 7893}, {0xE7, 7895}, {0xE8, 7889},
    {0xE9, 7897}, {0xA5, 416}, {0xEA, 7901}, {0xEB, 7903}, {0xEC, 7905}, {0xED, 7899}, {0xEE, 7907}, {0xEF, 249}, {0xF1, 7911}, {0xF2, 361},
    {0xF3, 250}, {0xF4, 7909}, {0xA6, 431}, {0xF5, 7915}, {0xF6, 7917}, {0xF7, 7919}, {0xF8, 7913}, {0xF9, 7921}, {0xFA, 7923}, {0xFB, 7927},
    {0xFC, 7929}, {0xFD, 253}, {0xFE, 7925}, {0xA7, 272},
};
static_assert(std::size(Letters) == 134);

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The canonical form of a path for comparing two names of one file; the path itself when it cannot be had.
std::string canonical(const std::string& path) {
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(path, ec);
    return ec ? path : c.string();
}

// The SQLite copies made of Jet result files, by the canonical path of the file they were made from.
std::map<std::string, std::string>& jetCopies() {
    static std::map<std::string, std::string> copies; // copy -> original
    return copies;
}

// The result database a connection is open on: the Jet file its copy came from, else its own file.
std::string openDatabase(const db::Connection& c) {
    const auto it = jetCopies().find(c.fileName());
    return it != jetCopies().end() ? it->second : canonical(c.fileName());
}

bool hasSqliteHeader(const std::string& path) {
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    return in.gcount() == static_cast<std::streamsize>(sizeof head) && std::memcmp(head, "SQLite format 3", 16) == 0;
}

// This process's private folder for the SQLite copies of Jet result files.
const std::string& copyFolder() {
    static files::LockedFolder folder((fs::temp_directory_path() / "Framerep-XXXXXX").string());
    return folder.path();
}

// The file to open for `path`: itself, or its SQLite copy when it is a Jet file; empty when that fails.
std::string sqliteFileFor(const std::string& path) {
    if (hasSqliteHeader(path)) return path;
    if (!jet::isJetFile(path)) return {};
    if (copyFolder().empty()) return {};
    std::string copy = copyFolder() + "/result-XXXXXX";
    const int fd = ::mkstemp(copy.data());
    if (fd < 0) return {};
    ::close(fd);
    std::string error;
    if (!jet::convertJetInChildProcess(path, copy, jet::ConverterLimits{}, error)) return {};
    return copy;
}

} // namespace

ModuleState& moduleState() {
    static ModuleState state;
    return state;
}

brantellib::cTrap& BayLoi() {
    ModuleState& s = moduleState();
    if (!s.BayLoi) s.BayLoi = brantellib::CreateTrap();
    return *s.BayLoi;
}

bool MoKetNoi(std::unique_ptr<db::Connection>& connection, const std::string& path, const std::string&) {
    try {
        const std::string wanted = canonical(path);
        // The same file, also when named in another letter case (the result databases' old platform
        // ignored case); a database whose path merely contains the requested one is another file.
        if (connection && connection->isOpen() &&
            QString::compare(QString::fromStdString(openDatabase(*connection)), QString::fromStdString(wanted),
                             Qt::CaseInsensitive) == 0)
            return true;
        if (connection) connection->close();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        const std::string file = sqliteFileFor(path); // a file that is no database is refused here, unshown
        if (file.empty()) return false;
        connection = db::Connection::open(file, db::OpenMode::ReadWrite);
        return connection->isOpen();
    } catch (...) {
        return false;
    }
}

bool DongKetNoi(std::unique_ptr<db::Connection>& connection, bool release) {
    try {
        if (!connection) return false;
        if (connection->isOpen()) connection->close();
        if (release) connection.reset();
        return true;
    } catch (...) {
        return false;
    }
}

void DongBanGhi(std::unique_ptr<db::DataSet>& recordSet, bool release) {
    if (!recordSet) return;
    for (int attempt = 0;; ++attempt) {
        try {
            if (recordSet->isOpen()) recordSet->close();
            break;
        } catch (...) {
            if (attempt > 0) throw;
            recordSet->cancel();
        }
    }
    if (release) recordSet.reset();
}

bool DropTable(db::Connection& connection, const std::string& name) {
    try {
        const QString wanted = QString::fromStdString(name).toUpper();
        for (const std::string& table : connection.tableNames()) {
            if (QString::fromStdString(table).toUpper() != wanted) continue;
            connection.execute("DROP TABLE " + db::Connection::quoteIdentifier(table));
            break;
        }
        return true;
    } catch (const db::DbError& e) {
        BayLoi().Trap(57, e.what(), 0, "Brantel70", "cDB.cDB.DropTable");
    } catch (const std::exception& e) {
        BayLoi().Trap(57, e.what(), 0, "Brantel70", "cDB.cDB.DropTable");
    }
    return false;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    const bool exists = fs::is_regular_file(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        BayLoi().Trap(ec.value() == EACCES ? 70 : 57, ec.message(), 0, "Vlib01", "cFile.FileExists");
        return false;
    }
    return exists;
}

std::string ChuyenTCVN3SangUnicode(const std::string& text, bool convert) {
    std::string out;
    for (unsigned char b : text) {
        char32_t c = b;
        if (convert) {
            for (const Letter& l : Letters) {
                if (l.tcvn3 == b) {
                    c = l.unicode;
                    break;
                }
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string ChuyenUnicodeSangTCVN3(const std::string& text) {
    std::string out;
    const std::u32string chars = QString::fromStdString(text).toStdU32String();
    for (char32_t c : chars) {
        if (c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        const Letter* found = nullptr;
        for (const Letter& l : Letters) {
            if (l.unicode == c) {
                found = &l;
                break;
            }
        }
        if (found)
            out += static_cast<char>(found->tcvn3);
        else if (c < 256)
            out += static_cast<char>(c);
        else
            appendUtf8(out, c);
    }
    return out;
}

double HeSoDonViDai(const std::string& unit) {
    const QString u = QString::fromStdString(unit).toUpper();
    if (u == QLatin1String("M")) return 100;
    if (u == QLatin1String("CM")) return 1;
    if (u == QLatin1String("MM")) return 0.1;
    return 0;
}

std::int32_t KhoiPhucDauSo() { return 1; }

} // namespace framerep
