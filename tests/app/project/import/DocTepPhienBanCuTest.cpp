/*
 * Checks the reader of the older text format, which turns keyword blocks of nodes, members,
 * sections, restraints and loads into ProjectTables. Most tests hand a text straight to the parser
 * through doc, while a few go through DocTepPhienBanCu to cover encoding and files that cannot be
 * read. A result carries ok, an error text in loi, the merged nodes, the members left out and the
 * count of loads passed over. Merging nodes comes before the final check for repeated members,
 * because two members may become equal only once their end nodes are one. Damaged input must fail
 * with a message that gives the line and field.
 */
#include "app/project/import/DocTepPhienBanCu.h"

#include "platform/text/Tcvn3.h"
#include "tests/platform/files/UnreadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kp::qzd {
namespace {

// A small frame: four nodes, three members, two sections, loads in two cases.
const char* const kKhung = R"(// older version data
HETHONG
DONVI=KN,M
nut
1 0 0 0
2 0 0 3
3 4 0 3
4 4 0 0
PTTHANH
1 1 2
2 2 3
3 4 3
DNTIETDIEN
c1 cn,0.3,0.5
d2 tr,0.4,0.4
TDTHANH
TC TD=C1
2 TD=d2
DKBIEN
1,4 BIENC=1
TAITRONG 2
DNTAIGIO
VAL=II.B x y N=1.2
THTAI 1 Tinh tai
TAINUT
2 F=0,0,-10,0,0,0
2 F=0,0,-10,0,0,0
3 CV=0.01,0,0,0,0,0
TAITHANH
2 QD=0,1,0,-5,0
2 Q2=0,-5,1,-5
THTAI 2 Gio trai
3 FX=0.5,7
KETTHUC
)";

// Parses without a progress callback, which ProgressPositions passes by calling the parser
// directly.
KetQuaDoc doc(const std::string& text, ProjectTables& p) { return DocVanBanPhienBanCu(text, p); }

