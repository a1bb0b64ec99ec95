#pragma once
// The dialog "Ghép dầm": lists the selected inclined members, asks the name of the parent beam they are
// merged into, and on "Đồ&ng ý" runs the merge (GhepDam) on the model and the project's beam groups and
// resets the selection colour of the member lines in the two views. Cancel changes nothing.

#include "shared/groups/TNhomDam.h"
#include "shared/model/Model.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;

namespace cad {
class Document;
}

namespace kp::input {

class TFormGhepDam final : public QDialog {
public:
    // `doc3D`, `doc2D`: the documents of the two views (null: nothing to reset there).
    TFormGhepDam(Model& model, std::vector<TNhomDam>& groups, cad::Document* doc3D, cad::Document* doc2D,
                 QWidget* parent = nullptr);

    // Only shows what is merged: the merge takes every selected inclined member whatever the list holds.
    void CmdXoaClick();
    void accept() override; // Bt_DongYClick

private:
    Model& m_model;
    std::vector<TNhomDam>& m_groups;
    cad::Document* m_doc3D;
    cad::Document* m_doc2D;
    QListWidget* m_list = nullptr;
    QLineEdit* m_ten = nullptr;
};

} // namespace kp::input
