/*
 * Keeps a list of recently used files, newest first, and moves it to and from the registry.
 * m_files holds one slot for each allowed entry and m_fileCount says how many are in use; callers
 * count positions from 1, the vector from 0. Save and Load work on a cRegistry that the caller has
 * already pointed at a section, whereas FSaveRegKey and FLoadRegKey make their own from the shared
 * APP_KEY.
 */
#include "com/brantellib/cMRUFileList.h"

#include "com/brantellib/LibraryState.h"
#include "com/brantellib/RegistryFactory.h"
#include "com/brantellib/cRegistry.h"

#include <QString>

#include <filesystem>

namespace brantellib {

namespace {

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Fractions are cut off, and a text needs only to start with a number: "12ab" gives 12. Texts
// without one or beyond 64 bits, empty values and byte arrays raise error 13.
std::int64_t asNumber(const Variant& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*s);
        } catch (...) {
            throw detail::ComError(13, "Type mismatch");
        }
    }
    throw detail::ComError(13, "Type mismatch");
}

} // namespace

// Shrinking drops the oldest entries at the end, growing adds empty slots, and zero or less
// empties the list.
void cMRUFileList::MaxFileCount(std::int32_t n) { m_files.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }

// Clears the error before testing, so File, FileExists and MenuCaption need not do it themselves.
bool cMRUFileList::inRange(std::int32_t i) {
    m_err = {};
    if (i >= 1 && i <= MaxFileCount()) return true;
    m_err = {ErrSubscript, "Subscript out of range", "Brantellib"};
    return false;
}

std::string cMRUFileList::File(std::int32_t i) { return inRange(i) ? m_files[i - 1] : std::string(); }

bool cMRUFileList::FileExists(std::int32_t i) { return inRange(i) && !m_files[i - 1].empty(); }

std::string cMRUFileList::MenuCaption(std::int32_t i) {
    if (!inRange(i)) return {};
    const QString p = QString::fromStdString(m_files[i - 1]);
    const qsizetype length = p.size();
    QString shown = p;
    if (length > 32) {
        // Positions counted from 1; a "/" is near when at most 32 characters are left from it to the end.
        qsizetype leftmostNear = -1, leftmost = -1;
        bool anyFar = false;
        for (qsizetype k = 0; k < length; ++k) {
            if (p[k] != QLatin1Char('/')) continue;
            if (leftmost < 0) leftmost = k;
            if (length - (k + 1) <= 32) {
                if (leftmostNear < 0) leftmostNear = k;
            } else {
                anyFar = true;
            }
        }
        // Shortens only when some "/" has more than 32 characters after it. In a 40-character path
        // with slashes at 0, 5 and 12, these leave 39, 34 and 27, so the text becomes "..." and
        // the part from 12 on. If even the last one is far, the cut is at the first slash.
        if (anyFar) shown = QStringLiteral("...") + p.mid(leftmostNear >= 0 ? leftmostNear : leftmost);
    }
    return "&" + std::to_string(i) + ")  " + shown.toStdString();
}

void cMRUFileList::AddFile(const std::string& sFileName) {
    m_err = {};
    if (!isFile(sFileName) || m_files.empty()) return;
    const QString wanted = QString::fromStdString(sFileName);
    std::int32_t k = 0;
    for (std::int32_t j = 1; j <= m_fileCount && j <= MaxFileCount(); ++j) {
        // Case is ignored, so a path differing only in case moves to the front instead of being
        // listed twice.
        if (QString::compare(QString::fromStdString(m_files[j - 1]), wanted, Qt::CaseInsensitive) == 0) {
            k = j;
            break;
        }
    }
    if (k == 0) {
        if (m_fileCount < MaxFileCount()) ++m_fileCount;
        k = m_fileCount;
    }
    // Runs from the back so that no entry is overwritten before it is copied. With A, B, C and C
    // added again, k is 3: B moves to the third slot, A to the second, and C goes first.
    for (std::int32_t j = k - 1; j >= 1; --j) m_files[j] = m_files[j - 1];
    m_files[0] = sFileName;
}

bool cMRUFileList::Save(cRegistry& cR) {
    m_err = {};
    auto put = [&](const std::string& name, std::int32_t type, const Variant& v) {
        cR.ValueKey(name);
        cR.ValueType(type);
        cR.Value(v);
        // Throwing ends the save at the first failed value; those written before it stay in the
        // registry.
        if (cR.Err()) throw detail::ComError(cR.Err().Number, cR.Err().Description, cR.Err().Source);
    };
    try {
        put("MaxCount", REG_DWORD, std::int64_t{4});
        put("Count", REG_DWORD, std::int64_t{m_fileCount});
        for (std::int32_t n = 1; n <= m_fileCount; ++n) {
            if (n > MaxFileCount()) throw detail::ComError(ErrSubscript, "Subscript out of range");
            put("File" + std::to_string(n), REG_SZ, m_files[n - 1]);
        }
        return true;
    } catch (const detail::ComError& e) {
        m_err = {e.number, e.what(), e.source};
        return false;
    }
}

bool cMRUFileList::Load(cRegistry& cR) {
    m_err = {};
    auto get = [&](const std::string& name) {
        cR.ValueKey(name);
        return cR.Value();
    };
    try {
        // A missing key is no error: the list stays as it is and the call succeeds.
        if (cR.KeyExists()) {
            const std::int64_t max = asNumber(get("MaxCount"));
            MaxFileCount(static_cast<std::int32_t>(max));
            if (max > 0) {
                std::int64_t count = asNumber(get("Count"));
                if (count == 0) count = 1;
                std::int32_t kept = 0;
                for (std::int64_t n = 1; n <= count; ++n) {
                    const Variant v = get("File" + std::to_string(n));
                    const auto* path = std::get_if<std::string>(&v);
                    // Entries whose file is gone are skipped and the rest close up: if File1 is
                    // missing, File2 lands in the first slot.
                    if (!path || *path == " " || !isFile(*path)) continue;
                    if (kept >= MaxFileCount()) throw detail::ComError(ErrSubscript, "Subscript out of range");
                    m_files[kept++] = *path;
                }
                m_fileCount = kept;
            }
        }
        if (m_fileCount == 0) m_fileCount = 1;
        return true;
    } catch (const detail::ComError& e) {
        m_err = {e.number, e.what(), e.source};
        return false;
    }
}

void cMRUFileList::FSaveRegKey(const std::string& KeyName, const Variant& Value) {
    auto r = detail::makeRegistry();
    r->ClassKey(HKEY_CURRENT_USER);
    r->SectionKey(detail::state().APP_KEY);
    r->ValueKey(KeyName);
    r->ValueType(REG_SZ);
    r->Value(Value);
    // Copied out because the registry object, and its error with it, ends with this call.
    m_err = r->Err();
}

std::string cMRUFileList::FLoadRegKey(const std::string& KeyName) {
    auto r = detail::makeRegistry();
    r->ClassKey(HKEY_CURRENT_USER);
    r->SectionKey(detail::state().APP_KEY);
    r->ValueKey(KeyName);
    r->ValueType(REG_SZ);
    const Variant v = r->Value();
    m_err = r->Err();
    return toText(v);
}

} // namespace brantellib
