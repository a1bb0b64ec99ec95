#pragma once
// What the selection dialogs list and what their choices do, apart from the dialogs: the entries of the
// section, slab-section, slab-kind and design-type lists (each carrying the index of what it stands for, so
// that no name is recovered from a displayed text), and the selections the opening commands make.

#include <string>
#include <vector>

namespace kp {

class TDoHoa;
struct Model;

// One list entry: its text and the index of its definition (the section, slab section or design type in its
// array; the slab kind less one for kind lists).
struct MucChon {
    std::string text;
    int index = 0;
};

// Kinds of the section dialog.
enum class KieuChonTD { TietDienThanh = 1, TietDienSan = 2, KieuSan = 3 };

// Kind 1: "D30x50(0.3x0.5) (2 phần tử)" for each member section in array order; kind 2: the slab-section
// name; kind 3: "Sàn bê-tông" and "Sàn rỗng". " (k phần tử)" follows when k > 0 elements use it.
std::vector<MucChon> DanhSachChonTD(const Model& m, KieuChonTD kieu);
// "<TenTK>-DAM" for a beam design type, "<TenTK>-COT" for any other, in array order.
std::vector<MucChon> DanhSachChonTK(const Model& m);

// The opening commands after OK. Each clears the selection of the kind picked until now, switches picking
// to the kind of the dialog (mouse mode selection, menu marks and layer locks follow), selects or
// deselects, and ends with the selection count.

// Names typed and separated by commas: pieces are taken as they are, blanks included; empty pieces are
// skipped. Members: the first member whose name equals a piece ignoring case; nodes: the node whose name
// in decimal equals a piece.
void ChonTheoTen(TDoHoa& doHoa, const std::string& text, bool thanh);
// The elements of the chosen definitions (indices as MucChon::index), selected when `chon`, else deselected.
void ChonTheoTietDien(TDoHoa& doHoa, KieuChonTD kieu, const std::vector<int>& chiSo, bool chon);
void ChonTheoThietKe(TDoHoa& doHoa, const std::vector<int>& chiSo, bool chon);

// Pages of the plane dialog.
enum class TrangMatPhang { X = 0, Y = 1, Tang = 2 };
// The plane dialog's "Đồng ý": row `dong` (from 1; below 1 counts as 1) of the page's list names an X axis,
// a Y axis, or, for storeys listed top first, storey n - dong of n. The selection of the kind picked until
// now is cleared, picking switches to nodes, and the nodes of that axis or level are selected or
// deselected in the model and both documents. A row that names nothing selects nothing.
void ChonNutTheoMatPhangDong(TDoHoa& doHoa, TrangMatPhang trang, int dong, bool chon);

// Picking switches to `chonPhanTu` (0 members, 1 nodes, 6 slabs) after its current selection is cleared.
void ChuanBiChon(TDoHoa& doHoa, int chonPhanTu);

} // namespace kp
