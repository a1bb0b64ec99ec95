// Automatic arrangement of column sections: perimeter and one-direction routines and the column driver.

#include "drawing/columndata/ColumnArrangement.h"

#include "drawing/arrangement/BarArea.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/columndata/ThuTuDienTich.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

constexpr const char* kTangDuongKinh = "Cần tăng đường kính thép lớn nhất!";

// One candidate bar set.
struct KBangThepCot {
    std::uint8_t IDChon = 0;
    std::uint8_t DKChon = 0;
    std::uint8_t IDNho = 0;
    std::uint8_t DKNho = 0;
    std::uint8_t SoThanhH = 0;
    std::uint8_t SoThanhB = 0;
    double DienTich = 0;
    double LechDT = 0;
};

// One layer choice of the one-direction arrangement.
struct KBangChiSoThep {
    int ChiSoDK1 = 0;
    int ChiSoLop1 = 0;
    int ChiSoDK2 = 0;
    int ChiSoLop2 = -1;
    double DienTich = 0;
    double DoLechDT = 0;
};

// Bars of diameter d (mm) that stand in one row on the length L (mm, inside the stirrups) keeping the clear gap
// g (mm) between neighbours: n bars need n d + (n - 1) g. 0 when not even one bar fits.
int soThanhVua(double L, int d, double g) {
    if (d <= 0 || L < d)
        return 0;
    return static_cast<int>(std::floor((L + g) / (d + g) + 1e-9));
}

// Bars of diameter d (mm) that stand on a ring inside the stirrups of inner diameter D (mm) keeping the clear
// gap g (mm) between neighbours: their centres lie on a circle of D - d, each chord at least d + g.
int soThanhVong(double D, int d, double g) {
    const double Dc = D - d;
    if (d <= 0 || Dc <= 0)
        return 0;
    if (d + g >= Dc)
        return 1;
    return static_cast<int>(std::floor(static_cast<double>(kPiExtended) / std::asin((d + g) / Dc) + 1e-9));
}

// The length inside the stirrups of a section side of `canh` (mm) for bars of diameter d (mm): the side less
// the cover and the stirrup DatThepDaiTheoThietKe gives such bars, on both sides.
double trongDai(const KmcThepCot& mc, const KThongSoTKCot& p, double canh, int d) {
    return canh - 2.0 * mc.a - 2.0 * DuongKinhDaiCot(mc, p, d);
}
// Larger and smaller half of a count.
int nuaLon(int n) { return static_cast<int>(std::round(n * 0.5 + 0.1)); }
int nuaNho(int n) { return static_cast<int>(std::trunc(n * 0.5)); }

KThep thanh(int idh, int idc, int dk) {
    KThep t;
    t.idh = static_cast<std::uint8_t>(idh);
    t.idc = static_cast<std::uint8_t>(idc);
    t.dk = dk;
    return t;
}

KThepDai dai(std::uint8_t kieu, std::array<int, 4> h, std::array<int, 4> c, const KThongSoTKCot& p) {
    KThepDai d;
    d.kieu = kieu;
    for (std::size_t i = 0; i < 4; ++i) {
        d.idh[i] = static_cast<std::uint8_t>(h[i]);
        d.idc[i] = static_cast<std::uint8_t>(c[i]);
    }
    d.dk = p.DkThepDai;
    d.kct = p.UDai;
    return d;
}

// Tie of one row r across the whole width.
KThepDai daiDon(int r, int sltb, const KThongSoTKCot& p) { return dai(1, {r, r, 0, 0}, {1, sltb, 0, 0}, p); }

// The largest diameter cannot carry the requirement: the flag is set here, the message is shown by the caller
// (alone by the single-section routines, naming the sections by the column driver).
void baoLoi(LibraryState& state) { state.LoiBoTriThep = true; }

// The main diameter indices tried: iMin + 1 ... iMax, or iMax alone when both are equal.
std::pair<int, int> khoangDuongKinh(std::uint8_t iMin, std::uint8_t iMax) {
    if (iMin == iMax) return {iMax, iMax};
    return {iMin + 1, iMax};
}

KetQuaBoTri chuViTron(LibraryState& state, int UuTienB, std::uint8_t iMax, std::uint8_t iMin, double w, KmcThepCot& mc,
                      int& ChonB, const KThongSoTKCot& p) {
    const double R = std::max(w, static_cast<double>(kPiExtended) * p.HamLuongThep * mc.bmc * mc.bmc / 400);
    const bool hon = iMin + 1 < iMax;
    auto [tu, den] = khoangDuongKinh(iMin, iMax);
    if (tu > den)
        return KetQuaBoTri::KhongCoPhuongAn; // limits the wrong way round: no diameter to try
    // Bars of each main diameter the ring holds at the clear gap of column bars.
    const auto vua = [&](int i) {
        const int d = state.MangDKThep[static_cast<std::size_t>(i)];
        return soThanhVong(trongDai(mc, p, mc.bmc, d), d, KhoangHoToiThieuCot(d, state.KhoangHoThep));
    };
    bool coVua = false;
    for (int i = tu; i <= den; ++i)
        coVua = coVua || vua(i) >= 4;
    // Where no diameter's four bars keep the gap, the four of the smallest stand where they do not touch (the
    // section is named with its gap by the driver); where they would, nothing stands.
    if (!coVua) {
        const int d = state.MangDKThep[static_cast<std::size_t>(tu)];
        if (soThanhVong(trongDai(mc, p, mc.bmc, d), d, 0) < 4)
            return KetQuaBoTri::KhongCoPhuongAn;
        den = tu;
    }
    const auto soThanh = [&](int i) { return coVua ? vua(i) : 4; };
    double sucChua = 0;
    for (int i = tu; i <= den; ++i)
        sucChua = std::max(sucChua, soThanh(i) * barArea(state.MangDKThep[static_cast<std::size_t>(i)]));
    if (sucChua < R) {
        baoLoi(state);
        return KetQuaBoTri::LoiSucChua;
    }
    std::vector<KBangThepCot> ds;
    for (int i = tu; i <= den; ++i) {
        const int d = state.MangDKThep[static_cast<std::size_t>(i)];
        const int dn = i > 0 ? state.MangDKThep[static_cast<std::size_t>(i - 1)] : 0;
        const int k = soThanh(i);
        if (k <= 3 || k * barArea(d) <= R) continue;
        for (int l = 4; l <= k; ++l) {
            if (l * barArea(d) <= R) continue;
            KBangThepCot c;
            c.IDChon = static_cast<std::uint8_t>(i);
            c.DKChon = static_cast<std::uint8_t>(d);
            c.SoThanhB = static_cast<std::uint8_t>(l);
            c.DienTich = l * barArea(d);
            c.LechDT = c.DienTich - R;
            ds.push_back(c);
            if (l > 4 && hon) {
                const double a = nuaLon(l) * barArea(d) + nuaNho(l) * barArea(dn);
                if (a > R) {
                    c.IDNho = static_cast<std::uint8_t>(i - 1);
                    c.DKNho = static_cast<std::uint8_t>(dn);
                    c.DienTich = a;
                    c.LechDT = a - R;
                    ds.push_back(c);
                }
            }
        }
    }
    if (ds.empty()) return KetQuaBoTri::KhongCoPhuongAn;
    const KBangThepCot* chon =
        chonTheoDienTich(ds, UuTienB != 0, [&](const KBangThepCot& c) { return c.SoThanhB == UuTienB; });
    const int n = chon->SoThanhB;
    mc.Thep.assign(static_cast<std::size_t>(n) + 1, KThep{});
    for (int j = 1; j <= n; ++j)
        mc.Thep[static_cast<std::size_t>(j)] = thanh(j, 0, (chon->IDNho != 0 && j % 2 == 0) ? chon->DKNho : chon->DKChon);
    mc.sltb = 3;
    mc.Thepdai.assign(2, KThepDai{});
    mc.Thepdai[1] = dai(2, {0, 0, 0, 0}, {0, 0, 0, 0}, p);
    ChonB = n;
    return KetQuaBoTri::DaBoTri;
}

