#pragma once
// Inserting storeys by copying the content of a storey level, and deleting a storey with the levels above
// closing the gap. Steps without a window on the model arrays; the main window then refreshes the grid, the
// direction classes, the names and the views.
//
// Storeys are given by their position in MangTang (0 the lowest). Lengths are in the project length unit;
// HSmm is the number of millimetres in one unit. A level holds a node when the node's z differs from the
// level by less than 10 mm for the insertion and 1 mm for the deletion.

#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp::input {

struct ThamSoThemTang {
    std::string TenTang; // name of the inserted storey; with more than one, "-1", "-2" ... are appended
    double ChieuCao = 0; // storey height, project length unit, above 0
    int SoLuong = 1;     // number of storeys inserted, at least 1
    int ViTri = 0;       // P: the new storeys go directly above this storey
    int LayTheo = 0;     // S: the storey whose nodes, beams, columns and slabs are copied
};

// The distance within which a node lies on a storey's level for the insertion, in the length unit of HSmm
// millimetres: the least height a storey may have (geometry::storeyLevelTolerance, 10 mm).
double KhoangCachCaoDoTang(double HSmm);

// The messages of refused input.
inline constexpr const char* ThongBaoChuaDatTenTang = "Bạn chưa đặt tên tầng!";
inline constexpr const char* ThongBaoChieuCaoTang = "Chiều cao tầng phải lớn hơn 0!";
inline constexpr const char* ThongBaoSoLuongTang = "Số lượng tầng thêm phải từ 1 trở lên!";
inline constexpr const char* ThongBaoChonTang = "Bạn chưa chọn tầng!";
inline constexpr const char* ThongBaoXoaTangThapNhat = "Không thể xóa tầng thấp nhất!";

// Checks the input of an insertion without changing anything: the message of the first fault, or an empty
// text when the insertion can go ahead. A name made only of blanks counts as empty.
std::string KiemTraThemTang(const Model& model, const ThamSoThemTang& ts);

// The name of the count in the message of a count beyond the bound.
inline constexpr const char* ThongBaoSoLuongTangToiDa = "Số lượng tầng thêm";
// The beginning of the message of a storey height below the level tolerance (10 mm).
inline constexpr const char* ThongBaoChieuCaoTangKhoang = "Chiều cao tầng phải từ";
// The beginning of the message of a top level beyond the bound.
inline constexpr const char* ThongBaoCaoDoDinh = "Cao độ đỉnh công trình";

// Checks where an insertion's numbers add up, without changing anything (ts as KiemTraThemTang accepts it):
// the storeys of the building at most MaxStoreys ("Số lượng tầng thêm phải từ 1 đến <n> ..."), the storey
// height at least the 10 mm within which a node is on a level ("Chiều cao tầng phải từ ... đến ..."), the top
// level after the insertion within MaxDistanceMetres ("Cao độ đỉnh công trình ...", in the unit of HSmm), and the nodes after it
// at most MaxNodes. The message of the first fault, or an empty text.
std::string KiemTraGioiHanThemTang(const Model& model, const ThamSoThemTang& ts, double HSmm);

// Inserts ts.SoLuong storeys of height h above storey P, copying the nodes, beams, columns and slab panels
// of storey S into each:
// - every node above the level of P (by more than 10 mm) rises by SoLuong * h, slab centres likewise;
// - each node of S gets a copy at zP + k * h (k = 1 .. SoLuong) with its own loads, restraints and springs,
//   appended node after node, k within node; a copy that no copied member or panel reaches is not kept
//   (nothing would take its loads to the structure);
// - each beam (not vertical) with both ends on S and each column (vertical) standing on S gets a copy per
//   inserted storey, joined to the copies of its nodes; a column copy stands on the node below it (a node of
//   P for k = 1, else the copy at the level below). An end that finds no node where it belongs gets a new
//   node there, so that no copy spans back to its source level;
// - the columns that stood on P (when P is not the top storey) now stand on the top of the inserted storeys
//   where a node is there, else keep their start;
// - the storeys above P move up with new IDs; the inserted ones take the height, the display flag and the
//   plan template of P, are main storeys and are named TenTang, or TenTang + "-" + k when more than one;
// - each slab panel of S gets a copy per inserted storey whose corners are the nodes of that level (a new
//   node where none matches within 1 mm).
// New names come from TenNutLonNhat, DemThanh and DemTam. `khongSaoChep`, when given, receives the names of
// the loaded nodes of S whose copies were not kept (MoTaNutKhongSaoChep names them to the user). Returns an
// empty text when done, otherwise the message of KiemTraThemTang or KiemTraGioiHanThemTang, with nothing
// changed.
std::string ThemTang(Model& model, const ThamSoThemTang& ts, double HSmm, std::vector<int>* khongSaoChep = nullptr);

