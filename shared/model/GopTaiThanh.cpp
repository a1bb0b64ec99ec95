// Carrying the loads of merged members onto the member that spans them.

#include "shared/model/GopTaiThanh.h"

#include "shared/model/DaoDauThanh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kp {

namespace {

// The kinds whose values run along the member's own axes (1 to 6 at points, 15 to 17 distributed).
// Their direction in space depends on the angle beta, so GopTaiThanh checks the angle for these
// kinds only.
bool laCucBo(std::uint8_t k) { return (k >= 1 && k <= 6) || (k >= 15 && k <= 17); }

// The record with its used points moved from its member onto the stretch [a, b] of the merged member.
TTaiThanh doiViTri(const TTaiThanh& r, double a, double b) {
    // Position and value pairs, so that the four points can be moved in a loop; they are written
    // back to the named fields at the end.
    std::array<std::pair<double, double>, 4> p{{{r.x1, r.f1}, {r.x2, r.f2}, {r.x3, r.f3}, {r.x4, r.f4}}};
    // Maps a fraction of the old member to a fraction of the merged one. On the stretch 0.25 to
    // 0.75 a point at 0.2 goes to 0.25 + 0.2 * 0.5 = 0.35; a position outside 0 to 1 is first
    // brought to the nearer end.
    auto doi = [&](double x) { return a + std::clamp(x, 0.0, 1.0) * (b - a); };
    if (KieuTaiThanh::phanBo(r.Kieu)) {
        // The points up to the end of the last segment read (its end past its start and not at 0).
        std::size_t n = 0;
        // For positions 0, 1, 0, 0 only the first segment counts, so n is 2. The two points after
        // it are set to 0 below: moving them too would turn their 0 into a, and 0 is what marks a
        // segment end as unused.
        for (std::size_t k = 0; k + 1 < p.size(); ++k)
            if (p[k + 1].first != 0.0 && p[k + 1].first > p[k].first) n = k + 2;
        for (std::size_t k = 0; k < p.size(); ++k) p[k] = k < n ? std::make_pair(doi(p[k].first), p[k].second)
                                                                 : std::make_pair(0.0, 0.0);
    } else {
        // A point with value 0 is unused and goes to position 0; one with a value is moved even
        // from position 0, which becomes a.
        for (auto& [x, f] : p) x = f != 0.0 ? doi(x) : 0.0;
    }
    // Starting from a copy keeps the kind of the load, which moving it does not change.
    TTaiThanh o = r;
    o.x1 = p[0].first, o.f1 = p[0].second;
    o.x2 = p[1].first, o.f2 = p[1].second;
    o.x3 = p[2].first, o.f3 = p[2].second;
    o.x4 = p[3].first, o.f4 = p[3].second;
    return o;
}

// A case without a name, or with an empty one, goes by its number counted from 1: index 2 gives
// "3".
std::string tenCase(const std::vector<std::string>& ten, std::size_t c) {
    return c < ten.size() && !ten[c].empty() ? ten[c] : std::to_string(c + 1);
}

// Four significant digits, not four decimals: 150.987 gives "151" and 12345.6 gives "1.235e+04".
std::string so(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

std::string moTaMot(const TTaiThanh& r) {
    if (KieuTaiThanh::phanBo(r.Kieu)) {
        double lon = 0;
        for (double f : {r.f1, r.f2, r.f3, r.f4})
            if (std::fabs(f) > std::fabs(lon)) lon = f;
        return "tải phân bố " + so(lon);
    }
    if (r.Kieu >= 1 && r.Kieu <= 12) return "tải tập trung " + so(r.f1 + r.f2 + r.f3 + r.f4);
    return "tải loại " + std::to_string(r.Kieu);
}

} // namespace

KetQuaGopTai GopTaiThanh(const std::vector<ThanhDuocGop>& thanh, const T3DPoint& L, const T3DPoint& H, double beta,
                         const std::vector<std::string>& tenTruongHop, double HSmm) {
    KetQuaGopTai kq;
    const double dx = H.x - L.x, dy = H.y - L.y, dz = H.z - L.z;
    const double L2 = dx * dx + dy * dy + dz * dz;
    std::size_t soTH = 0;
    // The longest case list sets the size of the result, so that the index c of every member is
    // valid in kq.TT.
    for (const ThanhDuocGop& g : thanh) soTH = std::max(soTH, g.thanh->TT.size());
    kq.TT.assign(soTH, TTThanh{});
    // Coinciding ends leave no line to project on, and viTri would divide by 0. The cases are then
    // returned without loads; the negated test also stops a NaN length.
    if (!(L2 > 0)) return kq;
    // Projects a point on the line from L to H, 0 at L and 1 at H: with L at x = 0 and H at x =
    // 10, a node at x = 4 gives 40 / 100 = 0.4. An offset across the line has no effect.
    auto viTri = [&](const T3DPoint& p) { return ((p.x - L.x) * dx + (p.y - L.y) * dy + (p.z - L.z) * dz) / L2; };
    auto tenTH = [&](std::size_t c) { return c < tenTruongHop.size() ? tenTruongHop[c] : std::to_string(c + 1); };
    for (const ThanhDuocGop& g : thanh) {
        // A copy, because turning the member round changes it; the caller's member stays as it is
        // and still supplies the label.
        TGraphLine t = *g.thanh;
        double a = viTri(g.dau), b = viTri(g.cuoi);
        if (a > b) {
            // Turned round to run the merged member's way: its loads stay where they act.
            DaoDauThanh(t, g.dau, g.cuoi, HSmm);
            // After the turn the copy starts at the old end node, so the fractions change places
            // too: 0.75 to 0.25 becomes 0.25 to 0.75.
            std::swap(a, b);
        }
        // Read from the copy after any turn, so that the angle and the loads belong together. The
        // margin only absorbs rounding; angles a full turn apart count as different.
        const bool cungTruc = std::fabs(t.beta - beta) < 1e-9;
        for (std::size_t c = 0; c < t.TT.size(); ++c) {
            const TTThanh& tt = t.TT[c];
            const int n = std::min<int>(tt.SoTTT, TTThanh::SoTaiToiDa);
            for (int h = 1; h <= n; ++h) {
                const TTaiThanh& r = tt.Tai[static_cast<std::size_t>(h)];
                const std::string ten = "thanh " + nhanThanh(*g.thanh) + ", " + tenTH(c) + ": tải loại " +
                                        std::to_string(r.Kieu);
                TTThanh& moi = kq.TT[c];
                // The limit holds per case over all the members merged, so it is tested against
                // the result before each load, whatever its kind.
                if (moi.SoTTT >= TTThanh::SoTaiToiDa) {
                    kq.khongChinhXac.push_back(ten + " (quá " + std::to_string(TTThanh::SoTaiToiDa) + " tải)");
                    continue;
                }
                if (!KieuTaiThanh::hopLe(r.Kieu)) {
                    kq.khongChinhXac.push_back(ten + " (trên cả thanh)");
                    // Copied with its positions untouched, as doiViTri would read them as those of
                    // a point or distributed load. Records count from 1, hence the increment
                    // before the index.
                    moi.Tai[++moi.SoTTT] = r;
                    continue;
                }
                // Naming the load does not drop it: it is still moved and added below, with its
                // values unchanged.
                if (laCucBo(r.Kieu) && !cungTruc) kq.khongChinhXac.push_back(ten + " (trục địa phương khác)");
                moi.Tai[++moi.SoTTT] = doiViTri(r, a, b);
            }
        }
    }
    return kq;
}

std::string MoTaTaiThanh(const TGraphLine& t, const std::vector<std::string>& tenTruongHop) {
    std::string r;
    for (std::size_t c = 0; c < t.TT.size(); ++c) {
        const int n = std::min<int>(t.TT[c].SoTTT, TTThanh::SoTaiToiDa);
        if (n <= 0) continue;
        r += (r.empty() ? "" : "; ") + tenCase(tenTruongHop, c) + ":";
        for (int h = 1; h <= n; ++h) r += (h > 1 ? ", " : " ") + moTaMot(t.TT[c].Tai[static_cast<std::size_t>(h)]);
    }
    return r;
}

// Values of all directions are added with their signs, so opposite loads cancel. The sum serves to
// compare a member before and after a change and is not a resultant in space.
std::vector<double> LucThanhTheoTruongHop(const TGraphLine& t, const T3DPoint& dau, const T3DPoint& cuoi) {
    const double L = std::sqrt((cuoi.x - dau.x) * (cuoi.x - dau.x) + (cuoi.y - dau.y) * (cuoi.y - dau.y) +
                               (cuoi.z - dau.z) * (cuoi.z - dau.z));
    std::vector<double> luc(t.TT.size(), 0.0);
    for (std::size_t c = 0; c < t.TT.size(); ++c) {
        const int n = std::min<int>(t.TT[c].SoTTT, TTThanh::SoTaiToiDa);
        for (int h = 1; h <= n; ++h) {
            const TTaiThanh& r = t.TT[c].Tai[static_cast<std::size_t>(h)];
            namespace K = KieuTaiThanh;
            // Each range stops before the first moment kind, since moments cannot be added to
            // forces.
            const bool lucTapTrung = (r.Kieu >= K::LucTapTrungCucBo1 && r.Kieu < K::MomenTapTrungCucBo1) ||
                                     (r.Kieu >= K::LucTapTrungTongThe1 && r.Kieu < K::MomenTapTrungTongThe1);
            if (lucTapTrung) luc[c] += r.f1 + r.f2 + r.f3 + r.f4;
            if (!KieuTaiThanh::phanBo(r.Kieu)) continue;
            // The segments up to the last read (its end past its start and not at 0), as doiViTri reads them.
            const double x[4] = {r.x1, r.x2, r.x3, r.x4}, f[4] = {r.f1, r.f2, r.f3, r.f4};
            // Mean value times covered length: from 0 to 0.5 with values 2 and 4 on a member 6
            // long, 0.5 * 3 * 6 = 9.
            for (int k = 0; k + 1 < 4; ++k)
                if (x[k + 1] != 0.0 && x[k + 1] > x[k]) luc[c] += (x[k + 1] - x[k]) * (f[k] + f[k + 1]) / 2 * L;
        }
    }
    return luc;
}

std::string MoTaTaiTruocSau(const std::vector<double>& truoc, const std::vector<double>& sau,
                            const std::vector<std::string>& tenTruongHop, const std::string& donViLuc) {
    constexpr double kKhacNhau = 5e-5; // force unit: below what the text shows
    auto so4 = [](double v) { // four decimals, trailing zeros dropped
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        std::string t = buf;
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
        // A tiny negative value such as -0.00002 prints as "-0.0000" and is trimmed to "-0"; the
        // sign is dropped.
        return t == "-0" ? std::string("0") : t;
    };
    std::string r;
    // Cases present in only one of the two lists are not compared.
    for (std::size_t c = 0; c < truoc.size() && c < sau.size(); ++c) {
        if (!(std::fabs(truoc[c] - sau[c]) > kKhacNhau)) continue;
        r += (r.empty() ? "" : "; ") + tenCase(tenTruongHop, c) + " " + so4(truoc[c]) + " thành " + so4(sau[c]) +
             (donViLuc.empty() ? "" : " " + donViLuc);
    }
    return r;
}

// The position of a load along the member is ignored and no moment is added for its distance from
// the node, which suits a member that has no length left.
std::vector<std::string> TaiTapTrungVeNut(const TGraphLine& t, const T3DPoint& dau, const T3DPoint& cuoi,
                                          std::vector<TTaiNut>& taiNut, const std::vector<std::string>& tenTruongHop,
                                          double HSmm) {
    std::vector<std::string> conLai;
    TrucDiaPhuong truc;
    // Without axes only the local loads stay behind; global ones still go to the node.
    const bool coTruc = TinhTrucDiaPhuong(dau, cuoi, t.beta, HSmm, truc);
    const double* trucK[3] = {truc.truc1, truc.truc2, truc.truc3};
    for (std::size_t c = 0; c < t.TT.size(); ++c) {
        const int n = std::min<int>(t.TT[c].SoTTT, TTThanh::SoTaiToiDa);
        for (int h = 1; h <= n; ++h) {
            const TTaiThanh& r = t.TT[c].Tai[static_cast<std::size_t>(h)];
            const double f = r.f1 + r.f2 + r.f3 + r.f4;
            double v[6] = {0, 0, 0, 0, 0, 0}; // fx, fy, fz, mx, my, mz
            if (r.Kieu >= 7 && r.Kieu <= 12) {
                // Kinds 7 to 12 follow the order of v: kind 9 goes to v[2], the force along z.
                v[r.Kieu - 7] = f;
            } else if (r.Kieu >= 1 && r.Kieu <= 6 && coTruc) {
                // k picks the local axis and o the forces or the moments: kind 5 gives k = 1 and o
                // = 3, a moment about the second axis, split into its global x, y and z parts.
                const int k = (r.Kieu - 1) % 3, o = r.Kieu <= 3 ? 0 : 3;
                for (int d = 0; d < 3; ++d) v[o + d] = f * trucK[k][d];
            } else {
                conLai.push_back(tenCase(tenTruongHop, c) + ": " + moTaMot(r));
                continue;
            }
            // Grown only when a load really goes to the node, so cases without one add no entries.
            if (taiNut.size() <= c) taiNut.resize(c + 1);
            TTaiNut& tn = taiNut[c];
            // Added to what the node already carries, so that loads from several records or
            // members pile up.
            tn.fx += v[0], tn.fy += v[1], tn.fz += v[2], tn.mx += v[3], tn.my += v[4], tn.mz += v[5];
        }
    }
    return conLai;
}

} // namespace kp