TEST(DocTepPhienBanCu, ReadsEveryBlockOfASmallFrame) {
    ProjectTables p;
    const KetQuaDoc kq = doc(kKhung, p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    const Model& m = p.model;
    EXPECT_EQ(p.CongTrinh.DVGocLuc, "KN");
    EXPECT_EQ(p.CongTrinh.DVMoiDai, "m");
    ASSERT_EQ(m.MangNut.size(), 4u);
    EXPECT_EQ(m.TenNutLonNhat, 4);
    EXPECT_DOUBLE_EQ(m.MangNut[2].x, 4);
    ASSERT_EQ(m.MangThanh.size(), 3u);
    EXPECT_EQ(m.DemThanh, 3);
    // TC addresses all members, so C1 goes to the three of them first and the later line for
    // member 2 replaces it there. The section is written c1 in its own block but stored as C1,
    // which is what lets this name find it.
    EXPECT_EQ(m.MangThanh[0].TD, "C1");
    EXPECT_EQ(m.MangThanh[1].TD, "d2"); // as written
    ASSERT_EQ(m.DsTietDien.size(), 2u);
    EXPECT_EQ(m.DsTietDien[0].TenTietDien, "C1");
    EXPECT_EQ(m.DsTietDien[0].LoaiTietDien, 0);
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieurong, 0.3);
    EXPECT_DOUBLE_EQ(m.DsTietDien[0].Chieucao, 0.5);
    EXPECT_EQ(m.DsTietDien[1].LoaiTietDien, 1);
    // The line "1,4 BIENC=1" restrains nodes 1 and 4 in all six directions; nodes that it does not
    // list keep the free string of zeros.
    EXPECT_EQ(m.MangNut[0].DKB, "111111");
    EXPECT_EQ(m.MangNut[1].DKB, "000000");
    EXPECT_EQ(m.MangNut[3].DKB, "111111");

    ASSERT_EQ(m.DsTruongHopTai.size(), 2u);
    EXPECT_EQ(p.CongTrinh.SoTHTai, 2);
    EXPECT_EQ(m.DsTruongHopTai[0].Tentai, "Tinh tai");
    EXPECT_EQ(m.DsTruongHopTai[0].Kieutai, "TT");
    EXPECT_EQ(m.DsTruongHopTai[1].Tentai, "Gio trai");
    EXPECT_EQ(m.DsTruongHopTai[1].Kieutai, "KTH");
    EXPECT_EQ(m.VungGioCT.VungAL, "II.B");
    // The file gives the wind zone and the factor but no province, so this value is supplied by
    // the reader.
    EXPECT_EQ(m.VungGioCT.Tinh, "Hà Nội");
    EXPECT_DOUBLE_EQ(m.VungGioCT.HesoVT, 1.2);

    // The same line stands twice in the file: -10 and -10 give -20, so a repeated node load is
    // summed, not replaced.
    EXPECT_DOUBLE_EQ(m.MangNut[1].TT[0].fz, -20); // two lines add up
    EXPECT_DOUBLE_EQ(m.MangNut[2].CV[0].fx, 0.01); // other codes are imposed displacements
    EXPECT_DOUBLE_EQ(m.MangNut[2].TT[0].fx, 0);

    const TTThanh& tt = m.MangThanh[1].TT[0];
    ASSERT_EQ(tt.SoTTT, 2);
    // Loads are counted from index 1. QD=0,1,0,-5,0 gives two positions and then three components;
    // the second component, -5, turns the load into code 16 with -5 at both ends, the same record
    // that the Q2 line gives directly.
    EXPECT_EQ(tt.Tai[1], (TTaiThanh{16, 0, -5, 1, -5, 0, 0, 0, 0}));
    EXPECT_EQ(tt.Tai[2], (TTaiThanh{16, 0, -5, 1, -5, 0, 0, 0, 0}));
    // The member kind carries over into the second case.
    const TTThanh& tt2 = m.MangThanh[2].TT[1];
    ASSERT_EQ(tt2.SoTTT, 1);
    EXPECT_EQ(tt2.Tai[1].Kieu, 7);
    EXPECT_DOUBLE_EQ(tt2.Tai[1].x1, 0.5);
    EXPECT_DOUBLE_EQ(tt2.Tai[1].f1, 7);
}

struct DonViCase {
    const char* donVi;
    bool ok;
    const char* luc;
    const char* dai;
};

TEST(DocTepPhienBanCu, UnitWords) {
    // Case does not matter in the unit words, and G is taken as N. The last two cases fail on one
    // word each, IN as a length and LB as a force, although the other word of the pair is valid.
    const DonViCase cases[] = {{"KN,M", true, "KN", "m"},   {"T,CM", true, "Ton", "Cm"}, {"kg,mm", true, "Kgf", "Mm"},
                               {"G,M", true, "N", "m"},     {"KN,IN", false, "", ""},    {"LB,M", false, "", ""}};
    for (const DonViCase& c : cases) {
        ProjectTables p;
        const KetQuaDoc kq = doc(std::string("HETHONG\nDONVI=") + c.donVi + "\nNUT\n1 0 0 0\nKETTHUC\n", p);
        EXPECT_EQ(kq.ok, c.ok) << c.donVi;
        if (c.ok) {
            EXPECT_EQ(p.CongTrinh.DVGocLuc, c.luc);
            EXPECT_EQ(p.CongTrinh.DVGocDai, c.dai);
        } else {
            // DONVI stands on the second line of the text, and the message must quote the word
            // that was refused and not the whole pair.
            EXPECT_NE(kq.loi.find("Dòng 2"), std::string::npos) << kq.loi;
            EXPECT_NE(kq.loi.find(c.donVi[0] == 'K' ? "\"IN\"" : "\"LB\""), std::string::npos) << kq.loi;
        }
    }
}

