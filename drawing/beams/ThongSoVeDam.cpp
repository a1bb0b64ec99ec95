/*
 * Turns one beam's span levels and top-bar hooks into the reach of its axis lines, and writes it
 * with fixed scales and height-based offsets into both the shared drawing state and the beam's own
 * record. It has to run for each beam before that beam is drawn, because the state holds the
 * previous beam's values until then.
 */
#include "drawing/beams/ThongSoVeDam.h"

#include <algorithm>

namespace kp::drawing {

void KhoiTaoThongSoVeDam(TrangThaiVeDam& st, kp::Kdamlt& beam, double CaoChu) {
    const double h = CaoChu;
    st.CaoChuVe = h;
    st.TiLeDocVe = 1.0;
    st.TiLeMatCat = 2.0;
    st.DXNgangDocVe = 3.7 * h;
    st.DYCheoDocVe = 2.5 * h;
    st.DYCheoMatCat = 2 * h;
    st.DXNgangMatCat = 4 * h;
    st.KhoangCachLopVe = 30;
    st.KCDimToiThieu = 100;
    st.KCLopMatCat = 80;
    st.LechKyHieuMatCat = 200;
    st.SoTenMCTiep = 1;

    // The span count is the record's, bounded by the spans present.
    const size_t n = std::min(static_cast<size_t>(std::max(beam.sonhip, 0)), beam.Nhip.size());
    double Hmax = 0;
    // Seeded from the first span instead of 0, so that levels all below the base come out right:
    // tops at -50 and -100 give Cmax -50. Without spans both extremes are 0.
    double Cmax = n > 0 ? beam.Nhip[0].CanMatDam : 0.0;
    double Cmin = Cmax;
    for (size_t i = 0; i < n; ++i) {
        Hmax = std::max(Hmax, beam.Nhip[i].LoaiTietDien.Cao);
        Cmax = std::max(Cmax, beam.Nhip[i].CanMatDam);
        Cmin = std::min(Cmin, beam.Nhip[i].CanMatDam);
    }
    // A bar naming a span that is not there counts from the base level.
    auto spanTop = [&](int number) {
        return number >= 1 && static_cast<size_t>(number) <= beam.Nhip.size() ? beam.Nhip[number - 1].CanMatDam : 0.0;
    };
    double ymin = -Hmax;
    if (!beam.ThepTren.empty()) {
        const kp::KThepDC& first = beam.ThepTren.front();
        ymin = spanTop(1) + first.Lop * 30.0 - first.lneo[0];
        for (const kp::KThepDC& bar : beam.ThepTren) {
            const double v = spanTop(bar.TDThep[0].TTNhip) + bar.Lop * 30.0;
            // Both hooks hang from the level of the span where the bar starts: layer 2 in a span
            // at 0 gives v = 60, and a hook of 450 ends at -390.
            ymin = std::min({ymin, v - bar.lneo[0], v - bar.lneo[1]});
        }
    }
    st.CDaiTrucTren = 300 + Cmax;
    // With ymin = -390, kind 0 reaches 180 + 390 = 570; another kind with Cmin = -50 reaches 600 +
    // 390 + 50 = 1040.
    st.CDaiTrucDuoi = beam.kd == 0 ? 180 - ymin : 600 - ymin - Cmin;
    st.CDaiTrucTrenThep = st.CDaiTrucTren;
    st.CDaiTrucDuoiMC = st.CDaiTrucDuoi;

    kp::KThongSoVe& tv = beam.ThongSoVe;
    tv.TiLeDoc = 1.0;
    tv.TiLeMC = 2.0;
    tv.FonShx = false;
    tv.CDaiTKTVeGC = st.CDaiTrucDuoi;
    tv.CDaiTrucKTTren = st.CDaiTrucTren;
    tv.CDaiTrucKTDuoi = st.CDaiTrucDuoi;
    tv.DXNgangDoc = 3.7 * h;
    tv.DXNgangMC = 4 * h;
    tv.DYCheoDoc = 2.5 * h;
    tv.DYCheoMC = 2 * h;
    tv.CaoChu = 100;
    tv.TextDimMin = 70.0;
    tv.TheHienDimTrucDamPhu = false;
    tv.FullGhiChuThepDauDam = true;
    tv.KhoangCachCacLopCotThepDoc = 30.0;
    tv.TenMCBatDau = 1;
    tv.SHThepBatDau = 1;
    tv.KCThepTrenMC = 50.0;
    tv.KCMc_Truc = 400.0;
}

} // namespace kp::drawing
