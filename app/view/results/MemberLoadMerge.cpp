// Member-load merging and the member geometry of the load and force drawings.

#include "app/view/results/MemberLoadMerge.h"

#include "platform/cad/model/Document.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kp {

namespace {

// Linear search by kind code. A missing code gets an empty entry at the end, which keeps the
// entries in the order the kinds first occur; daCo tells the caller which case happened. The
// reference points into arr, so it must not be used after arr grows again.
TTaiThanhVe& mucCuaKieu(KArrTaiThanhVe& arr, int kieu, bool& daCo) {
    for (TTaiThanhVe& e : arr)
        if (e.KieuTai == kieu) {
            daCo = true;
            return e;
        }
    daCo = false;
    arr.push_back({kieu, {}});
    return arr.back();
}

void themTapTrung(TTaiThanhVe& e, double x, double f) {
    for (TVTtai& s : e.ArrGTTai)
        if (std::fabs(s.ToaDo - x) < kDungSaiTai) {
            s.GiaTriTrai += f;
            return;
        }
    e.ArrGTTai.push_back({x, f, 0});
}

// The value of the diagram C at x: 0 before the first and after the last station, else interpolated
// between the right value of the station before and the left value of the station after.
double giaTriTai(const std::vector<TVTtai>& C, double x) {
    for (size_t e = 0; e < C.size(); ++e)
        if (C[e].ToaDo > x) {
            if (e == 0) return 0;
            // With a right value of 10 at station 0 and a left value of 20 at station 1, x = 0.25
            // gives 10 + 10 * 0.25 = 12.5.
            return NoiSuyGT(C[e - 1].ToaDo, C[e].ToaDo, C[e - 1].GiaTriPhai, C[e].GiaTriTrai, x);
        }
    return 0;
}

} // namespace

// Needs x1 < x2, which GopTaiThanh ensures through CoDoanPhanBo. The ends of the segment become
// stations first, then the stations between them are raised by the segment's own value there, and
// the list is sorted again.
void GopTaiPhanBo(int c, double x1, double f1, double x2, double f2, KArrTaiThanhVe& arr) {
    bool daCo = false;
    TTaiThanhVe& e = mucCuaKieu(arr, c, daCo);
    if (!daCo) {
        // Outside its ends the first segment carries nothing, hence the 0 left of x1 and right of
        // x2.
        e.ArrGTTai = {{x1, 0, f1}, {x2, f2, 0}};
        return;
    }
    std::vector<TVTtai>& S = e.ArrGTTai;
    // The old diagram is kept aside because the loop below already changes S, while the values for
    // a new end station must be interpolated without the new segment.
    const std::vector<TVTtai> C = S;
    const size_t n = S.size();
    bool thayDau = false, thayCuoi = false;
    for (size_t k = 0; k < n; ++k) {
        // The segment lies to the right of x1 and to the left of x2, so only those sides change.
        // Stations are in ascending order, so once x2 is found no later one can match x1 and the
        // loop may stop.
        if (std::fabs(x1 - S[k].ToaDo) < kDungSaiTai) {
            S[k].GiaTriPhai += f1;
            thayDau = true;
        }
        if (std::fabs(x2 - S[k].ToaDo) < kDungSaiTai) {
            S[k].GiaTriTrai += f2;
            thayCuoi = true;
            break;
        }
    }
    // A start inside the old diagram splits it there. Adding 5 over 0.25 to 0.75 onto a uniform 10
    // over 0 to 1 gives station 0.25 the values 10 and 15, and station 0.75 the values 15 and 10.
    if (!thayDau) {
        const double v = giaTriTai(C, x1);
        S.push_back({x1, v, v + f1});
    }
    if (!thayCuoi) {
        const double v = giaTriTai(C, x2);
        S.push_back({x2, f2 + v, v});
    }
    for (size_t k = 0; k < n; ++k)
        if (x1 + kDungSaiTai < S[k].ToaDo && S[k].ToaDo < x2 - kDungSaiTai) {
            // Both sides rise by the same amount, so a jump already present at this station is
            // kept. The tolerance in the test leaves out the end stations handled above.
            const double w = NoiSuyGT(x1, x2, f1, f2, S[k].ToaDo);
            S[k].GiaTriTrai += w;
            S[k].GiaTriPhai += w;
        }
    // Ascending order is a precondition of the next merge: giaTriTai and the early break above
    // both rely on it.
    for (size_t i = 0; i < S.size(); ++i)
        for (size_t j = i + 1; j < S.size(); ++j)
            if (S[j].ToaDo < S[i].ToaDo) std::swap(S[i], S[j]);
}

