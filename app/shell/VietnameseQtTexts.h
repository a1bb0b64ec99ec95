#pragma once
// Vietnamese for the texts of Qt's own parts: the standard buttons of message boxes and button boxes, the
// file dialogs with their messages, the file list's column heads, kinds and places, the context menus of the
// edit fields, spin boxes and scroll bars, the print dialog with the printer's properties (page setup, job
// options), the print preview and the font dialog. Debian ships no Vietnamese translation of Qt, so the
// program installs this translator at start-up; texts it does not know stay as Qt has them. Each text is
// keyed by the context Qt 6.4 asks it under (the class whose tr() or form shows it).

#include <QTranslator>

namespace kp {

class VietnameseQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// The file dialogs' list in the program's form whatever the system's locale, which Qt's file model takes its
// dates and sizes from: the date of change as dd/MM/yyyy HH:mm, the sizes in Vietnamese units. Installed on
// the application, it gives every widget-based file dialog this view of its list before the dialog is first
// shown; sorting stays the file model's own. When a file dialog is shown its list's columns are widened to
// show their whole heads.
class VietnameseFileDialogs : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The texts of the notifier's message-box buttons.
constexpr const char* kNutCo = "Có";
constexpr const char* kNutKhong = "Không";
constexpr const char* kNutHuyBo = "Hủy bỏ";
constexpr const char* kNutDongY = "Đồng ý";
constexpr const char* kNutDung = "Dừng";
constexpr const char* kNutThuLai = "Thử lại";
constexpr const char* kNutBoQua = "Bỏ qua";

} // namespace kp
