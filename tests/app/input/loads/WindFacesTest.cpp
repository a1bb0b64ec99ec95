// The automatic static wind on the windward and leeward faces of a frame (columns or beams) and on selected
// members, on small regular frames: which members are loaded, with which width, sense and coefficient, and the
// refusals that leave the model unchanged.

#include "app/input/loads/TaiGio.h"

#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace kp::input {
namespace {

constexpr double SX = 6, SY = 5, H = 3.3; // bays along X and Y, storey height, m

// A frame of nx by ny bays and ns storeys: nodes on the grid at every level from 0, columns from each level
// to the next (drawn upward), beams along X and Y at every level above the ground. One load case.
struct Frame {
    Model m;
    std::map<std::tuple<int, int, int>, int> node; // (i, j, k) -> node name
    int nx, ny, ns;

    Frame(int nx_, int ny_, int ns_, const char* kind = "GY+") : nx(nx_), ny(ny_), ns(ns_) {
        TTruonghoptai c;
        c.Tentai = "GIO";
        c.Kieutai = kind;
        m.DsTruongHopTai.push_back(c);
        for (int k = 0; k <= ns; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) {
                    T3DPoint p;
                    p.Ten = static_cast<int>(m.MangNut.size()) + 1;
                    p.x = i * SX;
                    p.y = j * SY;
                    p.z = k * H;
                    node[{i, j, k}] = p.Ten;
                    m.MangNut.push_back(p);
                }
        for (int k = 0; k < ns; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) add(node[{i, j, k}], node[{i, j, k + 1}]);
        for (int k = 1; k <= ns; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) {
                    if (i < nx) add(node[{i, j, k}], node[{i + 1, j, k}]);
                    if (j < ny) add(node[{i, j, k}], node[{i, j + 1, k}]);
                }
        m.capNhatSoTruongHopTai();
    }
    void add(int a, int b) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        m.MangThanh.push_back(t);
        m.capNhatSoTruongHopTai();
    }
    // The member between two grid points, -1 when none.
    int member(std::tuple<int, int, int> p, std::tuple<int, int, int> q) const {
        const int a = node.at(p), b = node.at(q);
        for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
            const TGraphLine& t = m.MangThanh[i];
            if ((t.StartPoint == a && t.StopPoint == b) || (t.StartPoint == b && t.StopPoint == a)) return static_cast<int>(i);
        }
        return -1;
    }
    const TTThanh& loads(int member) const { return m.MangThanh[static_cast<std::size_t>(member)].TT[0]; }
    int loadedMembers() const {
        int n = 0;
        for (const TGraphLine& t : m.MangThanh) n += t.TT[0].SoTTT > 0;
        return n;
    }
};

class WindFaces : public ::testing::Test {
protected:
    ThamSoGio ts() {
        TVunggio v{"Hà Nội", "Nội thành", "II.BA", 1.2};
        return thamSoGio(v, "TON", "M");
    }
    // q(z) T/m for zone II.B, terrain A, n 1.2.
    static double q(double z, double c, double B) { return TinhHeSoK('A', z) * 1.2 * 0.095 * c * B; }
    bool plane(Frame& f, HanhDongTai hd, bool xz, bool dam, double w = 0.8, double l = 0.6) {
        return donTaiGioTheoMatPhang(f.m, {hienHanh, truoc}, 0, hd, xz, dam, w, l, ts());
    }
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard{rec};
    std::uint8_t hienHanh = 0, truoc = 0;
};

TEST_F(WindFaces, ColumnsOfBothFacesWithTributaryWidths) {
    Frame f(3, 2, 4);
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, false));
    EXPECT_EQ(f.loadedMembers(), 4 * 4 * 2);
    for (int i = 0; i <= 3; ++i)
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(k));
            const double B = (i == 0 || i == 3) ? SX / 2 : SX;
            const TTThanh& lee = f.loads(f.member({i, 2, k}, {i, 2, k + 1}));
            const TTThanh& wind = f.loads(f.member({i, 0, k}, {i, 0, k + 1}));
            ASSERT_EQ(lee.SoTTT, 1);
            ASSERT_EQ(wind.SoTTT, 1);
            EXPECT_EQ(lee.Tai[1].Kieu, 19);
            EXPECT_NEAR(lee.Tai[1].f2, q((k + 1) * H, 0.6, B), 1e-12);
            EXPECT_NEAR(wind.Tai[1].f1, q(k * H, 0.8, B), 1e-12);
            EXPECT_NEAR(wind.Tai[1].f2, q((k + 1) * H, 0.8, B), 1e-12);
            EXPECT_EQ(f.loads(f.member({i, 1, k}, {i, 1, k + 1})).SoTTT, 0);
        }
    EXPECT_NEAR(f.m.DsTruongHopTai[0].MaxTTPB, q(4 * H, 0.8, SX), 1e-12);
}

