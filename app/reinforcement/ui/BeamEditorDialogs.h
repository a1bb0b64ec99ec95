#pragma once
// The small dialogs of the beam reinforcement editor:
// - "Thông số thép đai" (TfrmThepDai): mark, diameter and spacing of the stirrup zone picked in the elevation;
//   OK writes the zone and its dimension's text;
// - "Diện tích thép mặt cắt dầm" (TfrmDTThepdam): one required area of one section of a span and the beam's
//   design parameters; the editor writes them and arranges the beam again after OK;
// - "Thiết lập thép tự động" (TfrmSHT): the values of the automatic stirrup and hanger set-up, remembered for
//   the program run; OK writes them and the editor's two stirrup spacings.
// Each checks every field before it writes anything: a field that is not a number, or out of its range, is
// named in a message and the dialog stays open.

#include "app/input/RememberedDialogValues.h"
#include "app/reinforcement/SuaThepDam.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/Kdamlt.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace kp {

// The bar diameters the editor offers, in mm.
const QStringList& danhSachDuongKinh();

class TfrmThepDai : public QDialog {
    Q_OBJECT
public:
    // The zone is the one the dimension `DimThepDaiChon` of `VDVe` names in `Dam`; with none the dialog closes
    // with the cancel result as soon as it is shown.
    TfrmThepDai(cad::Document& VDVe, cad::Handle DimThepDaiChon, Kdamlt& Dam, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dongY();

    cad::Document& m_ve;
    cad::Handle m_dim;
    Kdamlt& m_dam;
    int m_k = -1;
    QSpinBox* m_spnSHT = nullptr;
    QComboBox* m_cmbDuongKinh = nullptr;
    QLineEdit* m_txtkc = nullptr;
};

class TfrmDTThepdam : public QDialog {
    Q_OBJECT
public:
    // Shows the beam's design parameters (the set ones; the others keep the form's defaults) and the picked
    // area (mm2, shown in cm2) under the caption of its section.
    TfrmDTThepdam(const KThietKeDam& ThongSoThietKe, const reinforcement::DienTichChon& dienTich,
                  QWidget* parent = nullptr);

    // What OK accepted.
    const KThietKeDam& ThongSo() const { return m_ts; }
    double DienTich() const { return m_mm2; } // mm2

private:
    void dongY();

    KThietKeDam m_ts;
    double m_mm2 = 0;
};

class TfrmSHT : public QDialog {
    Q_OBJECT
public:
    // Shows `DLfrmSHT`; OK writes it and the editor's spacings `UDai1`, `UDai2`; Cancel writes nothing.
    TfrmSHT(TDLfrmSHT& DLfrmSHT, int& UDai1, int& UDai2, QWidget* parent = nullptr);

private:
    void dongY();

    TDLfrmSHT& m_dl;
    int& m_udai1;
    int& m_udai2;
};

// The set-up values of a confirmed "Thiết lập thép tự động".
reinforcement::ThongSoThietLapDai thongSoThietLap(const TDLfrmSHT& DLfrmSHT);

} // namespace kp
