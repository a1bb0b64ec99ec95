/*
 * Maps single typed characters to what a box receives, keeping no state. The number filters all
 * end in KyTuSo, so a change there reaches each of them; VanBanSo instead works on a whole text
 * and uses none of the filters.
 */
#include "shared/util/LocKyTu.h"

#include <QString>

namespace kp {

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

char16_t KyTuSo(char16_t key) {
    // Comma and U+2212 are absent from the switch below, so without these two lines they would be
    // refused.
    if (key == u',') return u'.';
    if (key == u'\u2212') return u'-';
    if ((key >= u'0' && key <= u'9') || key == 8) return key;
    // Control codes other than 8, such as Tab (9), also reach the default and give 0.
    switch (key) {
    case u'.': case u'-': case u'+': case u'e': case u'E': case u' ': return key;
    default: return 0;
    }
}

char16_t ChiNhapSoNguyen(char16_t key) { return KyTuSo(key); }

char16_t ChiNhapSoNguyenCombo(char16_t key) { return KyTuSo(key); }

char16_t KhongNhapDauPhayVaTru(char16_t key) { return KyTuSo(key); }

char16_t KhongNhapDauPhay(char16_t key) { return KyTuSo(key); }

char16_t ChiNhapSoThuc(QStringView, char16_t key, char16_t) { return KyTuSo(key); }

char16_t ChiNhapSoThucCombo(QStringView currentText, char16_t key, char16_t separator) {
    return ChiNhapSoThuc(currentText, key, separator);
}

QString VanBanSo(QStringView text) {
    QString t = text.trimmed().toString();
    t.replace(QChar(0x2212), QLatin1Char('-'));
    // Blanks inside the text stay: "1 250,5" becomes "1 250.5".
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace kp
