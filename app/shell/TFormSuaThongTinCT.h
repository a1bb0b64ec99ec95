#pragma once
// The project-information dialog "Sửa thông tin công trình": the five texts of the project (name, owner,
// site, designed by, checked by). OK copies them into the project in memory only; the caption and the
// modified flag are left as they are, so the texts reach the file with the next save.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kp {

struct TCongtrinh;

class TFormSuaThongTinCT : public QDialog {
    Q_OBJECT
public:
    explicit TFormSuaThongTinCT(QWidget* parent = nullptr);

    // Shows the dialog modally for `ct` (null: no project; the boxes then show their placeholder texts).
    // On OK the five texts are copied into `ct`. Returns the dialog's result.
    int ShowFor(TCongtrinh* ct);

    QLineEdit* TxtTenct;
    QLineEdit* TxtChuDT;
    QLineEdit* TxtDDXD;
    QLineEdit* TxtNguoitinh;
    QLineEdit* TxtNguoikiem;
    QPushButton* BtnHelp;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
};

} // namespace kp
