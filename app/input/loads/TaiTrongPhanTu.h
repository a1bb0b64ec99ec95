#pragma once
// The loads of nodes, members and slab panels for one load case, without a window: the rules of the member
// load list, the node, member point, member distributed, wall and slab load commands, and the values worked
// out from the wall and slab libraries.
//
// Every command checks all of its input first (values, positions of every selected member, room in every
// member list) and changes the model only when everything passed: a refused command has shown its message
// and left loads, case maxima, the current case and the selection as they were. Values are stored as given,
// in the project's current units; positions along a member are fractions of its length from its start node.

#include "shared/model/Model.h"
#include "shared/model/TThuVienTaiSan.h"
#include "shared/model/TThuVienTaiTuong.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kp::input {

// The action of a load command: 0 add to the loads there, 1 replace them, 2 delete them.
enum class HanhDongTai { Them = 0, ThayThe = 1, Xoa = 2 };

// The current load case and the one before the last command that changed it (ProjInforsBeside::THTaiHienHanh
// and TTrangThaiTai::TruongHopTaiTruoc).
struct TruongHopHienHanh {
    std::uint8_t& hienHanh;
    std::uint8_t& truoc;
    // Makes `c` the current case, remembering the previous one.
    void chon(int c) {
        truoc = hienHanh;
        hienHanh = static_cast<std::uint8_t>(c);
    }
};

// ---- the member load list ------------------------------------------------------------------------------

// True when `soMoi` more loads fit into the list (30 at most).
bool conCho(const TTThanh& list, int soMoi);
// Appends `tai` as the last load; false, with the list unchanged, when the list is full.
bool themTai(TTThanh& list, const TTaiThanh& tai);
// Removes every load of the list.
void xoaTai(TTThanh& list);
// Makes `tai` the only load of the list.
void thayTai(TTThanh& list, const TTaiThanh& tai);
// Raises the largest magnitudes of a case (drawing scales) to at least |value|.
void nangMaxTTPB(TTruonghoptai& c, double value);
void nangMaxTTTT(TTruonghoptai& c, double value);

// "Thanh <name> đã có đủ 30 tải trọng của trường hợp tải <case>".
std::string thongBaoDayTai(int tenThanh, const std::string& tenTruongHop);

// ---- one frame for the member load commands -------------------------------------------------------------

// A member load command. The positions are the distances as typed: fractions of the member (relative) or
// lengths from the start node in the project's length unit of HSmm millimetres (exact). `taoTai` makes the loads of one
// member from the four fractions of that member; it is called once per selected member and must not touch the model.
struct LenhTaiThanh {
    int truongHop = 0; // 0-based case position
    HanhDongTai hanhDong = HanhDongTai::ThayThe;
    bool chinhXac = false;                // exact distances
    std::array<double, 4> khoangCach{};   // the four distances as typed
    int soKhoangCach = 4;                 // how many of them are positions (the others are ignored)
    std::function<std::vector<TTaiThanh>(const std::array<double, 4>& r)> taoTai;
    double maxTaiPhanBo = 0;              // raises MaxTTPB of the case
    double maxTaiTapTrung = 0;            // raises MaxTTTT of the case
    double HSmm = 1000;                   // millimetres per project length unit (exact distances)
};

// Millimetres per unit of the project length unit `DVMoiDai` ("M" 1000, "CM" 10, "MM" 1); 1000 while the
// unit is not known (a dialog given no units works in metres).
double mmMoiDonViDai(const std::string& DVMoiDai);

// The outcome of a command: `ok`, or the distance (1 to 4) at fault, 0 when the fault is not a distance.
struct KetQuaLenh {
    bool ok = false;
    int khoangCachLoi = 0;
};

// Runs a member load command on the selected members. Checks first, for every selected member in list order:
// relative positions between 0 and 1 ("Khoảng cách tương đối phải nằm trong khoảng từ 0 đến 1"), exact
// distances converted by DoiKhoangCachTuyetDoiSangTuongDoi ("Sai khoảng cách tuyệt đối"; a negative distance
// is refused with the same message), and for "add" room in the member's list. Delete needs no position.
// Then the case's maxima are raised, the case becomes current, each selected member's entry is changed and
// the member deselected. The case must exist.
KetQuaLenh apDungTaiThanh(Model& model, TruongHopHienHanh th, const LenhTaiThanh& lenh);

// ---- node loads -----------------------------------------------------------------------------------------

// The node load command on the selected nodes. `v` is fx, fy, fz, mx, my, mz. Add and replace with six zeros
// show "Bạn chưa nhập giá trị tải trọng cho nút" and return false. Add raises MaxTTTT by each new force total
// (not the moments); replace by all six values, once, whether or not a node is selected; delete does not.
bool apDungTaiNut(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, const std::array<double, 6>& v);