std::array<std::pair<double, double>, 4> DiemTai(const TTaiThanh& t) {
    return {{{t.x1, t.f1}, {t.x2, t.f2}, {t.x3, t.f3}, {t.x4, t.f4}}};
}

// The range check keeps k + 1 inside the four points. Positions 0, 0.5, 1, 0 give stretches for k
// = 0 and 1, but not for k = 2.
bool CoDoanPhanBo(const TTaiThanh& t, int k) {
    if (k < 0 || k > 2) return false;
    const auto d = DiemTai(t);
    const double a = d[static_cast<size_t>(k)].first, b = d[static_cast<size_t>(k) + 1].first;
    return b != 0.0 && b > a;
}

void GopTaiThanh(const TTThanh& TaiDauVao, KArrTaiThanhVe& ArrTaiThanhVe) {
    ArrTaiThanhVe.clear();
    const int soTai = std::min<int>(TaiDauVao.SoTTT, TTThanh::SoTaiToiDa);
    // Records are counted from 1; Tai[0] is not read.
    for (int k = 1; k <= soTai; ++k) {
        const TTaiThanh& t = TaiDauVao.Tai[static_cast<size_t>(k)];
        if (t.Kieu >= 1 && t.Kieu <= 12) {
            bool daCo = false;
            TTaiThanhVe& e = mucCuaKieu(ArrTaiThanhVe, t.Kieu, daCo);
            // The first point counts even at position 0. For points 2 to 4 position 0 means
            // unused, so a load at the start node has to be in the first point.
            if (std::fabs(t.f1) > kDungSaiTai) themTapTrung(e, t.x1, t.f1);
            for (auto [x, f] : {std::pair{t.x2, t.f2}, std::pair{t.x3, t.f3}, std::pair{t.x4, t.f4}})
                if (std::fabs(f) > kDungSaiTai && std::fabs(x) > kDungSaiTai) themTapTrung(e, x, f);
        } else if (t.Kieu >= 15 && t.Kieu <= 20) {
            static constexpr int kMa[] = {131, 132, 133, 141, 142, 143};
            const auto d = DiemTai(t);
            // Neighbouring stretches share a break point: the earlier one fills its left value,
            // the later one its right value.
            for (int s = 0; s < 3; ++s) {
                const auto [xa, fa] = d[static_cast<size_t>(s)];
                const auto [xb, fb] = d[static_cast<size_t>(s) + 1];
                // A stretch without load adds nothing to the diagram.
                if (!CoDoanPhanBo(t, s) || (std::fabs(fa) <= kDungSaiTai && std::fabs(fb) <= kDungSaiTai)) continue;
                GopTaiPhanBo(kMa[t.Kieu - 15], xa, fa, xb, fb, ArrTaiThanhVe);
            }
        }
    }
}

void Nhanvecto(double x1, double y1, double z1, double x2, double y2, double z2, double& x, double& y, double& z) {
    x = y1 * z2 - y2 * z1;
    y = x2 * z1 - x1 * z2;
    z = x1 * y2 - x2 * y1;
}

double NoiSuyGT(double x1, double x2, double f1, double f2, double x) { return f1 + (f2 - f1) * (x - x1) / (x2 - x1); }

