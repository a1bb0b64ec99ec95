/*
 * Runs the command that reads a *.s2k text model into the open project, from file dialog to the
 * changed window. Each test writes a model text into the projects folder, hands its path to the
 * file dialog through nextFile, calls TBXItem2Click() and then checks the project, the messages in
 * notifier and the dialogs recorded in requests. A successful import replaces the model but keeps
 * the project's own file, and leaves the project modified. The next import would therefore start
 * with the save question, so tests that import repeatedly clear CongTrinhThayDoi first. A refused
 * import must leave the open project exactly as it was.
 */
#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

namespace kp::test {
namespace {

// A one-bay, one-storey space frame in metres: four columns, four beams, two load cases.
const char* const kKhungS2k = R"(SYSTEM
DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN

JOINT
1 X=0 Y=0 Z=0
2 X=6 Y=0 Z=0
3 X=6 Y=5 Z=0
4 X=0 Y=5 Z=0
5 X=0 Y=0 Z=3.5
6 X=6 Y=0 Z=3.5
7 X=6 Y=5 Z=3.5
8 X=0 Y=5 Z=3.5

RESTRAINT
ADD=1 DOF=U1,U2,U3,R1,R2,R3
ADD=2 DOF=U1,U2,U3,R1,R2,R3
ADD=3 DOF=U1,U2,U3
ADD=4 DOF=U3

FRAME SECTION
NAME=C30X30 MAT=CONC SH=R T=0.3,0.3
NAME=B22X50 MAT=CONC SH=R T=0.5,0.22

FRAME
11 J=1,5 SEC=C30X30 NSEG=2 ANG=0
12 J=2,6 SEC=C30X30 NSEG=2 ANG=0
13 J=3,7 SEC=C30X30 NSEG=2 ANG=0
14 J=4,8 SEC=C30X30 NSEG=2 ANG=0
21 J=5,6 SEC=B22X50 NSEG=2 ANG=0
22 J=6,7 SEC=B22X50 NSEG=2 ANG=0
23 J=8,7 SEC=B22X50 NSEG=2 ANG=0
24 J=5,8 SEC=B22X50 NSEG=2 ANG=0

LOAD
NAME=DEAD SW=1
TYPE=DISTRIBUTED SPAN
ADD=21 RD=0,1 UZ=-10,-10
NAME=LIVE
TYPE=DISTRIBUTED SPAN
ADD=22 RD=0,1 UZ=-5,-5

)";

// One frame in the XZ plane (every y equal): two columns and a beam.
const char* const kPhang = R"(SYSTEM
DOF=UX,UZ,RY  LENGTH=M  FORCE=KN

JOINT
1 X=0 Y=2 Z=0
2 X=6 Y=2 Z=0
3 X=0 Y=2 Z=3
4 X=6 Y=2 Z=3

RESTRAINT
ADD=1 DOF=U1,U2,U3,R1,R2,R3
ADD=2 DOF=U1,U2,U3,R1,R2,R3

FRAME SECTION
NAME=C30X30 MAT=CONC SH=R T=0.3,0.3

FRAME
1 J=1,3 SEC=C30X30 NSEG=2 ANG=0
2 J=2,4 SEC=C30X30 NSEG=2 ANG=0
3 J=3,4 SEC=C30X30 NSEG=2 ANG=0

LOAD
NAME=DEAD SW=1

)";

// A chain of `n` beams along X at z = 3 over two columns, in metres.
std::string chuoiThanh(int n) {
    std::ostringstream s;
    s << "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\n\nJOINT\n";
    // Nodes 1 to n + 1 stand at x = 0 to n; the next line adds the column feet, n + 2 below node 1
    // and n + 3 below node n + 1. For n = 120 the feet are nodes 122 and 123.
    for (int i = 0; i <= n; ++i) s << i + 1 << " X=" << i << " Y=0 Z=3\n";
    s << n + 2 << " X=0 Y=0 Z=0\n" << n + 3 << " X=" << n << " Y=0 Z=0\n";
    s << "\nRESTRAINT\nADD=" << n + 2 << " DOF=U1,U2,U3\n\nFRAME SECTION\nNAME=B MAT=CONC SH=R T=0.5,0.22\n\nFRAME\n";
    // The total is n members, numbered 1 to n without gaps: n - 2 beams here, then the columns n -
    // 1 and n. For n = 120 that is 118 beams plus columns 119 and 120. n must be at least 2.
    for (int i = 0; i < n - 2; ++i) s << i + 1 << " J=" << i + 1 << ',' << i + 2 << " SEC=B NSEG=2 ANG=0\n";
    s << n - 1 << " J=" << n + 2 << ",1 SEC=B NSEG=2 ANG=0\n";
    s << n << " J=" << n + 3 << ',' << n + 1 << " SEC=B NSEG=2 ANG=0\n";
    s << "\nLOAD\nNAME=DEAD SW=1\n\n";
    return s.str();
}

