#pragma once
// What the group dialogs share: the grid cells, the group list with its add, edit and delete buttons and
// the popup of its "Hiển thị" header, and the member list of the add and edit forms (name, rows with
// their representative mark, the row delete button and the OK, Cancel, Help row).

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kp::input {

// A check box cell (user checkable) and a read-only text cell.
QTableWidgetItem* oKiem(bool on);
QTableWidgetItem* oChu(const QString& text);
bool daKiem(const QTableWidget* g, int row, int col);

// The box "GroupBox1" titled `title` with the grid "Grid" ("Tên nhóm", "Hiển thị") and the buttons
// "CmdThem", "CmdSua", "CmdXoa" beside it; the popup "PopupHienThi" of the "Hiển thị" header with the
// checkable items "miChonToanBo" and "miBoToanBo", which call `showAll` with true and false.
struct GroupList {
    QGroupBox* box = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* them = nullptr;
    QPushButton* sua = nullptr;
    QPushButton* xoa = nullptr;
    QMenu* popup = nullptr;
    QAction* chonToanBo = nullptr;
    QAction* boToanBo = nullptr;
};
GroupList makeGroupList(QDialog* owner, const QString& title, std::function<void(bool)> showAll);
// The popup's marks from the "Hiển thị" cells: "Chọn toàn bộ" when every row shows, "Bỏ chọn toàn bộ" when
// none does.
void markShowAll(const GroupList& list);
// Every row's "Hiển thị" cell takes `on`, and the popup's marks follow.
void setShowAll(const GroupList& list, bool on);

// The add and edit form's controls: the name "TxtTenNhom" (name filter attached), the grid "Grid"
// ("STT", `listHeader`, "Đại diện"), the row delete button "CmdXoa" and the buttons "BtnOK", "BtnHuy",
// "Bt_TroGiup", laid out in `owner`.
struct MemberList {
    QLineEdit* ten = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* xoa = nullptr;
    QPushButton* ok = nullptr;
};
MemberList makeMemberList(QDialog* owner, const QString& listHeader);
// A row: its number, the name and the representative mark.
void addMemberRow(QTableWidget* grid, const std::string& ten, bool daiDien);
std::vector<std::string> memberNames(const QTableWidget* grid);
// The name of the ticked row (of several, the last); empty when none is ticked.
std::string representative(const QTableWidget* grid);

} // namespace kp::input
