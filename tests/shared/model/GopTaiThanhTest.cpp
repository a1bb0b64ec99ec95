// The loads of merged collinear members act where they acted: point loads at the same points, distributed
// loads over the same stretches with the same intensity in space. Three 3 m members along X from 0 to 9 m,
// the middle one running backwards (from 6 to 3 m).

#include "shared/model/ChuanHoaSoDo.h"
#include "shared/model/DaoDauThanh.h"
#include "shared/model/GopTaiThanh.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

namespace kp {
namespace {

T3DPoint diem(int ten, double x) {
    T3DPoint p;
    p.Ten = ten;
    p.x = x;
    p.TT.resize(1);
    return p;
}

using V3 = std::array<double, 3>;

// The direction in space of a load kind on a member (global kinds along X, Y, Z; local along its axes).
V3 phuong(std::uint8_t kieu, const T3DPoint& a, const T3DPoint& b, double beta) {
    TrucDiaPhuong t;
    EXPECT_TRUE(TinhTrucDiaPhuong(a, b, beta, 1000, t));
    const int truc = kieu >= 15 ? kieu - 15 : (kieu - 1) % 3;
    if ((kieu >= 7 && kieu <= 9) || kieu >= 18) {
        V3 v{0, 0, 0};
        v[static_cast<size_t>((kieu >= 18 ? kieu - 18 : kieu - 7))] = 1;
        return v;
    }
    const double* d = truc == 0 ? t.truc1 : truc == 1 ? t.truc2 : t.truc3;
    return {d[0], d[1], d[2]};
}

// Intensity (per m) at X of member from a to b (positions along X), and its point loads at their X.
struct TaiTrongKhongGian {
    std::map<double, V3> diemLuc; // X rounded to 1e-9 -> force
    V3 cuongDo(double X) const {
        V3 s{0, 0, 0};
        for (const auto& [a, b, kieu, x, f, dir] : doan) {
            (void)kieu;
            for (int k = 0; k + 1 < 4; ++k) {
                if (x[k + 1] == 0 || !(x[k + 1] > x[k])) continue;
                const double p = a + x[k] * (b - a), q = a + x[k + 1] * (b - a);
                const double lo = std::min(p, q), hi = std::max(p, q);
                if (X <= lo || X >= hi) continue;
                const double v = f[k] + (f[k + 1] - f[k]) * (X - p) / (q - p);
                for (int c = 0; c < 3; ++c) s[static_cast<size_t>(c)] += v * dir[static_cast<size_t>(c)];
            }
        }
        return s;
    }
    struct Doan {
        double a, b;
        int kieu;
        std::array<double, 4> x, f;
        V3 dir;
    };
    std::vector<Doan> doan;
};

void them(TaiTrongKhongGian& k, const TGraphLine& t, const T3DPoint& a, const T3DPoint& b) {
    for (int h = 1; h <= t.TT[0].SoTTT; ++h) {
        const TTaiThanh& r = t.TT[0].Tai[static_cast<size_t>(h)];
        const V3 d = phuong(r.Kieu, a, b, t.beta);
        if (KieuTaiThanh::phanBo(r.Kieu)) {
            k.doan.push_back({a.x, b.x, r.Kieu, {r.x1, r.x2, r.x3, r.x4}, {r.f1, r.f2, r.f3, r.f4}, d});
            continue;
        }
        for (auto [x, f] : {std::pair{r.x1, r.f1}, {r.x2, r.f2}, {r.x3, r.f3}, {r.x4, r.f4}}) {
            if (f == 0) continue;
            V3& v = k.diemLuc[std::round((a.x + x * (b.x - a.x)) * 1e9) / 1e9];
            for (int c = 0; c < 3; ++c) v[static_cast<size_t>(c)] += f * d[static_cast<size_t>(c)];
        }
    }
}

struct CaGop {
    const char* ten;
    int thanh;           // 0, 1 (the backward one) or 2
    TTaiThanh tai;
    double betaRieng;    // beta of that member (the others 0)
    bool chinhXac;
};

TEST(GopTaiThanh, EveryLoadActsWhereItActedOnTheMergedMembers) {
    const CaGop ca[] = {
        {"10 T at 1.5 m", 0, {9, 0.5, -10, 0, 0, 0, 0, 0, 0}, 0, true},
        {"2 T/m over the backward member", 1, {20, 0, -2, 1, -2, 0, 0, 0, 0}, 0, true},
        {"partial 1 T/m on the last member", 2, {20, 0.2, -1, 0.6, -1, 0, 0, 0, 0}, 0, true},
        {"trapezoid on the backward member", 1, {20, 0, 0, 0.25, -3, 0.5, -3, 1, -1}, 0, true},
        {"two points on the backward member", 1, {9, 0.1, -1, 0.9, -4, 0, 0, 0, 0}, 0, true},
        {"local axis 3 on the backward member", 1, {17, 0, 0.5, 1, 1.5, 0, 0, 0, 0}, 0, true},
        {"local axis 1 point on the backward member", 1, {1, 0.3, 2, 0, 0, 0, 0, 0, 0}, 0, true},
        {"local axis 2 on a member turned by 30 degrees", 2, {16, 0, -1, 1, -1, 0, 0, 0, 0}, 30, false},
    };
    for (const CaGop& c : ca) {
        SCOPED_TRACE(c.ten);
        const std::vector<T3DPoint> nut{diem(1, 0), diem(2, 3), diem(3, 6), diem(4, 9)};
        std::vector<TGraphLine> t(3);
        const int dau[3] = {0, 2, 2}, cuoi[3] = {1, 1, 3};
        for (int i = 0; i < 3; ++i) {
            t[static_cast<size_t>(i)].Ten = i + 1;
            t[static_cast<size_t>(i)].StartPoint = dau[i] + 1;
            t[static_cast<size_t>(i)].StopPoint = cuoi[i] + 1;
            t[static_cast<size_t>(i)].TT.resize(1);
        }
        // Every member carries 1 T at its middle besides the load of the case.
        for (TGraphLine& x : t) {
            x.TT[0].SoTTT = 1;
            x.TT[0].Tai[1] = TTaiThanh{9, 0.5, -1, 0, 0, 0, 0, 0, 0};
        }
        TGraphLine& co = t[static_cast<size_t>(c.thanh)];
        co.TT[0].Tai[++co.TT[0].SoTTT] = c.tai;
        co.beta = c.betaRieng;
        TaiTrongKhongGian truoc;
        std::vector<ThanhDuocGop> gop;
        for (int i = 0; i < 3; ++i) {
            them(truoc, t[static_cast<size_t>(i)], nut[static_cast<size_t>(dau[i])], nut[static_cast<size_t>(cuoi[i])]);
            gop.push_back({&t[static_cast<size_t>(i)], nut[static_cast<size_t>(dau[i])], nut[static_cast<size_t>(cuoi[i])]});
        }
        const KetQuaGopTai kq = GopTaiThanh(gop, nut[0], nut[3], 0, {"TINHTAI"}, 1000);
        EXPECT_EQ(kq.khongChinhXac.empty(), c.chinhXac);
        if (!c.chinhXac) {
            ASSERT_EQ(kq.khongChinhXac.size(), 1u);
            EXPECT_EQ(kq.khongChinhXac[0], "thanh 3, TINHTAI: tải loại 16 (trục địa phương khác)");
            continue;
        }
        TGraphLine moi;
        moi.TT = kq.TT;
        ASSERT_EQ(moi.TT[0].SoTTT, 4);
        TaiTrongKhongGian sau;
        them(sau, moi, nut[0], nut[3]);
        ASSERT_EQ(sau.diemLuc.size(), truoc.diemLuc.size());
        for (const auto& [x, v] : truoc.diemLuc) {
            ASSERT_TRUE(sau.diemLuc.count(x)) << "point load at " << x;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(sau.diemLuc[x][static_cast<size_t>(k)], v[static_cast<size_t>(k)], 1e-12);
        }
        for (double X = 0.0125; X < 9; X += 0.025)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(sau.cuongDo(X)[static_cast<size_t>(k)], truoc.cuongDo(X)[static_cast<size_t>(k)], 1e-12) << "at " << X;
    }
}

// The save's clean-up: a removed duplicate's loads join the member it duplicates (turned round with it);
// a member whose ends became one node gives its point load to the node and names the load it drops.
TEST(GopTaiThanh, TheCleanUpKeepsOrNamesTheLoadsOfTheMembersItRemoves) {
    Model m;
    m.DsTruongHopTai.resize(1);
    m.DsTruongHopTai[0].Tentai = "TINHTAI";
    m.MangNut = {diem(1, 0), diem(2, 5), diem(3, 5)};
    auto thanh = [&](int ten, int a, int b, TTaiThanh tai) {
        TGraphLine t;
        t.Ten = ten;
        t.StartPoint = a;
        t.StopPoint = b;
        t.TT.resize(1);
        t.TT[0].SoTTT = 1;
        t.TT[0].Tai[1] = tai;
        m.MangThanh.push_back(t);
    };
    thanh(1, 1, 2, {9, 0.2, -1, 0, 0, 0, 0, 0, 0});
    thanh(2, 2, 1, {9, 0.2, -3, 0, 0, 0, 0, 0, 0});               // the same two nodes the other way
    thanh(3, 2, 3, {20, 0, -1, 1, -1, 0, 0, 0, 0});               // ends merge: 2 and 3 coincide
    m.MangThanh.back().TT[0].SoTTT = 2;
    m.MangThanh.back().TT[0].Tai[2] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0};
    m.DemThanh = 3;
    m.TenNutLonNhat = 3;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const ChuanHoaSoDoKetQua kq = ChuanHoaSoDo(m, false, false, 1000);
    ASSERT_EQ(m.MangThanh.size(), 1u);
    const TTThanh& tt = m.MangThanh[0].TT[0];
    ASSERT_EQ(tt.SoTTT, 2);
    EXPECT_EQ(tt.Tai[1], (TTaiThanh{9, 0.2, -1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tt.Tai[2], (TTaiThanh{9, 0.8, -3, 0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(m.MangNut[1].TT[0].fz, -2);
    ASSERT_EQ(kq.TaiThanhDaBo, (std::vector<std::string>{"thanh 3, TINHTAI: tải phân bố -1"}));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text,
              "Đã bỏ tải trọng của các thanh trùng hoặc có chiều dài bằng 0: thanh 3, TINHTAI: tải phân bố -1");
}

} // namespace
} // namespace kp
