#include "app/input/loads/LoadDialogParts.h"

#include "app/input/DialogConventions.h"
#include "shared/model/Model.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

namespace kp::input {

QComboBox* hopTruongHopTai(QWidget* parent, const Model& model, int hienHanh) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName("CbTruonghoptai");
    for (const TTruonghoptai& c : model.DsTruongHopTai) cb->addItem(qs(c.Tentai));
    cb->setCurrentIndex(hienHanh >= 0 && hienHanh < cb->count() ? hienHanh : (cb->count() > 0 ? 0 : -1));
    return cb;
}

QButtonGroup* nhomChon(QGroupBox* box, const char* name, const QStringList& items, int checked) {
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    auto* l = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(r, i);
        l->addWidget(r);
    }
    if (auto* b = group->button(checked)) b->setChecked(true);
    return group;
}

QLineEdit* oSo(QWidget* parent, const char* name, const QString& text, bool coDau) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    // A typed minus goes in every field: docSo refuses a negative value of a field without sign, naming it.
    attachKeyFilter(e, filterKhongNhapDauPhay());
    e->setProperty(kKhongAm, !coDau);
    return e;
}

QString so3(double value) {
    // A remembered value of more decimals (0.0015 T/mm in a T-mm project) is shown whole: OK stores what
    // the field shows, and three decimals would store 0.002.
    const QString three = QString::number(value, 'f', 3);
    double back = 0;
    return readNumber(three, back) && back == value ? three : numberText(value);
}

bool docSo(QLineEdit* edit, double& out) { return readBox(edit, out); }

} // namespace kp::input
