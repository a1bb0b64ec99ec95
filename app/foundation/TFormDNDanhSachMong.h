#pragma once
// The list dialog of the nine foundation and soil catalogues, one class told which list it shows (its
// DanhSachMong): the caption of the mode, a framed list box, "&Thêm", "&Sửa", "&Xóa" beside it and
// "&Trợ giúp", "Đồ&ng ý", "&Hủy bỏ" below; a double click acts as "&Sửa". Client 287 × 263, fixed size.
// The window only hosts the protocol: every step is the DanhSachMong's, and the add and edit dialogs are
// reached through an opener given with the list.

#include "app/foundation/FoundationList.h"
#include "app/input/RememberedDialogValues.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QListWidget;
class QPushButton;

namespace kp::foundation {

// Opens the add (`them`) or edit dialog of a list over its working copy and gives back the record on
// OK. The edit dialog edits the list's current entry.
using MoHopThoaiMuc = std::function<std::optional<BanGhi>(QWidget* parent, const DanhSachMong& ds, bool them)>;

class TFormBoTriCoc;

// The add and edit dialogs of the lists that have one yet (isolated footings, pile caps, pile types,
// pile-cap reinforcement types, strip footings, tie-beam sections), over a project in length unit
// `DVMoiDai` with the remembered values `nho`; empty for the other lists, whose "&Thêm" and "&Sửa" then
// answer that the function is not available. The pile-cap dialog needs the program's pile layout window
// `boTriCoc` and the project's text height `CaoChu` (project unit); without the window the pile-cap list
// has no dialog either.
MoHopThoaiMuc hopThoaiMuc(LoaiDanhSach loai, const std::string& DVMoiDai, RememberedDialogValues& nho,
                          TFormBoTriCoc* boTriCoc = nullptr, double CaoChu = 0);

class TFormDNDanhSachMong final : public QDialog {
public:
    // Opens the list (DanhSachMong::moDau) at once.
    TFormDNDanhSachMong(DanhSachMong& ds, MoHopThoaiMuc hopThoai, QWidget* parent = nullptr);

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override;
    void reject() override;

private:
    void napDanhSach();
    void chonDong();

    DanhSachMong& m_ds;
    MoHopThoaiMuc m_hopThoai;
    QListWidget* m_list = nullptr;
    QPushButton* m_xoa = nullptr;
};

} // namespace kp::foundation
