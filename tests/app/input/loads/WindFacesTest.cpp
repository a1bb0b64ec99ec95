// The automatic static wind on the windward and leeward faces of a frame (columns or beams) and on selected
// members, on small regular frames: which members are loaded, with which width, sense and coefficient, and the
// refusals that leave the model unchanged.

#include "app/input/loads/TaiGio.h"

#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace kp::input {
namespace {

constexpr double SX = 6, SY = 5, H = 3.3; // bays along X and Y, storey height, m

// The coordinates 0, step, 2 step, ... of n bays.
std::vector<double> steps(int n, double step) {
    std::vector<double> v;
    for (int i = 0; i <= n; ++i) v.push_back(i * step);
    return v;
}

// A frame on the grid X by Y with the levels Z: nodes on the grid at every level, columns from each level to the
// next (drawn upward), beams along X and Y at every level above the lowest. One load case.
struct Frame {
    Model m;
    std::map<std::tuple<int, int, int>, int> node; // (i, j, k) -> node name
    int nx, ny, ns;
    std::vector<double> X, Y, Z;

    Frame(int nx_, int ny_, int ns_, const char* kind = "GY+")
        : Frame(steps(nx_, SX), steps(ny_, SY), steps(ns_, H), kind) {}
    Frame(std::vector<double> X_, std::vector<double> Y_, std::vector<double> Z_, const char* kind = "GY+")
        : nx(static_cast<int>(X_.size()) - 1), ny(static_cast<int>(Y_.size()) - 1), ns(static_cast<int>(Z_.size()) - 1),
          X(std::move(X_)), Y(std::move(Y_)), Z(std::move(Z_)) {
        TTruonghoptai c;
        c.Tentai = "GIO";
        c.Kieutai = kind;
        m.DsTruongHopTai.push_back(c);
        for (int k = 0; k <= ns; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    node[{i, j, k}] = addNode(X[static_cast<std::size_t>(i)], Y[static_cast<std::size_t>(j)],
                                              Z[static_cast<std::size_t>(k)]);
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
    int addNode(double x, double y, double z) {
        T3DPoint p;
        p.Ten = static_cast<int>(m.MangNut.size()) + 1;
        p.x = x;
        p.y = y;
        p.z = z;
        m.MangNut.push_back(p);
        return p.Ten;
    }
    T3DPoint& at(int name) { return m.MangNut[static_cast<std::size_t>(name - 1)]; }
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

// ---- the faces of generated frames, member by member against TCVN 2737-95 --------------------------------
//
// Every frame stands on the grid x = 0, 4, 10, 13 by y = 0, 5, 12 with levels 0, 4.5, 8 and 11.5 m, changed
// as the row says. The row lists, for each plane and storey, the facades of the face at the smallest and at
// the largest coordinate that the wind meets first, each by its columns, and the width of the building seen
// from the wind where it is not the whole grid's. The reference is W = W0 k(z) c n B at both ends of every
// face member, with B half of each adjacent bay of the facade (half a bay at its ends), c 0.8 on the smallest
// face and 0.6 on the largest; every other member keeps what it had in the case; and each face's force in a
// storey is W0 n c k (seen width) (storey height), k taken linearly between the storey's floor and top.

using Diem = std::pair<double, double>; // (x, y) of a column, m
using Mat = std::vector<std::vector<Diem>>; // the facades of a face, each by its columns

struct HangMat {
    const char* name;
    std::function<void(Frame&)> build;                   // the change to the regular frame
    std::function<Mat(bool xz, bool max, int k)> face; // empty when the plane is refused
    // The width of the building seen from the wind in storey k, when it is not the whole grid's.
    std::function<double(bool xz, int k)> seen = nullptr;
    double dz = 0; // the levels of the row's frame are those of the grid plus dz
};

void PrintTo(const HangMat& h, std::ostream* os) { *os << h.name; }

const std::vector<double> kX{0, 4, 10, 13}, kY{0, 5, 12}, kZ{0, 4.5, 8, 11.5};

std::vector<Diem> alongX(const std::vector<double>& xs, double y) {
    std::vector<Diem> v;
    for (double x : xs) v.emplace_back(x, y);
    return v;
}
std::vector<Diem> alongY(double x, const std::vector<double>& ys) {
    std::vector<Diem> v;
    for (double y : ys) v.emplace_back(x, y);
    return v;
}
Mat regularFace(bool xz, bool max) { return {xz ? alongX(kX, max ? 12 : 0) : alongY(max ? 13 : 0, kY)}; }

// Removes every member with an end at one of `nodes`.
void dropAt(Frame& f, const std::set<int>& nodes) {
    std::vector<TGraphLine> keep;
    for (const TGraphLine& t : f.m.MangThanh)
        if (!nodes.count(t.StartPoint) && !nodes.count(t.StopPoint)) keep.push_back(t);
    f.m.MangThanh = keep;
}
// Cuts member `i` at height z with a new node: the member ends there and a new one runs on to its old end.
void split(Frame& f, int i, double z) {
    TGraphLine& t = f.m.MangThanh[static_cast<std::size_t>(i)];
    const T3DPoint a = f.at(t.StartPoint);
    const int mid = f.addNode(a.x, a.y, z), end = t.StopPoint;
    t.StopPoint = mid;
    f.add(mid, end);
}

const HangMat kHang[] = {
    {"RegularFrame", [](Frame&) {}, [](bool xz, bool max, int) { return regularFace(xz, max); }},
    {"InteriorColumnLine",
     [](Frame& f) {
         int below = f.addNode(7, 5, 0);
         for (std::size_t k = 1; k < kZ.size(); ++k) {
             const int above = f.addNode(7, 5, kZ[k]);
             f.add(below, above);
             below = above;
         }
     },
     [](bool xz, bool max, int) { return regularFace(xz, max); }},
    {"ColumnDrifted5mmAlongTheFace",
     [](Frame& f) {
         for (int k = 0; k <= f.ns; ++k) f.at(f.node.at({1, 2, k})).x += 0.005;
     },
     [](bool xz, bool max, int) {
         return xz && max ? Mat{{{0, 12}, {4.005, 12}, {10, 12}, {13, 12}}} : regularFace(xz, max);
     }},
    {"Node5mmOffTheFacePlane", [](Frame& f) { f.at(f.node.at({2, 2, 2})).y -= 0.005; },
     [](bool xz, bool max, int) { return regularFace(xz, max); }},
    {"FaceAndInteriorColumnsSplitAtMidStorey",
     [](Frame& f) {
         split(f, f.member({1, 0, 0}, {1, 0, 1}), 2.25);
         split(f, f.member({2, 1, 0}, {2, 1, 1}), 2.25);
     },
     [](bool xz, bool max, int) { return regularFace(xz, max); }},
    {"TopStoreySetBackAlongTheFace",
     [](Frame& f) {
         std::set<int> gone;
         for (int j = 0; j <= f.ny; ++j)
             for (int i : {0, 3}) gone.insert(f.node.at({i, j, 3}));
         dropAt(f, gone);
     },
     [](bool xz, bool max, int k) {
         if (k < 2) return regularFace(xz, max);
         return Mat{xz ? alongX({4, 10}, max ? 12 : 0) : alongY(max ? 10 : 4, kY)};
     },
     [](bool xz, int k) { return k == 2 && xz ? 6.0 : xz ? 13.0 : 12.0; }},
    {"TopStoreySetBackAcrossTheFace",
     [](Frame& f) {
         std::set<int> gone;
         for (int i = 0; i <= f.nx; ++i) gone.insert(f.node.at({i, 2, 3}));
         dropAt(f, gone);
     },
     [](bool xz, bool max, int k) {
         if (k < 2) return regularFace(xz, max);
         return Mat{xz ? alongX(kX, max ? 5 : 0) : alongY(max ? 13 : 0, {0, 5})};
     },
     [](bool xz, int k) { return k == 2 && !xz ? 5.0 : xz ? 13.0 : 12.0; }},
    {"RoofTowersAtBothEndsLeaveTheGapBetweenThem",
     [](Frame& f) { // no beam from x = 4 to x = 10 in the top storey
         std::vector<TGraphLine> keep;
         for (const TGraphLine& t : f.m.MangThanh) {
             const T3DPoint &a = f.at(t.StartPoint), &b = f.at(t.StopPoint);
             const bool gap = a.z == 11.5 && b.z == 11.5 && std::min(a.x, b.x) == 4 && std::max(a.x, b.x) == 10;
             if (!gap) keep.push_back(t);
         }
         f.m.MangThanh = keep;
     },
     [](bool xz, bool max, int k) {
         if (k < 2 || !xz) return regularFace(xz, max);
         return Mat{alongX({0, 4}, max ? 12 : 0), alongX({10, 13}, max ? 12 : 0)};
     },
     [](bool xz, int k) { return k == 2 && xz ? 7.0 : xz ? 13.0 : 12.0; }},
    {"NoBeamsAlongXAreOneFacadePerFace", // walls or slabs between the columns, not members
     [](Frame& f) {
         std::vector<TGraphLine> keep;
         for (const TGraphLine& t : f.m.MangThanh)
             if (f.at(t.StartPoint).x == f.at(t.StopPoint).x) keep.push_back(t); // columns and beams along Y
         f.m.MangThanh = keep;
     },
     [](bool xz, bool max, int) { return regularFace(xz, max); }},
    // The wind meets the facade of the step between x = 10 and 13 (y = 10 to 12 along YZ), which hangs on the
    // step's columns, not on the corner column in front of it.
    {"LShapedPlanStepOnTheLeewardFace",
     [](Frame& f) {
         std::set<int> gone;
         for (int k = 0; k <= f.ns; ++k) gone.insert(f.node.at({3, 2, k}));
         dropAt(f, gone);
     },
     [](bool xz, bool max, int) {
         if (!max) return regularFace(xz, max);
         return xz ? Mat{{{0, 12}, {4, 12}, {10, 12}}, {{10, 5}, {13, 5}}}
                   : Mat{{{13, 0}, {13, 5}}, {{10, 5}, {10, 12}}};
     }},
    {"LShapedPlanStepOnTheWindwardFace",
     [](Frame& f) {
         std::set<int> gone;
         for (int k = 0; k <= f.ns; ++k) gone.insert(f.node.at({0, 0, k}));
         dropAt(f, gone);
     },
     [](bool xz, bool max, int) {
         if (max) return regularFace(xz, max);
         return xz ? Mat{{{0, 5}, {4, 5}}, {{4, 0}, {10, 0}, {13, 0}}} : Mat{{{4, 0}, {4, 5}}, {{0, 5}, {0, 12}}};
     }},
    // Two wings of one column line each, the courtyard between them open to the face: the wind across the
    // courtyard meets its back wall; the wings, plane frames across the wind, have no width of their own.
    {"WingsOfOneLineAroundACourtyard",
     [](Frame& f) {
         std::set<int> gone;
         for (int k = 0; k <= f.ns; ++k)
             for (int i : {1, 2}) gone.insert(f.node.at({i, 2, k}));
         dropAt(f, gone);
     },
     [](bool xz, bool max, int) {
         if (!max || !xz) return regularFace(xz, max);
         return Mat{alongX(kX, 5)};
     }},
    // A U plan: the middle bay of a face left open between the wings' corner columns, a courtyard one bay
    // deep behind it whose back wall the wind meets.
    {"CourtyardOpenToTheWindwardFace",
     [](Frame& f) {
         std::vector<TGraphLine> keep;
         for (const TGraphLine& t : f.m.MangThanh) {
             const T3DPoint &a = f.at(t.StartPoint), &b = f.at(t.StopPoint);
             if (!(a.y == 0 && b.y == 0 && std::min(a.x, b.x) == 4 && std::max(a.x, b.x) == 10)) keep.push_back(t);
         }
         f.m.MangThanh = keep;
     },
     [](bool xz, bool max, int) {
         if (max || !xz) return regularFace(xz, max);
         return Mat{alongX({0, 4}, 0), alongX({4, 10}, 5), alongX({10, 13}, 0)};
     }},
    {"CourtyardOpenToTheLeewardFace",
     [](Frame& f) {
         std::vector<TGraphLine> keep;
         for (const TGraphLine& t : f.m.MangThanh) {
             const T3DPoint &a = f.at(t.StartPoint), &b = f.at(t.StopPoint);
             if (!(a.y == 12 && b.y == 12 && std::min(a.x, b.x) == 4 && std::max(a.x, b.x) == 10)) keep.push_back(t);
         }
         f.m.MangThanh = keep;
     },
     [](bool xz, bool max, int) {
         if (!max || !xz) return regularFace(xz, max);
         return Mat{alongX({0, 4}, 12), alongX({4, 10}, 5), alongX({10, 13}, 12)};
     }},
    // A buried storey gets zero loads, the storey crossing the ground is loaded from the ground up.
    {"BasementAndSemiBasementLoadedFromTheGroundUp",
     [](Frame& f) {
         for (T3DPoint& p : f.m.MangNut) p.z -= 6;
     },
     [](bool xz, bool max, int) { return regularFace(xz, max); }, nullptr, -6},
    {"ReplaceKeepsTheCasesOtherLoadsOnInteriorMembers",
     [](Frame& f) {
         auto put = [&f](int member, std::uint8_t kind, double v) {
             themTai(f.m.MangThanh[static_cast<std::size_t>(member)].TT[0], TTaiThanh{kind, 0, v, 1, v, 0, 0, 0, 0});
         };
         const int beam = f.member({1, 1, 1}, {2, 1, 1});
         put(beam, 20, 0.25);
         put(beam, 19, -1.5);
         put(f.member({1, 1, 0}, {1, 1, 1}), 18, 0.1);
         put(f.member({0, 0, 0}, {0, 0, 1}), 20, 2.0); // on a face column: replaced
     },
     [](bool xz, bool max, int) { return regularFace(xz, max); }},
    {"TurnedBuildingIsRefused",
     [](Frame& f) {
         const double a = 30 * std::acos(-1.0) / 180;
         for (T3DPoint& p : f.m.MangNut) {
             const double x = p.x, y = p.y;
             p.x = x * std::cos(a) - y * std::sin(a);
             p.y = x * std::sin(a) + y * std::cos(a);
         }
     },
     [](bool, bool, int) { return Mat{}; }},
};

class WindFaceTable : public WindFaces, public ::testing::WithParamInterface<std::tuple<HangMat, bool>> {};

// The load the rule writes on a member from the height z1 of its start to z2 of its end: zero below the ground,
// from the ground up on a member crossing it.
TTaiThanh byRule(std::uint8_t kind, double z1, double z2, double c, double B) {
    auto q = [&](double z) { return TinhHeSoK('A', z) * 1.2 * 0.095 * c * B; };
    if (z1 < 0 && z2 < 0) return TTaiThanh{kind, 0, 0, 0, 0, 0, 0, 0, 0};
    double x1 = 0, x2 = 1;
    if (z1 < 0) {
        x1 = -z1 / (z2 - z1);
        z1 = 0;
    } else if (z2 < 0) {
        x2 = 1 + z2 / (z1 - z2);
        z2 = 0;
    }
    return TTaiThanh{kind, x1, q(z1), x2, q(z2), 0, 0, 0, 0};
}

// The horizontal force of one distributed load on a member of length L: the mean value over the loaded part.
double force(const TTaiThanh& t, double L) { return (t.f1 + t.f2) / 2 * (t.x2 - t.x1) * L; }

TEST_P(WindFaceTable, FaceColumnsCarryTheirFacadeWidthsAndNothingElseChanges) {
    const auto& [hang, xz] = GetParam();
    Frame f(kX, kY, kZ);
    hang.build(f);
    f.m.capNhatSoTruongHopTai();
    std::vector<TTThanh> before;
    for (const TGraphLine& t : f.m.MangThanh) before.push_back(t.TT[0]);

    if (hang.face(xz, false, 0).empty()) {
        hienHanh = 3;
        EXPECT_FALSE(plane(f, HanhDongTai::ThayThe, xz, false));
        EXPECT_FALSE(plane(f, HanhDongTai::ThayThe, xz, true)) << "the beam option refuses it too";
        EXPECT_EQ(rec.messages().size(), 2u);
        EXPECT_TRUE(rec.contains(std::string("không song song với mặt phẳng ") + (xz ? "XZ" : "YZ")));
        EXPECT_TRUE(rec.contains("Tự động dồn tải gió theo thanh được chọn"));
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.m.MangThanh[i].TT[0], before[i]);
        EXPECT_EQ(hienHanh, 3);
        return;
    }

    // The expected wind loads of every member (largest face first, as written), and the face totals: width
    // times the pressure over the height of each of the face's columns.
    const double tol = 0.006; // m: a drifted node is found on its grid point
    auto Z = [&hang](int k) { return kZ[static_cast<std::size_t>(k)] + hang.dz; };
    std::map<std::size_t, std::vector<std::pair<int, TTaiThanh>>> expected; // member -> (side, load)
    double totalExpected[2] = {0, 0};                                          // smallest face, largest face
    for (int side = 1; side >= 0; --side) {
        const bool max = side == 1;
        const double c = max ? 0.6 : 0.8;
        for (int k = 0; k < f.ns; ++k) {
            SCOPED_TRACE("storey " + std::to_string(k) + (max ? " largest" : " smallest") + " face");
            for (std::vector<Diem> facade : hang.face(xz, max, k)) {
                auto along = [xz](const Diem& p) { return xz ? p.first : p.second; };
                std::sort(facade.begin(), facade.end(),
                          [&](const Diem& a, const Diem& b) { return along(a) < along(b); });
                double sumB = 0;
                for (std::size_t n = 0; n < facade.size(); ++n) {
                    const double B = (n > 0 ? (along(facade[n]) - along(facade[n - 1])) / 2 : 0) +
                                     (n + 1 < facade.size() ? (along(facade[n + 1]) - along(facade[n])) / 2 : 0);
                    sumB += B;
                    int pieces = 0;
                    for (std::size_t i = 0; i < f.m.MangThanh.size(); ++i) {
                        const T3DPoint &a = f.at(f.m.MangThanh[i].StartPoint), &b = f.at(f.m.MangThanh[i].StopPoint);
                        const bool here = std::hypot(a.x - facade[n].first, a.y - facade[n].second) < tol &&
                                          std::hypot(b.x - facade[n].first, b.y - facade[n].second) < tol;
                        const double lo = std::min(a.z, b.z), hi = std::max(a.z, b.z);
                        if (!here || hi - lo < tol || lo < Z(k) - tol || hi > Z(k + 1) + tol) continue;
                        ++pieces;
                        expected[i].emplace_back(side, byRule(xz ? 19 : 18, a.z, b.z, c, B));
                        const double l0 = std::max(lo, 0.0), h0 = std::max(hi, 0.0);
                        totalExpected[side] += B * (q(l0, c, 1) + q(h0, c, 1)) / 2 * (h0 - l0);
                    }
                    EXPECT_GE(pieces, 1) << "no column at " << facade[n].first << ", " << facade[n].second;
                }
                EXPECT_NEAR(sumB, along(facade.back()) - along(facade.front()), 1e-12) << "the widths make the facade";
            }
        }
    }

    // Twice: a second replacement leaves the same loads.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, xz, false))
            << (rec.messages().empty() ? std::string() : rec.messages().back().text);
        EXPECT_TRUE(rec.messages().empty());
        double total[2] = {0, 0};
        // Per storey and face: the force, and whether every member loaded in it spans the whole storey (a
        // column cut part-way up is loaded piece by piece, k linear over each piece).
        std::vector<std::array<double, 2>> perStorey(static_cast<std::size_t>(f.ns), {0, 0});
        std::vector<std::array<bool, 2>> whole(static_cast<std::size_t>(f.ns), {true, true});
        for (std::size_t i = 0; i < f.m.MangThanh.size(); ++i) {
            SCOPED_TRACE("member " + std::to_string(f.m.MangThanh[i].Ten));
            const TTThanh& got = f.m.MangThanh[i].TT[0];
            const auto e = expected.find(i);
            if (e == expected.end()) {
                EXPECT_EQ(got, before[i]) << "a member off the faces keeps what it had";
                continue;
            }
            ASSERT_EQ(got.SoTTT, e->second.size());
            const T3DPoint &a = f.at(f.m.MangThanh[i].StartPoint), &b = f.at(f.m.MangThanh[i].StopPoint);
            const double L = std::sqrt(std::pow(a.x - b.x, 2) + std::pow(a.y - b.y, 2) + std::pow(a.z - b.z, 2));
            for (std::size_t n = 0; n < e->second.size(); ++n) {
                const auto& [side, w] = e->second[n];
                const TTaiThanh& g = got.Tai[n + 1];
                EXPECT_EQ(g.Kieu, w.Kieu);
                EXPECT_NEAR(g.x1, w.x1, 1e-12);
                EXPECT_NEAR(g.x2, w.x2, 1e-12);
                EXPECT_NEAR(g.f1, w.f1, 1e-12);
                EXPECT_NEAR(g.f2, w.f2, 1e-12);
                EXPECT_NEAR(g.f1, w.f1, 1e-6 * std::fabs(w.f1));
                EXPECT_NEAR(g.f2, w.f2, 1e-6 * std::fabs(w.f2));
                total[side] += force(g, L);
                const double lo = std::min(a.z, b.z), hi = std::max(a.z, b.z);
                for (std::size_t k = 0; k < perStorey.size(); ++k)
                    if (lo > Z(static_cast<int>(k)) - tol && hi < Z(static_cast<int>(k) + 1) + tol) {
                        perStorey[k][static_cast<std::size_t>(side)] += force(g, L);
                        if (lo > Z(static_cast<int>(k)) + tol || hi < Z(static_cast<int>(k) + 1) - tol)
                            whole[k][static_cast<std::size_t>(side)] = false;
                    }
            }
        }
        for (int side = 0; side < 2; ++side) EXPECT_NEAR(total[side], totalExpected[side], 1e-6 * totalExpected[side]);
        for (std::size_t k = 0; k < perStorey.size(); ++k)
            for (std::size_t side = 0; side < 2; ++side) {
                if (!whole[k][side]) continue;
                const double c = side == 1 ? 0.6 : 0.8, width = hang.seen ? hang.seen(xz, static_cast<int>(k))
                                                                         : (xz ? kX.back() : kY.back());
                const double l0 = std::max(Z(static_cast<int>(k)), 0.0);
                const double h0 = std::max(Z(static_cast<int>(k) + 1), 0.0);
                const double W = width * (q(l0, c, 1) + q(h0, c, 1)) / 2 * (h0 - l0);
                EXPECT_NEAR(perStorey[k][side], W, 1e-6 * W)
                    << "storey " << k << (side ? " largest" : " smallest") << " face: the width seen from the wind";
            }
    }
}

// A face column that stops part-way up a storey, braced to the tops of its neighbours: above it the face's
// neighbouring columns take its width, so their members carry two loads, each over its own part of the height
// (positions counted from the start node, also on a member drawn downward; the parts listed bottom up).
TEST_F(WindFaces, AFaceColumnEndingPartWayUpWidensItsNeighboursAboveIt) {
    Frame f(kX, kY, kZ);
    const int low = f.member({1, 0, 0}, {1, 0, 1});
    const int top = f.addNode(4, 0, 2.25);
    f.m.MangThanh[static_cast<std::size_t>(low)].StopPoint = top;
    f.add(top, f.node.at({0, 0, 1}));
    f.add(top, f.node.at({2, 0, 1}));
    TGraphLine& down = f.m.MangThanh[static_cast<std::size_t>(f.member({2, 0, 0}, {2, 0, 1}))];
    std::swap(down.StartPoint, down.StopPoint);
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, false));
    struct Phan {
        double x1, z1, x2, z2, B;
    };
    auto check = [&](int member, std::vector<Phan> parts) {
        SCOPED_TRACE(member);
        const TTThanh& l = f.loads(member);
        ASSERT_EQ(l.SoTTT, parts.size());
        for (std::size_t n = 0; n < parts.size(); ++n) {
            const TTaiThanh& g = l.Tai[n + 1];
            EXPECT_EQ(g.x1, parts[n].x1);
            EXPECT_EQ(g.x2, parts[n].x2);
            EXPECT_NEAR(g.f1, q(parts[n].z1, 0.8, parts[n].B), 1e-12);
            EXPECT_NEAR(g.f2, q(parts[n].z2, 0.8, parts[n].B), 1e-12);
        }
    };
    check(f.member({0, 0, 0}, {0, 0, 1}), {{0, 0, 0.5, 2.25, 2}, {0.5, 2.25, 1, 4.5, 5}});
    check(f.member({2, 0, 0}, {2, 0, 1}), {{0.5, 2.25, 1, 0, 4.5}, {0, 4.5, 0.5, 2.25, 6.5}}); // parts bottom up
    check(low, {{0, 0, 1, 2.25, 5}});
    check(f.member({3, 0, 0}, {3, 0, 1}), {{0, 0, 1, 4.5, 1.5}});
    EXPECT_EQ(f.loads(f.member({1, 1, 0}, {1, 1, 1})).SoTTT, 0) << "the interior column behind the face";
}