// The loaded nodes `ten` of `truoc` that "Thêm tầng" did not copy (no copied member or panel reaches their
// copy), each with its load per case in `donViLuc`: "Các nút có tải trọng sau không được sao chép lên tầng
// thêm vì không có thanh hay ô sàn nào được sao chép tới chúng: nút 98 (TINHTAI -3 T).\n"; empty when none.
std::string MoTaNutKhongSaoChep(const Model& truoc, const std::vector<int>& ten, const std::string& donViLuc);

// The members of `truoc` (matched in `sau` by number) whose length the edit changed and whose load changed
// with it (distributed loads act per length unit; point loads keep their value), each named by its label in
// `sau` with its force per load case before and after (LucThanhTheoTruongHop) in `donViLuc`: "Tải trọng thanh
// thay đổi theo chiều dài mới: thanh C B-2-T1 (TINHTAI -3.6 thành -4 T), thanh ... .\n"; empty when none.
std::string MoTaTaiThanhDoiChieuDai(const Model& truoc, const Model& sau, double HSmm, const std::string& donViLuc);

// Checks a deletion: an empty text when storey D can be deleted, else the message (no storey chosen, or the
// lowest storey).
std::string KiemTraXoaTang(const Model& model, int D);

// Deletes storey D: the slab panels on its level, its nodes and every panel with a corner among them, the
// beams starting there and the columns and inclined members ending there. A column or inclined member rising from the level stands afterwards on the
// node of the level below at its plan position (1 mm), or on a new node made there when there is none, so
// that no member is left with a removed end. Every node, slab centre and storey above is lowered by the
// storey's height (its level less the level below) and rounded to 3 decimals; without `dongKhe` nothing
// above is lowered and the storey only leaves the list. Nothing above is lowered either when that would
// bring a node or slab above onto or below one left between the two levels (off every storey): then
// `giuCaoDo`, when given, receives the text saying so. Removals move the last element into the freed place.
// Returns an empty text when done, otherwise the message, with nothing changed.
std::string XoaTang(Model& model, int D, double HSmm, bool dongKhe = true, std::string* giuCaoDo = nullptr);

// The storeys of `model` whose rows the storey grid editor deleted (no storey of `list` has their ID) and
// on whose level a node or a slab panel lies, deleted as XoaTang deletes them, the highest first, so that
// no level is left that is not a storey. With `dongKhe` (the editor moves nodes with their storeys) the
// levels above close the gap as the editor's heights bring them down; without it they stay. `moTa`
// receives the text naming each storey deleted so with what goes with it (nodes, members, slab panels and
// how many of them carried loads), for the question before the edit is kept; empty when no such storey.
// Returns an empty text when done, else the message (the lowest storey, which XoaTang cannot delete),
// with `model` as it was.
std::string XoaTangDaBoKhoiLuoi(Model& model, const std::vector<KTang>& list, bool dongKhe, double HSmm,
                                std::string& moTa);

// The floors a storey edit leaves at a level that is no storey: for each storey of `truoc` still in `sau`
// (matched by ID), the nodes that stood on its level (1 mm) and in `sau` stand on no storey's level, with the
// members joining two of them and the panels on their level, counted and how many of them carry loads:
// "Các sàn sau sẽ nằm ở cao độ không có tầng nào ...:\nTầng 3 (cao độ 10.2; tầng chuyển tới cao độ 10.65):
// 15 nút, 22 thanh, 8 ô sàn; có tải trọng: 22 thanh, 8 ô sàn.\n"; empty when none.
std::string MoTaSanNgoaiTang(const Model& truoc, const Model& sau, double HSmm);

} // namespace kp::input
