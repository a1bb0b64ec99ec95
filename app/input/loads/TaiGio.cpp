#include "app/input/loads/TaiGio.h"

#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>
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

// A column piece of the face analysis: a member whose ends lie within the plumb tolerance of each other.
struct CotGio {
    std::size_t i;       // position in MangThanh
    double a, b;         // along and across the face at mid-height
    double zDuoi, zTren; // heights of the lower and the upper end
    std::size_t chong;   // the column stack (plan position) it belongs to
    double dinh;         // the top of the unbroken run of pieces of its stack that holds it
};

// Any other member, by the extent it covers along and across the face and in height.
struct ThanhKhac {
    double aMin, aMax, bMin, bMax, zMin, zMax;
};

struct HinhMat {
    std::vector<CotGio> cot;     // in member order
    std::vector<ThanhKhac> khac; // beams, rafters, braces
};

// Sorts the members into column pieces and others. A column piece has its ends within `tol` of each other in
// plan (a node drifted off its line by less than that keeps its column) and more than `tol` apart in height;
// pieces within `tol` of one plan position form a stack.
HinhMat hinhMat(const std::vector<Dau2>& d, bool xz, double tol) {
    HinhMat h;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (!d[i].a) continue;
        const T3DPoint &p = *d[i].a, &q = *d[i].b;
        const double pa = xz ? p.x : p.y, pb = xz ? p.y : p.x, qa = xz ? q.x : q.y, qb = xz ? q.y : q.x;
        if (std::hypot(p.x - q.x, p.y - q.y) <= tol && std::fabs(p.z - q.z) > tol)
            h.cot.push_back({i, (pa + qa) / 2, (pb + qb) / 2, std::min(p.z, q.z), std::max(p.z, q.z), 0, 0});
        else
            h.khac.push_back({std::min(pa, qa), std::max(pa, qa), std::min(pb, qb), std::max(pb, qb),
                              std::min(p.z, q.z), std::max(p.z, q.z)});
    }
    std::vector<std::size_t> o(h.cot.size());
    for (std::size_t j = 0; j < o.size(); ++j) o[j] = j;
    std::sort(o.begin(), o.end(), [&](std::size_t x, std::size_t y) { return h.cot[x].a < h.cot[y].a; });
    std::size_t chong = 0;
    for (std::size_t s = 0; s < o.size();) {
        std::size_t e = s;
        while (e < o.size() && h.cot[o[e]].a - h.cot[o[s]].a < tol) ++e;
        std::sort(o.begin() + static_cast<std::ptrdiff_t>(s), o.begin() + static_cast<std::ptrdiff_t>(e),
                  [&](std::size_t x, std::size_t y) { return h.cot[x].b < h.cot[y].b; });
        for (std::size_t u = s; u < e;) {
            std::size_t v = u;
            while (v < e && h.cot[o[v]].b - h.cot[o[u]].b < tol) h.cot[o[v++]].chong = chong;
            // Unbroken runs of the stack, bottom up.
            std::sort(o.begin() + static_cast<std::ptrdiff_t>(u), o.begin() + static_cast<std::ptrdiff_t>(v),
                      [&](std::size_t x, std::size_t y) { return h.cot[x].zDuoi < h.cot[y].zDuoi; });
            for (std::size_t r = u; r < v;) {
                std::size_t t = r;
                double dinh = h.cot[o[r]].zTren;
                while (t + 1 < v && h.cot[o[t + 1]].zDuoi <= dinh + tol) dinh = std::max(dinh, h.cot[o[++t]].zTren);
                for (std::size_t w = r; w <= t; ++w) h.cot[o[w]].dinh = dinh;
                r = t + 1;
            }
            ++chong;
            u = v;
        }
        s = e;
    }
    return h;
}