TEST(DocTepPhienBanCu, CoincidentNodesMergeWithinTheTolerance) {
    struct Case {
        double d;
        std::size_t nodes;
        int end;
    } cases[] = {{0.00005, 2, 1}, {0.0002, 3, 3}};
    // The distances lie on either side of the merging tolerance. std::to_string writes six
    // decimals, so 0.000050 and 0.000200 reach the parser undamaged; a distance below 0.000001
    // could not be tested this way.
    for (const Case& c : cases) {
        ProjectTables p;
        const std::string text = "HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 5 0 0\n3 " + std::to_string(c.d) +
                                 " 0 0\nPTTHANH\n1 1 2\n2 3 2\nKETTHUC\n";
        ASSERT_TRUE(doc(text, p).ok);
        EXPECT_EQ(p.model.MangNut.size(), c.nodes) << c.d;
        if (c.nodes == 2) {
            // Member 2 now repeats member 1 and goes.
            ASSERT_EQ(p.model.MangThanh.size(), 1u);
        } else {
            ASSERT_EQ(p.model.MangThanh.size(), 2u);
            // Node 3 is kept at the larger distance, so member 2 still starts there.
            EXPECT_EQ(p.model.MangThanh[1].StartPoint, c.end);
        }
    }
}

// Two nodes on one point beside a node at x = 0 (9 at x = 0, 10 at x = 1e-9) and the frame's 8 members, one of
// which (8, from 9 to 2) repeats member 1 once its node is merged: 7 members come in, and the result names
// both merged nodes and the member not taken, with the member it repeats; the message says so in words.
TEST(DocTepPhienBanCu, MergedNodesAndDroppedMembersAreNamed) {
    ProjectTables p;
    const KetQuaDoc kq = doc("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 6 0 0\n3 0 0 3.5\n4 6 0 3.5\n"
                             "9 0 0 0\n10 1e-9 0 0\n"
                             "PTTHANH\n1 1 2\n2 1 3\n3 2 4\n4 3 4\n5 10 4\n6 9 3\n7 3 2\n8 9 2\nKETTHUC\n",
                             p);
    ASSERT_TRUE(kq.ok) << kq.loi;
    EXPECT_EQ(p.model.MangNut.size(), 4u);
    // 6 (9-3) repeats 2 (1-3) and 8 (9-2) repeats 1 (1-2) once 9 is node 1; 5 (10-4) becomes 1-4, new.
    ASSERT_EQ(p.model.MangThanh.size(), 6u);
    // Each pair holds the node that was removed and then the node that took its place.
    const std::vector<std::pair<int, int>> gop{{9, 1}, {10, 1}};
    EXPECT_EQ(kq.nutDaGop, gop);
    // Each pair holds the member left out and then the one it repeats, in the order of the file.
    const std::vector<std::pair<int, int>> bo{{6, 2}, {8, 1}};
    EXPECT_EQ(kq.thanhDaBo, bo);
    EXPECT_EQ(ThongBaoGopNutBoThanh(kq.nutDaGop, kq.thanhDaBo),
              "Các nút trùng vị trí đã được gộp (2 nút): nút 9 vào nút 1, nút 10 vào nút 1.\r"
              "Các thanh không được nhập (2 thanh): thanh 6 (trùng thanh 2), thanh 8 (trùng thanh 1).");

    // A member whose two ends are one node, and a repeated one, are named at the reading too.
    ProjectTables q;
    // Member 2 runs from 2 to 1 and repeats member 1 in the opposite direction; member 3 starts
    // and ends at node 2. Both go without any merging of nodes.
    const KetQuaDoc lap =
        doc("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 1 0 0\nPTTHANH\n1 1 2\n2 2 1\n3 2 2\nKETTHUC\n", q);
    ASSERT_TRUE(lap.ok);
    EXPECT_TRUE(lap.nutDaGop.empty());
    EXPECT_EQ(ThongBaoGopNutBoThanh(lap.nutDaGop, lap.thanhDaBo),
              "Các thanh không được nhập (2 thanh): thanh 2 (trùng thanh 1), thanh 3 (hai đầu là một nút).");
    EXPECT_TRUE(ThongBaoGopNutBoThanh({}, {}).empty());

    // Past SoTenLietKe names the rest are counted.
    std::vector<std::pair<int, int>> nhieu;
    // 23 merged nodes are named 101 to 123. With a limit of 20 names the text lists 101 to 120 and
    // counts the other 3.
    for (int k = 1; k <= static_cast<int>(SoTenLietKe) + 3; ++k) nhieu.emplace_back(100 + k, 1);
    const std::string m = ThongBaoGopNutBoThanh(nhieu, {});
    EXPECT_NE(m.find("nút 120 vào nút 1 và 3 nút khác."), std::string::npos) << m;
    EXPECT_EQ(m.find("nút 121"), std::string::npos) << m;
}

