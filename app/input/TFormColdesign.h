#pragma once
// The editor of a column design type, with its end restraint and effective-length factor.

#include "app/input/DesignTypeEditor.h"

namespace kp::input {

class TFormColdesign final : public DesignTypeEditor {
public:
    // Edits entry `index` of `list`, or adds one when `index` is negative (see DesignTypeEditor).
    TFormColdesign(std::vector<TKieuThietKe>& list, int index, const std::string& heThongFile, const std::string& tieuChuan,
         const HelpOpener& help = {}, QWidget* parent = nullptr);
};

} // namespace kp::input
