#pragma once
// "Gán thông số ban đầu cho công trình": the beam, column and slab section a generated frame starts with.
// No close box and no cancel button; OK stores the three names in TDDamChon, TDCotChon, TDTamChon and in
// the remembered record.

#include "app/input/RememberedDialogValues.h"
#include "shared/model/Model.h"

#include <QDialog>

class QComboBox;

namespace kp::input {

class TFormGanTDBanDau final : public QDialog {
public:
    TFormGanTDBanDau(const Model& model, TDLFormChonTDBD& nho, QWidget* parent = nullptr);
    void accept() override;

    std::string TDDamChon, TDCotChon, TDTamChon;

private:
    TDLFormChonTDBD& m_nho;
    QComboBox* m_dam = nullptr;
    QComboBox* m_cot = nullptr;
    QComboBox* m_tam = nullptr;
};

} // namespace kp::input
