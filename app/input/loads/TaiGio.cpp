#include "app/input/loads/TaiGio.h"

#include "shared/util/DonVi.h"

#include <algorithm>
#include <cmath>

namespace kp::input {

ThongSoVungGio phanTichVungGio(const std::string& VungAL) {
    ThongSoVungGio v;
    if (VungAL.size() < 3) return v;
    const std::string so = VungAL.substr(0, VungAL.size() - 3);
    static const char* const la[5] = {"I", "II", "III", "IV", "V"};
    for (int i = 0; i < 5; ++i)
        if (so == la[i]) v.vung = i + 1;
    if (v.vung == 0) return v;
    const char p = VungAL[VungAL.size() - 2];
    if (v.vung <= 3 && p == 'A') v.phanVung = 'A';
    const char d = VungAL.back();
    if (d == 'A' || d == 'B' || d == 'C') v.diaHinh = d;
    return v;
}

double apLucGio(const ThongSoVungGio& v) {
    // TCVN 2737-95 Bảng 4; the sub-zones A of zones I to III are 10, 12 and 15 daN/m2 lower.
    static constexpr double B[6] = {0, 65, 95, 125, 155, 185};
    static constexpr double A[6] = {0, 55, 83, 110, 155, 185};
    if (v.vung < 1 || v.vung > 5) return 0;
    return v.phanVung == 'A' ? A[v.vung] : B[v.vung];
}

double TinhHeSoK(char diaHinh, double z) {
    double mt = 0.14, zg = 400; // terrain C
    if (diaHinh == 'A') {
        mt = 0.07;
        zg = 250;
    } else if (diaHinh == 'B') {
        mt = 0.09;
        zg = 300;
    }
    // Bảng 5 gives the value at 3 m for every height below it and 1.84 from the gradient height zg up.
    const double zz = std::min(std::max(z, 3.0), zg);
    return 1.844 * std::exp(2 * mt * std::log(zz / zg));
}

void TaigioTinh(const ThongSoVungGio& vung, double bdg, double c, double z1, double z2, double n,
                const std::string& DVMoiLuc, const std::string& DVMoiDai, TTruonghoptai* truongHop, TTaiThanh& tai) {
    HeSoChuyenDoi hs;
    hs.Force = 1;
    hs.Length = 1;
    TinhHeSoChuyenDoi(hs, "Ton", "m", DVMoiLuc, DVMoiDai);
    const double L = hs.Length > 0 ? hs.Length : 1; // project length units per metre
    const double w0 = apLucGio(vung) / 1000;        // T/m2
    const double B = bdg / L;                       // m
    double a = z1 / L, b = z2 / L;                  // m
    if (a < 0 && b < 0) {
        tai.x1 = tai.f1 = tai.x2 = tai.f2 = 0;
        return;
    }
    if (a < 0) {
        tai.x1 = std::fabs(a) / std::fabs(b - a);
        tai.x2 = 1;
        a = 0;
    } else if (b < 0) {
        tai.x1 = 0;
        tai.x2 = 1 - std::fabs(b) / std::fabs(b - a);
        b = 0;
    } else {
        tai.x1 = 0;
        tai.x2 = 1;
    }
    const double tuTM = hs.Force / L; // T/m to the project's force per length
    tai.f1 = TinhHeSoK(vung.diaHinh, a) * (n * w0) * c * B * tuTM;
    tai.f2 = TinhHeSoK(vung.diaHinh, b) * (n * w0) * c * B * tuTM;
    if (truongHop) truongHop->MaxTTPB = std::max({truongHop->MaxTTPB, std::fabs(tai.f1), std::fabs(tai.f2)});
}

} // namespace kp::input