// True when a facade joins the columns P and Q: other members lying across the face between them (within
// `tol` of the strip from P to Q) and somewhere above the storey's floor `zDay`, up to the top of the lower of
// the two column runs, together span the face from P to Q. With no other member in the model at all nothing
// tells the bays apart, and every two columns are joined.
bool noi(const HinhMat& h, const CotGio& P, const CotGio& Q, double zDay, double tol) {
    if (h.khac.empty()) return true;
    const double lo = std::min(P.b, Q.b) - tol, hi = std::max(P.b, Q.b) + tol, zDinh = std::min(P.dinh, Q.dinh);
    const double a0 = std::min(P.a, Q.a), a1 = std::max(P.a, Q.a);
    std::vector<std::pair<double, double>> ds;
    for (const ThanhKhac& t : h.khac)
        if (t.bMin >= lo && t.bMax <= hi && t.zMax > zDay + tol && t.zMin <= zDinh + tol && t.aMax > a0 && t.aMin < a1)
            ds.emplace_back(t.aMin, t.aMax);
    std::sort(ds.begin(), ds.end());
    double den = a0;
    for (const auto& [x0, x1] : ds) {
        if (x0 > den + tol) break;
        den = std::max(den, x1);
    }
    return den >= a1 - tol;
}

// The name of the project's length unit after a number of a message: "m", "cm", "mm" ("m" for a text that
// is no length unit, as the factors take it).
std::string tenDonViThongBao(const std::string& DVMoiDai) {
    const double mm = HeSoDoiDonViSangMM(DVMoiDai);
    return mm == 10 ? "cm" : mm == 1 && LaDonViDai(DVMoiDai) ? "mm" : "m";
}

