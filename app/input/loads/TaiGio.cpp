#include "app/input/loads/TaiGio.h"

#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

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

// ---- automatic static wind on the frame ----------------------------------------------------------------

namespace kp::input {

namespace {

constexpr const char* kChuaCoVung = "Chưa định nghĩa vùng gió của công trình";
constexpr const char* kMotTruc = "Các cột chỉ nằm trên một trục, không xác định được bề rộng đón gió";

// Distinct values within `t`, ascending: a value joins the group of the first value of its run.
std::vector<double> gom(std::vector<double> v, double t) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double x : v)
        if (out.empty() || x - out.back() >= t) out.push_back(x);
    return out;
}

// The position in `reps` of the value within `t` of `v`, -1 when none.
int timGan(const std::vector<double>& reps, double v, double t) {
    auto it = std::lower_bound(reps.begin(), reps.end(), v - t);
    for (; it != reps.end() && *it < v + t; ++it)
        if (std::fabs(*it - v) < t) return static_cast<int>(it - reps.begin());
    return -1;
}

struct Dau2 {
    const T3DPoint* a = nullptr;
    const T3DPoint* b = nullptr;
};

// The end nodes of every member, looked up once by name.
std::vector<Dau2> dauThanh(const Model& model) {
    std::unordered_map<int, const T3DPoint*> byName;
    byName.reserve(model.MangNut.size());
    for (const T3DPoint& p : model.MangNut) byName.emplace(p.Ten, &p);
    std::vector<Dau2> out(model.MangThanh.size());
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        const TGraphLine& t = model.MangThanh[i];
        const auto a = byName.find(t.StartPoint), b = byName.find(t.StopPoint);
        if (a != byName.end() && b != byName.end()) out[i] = {a->second, b->second};
    }
    return out;
}

// Half the gaps to the neighbours in an ascending list: the tributary width of entry i.
double beRong(const std::vector<double>& L, std::size_t i) {
    const std::size_t n = L.size();
    if (n < 2) return 0;
    if (i == 0) return (L[1] - L[0]) / 2;
    if (i == n - 1) return (L[n - 1] - L[n - 2]) / 2;
    return (L[i] - L[i - 1]) / 2 + (L[i + 1] - L[i]) / 2;
}

} // namespace

ThamSoGio thamSoGio(const TVunggio& vungGioCT, const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    return {phanTichVungGio(vungGioCT.VungAL), vungGioCT.HesoVT, DVMoiLuc, DVMoiDai};
}

bool gioChieuAm(const std::string& Kieutai) { return Kieutai == "GX-" || Kieutai == "GY-"; }

