#pragma once
// The display settings of the model views that the display dialog edits: how members and slabs are
// labelled, whether and how slabs are drawn, the steel areas and the axis grid. They live in the view object
// (and one flag of the run beside it); this record is the dialog's working copy.

#include "app/view/TDoHoaTypes.h"

namespace kp {

class TDoHoa;

struct ThongSoHienThi {
    eKieuHienThi HienThi = eKieuHienThi::eTenThanh;
    eKieuHienThiTam HienThiTam = eKieuHienThiTam::eNoneTam;
    eKieuDoHoaTam CheDoDoHoaTam = eKieuDoHoaTam::eCheDoFill;
    bool HienThiDoHoaSan = true;
    bool ToMauSan = true;
    bool HienThiCotTrenMBKC = true;
    bool HienThiThepDam = false;
    bool HienThiThepCot = false;
    bool HienThiThepCot2Phuong = false;
    bool HienThi3MCThepDam = false; // the run's flag of the same name
    bool Viewtruckientruc = false;
    bool ViewKyHieukientruc = true;
    bool operator==(const ThongSoHienThi&) const = default;
};

// The settings as the view object holds them now.
ThongSoHienThi LayThongSoHienThi(const TDoHoa& doHoa);

// Writes the settings into the view object and the run's flag, then redraws as the display command does:
// when either axis setting changed, the axis grid of the 3D view is erased and drawn again within the
// current extents; the 2D view's labels are redrawn for the working plane (with its axis grid when the axis
// settings changed) and the slabs are drawn into both views.
void GanThongSoHienThi(TDoHoa& doHoa, const ThongSoHienThi& moi);

} // namespace kp
