#include "app/project/import/DocTepS2k.h"

#include "../io/SampleProject.h"

#include <gtest/gtest.h>

namespace kp::s2k {
namespace {

const char* const kMoHinh = R"(SYSTEM
DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN

JOINT
4 X=0 Y=0 Z=0
7 X=0 Y=0 Z=3
8 X=6 Y=0 Z=3
9 X=6 Y=0 Z=0
12 X=1.5 Y=0 Z=3
13 X=6.0002 Y=0 Z=0

RESTRAINT
ADD=4 DOF=U1,U2,U3
ADD=9 DOF=U3
ADD=99 DOF=U1

FRAME SECTION
NAME=B30X50 MAT=CONC SH=R T=0.5,0.3
NAME=TRON MAT=CONC SH=P T=0.4
NAME=IPE MAT=STEEL SH=I T=0.3,0.15,0.01,0.007

FRAME
3 J=4,7 SEC=B30X50 NSEG=2 ANG=90
5 J=7,8 SEC=B30X50 NSEG=2 ANG=0
6 J=13,8 SEC=TRON NSEG=2 ANG=0

LOAD
NAME=DEAD SW=1
TYPE=DISTRIBUTED SPAN
ADD=3 RD=0,1 UZ=-10,-10
ADD=3 RD=0.5,0.5 UZ=-10,-10
ADD=5 RD=0,1 U2=2,3
NAME=LIVE
TYPE=DISTRIBUTED SPAN
ADD=5 RD=0,0.5 UX=1,1
NAME=WIND SW=0

)";

KetQuaDoc doc(const std::string& text, ProjectTables& p) { return DocVanBanS2k(text, test::heThongFile(), p); }

TEST(DocTepS2k, ReadsEveryBlock) {
    ProjectTables p;
    const KetQuaDoc kq = doc(kMoHinh, p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    const Model& m = p.model;
    EXPECT_EQ(p.CongTrinh.DVGocDai, "M");
    EXPECT_EQ(p.CongTrinh.DVMoiLuc, "KN");
    EXPECT_EQ(p.CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_FALSE(m.DsVatLieu.empty());
    EXPECT_FALSE(m.DsKieuThietKe.empty());
    // Node 12 is used by no member and goes with the clean-up; 13 is 0.0002 from 9, within the
    // clean-up's 0.001, and merges into it.
    ASSERT_EQ(m.LayTTNut(12), -1);
    EXPECT_EQ(m.LayTTNut(13), -1);
    ASSERT_GE(m.LayTTNut(4), 0);
    EXPECT_EQ(m.MangNut[m.LayTTNut(4)].DKB, "111000");
    EXPECT_EQ(m.MangNut[m.LayTTNut(9)].DKB, "001000");
    EXPECT_EQ(m.MangNut[m.LayTTNut(7)].DKB, "000000");

    ASSERT_EQ(m.DsTietDien.size(), 2u);
    EXPECT_EQ(m.DsTietDien[0].TenTietDien, "B30X50");
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieucao, 0.5);
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieurong, 0.3);
    EXPECT_EQ(m.DsTietDien[0].Kieuthietke, "DAM1");
    EXPECT_EQ(m.DsTietDien[0].LoaiVatLieu, "BTB20");
    EXPECT_EQ(m.DsTietDien[1].LoaiTietDien, 1);
    EXPECT_DOUBLE_EQ(m.DsTietDien[1].Chieucao, 0.4);

    ASSERT_EQ(m.MangThanh.size(), 3u);
    ASSERT_EQ(m.DsTruongHopTai.size(), 3u);
    EXPECT_EQ(m.DsTruongHopTai[0].Kieutai, "TT");
    EXPECT_DOUBLE_EQ(m.DsTruongHopTai[0].HesoTLBT, 1);
    EXPECT_EQ(m.DsTruongHopTai[1].Kieutai, "HT1");
    EXPECT_EQ(m.DsTruongHopTai[2].Kieutai, "KHONGTH");
    EXPECT_EQ(m.DsTruongHopTai[2].Tentai, "WIND");

    for (std::size_t k = 0; k < m.MangThanh.size(); ++k) EXPECT_EQ(m.MangThanh[k].Ten, static_cast<int>(k + 1));
    bool coCot = false;
    for (const TGraphLine& t : m.MangThanh) {
        if (t.TD == "B30X50" && t.beta == 90) {
            coCot = true;
            ASSERT_EQ(t.TT[0].SoTTT, 1); // RD=0.5,0.5 adds nothing
            EXPECT_EQ(t.TT[0].Tai[1], (TTaiThanh{20, 0, -10, 1, -10, 0, 0, 0, 0}));
        }
        if (t.TD == "TRON") {
            EXPECT_EQ(std::min(t.StartPoint, t.StopPoint), 8);
            EXPECT_EQ(std::max(t.StartPoint, t.StopPoint), 9);
        }
        if (t.TD == "B30X50" && t.beta == 0) {
            ASSERT_EQ(t.TT[0].SoTTT, 1);
            EXPECT_EQ(t.TT[0].Tai[1].Kieu, 16);
            ASSERT_EQ(t.TT[1].SoTTT, 1);
            EXPECT_EQ(t.TT[1].Tai[1].Kieu, 18);
        }
    }
    EXPECT_TRUE(coCot);
}

TEST(DocTepS2k, UnitsAndDamagedLines) {
    struct Case {
        std::string sua, thay;
        const char* canCo;
    } cases[] = {
        {"LENGTH=M", "LENGTH=IN", "không hỗ trợ hệ đơn vị"},
        {"7 X=0 Y=0 Z=3", "7 X=0 Y=abc Z=3", "Dòng 6: Y= \"abc\""},
        {"5 J=7,8", "5 J=7,x", "Dòng 24: J="},
        {"ADD=5 RD=0,1 U2=2,3", "ADD=5 RD=0,1 U2=2,q", "Dòng 32"},
        {"RESTRAINT", "RESTRAIN", "RESTRAINT"},
    };
    for (const Case& c : cases) {
        std::string text = kMoHinh;
        text.replace(text.find(c.sua), c.sua.size(), c.thay);
        ProjectTables p;
        const KetQuaDoc kq = doc(text, p);
        EXPECT_FALSE(kq.ok) << c.thay;
        EXPECT_NE(kq.loi.find(c.canCo), std::string::npos) << kq.loi;
    }
}

TEST(DocTepS2k, ArraysGrowPastTheirFirstRoom) {
    std::string text = "SYSTEM\nDOF=UX LENGTH=M FORCE=TON\nJOINT\n";
    for (int k = 1; k <= 502; ++k) text += std::to_string(k) + " X=" + std::to_string(k) + " Y=0 Z=0\n";
    text += "\nRESTRAINT\nADD=1 DOF=U1,U2,U3,R1,R2,R3\n\nFRAME SECTION\n";
    for (int k = 1; k <= 21; ++k) text += "NAME=S" + std::to_string(k) + " MAT=CONC SH=R T=0.5,0.3\n";
    text += "\nFRAME\n";
    for (int k = 1; k <= 501; ++k)
        text += std::to_string(k) + " J=" + std::to_string(k) + "," + std::to_string(k + 1) + " SEC=S21 NSEG=2 ANG=0\n";
    text += "\nLOAD\nNAME=DEAD\n\n";
    ProjectTables p;
    const KetQuaDoc kq = doc(text, p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    EXPECT_EQ(p.model.MangNut.size(), 502u);
    EXPECT_EQ(p.model.MangThanh.size(), 501u);
    EXPECT_EQ(p.model.DsTietDien.size(), 21u);
    EXPECT_EQ(p.model.MangNut[p.model.LayTTNut(1)].DKB, "111111");
}

TEST(DocTepS2k, WordsAndValues) {
    EXPECT_EQ(TachTu("  a   b  c ", ' '), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(TachTu("0.5, 0.3", ','), (std::vector<std::string>{"0.5", "0.3"}));
    std::string nhieu;
    for (int k = 0; k < 30; ++k) nhieu += "w ";
    EXPECT_EQ(TachTu(nhieu, ' ').size(), 20u);
    EXPECT_EQ(LayGiaTriSau("SEC=", "SEC=B30X50"), "B30X50");
    EXPECT_EQ(LayGiaTriSau("SEC=", "NSEG=2"), "");
    EXPECT_EQ(GiaiMaVanBan("C\xF4ng"), "Công"); // Windows-1258 ô
}

TEST(DocTepS2k, AFileThatDoesNotOpenIsNamed) {
    ProjectTables p;
    const KetQuaDoc kq = DocTepS2k("/nonexistent/khung.s2k", test::heThongFile(), p);
    EXPECT_FALSE(kq.ok);
    EXPECT_EQ(kq.loi, "Có lỗi khi đọc tệp tin!\r/nonexistent/khung.s2k");
}

} // namespace
} // namespace kp::s2k
