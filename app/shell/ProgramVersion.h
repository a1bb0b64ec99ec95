#pragma once
// The program's version texts and its built-in resources.
//
// The version is the program's own constant (kp::versionText, "5.20.1215.0"); the stored layout version
// is kp::PhienBan and is never derived from these texts at run time.

#include <string>
#include <string_view>

namespace kp {

// The full version text, "5.20.1215.0".
std::string LayPhienBanDayDu();

// The version for display: the major number, ".", the minor number and the release number, the minor and
// the release each with a "0" in front when below 10; the build number is not shown. "5.20.1215.0" gives
// "5.201215", "5.2.3.0" gives "5.0203". Empty for a text that does not start with three numbers.
std::string LayPhienBanHienThi(std::string_view versionText);
std::string LayPhienBanHienThi();

// Folder of the built-in resources: the folder "Templates" beside the program, unless set otherwise
// (tests point it at the build's template folder).
std::string thuMucTaiNguyen();
void setThuMucTaiNguyen(const std::string& folder);

// Writes the built-in resource `ResName` of type `ResType` to `FileName`, replacing any file there (a
// read-only file included); the new file is writable by its owner. The one resource is "TempZRM" of type
// "DTA", the empty project database Templates/TempZRM.mdb. Throws std::runtime_error, naming the resource
// or the file, when the resource is unknown or missing or the file cannot be written; a file that was
// there is then left as it was.
void LuuTaiNguyenRaTep(const std::string& ResName, const std::string& ResType, const std::string& FileName);

// Paths need no short form here: the path unchanged.
std::string LayDuongDanNgan(const std::string& path);

} // namespace kp
