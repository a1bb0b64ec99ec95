#pragma once
// Moving the selected nodes and copying the selected members along a vector. Steps without a window; the
// main window then refreshes the grid, the names and the views. Lengths in the project length unit; HSmm is
// the number of millimetres in one unit (two points coincide within 1 mm in each coordinate).

#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp::input {

inline constexpr const char* ThongBaoChuaChonThanh = "Bạn chưa chọn thanh nào!";

// The range a node's coordinates must keep to, in the unit of HSmm millimetres: siteCoordinateBound either
// side of the origin, as a message states it: "(từ -10000000 đến 10000000 m)".
std::string PhamViToaDo(double HSmm);

// The first coordinate of the point (x, y, z) beyond that range, as "X = 10000012.5 m"; empty when all
// lie within it.
std::string NgoaiPhamViToaDo(double x, double y, double z, double HSmm);

// Checks a move where the nodes land, without changing anything: the message naming the first selected node
// that (dx, dy, dz) would carry out of the range, its coordinate and the range; empty when none.
std::string KiemTraGioiHanDichChuyen(const Model& model, double dx, double dy, double dz, double HSmm);

// Adds (dx, dy, dz) to every selected node and clears the selection of every node, member and slab panel.
// False, with nothing changed, when no node is selected or the vector is (0, 0, 0). Nodes that come to
// coincide with others are not merged here (saving the project merges coincident nodes).
bool DichChuyenNut(Model& model, double dx, double dy, double dz);

// The slab panels after nodes were moved. A panel keeps its records when its corner nodes are still on one
// level: its plan outline (DinhOffSet, each vertex by the move of the corner of the same position) and its
// centre (by the mean move of its corners) follow the nodes, its level is the corners' level. A panel whose
// corners no longer share a level (within 1 mm) must go.
struct TamBiXoa {
    int Ten = 0;      // panel name
    std::string tang; // the storey it stood on: its name, else "cao độ " and the level
    std::string truc; // the main axes around it where it stood ("trục 1-2/A-B"; TrucQuanhTam), or empty
    std::string tai;  // its loads, "TINHTAI -0.1233; HOATTAI1 -0.15"; empty when it carries none
};

// The panels that must go, in array order, from the corner positions of the model as it is now. `truoc` is
// the model before the move: the storey of each panel is read from its old level.
std::vector<TamBiXoa> TamPhaiXoa(const Model& truoc, const Model& sau, double HSmm);

// The message that names the panels that went: "Đã xóa n ô sàn có tải trọng: ô sàn 45 (trục 1-2/A-B) ở Tầng 5 (TINHTAI
// -0.1233), ..." for the loaded ones, then "Đã xóa n ô sàn không có tải trọng: ..." for the others, then
// the question whether to keep the change. Empty when none went.
std::string ThongBaoXoaTam(const std::vector<TamBiXoa>& xoa);

// Removes the panels of `xoa` and moves the outlines, centres and levels of the others with their corners
// (from their positions in `truoc`).
void CapNhatTamSauDichChuyen(Model& sau, const Model& truoc, const std::vector<TamBiXoa>& xoa, double HSmm);

// Positions in MangThanh, ascending, of the members whose two end nodes coincide as the save sees them
// (within the program's geometric tolerance, which the save's clean-up merges by; `HSmm` millimetres per
// project unit).
std::vector<int> ThanhChieuDaiKhong(const Model& model, double HSmm);

// Removes the members of ThanhChieuDaiKhong from `sau` (the others keep their order), their point loads
// going to each one's start node (TaiTapTrungVeNut, the local ones along its axes in `truoc`, the model
// before the edit), and returns the text that names them with their loads, where their point loads went and
// the loads that went with them; empty when there is none. With `chiMoTa` only the text is made. `HSmm`:
// millimetres per project unit.
std::string XoaThanhChieuDaiKhong(Model& sau, const Model& truoc, bool chiMoTa, double HSmm);

// Moves the selected nodes as DichChuyenNut and keeps the slab panels with them. A move that would carry a
// node out of the coordinate range is refused with the message of KiemTraGioiHanDichChuyen, nothing changed.
// When members would lose
// their length, the user is first asked with the text of XoaThanhChieuDaiKhong; Yes removes them so. When a
// panel must go, the user is asked (the installed notifier, Yes/No) with ThongBaoXoaTam. No to either puts
// the model back as it was and returns false. True when the move was kept.
bool DichChuyenNutGiuTam(Model& model, double dx, double dy, double dz, double HSmm);

// The steps of DichChuyenNutGiuTam after the nodes of `model` moved from where they stand in `truoc` (the
// model before the move, by any command that moves nodes): members come to zero length and panels that must
// go are asked about as there, and the kept panels follow their corners. False, `model` put back to
// `truoc`, when refused.
bool GiuTamSauDichChuyen(Model& model, const Model& truoc, double HSmm);

struct KetQuaSaoChep {
    std::string Loi;            // the refusal message; empty when the copy ran
    std::vector<int> ThanhMoi;  // positions in MangThanh of the members created
};

// Checks a copy where it lands, without changing anything: the ends of the last copy within the coordinate
// range (PhamViToaDo), and the nodes the copies may make within MaxNodes. The message, which names the number
// of copies, the range, the member whose copy leaves it and the coordinate, or an empty text.
std::string KiemTraGioiHanSaoChep(const Model& model, int SoLan, double vx, double vy, double vz, double HSmm);

// Copies every selected member SoLan times, copy d shifted by d * (vx, vy, vz), and deselects it. Each end
// of a copy is the first node that coincides with its target (made real: NutAo cleared) or a new node. A copy
// that would join two nodes already joined by a member (either way round) is not made and gives its name
// back to DemThanh; the nodes made for it stay. Copies are unselected and own a copy of the member's loads.
// Refused with ThongBaoChuaChonThanh, nothing changed, when no member is selected, and with the message of
// KiemTraGioiHanSaoChep when the copies would pass a bound. SoLan below 1 copies nothing but still deselects
// the members.
KetQuaSaoChep SaoChepThanh(Model& model, int SoLan, double vx, double vy, double vz, double HSmm);

} // namespace kp::input