// Starts each test with a project already open, because the command reads into one.
class S2kCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        file = startOnProject();
        // Drops whatever opening the project reported, so that message counts in the tests cover
        // the import alone.
        notifier.clear();
    }
    fs::path writeS2k(const std::string& name, const std::string& text) {
        const fs::path f = projects() / name;
        // Binary mode writes the line ends as they stand in the text. The temporary stream closes
        // at the end of this statement, so the file is complete before the command reads it.
        std::ofstream(f, std::ios::binary) << text;
        return f;
    }
    fs::path file;
};

TEST_F(S2kCommand, ReadsTheModelIntoTheOpenProject) {
    TFormMain& w = window();
    const OpenProjectState truoc = openProjectState();
    const std::size_t soTDSan = w.project().model.DsTietDienSan.size();
    // With no slab sections at the start, the later check that their number is unchanged would
    // prove nothing.
    ASSERT_GT(soTDSan, 0u);
    nextFile = writeS2k("Khung.s2k", kKhungS2k).string();
    ASSERT_TRUE(kp::ImportCommands(w).TBXItem2Click());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Mở công trình sap");
    EXPECT_EQ(requests[0].filter, "Tệp tin Sap (*.s2k *.$2k)");
    // A clean model must import without any message; each one that appears is reported with its
    // text.
    for (const auto& msg : notifier.messages()) ADD_FAILURE() << msg.caption << ": " << msg.text;

    // The project keeps its file, working database and caption; its model is the file's and unsaved.
    const ProjectTables& p = w.project();
    EXPECT_EQ(p.CongTrinh.TepVesk, truoc.tepVesk);
    EXPECT_EQ(w.TepCSDLLamViec(), truoc.workingDb);
    EXPECT_EQ(w.windowTitle(), truoc.title);
    EXPECT_TRUE(w.DaMoCongTrinh());
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_EQ(p.CongTrinh.KieuBaiToan, "KG");
    EXPECT_EQ(w.statusText(4).toStdString(), "Đơn vị: KN-M");
    EXPECT_EQ(w.statusText(2).toStdString(), "Số tổ hợp:0");

    const Model& m = p.model;
    ASSERT_EQ(m.MangThanh.size(), 8u);
    EXPECT_EQ(m.MangNut.size(), 8u);
    EXPECT_EQ(m.DemThanh, 8);
    // The direction codes follow from the end nodes: member 11 is vertical (3), member 21 runs
    // along X (1) and member 22 along Y (2).
    EXPECT_EQ(m.MangThanh[0].Parallel, 3);
    EXPECT_EQ(m.MangThanh[4].Parallel, 1);
    EXPECT_EQ(m.MangThanh[5].Parallel, 2);
    // The midpoint of member 22, between nodes 6 (6, 0, 3.5) and 7 (6, 5, 3.5).
    EXPECT_DOUBLE_EQ(m.MangThanh[5].xm, 6);
    EXPECT_DOUBLE_EQ(m.MangThanh[5].ym, 2.5);
    EXPECT_DOUBLE_EQ(m.MangThanh[5].zm, 3.5);
    for (const TGraphLine& t : m.MangThanh) EXPECT_FALSE(t.TenTD.empty()) << t.Ten;
    // The grid from the nodes: two axes each way through the columns, named, and two levels.
    ASSERT_EQ(m.MangTrucX.size(), 2u);
    ASSERT_EQ(m.MangTrucY.size(), 2u);
    ASSERT_EQ(m.MangTang.size(), 2u);
    for (const KTrucKT& a : m.MangTrucX) EXPECT_TRUE(a.TrucChinh && !a.TenKT.empty());
    EXPECT_DOUBLE_EQ(m.MangTang[1].ToaDo, 3.5);
    // The definitions of the file replace the model's; the project's slab sections stay; the old
    // combination and groups (which named the old members and cases) are gone.
    ASSERT_EQ(m.DsTietDien.size(), 2u);
    EXPECT_EQ(m.DsTietDien[0].TenTietDien, "C30X30");
    EXPECT_EQ(m.DsTietDienSan.size(), soTDSan);
    EXPECT_TRUE(m.DsToHop.empty());
    // The beam groups are the basic groups of the new beams.
    ASSERT_FALSE(p.groups.DsNhomDam.empty());
    for (const TNhomDam& g : p.groups.DsNhomDam)
        for (const std::string& ten : g.DanhSachDam) {
            // Groups list parent beam names, so each name is looked up in TenDamMe and not among
            // the member numbers. A name left over from the replaced model would find no member.
            const bool co = std::any_of(m.MangThanh.begin(), m.MangThanh.end(),
                                        [&](const TGraphLine& t) { return t.TenDamMe == ten; });
            EXPECT_TRUE(co) << g.Ten << " names " << ten;
        }
    ASSERT_EQ(m.DsTruongHopTai.size(), 2u);
    ASSERT_EQ(w.CbTHTai()->count(), 2);
    EXPECT_EQ(w.CbTHTai()->itemText(0).toStdString(), "DEAD");
    EXPECT_EQ(w.CbTHTai()->itemText(1).toStdString(), "LIVE");
    ASSERT_EQ(m.MangThanh[4].TT.size(), 2u);
    EXPECT_EQ(m.MangThanh[4].TT[0].SoTTT, 1);

    // The editing menus of an open project.
    EXPECT_EQ(itemState("miXemtheotang"), 1);
    EXPECT_EQ(itemState("miXoaThanh"), 0);
    EXPECT_EQ(itemState("miGopThanh1"), 0);
    EXPECT_EQ(itemState("michaytk1"), 0); // no combination defined yet
    // The view object shows the new model.
    ASSERT_NE(w.views().DoHoa(), nullptr);
    EXPECT_GT(w.views().DoHoa()->Limit.Zmax, 0);
    grabIfAsked("s2k-import");
}