// Candidate sets of one face of a rectangular section (soThanh(i): the bars of main diameter index i the face
// holds; requirement yc); the count includes both corner bars, each counted half for this face.
template <typename F>
std::vector<KBangThepCot> phuongAnMat(const LibraryState& state, int tu, int den, bool hon, F&& soThanh, double yc,
                                      bool theoH) {
    std::vector<KBangThepCot> ds;
    for (int i = tu; i <= den; ++i) {
        const int d = state.MangDKThep[static_cast<std::size_t>(i)];
        const int dn = i > 0 ? state.MangDKThep[static_cast<std::size_t>(i - 1)] : 0;
        const int k = soThanh(i);
        if ((k - 1) * barArea(d) <= yc) continue;
        for (int n = 2; n <= k; ++n) {
            if ((n - 1) * barArea(d) <= yc) continue;
            KBangThepCot c;
            c.IDChon = static_cast<std::uint8_t>(i);
            c.DKChon = static_cast<std::uint8_t>(d);
            (theoH ? c.SoThanhH : c.SoThanhB) = static_cast<std::uint8_t>(n);
            c.DienTich = (n - 1) * barArea(d);
            c.LechDT = c.DienTich - yc;
            ds.push_back(c);
            if (n > 2 && hon) {
                double a = 0;
                if (n % 2 == 1) {
                    a = nuaLon(n) * barArea(d) + (nuaLon(n) - 1) * barArea(dn) - barArea(d);
                } else {
                    const int v = n / 2;
                    a = 2 * (nuaLon(v) * barArea(d) + nuaNho(v) * barArea(dn)) - barArea(d);
                }
                if (a > yc) {
                    c.IDNho = static_cast<std::uint8_t>(i - 1);
                    c.DKNho = static_cast<std::uint8_t>(dn);
                    c.DienTich = a;
                    c.LechDT = a - yc;
                    ds.push_back(c);
                }
            }
        }
    }
    return ds;
}

