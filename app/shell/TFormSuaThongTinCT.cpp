/*
 * Edits five descriptive texts of a project in a modal dialog. The widgets are built once in the
 * constructor, while ShowFor resets and refills them at each call, so the same dialog can be shown
 * again for another project or for none. Edits stay in the line edits until the dialog is
 * accepted, and only then reach the project.
 */
#include "app/shell/TFormSuaThongTinCT.h"

#include "shared/project/TCongtrinh.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace kp {

namespace {

// Keeps a second copy of the hint in a dynamic property, because ShowFor blanks the visible
// placeholder when a project is given and needs the text back for a later call without one.
QLineEdit* edit(const char* name, const char* placeholder) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(QString::fromUtf8(placeholder));
    e->setProperty("placeholder", e->placeholderText());
    return e;
}

} // namespace

TFormSuaThongTinCT::TFormSuaThongTinCT(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TxtTenct(edit("TxtTenct", "Công trình xây dựng A")), TxtChuDT(edit("TxtChuDT", "Công ty cổ phần đầu tư B")),
      TxtDDXD(edit("TxtDDXD", "Quận Cầu Giấy, Hà Nội")), TxtNguoitinh(edit("TxtNguoitinh", "Nguyễn Văn A")),
      TxtNguoikiem(edit("TxtNguoikiem", "Trần Văn B")), BtnHelp(new QPushButton(QStringLiteral("&Trợ giúp"))),
      BtnOK(new QPushButton(QStringLiteral("Đồ&ng ý"))), BtnCancel(new QPushButton(QStringLiteral("&Hủy bỏ"))) {
    setObjectName("FormSuaThongTinCT");
    setWindowTitle(QStringLiteral("Sửa thông tin công trình"));
    BtnHelp->setObjectName("BtnHelp");
    BtnOK->setObjectName("BtnOK");
    BtnCancel->setObjectName("BtnCancel");
    BtnOK->setDefault(true);

    auto* group = new QGroupBox(QStringLiteral("Thông tin người sử dụng"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Tên công trình"), TxtTenct);
    form->addRow(QStringLiteral("Chủ đầu tư"), TxtChuDT);
    form->addRow(QStringLiteral("Địa điểm xây dựng"), TxtDDXD);
    // Both names share one form row; their equal stretch factors split the width left by the label
    // evenly.
    auto* people = new QHBoxLayout;
    people->addWidget(TxtNguoitinh, 1);
    people->addWidget(new QLabel(QStringLiteral("Người kiểm")));
    people->addWidget(TxtNguoikiem, 1);
    form->addRow(QStringLiteral("Người tính"), people);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnHelp);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    // The widgets above were created without a parent; installing this layout makes them children
    // of the dialog, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(547);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the dialog code, which can be Accepted even for a null ct, when whatever was typed is
// dropped. exec runs a nested event loop, so ct must stay alive until it returns.
int TFormSuaThongTinCT::ShowFor(TCongtrinh* ct) {
    // Undoes the previous call: leftover text is cleared and blanked hints are restored from the
    // property.
    for (QLineEdit* e : {TxtTenct, TxtChuDT, TxtDDXD, TxtNguoitinh, TxtNguoikiem}) {
        e->clear();
        e->setPlaceholderText(e->property("placeholder").toString());
    }
    if (ct) {
        TxtTenct->setText(QString::fromStdString(ct->TenCT));
        TxtChuDT->setText(QString::fromStdString(ct->ChuDT));
        TxtDDXD->setText(QString::fromStdString(ct->DDXD));
        TxtNguoitinh->setText(QString::fromStdString(ct->NguoiTinh));
        TxtNguoikiem->setText(QString::fromStdString(ct->NguoiKiem));
        // The placeholder texts show only without a project.
        for (QLineEdit* e : {TxtTenct, TxtChuDT, TxtDDXD, TxtNguoitinh, TxtNguoikiem}) e->setPlaceholderText({});
    }
    const int result = exec();
    // Cancelling leaves the project untouched. On acceptance all five texts are overwritten, so an
    // emptied field is stored as an empty string.
    if (result == QDialog::Accepted && ct) {
        ct->TenCT = TxtTenct->text().toStdString();
        ct->ChuDT = TxtChuDT->text().toStdString();
        ct->DDXD = TxtDDXD->text().toStdString();
        ct->NguoiTinh = TxtNguoitinh->text().toStdString();
        ct->NguoiKiem = TxtNguoikiem->text().toStdString();
    }
    return result;
}

} // namespace kp
