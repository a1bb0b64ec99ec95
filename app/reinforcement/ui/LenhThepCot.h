#pragma once
// The column commands of the main window as one call each: open the dialog, and after its OK write the result
// into the project, redraw the column drawing set where it applies and mark the project modified. Each returns
// true when the dialog was confirmed and the project changed; after Cancel the project is as it was.

#include "app/input/RememberedDialogValues.h"
#include "app/project/io/ProjectTables.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/Progress.h"

#include <string>
#include <vector>

class QWidget;

namespace kp {

// "Bố trí thép" of columns: "Nhập thép cột" on the column groups of the selected columns; on OK its working
// copy becomes project.DuLieuCot, the column drawing set is drawn again into `banVe` and CongTrinhThayDoi is
// set. (The groups' HienThi flags of the selected columns are set on opening, whatever the result.) The
// drawing shows its stage on `progress` (none: nothing shown); a cancel asked for on it stops the drawing at
// its next stack and gives false with CongTrinhThayDoi untouched: the caller puts back what was shown.
bool moNhapThepCot(ProjectTables& project, drawing::LibraryState& state, const cad::DrawingTarget& banVe,
                   QWidget* parent = nullptr, ui::Progress* progress = nullptr);

// "Tự động bố trí thép cột": "Thông số bố trí thép cột" with the remembered settings `nho`; on OK with at least
// one row holding "Y" the chosen stacks are arranged as the design of the working database `workDb` asks
// (tuDongBoTriCotTheoThietKe), the column drawing set is drawn again into `banVe` and CongTrinhThayDoi is set.
// False when cancelled or no row was chosen. The arrangement and the drawing show their stages on `progress`
// (none: nothing shown); a cancel asked for on it stops them at their next stack and gives false with
// CongTrinhThayDoi untouched, the stacks arranged so far and the sheet partly drawn: the caller puts back
// what they were.
bool moTuDongBoTriThepCot(ProjectTables& project, TDLFormTuDongBoTriThepCot& nho, drawing::LibraryState& state,
                          const std::string& workDb, const cad::DrawingTarget& banVe, QWidget* parent = nullptr,
                          ui::Progress* progress = nullptr);

// "Căn chỉnh cột": on OK the choice goes into the selected columns (apDungCanChinhCot) and CongTrinhThayDoi is
// set, also when no column is selected. The caller then drops the selection, redraws the model views and, when
// a structural plan is shown, takes the model into the drawing library again and redraws the plan.
bool moCanChinhCot(ProjectTables& project, QWidget* parent = nullptr);

// The work after the arrangement dialog's OK, without the dialog: for every name of `TenCot` in order, the first
// stack of that name (letter case ignored) gets the design parameters of `nho` (ganThongSoBoTriCot), is arranged
// (norvikcad::TuDongBoTriThepCot); once they are, all marks are numbered again from 1 in one sequence (what
// numbering after every stack gives: the arrangement reads no mark). The arrangement error flag is cleared once
// first. Names of no stack are skipped. Returns the number of stacks arranged. What the arrangement could not
// do (the sections needing a larger diameter, those with nothing placed, the faces short of steel, each named
// by stack and storey) is shown in one message at the end, none when cancelled.
// `progress` (none: nothing shown) shows "Đang tiến hành bố trí thép cột..." with one step per name; a cancel
// asked for on it stops before the next name.
int tuDongBoTriCacCot(drawing::LibraryState& state, KDuLieuCot& DuLieuCot, const std::vector<std::string>& TenCot,
                      const TDLFormTuDongBoTriThepCot& nho, ui::Progress* progress = nullptr);

// The same after the columns of project.DuLieuCot took the design's demand from the working database `workDb`
// (takeColumnDesign), what stands in the way of it told first as a warning (thongBaoTruocBoTri).
int tuDongBoTriCotTheoThietKe(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb,
                              const std::vector<std::string>& TenCot, const TDLFormTuDongBoTriThepCot& nho,
                              ui::Progress* progress = nullptr);

} // namespace kp