// Keeps the members for which `keep` is true.
void keepOnly(Frame& f, const std::function<bool(const T3DPoint&, const T3DPoint&)>& keep) {
    std::vector<TGraphLine> k;
    for (const TGraphLine& t : f.m.MangThanh)
        if (keep(f.at(t.StartPoint), f.at(t.StopPoint))) k.push_back(t);
    f.m.MangThanh = k;
}
bool beamAlongX(const T3DPoint& a, const T3DPoint& b, double y, double x0, double x1) {
    return a.z == b.z && a.y == y && b.y == y && std::min(a.x, b.x) == x0 && std::max(a.x, b.x) == x1;
}

// A U plan 18 by 12 m with bays of 6 m and storeys of 3 m, zone II.B, terrain B, the middle bay of the windward
// face a courtyard 6 m deep: the back wall's columns (6, 6) and (12, 6) carry the courtyard's 6 m, by hand
// k(3) 1.2 0.095 0.8 3 = 0.2202 T/m at the top of the lowest storey, and every storey's windward widths add up
// to the 18 m of the building.
TEST_F(WindFaces, TheWindAcrossAnOpenCourtyardActsOnItsBackWall) {
    Frame f(steps(3, 6), steps(2, 6), steps(3, 3));
    keepOnly(f, [](const T3DPoint& a, const T3DPoint& b) { return !beamAlongX(a, b, 0, 6, 12); });
    const ThamSoGio terrainB = thamSoGio(TVunggio{"Hà Nội", "Nội thành", "II.BB", 1.2}, "TON", "M");
    ASSERT_TRUE(
        donTaiGioTheoMatPhang(f.m, {hienHanh, truoc}, 0, HanhDongTai::ThayThe, true, false, 0.8, 0.6, terrainB));
    EXPECT_TRUE(rec.messages().empty());
    const TTThanh& back = f.loads(f.member({1, 1, 0}, {1, 1, 1}));
    ASSERT_EQ(back.SoTTT, 1);
    EXPECT_NEAR(back.Tai[1].f2, 0.2202, 5e-5);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        double widths = 0;
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 1; ++j) {
                const TTThanh& l = f.loads(f.member({i, j, k}, {i, j, k + 1}));
                for (int n = 1; n <= l.SoTTT; ++n)
                    if (l.Tai[n].f2 > 0)
                        widths += l.Tai[n].f2 / (TinhHeSoK('B', (k + 1) * 3.0) * 1.2 * 0.095 * 0.8);
            }
        EXPECT_NEAR(widths, 18, 1e-9);
        EXPECT_NEAR(f.loads(f.member({1, 0, k}, {1, 0, k + 1})).Tai[1].f2,
                    TinhHeSoK('B', (k + 1) * 3.0) * 1.2 * 0.095 * 0.8 * 3, 1e-12);
    }
}

