#include "app/shell/ProgramVersion.h"

#include "platform/files/StagedFile.h"
#include "shared/Version.h"

#include <QCoreApplication>

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace kp {

namespace fs = std::filesystem;

namespace {

std::string g_thuMucTaiNguyen;

// Reads the number at `pos` and steps past it and one following '.'; false when there is none.
bool nextNumber(std::string_view text, std::size_t& pos, long& value) {
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end == first || value < 0) return false;
    pos = static_cast<std::size_t>(end - text.data());
    if (pos < text.size() && text[pos] == '.') ++pos;
    return true;
}

std::string twoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

std::string LayPhienBanDayDu() { return versionText(); }

std::string LayPhienBanHienThi(std::string_view text) {
    std::size_t pos = 0;
    long major = 0, minor = 0, release = 0;
    if (!nextNumber(text, pos, major) || !nextNumber(text, pos, minor) || !nextNumber(text, pos, release)) return {};
    return std::to_string(major) + "." + twoDigits(minor) + twoDigits(release);
}

std::string LayPhienBanHienThi() { return LayPhienBanHienThi(versionText()); }

std::string thuMucTaiNguyen() {
    if (!g_thuMucTaiNguyen.empty()) return g_thuMucTaiNguyen;
    return (fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Templates").string();
}

void setThuMucTaiNguyen(const std::string& folder) { g_thuMucTaiNguyen = folder; }

void LuuTaiNguyenRaTep(const std::string& ResName, const std::string& ResType, const std::string& FileName) {
    if (ResName != "TempZRM" || ResType != "DTA") {
        throw std::runtime_error("Không có tài nguyên " + ResName + " kiểu " + ResType);
    }
    const fs::path source = fs::path(thuMucTaiNguyen()) / "TempZRM.mdb";
    // Copied into a private folder beside the target and renamed over it when whole (StagedFile.h): a failed
    // copy leaves the old file, a read-only old file is replaced all the same, and a device, folder, socket
    // or pipe at the name is refused.
    if (std::string why; !files::copyFileStaged(source.string(), FileName, why))
        throw std::runtime_error("Không ghi được tệp " + FileName + ": " + why);
    // The installed template may be read-only; the working copy must be writable by its owner.
    std::error_code ec;
    fs::permissions(FileName, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

std::string LayDuongDanNgan(const std::string& path) { return path; }

} // namespace kp
