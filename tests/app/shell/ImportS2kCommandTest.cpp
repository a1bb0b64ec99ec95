#include "ShellFixture.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"

#include <QComboBox>

#include <algorithm>
#include <fstream>
#include <sstream>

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
    for (int i = 0; i <= n; ++i) s << i + 1 << " X=" << i << " Y=0 Z=3\n";
    s << n + 2 << " X=0 Y=0 Z=0\n" << n + 3 << " X=" << n << " Y=0 Z=0\n";
    s << "\nRESTRAINT\nADD=" << n + 2 << " DOF=U1,U2,U3\n\nFRAME SECTION\nNAME=B MAT=CONC SH=R T=0.5,0.22\n\nFRAME\n";
    for (int i = 0; i < n - 2; ++i) s << i + 1 << " J=" << i + 1 << ',' << i + 2 << " SEC=B NSEG=2 ANG=0\n";
    s << n - 1 << " J=" << n + 2 << ",1 SEC=B NSEG=2 ANG=0\n";
    s << n << " J=" << n + 3 << ',' << n + 1 << " SEC=B NSEG=2 ANG=0\n";
    s << "\nLOAD\nNAME=DEAD SW=1\n\n";
    return s.str();
}

class S2kCommand : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        file = startOnProject();
        notifier.clear();
    }
    fs::path writeS2k(const std::string& name, const std::string& text) {
        const fs::path f = projects() / name;
        std::ofstream(f, std::ios::binary) << text;
        return f;
    }
    fs::path file;
};

TEST_F(S2kCommand, ReadsTheModelIntoTheOpenProject) {
    TFormMain& w = window();
    const OpenProjectState truoc = openProjectState();
    const std::size_t soTDSan = w.project().model.DsTietDienSan.size();
    ASSERT_GT(soTDSan, 0u);
    nextFile = writeS2k("Khung.s2k", kKhungS2k).string();
    ASSERT_TRUE(kp::ImportCommands(w).TBXItem2Click());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Mở công trình sap");
    EXPECT_EQ(requests[0].filter, "Tệp tin Sap (*.s2k *.$2k)");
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
    EXPECT_EQ(m.MangThanh[0].Parallel, 3);
    EXPECT_EQ(m.MangThanh[4].Parallel, 1);
    EXPECT_EQ(m.MangThanh[5].Parallel, 2);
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

TEST_F(S2kCommand, ProblemTypeFollowsTheExtents) {
    struct Case {
        const char* name;
        std::string text;
        const char* kieu;
    };
    const Case cases[] = {{"plane XZ", kPhang, "P"}, {"space", kKhungS2k, "KG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    khongThanh.erase(khongThanh.find("11 J=1,5"), khongThanh.find("\nLOAD") - khongThanh.find("11 J=1,5"));
    const std::string dangBang = "File C:\\Khung.s2k was saved on 3/14/22 at 9:05:11\n\nTABLE:  \"PROGRAM CONTROL\"\n"
                                 "   ProgramName=SAP2000   Version=22.0.0   CurrUnits=\"KN, m, C\"\n";
    std::string xa = kKhungS2k;
    xa.replace(xa.find("6 X=6 Y=0 Z=3.5"), 15, "6 X=6 Y=0 Z=1e300");
    std::string viTri = kKhungS2k;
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
        {"position -5", viTri, false, "RD= \"-5\" nằm ngoài khoảng cho phép (0 đến 1)"},
    };
    TFormMain& w = window();
    const OpenProjectState s = openProjectState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.clear();
        if (c.missing) nextFile = (projects() / "KhongCo.s2k").string();
        else if (!c.text.empty()) nextFile = writeS2k(c.file, c.text).string();
        EXPECT_FALSE(kp::ImportCommands(w).TBXItem2Click());
        expectOpenProjectUnchanged(s);
        if (*c.message == '\0') {
            EXPECT_TRUE(notifier.messages().empty());
            continue;
        }
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
        EXPECT_NE(notifier.messages()[0].text.find(c.message), std::string::npos) << notifier.messages()[0].text;
        if (c.missing) {
            EXPECT_NE(notifier.messages()[0].text.find("KhongCo.s2k"), std::string::npos);
        }
    }
}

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
    destroyWindow();
    TFormMain& w = start();
    ASSERT_FALSE(w.DaMoCongTrinh());
    notifier.clear();
    nextFile = writeS2k("Khung.s2k", kKhungS2k).string();
    EXPECT_FALSE(kp::ImportCommands(w).TBXItem2Click());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(w.project().model.MangThanh.empty());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].text.find("Chưa có công trình nào được mở"), std::string::npos);
}

} // namespace
} // namespace kp::test
