#pragma once
// The editor of one member section ("Thêm tiết diện" / "Sửa tiết diện"): name, material and design type
// chosen among the project's, the shapes the design type allows (a beam type a rectangle, a column type a
// rectangle or a circle) and the dimensions in the project's length unit.

#include "app/input/DialogConventions.h"
#include "shared/model/Model.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kp::input {

class TFormThemTietDien final : public QDialog {
public:
    // Edits entry `index` of `list` (the working copy of the sections), or adds one when `index` is
    // negative. Materials and design types come from the project's lists of `model`, which must not be
    // empty (coTheMo).
    TFormThemTietDien(const Model& model, std::vector<TTietDien>& list, int index, DonViDai unit,
                      QWidget* parent = nullptr);

    // False, after saying so, when the project has no design type or no material: a section could only
    // name a definition that does not exist.
    static bool coTheMo(const Model& model);

    void accept() override;

private:
    void CbKieuTKChange();
    void CbLoaiTDChange();
    bool kieuDam() const; // the chosen design type is a beam type

    const Model& m_model;
    std::vector<TTietDien>& m_list;
    int m_index;
    DonViDai m_unit;
    QLineEdit* m_ten = nullptr;
    QComboBox* m_vatLieu = nullptr;
    QComboBox* m_kieuTK = nullptr;
    QComboBox* m_loaiTD = nullptr;
    QLineEdit* m_t2 = nullptr;
    QLineEdit* m_t3 = nullptr;
    QLabel* m_lblT2 = nullptr;
    QLabel* m_lblT3 = nullptr;
    QLabel* m_hinh = nullptr;
};

} // namespace kp::input
