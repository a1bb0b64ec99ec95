#pragma once
// The beam detailing tables (BVDam_...) and the column detailing tables (BVCot_...) of a project database.
//
// The writer stores the current layout: beam keys IDTang, IDDam, IDNhip, IDDamPhu, IDGoi and IDThep count
// from 0; column keys IDCot and IDMC count from 1 (entry 0 of every column-detailing array holds no data).
// Number lists inside one text are joined by "@", a (span, value) pair by ",". Both layouts are read back:
// the older one (keys from 1, rows in stored order, with the columns that only it has) and the current
// one, so that detailing saved by this program comes back when the project is opened again.
//
// A missing child table skips its rows. Database errors and stored texts that do not convert are shown
// and raised as db::DbError.

#include "platform/ui/Progress.h"
#include "shared/db/Connection.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/model/KTang.h"

#include <vector>

namespace kp {

// Writes the beams of storeys 0 .. soTang - 1 that DuLieuDamLT holds (storeys past its end have none).
// Before each storey the progress text becomes "Ghi số liệu vẽ dầm liên tục tầng <i> ..." and `position`
// advances by one. The count fields sthepdai, sothepCT and each span's sdp are refreshed from the array
// lengths. Without BVDam_SoLieuDamLienTuc nothing is emptied or written.
void writeBVDam(KArrArrDamLT& DuLieuDamLT, std::size_t soTang, db::Connection& c, ui::Progress& progress,
                long long& position);

// Reads the beam detailing records. `older`: the older layout (keys from 1, storeys 0 .. soTang - 1);
// else the current layout. DuLieuDamLT gets one entry per storey when some beam row exists and stays
// empty otherwise; the return value tells whether any beam row was read (DaCoSLVeDam). In the older
// layout a missing BVDam_SoLieuDamLienTuc with at least one storey shows "Không tồn tại bảng số liệu vẽ
// dầm liên tục\rVui lòng kiểm tra lại" and sets `stop`.
bool readBVDam(KArrArrDamLT& DuLieuDamLT, std::size_t soTang, bool older, db::Connection& c, bool& stop);

// Writes DuLieuCot: always one BVCot_DuLieuCot row (when the table exists), then storeys, columns, their
// sections with bars and stirrups, and the arrangement parameters (skipped without BVCot_Cot).
void writeBVCot(const KDuLieuCot& DuLieuCot, db::Connection& c);

// Reads DuLieuCot from the six tables (both layouts store them alike); sets only what it finds. Returns
// true when BVCot_DuLieuCot holds a row (DaCoSLVeCot).
bool readBVCot(KDuLieuCot& DuLieuCot, db::Connection& c);

} // namespace kp