bool taiGioMat(const Model& model, MatGio mat, bool dam, double hs, double dau, const ThamSoGio& ts,
               std::vector<TaiGioThanh>& out) {
    out.clear();
    const double t = 1 / HeSoDoiDonViSangMM(ts.DVMoiDai); // one millimetre
    const bool xz = mat == MatGio::XzMin || mat == MatGio::XzMax;
    const bool max = mat == MatGio::XzMax || mat == MatGio::YZMax;
    const std::uint8_t kieu = xz ? 19 : 18;
    const std::vector<Dau2> dauThanhs = dauThanh(model);
    // Along the line family (x for XZ faces) and across the face (y for XZ faces).
    auto doc = [xz](const T3DPoint& p) { return xz ? p.x : p.y; };
    auto ngang = [xz](const T3DPoint& p) { return xz ? p.y : p.x; };

    struct Cot {
        std::size_t i;
        double a, b, zDuoi, zTren;
    };
    std::vector<Cot> cot;
    for (std::size_t i = 0; i < dauThanhs.size(); ++i) {
        const Dau2& d = dauThanhs[i];
        if (!d.a) continue;
        if (std::fabs(d.a->x - d.b->x) < t && std::fabs(d.a->y - d.b->y) < t && std::fabs(d.a->z - d.b->z) >= t)
            cot.push_back({i, doc(*d.a), ngang(*d.a), std::min(d.a->z, d.b->z), std::max(d.a->z, d.b->z)});
    }
    std::vector<double> as;
    as.reserve(cot.size());
    for (const Cot& c : cot) as.push_back(c.a);
    const std::vector<double> lines = gom(as, t);
    auto laNgoai = [max](double b, double best) { return max ? b > best : b < best; };

    auto tao = [&](std::size_t i, double B, double z1, double z2) {
        TaiGioThanh g;
        g.thanh = i;
        TaigioTinh(ts.vung, B, hs, z1, z2, ts.n, ts.DVMoiLuc, ts.DVMoiDai, nullptr, g.tai);
        g.tai.Kieu = kieu;
        g.tai.f1 *= dau;
        g.tai.f2 *= dau;
        out.push_back(g);
    };

    if (!dam) {
        if (lines.size() == 1) return false;
        std::vector<double> tops;
        tops.reserve(cot.size());
        for (const Cot& c : cot) tops.push_back(c.zTren);
        const std::vector<double> levels = gom(tops, t);
        // The outermost column per line and level (matched at its upper end).
        std::vector<int> best(lines.size() * levels.size(), -1);
        for (std::size_t k = 0; k < cot.size(); ++k) {
            const int li = timGan(lines, cot[k].a, t), lj = timGan(levels, cot[k].zTren, t);
            int& b = best[static_cast<std::size_t>(li) * levels.size() + static_cast<std::size_t>(lj)];
            if (b < 0 || laNgoai(cot[k].b, cot[static_cast<std::size_t>(b)].b)) b = static_cast<int>(k);
        }
        std::vector<std::pair<std::size_t, double>> chon; // member, width
        for (std::size_t li = 0; li < lines.size(); ++li)
            for (std::size_t lj = 0; lj < levels.size(); ++lj)
                if (const int k = best[li * levels.size() + lj]; k >= 0)
                    chon.emplace_back(cot[static_cast<std::size_t>(k)].i, beRong(lines, li));
        std::sort(chon.begin(), chon.end());
        for (const auto& [i, B] : chon) tao(i, B, dauThanhs[i].a->z, dauThanhs[i].b->z);
        return true;
    }

    // Beams: the outer column position of every line at every level a column reaches (top or bottom).
    std::vector<double> zs;
    for (const Cot& c : cot) {
        zs.push_back(c.zDuoi);
        zs.push_back(c.zTren);
    }
    const std::vector<double> levels = gom(zs, t);
    std::vector<double> ngoai(lines.size() * levels.size(), std::numeric_limits<double>::quiet_NaN());
    for (const Cot& c : cot) {
        const auto li = static_cast<std::size_t>(timGan(lines, c.a, t));
        for (double z : {c.zDuoi, c.zTren}) {
            double& b = ngoai[li * levels.size() + static_cast<std::size_t>(timGan(levels, z, t))];
            if (std::isnan(b) || laNgoai(c.b, b)) b = c.b;
        }
    }
    struct Dam {
        std::size_t i;
        int lj;
        double aMin, aMax, b;
    };
    std::vector<Dam> ung;
    for (std::size_t i = 0; i < dauThanhs.size(); ++i) {
        const Dau2& d = dauThanhs[i];
        if (!d.a || std::fabs(d.a->z - d.b->z) >= t || std::fabs(ngang(*d.a) - ngang(*d.b)) >= t) continue;
        if (std::fabs(doc(*d.a) - doc(*d.b)) < t) continue; // not a beam along the face
        const int lj = timGan(levels, d.a->z, t);
        if (lj < 0) continue;
        const double b = ngang(*d.a);
        bool cham = false;
        for (const T3DPoint* p : {d.a, d.b}) {
            const int li = timGan(lines, doc(*p), t);
            if (li < 0) continue;
            const double nb = ngoai[static_cast<std::size_t>(li) * levels.size() + static_cast<std::size_t>(lj)];
            if (!std::isnan(nb) && std::fabs(nb - b) < t) cham = true;
        }
        if (cham) ung.push_back({i, lj, std::min(doc(*d.a), doc(*d.b)), std::max(doc(*d.a), doc(*d.b)), b});
    }
    // A beam shadowed by a further-out beam of its own level that spans it is not loaded.
    std::vector<const Dam*> chon;
    for (const Dam& A : ung) {
        bool khuat = false;
        for (const Dam& B : ung)
            if (B.lj == A.lj && (max ? B.b > A.b + t : B.b < A.b - t) && B.aMin <= A.aMin + t && B.aMax >= A.aMax - t) {
                khuat = true;
                break;
            }
        if (!khuat) chon.push_back(&A);
    }
    std::vector<double> zChon;
    for (const Dam* d : chon) zChon.push_back(levels[static_cast<std::size_t>(d->lj)]);
    const std::vector<double> Z = gom(zChon, t);
    for (const Dam* d : chon) {
        const auto i = static_cast<std::size_t>(timGan(Z, levels[static_cast<std::size_t>(d->lj)], t));
        const std::size_t n = Z.size();
        // Tributary storey height; the lowest level also carries half its height above the ground (z = 0).
        double H = 0;
        if (n == 1) H = Z[0] / 2;
        else if (i == 0) H = (Z[1] - Z[0]) / 2 + Z[0] / 2;
        else H = beRong(Z, i);
        tao(d->i, H, dauThanhs[d->i].a->z, dauThanhs[d->i].b->z);
    }
    std::sort(out.begin(), out.end(), [](const TaiGioThanh& x, const TaiGioThanh& y) { return x.thanh < y.thanh; });
    return true;
}

