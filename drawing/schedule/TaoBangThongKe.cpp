#include "drawing/schedule/TaoBangThongKe.h"

#include "drawing/services/ThepDaiVung.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace kp::drawing {

namespace {

double lamTron(double value) { return roundHalfEven(value, 0); }

// Lengths closer than 1 mm are the same length.
bool cungChieuDai(double a, double b) { return std::abs(a - b) < 1.0; }

KThanhThep hangMoi(double NoiThep) {
    KThanhThep t;
    t.ThepNoi = NoiThep;
    return t;
}

// Adds `row` to the member unless an earlier row matches it by `same`; a match takes the row's bars.
void themHang(KCauKien& ck, const KThanhThep& row, const std::function<bool(const KThanhThep&)>& same) {
    for (KThanhThep& t : ck.ArrThanhThep) {
        if (same(t)) {
            t.SoThanh += row.SoThanh;
            return;
        }
    }
    ck.ArrThanhThep.push_back(row);
}

// --- beams

// Position along the beam of a point given by span number (from 1) and distance into that span. A span
// number past the last span counts every span before it that the beam has.
double viTri(const Kdamlt& dam, const KTDThep& p) {
    double x = 0;
    const int truoc = std::min<int>(p.TTNhip - 1, static_cast<int>(dam.Nhip.size()));
    for (int i = 0; i < truoc; ++i) x += dam.Nhip[static_cast<size_t>(i)].ChieuDaiNhip;
    return x + p.TD;
}

// The section of span number `TTNhip` (from 1); an empty section when the beam has no such span.
KTietDienDam tietDien(const Kdamlt& dam, int TTNhip) {
    if (TTNhip < 1 || TTNhip > static_cast<int>(dam.Nhip.size())) return {};
    return dam.Nhip[static_cast<size_t>(TTNhip - 1)].LoaiTietDien;
}

bool coThep(const Kdamlt& dam) {
    if (!dam.ThepDuoi.empty() || !dam.ThepTren.empty() || !dam.ThepCT.empty() || !dam.ThDai.empty()) return true;
    for (const KNhip& nhip : dam.Nhip)
        for (const KDamPhu& dp : nhip.damphu)
            if (dp.ThepGC.SoThanhT > 0 || dp.ThepGC.SoThanhP > 0) return true;
    return false;
}

bool cungThanh(const KThanhThep& a, const KThanhThep& b) {
    return a.SH == b.SH && a.DK == b.DK && cungChieuDai(a.L2, b.L2);
}

void themThanhDam(KCauKien& ck, const Kdamlt& dam, const KThepDC& thep, bool duoi, double NoiThep) {
    KThanhThep t = hangMoi(NoiThep);
    t.SoThanh = thep.ST;
    t.SH = std::to_string(thep.SH);
    t.DK = thep.DK;
    const double L = lamTron(std::abs(viTri(dam, thep.TDThep[1]) - viTri(dam, thep.TDThep[0])));
    switch (thep.ktt) {
    case 2:
    case 3:
        // The leg the elevation bends: at the start for kind 2, at the end for kind 3 (the other end may keep
        // an anchorage value that is not bent).
        t.KTT = ThepMotDauUon;
        t.L2 = L;
        t.L1 = thep.ktt == 2 ? thep.lneo[0] : thep.lneo[1];
        break;
    case 4:
        t.KTT = ThepHaiDauUon;
        t.L2 = L;
        t.L1 = lamTron(thep.lneo[0]);
        t.L3 = lamTron(thep.lneo[1]);
        break;
    case 5:
        if (duoi) {
            t.KTT = ThepXien;
            t.L3 = L;
            t.L1 = std::abs(thep.TDThepVB[1].TD - thep.TDThepVB[0].TD);
            t.L2 = std::abs(thep.TDThepVB[3].TD - thep.TDThepVB[2].TD);
            break;
        }
        [[fallthrough]];
    default:
        // Kind 1, and any kind without a shape of its own: a straight bar of its length, so that its steel
        // is counted.
        t.KTT = ThepThang;
        t.L2 = L;
        break;
    }
    themHang(ck, t, [&](const KThanhThep& r) { return cungThanh(r, t); });
}

double mocDaiDam(int DK) { return DK >= 6 ? 60.0 : 50.0; }

// The ties of the side bars, one row per mark: a single tie across the width between the stirrup lines of the
// span the zone starts in (the width the sections draw it), with a hook at each end.
void themDaiCauTao(KCauKien& ck, const Kdamlt& dam, double NoiThep) {
    const std::vector<int> soDai = SoDaiCauTaoTheoVung(dam);
    for (size_t iz = 0; iz < dam.ThDai.size(); ++iz) {
        if (soDai[iz] <= 0)
            continue;
        const KThDaiMC& vung = dam.ThDai[iz];
        KThanhThep t = hangMoi(NoiThep);
        t.KTT = ThepDaiDon;
        t.SoThanh = soDai[iz];
        t.SH = SHDaiCauTao(std::to_string(vung.SH));
        t.DK = kDKDaiCauTao;
        t.L1 = tietDien(dam, vung.TDThep[0].TTNhip).Rong - 2 * dam.LopBVDam;
        t.M = mocDaiDam(t.DK);
        themHang(ck, t, [&](const KThanhThep& r) {
            return r.KTT == t.KTT && r.SH == t.SH && r.DK == t.DK && cungChieuDai(r.L1, t.L1);
        });
    }
}

} // namespace

