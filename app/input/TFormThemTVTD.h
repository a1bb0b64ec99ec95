#pragma once
// The editor of one section of the section library ("Thêm thư viện tiết diện" / "Sửa thư viện tiết
// diện"): an ordinary beam or column section, or a foundation tie-beam section with up to three steps.
// Dimensions in metres.

#include "app/input/DialogConventions.h"
#include "app/input/TieBeamSteps.h"
#include "shared/model/TTietDien.h"

#include <QDialog>

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kp::input {

class TFormThemTVTD final : public QDialog {
public:
    // Adds (`add`) a section after entry `TDChon` of `list`, or edits entry `TDChon`; the library's
    // materials are read from the system database `heThongFile`. After OK, `entry()` is the filled
    // section; the list itself is changed by the caller.
    TFormThemTVTD(const std::vector<TTietDien>& list, int TDChon, bool add, const std::string& heThongFile,
                  QWidget* parent = nullptr);

    void accept() override;
    const TTietDien& entry() const { return m_entry; }

private:
    void ChkGiangMongClick();
    void CbKieuTKChange();
    void CbLoaiTDChange();
    void RadSoBacClick();
    int soBac() const;

    const std::vector<TTietDien>& m_list;
    int m_chon;
    bool m_add;
    int m_loaiTD = 0;
    TTietDien m_entry;
    QLineEdit* m_ten = nullptr;
    QComboBox* m_vatLieu = nullptr;
    QComboBox* m_kieuTK = nullptr;
    QComboBox* m_loai = nullptr;
    QLineEdit* m_t2 = nullptr;
    QLineEdit* m_t3 = nullptr;
    QLabel* m_lblT2 = nullptr;
    QLabel* m_lblT3 = nullptr;
    QCheckBox* m_giang = nullptr;
    QLineEdit* m_b1 = nullptr;
    QButtonGroup* m_soBac = nullptr;
    QWidget* m_soBacBox = nullptr;
    std::unique_ptr<TieBeamSteps> m_steps; // the grid is a child of the dialog; the helper is owned here
    QTableWidget* m_grid = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_image2 = nullptr;
};

} // namespace kp::input