TEST(DocTepPhienBanCu, MergesAChainIntoTheFirstNode) {
    // Node 3 is close to node 2 only, node 2 close to node 1: both end at node 1, no member names a
    // removed node.
    ProjectTables p;
    ASSERT_TRUE(doc("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 0.00006 0 0\n3 0.00012 0 0\n4 1 0 0\n"
                    "PTTHANH\n1 3 4\n2 2 4\nKETTHUC\n",
                    p)
                    .ok);
    ASSERT_EQ(p.model.MangNut.size(), 2u);
    // Both members end up running from node 1 to node 4, so the second is dropped as a repeat.
    // Were node 3 sent to the removed node 2, member 1 would start at a node that no longer
    // exists.
    ASSERT_EQ(p.model.MangThanh.size(), 1u);
    EXPECT_EQ(p.model.MangThanh[0].StartPoint, 1);
}

TEST(DocTepPhienBanCu, RepeatedAndSelfMembersAreNotAdded) {
    ProjectTables p;
    // Direction is ignored when members are compared, so 2-1 repeats 1-2 under either name, 2 or
    // 7. The member 2-2 has no length and goes too.
    ASSERT_TRUE(doc("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 1 0 0\nPTTHANH\n1 1 2\n2 2 1\n3 2 2\n7 2 1\nKETTHUC\n", p).ok);
    ASSERT_EQ(p.model.MangThanh.size(), 1u);
    EXPECT_EQ(p.model.MangThanh[0].Ten, 1);
    EXPECT_EQ(p.model.DemThanh, 1);
}

TEST(DocTepPhienBanCu, SectionTargetsAndMissingCases) {
    ProjectTables p;
    // Member 77 does not exist, and naming it is not an error. TAITRONG announces two cases but
    // only the first has a THTAI line, which carries no name.
    ASSERT_TRUE(doc("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 3 0 0\n5 4 0 0\n6 5 0 0\n"
                    "PTTHANH\n1 1 2\n3 2 3\n4 3 4\n5 4 5\n9 5 6\nTDTHANH\n3,5,77 TD=C1\nTC TD=\n"
                    "DKBIEN\nTC BIENC=1\nTAITRONG 2\nTHTAI 1\nTAITHANH\n4 QD=0,1,0,-5,0\nKETTHUC\n",
                    p)
                    .ok);
    const Model& m = p.model;
    // "TC TD=" sets the empty name on every member after "3,5" set C1.
    for (const TGraphLine& t : m.MangThanh) EXPECT_EQ(t.TD, "");
    for (const T3DPoint& n : m.MangNut) EXPECT_EQ(n.DKB, "111111");
    // The announced count sets the number of cases. Case 1 has no name in the file and gets "THT
    // 1"; case 2 never appears, so its name stays empty, and members still have a load record for
    // it with no loads.
    ASSERT_EQ(m.DsTruongHopTai.size(), 2u);
    EXPECT_EQ(m.DsTruongHopTai[0].Tentai, "THT 1");
    EXPECT_EQ(m.DsTruongHopTai[1].Tentai, "");
    for (const TGraphLine& t : m.MangThanh) EXPECT_EQ(t.TT[1].SoTTT, 0);
    EXPECT_EQ(m.MangThanh[2].TT[0].Tai[1], (TTaiThanh{16, 0, -5, 1, -5, 0, 0, 0, 0}));

    ProjectTables q;
    ASSERT_TRUE(doc("HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 3 0 0\n5 4 0 0\n6 5 0 0\n"
                    "PTTHANH\n1 1 2\n3 2 3\n4 3 4\n5 4 5\nTDTHANH\n3,5 TD=C1\nKETTHUC\n",
                    q)
                    .ok);
    // A list holds member names, not positions. The members are 1, 3, 4 and 5, so "3,5" reaches
    // indexes 1 and 3; read as positions it would have hit index 2.
    EXPECT_EQ(q.model.MangThanh[0].TD, "");
    EXPECT_EQ(q.model.MangThanh[1].TD, "C1");
    EXPECT_EQ(q.model.MangThanh[2].TD, "");
    EXPECT_EQ(q.model.MangThanh[3].TD, "C1");
}

