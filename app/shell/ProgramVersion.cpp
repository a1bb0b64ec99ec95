#include "app/shell/ProgramVersion.h"

#include "platform/files/ReplaceTarget.h"
#include "shared/Version.h"

#include <QCoreApplication>

#include <charconv>
#include <filesystem>
#include <fstream>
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
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("Không đọc được tài nguyên " + ResName + " (" + source.string() + ")");

    // Written beside the target under a temporary name and renamed over it, so that a failed write leaves
    // the old file and a read-only old file is replaced all the same.
    const fs::path target(FileName);
    // A device, folder, socket or pipe at the name is never replaced by the rename below.
    if (const std::string why = files::notReplaceableVi(FileName); !why.empty())
        throw std::runtime_error("Không ghi được tệp " + FileName + ": " + why);
    const fs::path temporary = target.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << in.rdbuf()) || !out.flush()) {
            out.close();
            std::error_code ec;
            fs::remove(temporary, ec);
            throw std::runtime_error("Không ghi được tệp " + FileName);
        }
    }
    std::error_code ec;
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("Không ghi được tệp " + FileName);
    }
}

std::string LayDuongDanNgan(const std::string& path) { return path; }

} // namespace kp
