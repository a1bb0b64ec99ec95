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
//
// SAP2000 writes its text files since version 8 in another layout, as tables ("TABLE:  \"JOINT
// COORDINATES\"" followed by lines of Name=Value pairs). Such a file is recognised and refused with a
// message that says so; it is not read as a damaged file of the block layout.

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

// Loads of one kind that the reader does not take (joint forces, point loads on spans ...).
struct TaiKhongNhap {
    std::string kieu; // the TYPE= text of their group, empty when the lines stand under no TYPE= line
    int so = 0;
};

struct KetQuaDoc {
    bool ok = false;
    std::string loi;       // what stopped the reading, naming the line when there is one
    int soTaiBoQua = 0;    // span loads dropped: their frame already held 30 in that case
    int soTaiPhanBoBoQua = 0; // distributed span loads not taken: no such frame, a direction not read, no length
    std::vector<TaiKhongNhap> taiKhongNhap; // the other kinds, in the order they first appear
};

enum class DangTep {
    Khoi,   // the block layout that this reader reads
    Bang,   // the table layout of SAP2000 version 8 and later
    Khac,   // neither
};

// The layout of a text: Bang when a line begins with "TABLE:" or the first line is "File ... was saved on
// ...", else Khoi when a line begins with SYSTEM, else Khac.
DangTep NhanDangTep(std::string_view text);

// The refusal of a file in the table layout, naming `path`.
std::string LoiDangBang(const std::string& path);

// The closing message of a read model: the loads left out by kind, the span loads dropped at 30 and the
// members whose sections the program cannot design; empty when there is nothing to say.
std::string ThongBaoKetThuc(const KetQuaDoc& kq, const Model& m);

// Words of `line` at `sep` (runs of blanks count as one), at most SoTuToiDa.
std::vector<std::string> TachTu(std::string_view line, char sep);

// The text after the first `tuKhoa` in `tu`, trimmed, up to the first blank; empty when absent.
std::string LayGiaTriSau(std::string_view tuKhoa, std::string_view tu);

// Text of the file: UTF-8 when valid, else Windows-1258.
std::string GiaiMaVanBan(std::string_view bytes);

// Reads the text into `p` (expected fresh); `heThongFile` is the system database of the materials and
// design types (when it does not open, those lists stay empty and the sections are still read).
// `tenTep` names the file in the messages.
KetQuaDoc DocVanBanS2k(std::string_view text, const std::string& heThongFile, ProjectTables& p,
                       const std::string& tenTep = {});
KetQuaDoc DocTepS2k(const std::string& path, const std::string& heThongFile, ProjectTables& p);

} // namespace kp::s2k