TEST(DocTepPhienBanCu, LoadCodesInTheirOrderOfTests) {
    struct Case {
        const char* line;
        int ma;
    } cases[] = {{"1 TL=1", 25}, {"1 F1=1", 1},  {"1 M3=1", 6},  {"1 FZ=1", 9},  {"1 MX=1", 10}, {"1 QD=1", 13},
                 {"1 QT=1", 14}, {"1 Q2=1", 16}, {"1 QZ=1", 20}, {"1 F=1", 21},  {"1 CV=1", 22}, {"1 GZ=1", 31},
                 {"1 XX=1", 0}};
    for (const Case& c : cases) {
        // 99 is none of the expected codes, so a call that leaves ma unset is noticed. An unknown
        // code such as XX is not a failure: the call returns true with code 0 and still reads the
        // values.
        std::uint8_t ma = 99;
        std::array<double, 8> p{};
        std::string loi;
        ASSERT_TRUE(MaTaiTrong(c.line, ma, p, loi));
        EXPECT_EQ(ma, c.ma) << c.line;
        EXPECT_DOUBLE_EQ(p[0], 1);
    }
    std::uint8_t ma = 0;
    std::array<double, 8> p{};
    std::string loi;
    // An empty place between commas counts as 0, and values after the eighth are dropped: ten are
    // given and 1, 0, 3 to 8 remain.
    ASSERT_TRUE(MaTaiTrong("1 Q1=1,,3,4,5,6,7,8,9,10", ma, p, loi));
    EXPECT_EQ(p, (std::array<double, 8>{1, 0, 3, 4, 5, 6, 7, 8}));
    // Text that is not a number stops the reading, and the message gives its place among the
    // values.
    EXPECT_FALSE(MaTaiTrong("1 Q1=1,x", ma, p, loi));
    EXPECT_NE(loi.find("thứ 2"), std::string::npos);
}

