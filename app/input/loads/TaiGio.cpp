#include "app/input/loads/TaiGio.h"

#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// A height or a coordinate for a message: at most three decimals, no trailing zeros.
std::string soGon(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The face of one side of the building, storey by storey.
struct MatCot {
    std::vector<double> Z; // the levels at which column pieces end, ascending; storey k lies from Z[k] to Z[k+1]
    // Per column piece (as in HinhMat::cot): the storeys in which it stands on the face, ascending, each with
    // its loaded width.
    std::vector<std::vector<std::pair<std::size_t, double>>> theoCot;
};

// Finds the face of side `max` (largest across coordinate, else smallest) in every storey, from the column
// pieces that stand through the whole storey. The columns of a storey form lines along the face (positions
// within `tol`), and each line's outermost column is its candidate. A candidate stands on the face unless the
// nearest further-out candidates (by more than `tol`) on both sides of it are joined by a facade (noi): it is
// then inside the building, behind that facade. A stepped outline (an L-shaped plan, a set-back storey, a
// courtyard open to the side) keeps its steps on the face. The face columns joined to each other form the
// facades of the face; each column takes half the distance to its joined neighbours, the end ones half of
// their one bay, so the widths add up to the facades' widths in every storey. A column standing alone (a
// gable column above its neighbours) keeps the width it had on the face in the storey below, and has none
// when it was not on the face there (a column above the eaves at the side of a gable roof).
// Returns the message of a refusal, empty when every storey has its face: every column on one line has no
// width (not checked when `chiHuong`, which only checks the faces' direction), and a storey whose outermost
// plane holds a single column of several lines has a face that is not parallel to the plane `tenMP` (a
// turned building).
std::string matCot(const Model& model, const HinhMat& h, bool max, bool chiHuong, double tol, const std::string& tenMP,
                   MatCot& mc) {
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
    // A face on which no facade joins any two columns is not described by its members (walls and slabs
    // only): it is taken again with every two columns joined.
    for (int lan = 0; lan < 2; ++lan) {
        bool coNoi = false;
        auto lienKet = [&](std::size_t p, std::size_t q, double zDay) {
            const bool r = lan > 0 || noi(h, cot[p], cot[q], zDay, tol);
            coNoi = coNoi || r;
            return r;
        };
        mc.theoCot.assign(cot.size(), {});
        std::unordered_map<std::size_t, double> duoi; // stack -> its width on the face in the storey below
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
                    return "Mặt bao của công trình từ cao độ " + soGon(Z[k]) + " đến " + soGon(Z[k + 1]) +
                           " không song song với mặt phẳng " + tenMP + " (chỉ có thanh " +
                           std::to_string(model.MangThanh[cot[ngoaiNhat].i].Ten) +
                           " ở mép ngoài cùng), không dồn tải gió theo mặt phẳng được. Hãy dùng chế độ \"Tự động dồn "
                           "tải gió theo thanh được chọn\".";
            }
            if (chiHuong) continue;
            std::vector<std::size_t> mat;
            for (std::size_t j = 0; j < n; ++j) {
                const double b = ra(cot[truc[j].ngoai].b);
                std::size_t l = j, r = j;
                while (l > 0 && !(ra(cot[truc[l - 1].ngoai].b) > b + tol)) --l;
                while (r + 1 < n && !(ra(cot[truc[r + 1].ngoai].b) > b + tol)) ++r;
                const bool khuat = l > 0 && r + 1 < n && lienKet(truc[l - 1].ngoai, truc[r + 1].ngoai, Z[k]);
                if (!khuat) mat.push_back(truc[j].ngoai);
            }
            std::vector<char> lien(mat.size(), 0); // lien[j]: mat[j] and mat[j + 1] are joined
            for (std::size_t j = 0; j + 1 < mat.size(); ++j) lien[j] = lienKet(mat[j], mat[j + 1], Z[k]);
            std::unordered_map<std::size_t, double> nay;
            for (std::size_t j = 0; j < mat.size(); ++j) {
                const bool truoc = j > 0 && lien[j - 1], sau = j + 1 < mat.size() && lien[j];
                double B = (truoc ? (cot[mat[j]].a - cot[mat[j - 1]].a) / 2 : 0) +
                           (sau ? (cot[mat[j + 1]].a - cot[mat[j]].a) / 2 : 0);
                if (!truoc && !sau) {
                    const auto it = duoi.find(cot[mat[j]].chong);
                    B = it == duoi.end() ? 0 : it->second;
                }
                if (B <= 0) continue;
                mc.theoCot[mat[j]].emplace_back(k, B);
                nay[cot[mat[j]].chong] = B;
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
               std::vector<TaiGioThanh>& out, std::string* loi) {
    out.clear();
    if (loi) loi->clear();
    const double t = 1 / HeSoDoiDonViSangMM(ts.DVMoiDai); // one millimetre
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
    const std::string thongBao = matCot(model, hinh, max, dam, 10 * t, tenMP, mc);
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
        return true;
    }

    // Beam option: columns and their lines within 1 mm.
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
        tao(d->i, H, std::min(dauThanhs[d->i].a->z, dauThanhs[d->i].b->z),
            std::max(dauThanhs[d->i].a->z, dauThanhs[d->i].b->z));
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
    std::string loi;
    if (!taiGioMat(model, lon, dam, am ? w : l, dau, ts, a, &loi) ||
        !taiGioMat(model, nho, dam, am ? l : w, dau, ts, b, &loi)) {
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