// kKhungS2k drawn at a site: turned in plan by `goc` degrees about its origin, then moved by dx, dy metres;
// coordinates written to the millimetre, as the project file keeps its axes.
std::string khungTaiCho(double dx, double dy, double goc) {
    // Each node is turned first and moved afterwards: x = dx + c·x0 - s·y0, y = dy + s·x0 + c·y0.
    // With 30 degrees and the offsets 587123.456 and 1168234.567, node 2 at (6, 0) is written as
    // X=587128.652 Y=1168237.567.
    const double a = goc * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    std::string t = kKhungS2k;
    const double nut[8][3] = {{0, 0, 0}, {6, 0, 0}, {6, 5, 0}, {0, 5, 0}, {0, 0, 3.5}, {6, 0, 3.5}, {6, 5, 3.5}, {0, 5, 3.5}};
    std::ostringstream o;
    // The default of 6 significant digits would write 587128.652 as 587129. With 17 digits the
    // text reads back as the same double, which the exact comparison of nodes relies on.
    o.precision(17);
    for (int k = 0; k < 8; ++k)
        o << k + 1 << " X=" << std::round((dx + c * nut[k][0] - s * nut[k][1]) * 1e3) / 1e3
          << " Y=" << std::round((dy + s * nut[k][0] + c * nut[k][1]) * 1e3) / 1e3 << " Z=" << nut[k][2] << "\n";
    // The 6 skips "JOINT\n" itself. The replaced part ends before the newline of the blank line,
    // so the block is still closed by that blank line ahead of RESTRAINT.
    const std::size_t dau = t.find("JOINT\n") + 6;
    t.replace(dau, t.find("\nRESTRAINT") - dau, o.str());
    return t;
}