TEST(DocTepPhienBanCu, DirectionRuleOfCodes13And14AndCode25) {
    const std::string dau = "HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 1 0 0\nPTTHANH\n1 1 2\nTAITRONG 1\nTHTAI 1 A\nTAITHANH\n";
    ProjectTables p;
    ASSERT_TRUE(doc(dau + "1 QT=0.2,0.8,-3,0,4\n1 QT=0,1,0,0,0\n1 TL=1,2,3\nKETTHUC\n", p).ok);
    const TTThanh& tt = p.model.MangThanh[0].TT[0];
    ASSERT_EQ(tt.SoTTT, 3);
    // QT=0.2,0.8,-3,0,4 has -3 and 4 as components. The third one decides: the load becomes code
    // 20 with 4 at 0.2 and 0.8, and -3 is not carried over.
    EXPECT_EQ(tt.Tai[1], (TTaiThanh{20, 0.2, 4, 0.8, 4, 0, 0, 0, 0}));
    // With all three components 0 there is no direction to choose, so the code stays 14 and the
    // positions are zeroed as well.
    EXPECT_EQ(tt.Tai[2], (TTaiThanh{14, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The three values of TL are forces without positions, so they fill f1, f2 and the third force
    // while the places between them stay 0.
    EXPECT_EQ(tt.Tai[3], (TTaiThanh{25, 0, 1, 0, 2, 0, 3, 0, 0}));
}

TEST(DocTepPhienBanCu, ThirtyLoadsPerMemberAndCaseTheRestCounted) {
    std::string text = "HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 1 0 0\nPTTHANH\n1 1 2\nTAITRONG 1\nTHTAI 1 A\nTAITHANH\n";
    for (int k = 0; k < 33; ++k) text += "1 QZ=0,-1,1,-1\n";
    ProjectTables p;
    const KetQuaDoc kq = doc(text + "KETTHUC\n", p);
    ASSERT_TRUE(kq.ok);
    // 33 lines are given for one member and case. The first 30 are stored and the other 3 are only
    // counted, and the file as a whole is still accepted.
    EXPECT_EQ(p.model.MangThanh[0].TT[0].SoTTT, 30);
    EXPECT_EQ(kq.soTaiBoQua, 3);
}

TEST(DocTepPhienBanCu, DamagedFilesStopNamingLineAndField) {
    struct Case {
        const char* text;
        const char* canCo;
    } cases[] = {
        {"NUT\n1 0 0 0\n", "HETHONG"},
        {"HETHONG\nDONVI=T,M\n", "NUT"},
        {"HETHONG\nxyz\nNUT\n1 0 0 0\n", "Dòng 2"},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\n2 a 0 0\n", "Dòng 5: x \"a\""},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 nan\n", "Dòng 4: z"},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0\n", "Dòng 4"},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nPTTHANH\n1 1 b\n", "Dòng 6: nút cuối \"b\""},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nDNTIETDIEN\nc1 cn,0.3,x\n", "Dòng 6: chiều cao"},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nTAITRONG 0\n", "Dòng 5"},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nTAITRONG 5000\n", "Dòng 5"},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nTAITRONG 1\nDNTAIGIO\nVAL=II.B\n", "Dòng 7: thiếu N="},
        {"HETHONG\nDONVI=T,M\nNUT\n1 0 0 0\nTAITRONG 1\nTHTAI 1 A\nTAINUT\n1 F=0,0,q\n", "Dòng 8: giá trị thứ 3"},
    };
    for (const Case& c : cases) {
        ProjectTables p;
        const KetQuaDoc kq = doc(c.text, p);
        EXPECT_FALSE(kq.ok) << c.text;
        // A match at position 0 means that the message begins with this text; the detail in canCo
        // may stand anywhere after it.
        EXPECT_EQ(kq.loi.rfind("Có lỗi khi đọc tệp tin", 0), 0u) << kq.loi;
        EXPECT_NE(kq.loi.find(c.canCo), std::string::npos) << kq.loi;
    }
}

