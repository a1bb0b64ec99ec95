/*
 * Shows the selected inclined members with a field for the parent beam's name, and starts their
 * merge. The constructor builds the widgets and fills the list from the model once. On OK, accept
 * checks the input, hands model, groups and name to GhepDam and closes the dialog only when the
 * result carries no error. The views are recoloured after that point, so a refused merge leaves
 * both the dialog and the highlight as they were.
 */
#include "app/input/groups/TFormGhepDam.h"

#include "app/input/DialogConventions.h"
#include "app/input/groups/GhepDam.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/NameCompare.h"
#include "shared/util/ThongBao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// Every member line of the view gets back the normal member colour (the selection highlight goes).
void boToMauThanh(cad::Document* doc) {
    if (!doc) return;
    for (int i = 0; i < doc->count(); ++i) {
        cad::Entity& e = doc->item(i);
        if (e.kind() == cad::EntityKind::Line && cad::sameName(e.layer, "Thanh")) e.color = 1;
    }
}

} // namespace

TFormGhepDam::TFormGhepDam(Model& model, std::vector<TNhomDam>& groups, cad::Document* doc3D,
                           cad::Document* doc2D, QWidget* parent)
    : QDialog(parent), m_model(model), m_groups(groups), m_doc3D(doc3D), m_doc2D(doc2D) {
    setObjectName("TFormGhepDam");
    setWindowTitle(QStringLiteral("Ghép dầm"));

    auto* box1 = new QGroupBox(QStringLiteral("Danh sách dầm cần ghép"), this);
    box1->setObjectName("GroupBox1");
    m_list = new QListWidget(box1);
    m_list->setObjectName("LstDam");
    m_list->setMinimumSize(220, 180);
    auto* xoa = new QPushButton(QStringLiteral("&Xóa"), this);
    xoa->setObjectName("CmdXoa");
    // Push buttons in a Qt dialog are auto-default; with that off, Enter in the name field cannot
    // press this one and drop a row.
    xoa->setAutoDefault(false);
    connect(xoa, &QPushButton::clicked, this, &TFormGhepDam::CmdXoaClick);
    auto* l1 = new QHBoxLayout(box1);
    l1->addWidget(m_list, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(xoa);
    side->addStretch(1);
    // Nesting the layout also moves the button from the dialog into box1, which l1 manages.
    l1->addLayout(side);

    auto* box2 = new QGroupBox(this);
    box2->setObjectName("GroupBox2");
    auto* label = new QLabel(QStringLiteral("Tên dầm mẹ"), box2);
    label->setObjectName("Label4");
    m_ten = new QLineEdit(box2);
    m_ten->setObjectName("TxtTenDamMe");
    m_ten->setToolTip(QStringLiteral("Nhập tên dầm mẹ tại đây"));
    label->setBuddy(m_ten);
    auto* l2 = new QHBoxLayout(box2);
    l2->addWidget(label);
    l2->addWidget(m_ten, 1);

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormGhepDam::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(box1, 1);
    top->addWidget(box2);
    top->addLayout(b.row);

    // FormShow: the labels of the selected inclined members, the first one selected.
    for (const std::string& t : DamCanGhep(m_model)) m_list->addItem(qs(t));
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    m_ten->setFocus();
}

void TFormGhepDam::CmdXoaClick() {
    const int r = m_list->currentRow();
    if (r < 0 || m_list->count() == 0) return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_list->takeItem(r);
}

void TFormGhepDam::accept() {
    if (m_ten->text().isEmpty()) {
        m_ten->setFocus();
        return;
    }
    // Removing all rows blocks OK, although the merge itself reads the model and not this list.
    if (m_list->count() == 0) {
        ThongBao("Không có dầm cần ghép trong danh sách");
        return;
    }
    const KetQuaGhepDam kq = GhepDam(m_model, m_groups, ss(m_ten->text()));
    // GhepDam judges the name as well; in this case the focus goes back to the field without a
    // message.
    if (kq.tenRong) {
        m_ten->setFocus();
        return;
    }
    if (!kq.loi.empty()) {
        // Told apart by its exact text, which must stay the same as in GhepDam. Other errors go to
        // the name field.
        if (kq.loi == "Không có dầm cần ghép trong danh sách") {
            ThongBao(kq.loi);
        } else {
            warnAt(m_ten, kq.loi, true);
        }
        return;
    }
    boToMauThanh(m_doc3D);
    boToMauThanh(m_doc2D);
    QDialog::accept();
}

} // namespace kp::input