KBangThongKe TaoBangThongKeDam(const KArrArrDamLT& Dam, double NoiThep) {
    KBangThongKe bang;
    for (const KArrDamLT& tang : Dam) {
        for (const Kdamlt& dam : tang) {
            if (!coThep(dam)) continue;
            KCauKien ck;
            ck.TenCauKien = "Dầm " + dam.Ten;
            ck.SoluongCK = dam.sld;
            for (const KThepDC& thep : dam.ThepDuoi) themThanhDam(ck, dam, thep, true, NoiThep);
            for (const KThepDC& thep : dam.ThepTren) themThanhDam(ck, dam, thep, false, NoiThep);
            // A side-bar group holds ST levels of two bars, one on each face, as the sections draw and label
            // them ("2Ø16" at every level).
            for (const KThepDC& thep : dam.ThepCT) {
                KThanhThep t = hangMoi(NoiThep);
                t.KTT = ThepThang;
                t.SoThanh = 2 * thep.ST;
                t.SH = std::to_string(thep.SH);
                t.DK = thep.DK;
                t.L2 = lamTron(std::abs(viTri(dam, thep.TDThep[1]) - viTri(dam, thep.TDThep[0])));
                themHang(ck, t, [&](const KThanhThep& r) { return cungThanh(r, t); });
            }
            // The stirrups the elevation draws: each zone filled from its start at its spacing.
            const std::vector<std::vector<double>> daiViTri = ViTriThepDaiDam(dam);
            for (size_t iz = 0; iz < dam.ThDai.size(); ++iz) {
                const KThDaiMC& vung = dam.ThDai[iz];
                // A zone without a spacing or outside the spans holds no stirrups.
                if (daiViTri[iz].empty())
                    continue;
                const KTietDienDam td = tietDien(dam, vung.TDThep[0].TTNhip);
                KThanhThep t = hangMoi(NoiThep);
                t.KTT = ThepDaiKin;
                t.SoThanh = static_cast<int>(daiViTri[iz].size());
                t.SH = std::to_string(vung.SH);
                t.DK = vung.DK;
                t.L1 = td.Rong - 2 * dam.LopBVDam;
                t.L2 = td.Cao - 2 * dam.LopBVDam;
                t.M = mocDaiDam(vung.DK);
                themHang(ck, t, [&](const KThanhThep& r) {
                    return r.SH == t.SH && r.DK == t.DK && cungChieuDai(r.L2, t.L2) && cungChieuDai(r.L1, t.L1);
                });
            }
            for (const KNhip& nhip : dam.Nhip) {
                for (const KDamPhu& dp : nhip.damphu) {
                    if (dp.ThepGC.SoThanhT <= 0 && dp.ThepGC.SoThanhP <= 0) continue;
                    KThanhThep t = hangMoi(NoiThep);
                    t.KTT = ThepDaiKin;
                    t.SoThanh = dp.ThepGC.SoThanhT + dp.ThepGC.SoThanhP;
                    t.SH = "1";
                    t.DK = dp.ThepGC.DK;
                    t.L1 = nhip.LoaiTietDien.Rong - 2 * dam.LopBVDam;
                    t.L2 = nhip.LoaiTietDien.Cao - 2 * dam.LopBVDam;
                    t.M = mocDaiDam(t.DK);
                    // Hanger stirrups join any earlier row of their diameter and sides, whatever its mark.
                    themHang(ck, t, [&](const KThanhThep& r) {
                        return r.DK == t.DK && cungChieuDai(r.L2, t.L2) && cungChieuDai(r.L1, t.L1);
                    });
                }
            }
            themDaiCauTao(ck, dam, NoiThep);
            bang.ArrCauKien.push_back(std::move(ck));
        }
    }
    return bang;
}

// --- columns

bool ThepCotViTriLe(int idh, int idc, int R, int C) {
    // Along a face of n positions: n odd, the odd positions; n even, the odd ones in the first half and the
    // even ones in the second, so that the face is symmetric with both ends true.
    const auto theoCanh = [](int k, int n) {
        if (n % 2 != 0) return k % 2 != 0;
        return k > n / 2 ? k % 2 == 0 : k % 2 != 0;
    };
    bool le = true;
    if (idh == 1 || idh == R) le = theoCanh(idc, C);
    if (idc == 1 || idc == C) le = theoCanh(idh, R);
    return le;
}

ThepDocCot ChieuDaiThepDocCot(int KieuNoiThep, bool NoiTiep, bool ViTriLe, double hDuoi, double h, double hTren,
                              int d) {
    ThepDocCot t;
    if (KieuNoiThep == 1) {
        if (NoiTiep) {
            t.KTT = ThepThang;
            t.L2 = h + 30.0 * d;
        } else {
            t.KTT = ThepMotDauUon;
            t.L1 = 30.0 * d;
            t.L2 = h;
        }
        return t;
    }
    if (NoiTiep) {
        t.KTT = ThepThang;
        t.L2 = (h + hTren) / 2 + 40.0 * d;
    } else {
        t.KTT = ThepMotDauUon;
        t.L1 = 30.0 * d;
        t.L2 = hDuoi / 2 + h + (ViTriLe ? 45.0 * d : -5.0 * d);
    }
    return t;
}

