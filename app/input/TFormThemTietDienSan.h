#pragma once
// The editor of one slab section ("Thêm tiết diện sàn" / "Sửa tiết diện sàn"): name, kind "SAN", the
// thickness h (greater than 0) and the face offset d (may be negative), in the project's length unit.

#include "app/input/DialogConventions.h"
#include "shared/model/TTietDienSan.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;

namespace kp::input {

class TFormThemTietDienSan final : public QDialog {
public:
    // Edits entry `index` of `list`, or adds one when `index` is negative.
    TFormThemTietDienSan(std::vector<TTietDienSan>& list, int index, DonViDai unit, QWidget* parent = nullptr);

    void accept() override;

private:
    std::vector<TTietDienSan>& m_list;
    int m_index;
    DonViDai m_unit;
    QLineEdit* m_ten = nullptr;
    QComboBox* m_kieu = nullptr;
    QLineEdit* m_day = nullptr;
    QLineEdit* m_lech = nullptr;
};

} // namespace kp::input
