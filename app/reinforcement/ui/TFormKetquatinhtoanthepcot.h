#pragma once
// "Kết quả tính toán thép cột": the report sheet of one column calculation. It is given the tab's inputs as
// typed and the results, and lays them out in GridSL (the inputs) and GridKQ (a rectangular section in one
// plane) or GridKQT (a round or a biaxial section).

#include "app/reinforcement/ColumnSteelCalculation.h"

#include <QDialog>

namespace kp {

class TFormKetquatinhtoanthepcot : public QDialog {
    Q_OBJECT
public:
    TFormKetquatinhtoanthepcot(const DuLieuThepCot& du, const KetQuaThepCot& kq, QWidget* parent = nullptr);
};

} // namespace kp
