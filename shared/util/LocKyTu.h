#pragma once
// Keystroke filters of edit and combo boxes, as pure functions: each takes the typed character and returns
// the character the box receives (the typed one, or its stand-in), or 0 when the keystroke is refused. The
// dialogs call them from their key handlers.
//
// Numbers follow one rule: no keystroke of a number changes it silently. A typed comma is the decimal point
// (Vietnamese decimals are written "2,5"), a typed "−" (U+2212) is the minus sign, and every other character
// a number can hold (digits, point, signs, the exponent letter, blanks) reaches the box as typed, a second
// separator included ("1,250.5" is then refused by the field's check on OK, never read as 1.2505). The minus
// reaches every number box, also one whose value must not be negative: dropping it would turn "-0.3" into
// 0.3, so the dialog refuses the negative value on OK with the box's name, as it does a pasted one. Only a
// character no number holds (a letter, a symbol) is refused at once, and the box says which.

#include <QString>
#include <QStringView>

namespace kp {

// Names: refuses ! " # $ % & ' ( ) * , : ; < > @ [ ] ^ ` ~ (the stored lists of names are joined with
// some of them) and keeps everything else (blank, + - . / = ? \ _, letters, digits, control characters
// and every character above code 127). The box tells the user which character it refused.
char16_t LocKyTuTen(char16_t key);

// The number rule above: "," gives ".", "−" gives "-", the digits, backspace, ". - + e E" and the blank are
// kept, anything else is refused (0).
char16_t KyTuSo(char16_t key);

// The number filters of the dialogs, each applying KyTuSo: whole numbers, decimals, boxes that take a sign
// and boxes that do not. Whether a text is a whole number, a valid one at all, or a negative one where none
// is allowed, is checked when its value is read on OK.
char16_t ChiNhapSoNguyen(char16_t key);
char16_t ChiNhapSoNguyenCombo(char16_t key);
char16_t KhongNhapDauPhayVaTru(char16_t key);
char16_t KhongNhapDauPhay(char16_t key);
char16_t ChiNhapSoThuc(QStringView currentText, char16_t key, char16_t separator = u'.');
char16_t ChiNhapSoThucCombo(QStringView currentText, char16_t key, char16_t separator = u'.');

// A number text as the user wrote it, made plain for a reader with the point: blanks around removed, a "−"
// (U+2212) read as "-", and a single decimal comma read as the point ("2,5" gives "2.5"). A text holding
// both a comma and a point, or two commas, keeps its commas so that it is refused as a number: thousands
// separators are not guessed ("1,250.5" and "1,250,000" are no numbers).
QString VanBanSo(QStringView text);

} // namespace kp
