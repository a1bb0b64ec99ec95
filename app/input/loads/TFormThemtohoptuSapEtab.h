#pragma once
// "Thêm tổ hợp từ SAP/ETABS": lists the combinations of the working project database that are hidden or
// not chosen and lets the engineer tick the ones to take back into the combination manager.

#include "app/input/DialogConventions.h"
#include "app/input/loads/QuanLyToHop.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;

namespace kp::input {

class TFormThemtohoptuSapEtab final : public QDialog {
public:
    TFormThemtohoptuSapEtab(const std::string& tepCSDL, const HelpOpener& help, QWidget* parent = nullptr);

    // The ticked rows with a name, in grid order.
    std::vector<ToHopTrongCSDL> toHopChon() const;

private:
    void capNhatCheckAll();

    std::vector<ToHopTrongCSDL> m_rows;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_all = nullptr;
};

} // namespace kp::input
