#pragma once
// Keystroke filters of edit and combo boxes, as pure functions: each takes the typed character and returns
// it when it is kept, or 0 when the keystroke is cancelled. The dialogs call them from their key handlers.

#include <QStringView>

namespace kp {

// Names: cancels ! " # $ % & ' ( ) * , : ; < > @ [ ] ^ ` ~ and keeps everything else (blank, + - . / = ?
// \ _, letters, digits, control characters and every character above code 127).
char16_t LocKyTuTen(char16_t key);

// Whole numbers: keeps the digits 0-9 and backspace (code 8).
char16_t ChiNhapSoNguyen(char16_t key);
char16_t ChiNhapSoNguyenCombo(char16_t key);

// Positive decimal lengths: cancels the comma and the minus sign.
char16_t KhongNhapDauPhayVaTru(char16_t key);
// Cancels the comma.
char16_t KhongNhapDauPhay(char16_t key);

// Decimal numbers: keeps the digits, backspace and the decimal separator, the separator only while
// `currentText` (the edit's or combo box's text) does not contain it yet. No minus sign.
char16_t ChiNhapSoThuc(QStringView currentText, char16_t key, char16_t separator = u'.');
char16_t ChiNhapSoThucCombo(QStringView currentText, char16_t key, char16_t separator = u'.');

} // namespace kp
