#pragma once
// The list dialogs of the selection menu: TFormChonTD (members by section, slabs by slab section or by slab
// kind) and TFormChonTK (members by design type). Several entries may be chosen, with "Chọn" (select) or
// "Bỏ chọn" (deselect). Each entry carries the index of its definition; chosen() gives those indices.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "app/input/display/SelectionChoices.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QRadioButton;

namespace kp::input {

// What both list dialogs share: the list, the two radio buttons and the button row.
class ChonDanhSachDialog : public QDialog {
public:
    // The indices of the chosen entries, in list order.
    std::vector<int> chosen() const;
    bool chon() const;

protected:
    ChonDanhSachDialog(const char* name, const QString& caption, const std::vector<MucChon>& entries, bool sorted,
                       const HelpOpener& help, QWidget* parent);
    // Selects the entry at list position `viTri`, or the first when past the end.
    void chonViTri(int viTri);
    // The focused list position, 0 when none.
    int viTriHienTai() const;
    virtual void CmddongyClick() = 0;

    QListWidget* m_list;
    QRadioButton* m_chon;
    QRadioButton* m_boChon;
};

class TFormChonTD : public ChonDanhSachDialog {
public:
    // The remembered values are read on showing and written on OK.
    TFormChonTD(KieuChonTD kieu, const std::vector<MucChon>& entries, TDLFormChonTD& nho, const HelpOpener& help = {},
                QWidget* parent = nullptr);

private:
    void CmddongyClick() override;
    KieuChonTD m_kieu;
    TDLFormChonTD& m_nho;
};

class TFormChonTK : public ChonDanhSachDialog {
public:
    TFormChonTK(const std::vector<MucChon>& entries, TDLFormChonTK& nho, const HelpOpener& help = {},
                QWidget* parent = nullptr);

private:
    void CmddongyClick() override;
    TDLFormChonTK& m_nho;
};

} // namespace kp::input
