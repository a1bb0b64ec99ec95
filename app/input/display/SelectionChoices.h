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

// The opening commands after OK. Each switches picking to the kind of the dialog (mouse mode selection, menu
// marks and layer locks follow) and ends with the selection count. Choosing ("Chọn") replaces the selection:
// the selection of the kind picked until now is cleared first. Deselecting ("Bỏ chọn") takes exactly the
// named elements out of the current selection and keeps the rest; only a selection of another kind is
// cleared, as any switch of the picked kind does.

// Names typed and separated by commas: pieces are taken as they are, blanks included; empty pieces are
// skipped. Members: the first member whose name equals a piece ignoring case; nodes: the node whose name
// in decimal equals a piece. Names that no element bears are said in one notice ("Không có thanh tên …",
// "Không có nút tên …") and returned; when no name is found the selection stays as it was.
std::vector<std::string> ChonTheoTen(TDoHoa& doHoa, const std::string& text, bool thanh);
// The elements of the chosen definitions (indices as MucChon::index), selected when `chon`, else deselected.
void ChonTheoTietDien(TDoHoa& doHoa, KieuChonTD kieu, const std::vector<int>& chiSo, bool chon);
void ChonTheoThietKe(TDoHoa& doHoa, const std::vector<int>& chiSo, bool chon);

// Pages of the plane dialog.
enum class TrangMatPhang { X = 0, Y = 1, Tang = 2 };
// The plane dialog's "Đồng ý": row `dong` (from 1; below 1 counts as 1) of the page's list names an X axis,
// a Y axis, or, for storeys listed top first, storey n - dong of n. Picking switches to nodes (the selection
// cleared as said above), and the nodes of that axis or level are selected or deselected in the model and
// both documents. A row that names nothing selects nothing.
void ChonNutTheoMatPhangDong(TDoHoa& doHoa, TrangMatPhang trang, int dong, bool chon);

// Picking switches to `chonPhanTu` (0 members, 1 nodes, 6 slabs) after the selection of the kind picked until
// now is cleared; with `giuLai` a selection of the same kind (members picked as beams or columns included)
// is kept, for a deselection that takes elements out of it.
void ChuanBiChon(TDoHoa& doHoa, int chonPhanTu, bool giuLai = false);

} // namespace kp
