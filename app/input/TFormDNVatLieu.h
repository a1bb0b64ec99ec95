#pragma once
// The list of materials ("Định nghĩa vật liệu"): adds, edits and deletes materials in the model's working
// copy DsVatLieu2. Enter confirms the list and Escape cancels it.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "shared/model/Model.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kp::input {

class TFormDNVatLieu final : public QDialog {
public:
    TFormDNVatLieu(Model& model, const std::string& heThongFile, const std::string& TCTKDam, TVatLieuMacDinh& nho,
                   QWidget* parent = nullptr);

    // True when a section or slab section of the project's saved lists names `entry`, by the name it had
    // when the list opened or by its current name; such a material cannot be deleted.
    static bool dangDung(const Model& model, const TVatLieu& entry);

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override; // remembers the selected position

private:
    void refill();
    void select(int position);
    void LstVatLieuClick();

    Model& m_model;
    std::string m_heThongFile;
    std::string m_tcDam;
    TVatLieuMacDinh& m_nho;
    QListWidget* m_list = nullptr;
    QPushButton* m_xoa = nullptr;
};

} // namespace kp::input