// ---- member point loads ---------------------------------------------------------------------------------

// The kind of a point load for the direction chosen (0 "Trọng lực", 1 "1", 2 "2", 3 "3", 4 "X", 5 "Y",
// 6 "Z"): forces 9, 1, 2, 3, 7, 8, 9; moments 12, 4, 5, 6, 10, 11, 12.
std::uint8_t kieuTaiTapTrung(bool momen, int phuong);
// The kind of a distributed load: 20, 15, 16, 17, 18, 19, 20.
std::uint8_t kieuTaiPhanBo(int phuong);

// The point-load command: up to four values at four positions; gravity reverses every value's sign.
KetQuaLenh apDungTaiTapTrungThanh(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool momen,
                                  int phuong, bool chinhXac, const std::array<double, 4>& khoangCach,
                                  const std::array<double, 4>& giaTri, double HSmm = 1000);

// ---- member distributed loads ---------------------------------------------------------------------------

// The station checks of a piecewise-linear load, on the distances as typed: two stations within 0.001 of
// each other, the earlier not zero ("Khoảng cách vị trí i và j giống nhau\rVui lòng nhập lại"), or a station
// below the one before it and not zero ("Các vị trí cần nhập theo thứ tự tăng dần! Vui lòng nhập lại"). The
// message, or empty when the stations are good.
std::string kiemTraTram(const std::array<double, 4>& d);

// Cuts four stations into linear pieces plus a uniform load, with `kieu` on each: piece i from (r_i, q_i) to
// (r_i+1, q_i+1) when d_i+1 > d_i and one of the two values is not zero, then (0, u) to (1, u) when u is not
// zero. `d` are the distances as typed (they decide the pieces), `r` the fractions stored.
std::vector<TTaiThanh> catTaiPhanBo(std::uint8_t kieu, const std::array<double, 4>& d, const std::array<double, 4>& r,
                                    const std::array<double, 4>& q, double u);

// The distributed-load command: station checks, nothing at all for all-zero values with add or replace
// (returns false without a message), then the pieces; gravity reverses every value's sign.
KetQuaLenh apDungTaiPhanBoThanh(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, int phuong,
                                bool chinhXac, const std::array<double, 4>& khoangCach,
                                const std::array<double, 4>& giaTri, double giaTriDeu, double HSmm = 1000);

// ---- wall loads -----------------------------------------------------------------------------------------

// The design load of a wall per unit length in the project's units: q = sum of ChieuDay x TLRieng (Gamma) x H x
// HSVT over the wall type's layers (tons and metres, H the storey height in metres), times the opening factor
// n when n is not 0, times Force / Length of the conversion from tons and metres to the project's units. Not
// rounded.
double giaTriTaiTuong(const std::vector<TThuVienTaiTuong>& lop, double H, double n, const std::string& DVMoiLuc,
                      const std::string& DVMoiDai);

// The wall-load command. With `deu` the load runs over the whole member with value U; otherwise from distance
// d1 with value A to d2 with value B (relative or exact), d1 below d2 ("Khoảng cách đầu phải nhỏ hơn khoảng
// cách cuối", distance 1 at fault). Positive values act downward (kind 20, signs reversed). Add and replace
// with both values of the load 0 return false without a message; delete ignores the values.
KetQuaLenh apDungTaiTuong(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool deu, bool chinhXac,
                          double d1, double d2, double A, double B, double U, double HSmm = 1000);

// ---- slab loads -----------------------------------------------------------------------------------------

// The design load of a slab finish per unit area in the project's units: the sum of the layers' TTTT (T/m2)
// times Force / Length^2. Not rounded.
double giaTriTaiSan(const std::vector<TThuVienTaiSan>& lop, const std::string& DVMoiLuc, const std::string& DVMoiDai);

// The slab-load command on the selected panels: add fz -= x, replace fz = -x, delete fz = 0; each panel is
// deselected; the case becomes current (the previous case and the maxima are not changed).
void apDungTaiTam(Model& model, std::uint8_t& hienHanh, int truongHop, HanhDongTai hd, double x);

// ---- library rows ---------------------------------------------------------------------------------------

// The layers of one wall type (slab finish) named `ten` in stored order, read from the system database with
// the name as a bound parameter and compared without regard to case. False when the database or the table
// cannot be read (the cause has been shown); `out` is then empty.
bool docLopTuong(const std::string& heThongFile, const std::string& ten, std::vector<TThuVienTaiTuong>& out);
bool docLopSan(const std::string& heThongFile, const std::string& ten, std::vector<TThuVienTaiSan>& out);

} // namespace kp::input