// matH and matB: the least area of one face along H (direction 2) and along B (direction 3) that the design
// asks of it; the share of the total given by TiLeThepP2 is raised to them.
KetQuaBoTri chuViChuNhat(LibraryState& state, int UuTienH, int UuTienB, std::uint8_t iMax, double TiLeThepP2,
                         std::uint8_t iMin, double w, double matH, double matB, KmcThepCot& mc, int& ChonH, int& ChonB,
                         const KThongSoTKCot& p) {
    w = std::max(w, p.HamLuongThep * mc.bmc * mc.hmc / 100);
    const double S = std::max(TiLeThepP2 * w / 2, matH);
    const double T = std::max((1 - TiLeThepP2) * w / 2, matB);
    const bool hon = iMin + 1 < iMax;
    auto [tu, den] = khoangDuongKinh(iMin, iMax);
    if (tu > den)
        return KetQuaBoTri::KhongCoPhuongAn; // limits the wrong way round: no diameter to try
    // Bars of each main diameter a face along H (theoH) or along B holds at the clear gap of column bars.
    const auto vua = [&](int i, bool theoH) {
        const int d = state.MangDKThep[static_cast<std::size_t>(i)];
        return soThanhVua(trongDai(mc, p, theoH ? mc.hmc : mc.bmc, d), d, KhoangHoToiThieuCot(d, state.KhoangHoThep));
    };
    bool coVua = false;
    for (int i = tu; i <= den; ++i)
        coVua = coVua || (vua(i, true) >= 2 && vua(i, false) >= 2);
    // Where no diameter's corner bars keep the gap, the corners of the smallest stand where they do not touch (the
    // section is named with its gap by the driver); where they would, nothing stands.
    if (!coVua) {
        const int d = state.MangDKThep[static_cast<std::size_t>(tu)];
        if (soThanhVua(trongDai(mc, p, mc.hmc, d), d, 0) < 2 || soThanhVua(trongDai(mc, p, mc.bmc, d), d, 0) < 2)
            return KetQuaBoTri::KhongCoPhuongAn;
        den = tu;
    }
    const auto soThanhH = [&](int i) { return coVua ? vua(i, true) : 2; };
    const auto soThanhB = [&](int i) { return coVua ? vua(i, false) : 2; };
    double sucChuaH = 0, sucChuaB = 0;
    for (int i = tu; i <= den; ++i) {
        const double a = barArea(state.MangDKThep[static_cast<std::size_t>(i)]);
        sucChuaH = std::max(sucChuaH, soThanhH(i) * a);
        sucChuaB = std::max(sucChuaB, soThanhB(i) * a);
    }
    if (sucChuaH < S || sucChuaB < T) {
        baoLoi(state);
        return KetQuaBoTri::LoiSucChua;
    }
    const auto dsH = phuongAnMat(state, tu, den, hon, soThanhH, S, true);
    const auto dsB = phuongAnMat(state, tu, den, hon, soThanhB, T, false);
    std::vector<KBangThepCot> ds;
    for (const auto& h : dsH)
        for (const auto& b : dsB)
            if (h.IDChon == b.IDChon && h.IDNho == b.IDNho) {
                KBangThepCot c = h;
                c.SoThanhB = b.SoThanhB;
                c.DienTich = h.DienTich + b.DienTich;
                c.LechDT = h.LechDT + b.LechDT;
                ds.push_back(c);
            }
    if (ds.empty()) return KetQuaBoTri::KhongCoPhuongAn;
    const KBangThepCot* chon = chonTheoDienTich(ds, UuTienH != 0, [&](const KBangThepCot& c) {
        return c.SoThanhH == UuTienH && c.SoThanhB == UuTienB;
    });
    const int nH = chon->SoThanhH;
    const int nB = chon->SoThanhB;
    const int d = chon->DKChon;
    const int dn = chon->DKNho;
    const bool coHon = chon->IDNho != 0;
    const int slth = std::max(nH, 3);
    const int sltb = std::max(nB, 3);
    mc.slth = static_cast<std::uint8_t>(slth);
    mc.sltb = static_cast<std::uint8_t>(sltb);

    KArrThep th(1);
    th.push_back(thanh(1, 1, d));
    th.push_back(thanh(1, sltb, d));
    th.push_back(thanh(slth, 1, d));
    th.push_back(thanh(slth, sltb, d));
    if (!coHon) {
        for (int r = 2; r <= nH - 1; ++r) {
            th.push_back(thanh(r, 1, d));
            th.push_back(thanh(r, sltb, d));
        }
        for (int c = 2; c <= nB - 1; ++c) {
            th.push_back(thanh(1, c, d));
            th.push_back(thanh(slth, c, d));
        }
    } else {
        const auto dkTai = [&](int j) { return j % 2 == 1 ? d : dn; };
        int m = nH / 2;
        for (int j = 2; j <= m; ++j) {
            th.push_back(thanh(j, 1, dkTai(j)));
            th.push_back(thanh(j, sltb, dkTai(j)));
            th.push_back(thanh(slth - j + 1, 1, dkTai(j)));
            th.push_back(thanh(slth - j + 1, sltb, dkTai(j)));
        }
        if (nH % 2 == 1) {
            th.push_back(thanh(m + 1, 1, dkTai(m + 1)));
            th.push_back(thanh(m + 1, sltb, dkTai(m + 1)));
        }
        m = nB / 2;
        for (int j = 2; j <= m; ++j) {
            th.push_back(thanh(1, j, dkTai(j)));
            th.push_back(thanh(slth, j, dkTai(j)));
            th.push_back(thanh(1, sltb - j + 1, dkTai(j)));
            th.push_back(thanh(slth, sltb - j + 1, dkTai(j)));
        }
        if (nB % 2 == 1) {
            th.push_back(thanh(1, m + 1, dkTai(m + 1)));
            th.push_back(thanh(slth, m + 1, dkTai(m + 1)));
        }
    }
    mc.Thep = std::move(th);

    KArrThepDai td(1);
    td.push_back(dai(0, {1, 1, slth, slth}, {1, sltb, sltb, 1}, p));
    // Inner stirrups across H (rows) and then across B (grid columns).
    for (int huong = 0; huong < 2; ++huong) {
        const int n = huong == 0 ? nH : nB;
        if (n == 4) {
            if (mc.hmc > 300) {
                if (huong == 0)
                    td.push_back(dai(0, {2, 2, 3, 3}, {1, sltb, sltb, 1}, p));
                else
                    td.push_back(dai(0, {1, slth, slth, 1}, {2, 2, 3, 3}, p));
            }
        } else if (n > 4) {
            const int L = static_cast<int>(td.size()) - 1;
            const int E = L + n / 4;
            const int o = static_cast<double>(n % 4) / 4 <= 0.3 ? 2 : 3;
            const int so = huong == 0 ? slth : sltb;
            for (int e = L + 1; e <= E; ++e) {
                const int v1 = 2 * (E - e) + o;
                const int v2 = so - o - 2 * (E - e) + 1;
                if (huong == 0)
                    td.push_back(dai(0, {v1, v1, v2, v2}, {1, sltb, sltb, 1}, p));
                else
                    td.push_back(dai(0, {1, slth, slth, 1}, {v1, v1, v2, v2}, p));
            }
        }
    }
    mc.Thepdai = std::move(td);
    ChonH = nH;
    ChonB = nB;
    return KetQuaBoTri::DaBoTri;
}

KetQuaBoTri chuVi(LibraryState& state, int UuTienH, int UuTienB, std::uint8_t iMax, double TiLeThepP2,
                  double HeSoTangThep, std::uint8_t iMin, KmcThepCot& mc, int& ChonH, int& ChonB,
                  const KThongSoTKCot& p) {
    if (iMax > 19 || iMin > 19) return KetQuaBoTri::KhongXet;
    const double Bp = mc.bmc - 2.0 * mc.a;
    const double Hp = mc.hmc - 2.0 * mc.a;
    if (Bp < 1) return KetQuaBoTri::KhongXet;
    if (Hp < 1)
        return chuViTron(state, UuTienB, iMax, iMin, HeSoTangThep * 4 * mc.DTThepMax[0], mc, ChonB, p);
    // A rectangular section is sized for the larger of its two directions' requirements, and every face also
    // carries its own direction's requirement whatever share TiLeThepP2 gives it (the faces along B carry
    // direction 3, the first two values; the faces along H direction 2, the last two).
    const double w = HeSoTangThep * 4 * std::max(mc.DTThepMax[0], mc.DTThepMax[2]);
    const double matB = HeSoTangThep * std::max(mc.DTThepMax[0], mc.DTThepMax[1]);
    const double matH = HeSoTangThep * std::max(mc.DTThepMax[2], mc.DTThepMax[3]);
    return chuViChuNhat(state, UuTienH, UuTienB, iMax, TiLeThepP2, iMin, w, matH, matB, mc, ChonH, ChonB, p);
}

