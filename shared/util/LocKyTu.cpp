#include "shared/util/LocKyTu.h"

#include <QString>

namespace kp {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

char16_t LocKyTuTen(char16_t key) {
    switch (key) {
    case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: case 42: // ! " # $ % & ' ( ) *
    case 44:                                                                                 // ,
    case 58: case 59: case 60: case 62:                                                      // : ; < >
    case 64: case 91: case 93: case 94: case 96: case 126:                                  // @ [ ] ^ ` ~
        return 0;
    default: return key;
    }
}

char16_t ChiNhapSoNguyen(char16_t key) { return (isDigit(key) || key == 8) ? key : 0; }

char16_t ChiNhapSoNguyenCombo(char16_t key) { return ChiNhapSoNguyen(key); }

char16_t KhongNhapDauPhayVaTru(char16_t key) { return (key == u',' || key == u'-') ? 0 : key; }

char16_t KhongNhapDauPhay(char16_t key) { return key == u',' ? 0 : key; }

char16_t ChiNhapSoThuc(QStringView currentText, char16_t key, char16_t separator) {
    if (isDigit(key) || key == 8) return key;
    if (key == separator && key <= 255 && !currentText.contains(QChar(separator))) return key;
    return 0;
}

char16_t ChiNhapSoThucCombo(QStringView currentText, char16_t key, char16_t separator) {
    return ChiNhapSoThuc(currentText, key, separator);
}

} // namespace kp