// The courtyard's back wall hangs on beams across the wind, not on columns of its own line: the width of the
// courtyard is told as left unloaded, storey by storey, and the wind does not pass on to the columns behind it.
TEST_F(WindFaces, AFacadeWithoutColumnsIsToldAsUnloaded) {
    Frame f(kX, kY, kZ);
    keepOnly(f, [](const T3DPoint& a, const T3DPoint& b) {
        const bool backColumn = a.x == b.x && a.y == b.y && a.y == 5 && (a.x == 4 || a.x == 10);
        return !beamAlongX(a, b, 0, 4, 10) && !beamAlongX(a, b, 5, 0, 4) && !beamAlongX(a, b, 5, 10, 13) &&
               !backColumn;
    });
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, false));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Bề rộng từ x = 4 m đến x = 10 m của tầng từ cao độ 0 m đến 11.5 m ở mặt "
                                      "phía y nhỏ nhất có thanh đón gió nhưng không có cột đỡ, chưa được dồn tải gió.");
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f.loads(f.member({1, 2, k}, {1, 2, k + 1})).SoTTT, 1) << "the leeward face only";
        const double top = kZ[static_cast<std::size_t>(k) + 1];
        EXPECT_NEAR(f.loads(f.member({1, 0, k}, {1, 0, k + 1})).Tai[1].f2, q(top, 0.8, 2), 1e-12);
        EXPECT_EQ(f.loads(f.member({0, 1, k}, {0, 1, k + 1})).SoTTT, 0);
    }
    rec.clear();
    ASSERT_TRUE(plane(f, HanhDongTai::Xoa, true, false));
    EXPECT_TRUE(rec.messages().empty()) << "deleting writes nothing to tell";
    EXPECT_EQ(f.loadedMembers(), 0);
}