TEST_F(WindFaces, AColumnDrawnDownwardIsMatchedAtItsTop) {
    Frame f(3, 2, 4);
    TGraphLine& c = f.m.MangThanh[static_cast<std::size_t>(f.member({1, 0, 2}, {1, 0, 3}))];
    std::swap(c.StartPoint, c.StopPoint);
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, false));
    const TTThanh& l = f.loads(f.member({1, 0, 2}, {1, 0, 3}));
    ASSERT_EQ(l.SoTTT, 1);
    EXPECT_NEAR(l.Tai[1].f1, q(3 * H, 0.8, SX), 1e-12); // the start node is now the top
    EXPECT_NEAR(l.Tai[1].f2, q(2 * H, 0.8, SX), 1e-12);
    EXPECT_EQ(f.loadedMembers(), 32);
}

TEST_F(WindFaces, NegativeCaseLoadsAlongTheNegativeAxisWithTheWindwardFaceAtTheTop) {
    Frame f(3, 2, 4, "GY-");
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, false));
    const TTThanh& far = f.loads(f.member({1, 2, 0}, {1, 2, 1}));
    const TTThanh& near = f.loads(f.member({1, 0, 0}, {1, 0, 1}));
    EXPECT_NEAR(far.Tai[1].f2, -q(H, 0.8, SX), 1e-12);
    EXPECT_NEAR(near.Tai[1].f2, -q(H, 0.6, SX), 1e-12);
}

TEST_F(WindFaces, APlaneFrameAcrossTheWindKeepsBothLoadsOnReplace) {
    Frame f(3, 0, 2);
    const int c = f.member({0, 0, 0}, {0, 0, 1});
    TTaiThanh old{20, 0, -1, 1, -1, 0, 0, 0, 0};
    themTai(f.m.MangThanh[static_cast<std::size_t>(c)].TT[0], old);
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, false));
    const TTThanh& l = f.loads(c);
    ASSERT_EQ(l.SoTTT, 2);
    EXPECT_NEAR(l.Tai[1].f2, q(H, 0.6, SX / 2), 1e-12);
    EXPECT_NEAR(l.Tai[2].f2, q(H, 0.8, SX / 2), 1e-12);
}

TEST_F(WindFaces, RefusalsChangeNothing) {
    {
        Frame f(0, 3, 2); // every column at x = 0: no width along the XZ faces
        EXPECT_FALSE(plane(f, HanhDongTai::ThayThe, true, false));
        EXPECT_EQ(rec.count("Các cột chỉ nằm trên một trục, không xác định được bề rộng đón gió"), 1);
        EXPECT_EQ(f.loadedMembers(), 0);
    }
    {
        Frame f(2, 1, 1);
        const TTaiThanh one{20, 0, -1, 1, -1, 0, 0, 0, 0};
        const int c = f.member({2, 1, 0}, {2, 1, 1});
        for (int i = 0; i < 30; ++i) themTai(f.m.MangThanh[static_cast<std::size_t>(c)].TT[0], one);
        hienHanh = 5;
        EXPECT_FALSE(plane(f, HanhDongTai::Them, true, false));
        EXPECT_TRUE(rec.contains("đã có đủ 30 tải trọng của trường hợp tải GIO"));
        EXPECT_EQ(f.loadedMembers(), 1);
        EXPECT_EQ(hienHanh, 5);
        EXPECT_EQ(f.m.DsTruongHopTai[0].MaxTTPB, 0);
    }
    {
        Frame f(2, 1, 1);
        EXPECT_FALSE(donTaiGioTheoMatPhang(f.m, {hienHanh, truoc}, 0, HanhDongTai::Them, true, false, 0.8, 0.6,
                                           thamSoGio(TVunggio{"", "", "", 1.2}, "TON", "M")));
        EXPECT_EQ(rec.count("Chưa định nghĩa vùng gió của công trình"), 1);
        EXPECT_EQ(f.loadedMembers(), 0);
    }
}