// A height or a coordinate for a message: at most three decimals, no trailing zeros.
std::string soGon(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Intervals along the face: (from, to), from < to.
using Khoang = std::pair<double, double>;

// The parts of [s, e] that the ascending, disjoint intervals `phu` leave open.
std::vector<Khoang> ngoaiPhu(const std::vector<Khoang>& phu, double s, double e) {
    std::vector<Khoang> out;
    double den = s;
    for (const auto& [p, q] : phu) {
        if (q <= den) continue;
        if (p >= e) break;
        if (p > den) out.emplace_back(den, p);
        den = q;
        if (den >= e) break;
    }
    if (den < e) out.emplace_back(den, e);
    return out;
}

// Adds intervals to `phu`, keeping it ascending and disjoint.
void themPhu(std::vector<Khoang>& phu, const std::vector<Khoang>& moi) {
    phu.insert(phu.end(), moi.begin(), moi.end());
    std::sort(phu.begin(), phu.end());
    std::vector<Khoang> gop;
    for (const Khoang& k : phu)
        if (!gop.empty() && k.first <= gop.back().second) gop.back().second = std::max(gop.back().second, k.second);
        else gop.push_back(k);
    phu = std::move(gop);
}

// The face of one side of the building, storey by storey.
struct MatCot {
    std::vector<double> Z; // the levels at which column pieces end, ascending; storey k lies from Z[k] to Z[k+1]
    // Per column piece (as in HinhMat::cot): the storeys in which it carries a part of the face, ascending, each
    // with its loaded width.
    std::vector<std::vector<std::pair<std::size_t, double>>> theoCot;
    // The widths of a storey where members meet the wind first but no column carries them: (storey, from, to).
    std::vector<std::tuple<std::size_t, double, double>> boSot;
};

// Finds the face of side `max` (largest across coordinate, else smallest) in every storey, from the column
// pieces that stand through the whole storey. The wind at every point along the building's width acts on the
// first facade it meets there. The columns of a storey form rows across the wind (positions across the face
// within `tol`, chained so that nodes drifted both ways stay in one row); two neighbouring columns of a row
// joined by members (noi) carry the facade between them. Rows are taken from the outermost in: a facade
// takes the widths that no facade further out has met, each of its two columns the part on its side of the
// facade's middle, so a fully exposed facade gives half its width to each column and the loaded widths add up
// to the width of the building seen from the wind, a courtyard open to the wind or a stepped face included.
// A column with no facade of its own in a storey (a gable column above its neighbours) keeps the width it had
// in the storey below when nothing further out stands in front of it. Widths where members meet the wind
// but no facade between columns is there to carry them are listed in `boSot` (storeys wholly below ground
// left out); a width without members (a gap between two roof towers) is no facade.
// Returns the message of a refusal, empty when every storey has its face: every column on one line has no
// width (not checked when `chiHuong`, which only checks the faces' direction), and a storey whose outermost
// plane holds a single column of several lines has a face that is not parallel to the plane `tenMP` (a
// turned building).
std::string matCot(const Model& model, const HinhMat& h, bool max, bool chiHuong, double tol, const std::string& tenMP,
                   const std::string& dv, MatCot& mc) {
    const std::vector<CotGio>& cot = h.cot;
    mc.theoCot.assign(cot.size(), {});
    std::vector<double> zs, as;
    for (const CotGio& c : cot) {
        zs.push_back(c.zDuoi);
        zs.push_back(c.zTren);
        as.push_back(c.a);
    }
    if (!chiHuong && gom(as, tol).size() == 1) return kMotTruc;
    mc.Z = gom(zs, tol);
    const std::vector<double>& Z = mc.Z;
    auto ra = [max](double b) { return max ? b : -b; }; // larger is further out
    struct Truc {
        double a0;         // position of the line's first column along the face
        std::size_t ngoai; // its outermost column (index into cot)
    };
    struct DaMang {
        double B;      // loaded width
        Khoang khoang; // the part of the face it carries
    };
    // A face on which no facade joins any two columns is not described by its members (walls and slabs
    // only): it is taken again with every two neighbouring columns of a row joined.
    for (int lan = 0; lan < 2; ++lan) {
        bool coNoi = false;
        auto lienKet = [&](std::size_t p, std::size_t q, double zDay) {
            const bool r = lan > 0 || noi(h, cot[p], cot[q], zDay, tol);
            coNoi = coNoi || r;
            return r;
        };
        mc.theoCot.assign(cot.size(), {});
        mc.boSot.clear();
        std::unordered_map<std::size_t, DaMang> duoi; // stack -> what it carried in the storey below
        for (std::size_t k = 0; k + 1 < Z.size(); ++k) {
            std::vector<std::size_t> tang;
            for (std::size_t j = 0; j < cot.size(); ++j)
                if (cot[j].zDuoi <= Z[k] + tol && cot[j].zTren >= Z[k + 1] - tol) tang.push_back(j);
            std::sort(tang.begin(), tang.end(), [&](std::size_t x, std::size_t y) { return cot[x].a < cot[y].a; });
            std::vector<Truc> truc;
            for (std::size_t j : tang) {
                if (truc.empty() || cot[j].a - truc.back().a0 >= tol) truc.push_back({cot[j].a, j});
                else if (ra(cot[j].b) > ra(cot[truc.back().ngoai].b)) truc.back().ngoai = j;
            }
            const std::size_t n = truc.size();
            if (n >= 2) {
                std::size_t ngoaiNhat = truc.front().ngoai;
                for (const Truc& tr : truc)
                    if (ra(cot[tr.ngoai].b) > ra(cot[ngoaiNhat].b)) ngoaiNhat = tr.ngoai;
                const double bMax = ra(cot[ngoaiNhat].b);
                const auto trenMat = std::count_if(truc.begin(), truc.end(),
                                                   [&](const Truc& tr) { return ra(cot[tr.ngoai].b) > bMax - tol; });
                if (trenMat < 2)
                    return "Mặt bao của công trình từ cao độ " + soGon(Z[k]) + dv + " đến " + soGon(Z[k + 1]) + dv +
                           " không song song với mặt phẳng " + tenMP + " (chỉ có thanh " +
                           std::to_string(model.MangThanh[cot[ngoaiNhat].i].Ten) +
                           " ở mép ngoài cùng), không dồn tải gió theo mặt phẳng được. Hãy dùng chế độ \"Tự động dồn "
                           "tải gió theo thanh được chọn\".";
            }
            if (chiHuong) continue;

            std::vector<std::size_t> theoB = tang;
            std::sort(theoB.begin(), theoB.end(),
                      [&](std::size_t x, std::size_t y) { return ra(cot[x].b) > ra(cot[y].b); });
            std::vector<Khoang> phu; // the widths whose wind a facade further out has already met
            std::vector<double> B(cot.size(), 0);
            std::vector<Khoang> mang(cot.size(),
                                     {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()});
            auto nhan = [&](std::size_t j, double u, double v) {
                B[j] += v - u;
                mang[j] = {std::min(mang[j].first, u), std::max(mang[j].second, v)};
            };
            for (std::size_t s = 0; s < theoB.size();) {
                std::size_t e = s + 1;
                while (e < theoB.size() && ra(cot[theoB[e - 1]].b) - ra(cot[theoB[e]].b) < tol) ++e;
                std::vector<std::size_t> hang(theoB.begin() + static_cast<std::ptrdiff_t>(s),
                                              theoB.begin() + static_cast<std::ptrdiff_t>(e));
                std::sort(hang.begin(), hang.end(), [&](std::size_t x, std::size_t y) { return cot[x].a < cot[y].a; });
                std::vector<std::size_t> motCot; // one column per position along the row
                for (std::size_t j : hang)
                    if (motCot.empty() || cot[j].a - cot[motCot.back()].a >= tol) motCot.push_back(j);
                std::vector<Khoang> moi;
                for (std::size_t j = 0; j + 1 < motCot.size(); ++j) {
                    const std::size_t P = motCot[j], Q = motCot[j + 1];
                    const double a0 = cot[P].a, a1 = cot[Q].a, giua = (a0 + a1) / 2;
                    std::vector<Khoang> lo = ngoaiPhu(phu, a0, a1);
                    lo.erase(std::remove_if(lo.begin(), lo.end(),
                                            [tol](const Khoang& x) { return x.second - x.first < tol; }),
                             lo.end());
                    if (lo.empty() || !lienKet(P, Q, Z[k])) continue;
                    for (const auto& [u, v] : lo) {
                        if (u < giua) nhan(P, u, std::min(v, giua));
                        if (v > giua) nhan(Q, std::max(u, giua), v);
                    }
                    moi.emplace_back(a0, a1);
                }
                // A column with no facade of its own that nothing further out hides keeps what it had below.
                for (std::size_t j : motCot) {
                    if (B[j] > 0) continue;
                    const auto it = duoi.find(cot[j].chong);
                    if (it == duoi.end()) continue;
                    const double a = cot[j].a;
                    if (std::any_of(phu.begin(), phu.end(),
                                    [&](const Khoang& p) { return a >= p.first - tol && a <= p.second + tol; }))
                        continue;
                    B[j] = it->second.B;
                    mang[j] = it->second.khoang;
                    moi.push_back(mang[j]);
                }
                // The row's members along the face that meet the wind where no facade of the row carries them:
                // that width stops there, unloaded.
                const double bLo = std::min(cot[theoB[s]].b, cot[theoB[e - 1]].b) - tol,
                             bHi = std::max(cot[theoB[s]].b, cot[theoB[e - 1]].b) + tol;
                std::vector<Khoang> mangHang;
                themPhu(mangHang, moi);
                std::vector<Khoang> ho;
                for (const ThanhKhac& t : h.khac) {
                    if (t.bMin < bLo || t.bMax > bHi || t.aMax - t.aMin < tol || t.zMax <= Z[k] + tol ||
                        t.zMin > Z[k + 1] + tol)
                        continue;
                    for (const auto& [u, v] : ngoaiPhu(phu, t.aMin, t.aMax))
                        for (const auto& [p, q] : ngoaiPhu(mangHang, u, v))
                            if (q - p >= tol) ho.emplace_back(p, q);
                }
                themPhu(ho, {});
                if (Z[k + 1] > 0)
                    for (const auto& [p, q] : ho) mc.boSot.emplace_back(k, p, q);
                themPhu(phu, mangHang);
                themPhu(phu, ho);
                s = e;
            }
            std::unordered_map<std::size_t, DaMang> nay;
            for (std::size_t j : tang)
                if (B[j] > 0) {
                    mc.theoCot[j].emplace_back(k, B[j]);
                    nay[cot[j].chong] = {B[j], mang[j]};
                }
            duoi = std::move(nay);
        }
        if (chiHuong || coNoi) break;
    }
    return {};
}

} // namespace