KBangThongKe TaoBangThongKeCot(const KDuLieuCot& Cot, double NoiThep) {
    KBangThongKe bang;
    const int soTang = static_cast<int>(Cot.mttang.size()) - 1;
    // The group below the lowest has no height (entry 0 of the storeys holds no storey), as for the marks.
    const auto H = [&](int g) { return g >= 1 && g <= soTang ? Cot.mttang[static_cast<size_t>(g)].htang : 0.0; };
    // A section scale of 0 would make every stirrup side infinite; the stored corners are then taken as
    // millimetres.
    const double tiLe = Cot.TiLeMC > 0 ? Cot.TiLeMC : 1.0;
    for (size_t c = 1; c < Cot.mtcot.size(); ++c) {
        const KCOT& cot = Cot.mtcot[c];
        KCauKien ck;
        ck.TenCauKien = "Cột " + cot.tencot;
        ck.SoluongCK = cot.sl;
        for (int g = 1; g <= soTang; ++g) {
            if (static_cast<size_t>(g) >= cot.MCthep.size()) break;
            const KmcThepCot& S = cot.MCthep[static_cast<size_t>(g)];
            const int N = Cot.mttang[static_cast<size_t>(g)].sltang;
            const bool noiTiep = g < soTang && static_cast<size_t>(g + 1) < cot.MCthep.size() &&
                                 !cot.MCthep[static_cast<size_t>(g + 1)].Thep.empty() &&
                                 cot.MCthep[static_cast<size_t>(g + 1)].bmc != 0;
            int R = 0;
            int C = 0;
            for (size_t i = 1; i < S.Thep.size(); ++i) {
                R = std::max<int>(R, S.Thep[i].idh);
                C = std::max<int>(C, S.Thep[i].idc);
            }
            for (size_t i = 1; i < S.Thep.size(); ++i) {
                const KThep& thep = S.Thep[i];
                const ThepDocCot loai =
                    ChieuDaiThepDocCot(Cot.KieuNoiThep, noiTiep, ThepCotViTriLe(thep.idh, thep.idc, R, C),
                                       H(g - 1), H(g), H(g + 1), thep.dk);
                KThanhThep t = hangMoi(NoiThep);
                t.KTT = loai.KTT;
                t.SH = std::to_string(thep.shi);
                t.SoThanh = N;
                t.DK = thep.dk;
                t.L1 = loai.L1;
                t.L2 = loai.L2;
                themHang(ck, t, [&](const KThanhThep& r) {
                    return r.SH == t.SH && r.DK == t.DK && cungChieuDai(r.L2, t.L2) && cungChieuDai(r.L1, t.L1);
                });
            }
            for (size_t i = 1; i < S.Thepdai.size(); ++i) {
                const KThepDai& dai = S.Thepdai[i];
                // A stirrup without a spacing cannot be counted.
                if (dai.kct <= 0) continue;
                KThanhThep t = hangMoi(NoiThep);
                t.SH = std::to_string(dai.shi);
                const bool coTren = g < soTang && static_cast<size_t>(g + 1) < cot.MCthep.size() &&
                                    cot.MCthep[static_cast<size_t>(g + 1)].bmc != 0 &&
                                    cot.MCthep[static_cast<size_t>(g + 1)].Thepdai.size() > 1;
                t.SoThanh = SoThepDaiTang(H(g), dai.kct, N, coTren);
                t.DK = dai.dk;
                t.M = dai.dk >= 8 ? 60.0 : 50.0;
                const auto canh = [&](int a, int b) {
                    return lamTron(std::hypot(dai.xVe[static_cast<size_t>(a)] - dai.xVe[static_cast<size_t>(b)],
                                              dai.yVe[static_cast<size_t>(a)] - dai.yVe[static_cast<size_t>(b)])) /
                           tiLe;
                };
                switch (dai.kieu) {
                case 0:
                    t.KTT = ThepDaiKin;
                    t.L1 = canh(0, 1);
                    t.L2 = canh(0, 3);
                    break;
                case 1:
                    t.KTT = ThepDaiDon;
                    t.L1 = canh(0, 1);
                    break;
                case 2:
                    t.KTT = ThepDaiTron;
                    t.D1 = S.bmc - 2.0 * S.a;
                    break;
                default:
                    // No shape and no length: nothing to list.
                    continue;
                }
                themHang(ck, t, [&](const KThanhThep& r) {
                    return r.SH == t.SH && r.DK == t.DK && cungChieuDai(r.L2, t.L2) &&
                           cungChieuDai(r.L1, t.L1) && cungChieuDai(r.D1, t.D1);
                });
            }
        }
        bang.ArrCauKien.push_back(std::move(ck));
    }
    return bang;
}

} // namespace kp::drawing
