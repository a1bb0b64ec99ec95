#pragma once
// The key under which group, parent and footing names are compared without regard to letter case
// (Vietnamese letters included), for look-ups through hash maps. Two names have the same key exactly when
// TenGiongNhau finds them equal.

#include <QString>

#include <string>

namespace kp {

inline std::u16string nameKey(const std::string& name) {
    return QString::fromStdString(name).toCaseFolded().toStdU16String();
}

} // namespace kp
