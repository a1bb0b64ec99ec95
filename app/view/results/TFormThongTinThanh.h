#pragma once
// The member information window "Thông tin phần tử thanh": the name, kind, storey and design type of one
// member, its geometry, its design data and every load entered on it, grouped by load case. Read-only:
// it edits nothing. Numbers are rounded to 3 decimals (halves to even) and written with "." whatever the
// user's locale.

#include <QDialog>

class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace kp {

struct ProjectTables;

class TFormThongTinThanh : public QDialog {
    Q_OBJECT
public:
    // IDThanh: the member's index in the member array; the project must outlive the window.
    TFormThongTinThanh(const ProjectTables& project, int IDThanh, QWidget* parent = nullptr);

    const int IDThanh;

private:
    void FormShow();
    const ProjectTables& m_project;
    QLineEdit* m_ten = nullptr;
    QLineEdit* m_loai = nullptr;
    QLineEdit* m_tang = nullptr;
    QLineEdit* m_kieuTK = nullptr;
    QTableWidget* m_hh = nullptr;
    QTableWidget* m_sltk = nullptr;
    QTableWidget* m_tt = nullptr;
};

} // namespace kp
