#pragma once
// "Chọn theo tên thanh" / "Chọn theo tên nút": the names of the members or nodes to select, separated by
// commas. The dialog only collects the text; the opening command selects (ChonTheoTen).

#include "app/input/DialogConventions.h"

#include <QDialog>

class QLineEdit;

namespace kp::input {

class TFormChontheotenthanh : public QDialog {
public:
    // `thanh`: members (true) or nodes.
    TFormChontheotenthanh(bool thanh, const HelpOpener& help = {}, QWidget* parent = nullptr);
    std::string text() const;

private:
    QLineEdit* m_ten;
};

} // namespace kp::input