namespace {

// Writes wind loads: checks the room of every member list first, then empties (replace) and appends.
bool ghiTaiGio(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, const std::vector<TaiGioThanh>& tai,
               const std::vector<std::size_t>& thanh) {
    const std::size_t c = static_cast<std::size_t>(truongHop);
    if (hd != HanhDongTai::Xoa) {
        std::unordered_map<std::size_t, int> soMoi;
        for (const TaiGioThanh& g : tai) ++soMoi[g.thanh];
        for (std::size_t i : thanh) {
            const int co = hd == HanhDongTai::Them ? model.MangThanh[i].TT.at(c).SoTTT : 0;
            if (co + soMoi[i] > TTThanh::SoTaiToiDa) {
                ThongBao(thongBaoDayTai(model.MangThanh[i].Ten, model.DsTruongHopTai[c].Tentai));
                return false;
            }
        }
    }
    th.chon(truongHop);
    if (hd != HanhDongTai::Them)
        for (std::size_t i : thanh) xoaTai(model.MangThanh[i].TT[c]);
    if (hd != HanhDongTai::Xoa)
        for (const TaiGioThanh& g : tai) {
            themTai(model.MangThanh[g.thanh].TT[c], g.tai);
            model.DsTruongHopTai[c].MaxTTPB =
                std::max({model.DsTruongHopTai[c].MaxTTPB, std::fabs(g.tai.f1), std::fabs(g.tai.f2)});
        }
    return true;
}

} // namespace

bool donTaiGioTheoMatPhang(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool xz, bool dam,
                           double w, double l, const ThamSoGio& ts) {
    const std::size_t c = static_cast<std::size_t>(truongHop);
    if (c >= model.DsTruongHopTai.size()) return false;
    if (hd != HanhDongTai::Xoa && ts.vung.vung == 0) {
        ThongBao(kChuaCoVung);
        return false;
    }
    const bool am = gioChieuAm(model.DsTruongHopTai[c].Kieutai);
    const double dau = am ? -1 : 1;
    const MatGio lon = xz ? MatGio::XzMax : MatGio::YZMax, nho = xz ? MatGio::XzMin : MatGio::YZMin;
    std::vector<TaiGioThanh> a, b;
    if (!taiGioMat(model, lon, dam, am ? w : l, dau, ts, a) || !taiGioMat(model, nho, dam, am ? l : w, dau, ts, b)) {
        ThongBao(kMotTruc);
        return false;
    }
    a.insert(a.end(), b.begin(), b.end());
    std::vector<std::size_t> thanh;
    for (const TaiGioThanh& g : a) thanh.push_back(g.thanh);
    // Replacing (and deleting) by plane concerns the case's wind loads wherever they are: members that carry
    // wind loads of the case from an earlier run (another plane, another building outline) are cleared too,
    // so that no wrong load stays on a member this run does not reach.
    if (hd != HanhDongTai::Them) {
        for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
            const auto& tt = model.MangThanh[i].TT;
            if (c >= tt.size()) continue;
            for (int k = 1; k <= tt[c].SoTTT && k <= TTThanh::SoTaiToiDa; ++k) {
                const int kieu = tt[c].Tai[static_cast<std::size_t>(k)].Kieu;
                if (kieu == KieuTaiThanh::PhanBoTongThe1 || kieu == KieuTaiThanh::PhanBoTongThe1 + 1) {
                    thanh.push_back(i);
                    break;
                }
            }
        }
    }
    std::sort(thanh.begin(), thanh.end());
    thanh.erase(std::unique(thanh.begin(), thanh.end()), thanh.end());
    if (!ghiTaiGio(model, th, truongHop, hd, a, thanh)) return false;
    for (TGraphLine& t : model.MangThanh) t.select = false;
    return true;
}

bool donTaiGioTheoThanh(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool phuongX, double B,
                        double c, const ThamSoGio& ts) {
    const std::size_t ci = static_cast<std::size_t>(truongHop);
    if (ci >= model.DsTruongHopTai.size()) return false;
    if (hd != HanhDongTai::Xoa && ts.vung.vung == 0) {
        ThongBao(kChuaCoVung);
        return false;
    }
    const double dau = gioChieuAm(model.DsTruongHopTai[ci].Kieutai) ? -1 : 1;
    const std::vector<Dau2> d = dauThanh(model);
    std::vector<TaiGioThanh> tai;
    std::vector<std::size_t> thanh;
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        if (!model.MangThanh[i].select) continue;
        thanh.push_back(i);
        if (hd == HanhDongTai::Xoa || !d[i].a) continue;
        TaiGioThanh g;
        g.thanh = i;
        TaigioTinh(ts.vung, B, c, d[i].a->z, d[i].b->z, ts.n, ts.DVMoiLuc, ts.DVMoiDai, nullptr, g.tai);
        g.tai.Kieu = phuongX ? 18 : 19;
        g.tai.f1 *= dau;
        g.tai.f2 *= dau;
        tai.push_back(g);
    }
    if (!ghiTaiGio(model, th, truongHop, hd, tai, thanh)) return false;
    for (std::size_t i : thanh) model.MangThanh[i].select = false;
    return true;
}

} // namespace kp::input
