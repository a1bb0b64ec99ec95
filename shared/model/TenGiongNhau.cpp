#include "shared/model/TenGiongNhau.h"

#include <QString>

namespace kp {

bool TenGiongNhau(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) {
        return true;
    }
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return QString::compare(qa, qb, Qt::CaseInsensitive) == 0;
}

} // namespace kp