// Hostile values, each refused naming the line and the field, the message quoting at most 200 characters
// of the value.
TEST(DocTepPhienBanCu, ImpossibleNumbersAndRunawayTextsAreRefused) {
    // 5000 characters exceed both the limit of 4096 for a name and the 200 that a message may
    // quote, so one text serves both checks.
    const std::string dai(5000, 'N');
    struct Case {
        const char* name;
        std::string sua, thay;
        std::string canCo;
    } cases[] = {
        {"inf coordinate", "3 4 0 3", "3 inf 0 3", "Dòng 7: x \"inf\" không phải là số"},
        {"coordinate 1e300", "3 4 0 3", "3 4 1e300 3", "Dòng 7: y \"1e300\" nằm ngoài khoảng cho phép (từ -10000000 đến 10000000)"},
        {"coordinate past 10,000 km", "3 4 0 3", "3 4 0 -10000000.001", "Dòng 7: z \"-10000000.001\" nằm ngoài khoảng cho phép"},
        {"negative width", "c1 cn,0.3,0.5", "c1 cn,-0.3,0.5", "Dòng 14: bề rộng \"-0.3\" nằm ngoài khoảng cho phép (lớn hơn 0"},
        {"zero height", "c1 cn,0.3,0.5", "c1 cn,0.3,0", "Dòng 14: chiều cao \"0\" nằm ngoài khoảng cho phép"},
        {"height past 10 m", "c1 cn,0.3,0.5", "c1 cn,0.3,260", "Dòng 14: chiều cao \"260\" nằm ngoài khoảng cho phép"},
        {"wind factor 1e300", "N=1.2", "N=1e300", "Dòng 23: N= \"1e300\" nằm ngoài"},
        {"node force 1e300", "2 F=0,0,-10,0,0,0\n3", "2 F=0,0,-1e300,0,0,0\n3", "Dòng 27: giá trị thứ 3 \"-1e+300\" nằm ngoài khoảng cho phép"},
        {"position -5", "2 QD=0,1,0,-5,0", "2 QD=-5,1,0,-5,0", "Dòng 30: vị trí trên thanh (giá trị thứ 1) \"-5\" nằm ngoài khoảng cho phép (0 đến 1)"},
        {"position 1.5", "2 Q2=0,-5,1,-5", "2 Q2=0,-5,1.5,-5", "Dòng 31: vị trí trên thanh (giá trị thứ 3) \"1.5\""},
        {"long section name", "d2 tr,0.4,0.4", dai + " tr,0.4,0.4", "Dòng 15: tên tiết diện \"" + dai.substr(0, 200) + "…\" dài 5000 ký tự, vượt giới hạn 4096 ký tự"},
        {"long TD=", "2 TD=d2", "2 TD=" + dai, "Dòng 18: TD= \""},
        {"long case name", "THTAI 2 Gio trai", "THTAI 2 " + dai, "Dòng 32: tên trường hợp tải \""},
        {"long line", "1 1 2", "1 1 2 " + std::string(70000, ' ') + "x", "Dòng 10: dòng dài hơn 65536 ký tự"},
        {"long value", "3 4 0 3", "3 " + dai + " 0 3", "Dòng 7: x \"" + dai.substr(0, 200) + "…\" không phải là số"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kKhung;
        ASSERT_NE(text.find(c.sua), std::string::npos);
        // Only the first match is replaced. The node force case adds a line break and a 3 to its
        // search text to reach the second of two equal lines, number 27.
        text.replace(text.find(c.sua), c.sua.size(), c.thay);
        ProjectTables p;
        const KetQuaDoc kq = doc(text, p);
        EXPECT_FALSE(kq.ok);
        EXPECT_NE(kq.loi.find(c.canCo), std::string::npos) << kq.loi.substr(0, 400);
        // The whole message must stay short too, even where the refused line is 70,000 characters
        // long.
        EXPECT_LT(kq.loi.size(), 1200u);
    }
}

TEST(DocTepPhienBanCu, KeywordRulesAndComments) {
    EXPECT_TRUE(LaTuKhoa("  nut "));
    EXPECT_TRUE(LaTuKhoa("THTAI 3 Gio"));
    EXPECT_TRUE(LaTuKhoa("taitrong 2"));
    EXPECT_FALSE(LaTuKhoa("NUTX"));
    EXPECT_FALSE(LaTuKhoa("DNTAIGIO"));
    EXPECT_EQ(LoaiKhoiTai(" taithanh"), 2);
    EXPECT_EQ(LoaiKhoiTai("TAITAM"), 4);
    EXPECT_EQ(LoaiKhoiTai("1 F=1"), -1);
    // The value starts after the key, with leading blanks skipped, and ends at the next blank. A
    // missing key gives an empty text, just as a key without a value does.
    EXPECT_EQ(LayGiaTri("TD=", "3,5  TD= C1 x"), "C1");
    EXPECT_EQ(LayGiaTri("TD=", "3,5"), "");
    // The result has as many fields as asked for: missing ones are added as empty texts, and the
    // last keeps the remainder with its separators.
    EXPECT_EQ(TachTruong("a, b", ',', 3), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(TachTruong("a,b,c,d", ',', 3), (std::vector<std::string>{"a", "b", "c,d"}));
    std::string nhieu;
    for (int k = 0; k < 250; ++k) nhieu += std::to_string(k) + ",";
    // Lists are cut off at 200 entries; the other 50 are dropped without an error.
    EXPECT_EQ(TachDanhSach(nhieu, ',').size(), 200u);

    // Comments and empty lines inside a block are passed over; THTAI 10 is not case 1.
    ProjectTables p;
    ASSERT_TRUE(doc("hethong\n\n// c\nDONVI=T,M\nNUT\n// x\n1 0 0 0\n\n2 1 0 0\nPTTHANH\n1 1 2\nTAITRONG 1\n"
                    "THTAI 10 Sai\nTAINUT\n1 F=0,0,-1\nTHTAI 1 Dung\nTAINUT\n2 F=0,0,-2\nKETTHUC\n",
                    p)
                    .ok);
    EXPECT_EQ(p.model.MangNut.size(), 2u);
    EXPECT_EQ(p.model.DsTruongHopTai[0].Tentai, "Dung");
    // The -1 on node 1 belongs to the block of case 10, while one case is announced, so the block
    // is skipped with its loads.
    EXPECT_DOUBLE_EQ(p.model.MangNut[0].TT[0].fz, 0);
    EXPECT_DOUBLE_EQ(p.model.MangNut[1].TT[0].fz, -2);
}

TEST(DocTepPhienBanCu, FileTextIsUtf8OrTcvn3) {
    const std::string ten = "Tĩnh tải";
    const std::string tcvn3 = text::utf8ToTcvn3(ten);
    // If the conversion changed nothing, both passes below would test the same bytes.
    ASSERT_NE(tcvn3, ten);
    for (const std::string& tenTrongTep : {ten, tcvn3}) {
        const std::filesystem::path f = std::filesystem::temp_directory_path() / "kp_qzd_ma.qzd";
        {
            // The inner scope closes the stream, so the text is on disk before the reader opens
            // it.
            std::ofstream o(f, std::ios::binary);
            o << "HETHONG\r\nDONVI=T,M\r\nNUT\r\n1 0 0 0\r\nTAITRONG 1\r\nTHTAI 1 " << tenTrongTep << "\r\nKETTHUC\r\n";
        }
        ProjectTables p;
        const KetQuaDoc kq = DocTepPhienBanCu(f.string(), p);
        // Removed before the assertion, which would leave the test on failure and the file behind.
        std::filesystem::remove(f);
        ASSERT_TRUE(kq.ok) << kq.loi;
        EXPECT_EQ(p.model.DsTruongHopTai[0].Tentai, ten);
    }
    ProjectTables p;
    EXPECT_EQ(DocTepPhienBanCu("/nonexistent/x.qzd", p).loi,
              "Có lỗi khi đọc tệp tin!\rKhông đọc được tệp /nonexistent/x.qzd: không tìm thấy tệp");
}

TEST(DocTepPhienBanCu, AFileWithoutReadPermissionIsNamed) {
    const std::filesystem::path f = std::filesystem::temp_directory_path() / "kp_qzd_khong_doc.qzd";
    std::ofstream(f, std::ios::binary) << "HETHONG\r\nDONVI=T,M\r\n";
    // Its destructor deletes the file however the test ends, including an early return.
    struct Remove {
        std::filesystem::path f;
        ~Remove() { std::filesystem::remove(f); }
    } remove{f};
    KP_UNREADABLE_OR_SKIP(locked, f.string());
    ProjectTables p;
    EXPECT_EQ(DocTepPhienBanCu(f.string(), p).loi,
              "Có lỗi khi đọc tệp tin!\rKhông đọc được tệp " + f.string() + ": không có quyền đọc");
}

TEST(DocTepPhienBanCu, ProgressPositions) {
    std::vector<int> vt;
    ProjectTables p;
    DocVanBanPhienBanCu(kKhung, p, [&](int v, const std::string&) { vt.push_back(v); });
    // The whole sequence is compared, so an extra, missing or reordered progress call fails the
    // test.
    EXPECT_EQ(vt, (std::vector<int>{1, 2, 19, 21}));
}

} // namespace
} // namespace kp::qzd
