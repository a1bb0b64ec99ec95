#pragma once
// "Nhập trực tiếp tổ hợp" / "Sửa tổ hợp": one load combination written by hand, a name and a list of load
// cases with their factors. OK appends it to the working combinations DsToHop2, or changes the edited one.

#include "app/input/DialogConventions.h"
#include "shared/model/Model.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace kp::input {

class TFormNhaptructiepTH final : public QDialog {
public:
    // `chonGrid`: the position of the combination to edit, -1 to add one.
    TFormNhaptructiepTH(Model& model, int chonGrid, const HelpOpener& help, QWidget* parent = nullptr);

    void CmdchonClick();
    void CmdbochonClick();
    void CmdUpdateClick();
    void accept() override;

private:
    bool docHeSo(double& heSo);
    void chonThanhPhan(int row);
    // Adds a component to the list: shown in capitals, its text as written kept with it.
    void themThanhPhan(const std::string& item);

    Model& m_model;
    int m_chonGrid;
    QLineEdit* m_ten = nullptr;
    QListWidget* m_load = nullptr;
    QListWidget* m_combo = nullptr;
    QLineEdit* m_heSo = nullptr;
    int m_loadChon = -1;  // the case last clicked
    int m_comboChon = -1; // the component last clicked
};

} // namespace kp::input
