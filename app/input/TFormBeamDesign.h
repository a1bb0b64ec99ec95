#pragma once
// The editor of a beam design type.

#include "app/input/DesignTypeEditor.h"

namespace kp::input {

class TFormBeamDesign final : public DesignTypeEditor {
public:
    // Edits entry `index` of `list`, or adds one when `index` is negative (see DesignTypeEditor).
    TFormBeamDesign(std::vector<TKieuThietKe>& list, int index, const std::string& heThongFile, const std::string& tieuChuan,
         const HelpOpener& help = {}, QWidget* parent = nullptr);
};

} // namespace kp::input
