#pragma once
// "Đánh lại số hiệu thép": how the bar marks of the detail drawings are numbered again, for beams
// (`DamBoo`) or columns: the first mark ("TxtShbd"), the first section name ("TxtMcbd", kept for the user
// only) and whether every beam or column starts again at the first mark ("ChkDanhChoTungDam").

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kp {

class TFormDanhLaiSoHieuThep : public QDialog {
    Q_OBJECT
public:
    explicit TFormDanhLaiSoHieuThep(bool DamBoo, QWidget* parent = nullptr);

    // The values confirmed by OK.
    int SoHieuBatDau() const { return m_soHieu; }
    bool DanhChoTung() const { return m_tung; }

private:
    void dongY();

    QLineEdit* m_txtShbd = nullptr;
    QLineEdit* m_txtMcbd = nullptr;
    QCheckBox* m_chk = nullptr;
    int m_soHieu = 1;
    bool m_tung = false;
};

} // namespace kp
