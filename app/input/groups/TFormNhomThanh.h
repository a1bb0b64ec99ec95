#pragma once
// The beam and column group dialogs: TFormNhomDam ("Nhóm dầm") and TFormNhomCot ("Nhóm cột") list the
// groups of the working copy (GroupLists::DsNhomDam2 or DsNhomCot2) with their show flags, and add, edit
// and delete real groups through TFormThemNhomDam and TFormThemNhomCot. "Đồ&ng ý" writes the working copy
// back into the project's list and remembers the check boxes; Cancel, Escape and the title bar leave the
// project's list as it was. What the members carry afterwards is the command's (applyBeamGroups,
// applyColumnGroups).
//
// The column pair is the twin of the beam pair with these differences: no scope choice (ChkNhom and
// ChkDonLe act for the whole model), no level text, the name checked first in its add form, whose first
// row cannot be removed, no release of single groups when a real group is deleted, and column outlines
// ("Cot", "VDRECT") also reset in the 2D view after adding.

#include "app/input/RememberedDialogValues.h"
#include "app/input/groups/GroupDialogParts.h"
#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"

#include <QDialog>

#include <string>
#include <type_traits>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace cad {
class Document;
}

namespace kp::input {

// Where the group dialog opens: in a storey plan (the current storey's level) or not, the millimetres
// per model length unit, and the documents of the two views whose selection highlight is reset after a
// group is added (null: nothing to reset).
struct NhomThanhView {
    bool matBang = false;
    double caoDoTang = 0;
    double hsmm = 1000;
    cad::Document* doc3D = nullptr;
    cad::Document* doc2D = nullptr;
};

template <class Group>
class NhomThanhDialog final : public QDialog {
public:
    static constexpr bool kCot = std::is_same_v<Group, TNhomCot>;
    using Nho = std::conditional_t<kCot, TDLFormNhomCot, TDLFormNhomDam>;

    NhomThanhDialog(GroupLists& groups, Model& model, Nho& nho, const NhomThanhView& view, QWidget* parent = nullptr);

    // The redraw box ("Vẽ lại bản vẽ dầm" / "Vẽ lại bản vẽ cột") as ticked now.
    bool veLaiBanVe() const;

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void CapNhatLuoi();
    void accept() override;
    void reject() override;

private:
    std::vector<Group>& tg();
    int nhomCuaDong(int row) const;
    void datHienThiTatCa(bool on);
    void capNhatMenu();
    void datPhamVi();

    GroupLists& m_groups;
    Model& m_model;
    Nho& m_nho;
    NhomThanhView m_view;
    bool m_dangDien = false;
    int m_nhomNow = -1;
    QTableWidget* m_grid = nullptr;
    QRadioButton* m_radToanBo = nullptr;
    QRadioButton* m_radTang = nullptr;
    QCheckBox* m_chkNhom = nullptr;     // ChkNhomTB / ChkNhom
    QCheckBox* m_chkDonLe = nullptr;    // ChkDonLeTB / ChkDonLe
    QCheckBox* m_chkNhomTang = nullptr; // beams only
    QCheckBox* m_chkDonLeTang = nullptr;
    QCheckBox* m_chkVeLai = nullptr;
    GroupList m_list;
};

using TFormNhomDam = NhomThanhDialog<TNhomDam>;
using TFormNhomCot = NhomThanhDialog<TNhomCot>;

// The add and edit form of one group: adding offers the parents of the selected beams (or columns) that
// no real group of `tg` lists, the first as representative; editing shows group `sua` of `tg`.
template <class Group>
class ThemNhomThanhDialog final : public QDialog {
public:
    static constexpr bool kCot = std::is_same_v<Group, TNhomCot>;

    ThemNhomThanhDialog(const std::vector<Group>& tg, const Model& model, int sua, QWidget* parent = nullptr);

    std::string ten() const;
    std::vector<std::string> danhSach() const;
    std::string daiDien() const; // the ticked row's name (of several, the last); empty when none

    void CmdXoaClick();
    void accept() override; // the checks of "Đồ&ng ý"

private:
    void themDong(const std::string& ten, bool daiDien);

    const std::vector<Group>& m_tg;
    int m_sua;
    bool m_dangDien = false;
    QLineEdit* m_ten = nullptr;
    QTableWidget* m_grid = nullptr;
};

using TFormThemNhomDam = ThemNhomThanhDialog<TNhomDam>;
using TFormThemNhomCot = ThemNhomThanhDialog<TNhomCot>;

} // namespace kp::input
