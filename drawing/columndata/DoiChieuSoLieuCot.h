#pragma once
// The stored column drawing data set against the columns the model gives now.
//
// A column drawing from stored data draws the storeys and sections recorded when the data were built; when
// the model has changed since, the columns are built afresh from it and compared with the stored ones, a
// column being known by its name (tencot): its storeys (the storey list and which storeys it stands in) and
// its section in each storey (width, depth, within half a millimetre). The bars are not compared; they are what
// the stored data keep. Lengths in mm.

#include "shared/detailing/KDuLieuCot.h"

#include <string>
#include <vector>

namespace kp::drawing {

struct DoiChieuCot {
    // One sentence per difference, in Vietnamese ("các tầng 3900/3600/3600 nay là 3900/3600", "cột C 2B tầng 2
    // tiết diện 220x300 nay là 220x400", "cột C 5A không còn trong sơ đồ"); empty when the data match.
    std::vector<std::string> thayDoi;
    // Per column of the model's data (1-based like mtcot; entry 0 unused): the position in the stored mtcot of
    // the column that matches it unchanged, 0 when it is new or changed.
    std::vector<int> giuLai;

    bool khop() const { return thayDoi.empty(); }
};

DoiChieuCot DoiChieuSoLieuCot(const KDuLieuCot& daLuu, const KDuLieuCot& theoSoDo);

// The column data to draw after the user agreed to rebuild: `theoSoDo` (arranged afresh) with every unchanged
// column taken back as it was stored, with its arrangement.
KDuLieuCot GhepSoLieuCot(const KDuLieuCot& daLuu, KDuLieuCot theoSoDo, const DoiChieuCot& doiChieu);

// The question asked before a column drawing from stored data that differ from the model: what changed (the
// first `toiDa` differences, then how many more) and that hand-arranged bars of those columns are lost.
std::string CauHoiCotThayDoi(const DoiChieuCot& doiChieu, int toiDa = 5);

} // namespace kp::drawing
