#pragma once
// "Kết quả tính toán thép dầm": the report sheet of one beam calculation. It is given the inputs as typed
// and the results, and shows them in two grids: GridSL (the inputs) and GridKQ (the results).

#include "app/reinforcement/BeamSteelCalculation.h"

#include <QDialog>

class QTableWidget;

namespace kp {

class TFormKetquatinhtoanthepdam : public QDialog {
    Q_OBJECT
public:
    TFormKetquatinhtoanthepdam(const DuLieuThepDam& du, const KetQuaThepDam& kq, QWidget* parent = nullptr);

private:
    QTableWidget* m_sl = nullptr;
    QTableWidget* m_kq = nullptr;
};

} // namespace kp