ThamSoGio thamSoGio(const TVunggio& vungGioCT, const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    return {phanTichVungGio(vungGioCT.VungAL), vungGioCT.HesoVT, DVMoiLuc, DVMoiDai};
}

bool gioChieuAm(const std::string& Kieutai) { return Kieutai == "GX-" || Kieutai == "GY-"; }

bool taiGioMat(const Model& model, MatGio mat, bool dam, double hs, double dau, const ThamSoGio& ts,
               std::vector<TaiGioThanh>& out, std::string* loi, std::vector<std::string>* boSot) {
    out.clear();
    if (loi) loi->clear();
    const double t = 1 / HeSoDoiDonViSangMM(ts.DVMoiDai); // one millimetre
    const std::string dv = " " + tenDonViThongBao(ts.DVMoiDai); // after every length a message prints
    const bool xz = mat == MatGio::XzMin || mat == MatGio::XzMax;
    const bool max = mat == MatGio::XzMax || mat == MatGio::YZMax;
    const std::uint8_t kieu = xz ? 19 : 18;
    const std::vector<Dau2> dauThanhs = dauThanh(model);
    // Along the line family (x for XZ faces) and across the face (y for XZ faces).
    auto doc = [xz](const T3DPoint& p) { return xz ? p.x : p.y; };
    auto ngang = [xz](const T3DPoint& p) { return xz ? p.y : p.x; };

    // The faces storey by storey: refuses a building on one line or with a face not parallel to the plane.
    const HinhMat hinh = hinhMat(dauThanhs, xz, 10 * t);
    const std::vector<CotGio>& cotMat = hinh.cot;
    MatCot mc;
    const std::string tenMP = xz ? "XZ" : "YZ";
    const std::string thongBao = matCot(model, hinh, max, dam, 10 * t, tenMP, dv, mc);
    if (!thongBao.empty()) {
        if (loi) *loi = thongBao;
        return false;
    }

    // One load over the part [zDuoi, zTren] of member i; the positions along the member count from its start
    // node whichever way it is drawn.
    auto tao = [&](std::size_t i, double B, double zDuoi, double zTren) {
        const double zs = dauThanhs[i].a->z, ze = dauThanhs[i].b->z;
        const bool len = zs <= ze;
        const double z1 = len ? zDuoi : zTren, z2 = len ? zTren : zDuoi;
        TaiGioThanh g;
        g.thanh = i;
        TaigioTinh(ts.vung, B, hs, z1, z2, ts.n, ts.DVMoiLuc, ts.DVMoiDai, nullptr, g.tai);
        if (z1 != zs || z2 != ze) { // a part of the member: its own positions scaled onto the member
            const double u1 = (z1 - zs) / (ze - zs), u2 = (z2 - zs) / (ze - zs);
            g.tai.x1 = u1 + (u2 - u1) * g.tai.x1;
            g.tai.x2 = u1 + (u2 - u1) * g.tai.x2;
        }
        g.tai.Kieu = kieu;
        g.tai.f1 *= dau;
        g.tai.f2 *= dau;
        out.push_back(g);
    };

    if (!dam) {
        // Every face column gets one load per run of consecutive storeys with one width: the whole member in
        // a regular frame, a part of it where the face beside it changes part-way up the member.
        const std::vector<double>& Z = mc.Z;
        for (std::size_t k = 0; k < cotMat.size(); ++k) {
            const CotGio& c = cotMat[k];
            const auto& ds = mc.theoCot[k];
            for (std::size_t r = 0; r < ds.size();) {
                std::size_t e = r;
                while (e + 1 < ds.size() && ds[e + 1].first == ds[e].first + 1 &&
                       std::fabs(ds[e + 1].second - ds[r].second) < t)
                    ++e;
                const double za = Z[ds[r].first], zb = Z[ds[e].first + 1];
                tao(c.i, ds[r].second, std::fabs(za - c.zDuoi) < 10 * t ? c.zDuoi : za,
                    std::fabs(zb - c.zTren) < 10 * t ? c.zTren : zb);
                r = e + 1;
            }
        }
        // The widths left unloaded, one line per width and run of storeys.
        if (boSot) {
            std::vector<std::tuple<double, double, std::size_t, std::size_t>> ds; // from, to, first and last storey
            auto bs = mc.boSot;
            std::sort(bs.begin(), bs.end(), [](const auto& x, const auto& y) {
                return std::tie(std::get<1>(x), std::get<2>(x), std::get<0>(x)) <
                       std::tie(std::get<1>(y), std::get<2>(y), std::get<0>(y));
            });
            for (const auto& [k, u, v] : bs) {
                if (!ds.empty()) {
                    auto& [u0, v0, k0, k1] = ds.back();
                    if (std::fabs(u0 - u) < t && std::fabs(v0 - v) < t && k1 + 1 == k) {
                        k1 = k;
                        continue;
                    }
                }
                ds.emplace_back(u, v, k, k);
            }
            std::sort(ds.begin(), ds.end(), [](const auto& x, const auto& y) {
                return std::tie(std::get<2>(x), std::get<0>(x)) < std::tie(std::get<2>(y), std::get<0>(y));
            });
            const std::string truc = xz ? "x" : "y";
            const std::string phia = std::string("mặt phía ") + (xz ? "y" : "x") + (max ? " lớn nhất" : " nhỏ nhất");
            for (const auto& [u, v, k0, k1] : ds)
                boSot->push_back("Bề rộng từ " + truc + " = " + soGon(u) + dv + " đến " + truc + " = " + soGon(v) + dv +
                                 " của tầng từ cao độ " + soGon(mc.Z[k0]) + dv + " đến " + soGon(mc.Z[k1 + 1]) + dv +
                                 " ở " + phia + " có thanh đón gió nhưng không có cột đỡ, chưa được dồn tải gió.");
        }
        return true;
    }

    // Beam option: at every level the beams along the face (ends at one height within 1 mm) that the wind meets
    // first, each loaded over the part of it that no further-out beam of its level covers; beams of one row
    // across the face (within `tol`, chained) do not hide each other.
    const double tol = 10 * t;
    auto ra = [max](double b) { return max ? b : -b; }; // larger is further out
    struct Dam {
        std::size_t i;
        double z, aMin, aMax, b;
    };
    std::vector<Dam> dams;
    for (std::size_t i = 0; i < dauThanhs.size(); ++i) {
        const Dau2& d = dauThanhs[i];
        if (!d.a || std::fabs(d.a->z - d.b->z) >= t || std::fabs(ngang(*d.a) - ngang(*d.b)) >= tol) continue;
        if (std::fabs(doc(*d.a) - doc(*d.b)) < tol) continue; // not a beam along the face
        dams.push_back({i, std::min(d.a->z, d.b->z), std::min(doc(*d.a), doc(*d.b)), std::max(doc(*d.a), doc(*d.b)),
                        (ngang(*d.a) + ngang(*d.b)) / 2});
    }
    std::sort(dams.begin(), dams.end(), [](const Dam& x, const Dam& y) { return x.z < y.z; });
    struct Phan {
        const Dam* dam;
        std::size_t muc; // level, as an index into the levels of loaded beams
        double u, v;     // the exposed part along the face
    };
    std::vector<Phan> phan;
    std::vector<double> Z; // the levels of the loaded beams, ascending
    for (std::size_t s = 0; s < dams.size();) {
        std::size_t e = s + 1;
        while (e < dams.size() && dams[e].z - dams[e - 1].z < t) ++e;
        std::vector<const Dam*> muc;
        for (std::size_t j = s; j < e; ++j) muc.push_back(&dams[j]);
        std::sort(muc.begin(), muc.end(), [&](const Dam* x, const Dam* y) { return ra(x->b) > ra(y->b); });
        std::vector<Khoang> phu;
        bool co = false;
        for (std::size_t r = 0; r < muc.size();) {
            std::size_t q = r + 1;
            while (q < muc.size() && ra(muc[q - 1]->b) - ra(muc[q]->b) < tol) ++q;
            std::vector<Khoang> moi;
            for (std::size_t j = r; j < q; ++j) {
                for (const auto& [u, v] : ngoaiPhu(phu, muc[j]->aMin, muc[j]->aMax))
                    if (v - u >= tol) {
                        phan.push_back({muc[j], Z.size(), u, v});
                        co = true;
                    }
                moi.emplace_back(muc[j]->aMin, muc[j]->aMax);
            }
            themPhu(phu, moi);
            r = q;
        }
        if (co) Z.push_back(dams[s].z);
        s = e;
    }
    for (const Phan& p : phan) {
        const std::size_t i = p.muc, n = Z.size();
        // Tributary storey height; the lowest level also carries half its height above the ground (z = 0).
        double H = 0;
        if (n == 1) H = Z[0] / 2;
        else if (i == 0) H = (Z[1] - Z[0]) / 2 + Z[0] / 2;
        else H = beRong(Z, i);
        const Dau2& d = dauThanhs[p.dam->i];
        tao(p.dam->i, H, std::min(d.a->z, d.b->z), std::max(d.a->z, d.b->z));
        // Only the exposed part of the beam, its positions counted from the start node.
        if (p.u > p.dam->aMin + tol || p.v < p.dam->aMax - tol) {
            const double a0 = doc(*d.a), a1 = doc(*d.b);
            const double u1 = (p.u - a0) / (a1 - a0), u2 = (p.v - a0) / (a1 - a0);
            TTaiThanh& g = out.back().tai;
            g.x1 = std::min(u1, u2);
            g.x2 = std::max(u1, u2);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TaiGioThanh& x, const TaiGioThanh& y) { return x.thanh < y.thanh; });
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
    std::string loi;
    std::vector<std::string> boSot;
    if (!taiGioMat(model, lon, dam, am ? w : l, dau, ts, a, &loi, &boSot) ||
        !taiGioMat(model, nho, dam, am ? l : w, dau, ts, b, &loi, &boSot)) {
        ThongBao(loi);
        return false;
    }
    a.insert(a.end(), b.begin(), b.end());
    // Replacing and deleting concern the members this command loads; the case's loads on every other member
    // stay as they are.
    std::vector<std::size_t> thanh;
    for (const TaiGioThanh& g : a) thanh.push_back(g.thanh);
    std::sort(thanh.begin(), thanh.end());
    thanh.erase(std::unique(thanh.begin(), thanh.end()), thanh.end());
    if (!ghiTaiGio(model, th, truongHop, hd, a, thanh)) return false;
    for (TGraphLine& t : model.MangThanh) t.select = false;
    if (hd != HanhDongTai::Xoa && !boSot.empty()) {
        std::string tb;
        for (const std::string& d : boSot) tb += (tb.empty() ? "" : "\n") + d;
        ThongBao(tb);
    }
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
