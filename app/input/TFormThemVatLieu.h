#pragma once
// The editor of one material ("Thêm vật liệu (đơn vị tấn-m)" / "Sửa vật liệu (đơn vị tấn-m)"). It offers
// the grades of naturally hardened heavy concrete of the project's design code from the system database;
// choosing a grade fills in its E, Rn, Rk and Anpha. Values in tonnes and metres (T/m2, t/m3, T/m3).

#include "app/input/DialogConventions.h"
#include "app/input/HeThongTables.h"
#include "app/input/RememberedDialogValues.h"
#include "shared/model/TVatLieu.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;

namespace kp::input {

class TFormThemVatLieu final : public QDialog {
public:
    // Edits entry `index` of `list`, or adds one when `index` is negative. `TCTKDam` is the project's beam
    // design code; `nho` the remembered default material, which a confirmed addition updates.
    TFormThemVatLieu(std::vector<TVatLieu>& list, int index, const std::string& heThongFile, const std::string& TCTKDam,
                     TVatLieuMacDinh& nho, QWidget* parent = nullptr);

    void accept() override;

private:
    void CboLoaiVLChange(int position);

    std::vector<TVatLieu>& m_list;
    int m_index;
    TVatLieuMacDinh& m_nho;
    std::vector<MacBeTong> m_mac; // indexed like the grade box
    QLineEdit* m_ten = nullptr;
    QComboBox* m_kieu = nullptr;
    QComboBox* m_loai = nullptr;
    QLineEdit* m_e = nullptr;
    QLineEdit* m_poat = nullptr;
    QLineEdit* m_klr = nullptr;
    QLineEdit* m_tlr = nullptr;
    QLineEdit* m_gianNo = nullptr;
    QLineEdit* m_rn = nullptr;
    QLineEdit* m_rk = nullptr;
    QLineEdit* m_anpha = nullptr;
};

} // namespace kp::input