KetQuaBoTri motPhuong(LibraryState& state, int UuTienLop1, int UuTienLop2, int UuTienDK, double HeSoTangThep,
                      std::uint8_t iMax, std::uint8_t iMin, KmcThepCot& mc, int& ChonDK, int& ChonLop1,
                      int& ChonLop2, const KThongSoTKCot& p) {
    if (iMax > 19 || iMin > 19) return KetQuaBoTri::KhongXet;
    const double Bp = mc.bmc - 2.0 * mc.a;
    if (Bp < 1)
        return KetQuaBoTri::KhongXet;
    const double X = std::max(HeSoTangThep * std::max(mc.DTThepMax[0], mc.DTThepMax[1]),
                              p.HamLuongThep * mc.hmc * mc.bmc / 200);
    const bool hon = iMin + 1 < iMax;
    auto [tu, den] = khoangDuongKinh(iMin, iMax);
    if (tu > den)
        return KetQuaBoTri::KhongCoPhuongAn; // limits the wrong way round: no diameter to try
    const auto dkTaiChiSo = [&](int i) { return static_cast<int>(state.MangDKThep[static_cast<std::size_t>(i)]); };
    const auto khoangHo = [&](int i) { return KhoangHoToiThieuCot(dkTaiChiSo(i), state.KhoangHoThep); };
    // Bars of each main diameter one layer along B holds at the clear gap of column bars, and whether the depth
    // holds two layers on each face (four rows of bars and three gaps inside the stirrups).
    const auto vua = [&](int i) {
        return soThanhVua(trongDai(mc, p, mc.bmc, dkTaiChiSo(i)), dkTaiChiSo(i), khoangHo(i));
    };
    const auto haiLopVua = [&](int i) {
        return 4.0 * dkTaiChiSo(i) + 3 * khoangHo(i) <= trongDai(mc, p, mc.hmc, dkTaiChiSo(i)) + 1e-9;
    };
    bool coVua = false;
    for (int i = tu; i <= den; ++i)
        coVua = coVua || vua(i) >= 2;
    // Where no diameter's corner bars keep the gap, the corners of the smallest stand where they do not touch (the
    // section is named with its gap by the driver); where they would, nothing stands.
    if (!coVua) {
        if (soThanhVua(trongDai(mc, p, mc.bmc, dkTaiChiSo(tu)), dkTaiChiSo(tu), 0) < 2)
            return KetQuaBoTri::KhongCoPhuongAn;
        den = tu;
    }
    const auto soThanh = [&](int i) { return coVua ? vua(i) : 2; };
    double sucChua = 0;
    for (int i = tu; i <= den; ++i)
        sucChua = std::max(sucChua, (haiLopVua(i) ? 2 : 1) * soThanh(i) * barArea(dkTaiChiSo(i)));
    if (sucChua < X) {
        baoLoi(state);
        return KetQuaBoTri::LoiSucChua;
    }
    std::vector<std::vector<KBangThepCot>> lists;
    for (int i = tu; i <= den; ++i) {
        const int d = state.MangDKThep[static_cast<std::size_t>(i)];
        const int dn = i > 0 ? state.MangDKThep[static_cast<std::size_t>(i - 1)] : 0;
        std::vector<KBangThepCot> ds;
        const int k = soThanh(i);
        for (int n = 2; k > 1 && n <= k; ++n) {
            KBangThepCot c;
            c.IDChon = static_cast<std::uint8_t>(i);
            c.DKChon = static_cast<std::uint8_t>(d);
            c.SoThanhB = static_cast<std::uint8_t>(n);
            c.DienTich = n * barArea(d);
            ds.push_back(c);
            if (n > 2 && hon) {
                if (n % 2 == 1) {
                    c.DienTich = nuaLon(n) * barArea(d) + (nuaLon(n) - 1) * barArea(dn);
                } else {
                    const int v = n / 2;
                    c.DienTich = 2 * (nuaLon(v) * barArea(d) + nuaNho(v) * barArea(dn));
                }
                c.IDNho = static_cast<std::uint8_t>(i - 1);
                c.DKNho = static_cast<std::uint8_t>(dn);
                ds.push_back(c);
            }
        }
        lists.push_back(std::move(ds));
    }
    std::vector<KBangChiSoThep> chon;
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (std::size_t j = 0; j < lists[i].size(); ++j) {
            const KBangThepCot& a = lists[i][j];
            if (a.DienTich > X) {
                chon.push_back({static_cast<int>(i), static_cast<int>(j), 0, -1, a.DienTich, a.DienTich - X});
                continue;
            }
            if (!haiLopVua(tu + static_cast<int>(i)))
                continue;
            for (std::size_t q = i == 0 ? 0 : i - 1; q <= i; ++q)
                for (std::size_t g = 0; g < lists[q].size(); ++g) {
                    const KBangThepCot& b = lists[q][g];
                    const double tong = a.DienTich + b.DienTich;
                    if (tong > X && a.SoThanhB >= b.SoThanhB && a.SoThanhB % 2 == b.SoThanhB % 2)
                        chon.push_back({static_cast<int>(i), static_cast<int>(j), static_cast<int>(q),
                                        static_cast<int>(g), tong, tong - X});
                }
        }
    if (chon.empty()) return KetQuaBoTri::KhongCoPhuongAn;
    sapXepTheoDienTich(chon);
    // Among areas within 0.01 mm2 a single layer comes first.
    for (std::size_t i = 0; i < chon.size(); ++i)
        for (std::size_t j = i + 1; j < chon.size(); ++j)
            if (std::abs(chon[i].DienTich - chon[j].DienTich) < 0.01 && chon[j].ChiSoLop2 < chon[i].ChiSoLop2)
                std::swap(chon[i], chon[j]);

    const auto lop1 = [&](const KBangChiSoThep& c) -> const KBangThepCot& {
        return lists[static_cast<std::size_t>(c.ChiSoDK1)][static_cast<std::size_t>(c.ChiSoLop1)];
    };
    const auto soLop2 = [&](const KBangChiSoThep& c) {
        return c.ChiSoLop2 < 0
                   ? 0
                   : static_cast<int>(
                         lists[static_cast<std::size_t>(c.ChiSoDK2)][static_cast<std::size_t>(c.ChiSoLop2)].SoThanhB);
    };
    const KBangChiSoThep* c = &chon.front();
    if (UuTienDK != 0)
        for (const auto& x : chon)
            if (lop1(x).SoThanhB == UuTienLop1 && soLop2(x) == UuTienLop2) {
                c = &x;
                break;
            }
    const KBangThepCot& L1 = lop1(*c);
    const int n = L1.SoThanhB;
    const int d = L1.DKChon;
    const bool coHon1 = L1.IDNho != 0;
    const int dn = L1.DKNho;
    const bool haiLop = c->ChiSoLop2 >= 0;
    const int slth = haiLop ? 5 : 3;
    const int sltb = std::max(n, 3);
    const bool cauTao = mc.hmc >= p.CCaoBtriThepCT;
    const int hangCT = haiLop ? 3 : 2;
    mc.slth = static_cast<std::uint8_t>(slth);
    mc.sltb = static_cast<std::uint8_t>(sltb);
    // The second layer stands one bar and one clear gap behind the first, centre to centre.
    if (haiLop)
        mc.al = static_cast<std::uint8_t>(std::min(255.0, d + KhoangHoToiThieuCot(d, state.KhoangHoThep)));

    KArrThep th(1);
    th.push_back(thanh(1, 1, d));
    th.push_back(thanh(1, sltb, d));
    th.push_back(thanh(slth, 1, d));
    th.push_back(thanh(slth, sltb, d));
    const auto thanhCauTao = [&] {
        th.push_back(thanh(hangCT, 1, p.DKThepCauTao));
        th.push_back(thanh(hangCT, sltb, p.DKThepCauTao));
    };
    if (haiLop && cauTao) thanhCauTao();
    // Inner bars of the first layer on rows 1 and slth.
    if (!coHon1) {
        for (int col = 2; col <= n - 1; ++col) {
            th.push_back(thanh(1, col, d));
            th.push_back(thanh(slth, col, d));
        }
    } else {
        const auto dkTai = [&](int j) { return j % 2 == 1 ? d : dn; };
        const int m = n / 2;
        for (int j = 2; j <= m; ++j) {
            th.push_back(thanh(1, j, dkTai(j)));
            th.push_back(thanh(slth, j, dkTai(j)));
            th.push_back(thanh(1, n - j + 1, dkTai(j)));
            th.push_back(thanh(slth, n - j + 1, dkTai(j)));
        }
        if (n % 2 == 1) {
            th.push_back(thanh(1, m + 1, dkTai(m + 1)));
            th.push_back(thanh(slth, m + 1, dkTai(m + 1)));
        }
    }
    if (!haiLop && cauTao) thanhCauTao();
    int n2 = 0;
    if (haiLop) {
        const KBangThepCot& L2 =
            lists[static_cast<std::size_t>(c->ChiSoDK2)][static_cast<std::size_t>(c->ChiSoLop2)];
        n2 = L2.SoThanhB;
        const int d2 = L2.DKChon;
        const int dn2 = L2.DKNho;
        const bool coHon2 = L2.IDNho != 0;
        const auto dkTai2 = [&](int j) { return (!coHon2 || j % 2 == 1) ? d2 : dn2; };
        th.push_back(thanh(2, 1, d2));
        th.push_back(thanh(2, sltb, d2));
        th.push_back(thanh(4, 1, d2));
        th.push_back(thanh(4, sltb, d2));
        const int m2 = n2 / 2;
        for (int j = 2; j <= m2; ++j) {
            th.push_back(thanh(2, j, dkTai2(j)));
            th.push_back(thanh(4, j, dkTai2(j)));
            th.push_back(thanh(2, sltb - j + 1, dkTai2(j)));
            th.push_back(thanh(4, sltb - j + 1, dkTai2(j)));
        }
        if (n2 % 2 == 1) {
            th.push_back(thanh(2, sltb / 2 + 1, dkTai2(m2 + 1)));
            th.push_back(thanh(4, sltb / 2 + 1, dkTai2(m2 + 1)));
        }
    }
    mc.Thep = std::move(th);

    KArrThepDai td(1);
    td.push_back(dai(0, {1, 1, slth, slth}, {1, sltb, sltb, 1}, p));
    if (cauTao) td.push_back(daiDon(hangCT, sltb, p));
    if (haiLop && n2 > 2) {
        td.push_back(daiDon(slth - 1, sltb, p));
        td.push_back(daiDon(2, sltb, p));
    }
    mc.Thepdai = std::move(td);
    ChonDK = d;
    ChonLop1 = n;
    ChonLop2 = haiLop ? n2 : 0;
    return KetQuaBoTri::DaBoTri;
}

} // namespace