// A model drawn at site coordinates (587 km east, 1,168 km north; once turned there) is read into the open
// project at its place, and the project saved and opened again has the same nodes, members and axes.
TEST_F(S2kCommand, AModelAtSiteCoordinatesIsReadSavedAndOpenedAgain) {
    const struct {
        const char* name;
        double dx, dy, goc;
    } cases[] = {{"moved", 587000, 1168000, 0}, {"moved and turned", 587123.456, 1168234.567, 30}};
    using Nut = std::array<double, 3>;
    // Sorted, so that the comparison does not depend on the order in which nodes are stored.
    const auto cacNut = [](const Model& m) {
        std::vector<Nut> v;
        for (const T3DPoint& n : m.MangNut) v.push_back({n.x, n.y, n.z});
        std::sort(v.begin(), v.end());
        return v;
    };
    // Left unsorted and labelled by direction, so a changed order or name of an axis or storey
    // shows up as well as a changed position.
    const auto cacTruc = [](const Model& m) {
        std::vector<std::pair<std::string, double>> v;
        for (const KTrucKT& k : m.MangTrucX) v.emplace_back("X " + k.TenKT, k.ToaDo);
        for (const KTrucKT& k : m.MangTrucY) v.emplace_back("Y " + k.TenKT, k.ToaDo);
        for (const KTang& k : m.MangTang) v.emplace_back("Z " + k.TenTang, k.ToaDo);
        return v;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.clear();
        // A project marked as changed would bring up the save question before the file dialog.
        window().project().CongTrinhThayDoi = false;
        const std::string text = khungTaiCho(c.dx, c.dy, c.goc);
        nextFile = writeS2k("TaiCho.s2k", text).string();
        ASSERT_TRUE(kp::ImportCommands(window()).TBXItem2Click());
        for (const auto& msg : notifier.messages()) ADD_FAILURE() << msg.caption << ": " << msg.text;

        // The nodes stand where the file puts them.
        const Model& m = window().project().model;
        ASSERT_EQ(m.MangNut.size(), 8u);
        ASSERT_EQ(m.MangThanh.size(), 8u);
        const std::vector<Nut> nut = cacNut(m);
        std::vector<Nut> tep;
        {
            // The expected nodes are parsed from the written text and not computed again, so they
            // include the rounding to the millimetre. substr(2) drops the "X=", "Y=" or "Z=" in
            // front of each number.
            std::istringstream in(text.substr(text.find("JOINT\n") + 6, text.find("\nRESTRAINT") - text.find("JOINT\n") - 6));
            std::string ten, x, y, z;
            while (in >> ten >> x >> y >> z) tep.push_back({std::stod(x.substr(2)), std::stod(y.substr(2)), std::stod(z.substr(2))});
            std::sort(tep.begin(), tep.end());
        }
        EXPECT_EQ(nut, tep);
        // Only the unturned frame has axis positions that can be stated directly: x = 587000 and
        // 587006, and the second y at 1168005. The turned one is checked by comparing its axes
        // before and after saving.
        if (c.goc == 0) {
            ASSERT_EQ(m.MangTrucX.size(), 2u);
            EXPECT_DOUBLE_EQ(m.MangTrucX[0].ToaDo, c.dx);
            EXPECT_DOUBLE_EQ(m.MangTrucX[1].ToaDo, c.dx + 6);
            ASSERT_EQ(m.MangTrucY.size(), 2u);
            EXPECT_DOUBLE_EQ(m.MangTrucY[1].ToaDo, c.dy + 5);
        }
        const auto truc = cacTruc(m);

        // Saved and opened again.
        ASSERT_TRUE(window().tbGhiTepClick());
        for (const auto& msg : notifier.messages()) ADD_FAILURE() << msg.caption << ": " << msg.text;
        // The model must now come from the disk, so the window goes and a new one opens the saved
        // file. m refers to the old window's model and must not be used past this point; nut and
        // truc are copies.
        destroyWindow();
        start({QString::fromStdString(file.string())});
        ASSERT_TRUE(window().DaMoCongTrinh());
        for (const auto& msg : notifier.messages()) ADD_FAILURE() << msg.caption << ": " << msg.text;
        EXPECT_EQ(cacNut(window().project().model), nut);
        EXPECT_EQ(window().project().model.MangThanh.size(), 8u);
        const auto truc2 = cacTruc(window().project().model);
        ASSERT_EQ(truc2.size(), truc.size());
        for (std::size_t k = 0; k < truc.size(); ++k) {
            EXPECT_EQ(truc2[k].first, truc[k].first);
            // Nodes have to return exactly, while axis positions are allowed a difference of 1e-6.
            EXPECT_NEAR(truc2[k].second, truc[k].second, 1e-6) << truc[k].first;
        }
        grabIfAsked(c.goc == 0 ? "s2k-import-site" : "s2k-import-site-turned");
    }
}

