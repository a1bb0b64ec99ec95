#pragma once
// A most-recently-used list of file paths of bounded length, with menu captions that shorten long paths,
// saved to and loaded from a registry key. Internal to the library: it is not part of its public header.

#include "com/brantellib/ErrRecord.h"
#include "com/brantellib/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brantellib {

class cRegistry;

inline constexpr std::int32_t ErrSubscript = 9;

class cMRUFileList {
public:
    // The capacity; setting it keeps the entries that still fit (FileCount is not changed).
    std::int32_t MaxFileCount() const { return static_cast<std::int32_t>(m_files.size()); }
    void MaxFileCount(std::int32_t n);
    std::int32_t FileCount() const { return m_fileCount; }

    // Entry `i` (1 is the most recent). An index outside 1..MaxFileCount gives the empty text (false)
    // and the subscript error 9 in Err().
    std::string File(std::int32_t i);
    bool FileExists(std::int32_t i);
    // "&" + i + ")  " + the path, shortened to "..." and its last part when longer than 32 characters.
    std::string MenuCaption(std::int32_t i);

    // Puts an existing file at the top: an entry of the same path (ignoring case) moves there and takes
    // the new spelling, a new path enters there and pushes the last entry out of a full list. Nothing
    // happens for a missing file or a folder, nor while the capacity is 0.
    void AddFile(const std::string& sFileName);

    // Saves "MaxCount" (always 4), "Count" and "File1".. under the key `cR` points at; loads them back,
    // keeping only the paths of existing files. False when an error stopped them.
    bool Save(cRegistry& cR);
    bool Load(cRegistry& cR);

    // Stores (reads) the text value `KeyName` under HKEY_CURRENT_USER and the thread's APP_KEY. A
    // registry failure is left in Err().
    void FSaveRegKey(const std::string& KeyName, const Variant& Value);
    std::string FLoadRegKey(const std::string& KeyName);

    const ErrRecord& Err() const { return m_err; }

private:
    bool inRange(std::int32_t i);

    std::vector<std::string> m_files; // entry i at m_files[i - 1]
    std::int32_t m_fileCount = 0;
    ErrRecord m_err;
};

} // namespace brantellib