KetQuaBoTri BoTriThepCotChuVi(LibraryState& state, int UuTienH, int UuTienB, std::uint8_t iMax, double TiLeThepP2,
                              double HeSoTangThep, std::uint8_t iMin, KmcThepCot& mc, int& ChonH, int& ChonB,
                              const KThongSoTKCot& p) {
    const auto kq = chuVi(state, UuTienH, UuTienB, iMax, TiLeThepP2, HeSoTangThep, iMin, mc, ChonH, ChonB, p);
    if (kq == KetQuaBoTri::LoiSucChua) HienThongBao(kTangDuongKinh);
    return kq;
}

KetQuaBoTri BoTriThepCotMotPhuong(LibraryState& state, int UuTienLop1, int UuTienLop2, int UuTienDK,
                                  double HeSoTangThep, std::uint8_t iMax, std::uint8_t iMin, KmcThepCot& mc,
                                  int& ChonDK, int& ChonLop1, int& ChonLop2, const KThongSoTKCot& p) {
    const auto kq = motPhuong(state, UuTienLop1, UuTienLop2, UuTienDK, HeSoTangThep, iMax, iMin, mc, ChonDK, ChonLop1,
                              ChonLop2, p);
    if (kq == KetQuaBoTri::LoiSucChua) HienThongBao(kTangDuongKinh);
    return kq;
}

double DTThepChiPhoi(const KmcThepCot& mc) {
    return mc.DTThepMax[0] > mc.DTThepMax[2] ? mc.DTThepMax[0] : mc.DTThepMax[2];
}

std::vector<ThieuThepCot> KiemTraThepCot(const KmcThepCot& mc) {
    std::vector<ThieuThepCot> kq;
    if (mc.bmc <= 1) return kq;
    // Each value the larger of the areas the bars were arranged for and those of the current design.
    std::array<double, 4> v = mc.DTThepMax;
    for (std::size_t i = 0; i < 4; ++i)
        v[i] = std::max(v[i], mc.DTThepTK[i]);
    // A face is short when its bars carry at least half a mm2 less than it asks, the least shortfall the whole
    // mm2 of the warnings can show: a demand met but for the rounding of the areas is no shortfall. Short only
    // by the current design when the bars carry what they were arranged for.
    const auto them = [&](const char* mat, double yeuCau, double boTri, double yeuCauLuu) {
        if (yeuCau >= boTri + 0.5)
            kq.push_back({mat, yeuCau, boTri, yeuCauLuu < boTri + 0.5});
    };
    const auto& u = mc.DTThepMax;
    double tong = 0;
    for (std::size_t i = 1; i < mc.Thep.size(); ++i) tong += barArea(mc.Thep[i].dk);
    if (mc.hmc < 1) {
        // A round section: its first value is a quarter of the total.
        them("toàn tiết diện", 4 * v[0], tong, 4 * u[0]);
        return kq;
    }
    // The bars on one face, corner bars counted for both of their faces. A one-direction section in two
    // layers has each face's second layer on the row next to it.
    const bool haiLop = mc.kbt == 1 && mc.slth >= 5;
    const auto dienTich = [&](auto tren) {
        double a = 0;
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            if (tren(mc.Thep[i])) a += barArea(mc.Thep[i].dk);
        return a;
    };
    const int slth = mc.slth;
    const int sltb = mc.sltb;
    them("cạnh dưới (phương 3)", v[0], dienTich([&](const KThep& t) { return t.idh == 1 || (haiLop && t.idh == 2); }),
         u[0]);
    them("cạnh trên (phương 3)", v[1],
         dienTich([&](const KThep& t) { return t.idh == slth || (haiLop && t.idh == slth - 1); }), u[1]);
    them("cạnh trái (phương 2)", v[2], dienTich([&](const KThep& t) { return t.idc == 1; }), u[2]);
    them("cạnh phải (phương 2)", v[3], dienTich([&](const KThep& t) { return t.idc == sltb; }), u[3]);
    // A section designed under biaxial bending needs its whole area, however it lies on the faces.
    if (mc.ThietKeXien)
        them("toàn tiết diện", v[0] + v[1] + v[2] + v[3], tong, u[0] + u[1] + u[2] + u[3]);
    return kq;
}

