// Frames of a SAP2000 text file that the clean-up turns round: their span loads keep the file's meaning,
// checked by the support reactions against the statics of the file's loads worked out here; a frame at
// site coordinates, moved and turned, read and analysed as the frame at the origin; and the design types
// of the imported circular sections.

#include "app/project/import/DocTepS2k.h"

#include "../../../analysis/solver/ModelReactions.h"
#include "../io/SampleProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

namespace kp::s2k {
namespace {

struct DonVi {
    const char* name;
    const char* luc;
    const char* dai;
    double s; // file length units per metre of the frame below
};

std::string so(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Two cantilevers, so that the reactions follow from the statics of the loads alone: a beam from its tip,
// joint 3 (x = L), to its fixed end, joint 2 (x = 0), written toward -X; a column written from its top (5)
// down to its fixed base (4). L = 6 m, H = 4 m.
std::string tep(const DonVi& d) {
    const double L = 6 * d.s, H = 4 * d.s, X = 10 * d.s;
    return "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=" + std::string(d.dai) + "  FORCE=" + d.luc +
           "\n\nJOINT\n2 X=0 Y=0 Z=" + so(H) + "\n3 X=" + so(L) + " Y=0 Z=" + so(H) + "\n4 X=" + so(X) +
           " Y=0 Z=0\n5 X=" + so(X) + " Y=0 Z=" + so(H) +
           "\n\nRESTRAINT\nADD=2 DOF=U1,U2,U3,R1,R2,R3\nADD=4 DOF=U1,U2,U3,R1,R2,R3\n\n"
           "FRAME SECTION\nNAME=B30X50 MAT=CONC SH=R T=" +
           so(0.5 * d.s) + "," + so(0.3 * d.s) +
           "\n\nFRAME\n1 J=3,2 SEC=B30X50 NSEG=2 ANG=0\n2 J=5,4 SEC=B30X50 NSEG=2 ANG=0\n\n"
           "LOAD\nNAME=GRAV SW=0\nTYPE=DISTRIBUTED SPAN\nADD=1 RD=0,0.5 UZ=-1,-1\nADD=1 RD=0.5,1 UZ=-2,-1\n"
           "NAME=DOC\nTYPE=DISTRIBUTED SPAN\nADD=1 RD=0,0.5 U1=0.2,0.2\n"
           "NAME=NGANG\nTYPE=DISTRIBUTED SPAN\nADD=2 RD=0,0.5 UX=0.4,0.4\n"
           "NAME=CUCBO\nTYPE=DISTRIBUTED SPAN\nADD=1 RD=0.25,0.75 U2=1,3\nADD=1 RD=0,0.25 U3=0.5,0.5\n\n";
}

void PrintTo(const DonVi& d, std::ostream* os) { *os << d.name; }

class S2kTurnedFrames : public ::testing::TestWithParam<DonVi> {};

TEST_P(S2kTurnedFrames, SpanLoadsKeepTheFilesMeaning) {
    const DonVi& d = GetParam();
    ProjectTables p;
    const KetQuaDoc kq = DocVanBanS2k(tep(d), test::heThongFile(), p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    std::string loi;
    const auto r = solver::test::phanLucCua(p.model, &loi, 0.3 * d.s, 0.5 * d.s);
    ASSERT_TRUE(loi.empty()) << loi;
    ASSERT_EQ(r.size(), 2u);
    const double L = 6 * d.s, H = 4 * d.s;
    // The file's meaning: RD runs from the frame's first joint (3 at x = L for the beam, 5 at the top for the
    // column); local axis 1 of the beam points toward -X, axis 2 up, axis 3 = 1 x 2 toward +Y. A reaction
    // is the force and moment the loads put on the support: their sum, and the sum of r x F about it.
    const auto kiem = [&](int nut, int c, int k, double v) {
        EXPECT_NEAR(r.at(nut)[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)], v, 1e-6 * (1 + std::fabs(v)))
            << d.name << ": node " << nut << " case " << c << " component " << k;
    };
    // GRAV: -1 over RD 0 to 0.5 (x from L/2 to L), and -2 at RD 0.5 to -1 at RD 1 (x from L/2 down to 0).
    {
        const double F1 = -1 * (L / 2), x1 = 0.75 * L;
        const double F2 = -(1 + 2) / 2.0 * (L / 2), x2 = (L / 2) * (1 + 2 * 2) / (3.0 * (1 + 2)); // 5L/18
        kiem(2, 0, 2, F1 + F2);
        kiem(2, 0, 4, -(F1 * x1 + F2 * x2));
        kiem(2, 0, 0, 0);
        kiem(2, 0, 3, 0);
    }
    // DOC: 0.2 along axis 1 (-X) over RD 0 to 0.5: -0.1 L along X, on the beam's axis.
    kiem(2, 1, 0, -0.2 * (L / 2));
    kiem(2, 1, 4, 0);
    // NGANG: 0.4 along X over the top half of the column: 0.2 H along X at 3H/4 above the base.
    kiem(4, 2, 0, 0.4 * (H / 2));
    kiem(4, 2, 4, 0.75 * H * 0.4 * (H / 2));
    kiem(2, 2, 0, 0);
    // CUCBO: along axis 2 (up) 1 at RD 0.25 (x = 3L/4) to 3 at RD 0.75 (x = L/4), resultant L at 11L/24;
    // along axis 3 (+Y) 0.5 over RD 0 to 0.25 (x from 3L/4 to L), resultant L/8 at 7L/8.
    {
        const double Fz = (1 + 3) / 2.0 * (L / 2), xz = L / 4 + (L / 2) * (3 + 2 * 1) / (3.0 * (3 + 1));
        kiem(2, 3, 2, Fz);
        kiem(2, 3, 4, -Fz * xz);
        const double Fy = 0.5 * (L / 4), xy = 0.875 * L;
        kiem(2, 3, 1, Fy);
        kiem(2, 3, 5, Fy * xy);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, S2kTurnedFrames,
                         ::testing::Values(DonVi{"KN_M", "KN", "M", 1}, DonVi{"TON_M", "TON", "M", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame of columns turned by their local-axis angles (one leaning by 3 mm), beams and a brace, each
// with span loads along its local axes and the global ones, written once as drawn and once with every
// frame reversed: the same frame by the file's convention, which turns axes 2 and 3 about the positive
// axis 1 (a reversed frame's angle is the opposite, its loads stand at 1 - RD, those along axes 1 and 3
// reversed). Both files give the same reactions and member forces.
struct KhungS2k {
    int ten, j1, j2;
    double ang;
};
struct TaiS2k {
    const char* cs; // load case
    int khung;
    double rd1, rd2;
    const char* huong; // U1, U2, U3, UX, UY, UZ
    double v1, v2;
};

std::string tepCapDao(bool dao) {
    const KhungS2k khung[] = {{1, 1, 4, 30},  {2, 2, 5, -50}, {3, 3, 6, 90},  {4, 7, 8, 120},
                              {5, 4, 5, 0},   {6, 5, 6, 15},  {7, 4, 8, -25}, {8, 1, 6, 20}};
    const TaiS2k tai[] = {
        {"TRUC2", 1, 0.2, 0.7, "U2", 1.5, 0.5}, {"TRUC2", 2, 0, 1, "U2", -1, -2},   {"TRUC2", 3, 0.1, 0.6, "U2", 2, 2},
        {"TRUC2", 4, 0.3, 1, "U2", 0.8, 1.6},   {"TRUC2", 6, 0, 0.5, "U2", -1, -1}, {"TRUC3", 1, 0, 0.5, "U3", 1, 2},
        {"TRUC3", 3, 0.25, 1, "U3", -2, 1},     {"TRUC3", 4, 0, 1, "U3", 1.2, 1.2}, {"TRUC3", 7, 0.4, 0.9, "U3", 3, 1},
        {"TRUC3", 8, 0, 1, "U3", 0.5, 0.5},     {"TRUC1", 2, 0, 0.5, "U1", 1, 1},   {"TRUC1", 8, 0.2, 1, "U1", -0.6, 0.4},
        {"TRUC1", 5, 0, 1, "U2", -2, -2},       {"TONGTHE", 1, 0, 0.4, "UX", 1, 1}, {"TONGTHE", 4, 0.5, 1, "UY", -1, 2},
        {"TONGTHE", 6, 0, 1, "UZ", -3, -1},     {"TONGTHE", 8, 0.1, 0.3, "UY", 2, 2}};
    std::string t = "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=TON\n\nJOINT\n"
                    "1 X=512.3456 Y=-287.91 Z=0\n2 X=518.3456 Y=-287.91 Z=0\n3 X=518.3456 Y=-282.91 Z=0\n"
                    "4 X=512.3456 Y=-287.91 Z=4\n5 X=518.3456 Y=-287.91 Z=4\n6 X=518.3456 Y=-282.91 Z=4\n"
                    "7 X=512.3456 Y=-282.91 Z=0\n8 X=512.3486 Y=-282.91 Z=4\n\n"
                    "RESTRAINT\nADD=1 DOF=U1,U2,U3,R1,R2,R3\nADD=2 DOF=U1,U2,U3,R1,R2,R3\n"
                    "ADD=3 DOF=U1,U2,U3,R1,R2,R3\nADD=7 DOF=U1,U2,U3,R1,R2,R3\n\n"
                    "FRAME SECTION\nNAME=B30X60 MAT=CONC SH=R T=0.6,0.3\n\nFRAME\n";
    for (const KhungS2k& k : khung)
        t += std::to_string(k.ten) + " J=" + std::to_string(dao ? k.j2 : k.j1) + "," +
             std::to_string(dao ? k.j1 : k.j2) + " SEC=B30X60 NSEG=2 ANG=" + so(dao ? -k.ang : k.ang) + "\n";
    t += "\nLOAD\n";
    std::string cs;
    for (const TaiS2k& l : tai) {
        if (cs != l.cs) {
            cs = l.cs;
            t += "NAME=" + cs + " SW=0\nTYPE=DISTRIBUTED SPAN\n";
        }
        const std::string h = l.huong;
        const double dau = dao && (h == "U1" || h == "U3") ? -1 : 1;
        t += "ADD=" + std::to_string(l.khung) + " RD=" + (dao ? so(1 - l.rd2) + "," + so(1 - l.rd1)
                                                           : so(l.rd1) + "," + so(l.rd2)) +
             " " + h + "=" + (dao ? so(dau * l.v2) + "," + so(dau * l.v1) : so(l.v1) + "," + so(l.v2)) + "\n";
    }
    return t + "\n";
}

TEST(S2kReversedFrames, AFileAndItsReversedTwinGiveTheSameReactionsAndMemberForces) {
    ProjectTables xuoi, dao;
    const KetQuaDoc a = DocVanBanS2k(tepCapDao(false), test::heThongFile(), xuoi);
    ASSERT_TRUE(a.ok) << a.loi;
    const KetQuaDoc b = DocVanBanS2k(tepCapDao(true), test::heThongFile(), dao);
    ASSERT_TRUE(b.ok) << b.loi;
    ASSERT_EQ(xuoi.model.MangThanh.size(), dao.model.MangThanh.size());
    std::string loi;
    solver::test::NoiLucThanh nlXuoi, nlDao;
    const auto rXuoi = solver::test::phanLucCua(xuoi.model, &loi, 0.3, 0.6, &nlXuoi);
    ASSERT_TRUE(loi.empty()) << loi;
    const auto rDao = solver::test::phanLucCua(dao.model, &loi, 0.3, 0.6, &nlDao);
    ASSERT_TRUE(loi.empty()) << loi;
    ASSERT_EQ(rXuoi.size(), 4u);
    const auto gan = [](double x, double y) { return std::fabs(x - y) <= 1e-6 * (1 + std::fabs(x)); };
    for (const auto& [nut, theoCase] : rXuoi) {
        ASSERT_TRUE(rDao.count(nut));
        for (std::size_t c = 0; c < theoCase.size(); ++c)
            for (std::size_t k = 0; k < 6; ++k)
                EXPECT_PRED2(gan, theoCase[c][k], rDao.at(nut)[c][k])
                    << "node " << nut << " case " << xuoi.model.DsTruongHopTai[c].Tentai << " component " << k;
    }
    ASSERT_EQ(nlXuoi.size(), nlDao.size());
    for (std::size_t c = 0; c < nlXuoi.size(); ++c) {
        ASSERT_EQ(nlXuoi[c].size(), nlDao[c].size());
        for (std::size_t e = 0; e < nlXuoi[c].size(); ++e) {
            const solver::TNoiluc& p = nlXuoi[c][e];
            const solver::TNoiluc& q = nlDao[c][e];
            ASSERT_EQ(p.smc, q.smc);
            for (std::size_t k = 1; k <= 6; ++k)
                for (int s = 1; s <= p.smc; ++s)
                    EXPECT_NEAR(p.nlthanh[k][static_cast<std::size_t>(s)], q.nlthanh[k][static_cast<std::size_t>(s)],
                                1e-4)
                        << "case " << c << " element " << p.ten << " force " << k << " station " << s;
        }
    }
}

// A frame placed on a site: turned in plan by `goc` degrees about its origin, then moved by dx, dy, dz
// metres (site coordinates: VN-2000 and UTM eastings and northings of hundreds to thousands of kilometres).
struct ViTri {
    const char* name;
    double dx, dy, dz, goc;
};

void PrintTo(const ViTri& v, std::ostream* os) { *os << v.name; }

std::array<double, 3> datTaiCho(const ViTri& v, double x, double y, double z) {
    const double a = v.goc * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    // Written to a tenth of a millimetre, as a survey gives it.
    const auto tron = [](double t) { return std::round(t * 1e4) / 1e4; };
    return {tron(v.dx + c * x - s * y), tron(v.dy + s * x + c * y), tron(v.dz + z)};
}

std::string soDu(double v) {
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
}

// Four square columns on 6 x 5 m, four beams and a space diagonal, fixed at the base; gravity and local loads
// on the beams and the diagonal, and a horizontal load on a column written by its global components, which
// turn with the plan. Columns carry no load along their local axes, whose default turns with the global
// axes rather than with the plan.
std::string tepTaiCho(const ViTri& v) {
    const double nut[8][3] = {{0, 0, 0}, {6, 0, 0}, {6, 5, 0}, {0, 5, 0}, {0, 0, 4}, {6, 0, 4}, {6, 5, 4}, {0, 5, 4}};
    std::string t = "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=TON\n\nJOINT\n";
    for (int k = 0; k < 8; ++k) {
        const auto p = datTaiCho(v, nut[k][0], nut[k][1], nut[k][2]);
        t += std::to_string(k + 1) + " X=" + soDu(p[0]) + " Y=" + soDu(p[1]) + " Z=" + soDu(p[2]) + "\n";
    }
    t += "\nRESTRAINT\n";
    for (int k = 1; k <= 4; ++k) t += "ADD=" + std::to_string(k) + " DOF=U1,U2,U3,R1,R2,R3\n";
    t += "\nFRAME SECTION\nNAME=C40X40 MAT=CONC SH=R T=0.4,0.4\n\nFRAME\n"
         "1 J=1,5 SEC=C40X40 NSEG=2 ANG=0\n2 J=2,6 SEC=C40X40 NSEG=2 ANG=0\n3 J=3,7 SEC=C40X40 NSEG=2 ANG=0\n"
         "4 J=4,8 SEC=C40X40 NSEG=2 ANG=0\n5 J=5,6 SEC=C40X40 NSEG=2 ANG=0\n6 J=6,7 SEC=C40X40 NSEG=2 ANG=0\n"
         "7 J=8,7 SEC=C40X40 NSEG=2 ANG=0\n8 J=5,8 SEC=C40X40 NSEG=2 ANG=0\n9 J=1,7 SEC=C40X40 NSEG=2 ANG=0\n";
    const double a = v.goc * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    t += "\nLOAD\nNAME=GRAV SW=0\nTYPE=DISTRIBUTED SPAN\nADD=5 RD=0,1 UZ=-2,-2\nADD=6 RD=0.2,0.8 U2=-1,-3\n"
         "ADD=9 RD=0,1 UZ=-0.5,-0.5\n"
         "NAME=NGANG\nTYPE=DISTRIBUTED SPAN\nADD=1 RD=0.5,1 UX=" +
         soDu(c * 1 - s * 0.5) + "," + soDu(c * 1 - s * 0.5) + "\nADD=1 RD=0.5,1 UY=" + soDu(s * 1 + c * 0.5) + "," +
         soDu(s * 1 + c * 0.5) +
         "\nADD=7 RD=0,1 U3=0.8,0.8\nADD=8 RD=0,0.6 U1=0.3,0.3\n"
         "NAME=CHEO\nTYPE=DISTRIBUTED SPAN\nADD=9 RD=0.1,0.9 U2=1,2\nADD=9 RD=0,0.5 U3=-0.7,-0.7\n\n";
    return t;
}

class S2kAtSite : public ::testing::TestWithParam<ViTri> {};

// The frame read at its site has the geometry of the frame read at the origin, placed as the file places it,
// and its analysis gives the same reactions at the same supports (turned with the plan).
TEST_P(S2kAtSite, ReadsAsTheFrameAtTheOriginPlacedThereAndGivesItsReactions) {
    const ViTri& v = GetParam();
    ProjectTables goc, tai;
    const KetQuaDoc a = DocVanBanS2k(tepTaiCho({"origin", 0, 0, 0, 0}), test::heThongFile(), goc);
    ASSERT_TRUE(a.ok) << a.loi;
    const KetQuaDoc b = DocVanBanS2k(tepTaiCho(v), test::heThongFile(), tai);
    ASSERT_TRUE(b.ok) << b.loi;
    const Model& m0 = goc.model;
    const Model& m1 = tai.model;

    // Each node of the frame at the origin, placed, is a node of the frame at the site (to the coordinates'
    // last digit), and each member joins the places of its ends there.
    ASSERT_EQ(m0.MangNut.size(), m1.MangNut.size());
    std::map<int, int> ten; // node at the origin -> node at the site
    for (const T3DPoint& n : m0.MangNut) {
        const auto p = datTaiCho(v, n.x, n.y, n.z);
        for (const T3DPoint& q : m1.MangNut)
            if (std::fabs(q.x - p[0]) < 1e-6 && std::fabs(q.y - p[1]) < 1e-6 && std::fabs(q.z - p[2]) < 1e-6) {
                EXPECT_TRUE(ten.emplace(n.Ten, q.Ten).second);
                EXPECT_EQ(q.DKB, n.DKB) << "node " << n.Ten;
            }
        EXPECT_TRUE(ten.count(n.Ten)) << "node " << n.Ten << " at " << soDu(p[0]) << ", " << soDu(p[1]);
    }
    ASSERT_EQ(ten.size(), m0.MangNut.size());
    ASSERT_EQ(m0.MangThanh.size(), m1.MangThanh.size());
    for (const TGraphLine& t : m0.MangThanh) {
        const int i = ten.at(t.StartPoint), j = ten.at(t.StopPoint);
        const bool co = std::any_of(m1.MangThanh.begin(), m1.MangThanh.end(), [&](const TGraphLine& u) {
            return ((u.StartPoint == i && u.StopPoint == j) || (u.StartPoint == j && u.StopPoint == i)) && u.TD == t.TD;
        });
        EXPECT_TRUE(co) << "member " << t.Ten;
    }

    std::string loi;
    const auto r0 = solver::test::phanLucCua(m0, &loi, 0.4, 0.4);
    ASSERT_TRUE(loi.empty()) << loi;
    const auto r1 = solver::test::phanLucCua(m1, &loi, 0.4, 0.4);
    ASSERT_TRUE(loi.empty()) << loi;
    ASSERT_EQ(r0.size(), 4u);
    ASSERT_EQ(r1.size(), 4u);
    const double g = v.goc * std::numbers::pi / 180, c = std::cos(g), s = std::sin(g);
    for (const auto& [nut, theoCase] : r0) {
        ASSERT_TRUE(r1.count(ten.at(nut)));
        const auto& o = r1.at(ten.at(nut));
        ASSERT_EQ(o.size(), theoCase.size());
        for (std::size_t k = 0; k < theoCase.size(); ++k) {
            const auto& f = theoCase[k];
            // Forces and moments about the support, their plan components turned with the plan.
            const std::array<double, 6> q = {c * f[0] - s * f[1], s * f[0] + c * f[1], f[2],
                                             c * f[3] - s * f[4], s * f[3] + c * f[4], f[5]};
            for (std::size_t j = 0; j < 6; ++j)
                EXPECT_NEAR(o[k][j], q[j], 1e-4 * (1 + std::fabs(q[j])))
                    << "node " << nut << " case " << m0.DsTruongHopTai[k].Tentai << " component " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, S2kAtSite,
                         ::testing::Values(ViTri{"moved_587_km_east_1168_km_north", 587000, 1168000, 12.5, 0},
                                           ViTri{"moved_and_turned_by_37_degrees", 587123.4567, 1168234.5678, 0, 37},
                                           ViTri{"at_the_far_corner_of_the_bound", -9999990, 9999990, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A node beyond the bound is refused, naming its line, its coordinate and the range, in the project's unit:
// ten thousand kilometres in metres and centimetres, the thousand kilometres a millimetre project file
// reads back.
TEST(S2kSiteBound, ACoordinateBeyondTheBoundIsRefusedNamingIt) {
    const struct {
        const char* dai;
        const char* toaDo;
        const char* canCo;
    } cases[] = {
        {"M", "Y=10000000.001", "Dòng 5: Y= \"10000000.001\" nằm ngoài khoảng cho phép (-10000000 đến 10000000)"},
        {"CM", "Y=-1000000000.1", "Dòng 5: Y= \"-1000000000.1\" nằm ngoài khoảng cho phép (-1000000000 đến 1000000000)"},
        {"MM", "Y=1168000000", "Dòng 5: Y= \"1168000000\" nằm ngoài khoảng cho phép (-1000000000 đến 1000000000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dai);
        std::string text = "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=" + std::string(c.dai) +
                           "  FORCE=KN\n\nJOINT\n1 X=0 " + c.toaDo + " Z=0\n2 X=0 Y=0 Z=3\n\nRESTRAINT\n"
                           "ADD=1 DOF=U1,U2,U3\n\nFRAME SECTION\nNAME=S MAT=CONC SH=R T=500,300\n\nFRAME\n"
                           "1 J=1,2 SEC=S NSEG=2 ANG=0\n\nLOAD\nNAME=DEAD SW=1\n\n";
        ProjectTables p;
        const KetQuaDoc kq = DocVanBanS2k(text, test::heThongFile(), p);
        EXPECT_FALSE(kq.ok);
        EXPECT_NE(kq.loi.find(c.canCo), std::string::npos) << kq.loi;
    }
    // Within the bound the same file is read: 999,999.999 m in a millimetre project.
    ProjectTables p;
    const KetQuaDoc kq = DocVanBanS2k("SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=MM  FORCE=KN\n\nJOINT\n1 X=0 Y=999999999 Z=0\n"
                                      "2 X=0 Y=999999999 Z=3000\n\nRESTRAINT\nADD=1 DOF=U1,U2,U3\n\nFRAME SECTION\n"
                                      "NAME=S MAT=CONC SH=R T=500,300\n\nFRAME\n1 J=1,2 SEC=S NSEG=2 ANG=0\n\nLOAD\n"
                                      "NAME=DEAD SW=1\n\n",
                                      test::heThongFile(), p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    ASSERT_EQ(p.model.MangNut.size(), 2u);
    EXPECT_DOUBLE_EQ(p.model.MangNut[0].y, 999999999);
}

TEST(S2kCircularSections, TakeTheFirstDesignTypeOfTheirKind) {
    const std::string text = R"(SYSTEM
DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN

JOINT
1 X=0 Y=0 Z=0
2 X=0 Y=0 Z=3
3 X=6 Y=0 Z=3
4 X=6 Y=0 Z=0

RESTRAINT
ADD=1 DOF=U1,U2,U3,R1,R2,R3
ADD=4 DOF=U1,U2,U3,R1,R2,R3

FRAME SECTION
NAME=TRON40 MAT=CONC SH=P T=0.4
NAME=TRON30 MAT=CONC SH=P T=0.3
NAME=TRON50 MAT=CONC SH=P T=0.5
NAME=B30X50 MAT=CONC SH=R T=0.5,0.3

FRAME
5 J=2,1 SEC=TRON40 NSEG=2 ANG=0
7 J=4,3 SEC=tron40 NSEG=2 ANG=0
8 J=3,2 SEC=TRON30 NSEG=2 ANG=0

LOAD
NAME=DEAD SW=1

)";
    ProjectTables p;
    const KetQuaDoc kq = DocVanBanS2k(text, test::heThongFile(), p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    const Model& m = p.model;
    std::string cot, dam;
    for (const TKieuThietKe& k : m.DsKieuThietKe) {
        if (k.KieuTK == "DAM" && dam.empty()) dam = k.TenTK;
        if (k.KieuTK != "DAM" && cot.empty()) cot = k.TenTK;
    }
    ASSERT_FALSE(cot.empty());
    ASSERT_FALSE(dam.empty());
    const auto kieu = [&](const char* ten) { return m.DsTietDien[static_cast<std::size_t>(m.LayIDTietDien(ten))].Kieuthietke; };
    EXPECT_EQ(kieu("TRON40"), cot); // only columns use it
    EXPECT_EQ(kieu("TRON30"), dam); // a beam uses it
    EXPECT_EQ(kieu("TRON50"), dam); // no member uses it
    EXPECT_EQ(kieu("B30X50"), "DAM1");
}

} // namespace
} // namespace kp::s2k
