#pragma once
// The drawing values of one beam detail drawing: set per beam by the layout step and read by the figure
// routines. One object per drawing run, passed to every routine, so that two documents drawn one after the
// other in one process come out the same.

#include <string>
#include <vector>

namespace kp::drawing {

struct TrangThaiVeDam {
    double CaoChuVe = 100.0;     // text height of the beam being drawn
    double TiLeDocVe = 1.0;      // elevation scale
    double TiLeMatCat = 2.0;     // cross-section scale
    double CDaiTrucTren = 300.0; // axis line length above the base level
    double CDaiTrucDuoi = 180.0; // axis line length below the base level
    double CDaiTrucTrenThep = 300.0;
    double CDaiTrucDuoiMC = 180.0;
    double DXNgangDocVe = 370.0; // horizontal offset of the elevation notes
    double DYCheoDocVe = 250.0;
    double DXNgangMatCat = 400.0;
    double DYCheoMatCat = 200.0;
    double KhoangCachLopVe = 30.0;
    double KCDimToiThieu = 100.0;
    double KCLopMatCat = 80.0;
    double LechKyHieuMatCat = 200.0;
    int SoTenMCTiep = 1;
    double CaoDoThapNhat = 0.0; // lowest level reached by the current cross-section
    std::string SHDaiMC;        // stirrup mark of the current cross-section, read by its side-bar ties
    // x of every support axis of the beam being drawn (one more than its spans), built by the bars in
    // elevation and read by the stirrup zones and the cross-sections of the same beam.
    std::vector<double> ToaDoGoi;
};

} // namespace kp::drawing