int DuongKinhDaiCot(const KmcThepCot& mc, const KThongSoTKCot& p, int dMax) {
    // At least the design's and the parameters' and, by TCVN 5574-91 §8.7 and TCVN 356-2005 §8.7, at least a
    // quarter of the largest longitudinal bar (among the usual stirrup diameters).
    int dk = std::max<int>(p.DkThepDai, mc.DkDaiTK);
    for (const int d : {6, 8, 10, 12, 14, 16, 18, 20})
        if (4 * d >= dMax) {
            dk = std::max(dk, d);
            break;
        }
    return dk;
}

double KhoangHoToiThieuCot(int d, double preferred) {
    return std::max({50.0, static_cast<double>(d), preferred});
}

namespace {

// Whole mm, or tenths where they show, for the messages.
std::string mmText(double v) {
    const double tenths = std::round(v * 10) / 10;
    char text[32];
    std::snprintf(text, sizeof text, tenths == std::floor(tenths) ? "%.0f" : "%.1f", tenths);
    return text;
}

} // namespace

KhoangHoCot KiemTraKhoangHoCot(const KmcThepCot& mc, double preferred) {
    KhoangHoCot kq;
    if (mc.bmc <= 1 || mc.Thep.size() < 2)
        return kq;
    int dai = 0;
    for (std::size_t i = 1; i < mc.Thepdai.size(); ++i)
        dai = std::max(dai, mc.Thepdai[i].dk);
    // Keeps the gap that falls furthest below its least value.
    const auto xet = [&](const std::string& mat, int dLon, double khoangHo) {
        const double toiThieu = KhoangHoToiThieuCot(dLon, preferred);
        if (khoangHo >= toiThieu - 0.05)
            return;
        if (!kq.mat.empty() && toiThieu - khoangHo <= kq.toiThieu - kq.khoangHo)
            return;
        kq = {mat, dLon, std::max(0.0, khoangHo), toiThieu};
    };
    if (mc.hmc < 1) {
        // A ring: the centres on a circle inside the stirrups, as far apart as the count lets them.
        const int n = static_cast<int>(mc.Thep.size()) - 1;
        int d = 0;
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            d = std::max(d, mc.Thep[i].dk);
        const double Dc = mc.bmc - 2.0 * mc.a - 2.0 * dai - d;
        if (n >= 2)
            xet("vòng thép", d, Dc * std::sin(static_cast<double>(kPiExtended) / n) - d);
        return kq;
    }
    // One row of bars spread evenly over the length inside the stirrups of a side, the corner bars against them.
    const auto hang = [&](const std::string& mat, double canh, auto tren) {
        int n = 0, dLon = 0;
        double tong = 0;
        for (std::size_t i = 1; i < mc.Thep.size(); ++i)
            if (tren(mc.Thep[i])) {
                ++n;
                tong += mc.Thep[i].dk;
                dLon = std::max(dLon, mc.Thep[i].dk);
            }
        if (n >= 2)
            xet(mat, dLon, (canh - 2.0 * mc.a - 2.0 * dai - tong) / (n - 1));
        return dLon;
    };
    const int slth = mc.slth;
    const int sltb = mc.sltb;
    const int d1 = hang("cạnh dưới (phương 3)", mc.bmc, [&](const KThep& t) { return t.idh == 1; });
    const int dn = hang("cạnh trên (phương 3)", mc.bmc, [&](const KThep& t) { return t.idh == slth; });
    if (mc.kbt == 1) {
        if (slth >= 5) {
            // Two layers on each face: the second layer's own row and its distance behind the first.
            const int d2 = hang("lớp 2 cạnh dưới (phương 3)", mc.bmc, [&](const KThep& t) { return t.idh == 2; });
            const int dn2 =
                hang("lớp 2 cạnh trên (phương 3)", mc.bmc, [&](const KThep& t) { return t.idh == slth - 1; });
            if (d2 > 0)
                xet("giữa hai lớp cạnh dưới (phương 3)", std::max(d1, d2), mc.al - (d1 + d2) / 2.0);
            if (dn2 > 0)
                xet("giữa hai lớp cạnh trên (phương 3)", std::max(dn, dn2), mc.al - (dn + dn2) / 2.0);
        }
        return kq;
    }
    hang("cạnh trái (phương 2)", mc.hmc, [&](const KThep& t) { return t.idc == 1; });
    hang("cạnh phải (phương 2)", mc.hmc, [&](const KThep& t) { return t.idc == sltb; });
    return kq;
}

std::string KhoangHoCot::moTa() const {
    return mat + ": khoảng hở giữa các thanh Ø" + std::to_string(dLon) + " là " + mmText(khoangHo) +
           " mm, nhỏ hơn khoảng hở tối thiểu " + mmText(toiThieu) + " mm";
}

void DatThepDaiTheoThietKe(KmcThepCot& mc, const KThongSoTKCot& p) {
    int dMin = 0;
    int dMax = 0;
    double tong = 0;
    for (std::size_t i = 1; i < mc.Thep.size(); ++i) {
        const int d = mc.Thep[i].dk;
        if (d <= 0) continue;
        dMin = dMin == 0 ? d : std::min(dMin, d);
        dMax = std::max(dMax, d);
        tong += barArea(d);
    }
    if (dMax == 0 || mc.Thepdai.size() < 2) return;
    // Spacing: the closest the design asks (KctdTK) and the parameters' own (UDai), within the limits of
    // TCVN 5574-91 §8.7 and TCVN 356-2005 §8.7 for the transverse bars of compressed members in tied cages:
    // at most 15 times the smallest longitudinal bar and at most 500 mm; where the longitudinal steel is more
    // than 3 % of the section, at most 10 times that bar and at most 300 mm.
    int s = p.UDai > 0 ? p.UDai : 500;
    if (mc.KctdTK > 0) s = std::min(s, mc.KctdTK);
    s = std::min({s, 15 * dMin, 500});
    const double dienTichBeTong =
        mc.hmc < 1 ? static_cast<double>(kPiExtended) * mc.bmc * mc.bmc / 4 : mc.bmc * mc.hmc;
    if (dienTichBeTong > 0 && tong > 0.03 * dienTichBeTong) s = std::min({s, 10 * dMin, 300});
    // Whole centimetres, rounded down, as spacings are set out on site.
    if (s >= 10) s -= s % 10;
    const int dk = DuongKinhDaiCot(mc, p, dMax);
    for (std::size_t i = 1; i < mc.Thepdai.size(); ++i) {
        mc.Thepdai[i].dk = dk;
        mc.Thepdai[i].kct = s;
    }
}

