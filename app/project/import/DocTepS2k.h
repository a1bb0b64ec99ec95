#pragma once
// The reader of a SAP2000 text model (".s2k"): units, joints, restraints, frame sections, frames and
// load cases with distributed span loads, into a fresh ProjectTables, without a window. The materials and
// design types come from the system database. The caller puts the model in place only when the reading
// succeeded.
//
// A block starts at its keyword line (SYSTEM, JOINT, RESTRAINT and FRAME SECTION: the line begins with
// the keyword; FRAME and LOAD: the line is the keyword) and runs to a line of one word or an empty line
// (JOINT: while its lines have exactly four words; LOAD: to an empty line). Each reader takes the first
// keyword line wherever it stands.

#include "app/project/io/ProjectTables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kp::s2k {

inline constexpr std::uintmax_t KichThuocTepToiDa = 64u * 1024u * 1024u;
inline constexpr int SoTuToiDa = 20;                     // words of one line
inline constexpr std::size_t SoPhanTuToiDa = 1000000;    // joints, frames, sections each
inline constexpr std::size_t SoTaiThanhToiDa = 2000000;  // member-case entries (frames x cases)

struct KetQuaDoc {
    bool ok = false;
    std::string loi;       // what stopped the reading, naming the line when there is one
    int soTaiBoQua = 0;    // span loads dropped: their frame already held 30 in that case
};

// Words of `line` at `sep` (runs of blanks count as one), at most SoTuToiDa.
std::vector<std::string> TachTu(std::string_view line, char sep);

// The text after the first `tuKhoa` in `tu`, trimmed, up to the first blank; empty when absent.
std::string LayGiaTriSau(std::string_view tuKhoa, std::string_view tu);

// Text of the file: UTF-8 when valid, else Windows-1258.
std::string GiaiMaVanBan(std::string_view bytes);

// Reads the text into `p` (expected fresh); `heThongFile` is the system database of the materials and
// design types (when it does not open, those lists stay empty and the sections are still read).
KetQuaDoc DocVanBanS2k(std::string_view text, const std::string& heThongFile, ProjectTables& p);
KetQuaDoc DocTepS2k(const std::string& path, const std::string& heThongFile, ProjectTables& p);

} // namespace kp::s2k
