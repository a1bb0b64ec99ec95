/*
 * Fixes the first argument of DesignTypeEditor to true and passes the others through unchanged,
 * adding no behaviour of its own.
 */
#include "app/input/TFormColdesign.h"

namespace kp::input {

TFormColdesign::TFormColdesign(std::vector<TKieuThietKe>& list, int index, const std::string& heThongFile,
           const std::string& tieuChuan, const HelpOpener& help, QWidget* parent)
    : DesignTypeEditor(true, list, index, heThongFile, tieuChuan, help, parent) {}

} // namespace kp::input