namespace {

// Area a column section is chosen for governing by: the total of a round section (its first value), else the
// larger of the two directions.
double dienTichChiPhoi(const KmcThepCot& mc) { return mc.hmc < 1 ? mc.DTThepMax[0] : DTThepChiPhoi(mc); }

// Keeps entry 0 of both lists and the two counts in step with them.
void capNhatSoLuong(KmcThepCot& mc) {
    if (mc.Thep.empty()) mc.Thep.resize(1);
    if (mc.Thepdai.empty()) mc.Thepdai.resize(1);
    mc.sthep = static_cast<int>(mc.Thep.size()) - 1;
    mc.sltd = static_cast<int>(mc.Thepdai.size()) - 1;
}

// Values chosen last in one call, for each way of arranging.
struct LuaChon {
    int H = 0, B = 0;            // perimeter
    int DK = 0, Lop1 = 0, Lop2 = 0; // one direction
};

struct ChiSo {
    std::uint8_t chuViMax = 0, chuViMin = 0, motPhuongMax = 0, motPhuongMin = 0;
};

KetQuaBoTri boTri(LibraryState& state, KmcThepCot& mc, const KThongSoTKCot& p, const ChiSo& cs, LuaChon& lc,
                  bool uuTien) {
    if (mc.kbt == 2) {
        int h = lc.H, b = lc.B;
        const auto kq = chuVi(state, uuTien ? lc.H : 0, uuTien ? lc.B : 0, cs.chuViMax, p.TiLeThepP2, p.HeSoTangThep,
                              cs.chuViMin, mc, h, b, p);
        lc.H = h;
        lc.B = b;
        return kq;
    }
    int dk = lc.DK, l1 = lc.Lop1, l2 = lc.Lop2;
    const auto kq = motPhuong(state, uuTien ? lc.Lop1 : 0, uuTien ? lc.Lop2 : 0, uuTien ? lc.DK : 0, p.HeSoTangThep,
                              cs.motPhuongMax, cs.motPhuongMin, mc, dk, l1, l2, p);
    lc.DK = dk;
    lc.Lop1 = l1;
    lc.Lop2 = l2;
    return kq;
}

// A section the largest diameter cannot carry, or for which no bar set was found, still gets the most its
// limits allow: the arrangement is run on a copy whose requirement (and least steel ratio) is lowered step by
// step until a bar set is placed (by twentieths, then halving the interval below the last twentieth, so that a
// requirement many times what the section holds still finds the most it holds); the section takes those bars
// and stirrups and keeps its own required areas, so that its shortfall is named and drawn. False, the section
// left as it was, when no bar set within the limits stands in it at all.
bool boTriToiDa(LibraryState& state, KmcThepCot& mc, const KThongSoTKCot& p, const ChiSo& cs) {
    const bool loi = state.LoiBoTriThep;
    const auto thu = [&](double f, bool lay) {
        KmcThepCot ban = mc;
        for (double& v : ban.DTThepMax)
            v *= f;
        KThongSoTKCot q = p;
        q.HamLuongThep *= f;
        LuaChon lc;
        if (boTri(state, ban, q, cs, lc, false) != KetQuaBoTri::DaBoTri)
            return false;
        if (lay) {
            mc.Thep = std::move(ban.Thep);
            mc.Thepdai = std::move(ban.Thepdai);
            mc.slth = ban.slth;
            mc.sltb = ban.sltb;
            mc.al = ban.al;
        }
        return true;
    };
    bool daDat = false;
    for (int phan = 19; phan >= 1 && !daDat; --phan)
        daDat = thu(phan / 20.0, true);
    if (!daDat && thu(0, false)) {
        double duoc = 0, khong = 1 / 20.0;
        for (int lan = 0; lan < 40; ++lan) {
            const double giua = (duoc + khong) / 2;
            (thu(giua, false) ? duoc : khong) = giua;
        }
        daDat = thu(duoc, true);
    }
    state.LoiBoTriThep = loi;
    return daDat;
}

std::string tenTang(const KDuLieuCot& dl, std::size_t k) {
    return k < dl.mttang.size() ? dl.mttang[k].tentang : std::to_string(k);
}

std::string soNguyen(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

} // namespace

void TuDongBoTriThepCot(LibraryState& state, KDuLieuCot& DuLieu, const std::string& TenCot,
                        const std::function<bool()>& dung) {
    BaoCaoBoTriCot baoCao;
    bool daDung = false;
    TuDongBoTriThepCot(state, DuLieu, TenCot, [&] { return daDung = dung && dung(); }, baoCao);
    if (daDung) return; // cancelled: no message
    if (const std::string tb = baoCao.thongBao(); !tb.empty()) HienThongBao(tb);
}

std::vector<std::string> ThieuThepTheoThietKeMoi(const KDuLieuCot& DuLieu) {
    std::vector<std::string> kq;
    for (std::size_t c = 1; c < DuLieu.mtcot.size(); ++c)
        for (std::size_t k = 1; k < DuLieu.mtcot[c].MCthep.size(); ++k)
            for (const ThieuThepCot& t : KiemTraThepCot(DuLieu.mtcot[c].MCthep[k]))
                if (t.chiTheoThietKeMoi)
                    kq.push_back(DuLieu.mtcot[c].tencot + " - " + tenTang(DuLieu, k) + ", " + t.mat + ": thiếu " +
                                 soNguyen(t.yeuCau - t.boTri) + " mm2 (yêu cầu " + soNguyen(t.yeuCau) + ", bố trí " +
                                 soNguyen(t.boTri) + ")");
    return kq;
}

std::string BaoCaoBoTriCot::thongBao() const {
    std::string tb;
    const auto them = [&](const char* tieuDe, const std::vector<std::string>& ds) {
        if (ds.empty()) return;
        if (!tb.empty()) tb += "\n\n";
        tb += tieuDe;
        for (const auto& d : ds) tb += "\n" + d;
    };
    them(kTangDuongKinh, tangDuongKinh);
    them("Các tiết diện cột sau không bố trí được cốt thép:", khongBoTri);
    them("Các tiết diện cột sau không đủ thép yêu cầu (có ghi chú trên bản vẽ):", thieuThep);
    them("Các tiết diện cột sau có khoảng hở giữa các thanh nhỏ hơn khoảng hở tối thiểu:", khoangHo);
    return tb;
}

void TuDongBoTriThepCot(LibraryState& state, KDuLieuCot& DuLieu, const std::string& TenCot,
                        const std::function<bool()>& dung, BaoCaoBoTriCot& baoCao) {
    KhoiTaoMangDKThep(state);
    if (state.KhoangHoThep < 20) state.KhoangHoThep = 30;

    for (std::size_t c = 1; c < DuLieu.mtcot.size(); ++c)
        for (std::size_t k = 1; k < DuLieu.mtcot[c].MCthep.size(); ++k) {
            KmcThepCot& mc = DuLieu.mtcot[c].MCthep[k];
            if (DuLieu.KieuNoiThep == 2)
                mc.kbt = 2;
            else if (mc.hmc < 1 && mc.bmc > 1)
                mc.kbt = 2;
        }

    const bool tatCa = TenCot == "ALL";
    std::vector<std::size_t> cots;
    // A section arranged again carries the current design results where they ask more than the areas its bars
    // were arranged for (an earlier run's): it is arranged for, and checked against, the larger.
    const auto theoThietKeHienTai = [](KCOT& cot) {
        for (std::size_t k = 1; k < cot.MCthep.size(); ++k)
            for (std::size_t i = 0; i < 4; ++i)
                cot.MCthep[k].DTThepMax[i] = std::max(cot.MCthep[k].DTThepMax[i], cot.MCthep[k].DTThepTK[i]);
    };
    for (std::size_t c = 1; c < DuLieu.mtcot.size(); ++c) {
        if (tatCa) {
            cots.push_back(c);
        } else if (DuLieu.mtcot[c].tencot == TenCot) {
            cots.push_back(c);
            break;
        }
    }

    // Every section is arranged, whatever happened to the ones before; what could not be done is kept for the
    // one message at the end.
    std::vector<std::string>& khongBoTri = baoCao.khongBoTri;
    std::vector<std::string>& tangDuongKinh = baoCao.tangDuongKinh;
    std::vector<std::string>& thieuThep = baoCao.thieuThep;
    LuaChon lc;

    for (const std::size_t c : cots) {
        if (dung && dung())
            return; // cancelled: the caller puts back what the columns were
        KCOT& cot = DuLieu.mtcot[c];
        theoThietKeHienTai(cot);
        const KThongSoTKCot p = cot.ThongSoThietKe;
        auto& mcs = cot.MCthep;
        if (mcs.size() < 2) continue;

        // Raise of the lower storeys, by the way of the first section that exists.
        if (p.ThepTangDan) {
            std::uint8_t t = 0;
            for (std::size_t k = 1; k < mcs.size(); ++k)
                if (mcs[k].bmc > 1) {
                    t = mcs[k].kbt;
                    break;
                }
            if (t == 2) {
                for (std::size_t k = mcs.size() - 1; k >= 1; --k) {
                    double m = mcs[k].DTThepMax[0];
                    for (std::size_t j = k + 1; j < mcs.size(); ++j) m = std::max(m, mcs[j].DTThepMax[0]);
                    mcs[k].DTThepMax[0] = m;
                }
            } else if (t == 1) {
                for (std::size_t I = mcs.size() - 1; I >= 1; --I) {
                    if (mcs[I].hmc <= 0.1) continue;
                    const auto v = mcs[I].DTThepMax;
                    const std::size_t chi = v[0] > v[2] ? 0 : 2;
                    for (std::size_t j = 1; j < I; ++j)
                        if (mcs[j].DTThepMax[chi] < v[chi]) mcs[j].DTThepMax = v;
                }
            }
        }

        // Governing section: the first of the largest governing area.
        std::size_t chiPhoi = 0;
        double tot = 0;
        for (std::size_t k = 1; k < mcs.size(); ++k) {
            const KmcThepCot& mc = mcs[k];
            if (mc.bmc <= 1) continue;
            const double v = dienTichChiPhoi(mc);
            if (v > tot) {
                chiPhoi = k;
                tot = v;
            }
        }

        ChiSo cs;
        cs.chuViMax = cs.motPhuongMax = ChiSoDKThep(state, p.DKThepMax);
        cs.chuViMin = cs.motPhuongMin = ChiSoDKThep(state, p.DKThepMin);
        if (p.NguoiDungTuChonThep) {
            const std::uint8_t u = ChiSoDKThep(state, p.DKThepNguoiDungChon);
            cs.chuViMax = u;
            cs.chuViMin = static_cast<std::uint8_t>(u - 1);
            cs.motPhuongMax = cs.motPhuongMin = u;
        }

        if (chiPhoi != 0) {
            KmcThepCot& mc = mcs[chiPhoi];
            if (mc.a == 0) mc.a = 20;
            boTri(state, mc, p, cs, lc, false);
            capNhatSoLuong(mc);
        }

        for (std::size_t k = 1; k < mcs.size(); ++k) {
            KmcThepCot& mc = mcs[k];
            if (mc.bmc <= 1) continue;
            if (mc.a == 0) mc.a = 20;
            const auto kq = boTri(state, mc, p, cs, lc, true);
            const std::string ten = cot.tencot + " - " + tenTang(DuLieu, k);
            bool daDat = kq == KetQuaBoTri::DaBoTri;
            if (kq == KetQuaBoTri::LoiSucChua || kq == KetQuaBoTri::KhongCoPhuongAn)
                daDat = boTriToiDa(state, mc, p, cs);
            if (!daDat) {
                // Nothing within the limits stands in the section: no bar of an earlier arrangement is left to be
                // drawn and counted as if this one had placed it.
                mc.Thep.clear();
                mc.Thepdai.clear();
            }
            DatThepDaiTheoThietKe(mc, p);
            capNhatSoLuong(mc);
            if (const KhoangHoCot hep = KiemTraKhoangHoCot(mc, state.KhoangHoThep); !hep.mat.empty())
                baoCao.khoangHo.push_back(ten + ", " + hep.moTa());
            const std::vector<ThieuThepCot> thieu = KiemTraThepCot(mc);
            // A section whose bars (the most the section holds, where no layout was found) carry every face's
            // demand is not reported as failed: only one with a face short of its demand, or with nothing placed.
            if (kq == KetQuaBoTri::LoiSucChua && !thieu.empty())
                tangDuongKinh.push_back(ten);
            else if ((kq == KetQuaBoTri::KhongCoPhuongAn && !thieu.empty()) || kq == KetQuaBoTri::KhongXet)
                khongBoTri.push_back(ten);
            for (const ThieuThepCot& t : thieu)
                thieuThep.push_back(ten + ", " + t.mat + ": thiếu " + soNguyen(t.yeuCau - t.boTri) + " mm2 (yêu cầu " +
                                    soNguyen(t.yeuCau) + ", bố trí " + soNguyen(t.boTri) + ")");
        }
    }
}

} // namespace kp::drawing