TEST_F(WindFaces, FaceBeamsCarryTheTributaryStoreyHeights) {
    Frame f(3, 2, 4);
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, true));
    EXPECT_EQ(f.loadedMembers(), 3 * 4 * 2);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const double Ht = k == 4 ? H / 2 : H; // the lowest: half the storey above plus half its height
        const TTThanh& lee = f.loads(f.member({1, 2, k}, {2, 2, k}));
        ASSERT_EQ(lee.SoTTT, 1);
        EXPECT_EQ(lee.Tai[1].Kieu, 19);
        EXPECT_NEAR(lee.Tai[1].f1, q(k * H, 0.6, Ht), 1e-12);
        EXPECT_EQ(lee.Tai[1].f1, lee.Tai[1].f2);
        EXPECT_EQ(f.loads(f.member({1, 1, k}, {2, 1, k})).SoTTT, 0); // inner beam behind the face
    }
}

TEST_F(WindFaces, SetBackStoreysAreLoadedAndDeleteRemovesWhatWasWritten) {
    Frame f(3, 2, 4);
    // The top storey steps back to the bays between y = 0 and y = 5: remove its members at y = 10.
    std::vector<TGraphLine> keep;
    const std::set<int> gone = [&] {
        std::set<int> s;
        for (int i = 0; i <= 3; ++i) {
            s.insert(f.member({i, 2, 3}, {i, 2, 4}));
            s.insert(f.member({i, 1, 4}, {i, 2, 4}));
            if (i < 3) s.insert(f.member({i, 2, 4}, {i + 1, 2, 4}));
        }
        return s;
    }();
    for (std::size_t i = 0; i < f.m.MangThanh.size(); ++i)
        if (!gone.count(static_cast<int>(i))) keep.push_back(f.m.MangThanh[i]);
    f.m.MangThanh = keep;
    ASSERT_TRUE(plane(f, HanhDongTai::Them, true, true));
    const int setBack = f.member({1, 1, 4}, {2, 1, 4});
    ASSERT_GE(setBack, 0);
    EXPECT_EQ(f.loads(setBack).SoTTT, 1);
    EXPECT_EQ(f.loads(f.member({1, 1, 3}, {2, 1, 3})).SoTTT, 0);
    // An unrelated load of the case on an inner beam survives the delete.
    const int inner = f.member({1, 1, 2}, {2, 1, 2});
    themTai(f.m.MangThanh[static_cast<std::size_t>(inner)].TT[0], TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0});
    ASSERT_TRUE(plane(f, HanhDongTai::Xoa, true, true));
    EXPECT_EQ(f.loadedMembers(), 1);
    EXPECT_EQ(f.loads(inner).SoTTT, 1);
}

TEST_F(WindFaces, SelectedMembersWay) {
    Frame f(1, 1, 1, "GX+");
    const int c = f.member({0, 0, 0}, {0, 0, 1});
    auto& list = f.m.MangThanh[static_cast<std::size_t>(c)].TT[0];
    themTai(list, TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0});
    themTai(list, TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0});
    f.m.MangThanh[static_cast<std::size_t>(c)].select = true;
    ASSERT_TRUE(donTaiGioTheoThanh(f.m, {hienHanh, truoc}, 0, HanhDongTai::Them, true, 3, 0.8, ts()));
    ASSERT_EQ(list.SoTTT, 3);
    EXPECT_EQ(list.Tai[3].Kieu, 18);
    EXPECT_NEAR(list.Tai[3].f2, q(H, 0.8, 3), 1e-12);
    EXPECT_FALSE(f.m.MangThanh[static_cast<std::size_t>(c)].select);
    f.m.MangThanh[static_cast<std::size_t>(c)].select = true;
    ASSERT_TRUE(donTaiGioTheoThanh(f.m, {hienHanh, truoc}, 0, HanhDongTai::Xoa, true, 0, 0, ts()));
    EXPECT_EQ(list.SoTTT, 0);
}

} // namespace
} // namespace kp::input