// In kPhang every node has y = 2, so the model has no extent along Y and counts as plane (P).
// kKhungS2k extends in all three directions and gives KG.
TEST_F(S2kCommand, ProblemTypeFollowsTheExtents) {
    struct Case {
        const char* name;
        std::string text;
        const char* kieu;
    };
    const Case cases[] = {{"plane XZ", kPhang, "P"}, {"space", kKhungS2k, "KG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the project modified, and the second would otherwise be stopped by
        // the save question.
        window().project().CongTrinhThayDoi = false;
        nextFile = writeS2k("M.s2k", c.text).string();
        ASSERT_TRUE(kp::ImportCommands(window()).TBXItem2Click());
        EXPECT_EQ(window().project().CongTrinh.KieuBaiToan, c.kieu);
    }
}

TEST_F(S2kCommand, NextMemberDrawnTakesTheNumberAfterTheModelsMembers) {
    TFormMain& w = window();
    nextFile = writeS2k("Chuoi.s2k", chuoiThanh(120)).string();
    ASSERT_TRUE(kp::ImportCommands(w).TBXItem2Click());
    Model& m = w.project().model;
    ASSERT_EQ(m.MangThanh.size(), 120u);
    // The counter must have followed the import: left at the old model's value, it could give the
    // next drawn member a number already in use.
    EXPECT_EQ(m.DemThanh, 120);
    TDoHoa* d = w.views().DoHoa();
    ASSERT_NE(d, nullptr);
    // A member drawn in the 3D view (millimetres) from the top of the first column up to a new node.
    d->AddFra({0, 0, 3000}, {0, 0, 6000}, false, true);
    ASSERT_EQ(m.MangThanh.size(), 121u);
    EXPECT_EQ(m.MangThanh.back().Ten, 121);
}

TEST_F(S2kCommand, FailuresLeaveTheOpenProjectAsItWas) {
    std::string hong = kKhungS2k;
    hong.replace(hong.find("6 X=6 Y=0 Z=3.5"), 15, "6 X=6 Y=0 Z=3,5");
    std::string inch = kKhungS2k;
    inch.replace(inch.find("LENGTH=M"), 8, "LENGTH=IN");
    std::string khongThanh = kKhungS2k;
    // Takes out all the member lines but leaves the FRAME heading, so the block is present and
    // empty.
    khongThanh.erase(khongThanh.find("11 J=1,5"), khongThanh.find("\nLOAD") - khongThanh.find("11 J=1,5"));
    const std::string dangBang = "File C:\\Khung.s2k was saved on 3/14/22 at 9:05:11\n\nTABLE:  \"PROGRAM CONTROL\"\n"
                                 "   ProgramName=SAP2000   Version=22.0.0   CurrUnits=\"KN, m, C\"\n";
    std::string xa = kKhungS2k;
    // 1e300 is a valid number for a double, so it has to be refused by the range check and not as
    // unreadable text.
    xa.replace(xa.find("6 X=6 Y=0 Z=3.5"), 15, "6 X=6 Y=0 Z=1e300");
    std::string ngoaiBien = kKhungS2k;
    // One millimetre past the limit of 10000000, to test the edge of the range.
    ngoaiBien.replace(ngoaiBien.find("6 X=6 Y=0 Z=3.5"), 15, "6 X=10000000.001 Y=0 Z=3.5");
    std::string viTri = kKhungS2k;
    // RD is a relative position along the member, so it has to lie between 0 and 1.
    viTri.replace(viTri.find("ADD=21 RD=0,1"), 13, "ADD=21 RD=-5,1");
    struct Case {
        const char* name;
        std::string text;     // the file written; empty: the dialog is cancelled
        bool missing;         // the chosen file does not exist
        const char* message;  // a part of the one message expected; empty: none
        const char* file = "Hong.s2k";
    };
    const Case cases[] = {
        {"cancelled", "", false, ""},
        {"missing file", "", true, "Không tìm thấy tệp tin "},
        {"bad coordinate", hong, false, "Dòng 10: Z= \"3,5\" không phải là số"},
        {"inch units", inch, false, "Phần mềm Kelvane không hỗ trợ hệ đơn vị sử dụng trên."},
        {"no member", khongThanh, false, "Công trình không có phần tử nào ! "},
        {"no restraint block", "SYSTEM\nDOF=UX  LENGTH=M  FORCE=KN\n\nJOINT\n1 X=0 Y=0 Z=0\n\n", false, "RESTRAINT"},
        {"table layout", dangBang, false, "được ghi theo dạng bảng của SAP2000 phiên bản 8 trở về sau"},
        {"table layout, automatic copy", dangBang, false, "Khung.$2k được ghi theo dạng bảng", "Khung.$2k"},
        {"coordinate 1e300", xa, false, "Dòng 10: Z= \"1e300\" nằm ngoài khoảng cho phép"},
        {"coordinate past 10,000 km", ngoaiBien, false,
         "Dòng 10: X= \"10000000.001\" nằm ngoài khoảng cho phép (-10000000 đến 10000000)"},
        {"position -5", viTri, false, "RD= \"-5\" nằm ngoài khoảng cho phép (0 đến 1)"},
    };
    TFormMain& w = window();
    // Taken once before the loop: every case is compared with the first state, so a change
    // slipping through in one case also fails those after it.
    const OpenProjectState s = openProjectState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.clear();
        // The cancelled case sets no path and relies on nextFile still being empty. It has to stay
        // first in the list, before other cases put a path there.
        if (c.missing) nextFile = (projects() / "KhongCo.s2k").string();
        else if (!c.text.empty()) nextFile = writeS2k(c.file, c.text).string();
        EXPECT_FALSE(kp::ImportCommands(w).TBXItem2Click());
        expectOpenProjectUnchanged(s);
        if (*c.message == '\0') {
            EXPECT_TRUE(notifier.messages().empty());
            continue;
        }
        // Exactly one message, so a failure is neither silent nor reported twice.
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
        EXPECT_NE(notifier.messages()[0].text.find(c.message), std::string::npos) << notifier.messages()[0].text;
        if (c.missing) {
            EXPECT_NE(notifier.messages()[0].text.find("KhongCo.s2k"), std::string::npos);
        }
    }
}

