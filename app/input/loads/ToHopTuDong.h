#pragma once
// The automatic load combinations of the combination manager (TCVN 2737-95): the generator over the
// project's load cases, the turning of its groups into combinations, and the manager's steps that need no
// window: "Tạo tổ hợp", the confirmation and the direct entry's checks.
//
// The generator is the archive's (norvikcsdl::generateCombinations); the manager asks it for the
// combinations "gravity + dynamic pairs" of a direction whose dynamic-wind cases have no static case of
// the negative kind.

#include "archive/CombinationGenerator.h"
#include "shared/model/Model.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kp::input {

using KtentaiPre = norvikcsdl::Ktentai;
using KnhomtaiPre = norvikcsdl::Knhomtai;
using KdstaithPre = norvikcsdl::Kdstaith;

// Groups 1..n of the load cases `DsTai` in NhomTai[1..n] (NhomTai[0] stays an empty group). ThanhCong is
// false when the computation failed; NhomTai then holds element 0 only.
void TaoToHopTuDong(const std::vector<KtentaiPre>& DsTai, bool GioDoiChieu, std::vector<KnhomtaiPre>& NhomTai,
                    bool& ThanhCong);

// The component text of a group: factors "#0.00#", case names as stored.
std::string thanhPhanNhom(const KnhomtaiPre& nhom);

// Group i of NhomTai[1..n] as combination "THTD" + i: Chon true, HienThi and TuDong false.
std::vector<TTohoptaitrong> toHopTuNhom(const std::vector<KnhomtaiPre>& NhomTai);

// Combination kinds of the manager's case list: caption, code and the default factors THCB 1..4.
struct KieuToHop {
    const char* ten;
    const char* ma;
    std::array<double, 4> heSo;
};
extern const std::array<KieuToHop, 12> KieuToHopMacDinh;
// The kind of a stored code: "KTT" reads as "Không tổ hợp"; -1 for a code outside the table.
int kieuTheoMa(const std::string& ma);
// The kinds "Mặc định" gives the first eight rows by position.
extern const std::array<int, 8> KieuMacDinhTheoDong;
// The kind "Mặc định" gives row `dong` (from 0) of the case list, whose case is named `ten` and stored with
// the kind code `ma`: a case whose name or code says which static wind it is ("GXDuong" or "GX+" for
// "Gió phương X+", "GXAm" or "GX-", "GYDuong" or "GY+", "GYAm" or "GY-"; names ignoring case, the name
// first) gets that wind's kind, whatever its row; any other case the kind of its row by position, -1
// (unchanged) beyond the eighth row.
int kieuMacDinh(std::size_t dong, const std::string& ten, const std::string& ma);

// A row of the manager's case list.
struct DongTruongHop {
    bool chon = true;
    std::string ten;
    int kieu = -1;                  // position in KieuToHopMacDinh, -1 none
    std::array<double, 4> heSo{};   // THCB 1 .. 4
};

// The rows the manager shows for the cases: ticked, the kind of the stored code and its default factors.
std::vector<DongTruongHop> dongTheoTruongHop(const std::vector<TTruonghoptai>& ds);

// "Tạo tổ hợp" on the working copies DsTruongHopTai2 and DsToHop2. Returns the message to show (the two
// preconditions, or "Không tạo được tổ hợp tải trọng" when the generator fails; nothing changes then),
// or nothing when the combinations were made: the ticked rows' kinds and factors are written into their
// cases, the combinations named "THTD..." are replaced by the new ones after the others, and `TTDH`
// receives the name of the first combination.
std::optional<std::string> taoToHop(Model& model, const std::vector<DongTruongHop>& dong, bool GioDoiChieu,
                                    std::string& TTDH);

// The direct entry's checks of a combination against the list (`boQua`: the position of the edited
// combination, -1 when adding). Returns the message, empty when the name and components are acceptable.
std::string kiemTraToHop(const std::vector<TTohoptaitrong>& ds, int boQua, const std::string& ten,
                         const std::string& thanhPhan);

} // namespace kp::input
