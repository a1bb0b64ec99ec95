/*
 * Shows one text field and hands back what was typed; the flag given to the constructor changes
 * only the window title. The caller reads text() after the dialog closes with OK.
 */
#include "app/input/display/TFormChontheotenthanh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

TFormChontheotenthanh::TFormChontheotenthanh(bool thanh, const HelpOpener& help, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormChontheotenthanh");
    setWindowTitle(thanh ? "Chọn theo tên thanh" : "Chọn theo tên nút");
    auto* label = new QLabel("Tên phần tử");
    label->setObjectName("Label1");
    m_ten = new QLineEdit;
    m_ten->setObjectName("Txttenphantu");
    m_ten->setMinimumWidth(260);
    label->setBuddy(m_ten);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_ten, 1);
    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Cmdtrogiup", "MenuChon.htm", help);
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(b.row);
    // The size hint is only right once the layout holds the field and the buttons, so this follows
    // the addLayout calls.
    setFixedSize(sizeHint());
    m_ten->setFocus();
    m_ten->selectAll();
}

// Gives the text as typed, without trimming it or splitting it at the commas.
std::string TFormChontheotenthanh::text() const { return ss(m_ten->text()); }

} // namespace kp::input