// The save question comes before the file dialog: after Cancel no dialog request is recorded, and
// the project stays as it was, still marked as changed.
TEST_F(S2kCommand, ModifiedProjectIsOfferedForSavingFirst) {
    TFormMain& w = window();
    w.project().CongTrinhThayDoi = true;
    const OpenProjectState s = openProjectState();
    nextFile = writeS2k("Khung.s2k", kKhungS2k).string();
    notifier.scriptAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(kp::ImportCommands(w).TBXItem2Click());
    expectOpenProjectUnchanged(s);
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("có thay đổi"), std::string::npos);

    // No: the unsaved model is given up for the file's.
    notifier.clear();
    nextFile = writeS2k("Khung.s2k", kKhungS2k).string();
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_TRUE(kp::ImportCommands(w).TBXItem2Click());
    EXPECT_EQ(w.project().model.MangThanh.size(), 8u);
}

TEST_F(S2kCommand, NeedsAnOpenProject) {
    // The fixture has opened a project, so its window is replaced by one started without a file.
    destroyWindow();
    TFormMain& w = start();
    ASSERT_FALSE(w.DaMoCongTrinh());
    notifier.clear();
    nextFile = writeS2k("Khung.s2k", kKhungS2k).string();
    EXPECT_FALSE(kp::ImportCommands(w).TBXItem2Click());
    // The refusal comes before the file dialog, so the user is not asked for a file that could not
    // be read in.
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(w.project().model.MangThanh.empty());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("Chưa có công trình nào được mở"), std::string::npos);
}

} // namespace
} // namespace kp::test
