#pragma once
// Vietnamese for the texts of Qt's own parts: the standard buttons of message boxes and button boxes, the
// file dialogs, the file list's column heads, the edit fields' context menus, the print dialog and the print
// preview. Debian ships no Vietnamese translation of Qt, so the program installs this translator at start-up;
// texts it does not know stay as Qt has them.

#include <QTranslator>

namespace kp {

class VietnameseQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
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
