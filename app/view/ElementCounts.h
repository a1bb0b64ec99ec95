#pragma once
// The element counts of the status bar's first panel, read the same after opening a project and after any
// command.

#include "shared/model/Model.h"

#include <algorithm>
#include <string>

namespace kp {

// Slab panels of the model: a panel of kind 3 matched no slab and is not one.
inline int SoTamThat(const Model& m) {
    return static_cast<int>(
        std::count_if(m.MangTam.begin(), m.MangTam.end(), [](const TShell& s) { return s.kieusan != 3; }));
}

// "Số thanh: …, Số nút: …, Số tấm: …".
inline std::string DongSoPhanTu(const Model& m) {
    return "Số thanh: " + std::to_string(m.MangThanh.size()) + ", Số nút: " + std::to_string(m.MangNut.size()) +
           ", Số tấm: " + std::to_string(SoTamThat(m));
}

} // namespace kp
