#pragma once
// "Tính toán thép cột": designs one column section apart from the project on three tabs (a member in
// tension with bending, a column in compression bent in one plane, a rectangular column in biaxial
// compression), each with its own code, materials and units, and shows the result sheet "Kết quả tính toán
// thép cột". It changes nothing of the project.

#include "app/input/DialogConventions.h"
#include "app/reinforcement/ColumnSteelCalculation.h"

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace kp {

class TFormThuvienthepcot : public QDialog {
    Q_OBJECT
public:
    // `heThongFile`: the system database to read. `help`: opens a help topic (the program's help opener
    // when empty).
    explicit TFormThuvienthepcot(std::string heThongFile, input::HelpOpener help = {}, QWidget* parent = nullptr);

    // The inputs of a tab as its controls hold them.
    DuLieuThepCot duLieu(TabCot tab) const;
    // The results of the last calculation (all zero before the first and after a failed one).
    const KetQuaThepCot& ketQua() const { return m_kq; }

    // Fills the tab's three material lists with the names of code `tc` and preselects concrete item 4
    // (2012) or 2 (1991), main steel item 1 and stirrup steel item 0, counted from 0.
    void napVatLieu(TabCot tab, TieuChuanTinh tc);
    // "&Tính thép" of a tab: calculates and shows the sheet, or tells what failed and focuses the field.
    void tinh(TabCot tab);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Tab {
        QLineEdit *ten = nullptr, *momen = nullptr, *momen3 = nullptr, *lucCat = nullptr, *lucDoc = nullptr,
                  *mdh = nullptr, *ndh = nullptr, *L = nullptr, *b = nullptr, *h = nullptr, *D = nullptr,
                  *a = nullptr, *aPhay = nullptr, *heSo = nullptr, *heSoBT = nullptr, *muyMin = nullptr;
        QComboBox *loai = nullptr, *cachDat = nullptr, *lienKet = nullptr, *dkDai = nullptr, *soNhanh = nullptr,
                  *betong = nullptr, *thep = nullptr, *dai = nullptr, *dvLuc = nullptr, *dvDai = nullptr;
        QRadioButton *rad356 = nullptr, *rad5574 = nullptr;
        QLabel *hinhChuNhat = nullptr, *hinhTron = nullptr;
    };
    QWidget* taoTab(TabCot tab, const input::HelpOpener& help);
    void apDungLoaiTietDien(TabCot tab);
    Tab& tab(TabCot t) { return m_tabs[static_cast<std::size_t>(t)]; }
    const Tab& tab(TabCot t) const { return m_tabs[static_cast<std::size_t>(t)]; }

    std::string m_heThong;
    QTabWidget* m_page = nullptr;
    std::array<Tab, 3> m_tabs;
    KetQuaThepCot m_kq;
    bool m_daHien = false;
};

} // namespace kp
