#include "drawing/columns/DanhSoThepCot.h"

#include "drawing/columns/LuoiThep.h"
#include "drawing/columns/TrangThaiMatCat.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kp::drawing {
namespace {

// One distinct bar or stirrup met in the column stack being numbered.
struct ThanhThepDanhSo {
    int KTT = 0;
    int SH = 0;
    int DK = 0;
    double L2 = 0;
    double L1 = 0;
};

bool cungChieuDai(double a, double b) { return std::abs(a - b) < 1; }

// The mark of the first equal entry of `list`, or a new mark `N` (advanced) for an entry appended.
int soHieu(std::vector<ThanhThepDanhSo>& list, ThanhThepDanhSo t, int& N) {
    for (const ThanhThepDanhSo& e : list)
        if (e.KTT == t.KTT && e.DK == t.DK && cungChieuDai(e.L2, t.L2) && cungChieuDai(e.L1, t.L1)) return e.SH;
    t.SH = N++;
    list.push_back(t);
    return t.SH;
}

} // namespace

void TuDongDanhSoThepCot(KDuLieuCot& data, int SHBatDau, std::uint8_t TheoTungCot) {
    const int soTang = oneBasedCount(data.mttang);
    // The group below the lowest has no height.
    const auto H = [&](int g) { return g >= 1 && g <= soTang ? data.mttang[static_cast<size_t>(g)].htang : 0.0; };
    const double tiLe = data.TiLeMC > 0 ? data.TiLeMC : 1.0;
    int N = SHBatDau;
    for (int c = 1; c <= oneBasedCount(data.mtcot); ++c) {
        KCOT& cot = data.mtcot[static_cast<size_t>(c)];
        std::vector<ThanhThepDanhSo> list;
        if (TheoTungCot != 0) N = SHBatDau;
        for (int g = 1; g <= soTang && g <= oneBasedCount(cot.MCthep); ++g) {
            KmcThepCot& S = cot.MCthep[static_cast<size_t>(g)];
            // The positions the column sheet draws: the stirrups' sides come from them, here and in the schedule.
            DatThepVaoLuoi(S, data.DkThep, tiLe);
            // The same continuation test as the schedule's, so that its rows agree with the marks.
            const bool noiTiep = g < soTang && g + 1 <= oneBasedCount(cot.MCthep) &&
                                 !cot.MCthep[static_cast<size_t>(g + 1)].Thep.empty() &&
                                 cot.MCthep[static_cast<size_t>(g + 1)].bmc != 0;
            int R = 0;
            int C = 0;
            for (int i = 1; i <= oneBasedCount(S.Thep); ++i) {
                R = std::max<int>(R, S.Thep[static_cast<size_t>(i)].idh);
                C = std::max<int>(C, S.Thep[static_cast<size_t>(i)].idc);
            }
            for (int i = 1; i <= oneBasedCount(S.Thep); ++i) {
                KThep& thep = S.Thep[static_cast<size_t>(i)];
                const ThepDocCot loai =
                    ChieuDaiThepDocCot(data.KieuNoiThep, noiTiep, ThepCotViTriLe(thep.idh, thep.idc, R, C), H(g - 1),
                                       H(g), H(g + 1), thep.dk);
                ThanhThepDanhSo t;
                t.KTT = loai.KTT;
                t.DK = thep.dk;
                t.L2 = loai.L2;
                thep.shi = soHieu(list, t, N);
            }
            for (int i = 1; i <= oneBasedCount(S.Thepdai); ++i) {
                KThepDai& dai = S.Thepdai[static_cast<size_t>(i)];
                const auto canh = [&](size_t a, size_t b) {
                    return roundHalfEven(std::hypot(dai.xVe[a] - dai.xVe[b], dai.yVe[a] - dai.yVe[b]), 0) / tiLe;
                };
                ThanhThepDanhSo t;
                t.DK = dai.dk;
                switch (dai.kieu) {
                case 0:
                    t.KTT = 13;
                    t.L2 = canh(0, 3);
                    t.L1 = canh(0, 1);
                    break;
                case 1:
                    t.KTT = 2;
                    t.L1 = canh(0, 1);
                    break;
                case 2:
                    t.KTT = 15;
                    t.L1 = S.bmc - 2.0 * S.a;
                    break;
                default: t.KTT = 1; break;
                }
                dai.shi = soHieu(list, t, N);
            }
        }
    }
}

} // namespace kp::drawing
