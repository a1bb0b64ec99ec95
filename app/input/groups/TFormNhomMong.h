#pragma once
// The footing group dialogs: TFormNhomMongDon ("Nhóm móng đơn", isolated footings) and TFormNhomMongCoc
// ("Nhóm móng cọc", pile caps) list the groups of their kind in the working copy GroupLists::DsNhomMong2
// and, when asked, the single footings of their kind (placed footings no group of the kind lists), with
// their show flags. The add and edit form TFormThemNhomMong makes and edits groups and gives a single
// footing a new name. "Đồ&ng ý" writes back the groups and the placed footings (new names and show
// flags); Cancel, Escape and the title bar leave both as they were. The footings' group names are then
// the command's (applyFootingGroups).
//
// A footing is isolated when a type named like its KieuMong is an isolated-footing type, a pile cap when
// such a type is a pile-cap type; a footing whose type is missing is never listed as a single footing,
// and the pile-cap add form offers it.

#include "app/input/groups/GroupDialogParts.h"
#include "shared/foundation/FoundationLists.h"
#include "shared/groups/GroupLists.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace kp::input {

class TFormNhomMong final : public QDialog {
public:
    // mongDon: the isolated-footing dialog, else the pile-cap one.
    TFormNhomMong(bool mongDon, GroupLists& groups, FoundationLists& foundations, QWidget* parent = nullptr);

    // The placed footings as the dialog has them (names and show flags), written back on OK.
    const std::vector<TMangMongDon_Coc>& mongTG() const { return m_mongTG; }

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void CapNhatLuoi();
    void accept() override;
    void reject() override;

private:
    bool cuaLoai(const TMangMongDon_Coc& f) const; // of the dialog's kind (its type known)
    bool laDonLe(const TMangMongDon_Coc& f) const;
    int nhomTheoTen(const std::string& ten) const;  // a group of the dialog's kind, -1 none
    int mongTheoTen(const std::string& ten) const;  // a placed footing, -1 none
    void datHienThiTatCa(bool on);
    void capNhatMenu();

    bool m_mongDon;
    GroupLists& m_groups;
    FoundationLists& m_foundations;
    std::vector<TMangMongDon_Coc> m_mongTG;
    bool m_dangDien = false;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_chkNhom = nullptr;
    QCheckBox* m_chkDonLe = nullptr;
    GroupList m_list;
};

class TFormThemNhomMong final : public QDialog {
public:
    // ThemSuaMong 1 to 4: add an isolated-footing or pile-cap group, edit one (group `nhom` of `tg`) or,
    // with `nhom` -1, give footing `mong` of `mongTG` a new name. Adding offers the selected footings of
    // the kind that no group of `tg` lists.
    TFormThemNhomMong(int ThemSuaMong, const std::vector<TNhomMongDon_Coc>& tg,
                      const std::vector<TMangMongDon_Coc>& mongTG, const std::vector<TMongDon_Coc>& kieuMong,
                      int nhom, int mong, QWidget* parent = nullptr);

    std::string ten() const;
    std::vector<std::string> danhSach() const;
    std::string daiDien() const; // the ticked row's name (of several, the last)

    void CmdXoaClick();
    void accept() override;

private:
    void themDong(const std::string& ten, bool daiDien);

    int m_che;
    const std::vector<TNhomMongDon_Coc>& m_tg;
    const std::vector<TMangMongDon_Coc>& m_mongTG;
    int m_nhom;
    int m_mong;
    bool m_dangDien = false;
    QLineEdit* m_ten = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace kp::input
