#pragma once
// "Thiết lập hệ thống": the work folders, the design limits of the two concrete codes, the dimension style,
// the fonts of drawing texts and the user's details, bound to the program's settings record. "Đồng ý"
// checks every number, stores the settings in the system database in use and only then hands them back;
// a failure is shown and the dialog stays open.

#include "shared/settings/THeThong.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace kp::input {

class TFormHeThong : public QDialog {
public:
    // Stores the settings; false when it failed (the failure is shown by the caller's message).
    using Writer = std::function<bool(const THeThong&)>;

    // `writer` defaults to THeThong::Write.
    explicit TFormHeThong(const THeThong& heThong, Writer writer = {}, QWidget* parent = nullptr);

    // The settings after OK.
    const THeThong& ketQua() const { return m_kq; }

private:
    void BtnDongyClick();
    QLineEdit* edit(const char* name);

    THeThong m_kq;
    Writer m_writer;
    QTabWidget* m_pages;
};

} // namespace kp::input
