#pragma once
// The add and edit dialogs of the soil-profile, CPT and SPT lists, which draw through the open project's
// view object and use the program's point-highlight flag.

#include "app/foundation/TFormDNDanhSachMong.h"

namespace kp {
class TDoHoa;
}

namespace kp::foundation {

// The opener of `loai` (NenDat, XuyenTinh or XuyenTC); empty for another list.
MoHopThoaiMuc hopThoaiDat(LoaiDanhSach loai, TDoHoa& doHoa, bool& ChoPhepBatDiem);

} // namespace kp::foundation
