#pragma once
// The template of the results workbook, built in code: twelve sheets with their fixed texts, styles,
// merged areas, column widths, frozen panes and page set-ups, and the sheet "temp" whose format rows and
// header blocks the sheet writers copy. The maker's logo and the section sketches are not drawn.

#include "platform/xlsx/Workbook.h"

#include <memory>

namespace kp::design {

// A fresh template; sheet 1 ("Bìa") is the active sheet.
std::unique_ptr<xlsx::Workbook> buildResultWorkbookTemplate();

} // namespace kp::design