// The beams follow the same facades: the back beam of a courtyard open to the wind, and the exposed part of a
// beam behind a step (positions from its start node, the beam drawn toward the smaller x).
TEST_F(WindFaces, FaceBeamsOfACourtyardAndAStep) {
    Frame f(kX, kY, kZ);
    keepOnly(f, [](const T3DPoint& a, const T3DPoint& b) {
        const bool corner = (a.x == 13 && a.y == 12) || (b.x == 13 && b.y == 12);
        return !corner && !beamAlongX(a, b, 0, 4, 10) && !beamAlongX(a, b, 5, 4, 10) && !beamAlongX(a, b, 5, 10, 13);
    });
    std::vector<int> longBeam;
    for (int k = 1; k <= f.ns; ++k) {
        f.add(f.node.at({3, 1, k}), f.node.at({1, 1, k}));
        longBeam.push_back(static_cast<int>(f.m.MangThanh.size()) - 1);
    }
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, true, true));
    for (int k = 1; k <= f.ns; ++k) {
        SCOPED_TRACE(k);
        const auto kk = static_cast<std::size_t>(k);
        const double z = kZ[kk];
        const double Ht = k == f.ns ? (kZ[3] - kZ[2]) / 2 : (kZ[kk + 1] - kZ[kk - 1]) / 2; // tributary height
        const TTThanh& l = f.loads(longBeam[kk - 1]);
        ASSERT_EQ(l.SoTTT, 2) << "the courtyard's back wall windward, the step leeward";
        // Leeward first: over x 10 to 13 of a beam from x = 13 to x = 4.
        EXPECT_NEAR(l.Tai[1].f1, q(z, 0.6, Ht), 1e-12);
        EXPECT_EQ(l.Tai[1].x1, 0);
        EXPECT_NEAR(l.Tai[1].x2, 1.0 / 3, 1e-12);
        // Windward: over x 4 to 10.
        EXPECT_NEAR(l.Tai[2].f1, q(z, 0.8, Ht), 1e-12);
        EXPECT_NEAR(l.Tai[2].x1, 1.0 / 3, 1e-12);
        EXPECT_NEAR(l.Tai[2].x2, 1, 1e-12);
        EXPECT_EQ(f.loads(f.member({2, 2, k}, {2, 1, k})).SoTTT, 0);
        EXPECT_EQ(f.loads(f.member({2, 2, k}, {1, 2, k})).SoTTT, 1);
        EXPECT_EQ(f.loads(f.member({0, 1, k}, {1, 1, k})).SoTTT, 0) << "behind the windward face";
    }
}

