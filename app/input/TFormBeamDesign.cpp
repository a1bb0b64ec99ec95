/*
 * Passes false as the base editor's first argument and forwards the rest; all behaviour comes from
 * DesignTypeEditor.
 */
#include "app/input/TFormBeamDesign.h"

namespace kp::input {

TFormBeamDesign::TFormBeamDesign(std::vector<TKieuThietKe>& list, int index, const std::string& heThongFile,
           const std::string& tieuChuan, const HelpOpener& help, QWidget* parent)
    : DesignTypeEditor(false, list, index, heThongFile, tieuChuan, help, parent) {}

} // namespace kp::input
