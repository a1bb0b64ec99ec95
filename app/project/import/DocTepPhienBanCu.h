#pragma once
// The reader of the older version's plain-text data file (".qzd"): units, nodes, members, member
// sections, supports, load cases with their node and member loads, and the wind zone, read into a
// fresh ProjectTables. No window and no database: the caller completes the project (libraries, grid,
// names, panels) and puts it in place only when everything succeeded.
//
// The file is made of blocks. A block starts at a line whose text, trimmed and in capitals, begins with
// the block keyword and runs to the next keyword line (LaTuKhoa) or the end of the text; inside a block
// empty lines and "//" lines are passed over. Each block reader takes the first line of its keyword,
// wherever it stands.

#include "app/project/io/ProjectTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace kp::qzd {

// Limits that keep a damaged or hostile file within bounded memory and time.
inline constexpr std::uintmax_t KichThuocTepToiDa = 64u * 1024u * 1024u; // bytes of the file
inline constexpr int SoTruongToiDa = 200;       // fields of one split list
inline constexpr int SoTHTaiToiDa = 100;        // load cases
inline constexpr std::size_t SoPhanTuToiDa = 1000000; // nodes, members, sections each
inline constexpr std::size_t SoTaiThanhToiDa = 2000000; // member-case entries (members x cases)

// Progress of the reading: position 0 to 23 and the label of the step.
using TienTrinh = std::function<void(int viTri, const std::string& nhan)>;

struct KetQuaDoc {
    bool ok = false;
    std::string loi;     // what stopped the reading, naming the line (and field) when there is one
    int soTaiBoQua = 0;  // member loads dropped because their member already held 30 in that case
    // Nodes merged into an earlier one at the same place, as (node, the node it became), and members not
    // taken, as (member, the earlier member joining the same two nodes; 0 for one whose two ends are one
    // node), in the file's order; names as the file gives them.
    std::vector<std::pair<int, int>> nutDaGop;
    std::vector<std::pair<int, int>> thanhDaBo;
};

// The message that names the merged nodes and the members not taken ("Các nút trùng vị trí đã được gộp
// ...", "Các thanh không được nhập ..."), at most SoTenLietKe of each with the count of the rest; empty when
// there are none.
inline constexpr std::size_t SoTenLietKe = 20;
std::string ThongBaoGopNutBoThanh(const std::vector<std::pair<int, int>>& nutDaGop,
                                  const std::vector<std::pair<int, int>>& thanhDaBo);

// Trimmed text with the letters a to z in capitals.
std::string VietHoa(std::string_view s);

// True for the keyword lines: equal to one of the block keywords, or beginning with TAITRONG, THTAI,
// TKBETONG, TKTHEP or TCTHIETKE (the text trimmed and in capitals).
bool LaTuKhoa(std::string_view line);

// The text after the first `tuKhoa` in `line`, trimmed, up to the first blank; empty when absent.
std::string LayGiaTri(std::string_view tuKhoa, std::string_view line);

// Splits `text` into exactly `n` trimmed fields: 1 .. n-1 up to each separator, n the rest; fields
// past a missing separator are empty.
std::vector<std::string> TachTruong(std::string_view text, char sep, int n);

// Splits all of `text` at `sep` into trimmed fields, at most SoTruongToiDa (the rest dropped).
std::vector<std::string> TachDanhSach(std::string_view text, char sep);

// 1 TAINUT, 2 TAITHANH, 3 TRUYENTAISAN, 4 TAITAM (the line beginning with it), else -1.
int LoaiKhoiTai(std::string_view line);

// The load code of a load line (the first code text of the table found anywhere in it, 0 when none)
// and its values p1 .. p8 (the list after "=", missing parts zero). False with `loi` naming the part
// that is not a number.
bool MaTaiTrong(std::string_view line, std::uint8_t& ma, std::array<double, 8>& p, std::string& loi);

// Text of the file: UTF-8 when it is valid UTF-8, else TCVN3 bytes decoded.
std::string GiaiMaVanBan(std::string_view bytes);

// Reads the text of a ".qzd" file into `p` (expected fresh). On failure `p` holds a part of the file and
// must be dropped.
KetQuaDoc DocVanBanPhienBanCu(std::string_view text, ProjectTables& p, const TienTrinh& tienTrinh = {});

// Reads the file `path` (at most KichThuocTepToiDa bytes). A file that cannot be read gives
// "Có lỗi khi đọc tệp tin!".
KetQuaDoc DocTepPhienBanCu(const std::string& path, ProjectTables& p, const TienTrinh& tienTrinh = {});

} // namespace kp::qzd