// A gable roof over one storey, its ridge posts on the line y = 5: above the eaves the gable's post keeps the
// width it had below, and the ends of the gable that no column carries are told.
TEST_F(WindFaces, AGablePostKeepsItsWidthAboveTheEaves) {
    Frame f(kX, kY, {0, 4.5});
    std::vector<int> posts;
    for (int i = 0; i <= f.nx; ++i) {
        const double x = kX[static_cast<std::size_t>(i)];
        const int ridge = f.addNode(x, 5, 7);
        f.add(f.node.at({i, 1, 1}), ridge);
        posts.push_back(static_cast<int>(f.m.MangThanh.size()) - 1);
        f.add(f.node.at({i, 0, 1}), ridge);
        f.add(ridge, f.node.at({i, 2, 1}));
        if (i > 0) f.add(ridge - 1, ridge); // the ridge nodes are added one after the other
    }
    ASSERT_TRUE(plane(f, HanhDongTai::ThayThe, false, false));
    const TTThanh& post = f.loads(posts[0]);
    ASSERT_EQ(post.SoTTT, 1);
    EXPECT_NEAR(post.Tai[1].f1, q(4.5, 0.8, 6), 1e-12);
    EXPECT_NEAR(post.Tai[1].f2, q(7, 0.8, 6), 1e-12);
    EXPECT_EQ(f.loads(posts[1]).SoTTT, 0) << "an inner post";
    EXPECT_NEAR(f.loads(posts[3]).Tai[1].f2, q(7, 0.6, 6), 1e-12);
    ASSERT_EQ(rec.messages().size(), 1u);
    const std::string tail = " của tầng từ cao độ 4.5 m đến 7 m ở mặt phía x ";
    EXPECT_TRUE(rec.contains("Bề rộng từ y = 0 m đến y = 2.5 m" + tail + "lớn nhất")) << rec.messages()[0].text;
    EXPECT_TRUE(rec.contains("Bề rộng từ y = 8.5 m đến y = 12 m" + tail + "nhỏ nhất"));
}

std::string hangName(const ::testing::TestParamInfo<std::tuple<HangMat, bool>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_XZ" : "_YZ");
}

INSTANTIATE_TEST_SUITE_P(Frames, WindFaceTable, ::testing::Combine(::testing::ValuesIn(kHang), ::testing::Bool()),
                         hangName);

} // namespace
} // namespace kp::input
