#include "shared/model/TenGiongNhau.h"

#include <QString>

#include <algorithm>

namespace kp {

namespace {

bool laAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char thuongAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool TenGiongNhau(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) {
        return true;
    }
    // Two names of plain letters are compared here (a lookup goes over every name of a list, most names are
    // such and most differ); the case of letters beyond them folds as the text library folds it.
    if (laAscii(a) && laAscii(b))
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return thuongAscii(x) == thuongAscii(y); });
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return QString::compare(qa, qb, Qt::CaseInsensitive) == 0;
}

} // namespace kp