namespace {
KDiem cheo(const KDiem& a, const KDiem& b) {
    KDiem r;
    Nhanvecto(a.x, a.y, a.z, b.x, b.y, b.z, r.x, r.y, r.z);
    return r;
}
double doDai(const KDiem& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
KDiem nhan(const KDiem& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
KDiem cong(const KDiem& a, const KDiem& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
} // namespace

HinhHocThanh hinhHocThanh(const Model& m, const NameIndex& nut, int idThanh, double HSmm) {
    HinhHocThanh h;
    if (idThanh < 0 || idThanh >= static_cast<int>(m.MangThanh.size())) return h;
    const TGraphLine& t = m.MangThanh[static_cast<size_t>(idThanh)];
    const int a = nut(t.StartPoint), b = nut(t.StopPoint);
    if (a < 0 || b < 0) return h;
    const T3DPoint& A = m.MangNut[static_cast<size_t>(a)];
    const T3DPoint& B = m.MangNut[static_cast<size_t>(b)];
    h.S = {A.x * HSmm, A.y * HSmm, A.z * HSmm};
    h.d = {(B.x - A.x) * HSmm, (B.y - A.y) * HSmm, (B.z - A.z) * HSmm};
    h.L = doDai(h.d);
    // Written as a negation so that a NaN length is refused too.
    if (!(h.L > 0)) return h;
    // The section angle reduced by whole turns, in radians.
    double beta = t.beta;
    // The sign is kept: 750 becomes 30 and -400 becomes -40.
    beta -= 360.0 * std::trunc(beta / 360.0);
    beta = beta * 3.14159265358979 / 180.0;
    KDiem e2, e3;
    // The length of this cross product is the member's horizontal run in drawing units.
    if (doDai(cheo(h.d, {0, 0, 1})) <= 0.01) {
        // Vertical member: axis 2 is global X, axis 3 global Y before the turn.
        e2 = {1, 0, 0};
        e3 = {0, 1, 0};
    } else {
        // Axis 2: global Z without its component along the member; axis 3 completes the right-hand set.
        const KDiem g = cong(nhan({0, 0, 1}, h.L * h.L), nhan(h.d, -h.d.z));
        e2 = nhan(g, 1.0 / doDai(g));
        const KDiem dg = cheo(h.d, g);
        e3 = nhan(dg, 1.0 / doDai(dg));
    }
    // The turn goes from e2 towards e3, so at 90 degrees axis 2 lies on e3. Axis 3 is then taken
    // from the member axis and the turned axis 2, which keeps it square to both.
    const KDiem w = cong(nhan(e2, std::cos(beta)), nhan(e3, std::sin(beta)));
    const KDiem u = cheo(h.d, w);
    h.truc2 = nhan(w, 1.0 / doDai(w));
    h.truc3 = nhan(u, 1.0 / doDai(u));
    h.ok = true;
    return h;
}

void Laydiem123(const HinhHocThanh& h, int Kieu, double kc, double gt1, double gt2, double gt3, KDiem& Diem1,
                KDiem& Diem2, KDiem& Diem3, KDiem& Diem4) {
    if (!h.ok) return;
    // A distance of 1500 on a member 6000 long becomes 0.25.
    if (Kieu == 1) kc /= h.L;
    kc = std::clamp(kc, 0.0, 1.0);
    const KDiem P = cong(h.S, nhan(h.d, kc));
    Diem4 = P;
    // h.d has the member's full length, so gt1 is divided by L; the other two axes are unit
    // vectors.
    Diem1 = cong(P, nhan(h.d, gt1 / h.L));
    Diem2 = cong(P, nhan(h.truc2, gt2));
    Diem3 = cong(P, nhan(h.truc3, gt3));
}

// Builds a node index on each call; a loop over many members is cheaper with one index and the
// overload above.
void Laydiem123(const Model& m, double HSmm, int idempt, int Kieu, double kc, double gt1, double gt2, double gt3,
                KDiem& Diem1, KDiem& Diem2, KDiem& Diem3, KDiem& Diem4) {
    Laydiem123(hinhHocThanh(m, NameIndex(m.MangNut), idempt, HSmm), Kieu, kc, gt1, gt2, gt3, Diem1, Diem2, Diem3,
               Diem4);
}

void chieuLenMatPhang(const std::string& Plane, const KDiem& p, double& u, double& v) {
    if (Plane == "XZ") {
        u = p.x;
        v = p.z;
    } else if (Plane == "XY") {
        u = p.x;
        v = p.y;
    } else {
        u = p.y;
        v = p.z;
    }
}

cad::Entity& VeDuongNoiTaiThanh(cad::Document& CV, const KDiem& DiemdauL, const KDiem& DiemCuoiL,
                                const std::string& MP, const std::string& CpPlane, int /*PhuongTai*/,
                                const std::string& TenLayer) {
    // Only "XZ" in MP takes precedence: MP "YZ" with CpPlane "XY" draws in XY.
    const std::string& mp = MP == "XZ" ? MP : CpPlane;
    double u1, v1, u2, v2;
    chieuLenMatPhang(mp, DiemdauL, u1, v1);
    chieuLenMatPhang(mp, DiemCuoiL, u2, v2);
    cad::Entity& e = CV.addLine({u1, v1, 0}, {u2, v2, 0});
    CV.setLayer(e, TenLayer);
    return e;
}

} // namespace kp
