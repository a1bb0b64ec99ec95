#pragma once
// The slab assignment "Gán thông số tấm": a slab kind and a slab section of the project for the selected
// slab panels. The dialog only chooses; GanThongSoTamChon (DefinitionCommands.h) applies the choice.

#include "app/input/RememberedDialogValues.h"
#include "shared/model/Model.h"

#include <QDialog>

class QComboBox;

namespace kp::input {

class TfrmGanThongSoTam final : public QDialog {
public:
    // Shows the remembered positions of `nho`; OK stores the chosen ones there. The project must have a
    // slab section (the command refuses otherwise).
    TfrmGanThongSoTam(const Model& model, TDLfrmGanThongSoTam& nho, QWidget* parent = nullptr);

    void accept() override;

    int kieuSan() const;     // chosen kind: 1 "Sàn bê-tông", 2 "Sàn rỗng"
    std::string tietDien() const; // chosen slab section; empty when none is chosen

private:
    TDLfrmGanThongSoTam& m_nho;
    QComboBox* m_kieuSan = nullptr;
    QComboBox* m_tietDien = nullptr;
};

} // namespace kp::input
